// The member status activities a new database starts with, through the payment screen's Activity
// tab: every activity type opens a registered form and names statuses that exist; an active member
// withdraws, and the withdrawn member is reinstated, each saved with its transaction.
#include "activities/forms/ActivityFormClasses.h"
#include "activities/forms/CustomActivityForm.h"
#include "components/controls/tvnRadioGroup.h"
#include "support/activities/ActivityRoadFixture.h"

#include <QRadioButton>
#include <set>

namespace activities::test {
namespace {

// Fills the database through its own ADD_DEFAULT_DATA_ALL procedure in place of hand-written
// activity rows, so the tests exercise the defaults themselves. Choose and Save drive the screen's
// widgets, and Detail reads back what a save stored.
class DefaultActivities : public ActivityRoadFixture {
protected:
    void AddActivityCodes() override {
        db_->Exec("execute procedure ADD_DEFAULT_DATA_ALL");
        // Member 7 starts active, so the first activity offered is the default of status A and the
        // withdrawal has a status to change.
        db_->Exec("update MEMBER set MEMBER_STATUS_CODE = 'A', MEMBER_TYPE_CODE = 'A' where MEMBER_TABLE_ID = 7");
        db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
                  "values (7, 'D', '2024-02-29', '2024-02-29')");
    }
    // Finds the button by its caption, so the test does not depend on button order. A failed
    // ASSERT returns only from this helper, which is why the caller wraps it in
    // ASSERT_NO_FATAL_FAILURE.
    void Choose(const QString& caption) {
        TtvnRadioGroup& group = *Chooser().ActivityChoiceActivityRadioGroup;
        const int index = int(group.Items().indexOf(caption));
        ASSERT_GE(index, 0) << caption.toStdString() << " among " << group.Items().join(", ").toStdString();
        // click() on a disabled button does nothing, so without this check the failure would only
        // show later, as a wrong activity code.
        ASSERT_TRUE(group.Button(index)->isEnabled()) << caption.toStdString();
        group.Button(index)->click();
        Settle();
    }
    QString Detail(int trans, const char* parameter) {
        return Text(QStringLiteral("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1 and "
                                   "PARAMETER_CODE = '%2'")
                        .arg(trans)
                        .arg(QLatin1String(parameter)));
    }
    // Saves the open transaction; its key.
    int Save() {
        // Read before the click, so the key does not depend on what the save leaves in the
        // dataset.
        const int trans = screen->Engine().TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
        screen->SaveButton->click();
        Settle();
        return trans;
    }
};

TEST_F(DefaultActivities, EveryActivityTypeOpensARegisteredFormAndNamesKnownStatuses) {
    std::set<QString> statuses, captions;
    // Codes are trimmed so that blank-padded column values compare equal to short literals such as
    // "A".
    for (const auto& row : db_->Rows("select MEMBER_STATUS_CODE from MEMBER_STATUS_CODE"))
        statuses.insert(row[0].toString().trimmed());
    for (const char* used : {"A", "W", "Z", "IP", "T", "D"})
        EXPECT_TRUE(statuses.count(QString::fromLatin1(used))) << used;
    const auto types = db_->Rows("select ACTIVITY_CODE, FORM_NAME, RESULT_STATUS, BUTTON_NUMBER, BUTTON_CAPTION from ACTIVITY_TYPE");
    // A lower bound, so further default activities do not break the test; it also keeps the loop
    // below from passing on an empty table.
    ASSERT_GE(types.size(), 17u);
    for (const auto& row : types) {
        const QString code = row[0].toString().trimmed();
        EXPECT_TRUE(FindActivityFormClass(row[1].toString().trimmed())) << code.toStdString();
        const QString result = row[2].toString().trimmed();
        // An activity type may leave its result status empty; one that is filled must be a known
        // status.
        EXPECT_TRUE(result.isEmpty() || statuses.count(result)) << code.toStdString() << " gives " << result.toStdString();
        EXPECT_TRUE(row[3].toInt() >= 1 && row[3].toInt() <= 100) << code.toStdString();
        // insert().second is false for a repeated caption. Choose relies on captions being unique,
        // since indexOf finds only the first match.
        EXPECT_TRUE(captions.insert(row[4].toString().trimmed()).second) << "a caption of its own: " << code.toStdString();
    }
    // The query returns the statuses whose default has no activity type. A null default is
    // reported too, because comparing with null matches no row. ADD_FAILURE lets the loop go on,
    // so one run names each of them.
    for (const auto& row : db_->Rows("select S.MEMBER_STATUS_CODE from MEMBER_STATUS_CODE S where not exists "
                                     "(select 1 from ACTIVITY_TYPE T where T.ACTIVITY_CODE = S.DEFAULT_ACTIVITY_CODE)"))
        ADD_FAILURE() << "the default activity of status " << row[0].toString().toStdString() << " is no activity type";
    // Run again, the procedure keeps what an office changed and adds nothing twice.
    db_->Exec("update ACTIVITY_TYPE set BUTTON_CAPTION = 'Payment' where ACTIVITY_CODE = 'X'");
    // Counted after the first run and the caption change, so the second run must leave both the
    // number of rows and the changed caption alone.
    const int rows = Count("select count(*) from ACTIVITY_TYPE");
    db_->Exec("execute procedure ADD_DEFAULT_DATA_ALL");
    EXPECT_EQ(Count("select count(*) from ACTIVITY_TYPE"), rows);
    EXPECT_EQ(Text("select BUTTON_CAPTION from ACTIVITY_TYPE where ACTIVITY_CODE = 'X'"), "Payment");
}

// Takes member 7 from A to W and back to A in two transactions. The second depends on the first:
// the reinstatement is offered only because the saved withdrawal changed the member's status.
TEST_F(DefaultActivities, AnActiveMemberWithdrawsAndIsReinstated) {
    ASSERT_NO_FATAL_FAILURE(StartTransactionForKane("25.00", "40.00"));
    OpenActivityTab();
    EXPECT_EQ(screen->Engine().TransactionBDS.FieldByName("ACTIVITY_CODE")->AsString(), "X") << "the active status's default";
    ASSERT_NO_FATAL_FAILURE(Choose(QStringLiteral("Withdrawal")));
    ASSERT_EQ(screen->Engine().TransactionBDS.FieldByName("ACTIVITY_CODE")->AsString(), "WD") << TakeMessages().join(" | ").toStdString();
    const int withdrawal = Save();
    ASSERT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1 and "
                                   "ACTIVITY_CODE = 'WD'").arg(withdrawal)),
              1)
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(Text("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = 7"), "W");
    // The detail row keeps the status from before the withdrawal, which the member row no longer
    // holds.
    EXPECT_EQ(Detail(withdrawal, "Old_Member_Status"), "A");

    // The answer is set up before the click, because the new transaction starts with a member
    // search.
    AnswerNextSearch(QStringLiteral("kane"), QStringLiteral("KANE"));
    screen->NewTransButton->click();
    Settle();
    ASSERT_TRUE(screen->Engine().TransactionBDS.Active()) << TakeMessages().join(" | ").toStdString();
    OpenActivityTab();
    ASSERT_EQ(screen->Engine().TransactionBDS.FieldByName("ACTIVITY_CODE")->AsString(), "RI")
        << "the withdrawn status's default, made without a charge the database lacks: " << TakeMessages().join(" | ").toStdString();
    // No Choose is needed here: the assertion above has shown that the status's default, RI, is
    // already the transaction's activity.
    const int reinstatement = Save();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1 and "
                                   "ACTIVITY_CODE = 'RI'").arg(reinstatement)),
              1)
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(Text("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = 7"), "A");
    // The date is kept under the parameter code 'R', not under the activity code 'RI'.
    EXPECT_EQ(Text(QStringLiteral("select count(*) from LAST_ACTIVITY_VALUE where MEMBER_TABLE_ID = 7 and PARAMETER_CODE = 'R' "
                                  "and TRANSACTION_TABLE_ID = %1").arg(reinstatement)),
              "1")
        << "the reinstatement is dated";
}

}  // namespace
}  // namespace activities::test
