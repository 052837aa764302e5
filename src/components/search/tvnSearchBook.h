#pragma once
// TtvnBookSearchForm: the registration search that screens name, with the card and registration
// numbers as edits and quick searches; it keeps the book choice between uses.
#include "components/ComponentsExport.h"
#include "components/search/JRtvnSearchBook.h"

class OSTRIVO_COMPONENTS_EXPORT TtvnBookSearchForm : public TJRtvnBookSearchForm {
    Q_OBJECT
public:
    explicit TtvnBookSearchForm(TtvnDBLookupDlg* owner);

    TDBPictureEdit* CardNumberEdit;
    TDBPictureEdit* RegistrationNumberEdit;

protected:
    void FormShow() override;
};
