#include "entry/EntryLibrary.h"

#include "components/search/tvnSearchFormRegistry.h"
#include "entry/applier/ApplyPayments.h"
#include "entry/arrears/BatchInactiveProcessing.h"
#include "entry/arrears/BatchWithdrawalProcessing.h"
#include "entry/billing/BillingStatementChoice.h"
#include "entry/billing/BillingStatementEdit.h"
#include "entry/batches/BatchNGo.h"
#include "entry/batches/tvnSearchBatch.h"
#include "entry/receipts/ReceiptPrinting.h"
#include "entry/payroll/PayrollDeductionForm.h"
#include "entry/payroll/tvnWorkingFeeMemberSearchForm.h"

#include "entry/member/MemberDuesCalcAdapter.h"
#include "entry/payment/DuesActivityDataForm.h"
#include "entry/payment/DuesActivityForm.h"
#include "entry/payment/QuickTransactionOpener.h"
#include "entry/receipts/TestReceipt.h"
#include "entry/receipts/ORVUReceiptBatch.h"
#include "entry/search/AdvancedSearchTrans.h"
#include "framework/registry/FormClassRegistry.h"
#include "records/RecordsLibrary.h"

void InstallEntryLibrary() {
    InstallRecordsLibrary();
    RegisterFormClass<TDuesActivityDataForm>();
    RegisterFormClass<TDuesActivityForm>();
    RegisterFormClass<TBatchNGoForm>();
    RegisterFormClass<TApplyPaymentsForm>();
    RegisterFormClass<TAdvancedSearchTransDlg>();
    RegisterFormClass<TReceiptBatch>();
    RegisterSearchFormClass<TtvnBatchSearchForm>();
    RegisterFormClass<TPayrollDeductionForm>();
    RegisterFormClass<TBatchInactiveProcessingDlg>();
    RegisterFormClass<TBatchWithdrawalProcessingDlg>();
    RegisterFormClass<TBillingStatementEditForm>();
    RegisterFormClass<TBillingStatementChoiceForm>();
    RegisterWorkingFeeMemberSearchForm();
    InstallQuickTransactionOpener();
    InstallMemberDuesCalc();
    InstallTestReceiptPrinter();
    InstallReceiptReprint();
}
