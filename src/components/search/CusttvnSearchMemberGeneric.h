#pragma once
// TTCustomtvnMemberGenericSearchForm: the base of the member searches. It takes from the main window
// whether member ids are stored enciphered, and then enciphers a typed government number the same
// way for the search on E_MEMBER_ID.
#include "components/ComponentsExport.h"
#include "components/search/tvnSearchForm.h"

class OSTRIVO_COMPONENTS_EXPORT TTCustomtvnMemberGenericSearchForm : public TtvnSearchForm {
    Q_OBJECT
public:
    explicit TTCustomtvnMemberGenericSearchForm(TtvnDBLookupDlg* owner);

protected:
    void EncodeSSNSearchValue(const QString& value, QString& encoded) const override;
};

// The main window's EncryptedSSN setting: the published property of the first top-level window
// that has one; false when none has.
OSTRIVO_COMPONENTS_EXPORT bool MainWindowEncryptedSSN();
