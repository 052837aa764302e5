// The payment grid of the payroll-deduction screen: the columns a batch calls for, the cell colours,
// which columns sort, the title menu, the totals, the cell editors (the space bar in the total
// deduction, the period and quantity spins, the basic dues' expander), and the column layout and
// credit-balance choice kept per user.
#include "entry/payroll/ORVUEXPPayrollDeductionBatchForm.h"
#include "entry/payroll/PayrollDeductionBatchForm.h"
#include "entry/payroll/PayrollGridEditors.h"
#include "entry/payroll/PayrollGridRules.h"

#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"
#include "support/entry/PayrollFixture.h"
#include "support/entry/PayrollScreenFixture.h"

#include <QHeaderView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTableView>
#include <QTest>

using namespace payroll_test;
using modal_dialogs::WhenModal;

namespace {

// Checks the grid's rules on the data alone, without opening a screen. Tests that need the real
// grid, its headers or its editors use the screen fixture below.
class PayrollGrid : public PayrollFixture {
protected:
    // The result keeps the order of the names passed in, not the grid's order. Expected lists have
    // to follow that order too.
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
        // This is the model's column, which stays the same when the user drags a title. Tests that
        // care about the position on screen convert it with the header's visualIndex.
        return screen->PaymentModel->ColumnOfField(screen->Data.WorkingFeeSDS.FieldByName(QString::fromLatin1(field)));
    }
    // Opens the cell's editor as the view does and returns it.
    template <class Editor>
    Editor* EditCell(int row, const char* field, const char* editorName) {
        // What the grid had still to do is done, and an editor closed before is gone.
        QApplication::processEvents();
        // Closed editors are deleted later, and processEvents alone does not reliably carry out
        // such deletions. Without this, the search by name below could return the editor of the
        // cell edited before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QModelIndex cell = screen->PaymentModel->index(row, Column(field));
        screen->PaymentGrid->scrollTo(cell);
        screen->PaymentGrid->setCurrentIndex(cell);
        screen->PaymentGrid->edit(cell);
        // Null when the cell opened no editor, or one of another type or name, so callers check it
        // before use.
        return screen->PaymentGrid->findChild<Editor*>(QString::fromLatin1(editorName));
    }
    // Return in an editor: the grid takes its value (queued, as the view does) and closes it.
    void Commit(QWidget* editor) {
        QTest::keyClick(editor, Qt::Key_Return);
        // The value is taken by a queued call, so events have to run before a test reads the
        // database.
        QApplication::processEvents();
    }
    // Right-clicks the column's title and chooses from its menu; false when the choice is disabled.
    bool ChooseFromTitleMenu(const char* field, const char* action) {
        QHeaderView* header = screen->PaymentGrid->horizontalHeader();
        const int column = Column(field);
        // The title must be inside the visible part of the grid, or the position worked out below
        // would lie outside the header.
        screen->PaymentGrid->scrollTo(screen->PaymentModel->index(0, column));
        // The signal is sent directly in place of a real right click, with a point three pixels
        // inside the column's title.
        emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(column) + 3, 3));
        const QList<QMenu*> menus = screen->findChildren<QMenu*>(QStringLiteral("TitleMenu"));
        EXPECT_EQ(menus.size(), 1);
        if (menus.isEmpty())
            return false;
        // Takes the menu over so that it is deleted on return. Left to the screen, it would still
        // be there at the next call and the count of one above would fail.
        std::unique_ptr<QMenu> menu(menus.last());
        EXPECT_TRUE(menu->isVisible());
        QAction* chosen = menu->findChild<QAction*>(QString::fromLatin1(action));
        EXPECT_NE(chosen, nullptr) << action;
        // False can also mean that there is no such action, but then the check above has already
        // failed the test.
        if (!chosen || !chosen->isEnabled())
            return false;
        chosen->trigger();
        return true;
    }
    // The names down the grid.
    QStringList Names() {
        QStringList names;
        // Walks the rows as the grid shows them, so the list reflects the sort order and the
        // filter. Only the part before the comma is kept.
        for (int row = 0; row < screen->PaymentModel->rowCount(); ++row)
            names << screen->PaymentModel->index(row, Column("MEMBER_NAME")).data().toString().section(u',', 0, 0);
        return names;
    }
};

