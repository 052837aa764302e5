// The edition payment screen through its widgets: Prev and Next through the batch in each sort order,
// the cash-only member, the e-receipt refusal and the pink status.
#include "support/entry/PaymentScreenFixture.h"

#include "entry/payment/edition/PaymentLegendDlg.h"
#include "entry/payment/edition/TransactionSequence.h"
#include "support/TestDatabaseName.h"

namespace entry::test {
namespace {

TEST(TransactionSequenceStep, BothEndsStayAndAnUnknownOrNoTransactionStartsAtTheFirst) {
    // The keys are deliberately out of numeric order: steps follow the position in the list, so
    // one step on from 9 is 3 and one step back is 5.
    const std::vector<int> keys{5, 9, 3};
    struct Row {
        int current, step, expected;
    } rows[] = {{9, -1, 5}, {9, 1, 3}, {5, -1, 5}, {3, 1, 3}, {0, 1, 5}, {0, -1, 5}, {42, 1, 5}};
    for (const Row& row : rows)
        EXPECT_EQ(StepInSequence(keys, row.current, row.step), row.expected) << row.current << " " << row.step;
    // An empty sequence gives 0, which stands for no transaction.
    EXPECT_EQ(StepInSequence({}, 9, 1), 0);
}

// Batch 1 holds three transactions, 500, 510 and 520, and opening it is left to each test.
class EditionScreen : public PaymentScreenFixture {
protected:
    void SetUp() override {
        PaymentScreenFixture::SetUp();
        // Three transactions of batch 1 whose names, SSNs and numbers sort differently.
        Exec("update MEMBER_TRANSACTION set SNAP_LAST_NAME = 'KANE', SNAP_MEMBER_ID = '300', TRANSACTION_NUMBER = '650' "
             "where TRANSACTION_TABLE_ID = 500");
        // The inserted rows and the changed 500 are chosen so that the order by SSN differs from
        // the order by name; otherwise a sort choice that was ignored would go unnoticed.
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
             "TRANSACTION_NUMBER, ACTIVITY_CODE, SNAP_LAST_NAME, SNAP_MEMBER_ID) values (510, 8, 1, '640', 'X', 'ADAMS', '900')");
        Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
             "TRANSACTION_NUMBER, ACTIVITY_CODE, SNAP_LAST_NAME, SNAP_MEMBER_ID) values (520, 8, 1, '660', 'X', 'MOORE', '100')");
    }
    int OpenTrans() { return module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger(); }
    auto Sequence(TTransSequenceOrder order) { return BatchTransactionSequence(TestDatabaseName(), 1, order); }
};

TEST_F(EditionScreen, EachSortOrderGivesItsOwnSequenceOfTheBatch) {
    // By name the order is ADAMS 510, KANE 500, MOORE 520. By SSN it is 100, 300, 900, hence 520,
    // 500, 510. By number it is 640, 650, 660, hence 510, 500, 520.
    EXPECT_EQ(Sequence(TTransSequenceOrder::LastName), (std::vector<int>{510, 500, 520}));
    EXPECT_EQ(Sequence(TTransSequenceOrder::SSN), (std::vector<int>{520, 500, 510}));
    EXPECT_EQ(Sequence(TTransSequenceOrder::TransactionNumber), (std::vector<int>{510, 500, 520}));
    EXPECT_TRUE(BatchTransactionSequence(TestDatabaseName(), 2, TTransSequenceOrder::SSN).empty());
}

TEST_F(EditionScreen, PrevAndNextWithoutABatchSaySo) {
    form->bbNext->click();
    EXPECT_TRUE(Messages().contains("No batch is currently open")) << Messages().toStdString();
}

TEST_F(EditionScreen, NextWalksTheBatchInTheCheckedOrderAndStaysAtTheEnd) {
    form->OpenBatch(1, false);
    // Leaves no transaction open, so the first Next goes to the head of the sequence and does not
    // step on from a current one.
    form->StartWithNoTrans();
    form->SortBySSNItem->trigger();
    EXPECT_TRUE(form->SortBySSNItem->isChecked());
    form->bbNext->click();
    EXPECT_EQ(OpenTrans(), 520) << Messages().toStdString();
    form->bbNext->click();
    EXPECT_EQ(OpenTrans(), 500) << Messages().toStdString();
    // The first of these two clicks reaches 510, the last by SSN; the second finds nothing further
    // and stays there. Prev then steps back to 500, which shows that the extra click did not move
    // the position past the end.
    form->bbNext->click();
    form->bbNext->click();
    EXPECT_EQ(OpenTrans(), 510);
    form->bbPrev->click();
    EXPECT_EQ(OpenTrans(), 500);
}

