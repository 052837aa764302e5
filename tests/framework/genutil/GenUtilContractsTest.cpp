// Whether an employer may be dispatched to under a contract, against real employer, contract and
// bond rows, with the messages and the Yes/No warning answered through the dialog test hook.
#include "framework/genutil/GenUtilContracts.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"

#include "support/NoBDEFixture.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>

namespace {

// Checks the contract test against rows added by each case, with dates set relative to the current
// day. The Add helpers insert an employer, a contract and a bond, and Check runs the query with
// two switches, one for showing messages and one for leaving out the bond. Refusals come back as
// false with one message, near dates as a Yes/No warning whose answer becomes the result. The
// short date format is shared by the whole program, so the fixture sets it for the expected texts
// and restores it.
class ValidContractTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        savedFormat_ = FormatSettings().ShortDateFormat;
        FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    }
    void TearDown() override {
        FormatSettings().ShortDateFormat = savedFormat_;
        NoBDEFixture::TearDown();
    }

    // The check works with the real date, so test dates are offsets from it and do not age.
    static QDate Today() { return QDate::currentDate(); }

    void AddEmployer(const QString& code, const QString& inactive = QStringLiteral("F")) {
        db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, INACTIVE_RECORD) values (?, ?)"), {code, inactive});
    }
    // A null date leaves the column empty, meaning no expiry or no inactivation. By default a
    // contract is active, with "F" in the flag column.
    void AddContract(const QString& employer, const QString& contract, const QVariant& expires,
                     const QVariant& inactiveDate = QVariant(), const QString& inactive = QStringLiteral("F")) {
        db_->Exec(QStringLiteral("insert into EMPLOYER_CONTRACT (EMPLOYER_CODE, CONTRACT_CODE, INACTIVE_CONTRACT, "
                                 "INACTIVE_DATE, CONTRACT_EXPIRE_DATE) values (?, ?, ?, ?, ?)"),
                  {employer, contract, inactive, inactiveDate, expires});
    }
    void AddBond(const QString& employer, const QString& contract, const QDate& expires) {
        // The key counts up from 1 within a test, so several bonds can be added without a clash.
        // GoogleTest makes a new fixture object for each test, which starts the count again.
        db_->Exec(QStringLiteral("insert into EMPLOYER_BOND (BOND_TABLE_ID, EMPLOYER_CODE, CONTRACT_CODE, "
                                 "BOND_EXPIRATION_DATE) values (?, ?, ?, ?)"),
                  {++bondKey_, employer, contract, expires});
    }

    bool Check(const QString& employer, const QString& contract, bool show, bool skipBond = false) {
        return utils_.IsValidContract(TestDatabaseName(), employer, contract, show, skipBond);
    }

    // Puts the fixed opening around a reason, so the cases list only what differs. The two blanks
    // after "to." belong to the text.
    static QString Refusal(const QString& employer, const QString& contract, const QString& reason) {
        return QStringLiteral("The contractor ") + employer + QStringLiteral(" cannot be dispatched to.  A problem with their \"") +
               contract + QStringLiteral("\" contract was found: ") + reason;
    }

    TGenUtilsContracts utils_;
    QString savedFormat_;
    int bondKey_ = 0;
};

