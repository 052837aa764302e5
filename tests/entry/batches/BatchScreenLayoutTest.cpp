// The layout check of the receipt-batch screen and its dialogs (see support/screens/ScreenLayoutCheck.h),
// on the dues fixture database with a few batches, one shared, one highlighted, and transactions.
#include "entry/batches/BatchDelete.h"
#include "entry/batches/BatchNGo.h"
#include "entry/receipts/ORVUReceiptBatch.h"
#include "entry/search/AdvancedSearchTrans.h"
#include "entry/search/SearchTrans.h"
#include <QDateEdit>
#include <QRadioButton>
#include "entry/batches/BatchNew.h"
#include "entry/batches/BatchSelection.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchForm.h"
#include "support/ModalDialogDriver.h"
#include "support/dues/DuesModuleFixture.h"
#include "support/screens/FixtureScreenCase.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace entry::test {
namespace {

// Puts the batch screen and the dialogs around it on display with known data and hands each to an
// inspection callback. SetUp fills the database, builds the main form, lists the batches,
// positions on batch 1 and shows the form. An entry of the case table then inspects that form,
// clicks one of its buttons to bring up a dialog, or builds a dialog itself. InspectModal serves
// the entries whose click opens a modal dialog. The table is run as one parameterised test per
// entry, with a stage set up anew for each.
class BatchScreenStage : public dues::test::DuesModuleFixture {
public:
    using DuesModuleFixture::module;
    using NoBDEFixture::database_;
    using NoBDEFixture::Exec;
    std::unique_ptr<TBatchNGoForm> screen;
    TPermissionRecord record;

    template <class Dialog>
    void InspectModal(const TInspectScreen& inspect, const std::function<void()>& open,
                      const std::function<void(Dialog*)>& prepare = {}) {
        // Set only inside the handler, so a click that opens no dialog fails the test instead of
        // passing without any inspection.
        bool shown = false;
        modal_dialogs::WhenModal<Dialog>([&](Dialog* dialog) {
            shown = true;
            if (prepare)
                prepare(dialog);
            // Lets pending layout and paint events run first, so the dialog is measured as prepare
            // left it.
            QApplication::processEvents();
            inspect(dialog);
            // Ends the modal loop; without it open() would not return.
            dialog->reject();
        });
        open();
        EXPECT_TRUE(shown);
    }

protected:
    void SetUp() override {
        DuesModuleFixture::SetUp();
        options[QStringLiteral("WorkingPeriod")] = QStringLiteral("03/2024");
        Exec("insert into TRANSACTION_BATCH_TYPE (BATCH_TYPE_CODE, DESCRIPTION, HIGHLIGHTED) values "
             "('MAIL', 'Mailed Payments', 'T')");
        Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_OWNER, RECONCILED, "
             "BATCH_PERIOD, BATCH_DATE, BATCH_TYPE_CODE, CHECK_NUMBER) values (10, 'FRONT DESK MARCH', 'CASHIER', 'F', "
             "'2024-03-31', '2024-03-04 09:12', 'MAIL', '100482')");
        // Batch 1 and member 7 come from the base fixture and are only updated here.
        Exec("update TRANSACTION_BATCH set BATCH_OWNER = 'CASHIER', BATCH_DATE = '2024-03-01 08:00' "
             "where TRANSACTION_BATCH_TABLE_ID = 1");
        Exec("update MEMBER set FIRST_NAME = 'CHRISTOPHER', MI = 'J' where MEMBER_TABLE_ID = 7");
        screen = std::make_unique<TBatchNGoForm>();
        // A clerk with full rights: every button is offered.
        screen->RightsUser = [] { return TBatchRightsUser{2, 2, 2, false}; };
        record.MyBatchesOnlyPermission = record.OpenBatchesOnlyPermission = true;
        record.UserPeriodPermission = prAny;
        record.UserPeriodPreference = prAny;
        // The form is given the address of record, so its fields must be set before the batches
        // are listed. As record is declared after screen, it would be destroyed first, which is
        // why TearDown resets the form explicitly.
        screen->Preferences = &record;
        screen->ResetBatches();
        screen->ShowBatchSelection();
        screen->LocateBatch(1);
        screen->DisplayTransactions(true);
        // expandedTo takes the larger value in each direction: a hint of 1000 by 500 gives 1000 by
        // 600.
        screen->resize(screen->sizeHint().expandedTo(QSize(900, 600)));
        screen->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        screen.reset();
        DuesModuleFixture::TearDown();
    }
};

