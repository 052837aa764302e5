// The options dialog as real widgets over a real options table: personal settings go to the user's
// INI file, system defaults to the table, and the administrator decides which options users may set.
#include "framework/options/OptionStoreFixture.h"

#include "framework/options/CustMainOption.h"
#include "framework/options/OptionLookup.h"
#include "framework/controls/RadioGroup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The dialog under test, with a page built in code instead of a real one. Five controls are bound
// to options and UnboundEdit is left without one, so that a test can focus a control that belongs
// to no option.
class ProbeOptionForm : public TCustomMainOptionForm {
public:
    // ClientPanel and Options belong to the base form and exist before this body runs.
    // BarCodeEnabled, WebURL, CheckTVNNightly and ZoomPercent are expected to be declared there
    // already; SharedPrinter is declared here.
    ProbeOptionForm(const QString& iniFile, bool administrator) : iniFile_(iniFile), administrator_(administrator) {
        auto* layout = new QVBoxLayout(ClientPanel);
        BarCodeCheck = new QCheckBox(QStringLiteral("Bar codes"), ClientPanel);
        BarCodeCheck->setObjectName(QStringLiteral("BarCodeCheck"));
        WebUrlEdit = new QLineEdit(ClientPanel);
        WebUrlEdit->setObjectName(QStringLiteral("WebUrlEdit"));
        ZoomSpin = new QSpinBox(ClientPanel);
        ZoomSpin->setObjectName(QStringLiteral("ZoomSpin"));
        // A QSpinBox starts with the range 0 to 99 and clamps what it is given, so without this
        // the zoom values 100 and 125 used below would both become 99.
        ZoomSpin->setRange(10, 400);
        SharedEdit = new QLineEdit(ClientPanel);
        SharedEdit->setObjectName(QStringLiteral("SharedEdit"));
        UnboundEdit = new QLineEdit(ClientPanel);
        UnboundEdit->setObjectName(QStringLiteral("UnboundEdit"));
        NightlyCheck = new QCheckBox(QStringLiteral("Nightly check"), ClientPanel);
        NightlyCheck->setObjectName(QStringLiteral("NightlyCheck"));
        layout->addWidget(NightlyCheck);
        // The casts give the braced list one element type; a list of QCheckBox*, QLineEdit* and
        // QSpinBox* would not compile in a range for.
        for (QWidget* w : {static_cast<QWidget*>(BarCodeCheck), static_cast<QWidget*>(WebUrlEdit),
                           static_cast<QWidget*>(ZoomSpin), static_cast<QWidget*>(SharedEdit),
                           static_cast<QWidget*>(UnboundEdit)})
            layout->addWidget(w);
        Bound(QStringLiteral("BarCodeEnabled"))->SetWinControl(BarCodeCheck);
        Bound(QStringLiteral("WebURL"))->SetWinControl(WebUrlEdit);
        Bound(QStringLiteral("CheckTVNNightly"))->SetWinControl(NightlyCheck);
        Bound(QStringLiteral("ZoomPercent"))->SetWinControl(ZoomSpin);
        // Declared as otAdminCanAllowOverride because the override button has something to toggle
        // on such an option: its flag in the table goes to T and back to F.
        DeclareOption(QStringLiteral("SharedPrinter"), odtString, otAdminCanAllowOverride, QStringLiteral("LPT1"),
                      QStringLiteral("PROGRAM"))
            ->SetWinControl(SharedEdit);
    }
    // The qualified call picks the base class's lookup even though TtvnOptions has one of its own.
    // It returns the base item type, hence the cast, which gives null for an item of another
    // class. The result is used unchecked, so the name must be a declared one.
    TtvnOptionItem* Bound(const QString& name) {
        return qobject_cast<TtvnOptionItem*>(Options->TtvnNoFormOptions::OptionByName(name));
    }

