/*
 * Makes the entry screens known to the rest of the program through a single call.
 * InstallEntryLibrary installs the records library first, then registers the form classes by type,
 * and last runs the installers that features supply for themselves. It opens no form itself; it
 * only hands types to the registries and calls the other installers.
 */
#include "entry/EntryLibrary.h"

#include "components/search/tvnSearchFormRegistry.h"
#include "entry/applier/ApplyPayments.h"
#include "entry/arrears/BatchInactiveProcessing.h"
#include "entry/arrears/BatchWithdrawalProcessing.h"
#include "entry/billing/BillingStatementChoice.h"
#include "entry/billing/BillingStatementEdit.h"
#include "entry/batches/BatchNGo.h"
#include "entry/maintenance/CustChargesBatches.h"
#include "entry/maintenance/CustDataSurg.h"
#include "entry/maintenance/DelOldHistory.h"
#include "entry/maintenance/ORVUTransMedic.h"
#include "entry/maintenance/TaxSummary.h"
#include "entry/maintenance/TransHistoryDetails.h"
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
#include "entry/setup/jobclasses/AdvancedContractForm.h"
#include "entry/setup/jobclasses/EmployerReinstatementWaiver.h"
#include "entry/setup/jobclasses/IOJobClassCodesForm.h"
#include "entry/setup/jobclasses/JobClassAndRateForm.h"
#include "entry/setup/jobclasses/SetPayRates.h"
#include "entry/setup/charges/ChargeSetupInstall.h"
#include "entry/batches/MainWindowBatchReports.h"
#include "framework/registry/FormClassRegistry.h"
#include "records/RecordsLibrary.h"

// Keeps no flag of having run, so a second call repeats each registration. An exception from one
// step skips the steps after it.
void InstallEntryLibrary() {
    InstallRecordsLibrary();
    // The class is a template argument, so its header must be included above, and a renamed form
    // fails at build time here. A new form needs both its include and its line.
    RegisterFormClass<TDuesActivityDataForm>();
    RegisterFormClass<TDuesActivityForm>();
    RegisterFormClass<TBatchNGoForm>();
    RegisterFormClass<TApplyPaymentsForm>();
    RegisterFormClass<TAdvancedSearchTransDlg>();
    RegisterFormClass<TReceiptBatch>();
    // Goes through the search-form registration, not the general one used for its neighbours.
    RegisterSearchFormClass<TtvnBatchSearchForm>();
    RegisterFormClass<TPayrollDeductionForm>();
    RegisterFormClass<TBatchInactiveProcessingDlg>();
    RegisterFormClass<TBatchWithdrawalProcessingDlg>();
    RegisterFormClass<TBillingStatementEditForm>();
    RegisterFormClass<TJobClassAndRateForm>();
    RegisterFormClass<TIOJobClassCodesForm>();
    RegisterFormClass<TAdvancedContractForm>();
    RegisterFormClass<TAddPayRateForm>();
    RegisterFormClass<TEmployerReinstateWaiverDlg>();
    RegisterFormClass<TChargesBatchesForm>();
    RegisterFormClass<TDelOldHistoryForm>();
    RegisterFormClass<TTransHistoryDetailsForm>();
    RegisterFormClass<TTaxSummaryDlg>();
    RegisterFormClass<TORVUTransMedicForm>();
    RegisterFormClass<TDataSurgeryForm>();
    RegisterFormClass<TBillingStatementChoiceForm>();
    // From here on the features register themselves through their own functions, so what they set
    // up is changed in their sources and not in this list.
    RegisterWorkingFeeMemberSearchForm();
    InstallQuickTransactionOpener();
    InstallMemberDuesCalc();
    InstallTestReceiptPrinter();
    InstallReceiptReprint();
    InstallChargeSetupScreens();
    InstallMainWindowBatchReports();
}
