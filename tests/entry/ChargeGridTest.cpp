// The charge grids' gestures and menus: dragging charges between the grids with the mouse, the period
// editor, the popup menu's items by grid and CONTROL_FLAG, keyboard charges and the splitter.
#include "support/entry/PaymentScreenFixture.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/scaling/DPIUtil.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <tuple>

namespace entry::test {
namespace {

// Drives the payment screen with synthesized mouse, key and menu events and reads the outcome back
// from the unpaid and paid id lists, the datasets and the recorded dialog messages. A gesture
// starts from a charge id, which is turned into a point in the grid's viewport, so the tests do
// not depend on row positions. The tests work on the fixture's form and module; most begin with
// StartOnMember7, which leaves charges 101 and 102 unpaid. Order matters within a test: a charge
// can be paid only after the older ones of its code, and unpaid only while it is the latest.
class ChargeGrids : public PaymentScreenFixture {
protected:
    // The centre of a charge's cell, in its grid's viewport.
    QPoint CellCentre(QTableWidget& grid, int chargeTableID, int column = 1) {
        // The charge id is stored as user data on the item in column 0 and has nothing to do with
        // the row number, so the row is searched for afresh on each call, after charges have moved
        // between the grids.
        for (int row = 0; row < grid.rowCount(); ++row)
            if (grid.item(row, 0)->data(Qt::UserRole).toInt() == chargeTableID)
                return grid.visualRect(grid.model()->index(row, column)).center();
        // The function returns a value, so a fatal assertion cannot be used here. A missing charge
        // is recorded as a failure and the caller carries on with the null point (0, 0).
        ADD_FAILURE() << "charge " << chargeTableID << " is not in " << grid.objectName().toStdString();
        return {};
    }
    // A press on a charge's cell, a move to `to` in the target grid's viewport, a release there.
    void Drag(QTableWidget& from, int chargeTableID, QTableWidget& onto, QPoint to = {}, int column = 1) {
        // The default column 1 is one where a press may start a drag. Presses on the Pay and
        // Delete columns do not, which another test checks by passing those columns.
        const QPoint start = CellCentre(from, chargeTableID, column);
        // A null QPoint is (0, 0), so the default argument means the centre of the target grid,
        // and the exact top left corner cannot be asked for as a drop point.
        if (to.isNull())
            to = onto.viewport()->rect().center();
        QTest::mousePress(from.viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(onto.viewport(), to);
        QTest::mouseRelease(onto.viewport(), Qt::LeftButton, {}, to);
        // Work the drop has queued runs here, before the caller compares the id lists.
        QApplication::processEvents();
    }
    void AnswerOk() {
        // The reset comes before the new handler is set. Tests call this helper again before a
        // step that should give no message, so that an earlier refusal is not counted against it.
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    }
};

TEST_F(ChargeGrids, DraggingAChargeOntoTheOtherGridPaysOrUnpaysIt) {
    StartOnMember7();
    QTableWidget& unpaid = *form->UnpaidChargeGrid;
    QTableWidget& paid = *form->PaidChargeGrid;

    // The engine's refusal reaches the clerk; nothing moves.
    Drag(unpaid, 102, paid);
    // 101 and 102 have the same charge code and 101 is the older, so 102 is refused while 101 is
    // still unpaid.
    EXPECT_EQ(Messages(), "Oldest Charges of this type must be paid first");
    EXPECT_EQ(UnpaidIds(), QStringList({"101", "102"}));

    AnswerOk();
    // Oldest first is the order the engine accepts: once 101 is paid, the same drag of 102 that
    // was refused above goes through.
    Drag(unpaid, 101, paid);
    EXPECT_EQ(UnpaidIds(), QStringList({"102"})) << Messages().toStdString();
    EXPECT_EQ(PaidIds(), QStringList({"101"}));
    Drag(unpaid, 102, paid);
    EXPECT_EQ(PaidIds().size(), 2) << Messages().toStdString();

    // Paid back onto unpaid: the engine's unpay check runs first (only the latest of a code).
    Drag(paid, 101, unpaid);
    EXPECT_EQ(Messages(), "You can only unpay the last charge of this type");
    EXPECT_EQ(PaidIds().size(), 2);
    AnswerOk();
    // Unpaying runs the other way round: 102 is the latest of its code, so it can go back while
    // 101 stays paid.
    Drag(paid, 102, unpaid);
    EXPECT_EQ(UnpaidIds(), QStringList({"102"})) << Messages().toStdString();
    EXPECT_EQ(PaidIds(), QStringList({"101"}));
    EXPECT_EQ(Messages(), "");
}

TEST_F(ChargeGrids, WhatDoesNotStartADragOrIsNoDrop) {
    StartOnMember7();
    QTableWidget& unpaid = *form->UnpaidChargeGrid;
    QTableWidget& paid = *form->PaidChargeGrid;
    // One start point serves the whole table because no case may move 101 from its row.
    const QPoint start = CellCentre(unpaid, 101);
    struct Case {
        const char* what;
        std::function<void()> gesture;
    };
    const Case cases[] = {
        {"a move shorter than the drag distance",
         [&] {
             QTest::mousePress(unpaid.viewport(), Qt::LeftButton, {}, start);
             // The move stops one pixel short of the form's own threshold, so a changed drag
             // distance carries over to this case.
             QTest::mouseMove(unpaid.viewport(), start + QPoint(TCustDuesActivityForm::kChargeDragDistance - 1, 0));
             QTest::mouseRelease(unpaid.viewport(), Qt::LeftButton, {}, start + QPoint(9, 0));
         }},
        {"a drop on the grid it came from", [&] { Drag(unpaid, 101, unpaid, CellCentre(unpaid, 102)); }},
        {"the right button",
         [&] {
             // Drag always uses the left button, so the same press, move and release are written
             // out here for the right one.
             QTest::mousePress(unpaid.viewport(), Qt::RightButton, {}, start);
             QTest::mouseMove(paid.viewport(), paid.viewport()->rect().center());
             QTest::mouseRelease(paid.viewport(), Qt::RightButton, {}, paid.viewport()->rect().center());
         }},
        {"a press on the Pay cell", [&] { Drag(unpaid, 101, paid, {}, TCustDuesActivityForm::kUnpaidPayColumn); }},
        {"a press on the Delete cell", [&] { Drag(unpaid, 101, paid, {}, TCustDuesActivityForm::kUnpaidDeleteColumn); }},
        {"a read-only screen",
         [&] {
             form->SetFormReadOnly(true);
             Drag(unpaid, 101, paid);
             // The form is shared with the drag after the loop, which could not pay anything if
             // the screen stayed read-only.
             form->SetFormReadOnly(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.gesture();
        QApplication::processEvents();
        // Both lists are checked after each case, since a charge moved by one case would also
        // spoil the starting state of the next.
        EXPECT_EQ(UnpaidIds(), QStringList({"101", "102"}));
        EXPECT_TRUE(PaidIds().isEmpty());
        EXPECT_EQ(Messages(), "");
    }
    // The same press and a long enough move do pay.
    Drag(unpaid, 101, paid);
    // This is the counter-check: it shows that the setup does allow a drag, so the cases above
    // were turned down for their own reasons and not because dragging never works here.
    EXPECT_EQ(PaidIds(), QStringList({"101"})) << Messages().toStdString();
}

TEST_F(ChargeGrids, TheRowButtonsPayAndDeleteTheirOwnRow) {
    StartOnMember7();
    TypeCode("FE");
    // The id is read right after the code is typed, while the dataset still stands on the new
    // charge.
    const int fee = module->UnpaidChargeBDS.FieldByName("CHARGE_TABLE_ID")->AsInteger();
    // 102 is made current on purpose. If the Pay button worked on the current charge instead of
    // its own row, the click on 101's row would try to pay 102 and be refused.
    ASSERT_TRUE(form->SelectUnpaidCharge(102));
    QTest::mouseClick(form->UnpaidChargeGrid->viewport(), Qt::LeftButton, {},
                      CellCentre(*form->UnpaidChargeGrid, 101, TCustDuesActivityForm::kUnpaidPayColumn));
    EXPECT_EQ(PaidIds(), QStringList({"101"})) << Messages().toStdString();
    QTest::mouseClick(form->UnpaidChargeGrid->viewport(), Qt::LeftButton, {},
                      CellCentre(*form->UnpaidChargeGrid, fee, TCustDuesActivityForm::kUnpaidDeleteColumn));
    EXPECT_EQ(UnpaidIds(), QStringList({"102"})) << Messages().toStdString();
}

// The paid charges show their periods as months; the batch code and period are marked yellow with
// "Not Current" while the batch period is not the current month.
TEST_F(ChargeGrids, PaidPeriodsShowAsMonthsAndABatchOfAnotherMonthIsMarkedNotCurrent) {
    for (const bool currentMonth : {true, false}) {
        // The batch period is March 2024 in both passes and only the clock changes: 15 March falls
        // inside it, 2 April does not. The date is set before StartOnMember7 so that the whole
        // setup sees it.
        module->Today = [currentMonth] { return currentMonth ? QDate(2024, 3, 15) : QDate(2024, 4, 2); };
        StartOnMember7();
        EXPECT_EQ(form->BatchPeriodEdit->text(), QStringLiteral("03/2024"));
        // isVisibleTo tells whether the label would show if the form did, so the check does not
        // depend on the form being on screen.
        EXPECT_EQ(form->NotCurrentLabel->isVisibleTo(form.get()), !currentMonth);
        EXPECT_EQ(form->NotCurrentLabel->text(), QStringLiteral("Not Current"));
        for (QLineEdit* text : {form->BatchtvnEdit, form->BatchPeriodEdit})
            EXPECT_EQ(text->palette().color(QPalette::Base) == QColor(Qt::yellow), !currentMonth) << currentMonth;
        QTest::mouseClick(form->UnpaidChargeGrid->viewport(), Qt::LeftButton, {},
                          CellCentre(*form->UnpaidChargeGrid, 101, TCustDuesActivityForm::kUnpaidPayColumn));
        // The check is fatal because the next line dereferences the first row's item, which does
        // not exist in an empty grid.
        ASSERT_EQ(PaidIds(), QStringList({"101"})) << Messages().toStdString();
        EXPECT_EQ(form->PaidChargeGrid->item(0, 3)->text(), QStringLiteral("01/2024"));
        // Undoes the payment of 101, so that the second pass finds it unpaid again.
        module->RevertTransaction();
    }
}

TEST_F(ChargeGrids, ThePeriodEditorFollowsTheChargeAndMovesItsPeriod) {
    StartOnMember7();
    TtvnDBPeriodSpin& spin = *form->UnpaidGridPeriodSpin;
    // Scrolling to an empty list disables Pay and the editor.
    form->PayAllButton->click();
    ASSERT_TRUE(UnpaidIds().isEmpty()) << Messages().toStdString();
    EXPECT_FALSE(form->unpaidChargePaySB->isEnabled());
    EXPECT_FALSE(spin.isEnabled());

    // A monthly charge shows its period; only a charge whose dates may skip lets it be typed.
    TypeCode("MO");
    EXPECT_EQ(spin.PeriodType(), ptMonthly);
    EXPECT_EQ(spin.text(), PeriodToString(ptMonthly, module->UnpaidChargeBDS.FieldByName("PAID_THRU_DATE")->AsDate()));
    EXPECT_FALSE(spin.isEnabled());

    TypeCode("DI");
    const int di = module->UnpaidChargeBDS.FieldByName("CHARGE_TABLE_ID")->AsInteger();
    ASSERT_TRUE(form->SelectUnpaidCharge(di));
    const QDate before = module->UnpaidChargeBDS.FieldByName("PAID_THRU_DATE")->AsDate();
    ASSERT_TRUE(before.isValid()) << Messages().toStdString();
    EXPECT_EQ(spin.text(), PeriodToString(ptMonthly, before));
    ASSERT_TRUE(spin.isEnabled()) << module->UnpaidChargeBDS.FieldByName("CONTROL_FLAG")->AsInteger();

    // Adding months keeps the day of the month, which need not be the last one: 29 February 2024
    // plus two months is 29 April. PeriodEndDate brings such a date to the end of its period, 30
    // April.
    const QDate later = PeriodEndDate(ptMonthly, before.addMonths(2));
    spin.setFocus();
    spin.setText(PeriodToString(ptMonthly, later));
    // QLineEdit emits editingFinished on Return or on losing focus, not on setText, so the signal
    // is emitted by hand to have the typed period written.
    emit spin.editingFinished();
    // The charge is located again by its id, so the checks do not rely on where the edit left the
    // dataset's cursor.
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", di));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("PAID_THRU_DATE")->AsDate(), later) << Messages().toStdString();
    ASSERT_TRUE(module->PaidThruBDS->Locate("CHARGE_CODE", "DI"));
    EXPECT_EQ(module->PaidThruBDS->FieldByName("CHARGE_THRU_DATE")->AsDate(), later) << "the member's paid-thru moved";
    EXPECT_EQ(spin.text(), PeriodToString(ptMonthly, later));

    // A code without a period type, and a count code, give no period to edit.
    TypeCode("FE");
    EXPECT_FALSE(spin.isEnabled());
    EXPECT_EQ(spin.text(), "");
    // A known code without a period gives ptNone, while an unknown code raises an error, so a
    // caller can tell the two apart.
    EXPECT_EQ(form->GetPeriodType("CT"), ptNone);
    EXPECT_EQ(form->GetPeriodType("QT"), ptQuarterly);
    EXPECT_THROW(form->GetPeriodType("ZZ"), EDatabaseError);
}

TEST_F(ChargeGrids, ThePopupShowsItsItemsByGridAndChargeFlag) {
    Exec("update CHARGE set CONTROL_FLAG = 1028 where CHARGE_TABLE_ID = 101");  // 0x400 | 0x4
    // 101 has two items, 102 one.
    Exec("delete from CHARGE_ITEM where CHARGE_TABLE_ID = 102 and ITEM_NUMBER = 2");
    StartOnMember7();
    AnswerOk();
    form->unpaidChargePaySB->setEnabled(true);
    struct Case {
        const char* grid;
        int charge;
        bool properties, addByDescription, payPart, removeRemainder, unpaidItems, paidItems;
    };
    // 101 carries 0x400, which brings the two part payment items, and has two charge items, which
    // brings the item view; 102 has neither. The unpaid rows must come first, because the first
    // paid row pays both charges and leaves the unpaid grid empty.
    const Case cases[] = {
        {"unpaid", 101, true, true, true, true, true, false},
        {"unpaid", 102, true, true, false, false, false, false},
        {"paid", 101, false, false, false, false, false, true},
        {"paid", 102, false, false, false, false, false, false},
    };
    auto popup = [&](QTableWidget& grid) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, grid.viewport()->rect().center(),
                               grid.viewport()->mapToGlobal(grid.viewport()->rect().center()));
        // sendEvent returns only when the event has been handled, so the menu has to open without
        // blocking for the checks below to run while it is visible.
        QApplication::sendEvent(grid.viewport(), &menu);
        QApplication::processEvents();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid << " " << c.charge);
        const bool onPaid = QString::fromLatin1(c.grid) == "paid";
        // Only the first paid case pays; the second finds both charges already on the paid grid.
        if (onPaid && PaidIds().isEmpty()) {  // both charges paid to have them on the paid grid
            form->PayAllButton->click();
            ASSERT_EQ(PaidIds().size(), 2) << Messages().toStdString();
        }
        QTableWidget& grid = onPaid ? *form->PaidChargeGrid : *form->UnpaidChargeGrid;
        // The charge is selected before the menu opens, because the items shown depend on the
        // grid's current charge.
        ASSERT_TRUE(onPaid ? form->SelectPaidCharge(c.charge) : form->SelectUnpaidCharge(c.charge));
        popup(grid);
        ASSERT_TRUE(form->PaymentPopupMenu->isVisible());
        EXPECT_EQ(form->ChargePropertiesItem->isVisible(), c.properties);
        EXPECT_EQ(form->AddChargeByDescriptionItem->isVisible(), c.addByDescription);
        EXPECT_EQ(form->PayPartOfChargeItem->isVisible(), c.payPart);
        EXPECT_EQ(form->RemoveRemainderItem->isVisible(), c.removeRemainder);
        EXPECT_EQ(form->ViewUnpaidChargeItemsItem->isVisible(), c.unpaidItems);
        EXPECT_EQ(form->ViewPaidChargeItemsItem->isVisible(), c.paidItems);
        if (!onPaid) {
            QStringList listed;
            for (QAction* name : form->ChargePropertiesMenu->actions())
                listed << name->text();
            // The submenu has to be filled anew for each charge: 0x404 gives 101 its names, and
            // 102 with flag 0 must not keep them.
            EXPECT_EQ(listed, TCustDuesActivityForm::ChargePropertyNames(c.charge == 101 ? 0x404 : 0));
        }
        for (QAction* always : {form->AutoPayItem, form->UnpayAllItem, form->NewPaymentItem, form->FindPaymentItem,
                                form->ResetSplitScreenItem})
            EXPECT_TRUE(always->isVisible()) << always->text().toStdString();
        // The menu is closed so that the visibility check in the next case proves a new opening.
        form->PaymentPopupMenu->hide();
    }

    // "Charge Properties" names the flags set.
    EXPECT_EQ(TCustDuesActivityForm::ChargePropertyNames(0x4 | 0x400 | 0x40000 | 0x100000),
              QStringList({"Cannot Delete", "Partial Payment Allowed", "Priority Charge (must be paid before non-priority)"}));
    // Bits 0x1 and 0x100000 have no name, which is also why the four flags above give only three.
    EXPECT_TRUE(TCustDuesActivityForm::ChargePropertyNames(0x1 | 0x100000).isEmpty());
}

TEST_F(ChargeGrids, OnAClosedTransactionThePopupOffersNoChargeItemsNorPartPayment) {
    // 1024 is 0x400, the flag that offers part payment on an open transaction, so the item's
    // absence below comes from the closed batch and not from the charge.
    Exec("update CHARGE set CONTROL_FLAG = 1024 where CHARGE_TABLE_ID = 101");
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
         "TRANSACTION_NUMBER, ACTIVITY_CODE) values (510, 7, 2, '651', 'P')");
    form->OpenBatch(2, false);  // closed
    form->OpenTransActionAndDetails(510);
    ASSERT_FALSE(form->PaymentPopupEnabled);
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    // The menu is prepared without being opened. QAction's isVisible reports the action's own
    // setting, so the checks work without a menu on screen.
    form->PreparePaymentPopup(form->UnpaidChargeGrid);
    EXPECT_FALSE(form->PayPartOfChargeItem->isVisible());
    EXPECT_FALSE(form->ViewUnpaidChargeItemsItem->isVisible());
}

TEST_F(ChargeGrids, ChargeItemsShowForTheGridsCurrentChargeByKeyAndDoubleClick) {
    StartOnMember7();
    AnswerOk();
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    // Both dues charges move to the paid grid, so the W typed next is the only unpaid charge and
    // the two grids have different current charges.
    form->PayAllButton->click();
    TypeCode("W");
    // The engine's window, answered at once: which list's charge it shows, and how many items.
    std::vector<std::tuple<bool, int, int>> shown;
    form->DialogHost.ShowChargeItemsWindow = [&](TDetailEditForm&) {
        TDataSet& master = *module->AllChargeItemsMasterDS;
        // Comparing the address of the master dataset with the unpaid one shows which list the
        // window was opened for.
        shown.emplace_back(&master == &module->UnpaidChargeBDS, master.FieldByName("CHARGE_TABLE_ID")->AsInteger(),
                           module->AllChargeItemsBDS.RecordCount());
        return mrCancel;
    };
    const int w = module->UnpaidChargeBDS.FieldByName("CHARGE_TABLE_ID")->AsInteger();
    ASSERT_TRUE(form->SelectPaidCharge(102));
    // A paid charge has just been selected, but the focus goes to the unpaid grid: Ctrl+V must
    // follow the focused grid and show the W charge.
    form->UnpaidChargeGrid->setFocus();
    QTest::keyClick(form->UnpaidChargeGrid, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(form->PaidChargeGrid->viewport(), Qt::LeftButton, {}, CellCentre(*form->PaidChargeGrid, 102));
    // A click on the row, then the double click.
    QTest::mouseClick(form->PaidChargeGrid->viewport(), Qt::LeftButton, {}, CellCentre(*form->PaidChargeGrid, 102));
    QTest::mouseDClick(form->PaidChargeGrid->viewport(), Qt::LeftButton, {}, CellCentre(*form->PaidChargeGrid, 102));
    // Exactly two entries are expected, one from Ctrl+V and one from the double click, so the
    // single clicks in between must not open the window.
    EXPECT_EQ(shown, (std::vector<std::tuple<bool, int, int>>{{true, w, 1}, {false, 102, 2}})) << Messages().toStdString();
}

// These expectations are the generic engine's (the edition's payment activity is "X", and its save
// requires a payment type): they run on the base engine.
class ChargeGridsOnTheBase : public ChargeGrids {
public:
    // A fixture's constructor runs before SetUp, so the flag is already in place when SetUp runs.
    ChargeGridsOnTheBase() { leafEngine = false; }
};

TEST_F(ChargeGridsOnTheBase, AKeyboardChargeIsPricedAndPaidAndARefusedPaymentLeavesNoCharge) {
    StartOnMember7();
    AnswerOk();
    const int paid = form->MakeAKeyboardCharge("W", true, 0, 0, TMoney(), QDate(), TMoney(), 3);
    ASSERT_GT(paid, 0);
    EXPECT_EQ(PaidIds(), QStringList({QString::number(paid)})) << Messages().toStdString();
    ASSERT_TRUE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", paid));
    EXPECT_EQ(module->PaidChargeBDS.FieldByName("CHARGE_QUANTITY")->AsInteger(), 3);
    // Three of W come to 75, which is 25 each.
    EXPECT_EQ(module->PaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("75"));

    // Unpaid, two of them; FE's unit cost may not be typed, so a given one does not replace the price.
    const int unpaid = form->MakeAKeyboardCharge("FE", false, 0, 0, TMoney(), QDate(), Money("12.50"), 2);
    EXPECT_EQ(UnpaidIds(), QStringList({"101", "102", QString::number(unpaid)})) << Messages().toStdString();
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", unpaid));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_QUANTITY")->AsInteger(), 2);
    // Two at FE's own price of 10 make 20; had the given 12.50 been accepted, the amount would be
    // 25.
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("20"));

