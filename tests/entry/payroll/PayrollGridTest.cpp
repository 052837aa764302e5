// The payment grid of the payroll-deduction screen: the columns a batch calls for, the cell colours,
// which columns sort, the totals, the space bar in the total deduction, and the column layout kept
// per user.
#include "entry/payroll/PayrollGridEditors.h"
#include "entry/payroll/PayrollGridRules.h"

#include "platform/data/TypedFields.h"
#include "support/entry/PayrollFixture.h"
#include "support/entry/PayrollScreenFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

using namespace payroll_test;

namespace {

class PayrollGrid : public PayrollFixture {
protected:
    QStringList Visible(const QStringList& names) {
        QStringList shown;
        for (const QString& name : names)
            if (data.WorkingFeeSDS.FieldByName(name)->Visible())
                shown << name;
        return shown;
    }
};

class PayrollGridScreen : public PayrollScreenFixture {
protected:
    int Column(const char* field) {
        return screen->PaymentModel->ColumnOfField(screen->Data.WorkingFeeSDS.FieldByName(QString::fromLatin1(field)));
    }
};

TEST_F(PayrollGrid, TheBatchsSettingsChooseTheColumns) {
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('NX', NULL, 'O')");
    const QStringList toggled = {"CHARGE_1_AMT", "CHARGE_2_AMT", "CHARGE_3_AMT", "CHARGE_4_AMT", "DB_QTY", "DB_AMT",
                                 "JOB_CLASS_CODE", "BASIC_PAID_THRU", "BASIC_MONTHS", "BDERROR", "CALC_BASIC",
                                 "WORKING_DUES_RECEIVED", "WORKING_DUES_QTY", "GROSS", "HOURS", "PAY_RATE",
                                 "WORK_PERIOD", "PAY_COMMENT", "EMPLOYEE_ID", "CREDIT_BALANCE"};
    struct Case {
        const char* name;
        const char* batch;
        bool qtyOption;
        QStringList shown;
    };
    const Case cases[] = {
        {"basic dues only", "", false, {"BASIC_PAID_THRU", "BASIC_MONTHS", "BDERROR", "CALC_BASIC"}},
        {"death benefits, working dues with their quantity, job class",
         "INCLUDE_BASIC_DUES = 'F', INCLUDE_DBS = 'T', INCLUDE_WORKING_DUES = 'T', DISPLAY_JOB_CLASS = 'T'", true,
         {"DB_QTY", "DB_AMT", "JOB_CLASS_CODE", "WORKING_DUES_RECEIVED", "WORKING_DUES_QTY"}},
        {"working dues without the quantity option", "INCLUDE_BASIC_DUES = 'F', INCLUDE_WORKING_DUES = 'T'", false,
         {"WORKING_DUES_RECEIVED"}},
        {"the display flags", "INCLUDE_BASIC_DUES = 'F', DISPLAY_GROSS = 'T', DISPLAY_HOURS = 'T', DISPLAY_PAY_RATE = "
                              "'T', DISPLAY_WORK_PERIOD = 'T', DISPLAY_COMMENT = 'T', USE_EMPLOYEE_ID = 'T'",
         false, {"GROSS", "HOURS", "PAY_RATE", "WORK_PERIOD", "PAY_COMMENT", "EMPLOYEE_ID"}},
        {"the employee id by its own flag", "INCLUDE_BASIC_DUES = 'F', DISPLAY_EMPLOYEE_ID = 'T'", false,
         {"EMPLOYEE_ID"}},
        // A charge without a description keeps its column hidden.
        {"extra charges", "INCLUDE_BASIC_DUES = 'F', CHARGE_1_CODE = 'AS', CHARGE_3_CODE = 'NX'", false,
         {"CHARGE_1_AMT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBatch(QStringLiteral("INCLUDE_BASIC_DUES = 'T', INCLUDE_DBS = 'F', INCLUDE_WORKING_DUES = 'F', "
                                "DISPLAY_JOB_CLASS = 'F', DISPLAY_GROSS = 'F', DISPLAY_HOURS = 'F', DISPLAY_PAY_RATE = "
                                "'F', DISPLAY_WORK_PERIOD = 'F', DISPLAY_COMMENT = 'F', USE_EMPLOYEE_ID = 'F', "
                                "DISPLAY_EMPLOYEE_ID = 'F', CHARGE_1_CODE = NULL, CHARGE_3_CODE = NULL"));
        if (*c.batch)
            SetBatch(QString::fromLatin1(c.batch));
        data.OpenPaymentRows(kBatch);
        TPayrollGridRules::ConfigureGridColumns(data.PayrollBatchSDS, data.WorkingFeeSDS, c.qtyOption);
        EXPECT_EQ(Visible(toggled), c.shown);
    }
    // The charge's description is its column's title.
    EXPECT_EQ(data.WorkingFeeSDS.FieldByName(QStringLiteral("CHARGE_1_AMT"))->DisplayLabel(), QStringLiteral("ASSESSMENT"));
    EXPECT_EQ(data.WorkingFeeSDS.FieldByName(QStringLiteral("TOTAL_DEDUCTION_AMOUNT"))->DisplayLabel(),
              QStringLiteral("Total Deduction"));
    EXPECT_TRUE(data.WorkingFeeSDS.FieldByName(QStringLiteral("SubTotal"))->ReadOnly());
}

TEST_F(PayrollGrid, CellColoursFollowTheRowAndTheLaterRuleWins) {
    struct Case {
        const char* name;
        const char* status;
        const char* field;
        const char* note;   // BDERROR
        const char* total;  // TOTAL_DEDUCTION_AMOUNT; the subtotal is 58.00
        TPayrollCellShade shade;
    };
    const Case cases[] = {
        {"an editable amount", "A", "BASIC_MONTHS", "", "58", TPayrollCellShade::None},
        {"a calculated column", "A", "CALC_BASIC", "", "58", TPayrollCellShade::ButtonFace},
        {"a read-only member column", "A", "MEMBER_NAME", "", "58", TPayrollCellShade::ButtonFace},
        {"no basic-dues note", "A", "BDERROR", "", "58", TPayrollCellShade::ButtonFace},
        {"a basic-dues note", "A", "BDERROR", "Member requires reinstatement", "58", TPayrollCellShade::Yellow},
        {"a withdrawn member's row", "W", "MEMBER_NAME", "", "58", TPayrollCellShade::Aqua},
        {"a total like the subtotal", "A", "TOTAL_DEDUCTION_AMOUNT", "", "58", TPayrollCellShade::None},
        {"a total unlike the subtotal", "A", "TOTAL_DEDUCTION_AMOUNT", "", "50", TPayrollCellShade::Yellow},
        {"even in a withdrawn member's row", "W", "TOTAL_DEDUCTION_AMOUNT", "", "50", TPayrollCellShade::Yellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("update MEMBER set MEMBER_STATUS_CODE = '%1'").arg(QString::fromLatin1(c.status)));
        Exec(QStringLiteral("update WORKING_FEE set BDERROR = '%1', TOTAL_DEDUCTION_AMOUNT = %2, BASIC_IO_DUES = 43, "
                            "BASIC_LOCAL_DUES = 15")
                     .arg(QString::fromLatin1(c.note), QString::fromLatin1(c.total)));
        data.OpenPaymentRows(kBatch);
        const TField& field = *data.WorkingFeeSDS.FieldByName(QString::fromLatin1(c.field));
        EXPECT_EQ(TPayrollGridRules::CellShade(data.WorkingFeeSDS, field, amounts->CalcChargeSubTotal()), c.shade);
    }
}

TEST_F(PayrollGrid, TotalsCountTheRowsAndAddTheirDeductionsAndCharges) {
    AddStoredRow(12, 0);
    Exec("update WORKING_FEE set BASIC_IO_DUES = 43, BASIC_LOCAL_DUES = 15, TOTAL_DEDUCTION_AMOUNT = 58 where "
         "WORKING_FEE_TABLE_ID = 11");
    Exec("update WORKING_FEE set TOTAL_DEDUCTION_AMOUNT = 1200 where WORKING_FEE_TABLE_ID = 12");
    data.OpenPaymentRows(kBatch);
    data.WorkingFeeSDS.Locate(QStringLiteral("WORKING_FEE_TABLE_ID"), 12);
    const TPayrollTotals totals =
            TPayrollGridRules::Totals(data.WorkingFeeSDS, [this] { return amounts->CalcChargeSubTotal(); });
    EXPECT_EQ(totals.CountText, QStringLiteral("2"));
    EXPECT_EQ(totals.DeductionsText, QStringLiteral("$1,258.00"));
    EXPECT_EQ(totals.ChargesText, QStringLiteral("$58.00"));
    EXPECT_EQ(data.WorkingFeeSDS.FieldByName(QStringLiteral("WORKING_FEE_TABLE_ID"))->AsInteger(), 12)
            << "the cursor stays";

    data.OpenPaymentRows(0);
    const TPayrollTotals none = TPayrollGridRules::Totals(data.WorkingFeeSDS, [] { return TMoney(); });
    EXPECT_EQ(none.CountText, QStringLiteral("0"));
    EXPECT_EQ(none.DeductionsText, QStringLiteral("$0.00"));
    EXPECT_EQ(none.ChargesText, QString());
}

TEST_F(PayrollGridScreen, ACalculatedColumnCannotBeSortedAndOthersCan) {
    Open();
    EXPECT_FALSE(screen->SortByColumn(Column("CALC_BASIC")));
    EXPECT_TRUE(screen->SortByColumn(Column("MEMBER_NAME")));
    EXPECT_EQ(screen->Data.WorkingFeeSDS.IndexFieldNames(), QStringLiteral("MEMBER_NAME"));
    EXPECT_TRUE(screen->TotalsLabel->text().contains(QStringLiteral("Count: 1")));
}

TEST_F(PayrollGridScreen, TheSortColumnsTitleIsAquaAndTabPassesOverTheSubtotal) {
    Open();
    screen->SortByColumn(Column("MEMBER_NAME"));
    TDataSetModel& model = *screen->PaymentModel;
    EXPECT_EQ(model.headerData(Column("MEMBER_NAME"), Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::cyan));
    EXPECT_FALSE(model.headerData(Column("MEMBER_ID"), Qt::Horizontal, Qt::BackgroundRole).isValid());

    auto tabFromBeforeSubTotal = [&] {
        QHeaderView* header = screen->PaymentGrid->horizontalHeader();
        const int visual = header->visualIndex(Column("SubTotal"));
        EXPECT_GT(visual, 0);
        screen->PaymentGrid->setFocus();
        screen->PaymentGrid->setCurrentIndex(model.index(0, header->logicalIndex(visual - 1)));
        QTest::keyClick(screen->PaymentGrid, Qt::Key_Tab);
        return header->visualIndex(screen->PaymentGrid->currentIndex().column()) - visual;
    };
    // The subtotal moved among the first columns: once the move timer fires the tab stops are read again.
    auto owned = std::make_unique<TestTimer>();
    TestTimer* moveTimer = owned.get();
    screen->SetColMoveTimer(std::move(owned));
    QHeaderView* header = screen->PaymentGrid->horizontalHeader();
    header->moveSection(header->visualIndex(Column("SubTotal")), 2);
    EXPECT_EQ(moveTimer->interval, 200);
    moveTimer->Fire();
    EXPECT_FALSE(moveTimer->IsActive());
    EXPECT_EQ(tabFromBeforeSubTotal(), 1) << "the column after the subtotal";
}

TEST_F(PayrollGridScreen, TheSpaceBarInTheTotalDeductionCopiesTheSubtotal) {
    Open();
    TDataSet& rows = screen->Data.WorkingFeeSDS;
    rows.Edit();
    rows.FieldByName(QStringLiteral("BASIC_MONTHS"))->SetAsInteger(2);  // 58.00 and 59.00
    rows.FieldByName(QStringLiteral("TOTAL_DEDUCTION_AMOUNT"))->SetAsCurrency(M("10.00"));
    const QModelIndex total = screen->PaymentModel->index(0, Column("TOTAL_DEDUCTION_AMOUNT"));
    std::unique_ptr<QWidget> editor(screen->PaymentGridEditors->createEditor(screen->PaymentGrid->viewport(), {}, total));
    auto* edit = qobject_cast<TTotalDeductionEdit*>(editor.get());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("10.00"));
    QTest::keyClick(edit, Qt::Key_Space);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("TOTAL_DEDUCTION_AMOUNT"))->AsCurrency(), M("117.00"));
    EXPECT_EQ(edit->text(), QStringLiteral("117.00")) << "the space itself is not typed";
    EXPECT_TRUE(rows.IsEditing());
    rows.Cancel();
}