using TBatchScreenCase = TFixtureScreenCase<BatchScreenStage>;

const TBatchScreenCase kBatchScreens[] = {
    {"BatchScreen", [](BatchScreenStage& stage, const TInspectScreen& inspect) { inspect(stage.screen.get()); }},
    {"BatchScreenLarge",
     [](BatchScreenStage& stage, const TInspectScreen& inspect) {
         // With a limit of 0 a batch holding even one transaction is over it, which brings up the
         // page for large batches in place of the grid.
         stage.screen->TransactionDisplayLimit = 0;
         stage.screen->DisplayTransactions(true);
         QApplication::processEvents();
         inspect(stage.screen.get());
     }},
    {"BatchDialog",
     [](BatchScreenStage& stage, const TInspectScreen& inspect) {
         stage.InspectModal<TBatchNewForm>(inspect, [&] { stage.screen->NewBatchBTN->click(); });
     }},
    {"BatchSelectionDialog",
     [](BatchScreenStage& stage, const TInspectScreen& inspect) {
         stage.InspectModal<TBatchSelectionDlg>(inspect, [&] { stage.screen->ModifyButton->click(); });
     }},
    {"BatchSearch",
     [](BatchScreenStage& stage, const TInspectScreen& inspect) {
         bool shown = false;
         stage.screen->FindBatchDlg->OnShow = [&](QObject*, TtvnSearchForm* form) {
             // The zero timer puts the inspection off until the form has finished showing. form is
             // captured by value because the parameter is gone by then, and as the timer's context
             // object it cancels the call if it is destroyed first.
             QTimer::singleShot(0, form, [&, form] {
                 shown = true;
                 QApplication::processEvents();
                 inspect(form);
                 form->CancelClick();
             });
         };
         stage.screen->FindBatchBTN->click();
         EXPECT_TRUE(shown);
     }},
    {"TransactionSearch",
     [](BatchScreenStage& stage, const TInspectScreen& inspect) {
         stage.InspectModal<TSearchTransForm>(inspect, [&] { stage.screen->FindTransBtn->click(); },
                                              [](TSearchTransForm* form) {
                                                  // A search across all batches is run first, so the
                                                  // form is inspected after a search and not just as
                                                  // it opens.
                                                  form->rbAllBatches->setChecked(true);
                                                  form->LastNameEdit->setText(QStringLiteral("K"));
                                                  form->SearchBtn->click();
                                              });
     }},
    {"AdvancedTransactionSearch",
     [](BatchScreenStage& stage, const TInspectScreen& inspect) {
         stage.Exec("update MEMBER set LAST_NAME_MIXED = 'Kane', FIRST_NAME_MIXED = 'Christopher' where MEMBER_TABLE_ID = 7");
         // Built here and shown without a modal loop, so it can be inspected directly, with no
         // handler and no reject.
         TAdvancedSearchTransDlg dialog;
         dialog.cbFilterTransDate->setChecked(true);
         // Far earlier than the 2024 dates set up above, so the filter is switched on but stays
         // wide.
         dialog.TransDateFrom->setDate(QDate(2000, 1, 1));
         dialog.show();
         dialog.RefreshClick();
         QApplication::processEvents();
         inspect(&dialog);
     }},
    {"ReceiptBatch",
     [](BatchScreenStage& stage, const TInspectScreen& inspect) {
         stage.InspectModal<TReceiptBatch>(inspect, [&] { stage.screen->ReceiptsBTN->click(); });
     }},
    {"BatchDeleteRun",
     [](BatchScreenStage& stage, const TInspectScreen& inspect) {
         // Shown for batch 1 but not started, as nothing here clicks its OK button.
         TBatchDeleteForm form(*stage.module, *stage.database_, 1, stage.screen.get());
         form.show();
         QApplication::processEvents();
         inspect(&form);
     }},
};

class BatchScreens : public BatchScreenStage, public ::testing::WithParamInterface<TBatchScreenCase> {};

// The fixture is itself the stage, so the case receives *this, already set up.
TEST_P(BatchScreens, FitTheirTextAndRights) { RunFixtureScreenCase<BatchScreenStage>(*this, GetParam()); }

// A further entry in kBatchScreens becomes a test of its own with no other change.
INSTANTIATE_TEST_SUITE_P(Layout, BatchScreens, ::testing::ValuesIn(kBatchScreens), ScreenCaseName());

}  // namespace
}  // namespace entry::test
