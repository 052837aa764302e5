// Charge entry on the payment screen: charges by code, the quantity and its debounce, the quantity
// rules, paying and unpaying by button, and the colours of the charge flags.
#include "support/entry/PaymentScreenFixture.h"
#include "entry/payment/SplitChargeForm.h"
#include "support/ModalDialogDriver.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

namespace entry::test {
namespace {

using Charges = PaymentScreenFixture;

// Member 7 starts with two unpaid D charges of 40.00 each. The W at 25.00 brings the footer to
// 105.00, and the FE at 10.00 then brings it to 115.00. The lower-case w is typed on purpose: the
// code has to be found whatever its case.
TEST_F(Charges, ACodeTypedAddsTheChargeAndAnUnknownCodeAddsNothing) {
    // A description of its own for W, set before the screen opens, lets the check of grid column 2
    // prove that the text comes from the charge type.
    Exec("update CHARGE_TYPE set DESCRIPTION = 'Working dues' where CHARGE_CODE = 'W'");
    StartOnMember7();
    TypeCode("w");
    ASSERT_EQ(UnpaidCodes(), QStringList({"D", "D", "W"})) << Messages().toStdString();
    EXPECT_EQ(form->UnpaidChargeGrid->item(2, 6)->text(), "25.00");
    EXPECT_EQ(form->UnpaidChargeGrid->item(2, 2)->text(), "Working dues") << "the type's description";
    EXPECT_EQ(form->UnpaidFooterLabel->text(), "105.00");
    EXPECT_EQ(form->ChargeQuantitySpin->value(), 1) << "the new charge is the current row";

    TypeCode("FE");  // a code without a period type (the list keeps the engine's order)
    EXPECT_EQ(UnpaidCodes(), QStringList({"D", "D", "FE", "W"})) << Messages().toStdString();
    EXPECT_EQ(form->UnpaidFooterLabel->text(), "115.00");

    TypeCode("ZZ");
    EXPECT_EQ(Messages(), "No record found in Charge Type Table for charge code: ZZ");
    EXPECT_EQ(UnpaidCodes(), QStringList({"D", "D", "FE", "W"}));
    // The unchanged grid alone would not show an insert or edit that was begun for the unknown
    // code and never ended, so the dataset's state is checked as well.
    EXPECT_FALSE(module->UnpaidChargeBDS.IsEditing());
}

// Typing over the code of a charge replaces the charge: the old row is deleted and a new one is
// made. A charge that may not be deleted therefore has to keep its code, and the second half
// checks this in the dataset as well as in the grid.
TEST_F(Charges, ACodeTypedOverAChargeReplacesItButNeverACannotDeleteCharge) {
    // Bit 4 is the "Cannot Delete" flag. It goes on charge 101 before the screen loads the member,
    // so the row on the screen already carries it.
    Exec("update CHARGE set CONTROL_FLAG = 4 where CHARGE_TABLE_ID = 101");
    StartOnMember7();
    TypeCode("FE");
    ASSERT_EQ(UnpaidCodes(), QStringList({"D", "D", "FE"}));
    // The charge just added is the dataset's current record, so its id can be read here without a
    // search.
    const int fee = module->UnpaidChargeBDS.FieldByName("CHARGE_TABLE_ID")->AsInteger();
    // Setting the text of the code cell raises the same item change as an edit in the grid. The
    // charge must be selected first because the row is taken from the grid's current row. A failed
    // ASSERT here leaves the lambda but not the test.
    auto typeOver = [this](int charge, const char* code) {
        ASSERT_TRUE(form->SelectUnpaidCharge(charge));
        form->UnpaidChargeGrid->item(form->UnpaidChargeGrid->currentRow(), 1)->setText(QString::fromLatin1(code));
    };

    // The FE's id has to disappear along with its code, which tells a replacement from a renamed
    // row. The footer agrees: 80.00 for the two D charges plus 25.00 for W, with nothing left of
    // the FE's 10.00.
    typeOver(fee, "w");
    EXPECT_EQ(UnpaidCodes(), QStringList({"D", "D", "W"})) << Messages().toStdString();
    EXPECT_FALSE(UnpaidIds().contains(QString::number(fee)));
    EXPECT_EQ(form->UnpaidFooterLabel->text(), "105.00");

    TDialogTestHook::Reset();
    // The refusal is shown as a message, and this handler answers it with OK.
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    typeOver(101, "W");
    EXPECT_EQ(Messages(), "This charge cannot be deleted, so its code cannot be changed.");
    EXPECT_TRUE(UnpaidIds().contains("101"));
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_CODE")->AsString(), "D");
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CONTROL_FLAG")->AsInteger(), 4) << "its flags are not cleared";
    EXPECT_EQ(UnpaidCodes(), QStringList({"D", "D", "W"})) << "the grid shows the old code again";
}

// The list offers the member's standard charges (not group "H") unless "Show All" is pressed; with none
// standard the clerk is asked first.
TEST_F(Charges, NewChargeChoosesByDescriptionAmongTheStandardCharges) {
    // Moving FE to group H makes it the one code known to be missing from the standard list and
    // present after "Show All".
    Exec("update CHARGE_TYPE set CHARGE_GROUP_CODE = 'H' where CHARGE_CODE = 'FE'");
    StartOnMember7();
    QStringList offered, offeredAll;
    // The driver is set up before the button is clicked, because the click does not return until
    // the modal dialog has closed. The offered codes are copied out while the dialog still exists.
    modal_dialogs::WhenModal<QDialog>([&](QDialog* dialog) {
        auto* list = dialog->findChild<QTableWidget*>("ChargeList");
        offered = Column(*list, 1);
        dialog->findChild<QPushButton*>("ShowAllButton")->click();
        offeredAll = Column(*list, 1);
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, 1)->text() == "FE")
                list->setCurrentCell(row, 0);
        dialog->accept();
    });
    form->bbNewCharge->click();
    EXPECT_FALSE(offered.contains("FE")) << offered.join(' ').toStdString();
    EXPECT_TRUE(offered.contains("W"));
    EXPECT_TRUE(offeredAll.contains("FE"));
    EXPECT_EQ(UnpaidCodes(), QStringList({"D", "D", "FE"})) << Messages().toStdString();
    EXPECT_FALSE(module->ShowAllCharges) << "the next list starts with the standard charges again";

}