TEST_F(PayrollGrid, TheBatchsSettingsChooseTheColumns) {
    // A charge type with no description, for the last case: the batch uses it, yet its column has
    // to stay hidden.
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, DATE_VARIABLE_TYPE) values ('NX', NULL, 'O')");
    // Every column that a setting can switch is listed, so each case also proves that the others
    // are hidden. The expected lists follow this order.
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
        // All cases change the same batch row, so each begins by switching everything off but the
        // basic dues. A setting left from the case before would otherwise add columns.
        SetBatch(QStringLiteral("INCLUDE_BASIC_DUES = 'T', INCLUDE_DBS = 'F', INCLUDE_WORKING_DUES = 'F', "
                                "DISPLAY_JOB_CLASS = 'F', DISPLAY_GROSS = 'F', DISPLAY_HOURS = 'F', DISPLAY_PAY_RATE = "
                                "'F', DISPLAY_WORK_PERIOD = 'F', DISPLAY_COMMENT = 'F', USE_EMPLOYEE_ID = 'F', "
                                "DISPLAY_EMPLOYEE_ID = 'F', CHARGE_1_CODE = NULL, CHARGE_3_CODE = NULL"));
        // The first case has no settings beyond these defaults, so there is nothing to assign.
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
    // Several rules can apply to one cell. The member's name is button face as a read-only column
    // but aqua once the member is withdrawn, and in that same row a total of 50 against the
    // subtotal of 58 turns yellow over the aqua.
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
        // The two dues parts, 43 and 15, make the subtotal of 58.00 that the totals in the cases
        // are compared with.
        Exec(QStringLiteral("update WORKING_FEE set BDERROR = '%1', TOTAL_DEDUCTION_AMOUNT = %2, BASIC_IO_DUES = 43, "
                            "BASIC_LOCAL_DUES = 15")
                     .arg(QString::fromLatin1(c.note), QString::fromLatin1(c.total)));
        data.OpenPaymentRows(kBatch);
        const TField& field = *data.WorkingFeeSDS.FieldByName(QString::fromLatin1(c.field));
        // The shade is worked out for the row the dataset stands on, and the subtotal passed in
        // belongs to that row as well.
        EXPECT_EQ(TPayrollGridRules::CellShade(data.WorkingFeeSDS, field, amounts->CalcChargeSubTotal()), c.shade);
    }
}

TEST_F(PayrollGrid, TotalsCountTheRowsAndAddTheirDeductionsAndCharges) {
    AddStoredRow(12, 0);
    Exec("update WORKING_FEE set BASIC_IO_DUES = 43, BASIC_LOCAL_DUES = 15, TOTAL_DEDUCTION_AMOUNT = 58 where "
         "WORKING_FEE_TABLE_ID = 11");
    // Row 12 gets a total but no dues, so the two sums differ: deductions are 58 + 1200 = 1258,
    // charges 58 + 0 = 58.
    Exec("update WORKING_FEE set TOTAL_DEDUCTION_AMOUNT = 1200 where WORKING_FEE_TABLE_ID = 12");
    data.OpenPaymentRows(kBatch);
    // Puts the cursor on the second row, so that the check at the end notices if the totals leave
    // it elsewhere.
    data.WorkingFeeSDS.Locate(QStringLiteral("WORKING_FEE_TABLE_ID"), 12);
    // The function passed in takes no argument and prices the current row. The totals therefore
    // have to move the cursor through the rows, and put it back afterwards.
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
    // Without rows the charges are an empty text, unlike the deductions, which still show $0.00.
    EXPECT_EQ(none.ChargesText, QString());
}

TEST_F(PayrollGridScreen, ACalculatedColumnCannotBeSortedAndOthersCan) {
    Open();
    // A refused sort is reported by the result alone. CALC_BASIC is computed for each row and is
    // no stored field to order by.
    EXPECT_FALSE(screen->SortByColumn(Column("CALC_BASIC")));
    EXPECT_TRUE(screen->SortByColumn(Column("MEMBER_NAME")));
    EXPECT_EQ(screen->Data.WorkingFeeSDS.IndexFieldNames(), QStringLiteral("MEMBER_NAME"));
    // Sorting must leave the totals line in place.
    EXPECT_TRUE(screen->TotalsLabel->text().contains(QStringLiteral("Count: 1")));
}

