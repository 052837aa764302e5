// The name change (the old names kept and the international office told of an active home member's
// change, the local paid-through list that writes dates, counts and money by the code's kind, the
// balance put back from the audit) and the pre-initiation (its type by local, the card number issued
// only where the office does so and returned with the activity, the payment page kept closed).
#include "support/activities/StatusFormFixture.h"

#include "activities/forms/ActivityNameChange.h"
#include "activities/forms/ActivityPreInit.h"
#include "components/edits/DBPictureEdit.h"
#include "entry/payment/DuesActivityForm.h"
#include "records/controls/DBControls.h"

namespace activities::test {
namespace {

// Drives the name change and pre-initiation forms on member 7. The member's row and the office
// options are prepared first, the activity is chosen by its menu name, and the outcome is read
// back from the module's data sets or the database. The order matters, because the form starts
// from what is loaded when the member is opened. Tests that loop over cases end a pass with
// TearDown and SetUp, so the next case meets a fresh fixture and the framework's own first SetUp
// and last TearDown stay paired.
class NameChange : public StatusFormFixture {
protected:
    void SetUp() override {
        StatusFormFixture::SetUp();
        Exec("update MEMBER set NAME_SUFFIX_MIXED = 'Sr.', LAST_NAME_MIXED = 'Kane' where MEMBER_TABLE_ID = 7");
    }
    TActivityNameChangeForm& Form() { return FormAs<TActivityNameChangeForm>(); }
    void SetMember(const char* field, const QString& value) {
        module->MemberBDS.Edit();
        module->MemberBDS.FieldByName(field)->SetAsString(value);
        module->MemberBDS.Post();
    }
    QString Display() { return module->TransactionBDS.FieldByName("DISPLAY_CODE")->AsString().trimmed(); }
    QString Old(const char* detail) { return module->ActivityDetailsPDS.FieldByName(detail)->AsString().trimmed(); }
};

TEST_F(NameChange, ASuffixChangeOfAnActiveHomeMemberIsReportedAndItsOldValueKept) {
    // Type "A" is reported with "F" and keeps "Sr."; type "FP" makes the same change from "Sr." to
    // "Jr." yet leaves both the display code and the old suffix blank.
    const struct {
        const char* type;
        const char* display;
        const char* oldSuffix;
    } cases[] = {{"A", "F", "Sr."}, {"FP", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Exec(QStringLiteral("update MEMBER set MEMBER_TYPE_CODE = '%1' where MEMBER_TABLE_ID = 7").arg(QString::fromLatin1(c.type)));
        StartOnMember7();
        Choose("Name Change");
        EXPECT_TRUE(form->DenyPaymentTab());
        SetMember("NAME_SUFFIX_MIXED", "Jr.");
        ASSERT_TRUE(Form().ValidateActivity()) << Messages().toStdString();
        EXPECT_EQ(Display(), c.display);
        EXPECT_EQ(Old("OLD_SUFFIX"), c.oldSuffix);
        EXPECT_EQ(Old("OLD_LAST_NAME"), "") << "an unchanged name records nothing";
        TearDown();
        SetUp();
    }
}

TEST_F(NameChange, ANameChangedBackToItsRecordedValueIsNoChangeWhenReopened) {
    StartOnMember7();
    Choose("Name Change");
    SetMember("LAST_NAME_MIXED", "Cane");
    // Taken while the transaction is still the current one; the queries after the save and the
    // reopening find it by this number.
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    Save();
    ASSERT_EQ(Stored(QStringLiteral("select DISPLAY_CODE from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans)),
              "F")
        << Messages().toStdString();
    ASSERT_EQ(Stored(QStringLiteral("select PARAMETER_STRING from ACTIVITY_DETAIL_VALUE where TRANSACTION_TABLE_ID = %1 and "
                                    "PARAMETER_CODE = 'OLD_LAST_NAME'")
                         .arg(trans)),
              "Kane");
    module->OpenTransaction(trans);
    Chooser().TransactionOpened();
    Chooser().SetupActivity(QStringLiteral("NC"), false, false, false);
    // "Kane" differs from the "Cane" now in the member's row, so the display code comes out blank
    // only if the form compares with the recorded OLD_LAST_NAME.
    SetMember("LAST_NAME_MIXED", "Kane");
    ASSERT_TRUE(Form().ValidateActivity()) << Messages().toStdString();
    EXPECT_EQ(Display(), "") << "changed back to what was recorded";
}

TEST_F(NameChange, TheLocalListWritesEachRowByItsKindAndLeavesTheAssessmentAlone) {
    // Sets up the kinds under test: 'C' takes a count, 'Z' takes money, and 'M' is the assessment
    // whose columns stay closed. The changes come before InitializeDataSets and the opening of the
    // member, so that both work from them.
    Exec("update CHARGE_TYPE set DATE_VARIABLE_TYPE = 'C' where CHARGE_CODE = 'DB'");
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE, DESCRIPTION) values "
         "('IM', 'Z', 8, 'T', 'Initiation money')");
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE, DESCRIPTION) values "
         "('ASMT', 'M', 9, 'T', 'Assessment')");
    module->InitializeDataSets();
    StartOnMember7();
    Choose("Name Change");
    TClientDataSet& rows = Form().LocalPaidThruCDS;
    Form().ShowRowsFor(true);
    // Read-only is a property of the field, not of the row, and changes with the row the cursor is
    // on; the Locate must come before the checks.
    ASSERT_TRUE(rows.Locate("CHARGE_CODE", "ASMT")) << Messages().toStdString();
    for (const char* f : {"PAID_THRU_DATE", "PAID_THRU_COUNT", "CHARGE_AMOUNT", "PAID_AMOUNT", "PAID_AMOUNT_OTHER1"})
        EXPECT_TRUE(rows.FieldByName(f)->ReadOnly()) << f;
    ASSERT_TRUE(rows.Locate("CHARGE_CODE", "D"));
    EXPECT_FALSE(rows.FieldByName("PAID_THRU_DATE")->ReadOnly());
    EXPECT_TRUE(rows.FieldByName("PAID_THRU_COUNT")->ReadOnly());
    rows.Edit();
    rows.FieldByName("PAID_THRU_DATE")->SetAsDate(QDate(2024, 2, 29));
    rows.Post();
    ASSERT_TRUE(rows.Locate("CHARGE_CODE", "DB"));
    EXPECT_FALSE(rows.FieldByName("PAID_THRU_COUNT")->ReadOnly());
    rows.Edit();
    rows.FieldByName("PAID_THRU_COUNT")->SetAsInteger(11);
    rows.Post();
    // The list shows one group of rows at a time: ASMT, D and DB are looked up under true, IM
    // under false. The edits made before the switch must survive it, as they are applied only at
    // the end.
    Form().ShowRowsFor(false);
    ASSERT_TRUE(rows.Locate("CHARGE_CODE", "IM"));
    rows.Edit();
    // 75 paid of 100 charged: two different amounts, so a mix-up of the two columns would show.
    rows.FieldByName("PAID_AMOUNT")->SetAsCurrency(TMoney::FromUnits(75));
    rows.FieldByName("CHARGE_AMOUNT")->SetAsCurrency(TMoney::FromUnits(100));
    rows.Post();
    Form().ApplyLocalPaidThru();
    EXPECT_EQ(Chooser().Charges().GetPaidThruDate("D"), QDate(2024, 2, 29));
    EXPECT_EQ(Chooser().Charges().GetPaidThruCount("DB"), 11);
    TClientDataSet paid;
    // A cloned cursor shares the rows but has its own position, so the search does not move the
    // module's current row.
    paid.CloneCursor(*module->PaidThruBDS);
    ASSERT_TRUE(paid.Locate("CHARGE_CODE", "IM"));
    EXPECT_EQ(paid.FieldByName("PAID_AMOUNT")->AsCurrency(), TMoney::FromUnits(75));
    EXPECT_EQ(paid.FieldByName("CHARGE_AMOUNT")->AsCurrency(), TMoney::FromUnits(100));
}

TEST_F(NameChange, DeletingItPutsTheBalanceBackFromTheAudit) {
    StartOnMember7();
    Choose("Name Change");
    TDataSet& audit = module->AutoAuditBDS;
    audit.Insert();
    audit.FieldByName("TRANSACTION_TABLE_ID")->SetValue(module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->Value());
    audit.FieldByName("TABLE_NAME")->SetAsString("MEMBER");
    audit.FieldByName("FIELD_NAME")->SetAsString("CREDIT_BALANCE");
    audit.FieldByName("OLD_VALUE")->SetAsString("12.50");
    audit.Post();
    // The balance goes to 40 after the audit row has noted "12.50"; DeletingActivity must turn
    // that text back into money, 1250 cents.
    SetMember("CREDIT_BALANCE", "40");
    Form().DeletingActivity();
    EXPECT_EQ(module->MemberBDS.FieldByName("CREDIT_BALANCE")->AsCurrency(), TMoney::FromCents(1250));
}

class PreInitiation : public StatusFormFixture {
protected:
    void SetUp() override {
        StatusFormFixture::SetUp();
        AddCardGenerator();
        if (module->MemberTypeSDS.Active())
            module->MemberTypeSDS.Close();
        // With no card number on the row, a number found later can only have been issued by the
        // activity.
        Exec("update MEMBER set MEMBER_STATUS_CODE = 'W', CARD_NUMBER = NULL where MEMBER_TABLE_ID = 7");
    }
    TActivityPreInitForm& Form() { return FormAs<TActivityPreInitForm>(); }
};

TEST_F(PreInitiation, TheTypeFollowsTheLocalAndTheCardOnlyWhereTheOfficeIssuesIt) {
    const struct {
        const char* local;
        bool issues;
        const char* type;
        const char* card;
    } cases[] = {
        {"0048", false, "BA", ""},
        {"0048", true, "BA", "1000001"},
        {"0134", true, "A", "1000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.local) + (c.issues ? " issuing" : ""));
        options.insert("LocalNumber", c.local);
        options.insert("IssueCardNumbersOnPreInit", c.issues ? "T" : "F");
        StartOnMember7();
        Choose("Pre-Initiation");
        EXPECT_EQ(MemberText("MEMBER_TYPE_CODE"), c.type) << Messages().toStdString();
        EXPECT_EQ(MemberText("CARD_NUMBER"), c.card);
        EXPECT_EQ(MemberText("LOCAL_CODE"), "") << "no local until the save";
        // isHidden tells whether the control itself was hidden; isVisible would also be false
        // merely because its page is not on top.
        EXPECT_EQ(Form().CardEdit->isHidden(), !c.issues);
        TearDown();
        SetUp();
    }
}

TEST_F(PreInitiation, DeletingItReturnsTheCardAndClosingItFreesThePaymentPage) {
    options.insert("IssueCardNumbersOnPreInit", "T");
    StartOnMember7();
    Choose("Pre-Initiation");
    ASSERT_EQ(MemberText("CARD_NUMBER"), "1000001") << Messages().toStdString();
    EXPECT_TRUE(form->DenyPaymentTab()) << "no payment with a pre-initiation here";
    // Choosing another activity closes the pre-initiation without a save, which puts the issued
    // number into GENERATOR_REUSE as a single 'CNUM' row.
    Choose("Payment Only");
    EXPECT_EQ(db_->Scalar("select count(*) from GENERATOR_REUSE where GENERATOR_CODE = 'CNUM'").toInt(), 1);
    EXPECT_FALSE(form->DenyPaymentTab());
}

TEST_F(PreInitiation, AnOfficeThatTakesPaymentsWithItKeepsThePaymentPage) {
    options.insert("AllowPaymentOnPreInit", "T");
    StartOnMember7();
    Choose("Pre-Initiation");
    EXPECT_FALSE(form->DenyPaymentTab());
}

}  // namespace
}  // namespace activities::test
