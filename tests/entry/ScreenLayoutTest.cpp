// The layout check of the payment screen and its dialogs (see support/screens/ScreenLayoutCheck.h):
// each row opens the screen on the dues fixture database with a transaction of member 7 on it, both
// charge grids filled, and hands the screen (or the dialog it opens) to the check. A new screen of
// the payment subsystem joins by adding a row to kPaymentScreens.
#include "support/entry/PaymentScreenFixture.h"

#include "components/dialogs/DetailEditForm.h"
#include "entry/applier/ApplyPayments.h"
#include "entry/payment/PaymentTypeDialog.h"
#include "entry/payment/SplitChargeForm.h"
#include "entry/payment/edition/ChargeDialogForm.h"
#include "entry/payment/edition/PaymentLegendDlg.h"
#include "entry/payment/quickpay/QuickPayPanel.h"
#include "entry/payment/quickpay/QuickPaySetupForm.h"
#include "support/ModalDialogDriver.h"
#include "entry/search/SearchTrans.h"
#include "support/screens/FixtureScreenCase.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QStyleOptionViewItem>
#include <QTabWidget>

namespace entry::test {
namespace {

// Brings the payment screen, its tabs and its dialogs into one state after another and hands each
// to a layout inspection. The stage adds long names, extra charges and payment types in SetUp; its
// helpers fill the grids, pick a tab or catch a modal dialog. It makes fixture members public
// because the rows of kPaymentScreens are functions outside the class. PaymentScreens runs those
// rows as parameterised tests, while three tests on the stage itself measure the columns of the
// split dialog, the charge lookup and the transaction search.
class PaymentScreenStage : public PaymentScreenFixture {
public:
    using PaymentScreenFixture::AddSplitCharge301;
    using PaymentScreenFixture::Exec;
    using PaymentScreenFixture::form;
    using PaymentScreenFixture::Messages;
    using PaymentScreenFixture::module;
    using PaymentScreenFixture::database_;