TEST_F(PayrollGridScreen, TheSortColumnsTitleIsAquaAndTabPassesOverTheSubtotal) {
    Open();
    screen->SortByColumn(Column("MEMBER_NAME"));
    TDataSetModel& model = *screen->PaymentModel;
    EXPECT_EQ(model.headerData(Column("MEMBER_NAME"), Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::cyan));
    // The other titles have no background of their own at all, so the grid draws them in its usual
    // colour.
    EXPECT_FALSE(model.headerData(Column("MEMBER_ID"), Qt::Horizontal, Qt::BackgroundRole).isValid());

    // Starts in the column left of the subtotal, presses Tab and returns how far from the subtotal
    // the cursor lands. A 0 means it stopped there, a 1 that it passed over.
    auto tabFromBeforeSubTotal = [&] {
        QHeaderView* header = screen->PaymentGrid->horizontalHeader();
        const int visual = header->visualIndex(Column("SubTotal"));
        // With the subtotal in the first place there would be no column before it to start from.
        EXPECT_GT(visual, 0);
        screen->PaymentGrid->setFocus();
        screen->PaymentGrid->setCurrentIndex(model.index(0, header->logicalIndex(visual - 1)));
        QTest::keyClick(screen->PaymentGrid, Qt::Key_Tab);
        return header->visualIndex(screen->PaymentGrid->currentIndex().column()) - visual;
    };
    // The subtotal moved among the first columns: once the move timer fires the tab stops are read again.
    auto owned = std::make_unique<TestTimer>();
    // The plain pointer is taken before the screen becomes the timer's owner. It is valid only as
    // long as the screen keeps the timer.
    TestTimer* moveTimer = owned.get();
    screen->SetColMoveTimer(std::move(owned));
    QHeaderView* header = screen->PaymentGrid->horizontalHeader();
    // Moving the title starts the delay of 200 ms. The test timer does not run by itself, so the
    // test fires it by hand and need not wait.
    header->moveSection(header->visualIndex(Column("SubTotal")), 2);
    EXPECT_EQ(moveTimer->interval, 200);
    moveTimer->Fire();
    // It has to stop after firing once, or the tab stops would be read again every 200 ms.
    EXPECT_FALSE(moveTimer->IsActive());
    EXPECT_EQ(tabFromBeforeSubTotal(), 1) << "the column after the subtotal";
}

