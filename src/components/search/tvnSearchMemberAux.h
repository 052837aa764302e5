#pragma once
// TtvnMemberAuxSearchForm: the member search with the postal carrier route and delivery point of
// each member, for the mailing screens.
#include "components/ComponentsExport.h"
#include "components/search/tvnSearchMember.h"

class OSTRIVO_COMPONENTS_EXPORT TtvnMemberAuxSearchForm : public TtvnMemberSearchForm {
    Q_OBJECT
public:
    explicit TtvnMemberAuxSearchForm(TtvnDBLookupDlg* owner);
};