// An Alt key the screen has no command for (GoTo pressed once the member search had already closed)
// leaves no letter in the code box; a code typed after it is taken as typed.
TEST_F(Charges, AnAltKeyWithoutACommandTypesNothingIntoTheCodeBox) {
    StartOnMember7();
    QLineEdit* box = form->ChargeTypeLookup;
    box->setFocus();
    QApplication::processEvents();
    QTest::keyClick(box, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(box->text(), QString());
    // A letter left behind by the Alt key would show up here as "gw" in place of "w".
    QTest::keyClicks(box, "w");
    EXPECT_EQ(box->text(), "w");
}

// The code box's drop-down offers the standard codes that start with what was typed; scrolling in it
// adds nothing, choosing with Enter adds the charge once.
TEST_F(Charges, TheCodeBoxDropDownOffersStandardCodesAndAChoiceAddsTheChargeOnce) {
    Exec("update CHARGE_TYPE set CHARGE_GROUP_CODE = 'H' where CHARGE_CODE = 'FE'");
    StartOnMember7();
    QLineEdit* box = form->ChargeTypeLookup;
    // Focus has to come first: QLineEdit connects its completer when it receives the focus, and
    // without that a choice in the list would not reach the box.
    box->setFocus();
    QApplication::processEvents();
    auto* completer = box->completer();
    ASSERT_NE(completer, nullptr);
    QStringList offered;
    for (int row = 0; row < form->ChargeCodeModel->rowCount(); ++row)
        offered << form->ChargeCodeModel->item(row, 0)->text();
    EXPECT_TRUE(offered.contains("W")) << offered.join(' ').toStdString();
    EXPECT_FALSE(offered.contains("FE")) << "group H is not a standard charge";

    QTest::keyClicks(box, "w");
    QApplication::processEvents();
    QAbstractItemView* list = completer->popup();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(completer->completionCount(), 1);
    // Down and Up move the highlight through the popup without choosing anything, so the unpaid
    // charges must still be the two D.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(UnpaidCodes(), QStringList({"D", "D"})) << "moving through the list adds nothing";
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    // A single W shows that the Enter was not counted twice, once as the choice in the list and
    // once as a code typed in the box.
    EXPECT_EQ(UnpaidCodes(), QStringList({"D", "D", "W"})) << Messages().toStdString();

    // A click on a code of the list adds it too.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_TRUE(list->isVisible());
    // This takes the first code on offer, whichever it is, so the check below counts rows and
    // names no code: two D, the W and this one make 4.
    const QModelIndex fe = completer->completionModel()->index(0, 0);
    // The completer's signal is emitted directly in place of a mouse click on the popup.
    emit completer->activated(fe.data().toString());
    QApplication::processEvents();
    EXPECT_EQ(UnpaidCodes().size(), 4) << UnpaidCodes().join(' ').toStdString();

    // Enter while the list is open but nothing is chosen in it takes the typed code.
    box->clear();
    QTest::keyClicks(box, "w");
    QApplication::processEvents();
    ASSERT_TRUE(list->isVisible());
    // With no current index in the popup, Enter has no choice to take and must fall back on the
    // "w" in the box, which makes the fifth charge.
    list->setCurrentIndex(QModelIndex());
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(UnpaidCodes().size(), 5) << UnpaidCodes().join(' ').toStdString();
}

TEST_F(Charges, WithNoStandardChargeNewChargeAsksFirst) {
    // With every charge type in group H, no standard charge is left for the member and the
    // question has to come.
    Exec("update CHARGE_TYPE set CHARGE_GROUP_CODE = 'H'");
    StartOnMember7();
    bool listShown = false;
    // Should the list open in spite of the No, its modal loop would run this timer, which records
    // the fact and closes the dialog so that the click below can return.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            listShown = true;
            dialog->reject();
        }
    });
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrNo);
    form->bbNewCharge->click();
    EXPECT_EQ(Messages(), "No \"standard\" charges are available for this member. Continue anyway?");
    EXPECT_FALSE(listShown) << "No ends it";
    EXPECT_EQ(UnpaidCodes(), QStringList({"D", "D"}));
}

