// The edition's activity form base on the payment screen: the remembered 'D' dates, the removal and
// re-creation of the dues and death-benefit charges, the age check, the difference in fee and the
// card number given back.
#include "activities/edition/ActivityChoiceForm.h"
#include "activities/edition/CustORVUActivityForm.h"
#include "activities/edition/OvExpActivityPayment.h"
#include "support/activities/EditionFormFixture.h"

#include "dues/edition/CustORVUDuesActivityData.h"
#include "framework/periods/Periods.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "shell/lookup/LookupDataModule.h"
#include "support/TestDatabaseName.h"
#include "platform/data/Field.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace activities::test {
namespace {

class EditionForm : public EditionFormFixture {
protected:
    // The proposed dues given another quantity, removed and made again without a refresh.
    void RemoveAndRemakeTheDuesOfQuantity(int quantity) {
        // Locate makes the dues the current row, which is the one Edit and FieldByName then work
        // on.
        ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_CODE", "D"));
        module->UnpaidChargeBDS.Edit();
        module->UnpaidChargeBDS.FieldByName("CHARGE_QUANTITY")->SetAsInteger(quantity);
        module->UnpaidChargeBDS.Post();
        // The order matters: the removal stores the posted quantity in FQuanList, and the
        // creation, called with false as its first argument, takes it from there. With true it
        // would compute the quantity afresh.
        Form().RemoveDuesCharges(true, true);
        Form().CreateDuesCharges(false, true, true);
    }
};

TEST_F(EditionForm, RemovingTheDuesChargesDeletesQuantityZeroChargesAndRemembersTheRest) {
    // Neither code is dues or death benefit, so the two rows separate the rules: FE goes because
    // its quantity is 0, while OT with 2 must outlast every removal.
    AddUnpaidOfQuantity(120, "FE", 0);
    AddUnpaidOfQuantity(121, "OT", 2);
    StartOnMember7();
    // The payment form proposed the dues (to March: 3 months) and 12 - 10 death benefits on loading.
    EXPECT_EQ(Unpaid(), (QStringList{"D:3", "DB:2", "FE:0", "OT:2"}));
    // With both arguments false the dues and death benefits stay, but the quantity-0 clean-up
    // still runs.
    Form().RemoveDuesCharges(false, false);
    EXPECT_EQ(Unpaid(), (QStringList{"D:3", "DB:2", "OT:2"})) << "only the quantity-0 charge goes";
    Form().RemoveDuesCharges(true, true);
    EXPECT_EQ(Unpaid(), (QStringList{"OT:2"}));
    // The list is keyed by charge code and holds the quantities the rows had when they were
    // deleted, 3 and 2.
    EXPECT_EQ(Form().FQuanList.value("D"), 3);
    EXPECT_EQ(Form().FQuanList.value("DB"), 2);
}

TEST_F(EditionForm, ChargesMadeAfterARemovalTakeTheRemovedQuantity) {
    StartOnMember7();
    EXPECT_EQ(Unpaid(), (QStringList{"D:3", "DB:2"}));
    RemoveAndRemakeTheDuesOfQuantity(5);
    EXPECT_EQ(Unpaid(), (QStringList{"D:5", "DB:2"})) << "the removed quantity, not the computed 3 months";
    // No removal comes first: the refresh itself replaces the D:5 row, so the list does not end up
    // with two dues charges.
    Form().CreateDuesCharges(true, true, true);
    EXPECT_EQ(Unpaid(), (QStringList{"D:3", "DB:2"})) << "a refresh computes again";
}

TEST_F(EditionForm, ARemovedQuantityIsUsedOnce) {
    StartOnMember7();
    RemoveAndRemakeTheDuesOfQuantity(5);
    ASSERT_EQ(Unpaid(), (QStringList{"D:5", "DB:2"}));
    // Made again without a removal in between: the months owed, not the quantity used before.
    Form().CreateDuesCharges(false, true, true);
    EXPECT_EQ(Unpaid(), (QStringList{"D:3", "DB:2"}));
    // Creating the charges uses up the remembered quantities of both codes. An entry left behind
    // would turn the next D:3 back into D:5.
    EXPECT_TRUE(Form().FQuanList.isEmpty());
}

// For a member of the local, the proposal takes the place of the two stored one-month dues, which
// is why other tests see a single D:3. Here no proposal is made, so both D:1 rows are still
// listed.
TEST_F(EditionForm, AMemberOfAnotherLocalGetsNoDuesCharge) {
    Exec("update MEMBER set LOCAL_CODE = '0099' where MEMBER_TABLE_ID = 7");
    Exec("update ACTIVITY_TYPE set QUERY_STATEMENT = NULL");
    Reread();
    StartOnMember7();
    EXPECT_EQ(Unpaid(), (QStringList{"D:1", "D:1"})) << "the stored dues stay, and no death benefit outside the local";
}

TEST_F(EditionForm, AChargeThatCannotBeMadeIsReportedByCodeAndTheOtherIsStillMade) {
    Exec("update MEMBER_PAYMENT_DATE set CHARGE_THRU_DATE = '1980-01-31' where MEMBER_TABLE_ID = 7 and CHARGE_CODE = 'D'");
    StartOnMember7();
    // The dues are missing altogether, the stored ones included, while the death benefits, made
    // independently, are there. The failure reaches the user as a message and does not stop the
    // activity from loading.
    EXPECT_EQ(Unpaid(), (QStringList{"DB:2"}));
    EXPECT_TRUE(Messages().contains("The \"D\" charge could not be made: Missing or Invalid Charge Thru Date"))
        << Messages().toStdString();
}

TEST_F(EditionForm, AnErrorWhileRemovingTheDuesChargesStopsTheSaveWithItsMessage) {
    // Without death benefits, the dues charge is the only one of the two kinds that the removal
    // can meet.
    options.insert("DeathBenefitEnabled", "F");
    StartOnMember7();
    // A dues charge a returned payment left must be paid: only the administrator may delete it.
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_CODE", "D"));
    module->UnpaidChargeBDS.Edit();
    module->UnpaidChargeBDS.FieldByName("CONTROL_FLAG")->SetAsInteger(0x40000000);
    module->UnpaidChargeBDS.Post();
    // Counted before the attempt, so the check at the end needs no fixed number of transactions.
    const int before = db_->Scalar("select count(*) from MEMBER_TRANSACTION").toInt();
    // The save's first step (the chooser's BeforeWrite) is the form's BeforeSave.
    try {
        Chooser().BeforeWrite();
        // Reached only if BeforeWrite returns normally. ADD_FAILURE records the failure without
        // throwing, so the handler below does not swallow it.
        ADD_FAILURE() << "the save went on";
    } catch (const std::exception& e) {
        EXPECT_TRUE(ExceptionMessage(e).contains("It was created by an NSF activity and must be paid"))
            << ExceptionMessage(e).toStdString();
    }
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER_TRANSACTION").toInt(), before) << "nothing written";
}

TEST_F(EditionForm, TheDatesFromBeforeTheActivityAreReadOnce) {
    StartOnMember7();
    // From this date to the end of March 2024 there are three months, January to March, which is
    // the quantity of the proposed D:3.
    EXPECT_EQ(Form().OriginalPaidThruDate(), QDate(2023, 12, 31));
    EXPECT_EQ(Form().OriginalChargeThruDate(), QDate(2024, 2, 29));
    Chooser().Charges().SetMemberPaidThru("D", QDate(2024, 3, 31), QDate(2024, 3, 31), true, true, false);
    // Both dates have just been moved to 31 March. If LoadDefaults read them again, the originals
    // would be lost and the old date in the details would equal the new one.
    Form().LoadDefaults();
    EXPECT_EQ(Form().OriginalPaidThruDate(), QDate(2023, 12, 31));
    EXPECT_EQ(Form().OriginalChargeThruDate(), QDate(2024, 2, 29));
    // The payment form's reload read the stored rows again; the activity moves the date once more.
    Chooser().Charges().SetMemberPaidThru("D", QDate(2024, 3, 31), QDate(2024, 3, 31), true, true, false);
    // The old date comes from the value remembered at the start and the new one from the member's
    // present dates, so the second move above has to be made before this call.
    Form().PostMemberChanges();
    TDataSet& details = module->ActivityDetailsPDS;
    EXPECT_EQ(details.FieldByName("Old_Paid_Thru_Date")->AsDate(), QDate(2023, 12, 31));
    EXPECT_EQ(details.FieldByName("New_Paid_Thru_Date")->AsDate(), QDate(2024, 3, 31));
    EXPECT_EQ(details.FieldByName("New_Member_Type_Code")->AsString(), "A");
    EXPECT_EQ(details.FieldByName("New_Card_Number")->AsString(), "C700");
}

TEST_F(EditionForm, TheActivityDateIsAPeriodUpToTheMonthAfterTheBatch) {
    // The edition base itself (the payment-only layer hides the activity date).
    RegisterActivityFormClass("TEditionBaseForm",
                              [](QWidget* parent) -> TCustomActivityForm* { return new TCustORVUActivityForm(parent); });
    Exec("update ACTIVITY_TYPE set FORM_NAME = 'TEditionBaseForm' where ACTIVITY_CODE = 'X'");
    Reread();
    StartOnMember7();
    // isHidden tells whether the widget itself was hidden, whatever the state of its parents, so
    // the check does not depend on the form being on screen.
    EXPECT_TRUE(Form().EffectiveDatePicker->isHidden());
    EXPECT_FALSE(Form().MasterActivityDatePeriodSpin->isHidden());
    // The batch period is March 2024, so the limit is April. Both sides are compared as formatted
    // period text.
    EXPECT_EQ(Form().MasterActivityDatePeriodSpin->MaxValue(), PeriodToString(ptMonthly, QDate(2024, 4, 30)));
    EXPECT_FALSE(Form().MasterActivityDatePeriodSpin->EditorEnabled()) << "moved with its buttons only";
}

TEST_F(EditionForm, ADetailIsLoadedFromTheUnpaidChargeBeforeThePaidOne) {
    // The different amounts tell which charge a value was read from: 55 can only be 102, and 40 is
    // 101.
    Exec("update CHARGE set CHARGE_AMOUNT = 55 where CHARGE_TABLE_ID = 102");
    options.insert("DeathBenefitEnabled", "F");
    // Outside the local no dues are proposed, so the stored charges 101 and 102 are not replaced
    // and can be paid by their keys.
    Exec("update MEMBER set LOCAL_CODE = '0099' where MEMBER_TABLE_ID = 7");
    Exec("update ACTIVITY_TYPE set QUERY_STATEMENT = NULL");
    Reread();
    StartOnMember7();
    ASSERT_EQ(Unpaid(), (QStringList{"D:1", "D:1"})) << "the stored dues, none proposed";
    ASSERT_TRUE(module->PayChargeByKey(101)) << Messages().toStdString();
    Form().LoadDetailFromCharge("D", "Difference_In_Fee");
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("Difference_In_Fee")->AsFloat(), 55.0);
    // Now both charges are paid and the lookup falls back to the paid ones. It takes 40 from 101,
    // not the 55 of the charge paid last.
    ASSERT_TRUE(module->PayChargeByKey(102)) << Messages().toStdString();
    Form().LoadDetailFromCharge("D", "Difference_In_Fee");
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("Difference_In_Fee")->AsFloat(), 40.0) << "none unpaid: the paid one";
}

