// What the member-screen dialogs take as their target ("NONE" names nobody, a number is a member),
// and the termination reason's "Edit Lookup Values", whose new reason the list then offers.
#include "components/prompts/EditLookupDlg.h"
#include "db/datasets/tvnDataSource.h"
#include "referral/employment/TerminationDlg.h"
#include "referral/status/StatusDialogs.h"
#include "support/ModalDialogDriver.h"
#include "../offer/OfferFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// Drives the re-sign, status-change and termination dialogs over the fixture's database without a
// person at the screen. A target reaches the first two as text, and GetApplicant reports whether
// it led to a member. The termination dialog takes its member and employment row by number
// instead, and its test edits the reason list through a nested modal editor answered by a
// callback.
class DialogTargets : public OfferFixture {};

TEST_F(DialogTargets, NoneNamesNobodyAndANumberTheMember) {
    EXPECT_EQ(ApplicantTarget(QStringLiteral("NONE")), 0);
    // Blanks around the number are ignored, so " 7 " gives 7, while a word gives 0, the same
    // result as "NONE".
    EXPECT_EQ(ApplicantTarget(QStringLiteral(" 7 ")), 7);
    EXPECT_EQ(ApplicantTarget(QStringLiteral("seven")), 0);
    TReregDialogueForm resign(nullptr, &Station());
    EXPECT_FALSE(resign.GetApplicant(QStringLiteral("NONE")));
    // A refused target leaves the blank page in front, and the same dialog can still load member 7
    // afterwards.
    EXPECT_EQ(resign.Pages->currentWidget(), resign.BlankPage);
    EXPECT_TRUE(resign.GetApplicant(QStringLiteral("7")));
    EXPECT_TRUE(resign.ReregStatusLabel->text().startsWith("Re-registration for ")) << resign.ReregStatusLabel->text().toStdString();
    EXPECT_TRUE(resign.ReregStatusLabel->text().contains("LEE"));
    TJRStatusChangeDlg status(nullptr, &Station());
    EXPECT_FALSE(status.GetApplicant(QStringLiteral("NONE")));
    EXPECT_TRUE(status.GetApplicant(QStringLiteral("8")));
}

TEST_F(DialogTargets, ANewTerminationReasonEnteredFromThePopupIsOfferedAndTheChoiceKept) {
    Exec("insert into TERMINATION_REASON (TERMINATION_REASON_CODE, TERMINATION_REASON_DESCRIPTION) values ('LAYOFF', 'Laid off')");
    Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, REGISTRATION_TABLE_ID, EMPLOYER_CODE, "
         "EMPLOYER_NAME, START_DATE) values (300, 7, 70, 'ACME', 'Acme Electric', '2026-12-01')");
    SetLookupEditRights([](bool& viewOnly) {
        viewOnly = false;
        return true;
    });
    TTerminationDlg dialog(nullptr, &Station());
    dialog.SetupTermination(7, 300, QStringLiteral("Ann Lee"));
    // Chosen before the editor opens, so the last check can tell whether reloading the list lost
    // the selection.
    dialog.ReasonCombo->setCurrentIndex(dialog.ReasonCombo->findData(QStringLiteral("LAYOFF")));
    bool edited = false;
    // Registered before the trigger because the editor is modal: trigger() returns once the
    // callback has accepted it. If no editor appears, edited stays false.
    modal_dialogs::WhenModal<TEditLookupDlg>([&](TEditLookupDlg* editor) {
        edited = true;
        EXPECT_EQ(editor->windowTitle(), "Edit Lookup Values");
        TDataSet* reasons = editor->MyDataSource->DataSet();
        reasons->Append();
        reasons->FieldByName(QStringLiteral("TERMINATION_REASON_CODE"))->SetAsString(QStringLiteral("QUIT"));
        reasons->FieldByName(QStringLiteral("TERMINATION_REASON_DESCRIPTION"))->SetAsString(QStringLiteral("Quit the job"));
        reasons->Post();
        editor->accept();
    });
    dialog.EditLookupValuesItem->trigger();
    // Emptied ahead of ASSERT_TRUE, which leaves the test on failure and would skip a later reset.
    SetLookupEditRights({});
    ASSERT_TRUE(edited);
    EXPECT_GE(dialog.ReasonCombo->findData(QStringLiteral("QUIT")), 0) << "the new reason is offered";
    EXPECT_EQ(dialog.ReasonCombo->currentData().toString(), "LAYOFF") << "the choice is kept";
    dialog.CancelClick();
}

}  // namespace