    // The base form asks for its settings through these three overrides. A virtual call made while
    // the base constructor runs would not reach them, and iniFile_ and administrator_ are set only
    // after it, so the base can use them from showing onwards but not during construction.
    QString GetAppIniFileName() override { return iniFile_; }
    TtvnStorageType GetOptionStorageType() override { return stpIniFile; }
    bool IsAdministrator() override { return administrator_; }

    QCheckBox* BarCodeCheck;
    QLineEdit* WebUrlEdit;
    QSpinBox* ZoomSpin;
    QLineEdit* SharedEdit;
    QLineEdit* UnboundEdit;
    QCheckBox* NightlyCheck;  // an administrator-only option

private:
    QString iniFile_;
    bool administrator_;
};

class MainOptionForm : public OptionStoreFixture {
protected:
    // Opens the dialog as a user would. The table has to be attached before show(), because
    // showing is what loads the options and fills the controls. The caller owns the form and,
    // holding it in a local, destroys it before the fixture's table goes away.
    std::unique_ptr<ProbeOptionForm> OpenForm(bool administrator) {
        auto form = std::make_unique<ProbeOptionForm>(iniFile_, administrator);
        UseOptionValueTable(*form->Options, *table_);
        form->show();
        return form;
    }
    // Switches an administrator's dialog to system defaults, answering the question with OK.
    void SwitchToDefaults(ProbeOptionForm& form) {
        // The answer is queued first because the question is asked inside click(), which does not
        // return until it has been answered. Button 0 is system defaults and button 1 is personal
        // settings.
        TDialogTestHook::Push(mrOk);
        form.ModeGroup->Button(0)->click();
    }
    // As a fixture member the scope is in place before a test body opens a form, and it outlasts a
    // form held in a local.
    TDialogTestScope dialogs_;
};

}  // namespace

// WebURL is an administrator option and BarCodeEnabled a personal one, so one press of OK shows
// both outcomes: the first is left alone and the second goes to the INI file.
TEST_F(MainOptionForm, PersonalModeWritesOnlyTheUsersOwnValues) {
    AdminRow(QStringLiteral("WebURL"), QStringLiteral("http://admin"));
    auto form = OpenForm(false);
    EXPECT_TRUE(form->ModeGroup->isHidden());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Options: Personal Settings"));
    EXPECT_EQ(form->WebUrlEdit->text(), QStringLiteral("http://admin"));
    EXPECT_FALSE(form->WebUrlEdit->isEnabled());
    EXPECT_TRUE(form->BarCodeCheck->isEnabled());
    EXPECT_TRUE(form->OverRideButton->isHidden());

    form->BarCodeCheck->setChecked(true);
    form->WebUrlEdit->setText(QStringLiteral("http://mine"));
    form->OKBitBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), mrOk);
    // A personal boolean is kept as 1, whereas the options table holds the word True for the same
    // option.
    EXPECT_EQ(Personal(QStringLiteral("PROGRAM"), QStringLiteral("BarCodeEnabled")), QStringLiteral("1"));
    EXPECT_FALSE(RowOf(QStringLiteral("BarCodeEnabled")).has_value());
    EXPECT_EQ(RowOf(QStringLiteral("WebURL"))->first.toString(), QStringLiteral("http://admin"));
    EXPECT_TRUE(form->OptionByName(QStringLiteral("BarCodeEnabled"))->AsBoolean());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