TEST_F(PayrollGridScreen, TheSpaceBarInTheTotalDeductionCopiesTheSubtotal) {
    Open();
    TDataSet& rows = screen->Data.WorkingFeeSDS;
    rows.Edit();
    // Two months make a subtotal of 58.00 + 59.00 = 117.00. The total is set to 10.00 so that the
    // copy shows.
    rows.FieldByName(QStringLiteral("BASIC_MONTHS"))->SetAsInteger(2);  // 58.00 and 59.00
    rows.FieldByName(QStringLiteral("TOTAL_DEDUCTION_AMOUNT"))->SetAsCurrency(M("10.00"));
    const QModelIndex total = screen->PaymentModel->index(0, Column("TOTAL_DEDUCTION_AMOUNT"));
    // The editor is requested from the delegate directly, not opened by the grid, so the test owns
    // it and no view takes its value or closes it.
    std::unique_ptr<QWidget> editor(screen->PaymentGridEditors->createEditor(screen->PaymentGrid->viewport(), {}, total));
    auto* edit = qobject_cast<TTotalDeductionEdit*>(editor.get());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("10.00"));
    QTest::keyClick(edit, Qt::Key_Space);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("TOTAL_DEDUCTION_AMOUNT"))->AsCurrency(), M("117.00"));
    EXPECT_EQ(edit->text(), QStringLiteral("117.00")) << "the space itself is not typed";
    // The copy only changes the row in memory. It stays in edit, so the change can still be
    // cancelled, as done here.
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
        // The stored total of 50 equals neither expected subtotal, so an unchanged total cannot
        // pass for a copied one.
        Exec("update WORKING_FEE set BASIC_IO_DUES = 43, BASIC_LOCAL_DUES = 15, TOTAL_DEDUCTION_AMOUNT = 50");
        Exec(QStringLiteral("update PAYROLL_BATCH set DEDUCTION_METHOD_CODE = '%1'").arg(QString::fromLatin1(c.method)));
        // The old screen is dropped and a new one opened, so the rows and the deduction method are
        // read from the database as just changed.
        screen.reset();
        Open();
        TDataSet& rows = screen->Data.WorkingFeeSDS;
        ASSERT_FALSE(rows.IsEmpty());
        // The field itself is empty while the cell shows an amount. The price comes from the model
        // when it displays the cell, so code that reads this field directly finds null.
        EXPECT_TRUE(rows.FieldByName(QStringLiteral("SubTotal"))->IsNull()) << "not stored with the row";
        const QModelIndex subTotal = screen->PaymentModel->index(0, Column("SubTotal"));
        EXPECT_EQ(subTotal.data(Qt::DisplayRole).toString(), QString::fromLatin1(c.shown));

        const QModelIndex total = screen->PaymentModel->index(0, Column("TOTAL_DEDUCTION_AMOUNT"));
        std::unique_ptr<QWidget> editor(
                screen->PaymentGridEditors->createEditor(screen->PaymentGrid->viewport(), {}, total));
        auto* edit = qobject_cast<TTotalDeductionEdit*>(editor.get());
        ASSERT_NE(edit, nullptr);
        // The key must use the same pricing as the cell, which gives 43 + 15 = 58.00 for method A
        // and 0.00 for method W, where the stored dues are not counted.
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
    // The screen is closed before it is destroyed, as when a user leaves it, which gives it the
    // chance to keep the layout.
    screen->close();
    screen.reset();

    Open();
    // The earlier header went with the old screen, so the pointer has to be fetched again. The
    // columns are looked up again for the same reason.
    header = screen->PaymentGrid->horizontalHeader();
    EXPECT_EQ(header->visualIndex(Column("MEMBER_ID")), 0);
    EXPECT_EQ(header->sectionSize(Column("MEMBER_NAME")), 321);
}

// "Display Member's Credit Balance" in the batch dialog shows the column, and the choice is kept with
// the column layout: the screen reopens with the column as it was left and the box ticked as it is.
TEST_F(PayrollGridScreen, TheCreditBalanceChoiceIsKeptWhenTheScreenReopens) {
    auto creditShown = [&] {
        TField* credit = screen->Data.WorkingFeeSDS.FieldByName(QStringLiteral("CREDIT_BALANCE"));
        // Both are needed: the field can be marked visible while the model has not yet taken the
        // column in.
        return credit->Visible() && screen->PaymentModel->ColumnOfField(credit) >= 0;
    };
    // Ticks or clears the box in the batch dialog; returns whether it was ticked when the dialog opened.
    auto toggleInDialog = [&] {
        bool wasTicked = false;
        // The handler is set up before the click, because the click returns only when the dialog
        // has closed. Without the handler nothing would press OK and the test would hang.
        WhenModal<TPayrollDeductionBatchForm>([&](TPayrollDeductionBatchForm* form) {
            EXPECT_TRUE(form->cbDisplayCreditBalance->isVisibleTo(form)) << "a database field";
            wasTicked = form->cbDisplayCreditBalance->isChecked();
            form->cbDisplayCreditBalance->click();
            form->OKButton->click();
        });
        screen->bbEditBatchDetails->click();
        // The value stays false if the dialog never opened, so the first call's result proves
        // little alone. The column showing up afterwards confirms that the box was clicked.
        return wasTicked;
    };
    Open();
    EXPECT_FALSE(creditShown()) << "hidden by default";
    EXPECT_FALSE(toggleInDialog());
    EXPECT_TRUE(creditShown()) << "shown after the rows reopened behind the dialog";
    // The tag is the choice as a number, 1 for shown and 0 for hidden.
    EXPECT_EQ(screen->CreditBalanceTag(), 1);

    // No column was moved: the choice is kept all the same.
    screen->close();
    screen.reset();
    Open();
    EXPECT_TRUE(creditShown());
    EXPECT_TRUE(toggleInDialog()) << "ticked as kept";
    EXPECT_FALSE(creditShown());

    // Second round with the box cleared. Hiding the column again has to be kept just as showing it
    // was.
    screen->close();
    screen.reset();
    Open();
    EXPECT_FALSE(creditShown());
    EXPECT_EQ(screen->CreditBalanceTag(), 0);
}

