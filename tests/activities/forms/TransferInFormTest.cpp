// The transfer in: where the member comes from decides the old local and the prior-local controls;
// the old local's initiation money, the old local number's padding and refusal, the validation's
// list, the difference-in-fee charge dropped at 0, and an origin never recorded.
#include "support/activities/StatusFormFixture.h"

#include "activities/forms/ActivityTransferIn.h"
#include "components/edits/DBPictureEdit.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/DatabaseError.h"
#include "entry/payment/DuesActivityForm.h"
#include "records/controls/DBControls.h"

#include <QGroupBox>
#include <QLineEdit>

namespace activities::test {
namespace {

// Checks how the transfer-in form fills and guards the activity details. StartAs writes the
// member's status and local first, because the origin is derived from them when the activity is
// chosen, and the origin then decides the old local and which groups are shown. The tests go on to
// change details or edits and call the form's handlers and save hooks directly, without focus
// moves or a real save. The home local is "0048", and results are read from the details, the
// paid-through rows, the unpaid list and the text of exceptions.
class TransferInForm : public StatusFormFixture {
protected:
    void StartAs(const char* status, const char* local) {
        Exec(QStringLiteral("update MEMBER set MEMBER_STATUS_CODE = '%1', LOCAL_CODE = '%2' where MEMBER_TABLE_ID = 7")
                 .arg(QString::fromLatin1(status), QString::fromLatin1(local)));
        StartOnMember7();
        Choose("Transfer In");
    }
    TActivityTransferInForm& Form() { return FormAs<TActivityTransferInForm>(); }
    QString Detail(const char* field) { return module->ActivityDetailsPDS.FieldByName(field)->AsString().trimmed(); }
    void SetDetail(const char* field, const QVariant& value) {
        TDataSet& d = module->ActivityDetailsPDS;
        // Goes into edit only if needed and does not post, so several details can be set in one
        // edit, still pending when the form's code reads them.
        if (!d.IsEditing())
            d.Edit();
        d.FieldByName(field)->SetValue(value);
    }
    // The validation's message; empty when it passed.
    QString Validation() {
        try {
            Form().ValidateActivity();
            return {};
        } catch (const std::exception& e) {
            return ExceptionMessage(e);
        }
    }
};

TEST_F(TransferInForm, TheOriginDecidesTheOldLocalAndThePriorLocalControls) {
    // C, M and N are recorded as their own origin, with 9999, blank and 9998 as the old local. The
    // other rows count as "Other Local" and take over the member's local code, except "TC" and the
    // home local 0048, which leave the old local blank.
    const struct {
        const char* status;
        const char* local;
        const char* origin;
        const char* oldLocal;
        bool priorLocalShown;
        bool oldLocalGroupShown;
    } cases[] = {
        {"C", "0048", "C", "9999", false, true},
        {"M", "0048", "M", "", false, false},
        {"N", "0048", "N", "9998", false, true},
        {"I", "0012", "Other Local", "0012", true, true},
        {"T", "TC", "Other Local", "", true, true},
        {"IP", "0099", "Other Local", "0099", true, true},
        {"A", "0077", "Other Local", "0077", true, true},
        {"I", "0048", "Other Local", "", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " of " + c.local);
        StartAs(c.status, c.local);
        TActivityTransferInForm& form = Form();
        EXPECT_EQ(Detail("Old_Member_Status"), c.origin) << Messages().toStdString();
        EXPECT_EQ(Detail("Old_Local_Number"), c.oldLocal);
        EXPECT_EQ(Detail("Old_Card_Number"), "C700");
        EXPECT_EQ(!form.PriorCardEdit->isHidden(), c.priorLocalShown);
        EXPECT_EQ(!form.NewGroup->isHidden(), c.priorLocalShown);
        EXPECT_EQ(!form.OldLocalGroup->isHidden(), c.oldLocalGroupShown);
        EXPECT_EQ(form.MEmber_Type_Lookup->isEnabled(), c.priorLocalShown) << "the type is chosen only from another local";
        TearDown();
        SetUp();
    }
}

TEST_F(TransferInForm, AnActiveMemberOfTheHomeLocalCannotTransferIn) {
    StartAs("A", "0048");
    // dynamic_cast gives null both for no form and for a form of another class. An "A" member of
    // local 0077 is accepted in the table above; it is the status together with the home local
    // that is refused.
    EXPECT_EQ(dynamic_cast<TActivityTransferInForm*>(Chooser().ActivityForm()), nullptr);
    EXPECT_TRUE(Messages().contains("Programmer Error: Invalid status code for Transfer In")) << Messages().toStdString();
}

TEST_F(TransferInForm, TheOldInitiationFeeIsRecordedWithTheInternationalHalfUpToSixty) {
    // Half of 150 is 75, which is cut to 60.00; half of 100 is 50.00, under the limit.
    const struct {
        int fee;
        const char* other;
    } cases[] = {{150, "60.00"}, {100, "50.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fee);
        StartAs("I", "0012");
        SetDetail("Initiation_Amount", c.fee);
        Form().InitFeeEditExit();
        TClientDataSet rows;
        rows.CloneCursor(*module->PaidThruBDS);
        ASSERT_TRUE(rows.Locate("CHARGE_CODE", "PI")) << "a member without an 'I' row gets a 'PI' row";
        EXPECT_EQ(rows.FieldByName("PAID_AMOUNT")->AsCurrency(), TMoney::FromUnits(c.fee));
        EXPECT_EQ(rows.FieldByName("CHARGE_AMOUNT")->AsCurrency(), TMoney::FromUnits(c.fee));
        EXPECT_EQ(rows.FieldByName("PAID_AMOUNT_OTHER1")->AsCurrency().ToString(), c.other);
        TearDown();
        SetUp();
    }
}

TEST_F(TransferInForm, ValidationListsWhatIsMissingAndPadsTheOldLocal) {
    const struct {
        const char* name;
        const char* oldLocal;
        const char* difference;
        const char* card;
        const char* expected;
        // Cases that leave the last field out take this birth date and pass the age check; only
        // the under-sixteen case gives its own. Its message stands alone, without the "Please fix"
        // heading of the other refusals.
        const char* birth = "1980-05-01";
    } cases[] = {
        {"complete", "12", "0", "C700", ""},
        {"an \"A\" member under sixteen", "12", "0", "C700",
         "Please fill in a valid birth date.   A member must be at least 16 years old.", "2020-01-01"},
        {"no old local", "", "0", "C700", "Please fix the following:\rLocal Number\r\n"},
        {"the home local", "0048", "0", "C700", "Please fix the following:\rLocal Number cannot be 0048\r\n"},
        {"no difference in fee", "12", nullptr, "C700",
         "Please fix the following:\rDifference in Fee (on the Activity tab - enter 0 if no fee)\r\n"},
        {"no card", "12", "0", "", "Please fix the following:\rCard Number\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAs("I", "0012");
        SetDetail("Old_Local_Number", QString::fromLatin1(c.oldLocal));
        // A null means the fee was never entered and is refused, while "0" is a valid answer, so
        // the cases must keep the two apart.
        SetDetail("Difference_In_Fee", c.difference ? QVariant(QString::fromLatin1(c.difference)) : QVariant());
        module->MemberBDS.Edit();
        module->MemberBDS.FieldByName("CARD_NUMBER")->SetAsString(c.card);
        module->MemberBDS.FieldByName("BIRTHDATE")->SetAsDate(QDate::fromString(c.birth, Qt::ISODate));
        module->MemberBDS.Post();
        EXPECT_EQ(Validation(), c.expected);
        // An empty expected text means the validation went through, and then the "12" entered must
        // have become "0012".
        if (!*c.expected)
            EXPECT_EQ(Detail("Old_Local_Number"), "0012") << "kept as four digits";
        TearDown();
        SetUp();
    }
}

TEST_F(TransferInForm, ALeftOldLocalNumberOfTheHomeLocalIsMarked) {
    StartAs("I", "0012");
    Form().OldLocNumEdit->setText("0048");
    // Setting the text in code does not leave the field, so the exit handler is called by hand.
    // The second round shows that the mark is also taken away again.
    Form().OldLocNumEditExit();
    EXPECT_FALSE(Form().MatchesHomeLocalLabel->isHidden());
    Form().OldLocNumEdit->setText("0012");
    Form().OldLocNumEditExit();
    EXPECT_TRUE(Form().MatchesHomeLocalLabel->isHidden());
}

TEST_F(TransferInForm, AReturnToTradeHidesTheOldLocalAndTheNewGroups) {
    Exec("update MEMBER set MEMBER_STATUS_CODE = 'I', LOCAL_CODE = '0012' where MEMBER_TABLE_ID = 7");
    StartOnMember7();
    Choose("Return to Trade");
    form->DuesActivityPageControl->setCurrentWidget(form->ActivitySheet);
    // Lets the events of the page change run, so the groups are looked at after the page has been
    // brought up.
    QApplication::processEvents();
    auto& trade = FormAs<TActivityReturnToTradeForm>();
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("Old_Member_Status")->AsString(), "Other Local");
    EXPECT_TRUE(trade.OldLocalGroup->isHidden());
    EXPECT_TRUE(trade.NewGroup->isHidden());
}

TEST_F(TransferInForm, ANoughtDifferenceInFeeDropsItsChargeBeforeTheSave) {
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DATE_VARIABLE_TYPE, PRIORITY, ACTIVE_CHARGE) values ('DF', NULL, 4, 'T')");
    Exec("insert into CHARGE_TYPE_ITEM (CHARGE_CODE, ITEM_NUMBER, ACTIVE_CHARGE, CALC_NAME) values ('DF', 1, 'T', 'WorkCalc')");
    // Requires DF for the transfer in, so that the charge is in the unpaid list before the fee is
    // set to 0. The ASSERT below makes sure of it, as its absence after BeforeSave would otherwise
    // prove nothing.
    AddRequirement({.activity = "TI", .charge = "DF"});
    StartAs("I", "0012");
    ASSERT_TRUE(Unpaid().join(",").contains("DF")) << Unpaid().join(",").toStdString() << Messages().toStdString();
    SetDetail("Difference_In_Fee", 0);
    Form().BeforeSave();
    EXPECT_FALSE(Unpaid().join(",").contains("DF")) << Unpaid().join(",").toStdString();
}

TEST_F(TransferInForm, AnOriginNeverRecordedIsAnErrorNotAStop) {
    StartAs("I", "0012");
    SetDetail("Old_Member_Status", QString());
    try {
        Form().LoadLastData();
        // FAIL returns from the test instead of raising an EDuesError, so the catch below cannot
        // swallow it. An exception of another type is not caught here either and fails the test.
        FAIL() << "an empty origin was accepted";
    } catch (const dues::EDuesError& e) {
        EXPECT_EQ(ExceptionMessage(e), "Programmer alert: Old_Member_Status in Activity Detail is empty");
    }
}

}  // namespace
}  // namespace activities::test