// The option has a personal value of 1 and no administrator row. The same check box is therefore
// checked in one mode and unchecked in the other, which shows which store the dialog is reading.
TEST_F(MainOptionForm, SystemDefaultsModeWritesTheOptionsTable) {
    SetPersonal(QStringLiteral("PROGRAM"), QStringLiteral("BarCodeEnabled"), QStringLiteral("1"));
    auto form = OpenForm(true);
    EXPECT_FALSE(form->ModeGroup->isHidden());
    EXPECT_EQ(form->ModeGroup->ItemIndex(), 1);
    EXPECT_TRUE(form->BarCodeCheck->isChecked());  // the personal value

    SwitchToDefaults(*form);
    // An ASSERT, not an EXPECT, since the next line indexes the first dialog and must not run on
    // an empty list.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Save settings and change modes?"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Options: System Defaults"));
    EXPECT_FALSE(form->OverRideButton->isHidden());
    EXPECT_FALSE(form->BarCodeCheck->isChecked());  // the factory default: no administrator row
    EXPECT_TRUE(form->WebUrlEdit->isEnabled());
    EXPECT_EQ(form->WebUrlEdit->palette().color(QPalette::Base), QColor(Qt::red));

    form->WebUrlEdit->setText(QStringLiteral("http://office"));
    form->BarCodeCheck->setChecked(true);
    form->OKBitBtn->click();
    EXPECT_EQ(RowOf(QStringLiteral("WebURL"))->first.toString(), QStringLiteral("http://office"));
    EXPECT_EQ(RowOf(QStringLiteral("BarCodeEnabled"))->first.toString(), QStringLiteral("True"));
    // The administrator's own personal value is still the one written at the start; saving system
    // defaults goes to the table alone.
    EXPECT_EQ(Personal(QStringLiteral("PROGRAM"), QStringLiteral("BarCodeEnabled")), QStringLiteral("1"));
    EXPECT_FALSE(form->Options->AdminSetupMode());  // OK leaves set-up mode
    EXPECT_EQ(form->OptionByName(QStringLiteral("WebURL"))->AsString(), QStringLiteral("http://office"));
    EXPECT_FALSE(database_->InTransaction());
}

TEST_F(MainOptionForm, TabGoesThroughThePageBeforeTheButtons) {
    auto form = OpenForm(true);
    QList<QWidget*> order;
    // Qt's focus chain is a ring, so the walk ends when it comes back to the form. Widgets that
    // Tab does not stop at are left out, and the positions in the list are then the order in which
    // Tab visits them.
    for (QWidget* w = form->nextInFocusChain(); w && w != form.get(); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && form->isAncestorOf(w))
            order << w;
    const auto at = [&](QWidget* w) { return order.indexOf(w); };
    for (QWidget* option : {static_cast<QWidget*>(form->BarCodeCheck), static_cast<QWidget*>(form->UnboundEdit)}) {
        EXPECT_LT(at(option), at(form->OKBitBtn));
        EXPECT_LT(at(option), at(form->CancelBitBtn));
    }
    EXPECT_LT(at(form->OKBitBtn), at(form->CancelBitBtn));
}

// A check box has no Base area to colour as an edit has, so its mark is put in the Window role.
// The test goes from the palette to the painted pixel, since a palette colour that is never drawn
// would show the administrator nothing.
TEST_F(MainOptionForm, InSystemDefaultsModeACheckBoxIsFilledWithItsColourAsAnEditIs) {
    auto form = OpenForm(true);
    SwitchToDefaults(*form);
    QCheckBox* box = form->NightlyCheck;
    const QColor mark = box->palette().color(QPalette::Window);
    EXPECT_EQ(mark, form->WebUrlEdit->palette().color(QPalette::Base));  // both administrator-only: red
    // What the check box paints behind its text is the colour it was given.
    EXPECT_EQ(box->palette().color(box->backgroundRole()), mark);
    // Qt paints a child widget's own background when this is set; otherwise the parent's shows
    // through and the colour stays in the palette.
    EXPECT_TRUE(box->autoFillBackground());
    const QImage shot = box->grab().toImage();
    // The sample is taken two pixels from the right edge at mid height, clear of the tick box and
    // its label. For an image of 200 by 20 that is the point (198, 10). Measuring the image and
    // not the widget keeps it right on a scaled screen.
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() / 2), mark);
}