// A stored row carries no subtotal: reopened, its SubTotal column shows the row's charges as finalize
// counts them (none in a money-only batch), and the space bar copies that amount.
TEST_F(PayrollGridScreen, AReopenedRowsSubtotalIsPricedFromItsAmounts) {
    struct Case {
        const char* method;
        const char* shown;
        const char* copied;
    };
    for (const Case& c : {Case{"A", "$58.00", "58.00"}, Case{"W", "$0.00", "0.00"}}) {
        SCOPED_TRACE(c.method);
        Exec("update WORKING_FEE set BASIC_IO_DUES = 43, BASIC_LOCAL_DUES = 15, TOTAL_DEDUCTION_AMOUNT = 50");
        Exec(QStringLiteral("update PAYROLL_BATCH set DEDUCTION_METHOD_CODE = '%1'").arg(QString::fromLatin1(c.method)));
        screen.reset();
        Open();
        TDataSet& rows = screen->Data.WorkingFeeSDS;
        ASSERT_FALSE(rows.IsEmpty());
        EXPECT_TRUE(rows.FieldByName(QStringLiteral("SubTotal"))->IsNull()) << "not stored with the row";
        const QModelIndex subTotal = screen->PaymentModel->index(0, Column("SubTotal"));
        EXPECT_EQ(subTotal.data(Qt::DisplayRole).toString(), QString::fromLatin1(c.shown));

        const QModelIndex total = screen->PaymentModel->index(0, Column("TOTAL_DEDUCTION_AMOUNT"));
        std::unique_ptr<QWidget> editor(
                screen->PaymentGridEditors->createEditor(screen->PaymentGrid->viewport(), {}, total));
        auto* edit = qobject_cast<TTotalDeductionEdit*>(editor.get());
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_Space);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.copied));
        rows.Cancel();
    }
}

TEST_F(PayrollGridScreen, AMovedAndWidenedColumnIsBackWhenTheScreenReopens) {
    Open();
    QHeaderView* header = screen->PaymentGrid->horizontalHeader();
    const int id = Column("MEMBER_ID");
    const int name = Column("MEMBER_NAME");
    header->moveSection(header->visualIndex(id), 0);
    header->resizeSection(name, 321);
    screen->close();
    screen.reset();

    Open();
    header = screen->PaymentGrid->horizontalHeader();
    EXPECT_EQ(header->visualIndex(Column("MEMBER_ID")), 0);
    EXPECT_EQ(header->sectionSize(Column("MEMBER_NAME")), 321);
}

}  // namespace
