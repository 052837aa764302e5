// The option screen as real widgets on the offscreen platform: every option of the catalogue in its
// control, the pages each mode and user sees, and the road of a change from a control through OK to
// the options table or the user's own settings file.
#include "OptionFormFixture.h"

#include "framework/controls/RadioGroup.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/settings/SecretSettings.h"
#include "shell/options/OptionCatalogue.h"
#include "shell/options/OptionPages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Adds page and control lookups to the shared option fixture. The tests find pages by their
// caption and controls by their option name, so they don't depend on where the form places them. A
// test prepares rows, opens the form, works its widgets, and then reads the outcome back from the
// options table or the personal settings file rather than from the widgets alone.
class MainOptionForm : public OptionFormFixture {
protected:
    // Grabs the dialog with one page in front, for a person to look at.
    void Grab(TMainOptionForm& form, const QString& page, const QString& name) {
        // The page is brought to the front first, and the pending layout and paint events run
        // before the grab; otherwise the picture could still show the page that was in front
        // before.
        form.MainPageControl->setCurrentIndex(form.Pages().PageIndex(page));
        QApplication::processEvents();
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-output");
        // mkpath also creates missing parent folders and succeeds when the folder is already
        // there. A folder that can't be made shows up as a failed save below.
        QDir().mkpath(folder);
        const QString file = folder + u'/' + name + QStringLiteral(".png");
        EXPECT_TRUE(form.grab().save(file)) << file.toStdString();
    }
    // A hidden tab still counts in count(), so each index is asked for its visibility. The
    // captions come back in tab order, which makes the comparison with an expected list check the
    // order as well as the choice of pages.
    static QStringList VisiblePages(TMainOptionForm& form) {
        QStringList pages;
        for (int i = 0; i < form.MainPageControl->count(); ++i)
            if (form.MainPageControl->isTabVisible(i))
                pages << form.MainPageControl->tabText(i);
        return pages;
    }
    template <class Control>
    Control* ControlOf(TMainOptionForm& form, const char* option) {
        // qobject_cast gives null both when the option has no control and when its control is of
        // another class, so one check covers both; the message names the option concerned.
        auto* control = qobject_cast<Control*>(form.ControlOf(QString::fromLatin1(option)));
        EXPECT_NE(control, nullptr) << option;
        return control;
    }
};

}  // namespace

