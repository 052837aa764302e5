// The road of an activity through the widgets: log in, open the payment screen on the last batch, find
// a withdrawn member; the Activity tab offers what the member may have, starting with the status's
// default; the initiation's requirement makes its dues charge up to the target; pay, save; the stored
// transaction carries the activity, the member its result status, the detail and last-activity rows
// are written with it; reopened, the activity can no longer be changed; once exported it is locked.
#include "activities/forms/CustomActivityForm.h"
#include "components/controls/tvnRadioGroup.h"
#include "support/activities/ActivityRoadFixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace activities::test {
namespace {

class ActivityRoad : public ActivityRoadFixture {
protected:
    void SetUp() override {
        ActivityRoadFixture::SetUp();
        db_->Exec("update MEMBER set MEMBER_STATUS_CODE = 'W', CARD_NUMBER = 'C700' where MEMBER_TABLE_ID = 7");
        // The initiation requires the dues of the activity's period, charged by the month.
        db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, CHARGE_THRU_DATE) "
                  "values (7, 'D', '2024-01-31', '2024-01-31')");
        AddRequirementRow(*db_, {.activity = "I", .charge = "D", .method = 1});
    }
    static QStringList States(TtvnRadioGroup& group) {
        QStringList out;
        for (int i = 0; i < group.Items().size(); ++i)
            out << QStringLiteral("%1:%2").arg(group.Items()[i]).arg(group.ItemState(i));
        return out;
    }
};

TEST_F(ActivityRoad, AnInitiationChosenChargedPaidSavedAndReopened) {
    ASSERT_NO_FATAL_FAILURE(StartTransactionForKane("25.00", "40.00"));
    TCustDuesActivityDataForm& engine = screen->Engine();

    // The Activity tab: the withdrawn member may return or be initiated; the status's default is chosen.
    OpenActivityTab();
    TCustomActivityChoiceForm& chooser = Chooser();
    TtvnRadioGroup& group = *chooser.ActivityChoiceActivityRadioGroup;
    EXPECT_EQ(States(group), (QStringList{"Payment Only:0", "Return From Withdrawal:0", "Initiation:0"}));
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(engine.TransactionBDS.FieldByName("ACTIVITY_CODE")->AsString(), "RW");

    // The initiation: its requirement charges the dues through the activity's period.
    group.Button(2)->click();
    Settle();
    ASSERT_EQ(engine.TransactionBDS.FieldByName("ACTIVITY_CODE")->AsString(), "I") << TakeMessages().join(" | ").toStdString();
    ASSERT_EQ(screen->UnpaidChargeGrid->rowCount(), 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(Count("select count(*) from CHARGE"), 0) << "nothing is written before the save";

    screen->PayAllButton->click();
    Settle();
    ASSERT_EQ(screen->PaidChargeGrid->rowCount(), 1) << TakeMessages().join(" | ").toStdString();
    screen->PaymentAmountEdit->setText(QStringLiteral("80.00"));
    emit screen->PaymentAmountEdit->editingFinished();
    const int trans = engine.TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    screen->SaveButton->click();
    Settle();
    ASSERT_EQ(Count(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1 and "
                                   "ACTIVITY_CODE = 'I' and DISPLAY_CODE = 'I'")
                        .arg(trans)),
              1)
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(Text("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = 7"), "A");
    EXPECT_EQ(Text("select list(CHARGE_CODE || ':' || CHARGE_QUANTITY || ':' || cast(PAID_THRU_DATE as varchar(24)) || "
                   "':' || APPLIED) from CHARGE where MEMBER_TABLE_ID = 7"),
              "D:2:31-MAR-2024:T");
    EXPECT_EQ(Text(QStringLiteral("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1 "
                                  "and PARAMETER_CODE = 'Old_Member_Status'")
                       .arg(trans)),
              "W");
    EXPECT_EQ(Text(QStringLiteral("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1 "
                                  "and PARAMETER_CODE = 'New_Member_Status'")
                       .arg(trans)),
              "A");
    EXPECT_EQ(Count(QStringLiteral("select count(*) from LAST_ACTIVITY_VALUE where MEMBER_TABLE_ID = 7 and "
                                   "PARAMETER_CODE = 'I' and TRANSACTION_TABLE_ID = %1 and PARAMETER_DATE = '2024-03-29'")
                        .arg(trans)),
              1);
    EXPECT_EQ(States(group), (QStringList{"Payment Only:1", "Return From Withdrawal:1", "Initiation:1"}));

    // Found again: every button stays disabled and the initiation selected.
    FindTransaction(trans);
    ASSERT_TRUE(engine.TransactionBDS.Active());
    TCustomActivityChoiceForm& again = Chooser();
    EXPECT_EQ(States(*again.ActivityChoiceActivityRadioGroup),
              (QStringList{"Payment Only:1", "Return From Withdrawal:1", "Initiation:1"}));
    EXPECT_EQ(again.ActivityChoiceActivityRadioGroup->ItemIndex(), 2);
    ASSERT_NE(again.ActivityForm(), nullptr);
    EXPECT_FALSE(again.ActivityForm()->Locked());

    ASSERT_NO_FATAL_FAILURE(GrabActivityTab(QStringLiteral("activity-tab.png")));

    // Exported by a check: the activity opens locked on a read-only screen.
    db_->Exec(QStringLiteral("insert into MEMBER_CHECK (CHECK_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_TABLE_ID, EXPORTED) "
                             "values (1, 7, %1, 'T')")
                  .arg(trans));
    FindTransaction(trans);
    ASSERT_NE(Chooser().ActivityForm(), nullptr);
    EXPECT_TRUE(Chooser().ActivityForm()->Locked());
    EXPECT_TRUE(screen->FormReadOnly());
}

}  // namespace
}  // namespace activities::test
