#pragma once
// The edition layer of the member search: the card number edit, and "Include Archived Members in
// Search" in place of "Search All", with a no-match text that says which members were searched.
#include "components/ComponentsExport.h"
#include "components/search/CusttvnSearchMember.h"

class OSTRIVO_COMPONENTS_EXPORT TCustORVUtvnMemberSearchForm : public TCustomtvnMemberSearchForm {
    Q_OBJECT
public:
    explicit TCustORVUtvnMemberSearchForm(TtvnDBLookupDlg* owner);

    TDBPictureEdit* CardNumberEdit;
    QCheckBox* AltSearchAllCBX;

    void SearchBtnClick() override;
};