// The timer is fired by hand, so the debounce is tested without waiting. Two keys make one change:
// the quantity goes from 1 straight to 12, and 12 times 25.00 is 300.00. Recomputing at each key
// would have run twice, first for a quantity of 1.
TEST_F(Charges, DigitsTypedQuicklyRecomputeOnceWhenTheTimerFires) {
    StartOnMember7();
    TypeCode("W");
    form->ChargeQuantitySpin->setFocus();
    // Selecting the text makes the first digit replace the 1 already in the box; otherwise the
    // digits would be added to it.
    form->ChargeQuantitySpin->selectAll();
    Key(form->ChargeQuantitySpin, Qt::Key_1, "1");
    Key(form->ChargeQuantitySpin, Qt::Key_2, "2");
    EXPECT_TRUE(timer->active);
    EXPECT_EQ(timer->interval, 400);
    EXPECT_EQ(form->QuantityChangesRun, 0) << "nothing recomputed while typing";
    EXPECT_EQ(form->UnpaidChargeGrid->item(2, 6)->text(), "25.00");

    timer->Fire();
    EXPECT_EQ(form->QuantityChangesRun, 1);
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_QUANTITY")->AsInteger(), 12);
    EXPECT_EQ(form->UnpaidChargeGrid->item(2, 5)->text(), "12");
    EXPECT_EQ(form->UnpaidChargeGrid->item(2, 6)->text(), "300.00") << Messages().toStdString();
}