TEST_F(EditionScreen, AnEReceiptForAMemberTypeOutsideBAFPAndSRIsRefusedBeforeAnythingIsSaved) {
    StartOnMember7();
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    TypeAmount("40.00");
    // Counted after the payment is typed in but before the button is pressed, so a save made on
    // the way to the refusal would show as one row more.
    const int before = Scalar("select count(*) from MEMBER_TRANSACTION").toInt();
    NewMessages();
    // Enabled by hand so that the click reaches the member type check whatever state the screen
    // gave the button.
    form->EReceiptButton->setEnabled(true);
    form->EReceiptButton->click();
    EXPECT_TRUE(NewMessages().contains("E-receipts are only available for 'BA' members at this time."));
    EXPECT_EQ(Scalar("select count(*) from MEMBER_TRANSACTION").toInt(), before);
}

TEST_F(EditionScreen, ACashOnlyMemberGetsCashUntilTheExpiry) {
    // A date far in the future keeps the result independent of the day the test runs. It is
    // written before the member is loaded, since the screen has to find it then.
    Exec("update MEMBER_UNION set CASH_ONLY_EXPIRATION = '2080-01-01' where MEMBER_TABLE_ID = 7");
    StartOnMember7();
    form->SetFormReadOnly(false);
    EXPECT_TRUE(form->FShowCashWarning);
    // The payment type is already Cash without the clerk choosing it, and the message shape is
    // shown next to it.
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_TYPE_CODE")->AsString(), "Cash");
    EXPECT_TRUE(form->PaymentTypeMessageShape->isVisible());
}

TEST_F(EditionScreen, AMemberPastTheExpiryChoosesFreely) {
    // The counterpart of the test above: the column is filled but its date has passed, so it must
    // act as if there were no restriction.
    Exec("update MEMBER_UNION set CASH_ONLY_EXPIRATION = '2001-01-01' where MEMBER_TABLE_ID = 7");
    StartOnMember7();
    form->SetFormReadOnly(false);
    EXPECT_FALSE(form->FShowCashWarning);
    EXPECT_NE(module->PaymentBDS.FieldByName("PAYMENT_TYPE_CODE")->AsString(), "Cash");
}

TEST_F(EditionScreen, AVoidedTransactionShowsPinkAndOffersNoVoidReversalOrReceipt) {
    // The status is set directly in the table before the transaction is opened, so the label and
    // the buttons follow from the stored value and not from a void done on the screen.
    Exec("update MEMBER_TRANSACTION set STATUS = 8192 where TRANSACTION_TABLE_ID = 500");
    form->OpenBatch(1, false);
    form->OpenTransActionAndDetails(500);
    EXPECT_EQ(form->StatusLabel->text(), "Voided") << Messages().toStdString();
    EXPECT_EQ(form->StatusLabel->toolTip(), "This payment was voided");
    EXPECT_FALSE(form->VoidBtn->isVisible());
    EXPECT_FALSE(form->ReversalBtn->isVisible());
    EXPECT_FALSE(form->ReceiptButton->isEnabled());
    EXPECT_FALSE(form->DeleteTransButton->isEnabled());
}

TEST_F(EditionScreen, ThePeriodLightStaysHiddenWhateverTheWarningOptionsSay) {
    options.insert(QStringLiteral("WarnIfNotDefault"), QStringLiteral("True"));
    options.insert(QStringLiteral("WarnIfNotCurrent"), QStringLiteral("True"));
    // The old form is destroyed before the new one is built; assigning straight away would
    // construct the second while the first still exists. A new form is needed because the options
    // have just changed.
    form.reset();
    form = std::make_unique<TDuesActivityForm>();
    form->show();
    // Both options are "True", yet the form's two flags stay false; the light's visibility is then
    // checked after an explicit SetStatus().
    EXPECT_FALSE(form->WarnIfNotDefault || form->WarnIfNotCurrent);
    form->OpenBatch(2, false);
    form->OpenTransActionAndDetails(500);
    form->SetStatus();
    EXPECT_FALSE(form->PeriodLight->isVisible());
    EXPECT_FALSE(form->PeriodLabel->isVisible());
}