// The work period edits with the period spin and the death-benefit quantity with a spin; each is
// saved with the row when the editor closes, the quantity pricing the death benefits.
TEST_F(PayrollGridScreen, TheWorkPeriodAndTheDeathBenefitQuantityEditWithTheirSpins) {
    // The two columns are hidden unless the batch asks for them, and a hidden cell could not be
    // edited. The settings are made before the screen reads the batch.
    Exec("update PAYROLL_BATCH set DISPLAY_WORK_PERIOD = 'T', INCLUDE_DBS = 'T'");
    Open();
    auto* period = EditCell<TtvnDBPeriodSpin>(0, "WORK_PERIOD", "WorkPeriodSpin");
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->PeriodType(), ptMonthly);
    EXPECT_EQ(period->PeriodDate(), QDate(2024, 2, 29)) << "the row's period";
    // One step goes from month end to month end: 29 February 2024 becomes 31 March, not 29 March.
    period->UpClick(period);
    EXPECT_EQ(period->PeriodDate(), QDate(2024, 3, 31));
    Commit(period);
    EXPECT_EQ(Scalar("select WORK_PERIOD from WORKING_FEE where WORKING_FEE_TABLE_ID = 11").toDate(), QDate(2024, 3, 31));

    auto* quantity = EditCell<QSpinBox>(0, "DB_QTY", "DBQtySpin");
    ASSERT_NE(quantity, nullptr);
    // The row starts without benefits, so the two steps below make the quantity exactly 2.
    EXPECT_EQ(quantity->value(), 0);
    quantity->stepBy(2);
    Commit(quantity);
    // Paid through the 5th: the 6th (11.00) and the 7th (13.00).
    EXPECT_EQ(Scalar("select DB_QTY from WORKING_FEE where WORKING_FEE_TABLE_ID = 11").toInt(), 2);
    // The amount follows from the quantity without being typed: 11.00 + 13.00 = 24.00. A single
    // price taken twice would give 22 or 26.
    EXPECT_EQ(Scalar("select cast(DB_AMT as double precision) from WORKING_FEE where WORKING_FEE_TABLE_ID = 11")
                      .toDouble(),
              24.0);
    // The row was saved when the editor closed, not just changed in memory.
    EXPECT_FALSE(screen->Data.WorkingFeeSDS.IsEditing());
}

// A class chosen in the grid's own drop-down is the row's once the editor closes: the row going into
// edit does not put the stored class back into the open editor first.
TEST_F(PayrollGridScreen, AJobClassChosenInTheOpenDropDownIsSaved) {
    // The drop-down offers the classes in this table, so both have to exist before the screen
    // opens. Without HLP, findData would return -1 and the selection would be cleared.
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION) values ('JRN', 'Journeyman')");
    Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION) values ('HLP', 'Helper')");
    Exec("update PAYROLL_BATCH set DISPLAY_JOB_CLASS = 'T'");
    Open();
    auto* classes = EditCell<QComboBox>(0, "JOB_CLASS_CODE", "JobClassLookup");
    ASSERT_NE(classes, nullptr);
    // The editor has to start at the stored class. Otherwise opening and closing the cell could
    // change the row.
    EXPECT_EQ(classes->currentData().toString(), QStringLiteral("JRN"));
    classes->setCurrentIndex(classes->findData(QStringLiteral("HLP")));
    Commit(classes);
    EXPECT_EQ(Scalar("select JOB_CLASS_CODE from WORKING_FEE where WORKING_FEE_TABLE_ID = 11").toString(),
              QStringLiteral("HLP"));
}

