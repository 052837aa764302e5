// The text and number prompts driven as real dialogs, the test-hook path other screens' tests use, and
// the string list component.
#include "components/dialogs/GetMeANumber.h"
#include "components/entry/tvnCompStringList.h"
#include "framework/scaling/DPIUtil.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `drive` on the dialog once its modal loop runs; a dialog left open is closed after a while so
// that a failing test cannot hang. The watchdog belongs to this showing of this dialog: it goes with
// the dialog, or when the dialog closes, and never reaches a later test's dialog.
void WhenModal(std::function<void(QWidget*)> drive) {
    // A zero timer fires only once an event loop runs, so WhenModal has to be called before the
    // call that blocks on the dialog. The lambda holds its own copy of `drive`, but whatever
    // `drive` captured by reference must live until the dialog closes.
    QTimer::singleShot(0, [drive] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        if (auto* modal = qobject_cast<QDialog*>(dialog)) {
            // The dialog is the timer's parent, so destroying the dialog destroys the timer too.
            auto* watchdog = new QTimer(modal);
            watchdog->setSingleShot(true);
            QObject::connect(watchdog, &QTimer::timeout, modal, [modal] {
                ADD_FAILURE() << "dialog left open";
                modal->reject();
            });
            // A dialog object can outlive its showing, so closing it also stops the timer and
            // queues its deletion.
            QObject::connect(modal, &QDialog::finished, watchdog, [watchdog] {
                watchdog->stop();
                watchdog->deleteLater();
            });
            // Started before `drive`, which usually closes the dialog, so that `finished` finds
            // the timer already running and stops it.
            watchdog->start(5000);
        }
        drive(dialog);
    });
}

// Sends each character straight to the widget as a key press and returns when all are handled. The
// key code is 0, so the widget has only the text to go by; keys such as Enter cannot be sent this
// way.
void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Finds a control at any depth by its object name and type. Renaming a control or changing its
// class therefore gives null here, and the failure prints the name that was looked for.
template <class T>
T* Child(QWidget* dialog, const char* name) {
    T* child = dialog->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The scaling mode and zoom are globals, so each test saves them and TearDown puts them back,
// which gtest does even after a failed ASSERT. Otherwise the zoom of 120 set by the layout test
// would carry over into later tests.
class InputDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedMode_ = ScalingMode;
        savedZoom_ = ZoomPixelsPerInch;
        ScalingMode = dmFixed;
        ZoomPixelsPerInch = 96;
    }
    void TearDown() override {
        ScalingMode = savedMode_;
        ZoomPixelsPerInch = savedZoom_;
    }
    TDialogTestScope hook_;
    TtvnDPIMode savedMode_;
    int savedZoom_;
};

TEST_F(InputDialogsTest, TextPromptTurnsTypedLettersIntoCapitals) {
    QString value;
    QString seenCaption, seenPrompt;
    WhenModal([&](QWidget* dialog) {
        seenCaption = dialog->windowTitle();
        seenPrompt = Child<QLabel>(dialog, "Prompt")->text();
        auto* edit = Child<QLineEdit>(dialog, "Edit");
        Type(edit, QStringLiteral("yes"));
        EXPECT_EQ(edit->text(), "YES");
        Child<QPushButton>(dialog, "OKButton")->click();
    });
    // The last argument turns on the capitals; the calls below that pass false return "mixed Case"
    // as it was typed.
    EXPECT_TRUE(ScaledInputQuery(QStringLiteral("Confirm"), QStringLiteral("Type YES to delete"), value, true));
    EXPECT_EQ(value, "YES");
    EXPECT_EQ(seenCaption, "Confirm");
    EXPECT_EQ(seenPrompt, "Type YES to delete");
}