    // A period is written where the charge lets it be typed (dates may skip), and kept elsewhere.
    const int di = form->MakeAKeyboardCharge("DI", false, 0, 0, TMoney(), QDate(2024, 6, 30), TMoney(), 1);
    const int mo = form->MakeAKeyboardCharge("MO", false, 0, 0, TMoney(), QDate(2024, 6, 30), TMoney(), 1);
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", di));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("PAID_THRU_DATE")->AsDate(), QDate(2024, 6, 30));
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", mo));
    // MO got the same date as DI but does not let its period be typed, so the date passed in is
    // ignored without an error.
    EXPECT_NE(module->UnpaidChargeBDS.FieldByName("PAID_THRU_DATE")->AsDate(), QDate(2024, 6, 30));
    form->SelectUnpaidCharge(mo);
    form->bbDeleteCharge->click();
    form->SelectUnpaidCharge(di);
    form->bbDeleteCharge->click();
    // The DI and MO charges are removed again, so the lists and the count after saving involve
    // only the W and FE charges.
    ASSERT_EQ(UnpaidIds(), QStringList({"101", "102", QString::number(unpaid)})) << Messages().toStdString();

    // Another D cannot be paid before the older ones: the new charge is gone, the rest is as it was.
    const TMoney applied = module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->AsCurrency();
    // A plain try block is used because the text of the refusal matters too, not just that
    // something was thrown.
    try {
        form->MakeAKeyboardCharge("D", true, 0, 0, TMoney(), QDate(), TMoney(), 1);
        ADD_FAILURE() << "the payment was not refused";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromLocal8Bit(e.what()), "Oldest Charges of this type must be paid first");
    }
    form->RefreshCharges();
    EXPECT_EQ(UnpaidIds(), QStringList({"101", "102", QString::number(unpaid)}));
    EXPECT_EQ(PaidIds(), QStringList({QString::number(paid)}));
    // The refused charge must leave no trace in the money either: the amount applied is the same
    // as before the attempt.
    EXPECT_EQ(module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->AsCurrency(), applied);

    EXPECT_THROW(form->MakeAKeyboardCharge("ZZ", true, 0, 0, TMoney(), QDate(), TMoney(), 1), EDatabaseError);
    // The count is read from the database before saving. The W and FE charges are not in it yet
    // and arrive only with the save, hence the expected increase of two.
    const int charges = Scalar("select count(*) from CHARGE where MEMBER_TABLE_ID = 7").toInt();
    AnswerOk();
    // 75.00 is exactly the amount of the paid W, so the payment typed matches what has been
    // applied.
    TypeAmount("75.00");
    form->SaveButton->click();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(Scalar("select count(*) from CHARGE where MEMBER_TABLE_ID = 7").toInt(), charges + 2)
        << "the paid W and the unpaid FE, not the refused D";
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CHARGE where CHARGE_TABLE_ID = %1 and PAYMENT_TABLE_ID is not null")
                         .arg(paid))
                  .toInt(),
              1);
}