TEST_F(MainOptionForm, EveryOptionOfTheCatalogueIsAnItemOfTheFormWithItsEffectiveDeclaration) {
    TMainOptionForm& form = OpenForm();
    int items = 0;
    for (const TOptionDeclaration& d : OptionCatalogue()) {
        // A name declared again in a higher layer has several entries, and only the one in force
        // can match the form's item. The test is by address, so d must stay a reference: a copy
        // would never equal the effective entry and the whole loop would skip.
        if (EffectiveDeclaration(d.Name()) != &d)
            continue;
        ++items;
        TtvnOptionItem& item = Option(d.Name());
        EXPECT_EQ(item.DataType(), d.dataType) << d.name;
        EXPECT_EQ(item.OptionType(), d.kind) << d.name;
        EXPECT_EQ(item.FactoryDefault(), d.FactoryDefault()) << d.name;
        EXPECT_EQ(item.Group(), d.Group()) << d.name;
        // The audit flag is stored the other way round: an item is audited unless its declaration
        // carries ofNotAudited.
        EXPECT_EQ(item.Audit(), !d.Has(ofNotAudited)) << d.name;
        EXPECT_EQ(item.Secret(), d.Has(ofSecret)) << d.name;
        // These two checks work in both directions: a folder option must have a validation type
        // and the others none, a hidden option must have no control and the others must have one.
        EXPECT_EQ(item.ValidationType() != ovtNone, d.Has(ofFolder)) << d.name;
        EXPECT_EQ(item.WinControl() == nullptr, d.Has(ofHidden)) << d.name;
        // Without a row every option's administrator value is its factory default.
        EXPECT_EQ(item.CurrentDefault(), d.FactoryDefault()) << d.name;
    }
    // Counts options by name, not declarations, so a re-declared option adds one. The form holds
    // 421 items in all: these 370 and 51 that don't come from the catalogue. A new option in the
    // catalogue changes both expectations here and the count in the catalogue's own test.
    EXPECT_EQ(items, 370);
    EXPECT_EQ(form.Options->OptionCount(), 370 + 51);
    for (const TGenericOptionDefault& g : GenericOptionDefaults())
        EXPECT_EQ(Option(QString::fromLatin1(g.name)).FactoryDefault(), QString::fromLatin1(g.factoryDefault)) << g.name;
    // The one secret with a control is masked.
    EXPECT_EQ(ControlOf<QLineEdit>(form, "GoogleAPIKey")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

TEST_F(MainOptionForm, EachModeAndUserSeeTheirPages) {
    const QStringList all = OptionPage::All();
    // The first flag goes to StartupInAdminMode and the second to ReferralAdminMode. With (true,
    // false) JANE gets eight pages and SYSDBA eleven, the three extra being File Locations, Data
    // Entry and Verification. With both flags set, JANE is left with the two referral pages.
    struct Case {
        const char* user;
        bool defaults;
        bool referral;
        QStringList pages;
    } cases[] = {
        {"JANE", false, false, {"User Options", "Screen Resolution"}},
        {"SYSDBA", false, false, {"Verification", "User Options", "Screen Resolution"}},
        {"JANE", true, false,
         {"General", "Financial", "Receipts and Card Numbers", "Referral Options", "Referral Books", "Grievance",
          "Default User Options", "Default Screen Resolution"}},
        {"SYSDBA", true, false,
         {"General", "Financial", "Receipts and Card Numbers", "File Locations", "Data Entry", "Referral Options",
          "Referral Books", "Grievance", "Verification", "Default User Options", "Default Screen Resolution"}},
        {"JANE", true, true, {"Referral Options", "Referral Books"}},
    };
    for (const Case& c : cases) {
        TMainOptionForm& form = OpenForm(QString::fromLatin1(c.user), QStringLiteral("ADM"));
        // The pages are read straight after show(), so both flags have to be in place before it.
        form.StartupInAdminMode = c.defaults;
        form.ReferralAdminMode = c.referral;
        form.show();
        EXPECT_EQ(VisiblePages(form), c.pages) << c.user << c.defaults << c.referral;
        EXPECT_EQ(form.ModeGroup->isVisible(), QString::fromLatin1(c.user) == u"SYSDBA") << c.user;
        // isHidden() asks only for the label's own state, whereas isVisible() would also need
        // every parent widget to be showing.
        EXPECT_EQ(!form.UserOptionsWarning->isHidden(), c.defaults) << c.user;
        if (c.referral) {
            EXPECT_EQ(form.MainPageControl->tabText(form.MainPageControl->currentIndex()), QStringLiteral("Referral Options"));
        }
        form.CancelBitBtn->click();
        EXPECT_FALSE(form.ReferralAdminMode);  // hiding ends the referral set-up
        // The next case needs a form opened for another user, so the old one is destroyed and the
        // global pointer cleared before OpenForm runs again. The local reference must not be used
        // after this.
        form_.reset();
        SetGlobalOptionForm(nullptr);
    }
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

TEST_F(MainOptionForm, AUserChangesAPersonalOptionAndOkKeepsItInTheirOwnSettingsFile) {
    // The row has to exist before the form opens, because opening loads the options. The disabled
    // edit further down must show this same 0113.
    AdminRow(QStringLiteral("LocalNumber"), QStringLiteral("0113"));
    TMainOptionForm& form = OpenForm();
    EXPECT_TRUE(main_.statuses.isEmpty());  // the start-up's load runs no period start-up
    form.show();
    EXPECT_EQ(main_.statuses.size(), 1);  // each opening does, without warnings
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Options: Personal Settings"));

    auto* memberType = ControlOf<QCheckBox>(form, "ShowMemberType");
    // Stops here if the box is disabled: setChecked() also works on a disabled box, so the change
    // would go through although no user could make it.
    ASSERT_TRUE(memberType->isEnabled());
    memberType->setChecked(true);
    auto* localNumber = ControlOf<QLineEdit>(form, "LocalNumber");
    EXPECT_FALSE(localNumber->isEnabled());  // the administrator's
    EXPECT_EQ(localNumber->text(), QStringLiteral("0113"));
    Grab(form, OptionPage::UserOptions, QStringLiteral("option-form-personal"));

    form.OKBitBtn->click();
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_FALSE(form.isVisible());
    // The two stores spell a boolean differently: the personal file holds "1" where the options
    // table holds "True", as the system defaults test shows.
    EXPECT_EQ(Personal(QStringLiteral("JANE"), QStringLiteral("Startup"), QStringLiteral("ShowMemberType")), QStringLiteral("1"));
    // OK with personal settings must leave the options table alone: the changed option gets no
    // row, and the row of the locked one keeps its value.
    EXPECT_FALSE(AdminValue(QStringLiteral("ShowMemberType")).has_value());
    EXPECT_EQ(AdminValue(QStringLiteral("LocalNumber")), QStringLiteral("0113"));
    EXPECT_TRUE(GetOption(QStringLiteral("ShowMemberType"), false)->AsBoolean());

    // A personal password goes to the owner-only file, never to the settings file in the main directory.
    GetOption(QStringLiteral("EmailPassword"), false)->SetAsString(QStringLiteral("hunter2"));
    EXPECT_EQ(Personal(QStringLiteral("JANE"), QStringLiteral("ID"), QStringLiteral("EmailPassword")), QStringLiteral("<none>"));
    // Each user has a separate file below the secret folder, here users/JANE.ini, and the store
    // must name the same path.
    const QString secrets = TSecretSettings::Folder() + QStringLiteral("/users/JANE.ini");
    EXPECT_EQ(form.Options->SecretStoreFileName(), secrets);
    // A new TIniFile reads what was written to disk, not what the form still holds. Its default is
    // empty, so a missing key fails the comparison.
    EXPECT_EQ(TIniFile(secrets).ReadString(QStringLiteral("ID"), QStringLiteral("EmailPassword"), {}), QStringLiteral("hunter2"));
    EXPECT_FALSE(AdminValue(QStringLiteral("EmailPassword")).has_value());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

TEST_F(MainOptionForm, AnAdministratorSetsSystemDefaultsAndOkWritesTheOptionsTable) {
    TMainOptionForm& form = OpenForm(QStringLiteral("SYSDBA"), QStringLiteral("ADM"));
    form.StartupInAdminMode = true;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Options: System Defaults"));
    EXPECT_EQ(form.ModeGroup->ItemIndex(), 0);
    EXPECT_EQ(form.MainPageControl->tabText(form.MainPageControl->currentIndex()), OptionPage::General);

    auto* localNumber = ControlOf<QLineEdit>(form, "LocalNumber");
    // The same edit that is locked in JANE's personal settings has to be open here, where the
    // system defaults are set.
    ASSERT_TRUE(localNumber->isEnabled());
    localNumber->setText(QStringLiteral("0457"));
    ControlOf<QCheckBox>(form, "ShowMemberType")->setChecked(true);  // every user's default
    Grab(form, OptionPage::General, QStringLiteral("option-form-system-defaults"));

    // A changed first open period is asked about; No keeps the dialog open and writes nothing.
    auto* first = ControlOf<TtvnDBPeriodSpin>(form, "FirstOpenPeriod");
    // The control takes a month and a year, while the table gets the last day of that month:
    // "05/2001" is stored as 05/31/2001.
    first->SetValue(QStringLiteral("05/2001"));
    // The answer has to be queued before the click, since the question comes up while OK is still
    // being handled.
    TDialogTestHook::Push(mrNo);
    form.OKBitBtn->click();
    // Asserted rather than expected, because the next check reads element 0 of the list.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("The \"first open period\" has been changed.  This is normally handled by processing the "
                             "month-end percapita report.  Continue anyway?"));
    EXPECT_TRUE(form.isVisible());
    // LocalNumber has nothing to do with the question, so its missing row proves that No held back
    // the whole save and not just the period.
    EXPECT_FALSE(AdminValue(QStringLiteral("LocalNumber")).has_value());

    // After No the edits are still in the controls, so the second OK needs only a Yes to write all
    // three values.
    TDialogTestHook::Push(mrYes);
    form.OKBitBtn->click();
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(AdminValue(QStringLiteral("LocalNumber")), QStringLiteral("0457"));
    EXPECT_EQ(AdminValue(QStringLiteral("ShowMemberType")), QStringLiteral("True"));
    EXPECT_EQ(AdminValue(QStringLiteral("FirstOpenPeriod")), QStringLiteral("05/31/2001"));
    // What the administrator ticks is a default for the users, so it must not also land in
    // SYSDBA's own settings file.
    EXPECT_EQ(Personal(QStringLiteral("SYSDBA"), QStringLiteral("Startup"), QStringLiteral("ShowMemberType")),
              QStringLiteral("<none>"));
    // The store is back in personal settings and serves the new values.
    EXPECT_FALSE(form.Options->AdminSetupMode());
    EXPECT_EQ(GetOption(QStringLiteral("LocalNumber"), false)->AsString(), QStringLiteral("0457"));
    EXPECT_TRUE(GetOption(QStringLiteral("ShowMemberType"), false)->AsBoolean());
}
