#pragma once
// "Auto-Generate" of the payroll-deduction screen: the wizard chooses the source, then the rows are
// generated from it (an import file or the association service read into the import set first, the
// service's records validated before anything is generated), and the batch records the source. No
// payment screen is opened; errors reach the caller, a declined question ends silently (EAbort).
#include "entry/EntryExport.h"

class TORVUEXPPayrollDeductionForm;
class TORVUPayrollDeductGenPaymentsDlg;

// Shows the wizard and, when it is accepted, generates.
OSTRIVO_ENTRY_EXPORT void GeneratePaymentsFromWizard(TORVUEXPPayrollDeductionForm& screen);
// The generation behind an accepted wizard.
OSTRIVO_ENTRY_EXPORT void GenerateFromAcceptedWizard(TORVUEXPPayrollDeductionForm& screen,
                                                     TORVUPayrollDeductGenPaymentsDlg& wizard);