// The basic dues' cell opens its expander: the button "Expand to view sub-charges" shows the row's
// three parts, read-only; closing it writes nothing.
TEST_F(PayrollGridScreen, TheBasicDuesExpanderShowsTheRowsThreeParts) {
    // The last argument is the member the row belongs to, here 8, whose name is Bell.
    AddStoredRow(12, 1, 8);
    Exec("update WORKING_FEE set BASIC_IO_DUES = 43, BASIC_LOCAL_DUES = 15, BASIC_SC_DUES = 2 where "
         "WORKING_FEE_TABLE_ID = 11");
    Exec("update WORKING_FEE set BASIC_IO_DUES = 40, BASIC_LOCAL_DUES = 12.5, BASIC_SC_DUES = 0 where "
         "WORKING_FEE_TABLE_ID = 12");
    Open();
    // Fixes which row is which: row 0 is Kane with fee row 11, row 1 is Bell with fee row 12. The
    // amounts below depend on it.
    ASSERT_EQ(Names(), (QStringList{"Kane", "Bell"}));
    // Each row's own parts, the current row's or not.
    for (const auto& [row, io, local, sc, sum] :
         {std::tuple{1, "40.00", "12.50", "0.00", "52.50"}, std::tuple{0, "43.00", "15.00", "2.00", "60.00"}}) {
        SCOPED_TRACE(row);
        auto* expander = EditCell<TBasicDuesExpander>(row, "CALC_BASIC", "BasicDuesExpander");
        ASSERT_NE(expander, nullptr);
        EXPECT_EQ(expander->ExpandButton->toolTip(), QStringLiteral("Expand to view sub-charges"));
        // The closed cell shows the sum of the parts, 40.00 + 12.50 + 0.00 = 52.50 for Bell and
        // 43.00 + 15.00 + 2.00 = 60.00 for Kane.
        EXPECT_EQ(expander->BasicDues->text(), QString::fromLatin1(sum));
        EXPECT_FALSE(expander->SubCharges->isVisible());
        QTest::mouseClick(expander->ExpandButton, Qt::LeftButton);
        ASSERT_TRUE(expander->SubCharges->isVisible());
        auto* parts = qobject_cast<QFormLayout*>(expander->SubCharges->layout());
        QStringList captions, amounts;
        for (QLineEdit* part : {expander->IODues, expander->LocalDues, expander->SCDues}) {
            // The caption is found through the field it belongs to, so a label placed beside the
            // wrong amount is noticed.
            captions << qobject_cast<QLabel*>(parts->labelForField(part))->text();
            amounts << part->text();
            EXPECT_TRUE(part->isReadOnly());
        }
        EXPECT_EQ(captions, (QStringList{"IO Dues", "Local Dues", "SC Dues"}));
        EXPECT_EQ(amounts, (QStringList{io, local, sc}));
        // The popup is closed first, so that Return reaches the expander itself and ends the edit
        // of the cell.
        expander->SubCharges->close();
        Commit(expander);
        EXPECT_FALSE(screen->Data.WorkingFeeSDS.IsEditing()) << "nothing written";
    }
    EXPECT_EQ(Scalar("select cast(BASIC_LOCAL_DUES as double precision) from WORKING_FEE where WORKING_FEE_TABLE_ID = 12")
                      .toDouble(),
              12.5);
}