    // The screen on a new transaction of member 7 with charges both to pay and paid, and the amount
    // received typed.
    void FillBothGrids() {
        // The ASSERT macros return from the function they stand in, so this helper has to be void.
        StartOnMember7();
        ASSERT_TRUE(form->SelectUnpaidCharge(101));
        form->PayCurrentCharge();
        ASSERT_TRUE(form->SelectUnpaidCharge(202));
        form->PayCurrentCharge();
        // Charge 101 is 40.00 and charge 202 is 1250.00, so 1290.00 balances the two paid charges
        // exactly.
        TypeAmount("1290.00");
        // Charges 101 and 202 have moved across; 102, 201 and 203 are left to pay, so both grids
        // have rows to measure.
        ASSERT_GT(form->UnpaidChargeGrid->rowCount(), 1) << Messages().toStdString();
        ASSERT_EQ(form->PaidChargeGrid->rowCount(), 2) << Messages().toStdString();
        // Pending layout and paint events are run first, so that the sizes are settled when the
        // caller inspects the screen.
        QApplication::processEvents();
    }
    void ShowTab(QWidget* sheet, const TInspectScreen& inspect) {
        // Filling comes before the choice of tab because starting a transaction brings the payment
        // tab to the front and would undo it.
        FillBothGrids();
        form->DuesActivityPageControl->setCurrentWidget(sheet);
        QApplication::processEvents();
        inspect(form.get());
    }
    // A dialog the screen opens modally, inspected from inside its loop and then rejected.
    template <class Dialog>
    void InspectModal(const TInspectScreen& inspect, const std::function<void()>& open,
                      const std::function<void(Dialog*)>& prepare = {}) {
        // If the dialog never opens, the callback does not run and nothing is inspected. This flag
        // turns that silence into a failure after open() returns.
        bool shown = false;
        // The callback is registered before open() because a modal dialog holds open() in its own
        // event loop until it is closed.
        modal_dialogs::WhenModal<Dialog>([&](Dialog* dialog) {
            shown = true;
            // An empty std::function tests false, so callers with no extra step leave it out.
            // Events are processed after it so that what it changed is laid out before the
            // inspection.
            if (prepare)
                prepare(dialog);
            QApplication::processEvents();
            inspect(dialog);
            // Rejecting ends the dialog's loop and lets open() return; without it the test would
            // wait here for ever.
            dialog->reject();
        });
        open();
        EXPECT_TRUE(shown) << Messages().toStdString();
    }

protected:
    void SetUp() override {
        // The base SetUp comes first because the lines below need its form and database. The data
        // is written before a case starts its transaction, so that the screen reads the long
        // texts.
        PaymentScreenFixture::SetUp();
        // The size the main window's client area gives the screen when it opens: its own size hint.
        form->resize(form->sizeHint());
        QApplication::processEvents();
        // The names, descriptions and amounts of a real roll, long enough to show a clipped column.
        Exec("update MEMBER set LAST_NAME = 'OKONKWO-WASHINGTON', FIRST_NAME = 'CHRISTOPHER' where MEMBER_TABLE_ID = 7");
        // These codes are changed by update, so a code missing from CHARGE_TYPE is passed over
        // without an error and gets no description.
        const std::pair<const char*, const char*> descriptions[] = {
            {"D", "Monthly Membership Dues"}, {"W", "Working Dues Assessment"}, {"MO", "Monthly Building Fund"},
            {"QT", "Quarterly Strike Fund"},  {"CT", "Death Benefit Assessment"}, {"OT", "Reinstatement Fee"},
            {"FE", "Card Processing Fee"}};
        for (const auto& [code, description] : descriptions)
            Exec(QStringLiteral("update CHARGE_TYPE set DESCRIPTION = '%2' where CHARGE_CODE = '%1'")
                     .arg(QString::fromLatin1(code), QString::fromLatin1(description)));
        AddUnpaid(201, "MO", "2024-01-31", 1, "25.00");
        // FillBothGrids pays this charge and types an amount that includes its 1250.00, so the two
        // figures have to change together.
        AddUnpaid(202, "QT", "2024-03-31", 1, "1250.00");
        // This charge is given no date, unlike the two before it.
        AddUnpaid(203, "OT", nullptr, 1, "100.00");
        // The history and payment type cases refer to the code CK, so its description is put in
        // place here.
        Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION) values ('CK', 'Personal Check')");
        Exec("insert into PAYMENT_TYPE (PAYMENT_TYPE_CODE, DESCRIPTION) values ('CA', 'Cash')");
    }
};

using TPaymentScreenCase = TFixtureScreenCase<PaymentScreenStage>;

// The tab is given as a pointer to a form member because no form exists yet when the table is
// built. Each use makes a plain function that fits a table row, and the pointer is applied to the
// stage's form when the case runs.
template <QWidget* TCustDuesActivityForm::*Sheet>
void RunTab(PaymentScreenStage& stage, const TInspectScreen& inspect) {
    // get() supplies the raw pointer because the standard smart pointers do not overload the ->*
    // operator.
    stage.ShowTab(stage.form.get()->*Sheet, inspect);
}

// A row pairs a case name with a function that takes the stage and the inspection. It writes its
// data before opening the batch or transaction that reads it, and calls inspect while the state is
// still on the screen.
const TPaymentScreenCase kPaymentScreens[] = {
    {"PaymentScreen", RunTab<&TCustDuesActivityForm::PaymentSheet>},
    {"PaymentNoTransaction",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         // As the screen opens on the batch, before New.
         stage.form->OpenBatch(1, false);
         // This is the locked-down state: a batch is open, but the tabs and Save are disabled
         // until there is a transaction.
         stage.form->StartWithNoTrans();
         QApplication::processEvents();
         inspect(stage.form.get());
     }},
    {"PaymentClosedTransaction",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         // A saved payment of a batch closed since: the screen read-only.
         stage.Exec("update TRANSACTION_BATCH set RECONCILED = 'T' where TRANSACTION_BATCH_TABLE_ID = 1");
         // The batch is marked before it is opened, so the screen finds it closed when it loads
         // transaction 500.
         stage.form->OpenBatch(1, false);
         stage.form->OpenTransActionAndDetails(500);
         // Without this check the case could inspect an ordinary editable screen and still pass.
         ASSERT_TRUE(stage.form->FormClosed);
         QApplication::processEvents();
         inspect(stage.form.get());
     }},
    {"PaymentActivityTab", RunTab<&TCustDuesActivityForm::ActivitySheet>},
    {"PaymentHistoryTab",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         // The rows are written as bracketed tuples for reading. mid(1) drops the opening bracket
         // and chopped(1) the closing one, so ('2024-02-29', 'DUES_TYPE_CODE', 'FULL') supplies
         // the last three values after 7 and 'D'.
         for (const char* row : {"('2024-01-31', 'MEMBER_TYPE_CODE', 'A')", "('2024-01-31', 'MEMBER_STATUS_CODE', 'ACTIVE')",
                                 "('2024-02-29', 'PAYMENT_TYPE_CODE', 'CK')", "('2024-02-29', 'DUES_TYPE_CODE', 'FULL')"})
             stage.Exec(QStringLiteral("insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, "
                                       "FIELD_CODE, PARAMETER_STRING) values (7, 'D', %1)")
                            .arg(QString::fromLatin1(row).mid(1).chopped(1)));
         stage.ShowTab(stage.form->MemberSheet, inspect);
     }},
    {"PaymentNotesTab",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         stage.Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE_DATE, NOTE_TYPE_CODE, NOTE, PRIORITY, "
                    "HOT, STAFF_CODE) values (1, 7, '2024-02-01', 'D', 'Called about the quarterly strike fund', 'T', "
                    "'F', 'CASHIER')");
         // The note belongs to member 7, whose transaction ShowTab starts, so it is written before
         // this call.
         stage.ShowTab(stage.form->NotesSheet, inspect);
     }},
    {"PaymentTemplateSaved",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         // The paid charges saved as the member's template: Repeat Template is offered.
         stage.FillBothGrids();
         // click() does nothing on a disabled button, so the state is asserted first; otherwise
         // the cause would be hidden behind the next check.
         ASSERT_TRUE(stage.form->SaveTemplateButton->isEnabled());
         stage.form->SaveTemplateButton->click();
         ASSERT_TRUE(stage.form->RepeatTemplateButton->isEnabled()) << stage.Messages().toStdString();
         inspect(stage.form.get());
     }},
    {"PaymentSplitCharge",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         // The charge is added before the transaction starts, so that it is among the unpaid ones
         // when the grid is filled.
         stage.AddSplitCharge301();
         // The hook ignores the amount: the dialog is inspected and rejected, so no split has to
         // be carried out.
         stage.form->SplitCharge = [](TMoney) {};
         stage.FillBothGrids();
         ASSERT_TRUE(stage.form->SelectUnpaidCharge(301));
         ASSERT_TRUE(stage.form->PayPartButton->isEnabled());
         // This first opening ends in a rejection, so the second one below meets the same selected
         // charge.
         stage.InspectModal<TSplitchargeForm>(inspect, [&] { stage.form->PayPartButton->click(); });
         // With the charge's earlier payments and adjustments shown.
         stage.InspectModal<TSplitchargeForm>(inspect, [&] { stage.form->PayPartButton->click(); },
                                              [](TSplitchargeForm* dialog) { dialog->ShowDetailCheck->click(); });
     }},
    {"PaymentChargeByDescription",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         stage.FillBothGrids();
         stage.InspectModal<QDialog>(inspect, [&] { stage.form->bbNewCharge->click(); });
     }},
    {"PaymentChargeItems",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         stage.FillBothGrids();
         bool shown = false;
         // The hook takes over the showing of this window, so InspectModal is not needed: the
         // window is shown without a loop of its own, inspected, and reported as cancelled.
         stage.form->DialogHost.ShowChargeItemsWindow = [&](TDetailEditForm& window) {
             shown = true;
             window.show();
             QApplication::processEvents();
             inspect(&window);
             return mrCancel;
         };
         ASSERT_TRUE(stage.form->SelectUnpaidCharge(102));
         stage.form->ViewChargeItems(true);
         // The inspection happens inside the hook, so a hook that was never called would otherwise
         // go unnoticed.
         EXPECT_TRUE(shown);
     }},
    {"PaymentFindTransaction",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         stage.form->OpenBatch(1, false);
         // The search is opened with no transaction on the screen, which shows that Find needs
         // only an open batch.
         stage.form->StartWithNoTrans();
         stage.InspectModal<QDialog>(inspect, [&] { stage.form->FindTransButton->click(); });
     }},
    {"PaymentVoided",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         // A voided payment: the pink status, the screen read-only.
         stage.Exec("update MEMBER_TRANSACTION set STATUS = 8192 where TRANSACTION_TABLE_ID = 500");
         stage.form->OpenBatch(1, false);
         stage.form->OpenTransActionAndDetails(500);
         // This confirms that the status written above reached the screen, so the case does not
         // inspect an ordinary payment by mistake.
         ASSERT_EQ(stage.form->StatusLabel->text(), "Voided") << stage.Messages().toStdString();
         QApplication::processEvents();
         inspect(stage.form.get());
     }},
    {"PaymentQuickEntry",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         stage.FillBothGrids();
         // The button is enabled by hand because a click on a disabled one would open nothing and
         // InspectModal would report the dialog as not shown.
         stage.form->DuesDialog->setEnabled(true);
         stage.InspectModal<TChargeDialogForm>(inspect, [&] { stage.form->DuesDialog->click(); });
     }},
    {"PaymentDocumentsTab",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         stage.Exec("insert into DOCUMENT_TYPE (DOCUMENT_TYPE_CODE, DESCRIPTION) values ('ACTIVITY', 'Activity')");
         stage.ShowTab(stage.form->DocumentsSheet, inspect);
     }},
    {"PaymentColorLegend",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         stage.FillBothGrids();
         stage.InspectModal<TPaymentLegendDlg>(inspect, [&] { stage.form->LegendBtn->click(); });
     }},
    {"PaymentQuickPayPanel",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         // The generic screen's quick-pay mode, with a list of three rows.
         stage.form->SetQuickPayFieldList(QStringLiteral("\"D\",\"MO\",\"QT\""));
         stage.form->UseQuickPay = true;
         stage.form->PrepareQuickPay();
         stage.FillBothGrids();
         QApplication::processEvents();
         inspect(stage.form.get());
     }},
    {"PaymentQuickPaySetup",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         stage.form->SetQuickPayFieldList(QStringLiteral("\"D\",\"MO\""));
         stage.form->UseQuickPay = true;
         // The setup button sits on the quick-pay panel, so the mode is prepared before the button
         // is reached below.
         stage.form->PrepareQuickPay();
         stage.FillBothGrids();
         stage.InspectModal<TQuickPaySetupForm>(inspect,
                                                [&] { stage.form->QuickPayPanel->QuickPaySetupButton->click(); });
     }},
    {"PaymentTypeEdit",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         // A saved payment of a batch closed since: only its type and number may change.
         stage.Exec("update PAYMENT set PAYMENT_TYPE_CODE = 'CK', CHECK_NUMBER = '100482' where PAYMENT_TABLE_ID = 600");
         stage.Exec("update TRANSACTION_BATCH set RECONCILED = 'T' where TRANSACTION_BATCH_TABLE_ID = 1");
         stage.form->OpenBatch(1, false);
         stage.form->OpenTransActionAndDetails(500);
         ASSERT_TRUE(stage.form->FormClosed);
         // The closed batch makes the screen read-only, and this setting is what still allows the
         // type and number to be edited. It comes before trigger(), which does nothing on a
         // disabled action.
         stage.form->SetAlwaysAllowPayTypeEdit(true);
         stage.InspectModal<TCustEditPayTypeAndNumberDlg>(inspect, [&] { stage.form->EditPayTypeItem->trigger(); });
     }},
    {"ApplyPayments",
     [](PaymentScreenStage& stage, const TInspectScreen& inspect) {
         // This dialog takes the database instead of the payment form. It is shown without a modal
         // loop, so nothing has to reject it, and as a local it is gone before the stage is.
         TApplyPaymentsForm dialog(nullptr, stage.database_.get());
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
     }},
};

