#pragma once
// "Find Payment Record": the member search over the members that have a payment row not yet
// finalized (the screen limits it to its batch with PAYROLL_BATCH_TABLE_ID). Registered by name so
// that the search dialog can create it.
#include "entry/EntryExport.h"
#include "components/search/CustORVUtvnSearchMember.h"

class OSTRIVO_ENTRY_EXPORT TtvnWorkingFeeMemberSearchForm : public TCustORVUtvnMemberSearchForm {
    Q_OBJECT
public:
    explicit TtvnWorkingFeeMemberSearchForm(TtvnDBLookupDlg* owner);

    TDBPictureEdit* PhoneEdit;
    TDBPictureEdit* ZipEdit;
    TDBPictureEdit* EmployeeIDEdit;
};

// Makes the form known to the search dialogs (once, by the entry library's installation).
OSTRIVO_ENTRY_EXPORT void RegisterWorkingFeeMemberSearchForm();