// By the time the question appears the click has already moved the selection to 0, so Cancel has
// to put it back to 1. That step must not count as another mode change, or a second question would
// be shown.
TEST_F(MainOptionForm, CancellingTheModeQuestionRestoresTheSelection) {
    auto form = OpenForm(true);
    TDialogTestHook::Push(mrCancel);
    form->ModeGroup->Button(0)->click();
    EXPECT_EQ(form->ModeGroup->ItemIndex(), 1);
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_FALSE(form->Options->AdminSetupMode());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Options: Personal Settings"));
}

TEST_F(MainOptionForm, OverrideButtonTogglesTheFocusedOptionOnly) {
    auto form = OpenForm(true);
    SwitchToDefaults(*form);
    // Focus is given to a control only in the active window, and the button acts on the focused
    // control.
    form->activateWindow();
    form->UnboundEdit->setFocus();
    form->OverRideButton->click();
    EXPECT_EQ(form->OverRideButton->text(), QStringLiteral("Override"));
    // UnboundEdit has no option, so the press writes no row and the button keeps its neutral
    // caption.
    EXPECT_EQ(RowCount(), 0);

    form->SharedEdit->setFocus();
    ASSERT_EQ(form->ActiveControl(), form->SharedEdit);
    // A click() made from code does not take the focus, so SharedEdit is still the active control
    // when the handler looks for its option, and again at the second press below.
    form->OverRideButton->click();
    EXPECT_EQ(RowOf(QStringLiteral("SharedPrinter"))->second.toString(), QStringLiteral("T"));
    EXPECT_EQ(form->OverRideButton->text(), QStringLiteral("Change to admin"));
    EXPECT_EQ(form->SharedEdit->palette().color(QPalette::Base), QColor(0, 255, 0));
    form->OverRideButton->click();
    EXPECT_EQ(RowOf(QStringLiteral("SharedPrinter"))->second.toString(), QStringLiteral("F"));
    EXPECT_EQ(form->OverRideButton->text(), QStringLiteral("Change to user"));
    EXPECT_EQ(form->OverRideButton->toolTip(), QStringLiteral("Push to allow users to change this option."));
}

TEST_F(MainOptionForm, CancelAfterEditsLeavesEveryValueAsItWas) {
    auto form = OpenForm(false);
    form->BarCodeCheck->setChecked(true);
    form->CancelBitBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->OptionByName(QStringLiteral("BarCodeEnabled"))->AsBoolean());
    // Cancel undoes the edit in the control as well as in the option, so the dialog would not show
    // a stale tick when opened again.
    EXPECT_FALSE(form->BarCodeCheck->isChecked());
    EXPECT_EQ(Personal(QStringLiteral("PROGRAM"), QStringLiteral("BarCodeEnabled")), QStringLiteral("<none>"));
}

// The user touches one control, yet two options change: moving the zoom from 100 to 125 also sets
// ZoomSetByUser, which has no control on this page.
TEST_F(MainOptionForm, ChangingOnlyTheZoomMarksItAsSetByTheUser) {
    auto form = OpenForm(false);
    EXPECT_EQ(form->InitialZoomPercent, 100);
    form->ZoomSpin->setValue(125);
    form->OKBitBtn->click();
    EXPECT_EQ(Personal(QStringLiteral("PROGRAM"), QStringLiteral("ZoomSetByUser")), QStringLiteral("1"));
    EXPECT_TRUE(form->OptionByName(QStringLiteral("ZoomSetByUser"))->AsBoolean());
}

TEST_F(MainOptionForm, AFailedWriteOnOkIsReportedAndTheDialogShowsWhatWasKept) {
    auto form = OpenForm(false);
    // The personal file's folder is gone by the time the user presses OK.
    form->Options->SetUserINIFileName(scratch_.path() + QStringLiteral("/gone/personal.ini"));
    form->BarCodeCheck->setChecked(true);
    TDialogTestHook::Push(mrOk);
    form->OKBitBtn->click();
    // More than one message is allowed for; what matters is that the first names the option. The
    // check below compares the beginning alone, as the rest of the text depends on the reason for
    // the failure.
    ASSERT_GE(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(QStringLiteral("The option BarCodeEnabled could not be saved")))
        << TDialogTestHook::Shown()[0].text.toStdString();
    // The option falls back to its earlier value, so memory does not claim something the file
    // never received.
    EXPECT_FALSE(form->OptionByName(QStringLiteral("BarCodeEnabled"))->AsBoolean());
}

