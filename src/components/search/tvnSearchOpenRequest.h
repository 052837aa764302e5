#pragma once
// TOpenRequestSearchForm: the open job requests, by employer, worksite and request number. A request
// is open here when its status row counts as open (REQUEST_STATUS.ACTIVE_STATUS 'T'), whatever its
// status code; a request whose employer or status has no row is never found.
#include "components/ComponentsExport.h"
#include "components/search/tvnSearchForm.h"

class TDBPictureEdit;

class OSTRIVO_COMPONENTS_EXPORT TOpenRequestSearchForm : public TtvnSearchForm {
    Q_OBJECT
public:
    explicit TOpenRequestSearchForm(TtvnDBLookupDlg* owner);

    TDBPictureEdit* EmployerCodeEdit;
    TDBPictureEdit* WorksiteCodeEdit;
    TDBPictureEdit* RequestIdEdit;

protected:
    void FormShow() override;
};