// The detail of the split dialog: its two grids show every column without scrolling sideways.
TEST_F(PaymentScreenStage, TheSplitDialogsDetailShowsEveryColumnOfItsGrids) {
    AddSplitCharge301();
    form->SplitCharge = [](TMoney) {};
    FillBothGrids();
    ASSERT_TRUE(form->SelectUnpaidCharge(301));
    // Findings are gathered and compared as one string, so a single run reports both grids if both
    // are too narrow.
    QStringList cut;
    InspectModal<TSplitchargeForm>(
        [&](QWidget* screen) {
            // The cast holds because InspectModal hands over the very TSplitchargeForm it caught.
            auto* dialog = static_cast<TSplitchargeForm*>(screen);
            for (QTableWidget* grid : {dialog->PastPaymentsGrid, dialog->AdjustmentsGrid})
                if (grid->horizontalHeader()->length() > grid->viewport()->width())
                    cut << QStringLiteral("%1: %2 of %3").arg(grid->objectName()).arg(grid->viewport()->width())
                               .arg(grid->horizontalHeader()->length());
        },
        [&] { form->PayPartButton->click(); }, [](TSplitchargeForm* dialog) { dialog->ShowDetailCheck->click(); });
    EXPECT_EQ(cut.join(u'\n').toStdString(), "");
}