TEST_F(InputDialogsTest, TextPromptOffersTheValueAndCancelKeepsIt) {
    QString value = QStringLiteral("before");
    WhenModal([](QWidget* dialog) {
        auto* edit = Child<QLineEdit>(dialog, "Edit");
        EXPECT_EQ(edit->text(), "before");
        // The offered text starts fully selected, so the first typed letter replaces it instead of
        // being added to it.
        EXPECT_EQ(edit->selectedText(), "before");
        EXPECT_EQ(edit->maxLength(), 255);
        Type(edit, QStringLiteral("after"));
        Child<QPushButton>(dialog, "CancelButton")->click();
    });
    EXPECT_FALSE(ScaledInputQuery(QStringLiteral("Name"), QStringLiteral("Name:"), value, false));
    // The edit held "after" when Cancel was clicked, so the caller's string is written on OK and
    // not while typing.
    EXPECT_EQ(value, "before");

    WhenModal([](QWidget* dialog) {
        Type(Child<QLineEdit>(dialog, "Edit"), QStringLiteral("mixed Case"));
        Child<QPushButton>(dialog, "OKButton")->click();
    });
    EXPECT_TRUE(ScaledInputQuery(QStringLiteral("Name"), QStringLiteral("Name:"), value, false));
    EXPECT_EQ(value, "mixed Case");  // typing replaced the selected text
}

TEST_F(InputDialogsTest, TextPromptLayoutFollowsDialogUnitsAndTheZoom) {
    QSize designed, units, scaled;
    int tag = 0;
    QRect okBounds, cancelBounds, editBounds;
    // Set before the prompt is built, because the layout is scaled as the dialog opens.
    ZoomPixelsPerInch = 120;
    WhenModal([&](QWidget* dialog) {
        tag = dialog->property("Tag").toInt();
        scaled = dialog->size();
        okBounds = Child<QPushButton>(dialog, "OKButton")->geometry();
        cancelBounds = Child<QPushButton>(dialog, "CancelButton")->geometry();
        editBounds = Child<QLineEdit>(dialog, "Edit")->geometry();
        Child<QPushButton>(dialog, "CancelButton")->click();
    });
    QString value;
    // The result is ignored: the driver reads the geometry and cancels.
    ScaledInputQuery(QStringLiteral("C"), QStringLiteral("P"), value, false);
    EXPECT_EQ(tag, 120);
    // The dialog was laid out at 96 in dialog units of its font, then scaled once by 120 / 96.
    TScaledLibraryForm probe;
    // The expected sizes come from the font of a library form and not from fixed pixels, so they
    // hold on machines with different fonts.
    units = GetAverageCharSize(QFontMetrics(probe.font()));
    // With an average character width of 8, 180 units give 180 * 8 / 4 = 360 pixels, and 360 * 120
    // / 96 = 450.
    EXPECT_EQ(scaled.width(), MulDivRound(MulDiv(180, units.width(), 4), 120, 96));
    // The width is the scaled right edge less the scaled left edge, which can differ by a pixel
    // from scaling the width alone. At a character width of 8 the edges 76 and 176 become 95 and
    // 220, so the button is 125 wide.
    EXPECT_EQ(okBounds.width(), MulDivRound(MulDiv(38, units.width(), 4) + MulDiv(50, units.width(), 4), 120, 96) -
                                    MulDivRound(MulDiv(38, units.width(), 4), 120, 96));
    EXPECT_LT(okBounds.right(), cancelBounds.left());
    EXPECT_EQ(okBounds.top(), cancelBounds.top());
    EXPECT_GT(okBounds.top(), editBounds.bottom());
    EXPECT_LE(okBounds.bottom(), scaled.height());
}

TEST_F(InputDialogsTest, NumberPromptKeepsItsBoundsAndReturnsOnlyOnOK) {
    int number = 500;
    // Each flag starts at the opposite of what is expected below, so the checks fail if the driver
    // never ran.
    bool allVisible = true, radiosVisible = true, cancelVisible = false;
    QString caption, prompt;
    WhenModal([&](QWidget* w) {
        auto* dialog = static_cast<TGetMeANumberDlg*>(w);
        caption = dialog->windowTitle();
        prompt = dialog->Messagelabel->text();
        allVisible = dialog->AllButton->isVisible();
        radiosVisible = dialog->AllRadio->isVisible() || dialog->SubsetRadio->isVisible();
        cancelVisible = dialog->CancelButton->isVisible();
        EXPECT_EQ(dialog->TargetSpin->value(), 100);  // 500 kept within 1 to 100
        dialog->TargetSpin->setValue(0);
        EXPECT_EQ(dialog->TargetSpin->value(), 1);
        // Without selecting the text first, the typed 42 would join the 1 already there.
        dialog->TargetSpin->selectAll();
        Type(dialog->TargetSpin, QStringLiteral("42"));
        dialog->OKButton->click();
    });
    EXPECT_TRUE(GetMeANumber(number, 1, 100, false, false, true, QStringLiteral("Next receipt number:"),
                             QStringLiteral("Receipts"), 0));
    EXPECT_EQ(number, 42);
    EXPECT_EQ(caption, "Receipts");
    EXPECT_EQ(prompt, "Next receipt number:");
    EXPECT_FALSE(allVisible);
    EXPECT_FALSE(radiosVisible);
    EXPECT_TRUE(cancelVisible);
}

