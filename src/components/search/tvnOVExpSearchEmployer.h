#pragma once
// TtvnOvExpEmployerSearchForm: the employer search of the referral screens. It is the employer search
// (TtvnEmployerSearchForm) in the referral screens' layout: the archive switch reads "Search &All".
#include "components/ComponentsExport.h"
#include "components/search/CusttvnEmployerSearchForm.h"

class OSTRIVO_COMPONENTS_EXPORT TtvnOvExpEmployerSearchForm : public TtvnEmployerSearchForm {
    Q_OBJECT
public:
    explicit TtvnOvExpEmployerSearchForm(TtvnDBLookupDlg* owner);
};