// "Lookup Charge by Description" shows each description and code whole, without scrolling sideways,
// also after "Show All".
TEST_F(PaymentScreenStage, TheChargeLookupShowsEachDescriptionWhole) {
    // This description is longer than those written in SetUp, so it sets the width that the list
    // has to find.
    Exec("insert into CHARGE_TYPE (CHARGE_CODE, DESCRIPTION, PRIORITY) "
         "values ('RF', 'Retiree Fund Voluntary Contribution (Monthly)', 20)");
    FillBothGrids();
    QStringList cut;
    InspectModal<QDialog>(
        [&](QWidget* screen) {
            auto* list = screen->findChild<QTableWidget*>(QStringLiteral("ChargeList"));
            // A failed ASSERT leaves only this lambda, so InspectModal still rejects the dialog
            // and the test can end.
            ASSERT_NE(list, nullptr);
            screen->findChild<QPushButton*>(QStringLiteral("ShowAllButton"))->click();
            QApplication::processEvents();
            // A nearly empty list would pass the width checks without proving much.
            ASSERT_GT(list->rowCount(), 5);
            if (list->horizontalHeader()->length() > list->viewport()->width())
                cut << QStringLiteral("columns %1 of %2").arg(list->viewport()->width()).arg(list->horizontalHeader()->length());
            QStyleOptionViewItem option;
            // initFrom takes the palette, font metrics and direction from the list, so the size
            // hints are worked out for this widget and not for a default one.
            option.initFrom(list);
            // Columns that fit the viewport may still cut their text, so each cell is measured as
            // well. A cell that needs 310 in a column of 280 is reported with both numbers.
            for (int row = 0; row < list->rowCount(); ++row)
                for (int column = 0; column < list->columnCount(); ++column) {
                    const QModelIndex index = list->model()->index(row, column);
                    const int need = list->itemDelegate()->sizeHint(option, index).width();
                    if (need > list->columnWidth(column))
                        cut << QStringLiteral("\"%1\" needs %2, has %3")
                                   .arg(index.data().toString()).arg(need).arg(list->columnWidth(column));
                }
        },
        [&] { form->bbNewCharge->click(); });
    EXPECT_EQ(cut.join(u'\n').toStdString(), "");
}