TEST_F(EditionScreen, TheEmploymentColumnsShowOnlyWhenChargeFormulasExist) {
    Exec("update CHARGE set GROSS = 1234.50, HOURS = 40, EMPLOYER_CODE = 'ACME' where CHARGE_TABLE_ID = 101");
    for (bool formulas : {true, false}) {
        SCOPED_TRACE(formulas ? "with formulas" : "without formulas");
        // Captured by value, because the form keeps the function beyond this statement.
        form->FormulasExist = [formulas] { return formulas; };
        // Hiding and showing the form makes it decide on the columns again with the new answer.
        form->hide();
        form->show();
        StartOnMember7();
        QTableWidget& grid = *form->UnpaidChargeGrid;
        for (int column : {TCustDuesActivityForm::kUnpaidGrossColumn, TCustDuesActivityForm::kUnpaidHoursColumn,
                           TCustDuesActivityForm::kUnpaidEmploymentColumn})
            EXPECT_EQ(grid.isColumnHidden(column), !formulas) << column;
        EXPECT_EQ(grid.horizontalHeaderItem(TCustDuesActivityForm::kUnpaidEmploymentColumn)->text(), "Employment");
        ASSERT_TRUE(form->SelectUnpaidCharge(101));
        // The row is taken from the selection, as the position of charge 101 in the grid is not
        // fixed by the test.
        const int row = grid.currentRow();
        // Checked in both passes: the cells are filled even while their columns are hidden.
        EXPECT_EQ(grid.item(row, TCustDuesActivityForm::kUnpaidGrossColumn)->text(), "1234.50");
        EXPECT_EQ(grid.item(row, TCustDuesActivityForm::kUnpaidEmploymentColumn)->text(), "ACME");
        form->RevertButton->click();
    }
}

TEST_F(EditionScreen, LabelPrintsTheMembersNameAndAddressLines) {
    Exec("update MEMBER set FIRST_NAME = 'ANNA', LAST_NAME = 'KANE', NAME_SUFFIX = 'JR', ADDRESS_1 = '12 HARBOUR RD', "
         "ADDRESS_2 = NULL, CITY = 'OSLO', STATE = 'MN', ZIP = '55101' where MEMBER_TABLE_ID = 7");
    StartOnMember7();
    QStringList printed;
    // Takes the place of the real label printing and keeps the lines for the comparison.
    form->PrintLabel = [&](const QStringList& lines) { printed = lines; };
    form->LabelButton->click();
    // The null second address line stays as an empty line, so the city line keeps its place. The
    // suffix follows the last name, and city, state and zip share one line.
    EXPECT_EQ(printed, (QStringList{"ANNA KANE JR", "12 HARBOUR RD", "", "OSLO MN 55101"})) << Messages().toStdString();
}

// Each colour of the legend's "Payment Form" page is the one the unpaid grid gives that flag.
TEST_F(EditionScreen, TheColorLegendShowsTheUnpaidGridsOwnColours) {
    TPaymentLegendDlg legend;
    ASSERT_TRUE(legend.ShowPage("Payment Form"));
    // Legend row and meaning are matched by index below, so the counts have to agree first.
    ASSERT_EQ(legend.PaymentFormLegend->rowCount(), int(UnpaidColourMeanings().size()));
    for (int row = 0; row < legend.PaymentFormLegend->rowCount(); ++row) {
        const TUnpaidColourMeaning& meaning = UnpaidColourMeanings()[size_t(row)];
        SCOPED_TRACE(meaning.meaning.toStdString());
        EXPECT_FALSE(meaning.meaning.isEmpty());
        const QColor shown = legend.PaymentFormLegend->item(row, 0)->background().color();
        // The expected colour comes from the grid's own function and not from fixed values, so a
        // changed colour needs no change here. A meaning without a field is looked up on the
        // CHARGE_CODE column.
        EXPECT_EQ(shown, TCustDuesActivityForm::UnpaidCellColour(meaning.controlFlag, true,
                                                                 meaning.field.isEmpty() ? QStringLiteral("CHARGE_CODE")
                                                                                         : meaning.field));
        // Two invalid colours would also compare equal, so the comparison above is not enough by
        // itself.
        EXPECT_TRUE(shown.isValid());
    }
}

}  // namespace
}  // namespace entry::test