// Leaving the box must not lose a quantity that still waits for the timer. The change runs at
// once, 3 times 25.00 being 75.00, and the timer is stopped so that it does not run the same
// change again.
TEST_F(Charges, LeavingTheQuantityWhileTheTimerRunsRecomputesAtOnce) {
    StartOnMember7();
    TypeCode("W");
    form->ChargeQuantitySpin->setFocus();
    form->ChargeQuantitySpin->selectAll();
    Key(form->ChargeQuantitySpin, Qt::Key_3, "3");
    ASSERT_TRUE(timer->active);
    form->QuantityEditLeft();
    EXPECT_FALSE(timer->active);
    EXPECT_EQ(form->QuantityChangesRun, 1);
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_QUANTITY")->AsInteger(), 3);
    EXPECT_EQ(form->UnpaidChargeGrid->item(2, 6)->text(), "75.00");

    // A key that is not a digit runs the change at once; an unchanged quantity recomputes nothing.
    Key(form->ChargeQuantitySpin, Qt::Key_Return);
    // The count stays at 1 because the row already holds the quantity 3.
    EXPECT_EQ(form->QuantityChangesRun, 1);
}

// MO and DI are set up alike, each with one charge of quantity -1 and a later one of quantity 1.
// They differ in the flag 0x1000 on charge 305, and there the mixed signs are accepted.
TEST_F(Charges, TheQuantityRulesMinimumOneAndOneSignPerCode) {
    AddUnpaid(301, "OT", nullptr, 1, "5", 0x100000);
    AddUnpaid(302, "MO", "2024-01-31", -1, "-10");
    AddUnpaid(303, "MO", "2024-02-29", 1, "10");
    AddUnpaid(304, "DI", "2024-01-31", -1, "-10");
    AddUnpaid(305, "DI", "2024-02-29", 1, "10", 0x1000);
    StartOnMember7();
    struct Case {
        int charge, typed, kept;
        const char* warning;
    };
    // The third number is what the box holds after the check. For 301 a 0 is raised to 1. For 303
    // both 2 and 0 end as -1, the sign of charge 302 of the same code.
    const Case cases[] = {
        {301, 0, 1, "This charge quantity must be at least 1"},
        {301, 2, 2, ""},
        {303, 2, -1, "Unpaid Charges of the same type must be all negative or all positive"},
        {303, 0, -1, "Unpaid Charges of the same type must be all negative or all positive"},
        {302, -3, -3, ""},
        {305, 2, 2, ""},  // dates may skip: mixed signs allowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "charge " << c.charge << " typed " << c.typed);
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        ASSERT_TRUE(form->SelectUnpaidCharge(c.charge));
        form->ChargeQuantitySpin->setValue(c.typed);
        form->CheckChargeQuantity();
        EXPECT_EQ(form->ChargeQuantitySpin->value(), c.kept);
        // Where the check corrects the box, the field must hold the corrected quantity too, or the
        // refused one could still be saved.
        if (c.kept != c.typed) {
            EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_QUANTITY")->AsInteger(), c.kept) << "the row follows";
        }
        EXPECT_EQ(Messages(), c.warning);
        // An edit left open would carry this case's quantity into the next one, and charges 301
        // and 303 are each used twice.
        if (module->UnpaidChargeBDS.IsEditing())
            module->UnpaidChargeBDS.Cancel();
    }
}