TEST_F(EditionForm, AMemberMustBeSixteen) {
    StartOnMember7();
    const QDate today = QDate::currentDate();
    // Ages are given in days with a year of 365.25. 15.99 years is cut to 5840 days and fails; 16
    // years is 5844 days, and one more, 5845, passes. The invalid date stands for a member without
    // a birth date.
    const struct {
        QDate birth;
        bool passes;
    } cases[] = {
        {today.addDays(-qint64(15.99 * 365.25)), false},
        {today.addDays(-qint64(16 * 365.25) - 1), true},
        {QDate(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birth.toString(Qt::ISODate).toStdString());
        // The row is deliberately left in edit mode: CheckMinimumAge has to post it whether the
        // age passes or is refused, as checked at the end of the loop.
        module->MemberBDS.Edit();
        // An empty QVariant makes the field null; an invalid QDate wrapped in a QVariant would not
        // be the same thing.
        module->MemberBDS.FieldByName("BIRTHDATE")->SetValue(c.birth.isValid() ? QVariant(c.birth) : QVariant());
        if (c.passes) {
            EXPECT_NO_THROW(Form().CheckMinimumAge());
        } else {
            try {
                Form().CheckMinimumAge();
                ADD_FAILURE() << "passed";
            } catch (const std::exception& e) {
                EXPECT_EQ(ExceptionMessage(e), "Please fill in a valid birth date.   A member must be at least 16 years old.");
            }
        }
        EXPECT_FALSE(module->MemberBDS.IsEditing()) << "the member row is posted";
    }
}

TEST_F(EditionForm, ANegativeDifferenceInFeeBecomesZeroWithAWord) {
    StartOnMember7();
    Form().DiffInFeeEdit->setReadOnly(false);
    Form().DiffInFeeEdit->setText("-5");
    // Called for its side effect: it takes the messages gathered so far, so the check below sees
    // only those of the exit handler.
    NewMessages();
    // Called directly because setText does not emit the signal that a user leaving the field would
    // cause.
    Form().DiffInFeeEditExit();
    EXPECT_EQ(module->ActivityDetailsPDS.FieldByName("Difference_In_Fee")->AsFloat(), 0.0);
    EXPECT_EQ(Form().DiffInFeeEdit->text(), "0");
    EXPECT_TRUE(NewMessages().contains("Difference in fee cannot be negative."));
}

TEST_F(EditionForm, AnIssuedCardNumberIsGivenBack) {
    // The generator allows reuse of discarded numbers and is tied to type 'A', the member's own
    // type. Both rows must exist before the number is returned.
    Exec("insert into GENERATOR_NUM (GENERATOR_CODE, REUSE_DISCARDS) values ('CNUM', 'T')");
    Exec("update or insert into MEMBER_TYPE_CODE (MEMBER_TYPE_CODE, GENERATOR_CODE) values ('A', 'CNUM') "
         "matching (MEMBER_TYPE_CODE)");
    StartOnMember7();
    auto* edition = dynamic_cast<TCustORVUDuesActivityDataForm*>(module.get());
    ASSERT_NE(edition, nullptr);
    module->MemberBDS.Edit();
    // Differs from the stored C700, so the member carries a number that was given out during this
    // activity.
    module->MemberBDS.FieldByName("CARD_NUMBER")->SetAsString("C701");
    module->MemberBDS.Post();
    module->ActivityDetailsPDS.Edit();
    // This flag marks the number as newly issued by the activity, and it is posted before the form
    // is asked to give the number back.
    module->ActivityDetailsPDS.FieldByName("Issued_New_Card_Number")->SetAsBoolean(true);
    module->ActivityDetailsPDS.Post();
    Form().ReturnIssuedCardNumber();
    EXPECT_EQ(db_->Scalar("select count(*) from GENERATOR_REUSE where GENERATOR_CODE = 'CNUM'").toInt(), 1);
}


// The payment-only activity on the screen: the dues and death benefits it proposes, one paid and
// saved, the others proposed again.
class PaymentOnlyRoad : public PaymentOnlyFixture {
protected:
    // The position in the code list is used as the grid row, so both must have the same order. A
    // missing code gives -1, which the caller has to check.
    int RowOf(const char* code) { return int(UnpaidCodes().indexOf(QString::fromLatin1(code))); }
};

TEST_F(PaymentOnlyRoad, ThePaidDuesAreSavedOnceAndTheUnpaidProposalsComeBack) {
    // Created before the data sets are initialized and kept as a local, so the lookups stay
    // available until the test ends.
    TDMLookup lookups(TestDatabaseName());
    module->InitializeDataSets();
    StartOnMember7();
    ASSERT_NE(dynamic_cast<TOVExpActivityPaymentForm*>(Chooser().ActivityForm()), nullptr) << Messages().toStdString();
    EXPECT_EQ(Unpaid(), (QStringList{"D:2", "DB:2"})) << Messages().toStdString();
    const int row = RowOf("D");
    ASSERT_GE(row, 0) << UnpaidCodes().join(",").toStdString();
    // The pay button works on the selected row, so the dues are selected first.
    form->UnpaidChargeGrid->selectRow(row);
    form->unpaidChargePaySB->click();
    QApplication::processEvents();
    ASSERT_EQ(PaidIds().size(), 1) << Messages().toStdString();
    form->PaymentAmountEdit->setText(QStringLiteral("50.00"));
    // setText does not emit editingFinished, and setCurrentIndex further down does not emit
    // activated. Both signals are raised by hand so that the screen takes over the amount and the
    // payment type as it would from a user.
    emit form->PaymentAmountEdit->editingFinished();
    const int check = form->PaymentTypeLookup->findData("CHECK");
    ASSERT_GE(check, 0);
    form->PaymentTypeLookup->setCurrentIndex(check);
    emit form->PaymentTypeLookup->activated(check);
    // Read before saving, so the queries below look for this transaction whatever the data set
    // holds afterwards.
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    form->SaveButton->click();
    QApplication::processEvents();
    ASSERT_EQ(db_->Scalar(QStringLiteral("select count(*) from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = %1").arg(trans))
                  .toInt(),
              1)
        << Messages().toStdString();
    // The list joins every charge of the transaction's payments as code, quantity and applied
    // flag. Comparing the whole text also catches a second dues row, which a search for "D:2:T"
    // would miss.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select list(c.CHARGE_CODE || ':' || c.CHARGE_QUANTITY || ':' || c.APPLIED) "
                                         "from CHARGE c join PAYMENT p on p.PAYMENT_TABLE_ID = c.PAYMENT_TABLE_ID "
                                         "where p.TRANSACTION_TABLE_ID = %1")
                              .arg(trans))
                  .toString(),
              "D:2:T")
        << "the paid dues once";
    // Proposals exist only on the screen until they are paid, so saving must leave no unapplied
    // dues or death benefits in the table.
    EXPECT_EQ(db_->Scalar("select count(*) from CHARGE where MEMBER_TABLE_ID = 7 and APPLIED = 'F' and "
                          "CHARGE_CODE in ('D', 'DB')")
                  .toInt(),
              0)
        << "no unpaid proposal is written";
    EXPECT_TRUE(Unpaid().contains("DB:2")) << "the death benefits are proposed again";
    EXPECT_FALSE(Unpaid().contains("D:2")) << "the paid months are not proposed again: " << Unpaid().join(",").toStdString();
    EXPECT_EQ(UnpaidCodes(), QStringList{"DB"}) << "the screen proposes the death benefits only";
    EXPECT_EQ(Paid(), QStringList{"D:2"});
    // Saved again: the paid dues stay paid once and nothing is charged twice.
    const char* memberDues = "select count(*) || ':' || coalesce(sum(CHARGE_QUANTITY), 0) from CHARGE "
                             "where MEMBER_TABLE_ID = 7 and CHARGE_CODE in ('D', 'DB')";
    // Holds the row count and total quantity after the first save. Writing the two months again
    // would raise the count by 1 and the total by 2. The coalesce keeps the text from becoming
    // null when there are no rows.
    const QString stored = db_->Scalar(memberDues).toString();
    form->SaveButton->click();
    QApplication::processEvents();
    EXPECT_EQ(db_->Scalar(memberDues).toString(), stored) << Messages().toStdString();
    EXPECT_EQ(UnpaidCodes(), QStringList{"DB"});
    // The activity page is brought to the front and its events are handled first, so that the
    // picture shows it.
    form->DuesActivityPageControl->setCurrentWidget(form->ActivitySheet);
    QApplication::processEvents();
    const QImage picture = form->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // The folder comes from the environment variable, or is the temporary folder if that is not
    // set. It must already exist, since save does not create folders and would return false.
    EXPECT_TRUE(picture.save(qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()) + "/payment-only-activity.png"));
}

}  // namespace
}  // namespace activities::test