TEST_F(ValidContractTest, ExpiryDateAgainstToday) {
    AddEmployer(QStringLiteral("ACME"));
    // The contract codes say when each one expires. Tomorrow, today and no date at all pass; only
    // yesterday is refused.
    AddContract(QStringLiteral("ACME"), QStringLiteral("TOMORROW"), Today().addDays(1));
    AddContract(QStringLiteral("ACME"), QStringLiteral("TODAY"), Today());
    AddContract(QStringLiteral("ACME"), QStringLiteral("YESTERDAY"), Today().addDays(-1));
    AddContract(QStringLiteral("ACME"), QStringLiteral("OPEN"), QVariant());

    TDialogTestScope scope;
    EXPECT_TRUE(Check(QStringLiteral("ACME"), QStringLiteral("TOMORROW"), true));
    EXPECT_TRUE(Check(QStringLiteral("ACME"), QStringLiteral("TODAY"), true)) << "valid through its last day";
    EXPECT_TRUE(Check(QStringLiteral("ACME"), QStringLiteral("OPEN"), true));
    EXPECT_TRUE(TDialogTestHook::Shown().empty()) << "no message for a valid contract";

    // The same refusal with messages off: the result alone tells the caller. No answer is queued,
    // as no dialog may come up.
    EXPECT_FALSE(Check(QStringLiteral("ACME"), QStringLiteral("YESTERDAY"), false));
    EXPECT_TRUE(TDialogTestHook::Shown().empty()) << "no message unless asked";

    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(Check(QStringLiteral("ACME"), QStringLiteral("YESTERDAY"), true));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    const QString dateText = Today().addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              Refusal(QStringLiteral("ACME"), QStringLiteral("YESTERDAY"),
                      QStringLiteral("Contract expired on") + dateText + QStringLiteral(".")));
    // The query belongs to utils_ and outlives the call, so it has to be closed after each check,
    // here after a refusal.
    EXPECT_FALSE(utils_.ValidContractQuery().Active()) << "closed after the check";
}

TEST_F(ValidContractTest, RefusalReasons) {
    // An inactive employer and one without a row, NOBODY, must give the same reason.
    AddEmployer(QStringLiteral("GONE"), QStringLiteral("T"));
    AddEmployer(QStringLiteral("LIVE"));
    AddContract(QStringLiteral("GONE"), QStringLiteral("C1"), QVariant());
    AddContract(QStringLiteral("NOBODY"), QStringLiteral("C1"), QVariant());  // no employer row
    AddContract(QStringLiteral("LIVE"), QStringLiteral("OFF"), QVariant(), QVariant(), QStringLiteral("T"));
    // An inactivation date of today already refuses, unlike an expiry date of today, which still
    // passes. The bond below follows the same rule.
    AddContract(QStringLiteral("LIVE"), QStringLiteral("ENDED"), QVariant(), Today());
    AddContract(QStringLiteral("LIVE"), QStringLiteral("BONDED"), QVariant());
    AddBond(QStringLiteral("LIVE"), QStringLiteral("BONDED"), Today());

    const QString today = Today().toString(QStringLiteral("MM/dd/yyyy"));
    struct Case {
        const char* employer;
        const char* contract;
        QString reason;
    };
    const Case cases[] = {
        {"LIVE", "MISSING", QStringLiteral("No valid contract was found.")},
        {"GONE", "C1", QStringLiteral("Contractor was not found or is listed as Inactive.")},
        {"NOBODY", "C1", QStringLiteral("Contractor was not found or is listed as Inactive.")},
        {"LIVE", "OFF", QStringLiteral("Contract is listed as Inactive.")},
        {"LIVE", "ENDED", QStringLiteral("The \"ENDED\" Contract for LIVE was inactivated on ") + today + QStringLiteral(".")},
        {"LIVE", "BONDED", QStringLiteral("Bond inactivated on ") + today + QStringLiteral(".")},
    };
    for (const Case& c : cases) {
        // A scope for each case keeps the count of dialogs at one per refusal.
        TDialogTestScope scope;
        TDialogTestHook::Push(mrOk);
        const QString employer = QString::fromLatin1(c.employer);
        const QString contract = QString::fromLatin1(c.contract);
        EXPECT_FALSE(Check(employer, contract, true)) << c.contract;
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u) << c.contract;
        EXPECT_EQ(TDialogTestHook::Shown()[0].text, Refusal(employer, contract, c.reason));
    }

    TDialogTestScope scope;
    // The bond that has just caused a refusal is ignored when the last argument is true, and
    // nothing else stands against this contract.
    EXPECT_TRUE(Check(QStringLiteral("LIVE"), QStringLiteral("BONDED"), true, true)) << "bond skipped";
}