// A right click on a title: ascending and descending sort (the sort column's title aqua), a filter on
// the beginning of the column's text and its removal (the count follows), and an index over the sort
// column then this one; none of them for a calculated column.
TEST_F(PayrollGridScreen, TheTitleMenuSortsBothWaysFiltersAndMakesAnIndex) {
    Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, LOCAL_CODE, "
         "MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, CARD_NUMBER, JOB_CLASS_CODE, CREDIT_BALANCE) values (9, 'ADAMS', "
         "'Adams', 'Ada', '0123', 'A', 'A', '5503', 'JRN', 0)");
    // Three rows whose reading order, Kane, Bell, Adams, is the reverse of the alphabet. That is
    // why "as read" and descending by name look alike further down.
    AddStoredRow(12, 1, 8);
    AddStoredRow(13, 1, 9);
    // Gives Bell a status different from the other two, which the two-column index needs to have
    // something to group.
    Exec("update MEMBER set MEMBER_STATUS_CODE = 'W' where MEMBER_TABLE_ID = 8");
    Open();
    TDataSetModel& model = *screen->PaymentModel;
    auto aqua = [&](const char* field) {
        return model.headerData(Column(field), Qt::Horizontal, Qt::BackgroundRole).value<QColor>() == QColor(Qt::cyan);
    };
    ASSERT_EQ(Names(), (QStringList{"Kane", "Bell", "Adams"})) << "as read";
    EXPECT_TRUE(ChooseFromTitleMenu("MEMBER_NAME", "SortAscending"));
    EXPECT_EQ(Names(), (QStringList{"Adams", "Bell", "Kane"}));
    EXPECT_TRUE(ChooseFromTitleMenu("MEMBER_NAME", "SortDescending"));
    EXPECT_EQ(Names(), (QStringList{"Kane", "Bell", "Adams"}));
    EXPECT_TRUE(aqua("MEMBER_NAME")) << "also sorted descending";

    // All four entries have to be present but disabled, since a missing one fails inside the
    // helper.
    for (const char* action : {"SortAscending", "SortDescending", "FilterRows", "CreateIndex"})
        EXPECT_FALSE(ChooseFromTitleMenu("CALC_BASIC", action)) << action;
    EXPECT_FALSE(ChooseFromTitleMenu("MEMBER_NAME", "RemoveFilter")) << "nothing filtered";

    // The answer is queued before the menu is used, as the question is modal. The leading space
    // and the small k show that the text is trimmed and compared without regard to case.
    TDialogTestHook::PushInput(QStringLiteral(" kan"));
    EXPECT_TRUE(ChooseFromTitleMenu("MEMBER_NAME", "FilterRows"));
    EXPECT_EQ(Names(), QStringList{"Kane"});
    EXPECT_TRUE(screen->TotalsLabel->text().contains(QStringLiteral("Count: 1")));
    // Cancelling is different from entering nothing: the filter in force must stay as it is.
    TDialogTestHook::PushInputCancel();
    EXPECT_TRUE(ChooseFromTitleMenu("MEMBER_NAME", "FilterRows"));
    EXPECT_EQ(Names(), QStringList{"Kane"}) << "cancelled: the filter stays";
    EXPECT_TRUE(ChooseFromTitleMenu("MEMBER_NAME", "RemoveFilter"));
    // Removing the filter brings back all rows and leaves them in the descending order chosen
    // before.
    EXPECT_EQ(Names(), (QStringList{"Kane", "Bell", "Adams"}));
    EXPECT_TRUE(screen->TotalsLabel->text().contains(QStringLiteral("Count: 3")));

    // By status, withdrawn first as it stands, then by name within each status.
    EXPECT_TRUE(ChooseFromTitleMenu("MEMBER_STATUS_CODE", "SortDescending"));
    EXPECT_TRUE(ChooseFromTitleMenu("MEMBER_NAME", "CreateIndex"));
    // Status W comes before A because that sort was descending, so Bell leads. Adams and Kane
    // share status A and follow by name, ascending.
    EXPECT_EQ(Names(), (QStringList{"Bell", "Adams", "Kane"}));
    // The name lists the fields in order and then, after "desc", those that run downwards. The
    // direction of the existing sort has to be carried over into the new index.
    EXPECT_EQ(screen->Data.WorkingFeeSDS.IndexName(),
              QStringLiteral("MEMBER_STATUS_CODE;MEMBER_NAME desc MEMBER_STATUS_CODE"));
    EXPECT_FALSE(aqua("MEMBER_NAME")) << "two fields: no single sort column";
    EXPECT_FALSE(aqua("MEMBER_STATUS_CODE"));

    // Reopened rows are all shown again, in the order chosen.
    TDialogTestHook::PushInput(QStringLiteral("Bell"));
    EXPECT_TRUE(ChooseFromTitleMenu("MEMBER_NAME", "FilterRows"));
    EXPECT_EQ(Names(), QStringList{"Bell"});
    // The reload drops the filter but keeps the index. Rows in reading order would be Kane, Bell,
    // Adams.
    screen->OpenPaymentRows(true);
    EXPECT_EQ(Names(), (QStringList{"Bell", "Adams", "Kane"}));
}

}  // namespace