// The transaction search of the open batch shows each transaction's number and member whole.
TEST_F(PaymentScreenStage, TheTransactionSearchShowsEachTransactionWhole) {
    // The working period is set to March 2024, the period of batch 1.
    options[QStringLiteral("WorkingPeriod")] = QStringLiteral("03/2024");
    Exec("update TRANSACTION_BATCH set BATCH_OWNER = 'CASHIER' where TRANSACTION_BATCH_TABLE_ID = 1");
    // With transaction 500 this makes two in batch 1, which the row count check below relies on.
    Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
         "TRANSACTION_NUMBER) values (501, 8, 1, '651')");
    form->OpenBatch(1, false);
    form->StartWithNoTrans();
    QStringList cut;
    // The search button is pressed in the prepare step, which runs before the inspection, so the
    // result grid is filled when it is measured.
    InspectModal<TSearchTransForm>(
        [&](QWidget* screen) {
            auto* grid = screen->findChild<QTableWidget*>(QStringLiteral("ResultGrid"));
            ASSERT_NE(grid, nullptr);
            ASSERT_GT(grid->rowCount(), 1);
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int column = 0; column < grid->columnCount(); ++column) {
                    // A hidden column has no text to show, and item() returns null for a cell that
                    // was never set, so both are passed over before the text is read.
                    if (grid->isColumnHidden(column) || !grid->item(row, column))
                        continue;
                    const QString text = grid->item(row, column)->text();
                    // The width of the text in the grid's own font is compared with the column's
                    // width.
                    const int need = grid->fontMetrics().horizontalAdvance(text);
                    if (need > grid->columnWidth(column))
                        cut << QStringLiteral("\"%1\" needs %2, has %3").arg(text).arg(need).arg(grid->columnWidth(column));
                }
        },
        [&] { form->FindTransButton->click(); }, [](TSearchTransForm* search) { search->SearchBtn->click(); });
    EXPECT_EQ(cut.join(u'\n').toStdString(), "");
}

// Adding the parameter in a class of its own lets TEST_P pass the object as the stage and
// GetParam() as the row, while the TEST_F tests above use the stage without a parameter.
class PaymentScreens : public PaymentScreenStage, public ::testing::WithParamInterface<TPaymentScreenCase> {};

// gtest builds a new fixture object for each row and runs SetUp again, so a row does not depend on
// widgets or hooks that another row set on its form.
TEST_P(PaymentScreens, FitTheirTextAndRights) { RunFixtureScreenCase<PaymentScreenStage>(*this, GetParam()); }

// ValuesIn takes the whole array, so its rows become tests without being listed here, and
// ScreenCaseName() supplies their names.
INSTANTIATE_TEST_SUITE_P(Layout, PaymentScreens, ::testing::ValuesIn(kPaymentScreens), ScreenCaseName());

}  // namespace
}  // namespace entry::test
