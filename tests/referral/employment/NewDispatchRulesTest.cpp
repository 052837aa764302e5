// Recording an employment by hand: repeating a job fills what is unambiguous, classes and rates come
// from the contract as it stands today, and only the one employment row is written.
#include "referral/employment/NewDispatchRules.h"
#include "../offer/OfferFixture.h"

#include <gtest/gtest.h>

namespace {

// Seeds one employer whose contract, worksites, classes and rates leave one right choice in each,
// plus one old job, number 300, to repeat.
class NewDispatch : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        Exec("insert into CONTRACT (CONTRACT_CODE) values ('INSIDE')");
        Exec("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE) values ('ACME', 'INSIDE')");
        Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE) values ('ACME', 'PLANT 2')");
        // The yard is inactive and is also the worksite of job 300, so copying the job as it
        // stands would bring back a closed worksite.
        Exec("insert into WORKSITE (EMPLOYER_CODE, WORKSITE_CODE, INACTIVE_RECORD) values ('ACME', 'OLD YARD', 'T')");
        Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) values ('JW', 'Journeyman', 'F')");
        Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS, INTERNAL_MBR_ONLY) values "
             "('STAFF', 'Office staff', null, 'T')");
        Exec("insert into CONTRACT_JOB_CLASS (CONTRACT_CODE, JOB_CLASS_CODE) values ('INSIDE', 'JW')");
        // STAFF is in the contract like JW, so its internal-members mark is what must keep it off
        // the list.
        Exec("insert into CONTRACT_JOB_CLASS (CONTRACT_CODE, JOB_CLASS_CODE) values ('INSIDE', 'STAFF')");
        // Two rates in force: the later one holds; a future one does not yet.
        Exec("insert into CONTRACT_RATE (CONTRACT_CODE, JOB_CLASS_CODE, EFFECTIVE_DATE, PAY_RATE) values ('INSIDE', 'JW', '2020-01-01', 38.00)");
        Exec("insert into CONTRACT_RATE (CONTRACT_CODE, JOB_CLASS_CODE, EFFECTIVE_DATE, PAY_RATE) values ('INSIDE', 'JW', '2024-06-01', 41.50)");
        Exec("insert into CONTRACT_RATE (CONTRACT_CODE, JOB_CLASS_CODE, EFFECTIVE_DATE, PAY_RATE) values ('INSIDE', 'JW', '2099-01-01', 60.00)");
        // Job 300 carries no class and no rate, so those found after Prepare must come from the
        // contract. It is the one row of the table before a test writes.
        Exec("insert into EMPLOYMENT_HISTORY (EMPLOYMENT_HISTORY_TABLE_ID, MEMBER_TABLE_ID, EMPLOYER_CODE, EMPLOYER_NAME, WORKSITE_CODE, "
             "CONTRACT_CODE, JOB_TYPE_CODE, STARTING_COMMENT, START_DATE, TERMINATION_EFFECTIVE_DATE) values (300, 7, 'ACME', "
             "'Acme Electric', 'OLD YARD', 'INSIDE', 'FT', 'Night shift', '2026-10-01', '2026-11-30')");
    }
};