// Charges 101 and 102 are both D at 40.00, and 101 is the older. This is why 102 is refused while
// 101 is unpaid, and why 40.00 remains in the footer once 101 has moved.
TEST_F(Charges, PayAndUnpayByButtonMoveTheChargeBetweenTheGrids) {
    StartOnMember7();
    // The engine's rule: the oldest of a code first.
    ASSERT_TRUE(form->SelectUnpaidCharge(102));
    form->unpaidChargePaySB->click();
    EXPECT_EQ(Messages(), "Oldest Charges of this type must be paid first");
    EXPECT_EQ(UnpaidIds(), QStringList({"101", "102"}));

    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    form->unpaidChargePaySB->click();
    EXPECT_EQ(UnpaidIds(), QStringList({"102"}));
    EXPECT_EQ(PaidIds(), QStringList({"101"}));
    EXPECT_TRUE(form->UnpayAllButton->isEnabled());
    EXPECT_EQ(form->UnpaidFooterLabel->text(), "40.00");

    ASSERT_TRUE(form->SelectPaidCharge(101));
    form->paidChargeUnpaySB->click();
    EXPECT_EQ(UnpaidIds(), QStringList({"101", "102"}));
    EXPECT_TRUE(PaidIds().isEmpty());
    EXPECT_FALSE(form->UnpayAllButton->isEnabled());

    // Here 102 may go over as well, since no older D stays behind unpaid.
    form->PayAllButton->click();
    EXPECT_TRUE(UnpaidIds().isEmpty()) << Messages().toStdString();
    EXPECT_EQ(PaidIds().size(), 2);
    form->UnpayAllButton->click();
    EXPECT_EQ(UnpaidIds().size(), 2);
}

