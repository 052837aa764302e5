// The layout check of the arrears screens and the note prompt (see support/screens/
// ScreenLayoutCheck.h), opened from the running program's main window on three members in arrears.
#include "support/entry/PaymentMainWindowFixture.h"
#include "entry/arrears/BatchInactiveProcessing.h"
#include "entry/arrears/BatchWithdrawalProcessing.h"
#include "entry/arrears/GetMeNoteInfo.h"
#include "framework/registry/Formutil.h"
#include "records/RecordsLibrary.h"
#include "support/screens/FixtureScreenCase.h"

#include <QAction>
#include <QApplication>

namespace {

// Seeds three members and starts the program as a clerk, so each case begins at a running main
// window. OpenScreen is made public here because the case functions below are not members and call
// it through a reference to the stage.
class ArrearsScreenStage : public PaymentMainWindowFixture {
public:
    using PaymentMainWindowFixture::OpenScreen;

protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        // The long double surname and first name give the grids wide text to fit. The members are
        // active, of type BA and paid through June 2020, far enough back to be in arrears whatever
        // day the test runs.
        for (int key : {31, 32, 33}) {
            db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, LAST_NAME_MIXED, FIRST_NAME_MIXED, "
                      "MEMBER_STATUS_CODE, MEMBER_TYPE_CODE, CARD_NUMBER, JOB_CLASS_CODE, CREDIT_BALANCE) values (?, "
                      "'OKONKWO-WASHINGTON', 'CHRISTOPHER', 'Okonkwo-Washington', 'Christopher', 'A', 'BA', ?, 'JRN', "
                      "12.5)",
                      {key, QStringLiteral("100%1").arg(key)});
            db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (?, 'D', "
                      "'2020-06-30')",
                      {key});
        }
        // A failed start ends SetUp with a fatal failure, so the test body is not run, and the
        // collected messages are printed as the cause.
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
};

using TArrearsScreenCase = TFixtureScreenCase<ArrearsScreenStage>;

const TArrearsScreenCase kArrearsScreens[] = {
    {"BatchTransferToInactive",
     [](ArrearsScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("BatchTransferToInactive1", "TBatchInactiveProcessingDlg"))
             inspect(screen);
     }},
    {"BatchTransferToWithdrawal",
     [](ArrearsScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("BatchTransfertoWithdrawal1", "TBatchWithdrawalProcessingDlg"))
             inspect(screen);
     }},
    {"ArrearsNotePrompt",
     [](ArrearsScreenStage&, const TInspectScreen& inspect) {
         // The prompt is built directly and filled with sample texts, so this case needs nothing
         // from the stage.
         TGetMeANoteDlg dialog;
         dialog.setWindowTitle(QStringLiteral("Member note"));
         dialog.PromptLabel->setText(
                 QStringLiteral("Do you want to generate a \"Drop\" note for each member included on the list."));
         dialog.Edit1->setText(QStringLiteral("Dropped from membership 03/15/2024"));
         dialog.SetYesNo(true);
         // The dialog is shown with show() because exec() would block until somebody answered.
         // Processing events lets the pending layout take place before the widgets are measured.
         dialog.show();
         QApplication::processEvents();
         inspect(&dialog);
     }},
};

// The stage already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ArrearsScreens : public ArrearsScreenStage, public ::testing::WithParamInterface<TArrearsScreenCase> {};

TEST_P(ArrearsScreens, FitTheirTextAndRights) { RunFixtureScreenCase<ArrearsScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, ArrearsScreens, ::testing::ValuesIn(kArrearsScreens), ScreenCaseName());

}  // namespace