TEST_F(ValidContractTest, NearDatesWarnAndNoRefuses) {
    AddEmployer(QStringLiteral("ACME"));
    // Both dates are still ahead, so they do not refuse; they are close enough to warn, the bond
    // at one month and the contract at seven days.
    const QDate inMonth = Today().addMonths(1);
    const QDate inWeek = Today().addDays(7);
    AddContract(QStringLiteral("ACME"), QStringLiteral("BONDED"), QVariant());
    AddBond(QStringLiteral("ACME"), QStringLiteral("BONDED"), inMonth);
    AddContract(QStringLiteral("ACME"), QStringLiteral("ENDING"), QVariant(), inWeek);
    AddContract(QStringLiteral("ACME"), QStringLiteral("BOTH"), QVariant(), inWeek);
    AddBond(QStringLiteral("ACME"), QStringLiteral("BOTH"), inMonth);

    const QString bondWarning = QStringLiteral("Warning: The bond held by contractor ACME will be inactivated on ") +
                                inMonth.toString(QStringLiteral("MM/dd/yyyy"));
    const QString contractWarning = QStringLiteral("Warning: The \"ENDING\" contract for ACME will be inactivated on ") +
                                    inWeek.toString(QStringLiteral("MM/dd/yyyy"));
    const QString question = QStringLiteral("\rDo you want to continue?");
    {
        TDialogTestScope scope;
        TDialogTestHook::Push(mrNo);
        // The answer to the warning decides: No turns a contract that is still valid into a
        // refusal, and no further message follows.
        EXPECT_FALSE(Check(QStringLiteral("ACME"), QStringLiteral("BONDED"), true));
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        const TDialogRequest& shown = TDialogTestHook::Shown()[0];
        EXPECT_EQ(shown.text, bondWarning + question);
        EXPECT_EQ(shown.type, mtWarning);
        EXPECT_EQ(shown.buttons, mbYesNo);
    }
    {
        TDialogTestScope scope;
        TDialogTestHook::Push(mrYes);
        EXPECT_TRUE(Check(QStringLiteral("ACME"), QStringLiteral("ENDING"), true));
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown()[0].text, contractWarning + question);
    }
    {
        TDialogTestScope scope;
        TDialogTestHook::Push(mrYes);
        EXPECT_TRUE(Check(QStringLiteral("ACME"), QStringLiteral("BOTH"), true));
        // Both dates are near for this contract, yet only one question is asked, and a single Yes
        // settles it.
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown()[0].text,
                  QStringLiteral("Warning: The bond held by contractor ACME will be inactivated on ") +
                      inMonth.toString(QStringLiteral("MM/dd/yyyy")) + question)
            << "the bond's warning replaces the contract's";
    }
    {
        TDialogTestScope scope;
        // With messages off nobody can be asked, so a near date counts as valid.
        EXPECT_TRUE(Check(QStringLiteral("ACME"), QStringLiteral("BONDED"), false)) << "a warning needs no answer unasked";
        EXPECT_TRUE(Check(QStringLiteral("ACME"), QStringLiteral("BONDED"), true, true)) << "bond skipped: no warning";
        EXPECT_TRUE(TDialogTestHook::Shown().empty());
    }
}

TEST_F(ValidContractTest, DatabaseErrorsPropagateAndCloseTheQuery) {
    TDialogTestScope scope;
    // A connection name that does not exist must reach the caller as an exception, not as false,
    // which would read as an invalid contract. The query is closed on this way out too, and no
    // dialog appears.
    EXPECT_ANY_THROW(utils_.IsValidContract(QStringLiteral("NoSuchConnection"), QStringLiteral("ACME"),
                                            QStringLiteral("C1"), true, false));
    EXPECT_FALSE(utils_.ValidContractQuery().Active());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

}  // namespace
