// The member type changes (the effective date after or at the last paid period, the card number issued
// as the form loads and returned when the activity goes), the transfer out (the statuses offered, the
// travel card's local, the inactive reason, and its union row changed only with the save) and the
// deceased member's dues closed at the last paid period.
#include "support/activities/StatusFormFixture.h"

#include "activities/forms/ActivityDeceased.h"
#include "activities/forms/ActivityTransferOut.h"
#include "activities/forms/CustORVUActivityChangeStatus.h"
#include "records/controls/DBControls.h"

namespace activities::test {
namespace {

// Prepares member 7 as paid and charged through March 2024 with a card generator in place, so that
// the effective date and the issued card number of a type change are predictable.
class ClassChange : public StatusFormFixture {
protected:
    void SetUp() override {
        StatusFormFixture::SetUp();
        AddCardGenerator();
        Exec("update MEMBER_PAYMENT_DATE set PAID_THRU_DATE = '2024-03-31', CHARGE_THRU_DATE = '2024-03-31' "
             "where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
        // The items go before their charges, so that no item is left pointing at a deleted charge.
        Exec("delete from CHARGE_ITEM where CHARGE_TABLE_ID in (101, 102)");
        Exec("delete from CHARGE where CHARGE_TABLE_ID in (101, 102)");
        // Closed so that the coming transaction does not work on member types read before this
        // setup.
        if (module->MemberTypeSDS.Active())
            module->MemberTypeSDS.Close();
    }
    // Counts the card numbers handed back for reuse: 0 while the activity holds its number, 1 once
    // it has given it up.
    int Returned() { return db_->Scalar("select count(*) from GENERATOR_REUSE where GENERATOR_CODE = 'CNUM'").toInt(); }
};

// The dues are paid through 31 March 2024. The changes to BA and to A start in the next period, 30
// April; the change to FP takes the last paid period itself, 31 March.
TEST_F(ClassChange, TakesEffectAfterTheLastPaidPeriodOrInItForFP) {
    const struct {
        const char* activity;
        const char* type;
        QDate effective;
    } cases[] = {
        {"A to BA", "BA", QDate(2024, 4, 30)},
        {"BA to A", "A", QDate(2024, 4, 30)},
        {"A/BA to NM", "FP", QDate(2024, 3, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.activity);
        StartOnMember7();
        Choose(c.activity);
        auto& form = FormAs<TCustORVUActivityChangeStatusForm>();
        EXPECT_EQ(module->TransactionBDS.FieldByName("EFFECTIVE_DATE")->AsDate(), c.effective) << Messages().toStdString();
        EXPECT_EQ(MemberText("MEMBER_TYPE_CODE"), c.type);
        EXPECT_EQ(MemberText("CARD_NUMBER"), "1000001") << "the new type's number, issued as the form loads";
        // The old paid-through date is kept in the activity's details, so it must equal the date
        // stored by SetUp whichever effective date was worked out.
        EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("Old_Paid_Thru_Date")->AsDate(), QDate(2024, 3, 31));
        EXPECT_EQ(form.GetNewMemberType(), c.type);
        // Rebuilds the fixture by hand, so the next case starts from an unchanged member and a
        // generator that again yields 1000001. The form reference above must not be used after
        // this. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(ClassChange, TheIssuedCardGoesBackWhenTheActivityIsDeleted) {
    StartOnMember7();
    Choose("A to BA");
    ASSERT_EQ(MemberText("CARD_NUMBER"), "1000001") << Messages().toStdString();
    EXPECT_EQ(Returned(), 0);
    // Choosing another activity drops the current one, which is what sends its number back;
    // nothing has been saved at this point.
    Choose("Payment Only");
    EXPECT_EQ(Returned(), 1) << "the number may be issued again";
    EXPECT_EQ(MemberText("CARD_NUMBER"), "C700") << "the member's card is as it was";
}

class TransferOut : public StatusFormFixture {
protected:
    void SetUp() override {
        StatusFormFixture::SetUp();
        // A known reason in the stored row lets the tests tell a restored value from one that was
        // merely cleared.
        Exec("update MEMBER_UNION set INACTIVE_REASON = 'Disabled' where MEMBER_TABLE_ID = 7");
    }
    TActivityTransferOutForm& Form() { return FormAs<TActivityTransferOutForm>(); }
    void ChooseStatus(const char* code) {
        // Choosing the value in code does not close a drop-down list as a clerk would, so the
        // close-up handler, which applies the status, is called right after it. The order matters,
        // as the handler must find the new value.
        Form().NewstatusDBComboBox->ChooseValue(QString::fromLatin1(code));
        Form().NewstatusDBComboBoxCloseUp();
    }
    // Reads the reason held on screen, which may differ from the stored row until the save;
    // trailing blanks are trimmed so that it compares with plain text.
    QString Reason() { return module->MemberUnionBDS.FieldByName("INACTIVE_REASON")->AsString().trimmed(); }
};

TEST_F(TransferOut, ABAMemberCannotDieHereAndNoOtherTypeRetires) {
    // Each case names one status that must be absent and one that must remain, so an empty list
    // cannot pass: BA lacks D but keeps R, and A lacks R but keeps D.
    const struct {
        const char* type;
        const char* missing;
        const char* kept;
    } cases[] = {{"BA", "D", "R"}, {"A", "R", "D"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The type is stored before the transaction starts, since the choices are built for the
        // type the member has when the form opens.
        Exec(QStringLiteral("update MEMBER set MEMBER_TYPE_CODE = '%1' where MEMBER_TABLE_ID = 7").arg(QString::fromLatin1(c.type)));
        StartOnMember7();
        Choose("Transfer Out");
        EXPECT_FALSE(Form().StatusChoices().contains(c.missing)) << Form().StatusChoices().join(",").toStdString();
        EXPECT_TRUE(Form().StatusChoices().contains(c.kept));
        EXPECT_TRUE(form->DenyPaymentTab());
        TearDown();
        SetUp();
    }
}

TEST_F(TransferOut, ATravelCardWithoutALocalGoesToTC) {
    StartOnMember7();
    Choose("Transfer Out");
    // The form proposes status T by itself; no status is chosen in this test.
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("New_Member_Status")->AsString(), "T");
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("Old_Member_Status")->AsString(), "A");
    // The local and the status are read from the member only after this step has posted the
    // pending changes.
    ASSERT_TRUE(Chooser().PostMemberChanges());
    EXPECT_EQ(MemberText("LOCAL_CODE"), "TC");
    EXPECT_EQ(MemberText("MEMBER_STATUS_CODE"), "T");
}

TEST_F(TransferOut, InactiveThenDeceasedThenInactiveRestoresTheReasonAsShown) {
    StartOnMember7();
    Choose("Transfer Out");
    EXPECT_EQ(Form().OrigInactiveReason, "Disabled");
    ChooseStatus("I");
    EXPECT_FALSE(Form().InactiveReasonCombo->isHidden());
    ChooseStatus("D");
    EXPECT_EQ(Reason(), "Deceased");
    // The reason must come back as "Disabled", the value remembered when the form loaded, and not
    // as the "Deceased" that the step before put in its place.
    ChooseStatus("I");
    EXPECT_EQ(Reason(), "Disabled");
}

TEST_F(TransferOut, TheUnionRowChangesOnlyWithTheSave) {
    StartOnMember7();
    Choose("Transfer Out");
    ChooseStatus("D");
    // Makes sure there is a pending change to give up; without it the two checks below would prove
    // nothing.
    ASSERT_EQ(Reason(), "Deceased");
    // The activity given up: nothing of it reaches the member's union row.
    Choose("Payment Only");
    EXPECT_EQ(Stored("select INACTIVE_REASON from MEMBER_UNION where MEMBER_TABLE_ID = 7"), "Disabled");
    // The row on screen must be undone as well, or a later save of the new activity could carry
    // "Deceased" along.
    EXPECT_EQ(Reason(), "Disabled");
}

TEST_F(TransferOut, APensionSavedWritesItsDateWithTheTransaction) {
    StartOnMember7();
    Choose("Transfer Out");
    ChooseStatus("N");
    Save();
    EXPECT_EQ(Stored("select count(*) from MEMBER_TRANSACTION where ACTIVITY_CODE = 'TO'"), "1") << Messages().toStdString();
    // The status chosen before the save is the one saved (its detail is not dropped by the save).
    EXPECT_EQ(Stored("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where PARAMETER_CODE = 'New_Member_Status'"), "N");
    EXPECT_EQ(Stored("select MEMBER_STATUS_CODE from MEMBER where MEMBER_TABLE_ID = 7"), "N") << Messages().toStdString();
    // The dues are paid through 31 December 2023, so the next period ends on 31 January 2024.
    EXPECT_EQ(db_->Scalar("select IO_PENSION_DATE from MEMBER_UNION where MEMBER_TABLE_ID = 7").toDate(), QDate(2024, 1, 31))
        << "the period after the last paid one";
    // The pension also clears the reason, which was "Disabled" before; coalesce makes a null read
    // as an empty string.
    EXPECT_EQ(Stored("select coalesce(INACTIVE_REASON, '') from MEMBER_UNION where MEMBER_TABLE_ID = 7"), "");
}

TEST_F(TransferOut, APensionWithoutAPaidThroughDateStartsInTheBatchPeriod) {
    // Without the 'D' row there is no last paid period to count from, so the date has to fall back
    // to the batch period, 31 March 2024.
    Exec("delete from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    StartOnMember7();
    Choose("Transfer Out");
    ChooseStatus("N");
    EXPECT_EQ(module->TransactionBDS.FieldByName("EFFECTIVE_DATE")->AsDate(), QDate(2024, 3, 31));
}

TEST_F(StatusFormFixture, ADeceasedMembersDuesCloseAtTheLastPaidPeriod) {
    StartOnMember7();
    Choose("Deceased");
    (void)FormAs<TActivityDeceasedForm>();
    // Here the last paid period itself is the effective date, with no step to the following one as
    // for a pension.
    EXPECT_EQ(module->TransactionBDS.FieldByName("EFFECTIVE_DATE")->AsDate(), QDate(2023, 12, 31));
}

}  // namespace
}  // namespace activities::test