TEST_F(NewDispatch, ReplicatingFillsWorksiteContractClassAndTheRateInForce) {
    TNewDispatchRules rules(Station());
    rules.Prepare(7, 300, QDate(2026, 12, 1));
    EXPECT_EQ(rules.Row.EmployerName, "Acme Electric");
    EXPECT_EQ(rules.Worksites, QStringList{"PLANT 2"}) << "inactive worksites are not offered";
    EXPECT_EQ(rules.Row.WorksiteCode, "PLANT 2") << "the only active worksite replaces the copied inactive one";
    EXPECT_EQ(rules.Row.ContractCode, "INSIDE");
    ASSERT_EQ(rules.Classes.size(), 1u) << "no internal-members-only class";
    EXPECT_EQ(rules.Row.ClassCode, "JW");
    // Of 38.00 from 2020, 41.50 from 2024 and 60.00 from 2099, the middle one is the latest that
    // has begun by the start date, 1 December 2026.
    EXPECT_DOUBLE_EQ(rules.Row.StartingRate.toDouble(), 41.50) << "the latest rate in force, not the earliest";
    EXPECT_EQ(rules.Row.JobTypeCode, "FT");
    EXPECT_EQ(rules.Row.StartingComment, "Night shift");
    EXPECT_EQ(rules.Validate(), "");
    const int key = rules.Save();
    // Multiplied by 100 and cast to a whole number, so 41.50 compares as 4150 with no decimal
    // formatting in between.
    EXPECT_EQ(Scalar("select cast(STARTING_RATE * 100 as integer) from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = ?", {key}).toInt(), 4150);
    EXPECT_EQ(Scalar("select count(*) from EMPLOYMENT_HISTORY").toInt(), 2);
    EXPECT_EQ(Scalar("select CLASS_CODE from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = ?", {key}).toString().trimmed(), "JW");
    EXPECT_EQ(Scalar("select START_DATE from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = ?", {key}).toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = 7").toString().trimmed(), "UNEMPLOYED")
        << "nothing but the employment is written";
}

TEST_F(NewDispatch, TwoWorksitesKeepAnActiveCopiedOneAndAMissingContractIsRefused) {
    // With both worksites active there is no single choice, so the copied one may stay; in the
    // test before, the single active one replaced it.
    Exec("update WORKSITE set INACTIVE_RECORD = 'F' where WORKSITE_CODE = 'OLD YARD'");
    TNewDispatchRules rules(Station());
    rules.Prepare(7, 300, QDate(2026, 12, 1));
    EXPECT_EQ(rules.Row.WorksiteCode, "OLD YARD");
    rules.Row.ContractCode.clear();
    EXPECT_EQ(rules.Validate(), "Employer Name, Contract, and Start Date are required fields");
    TNewDispatchRules blank(Station());
    // Key 0 means there is no job to repeat: the row starts without an employer, and Validate
    // refuses it.
    blank.Prepare(8, 0, QDate(2026, 12, 1));
    EXPECT_EQ(blank.Row.EmployerCode, "");
    EXPECT_FALSE(blank.Validate().isEmpty());
    // Choosing the employer fills what has one answer: ACME's one contract is taken, while its two
    // worksites leave the field empty.
    blank.SetEmployer(QStringLiteral("ACME"), QStringLiteral("Acme Electric"));
    EXPECT_EQ(blank.Row.ContractCode, "INSIDE");
    EXPECT_EQ(blank.Row.WorksiteCode, "") << "two worksites: none chosen for him";
}

}  // namespace

#include "referral/employment/NewDispatchForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

TEST_F(NewDispatch, TheScreenShowsTheReplicatedJobAndOKWritesIt) {
    TNewDispatchForm form(nullptr, &Station());
    form.Prepare(7, 300, QDate(2026, 12, 1), true);
    EXPECT_EQ(form.windowTitle(), "Dispatch");
    EXPECT_FALSE(form.EmployerBtn->isEnabled()) << "the employer is locked";
    EXPECT_EQ(form.EmployerEdit->text(), "Acme Electric");
    EXPECT_EQ(form.ContractCombo->currentText(), "INSIDE");
    EXPECT_EQ(form.WorksiteCombo->currentText(), "PLANT 2");
    // The code is read from the item's data, as the shown text need not be the code.
    EXPECT_EQ(form.ClassCombo->currentData().toString(), "JW");
    EXPECT_EQ(form.RateEdit->text(), "41.50");
    // Opened before the click so that a message box is recorded instead of waiting for a person;
    // the failure text below prints the first one.
    TDialogTestScope scope;
    form.show();
    form.OKBtn->click();
    EXPECT_EQ(form.result(), QDialog::Accepted) << (TDialogTestHook::Shown().empty() ? std::string() : TDialogTestHook::Shown()[0].text.toStdString());
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_GT(form.WrittenKey, 0);
    EXPECT_EQ(Scalar("select count(*) from EMPLOYMENT_HISTORY").toInt(), 2);
    EXPECT_EQ(Scalar("select cast(STARTING_RATE * 100 as integer) from EMPLOYMENT_HISTORY where EMPLOYMENT_HISTORY_TABLE_ID = ?", {form.WrittenKey}).toInt(), 4150);
}

TEST_F(NewDispatch, OKWithoutAContractStaysOpenWithTheMessageAndCancelWritesNothing) {
    TDialogTestScope scope;
    // The answer for the one message box that OK brings up; it has to be queued before the click.
    TDialogTestHook::Push(mrOk);
    TNewDispatchForm form(nullptr, &Station());
    form.Prepare(7, 300, QDate(2026, 12, 1), true);
    form.show();
    // Entry 0 leaves the contract empty, where Prepare would have chosen INSIDE; the other
    // required fields stay filled.
    form.ContractCombo->setCurrentIndex(0);
    form.OKBtn->click();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Employer Name, Contract, and Start Date are required fields");
    // A refused OK must keep the form open for correction; Cancel then leaves the table with job
    // 300 alone.
    EXPECT_TRUE(form.isVisible());
    form.CancelBtn->click();
    EXPECT_EQ(Scalar("select count(*) from EMPLOYMENT_HISTORY").toInt(), 1);
}

}  // namespace