TEST_F(ChargeGrids, TheSplitterKeepsBothPanelsUsableAndResetsToItsDefault) {
    form->resize(900, 900);
    QApplication::processEvents();
    QSplitter& splitter = *form->ChargeSplitter;
    QWidget* handle = splitter.handle(1);
    const int tab = form->PaymentSheet->contentsRect().height();
    auto dragTo = [&](int unpaidHeight) {
        // The handle is moved by the difference from the present height: with the unpaid panel at
        // 150, asking for 196 gives a move of 46 down. A negative difference moves it up.
        const int dy = unpaidHeight - splitter.sizes()[0];
        const QPoint centre = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, centre);
        QTest::mouseMove(handle, centre + QPoint(0, dy));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, centre + QPoint(0, dy));
        QApplication::processEvents();
    };
    const int total = splitter.sizes()[0] + splitter.sizes()[1];
    // Makes sure the valid drag fits. Without zoom the total must exceed 186 + 109 + 20 = 315, so
    // an unpaid panel of 196 leaves the paid one more than 119, above its minimum of 109.
    ASSERT_GT(total, ScaleToZoom(186) + ScaleToZoom(109) + 20);
    dragTo(ScaleToZoom(186) + 10);
    const QList<int> good = splitter.sizes();
    EXPECT_EQ(good[0], ScaleToZoom(186) + 10);
    struct Case {
        const char* what;
        int unpaid;
    };
    // Each case misses one minimum by 5 pixels; without zoom the unpaid panel would get 181 of
    // 186, or the paid one 104 of 109.
    for (const Case& c : {Case{"unpaid panel too small", ScaleToZoom(186) - 5},
                          Case{"paid panel too small", total - ScaleToZoom(109) + 5}}) {
        SCOPED_TRACE(c.what);
        dragTo(c.unpaid);
        // A drag past a limit goes back to the sizes held before it and does not stop at the
        // minimum.
        EXPECT_EQ(splitter.sizes(), good);
    }
    EXPECT_LE(splitter.sizes()[1], tab - 50);
    form->ResetSplitScreenItem->trigger();
    // The default of 150 is below the 186 a drag must leave, so the drag limit does not apply to
    // the reset.
    EXPECT_EQ(splitter.sizes()[0], ScaleToZoom(150));
}

}  // namespace
}  // namespace entry::test