TEST_F(MainOptionForm, StartUpLoadsTheStoreWithoutShowingAndServesTheGlobalLookup) {
    AdminRow(QStringLiteral("WebURL"), QStringLiteral("http://admin"));
    auto form = std::make_unique<ProbeOptionForm>(iniFile_, false);
    UseOptionValueTable(*form->Options, *table_);
    // With Initializing set, the show handler loads the options and leaves the form hidden. The
    // table is attached beforehand, as in OpenForm.
    form->Initializing = true;
    form->RunShowHandler();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->Options->Active());
    SetGlobalOptionForm(form.get());

    // The name is given in lower case on purpose: lookups do not depend on case.
    EXPECT_EQ(GetOption(QStringLiteral("weburl"), false)->AsString(), QStringLiteral("http://admin"));
    EXPECT_TRUE(OptionExists(QStringLiteral("ZoomPercent")));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());

    // An unknown name: one message for the lookup, and a harmless item.
    TDialogTestHook::Push(mrOk);
    TtvnOptionItem* missing = GetOption(QStringLiteral("NoSuchOption"), true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("Programmer error: TtvnOption named NoSuchOption was not found."));
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtError);
    EXPECT_EQ(TDialogTestHook::Shown()[0].buttons, TMsgDlgButtons(mbOK));
    // A failed lookup still returns an item, so callers can chain AsString or AsBoolean without
    // testing for null. It reads as empty and false, and writing to it reaches no row.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->AsString(), QString());
    EXPECT_FALSE(missing->AsBoolean());
    missing->SetAsString(QStringLiteral("touches only itself"));
    EXPECT_EQ(RowCount(), 1);  // only the administrator row made above

    TDialogTestHook::Push(mrOk);
    EXPECT_EQ(FindOption(QStringLiteral("AnotherMissing"))->AsString(), QString());
    EXPECT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_FALSE(OptionExists(QStringLiteral("AnotherMissing")));
    // Neither of these two reports an unknown name: the count stays at 2, and GetBooleanOption
    // returns the default it was handed, here true.
    EXPECT_TRUE(GetBooleanOption(QStringLiteral("AnotherMissing"), true));
    EXPECT_EQ(TDialogTestHook::Shown().size(), 2u);

    // Destroying the form also clears the global pointer. A lookup made after that reports the
    // missing option, the third message, and does not follow a pointer to a dead form.
    form.reset();
    EXPECT_EQ(GlobalOptionForm(), nullptr);
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(GetOption(QStringLiteral("WebURL"), false)->AsBoolean());
    EXPECT_EQ(TDialogTestHook::Shown().size(), 3u);
}

// The first form is destroyed at the end of its block, and the name of its focused control is in
// the registry from then on. The name is the widget's objectName, so a control without one could
// not be found again.
TEST_F(MainOptionForm, TheFocusedControlIsRememberedBetweenSessions) {
    {
        auto form = OpenForm(false);
        form->activateWindow();
        form->BarCodeCheck->setFocus();
        ASSERT_EQ(form->ActiveControl(), form->BarCodeCheck);
    }
    TRegistry registry;
    // The key contains the name of the running program without path or extension, so it is worked
    // out here and not spelled out; /build/options_test.exe would give options_test.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\TVN\\Ostrivo\\") + program + QStringLiteral("\\MainOptionForm"),
                                 false));
    EXPECT_EQ(registry.ReadString(QStringLiteral("ActiveControl")), QStringLiteral("BarCodeCheck"));
    auto form = OpenForm(false);
    EXPECT_EQ(form->ActiveControl(), form->BarCodeCheck);
}