TEST_F(InputDialogsTest, NumberPromptCancelAndOKToAllReturnFalse) {
    // Both buttons end with false and leave the number at 7, although the spin box held 9 at the
    // click. The result alone does not tell a caller which of the two was pressed.
    for (const char* button : {"CancelButton", "AllButton"}) {
        SCOPED_TRACE(button);
        int number = 7;
        bool allVisible = false;
        int height = 0;
        WhenModal([&](QWidget* dialog) {
            allVisible = Child<QPushButton>(dialog, "AllButton")->isVisible();
            height = dialog->height();
            Child<QSpinBox>(dialog, "TargetSpin")->setValue(9);
            Child<QPushButton>(dialog, button)->click();
        });
        EXPECT_FALSE(GetMeANumber(number, 0, 10, true, true, true, QStringLiteral("How many?"),
                                  QStringLiteral("Count"), 200));
        EXPECT_EQ(number, 7);
        EXPECT_TRUE(allVisible);
        // The last argument, 200, is the height the dialog opens with.
        EXPECT_EQ(height, 200);
    }
}

TEST_F(InputDialogsTest, QueuedTestAnswersStandInForThePerson) {
    QString value = QStringLiteral("old");
    TDialogTestHook::PushInput(QStringLiteral("yes"));
    // A queued answer is returned without a dialog or a driver, but it still goes through the
    // prompt's own rules: "yes" comes back as "YES".
    EXPECT_TRUE(ScaledInputQuery(QStringLiteral("Confirm"), QStringLiteral("Type YES"), value, true));
    EXPECT_EQ(value, "YES");
    TDialogTestHook::PushInputCancel();
    EXPECT_FALSE(ScaledInputQuery(QStringLiteral("Confirm"), QStringLiteral("Type YES"), value, true));
    EXPECT_EQ(value, "YES");
    int number = 3;
    TDialogTestHook::PushInput(QStringLiteral("250"));
    // The queued 250 is brought into 1 to 100 just as a typed number would be, so the caller gets
    // 100.
    EXPECT_TRUE(GetMeANumber(number, 1, 100, false, false, true, QStringLiteral("How many?"),
                             QStringLiteral("Count"), 0));
    EXPECT_EQ(number, 100);
    // The cancelled prompt is recorded as well, which makes three, in the order they were asked.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 3u);
    EXPECT_EQ(TDialogTestHook::Shown()[2].text, "How many?");
    // The record holds the number offered, 3, and not the answer.
    EXPECT_EQ(TDialogTestHook::Shown()[2].value, "3");
}

TEST(CompStringListTest, ItemsAreCopied) {
    TtvnCompStringList list;
    EXPECT_TRUE(list.Items().isEmpty());
    QStringList source{QStringLiteral("EditName"), QStringLiteral("EditCity")};
    list.SetItems(source);
    source.append(QStringLiteral("Later"));
    source[0] = QStringLiteral("Changed");
    EXPECT_EQ(list.Items(), (QStringList{QStringLiteral("EditName"), QStringLiteral("EditCity")}));
    // setProperty returns true only for a property the class declares; a misspelt name would
    // create a dynamic property and return false.
    EXPECT_TRUE(list.setProperty("Items", QStringList{QStringLiteral("One")}));
    EXPECT_EQ(list.Items(), QStringList{QStringLiteral("One")});
}

}  // namespace