TEST_F(Charges, RowsAreColouredByTheirFlags) {
    const QColor pink(255, 64, 128), orange(255, 128, 1);
    // The period member says whether the charge's code has a period type. An invalid QColor means
    // that the cell keeps its normal background.
    struct Case {
        int flag;
        bool period;
        const char* field;
        QColor colour;
    };
    // The combined flags fix which colour wins. Pink for 0x4 beats yellow for 0x8000, but gives
    // way to yellow for 0x20 and to green for 0x400. Orange belongs to one column per flag, and
    // there it beats green: with 0x20000 and 0x400 the unit cost is orange while the amount stays
    // green.
    const Case cases[] = {
        {0, true, "CHARGE_CODE", QColor()},
        {0x8000, true, "CHARGE_CODE", QColor(Qt::yellow)},
        {0x8000 | 0x4, true, "CHARGE_CODE", pink},
        {0x4 | 0x20, true, "CHARGE_CODE", QColor(Qt::yellow)},
        {0x4 | 0x400, true, "CHARGE_CODE", QColor(Qt::green)},
        {0x1000, true, "PAID_THRU_DATE", orange},
        {0x1000, false, "PAID_THRU_DATE", QColor()},  // "C" and "Z" codes have no period column
        {0x1000, true, "CHARGE_CODE", QColor()},
        {0x20000, true, "CHARGE_UNIT_COST", orange},
        {0x20000 | 0x2, true, "CHARGE_UNIT_COST", QColor()},
        {0x20000 | 0x400, true, "CHARGE_UNIT_COST", orange},
        {0x20000 | 0x400, true, "CHARGE_AMOUNT", QColor(Qt::green)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCustDuesActivityForm::UnpaidCellColour(c.flag, c.period, c.field), c.colour)
            << std::hex << c.flag << " " << c.field;

    // On the grid: a "Cannot Delete" charge is pink; a count code's period cell is never orange.
    AddUnpaid(301, "CT", nullptr, 1, "5", 0x4 | 0x1000);
    StartOnMember7();
    ASSERT_TRUE(form->SelectUnpaidCharge(301));
    // The row is looked up after the selection because the engine's order decides where charge 301
    // appears.
    const int row = form->UnpaidChargeGrid->currentRow();
    EXPECT_EQ(form->UnpaidChargeGrid->item(row, 1)->background().color(), pink);
    EXPECT_EQ(form->UnpaidChargeGrid->item(row, 3)->background().color(), pink);
    EXPECT_FALSE(form->CodeHasPeriodType("CT"));
    EXPECT_TRUE(form->CodeHasPeriodType("MO"));
}

// The split itself is the engine's; here a stand-in records the amount and changes the charge as a
// split would, so that Cancel has something to undo.
TEST_F(Charges, PayingPartOfAChargeTakesAtMostItsAmountAndCancelLeavesNothing) {
    // The engine's own edit of a charge (the clerk may edit only the latest of a code).
    auto SetAmountOf101 = [this](TMoney amount) {
        // Charge 101 is not the latest D, so the edit needs this flag around it to count as the
        // engine's own. It is taken back after the Post so that the clerk's rule applies again.
        module->MovingCharge = true;
        ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
        module->UnpaidChargeBDS.Edit();
        module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->SetAsCurrency(amount);
        module->UnpaidChargeBDS.Post();
        module->MovingCharge = false;
    };
    // 1024 is the flag 0x400. Charge 101 gets it and 102 does not, and this is the difference the
    // two checks of the Pay Part button rely on.
    Exec("update CHARGE set CONTROL_FLAG = 1024 where CHARGE_TABLE_ID = 101");
    std::vector<TMoney> splits;
    form->SplitCharge = [&](TMoney amount) {
        splits.push_back(amount);
        SetAmountOf101(Money("40") - amount);
    };
    StartOnMember7();
    ASSERT_TRUE(form->SelectUnpaidCharge(102));
    EXPECT_FALSE(form->PayPartButton->isEnabled()) << "102 may not be paid in parts";
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    ASSERT_TRUE(form->PayPartButton->isEnabled());
    // The depth is noted before any dialog opens, so the later checks compare against it and need
    // not know how many save points the screen itself holds.
    const int depth = module->SavePointDepth();

    struct Case {
        const char* typed;
        bool accepted;
    };
    // One cent above the amount owed is refused and the exact amount is accepted. The refusal has
    // to come first, because the accepted split brings charge 101 down to 0.
    for (const Case& c : {Case{"40.01", false}, Case{"40.00", true}}) {
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        bool stillOpen = false;
        modal_dialogs::WhenModal<TSplitchargeForm>([&](TSplitchargeForm* dialog) {
            dialog->PayAmountDBEdit->setText(QString::fromLatin1(c.typed));
            dialog->OKButton->click();
            // A refused amount leaves the dialog open, and it must then be cancelled here or the
            // click on the button would never return.
            stillOpen = dialog->isVisible();
            if (stillOpen)
                dialog->CancelButton->click();
        });
        form->PayPartButton->click();
        EXPECT_EQ(stillOpen, !c.accepted) << c.typed;
        EXPECT_EQ(Messages(), c.accepted ? "" : "Amount paid must be less than the total amount owed.") << c.typed;
        EXPECT_EQ(module->SavePointDepth(), depth) << "the dialog's marks are gone";
    }
    // One entry for two attempts shows that the refused 40.01 never reached the split.
    ASSERT_EQ(splits.size(), 1u);
    EXPECT_EQ(splits[0], Money("40")) << "the equal amount";
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("0"));

    // Cancel after the split ran inside the dialog returns the charge to where it was when the dialog opened.
    ASSERT_TRUE(form->SelectUnpaidCharge(101));
    // The charge stands at 0 when this dialog opens. The amount of 99 is written inside it, so
    // Cancel must bring back 0 and not the 40 from before the accepted split.
    modal_dialogs::WhenModal<TSplitchargeForm>([&](TSplitchargeForm* dialog) {
        SetAmountOf101(Money("99"));
        dialog->CancelButton->click();
    });
    form->PayPartButton->click();
    // The charge is located again so that the check does not depend on where the undo left the
    // cursor.
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
    EXPECT_EQ(module->UnpaidChargeBDS.FieldByName("CHARGE_AMOUNT")->AsCurrency(), Money("0"));
    EXPECT_EQ(module->SavePointDepth(), depth);
}

}  // namespace
}  // namespace entry::test
