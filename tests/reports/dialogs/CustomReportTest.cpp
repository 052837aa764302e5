// "Custom Reports": the header and template boxes as the options "AddedAutoHeader" and its type
// set them, only the boxes of the action under the mouse or focus shown, each action button's
// choice, Cancel, and the main window's "&Custom Reports" asking through it.
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "reports/dialogs/CustomReport.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Opens the custom report dialog in three ways: directly, through RunCustomReportDialog and from
// the main window's menu item. Because a modal dialog blocks its caller, a test first registers a
// callback with WhenModal and then opens the dialog; the callback inspects it and closes it with a
// button. The two header options are set before the dialog is made, since its boxes start from
// them. Signing in during SetUp comes before all of this.
class CustomReportDialog : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
        // A failed start ends SetUp and keeps the test body from running, with the messages shown
        // as the reason.
        ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << TakeMessages().join(" | ").toStdString();
        // Drops what signing in reported, so that later messages come from the test's own steps.
        TakeMessages();
    }
    // FindOption's result is used without a check, so both options must exist; call this only
    // after the start in SetUp has succeeded.
    static void SetHeaderOptions(bool on, int type) {
        FindOption(QStringLiteral("AddedAutoHeader"))->SetAsBoolean(on);
        FindOption(QStringLiteral("AddedAutoHeaderType"))->SetAsInteger(type);
    }
};

}  // namespace

TEST_F(CustomReportDialog, TheHeaderBoxesFollowTheOptionsAndOnlyTheHoveredActionShowsItsBoxes) {
    struct Case {
        bool on;
        int type;
        bool run, added;
    };
    // The type matters only while the option is on: type 0 ticks the header for Preview and Print,
    // type 1 for the two new reports. With the option off, both types leave all of these boxes
    // clear.
    const Case cases[] = {{true, 0, true, false}, {true, 1, false, true}, {false, 0, false, false}, {false, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "AddedAutoHeader " << c.on << " type " << c.type);
        SetHeaderOptions(c.on, c.type);
        TCustomReportDialog dialog;
        // Set inside the callback and checked after ShowModal, so the case can't pass with its
        // inner checks never run.
        bool inspected = false;
        modal_dialogs::WhenModal<TCustomReportDialog>([&](TCustomReportDialog* shown) {
            inspected = true;
            EXPECT_EQ(shown->windowTitle(), "Custom Reports");
            EXPECT_EQ(shown->AddedAutoHeader, c.on);
            EXPECT_EQ(shown->HeaderOnRun, c.run);
            EXPECT_EQ(shown->HeaderOnNew, c.added);
            EXPECT_EQ(shown->PreviewHeaderCB->isChecked(), c.run);
            EXPECT_EQ(shown->PrintHeaderCB->isChecked(), c.run);
            EXPECT_FALSE(shown->EditHeaderCB->isChecked());
            EXPECT_EQ(shown->NewQuickHeaderCB->isChecked(), c.added);
            EXPECT_EQ(shown->NewAdvancedHeaderCB->isChecked(), c.added);
            EXPECT_FALSE(shown->NewQuickTemplateCB->isChecked());
            EXPECT_FALSE(shown->NewAdvancedTemplateCB->isChecked());
            EXPECT_FALSE(shown->OKButton->isVisible());
            // Focus on a button shows its action's boxes and hides the others.
            shown->NewQuickReportButton->setFocus();
            // Lets pending focus and show or hide events be handled before visibility is read.
            QApplication::processEvents();
            EXPECT_TRUE(shown->NewQuickHeaderCB->isVisible());
            EXPECT_TRUE(shown->NewQuickTemplateCB->isVisible());
            EXPECT_FALSE(shown->PreviewHeaderCB->isVisible());
            EXPECT_FALSE(shown->NewAdvancedTemplateCB->isVisible());
            // Closes the dialog so that ShowModal returns; without it the test would hang here.
            shown->CancelButton->click();
        });
        EXPECT_EQ(dialog.ShowModal(), int(QDialog::Rejected));
        EXPECT_TRUE(inspected);
    }
}

TEST_F(CustomReportDialog, EachActionButtonClosesWithItsChoiceAndItsOwnBoxes) {
    // On with type 1, so the new report actions start with their header box ticked and the others
    // without it.
    SetHeaderOptions(true, 1);
    struct Case {
        const char* button;
        int choice;
        bool header, useTemplate;
    };
    // Quick and Advanced get their header from the options, while Edit's header and Quick's
    // template are ticked by hand below. Advanced expects no template, and Preview and Print
    // expect neither, which shows that a choice takes only its own action's boxes.
    const Case cases[] = {{"PreviewButton", rcPreview, false, false},       {"PrintButton", rcPrint, false, false},
                          {"EditButton", rcEdit, true, false},              {"NewQuickReportButton", rcNewQuick, true, true},
                          {"NewAdvancedReportButton", rcNewAdvanced, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        modal_dialogs::WhenModal<TCustomReportDialog>([&](TCustomReportDialog* shown) {
            if (c.choice == rcEdit)
                shown->EditHeaderCB->setChecked(true);
            if (c.choice == rcNewQuick)
                shown->NewQuickTemplateCB->setChecked(true);
            // Found by object name, so the names in the table must match those the dialog gives
            // its buttons.
            shown->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        });
        TCustomReportChoice choice;
        ASSERT_TRUE(RunCustomReportDialog(choice));
        EXPECT_EQ(choice.ChoiceResult, c.choice);
        EXPECT_EQ(choice.AddAutoHeader, c.header);
        EXPECT_EQ(choice.UseTemplate, c.useTemplate);
    }
    modal_dialogs::WhenModal<TCustomReportDialog>([](TCustomReportDialog* shown) { shown->CancelButton->click(); });
    TCustomReportChoice cancelled;
    // A value set beforehand, so that any write to the choice on Cancel would show.
    cancelled.ChoiceResult = 7;
    EXPECT_FALSE(RunCustomReportDialog(cancelled));
    EXPECT_EQ(cancelled.ChoiceResult, 7) << "a cancelled dialog leaves the choice alone";
}

TEST_F(CustomReportDialog, TheMainWindowAsksThroughTheDialog) {
    // A new advanced report is chosen: the main window says advanced reports are not available here.
    bool asked = false;
    modal_dialogs::WhenModal<TCustomReportDialog>([&](TCustomReportDialog* shown) {
        asked = true;
        shown->NewAdvancedReportButton->click();
    });
    // Returns to the test once the callback's click has closed the dialog; Settle then lets the
    // remaining work finish before the messages are read.
    Item("CustomReports1")->trigger();
    Settle();
    EXPECT_TRUE(asked);
    const QStringList shown = TakeMessages();
    ASSERT_FALSE(shown.isEmpty());
    // Only the last message is compared, so earlier ones from the command would not fail the test.
    EXPECT_EQ(shown.last(), AdvancedReportsNotAvailableText());
}
