#pragma once
// TtvnOvExpEmployerSearchForm: the employer search of the referral screens: employers by code, name
// or federal tax id, inactive ones only when "Search &All" is ticked (the choice is kept between
// uses), with "&New" when the dialog searches to go to a record.
#include "components/ComponentsExport.h"
#include "components/search/tvnSearchForm.h"

class QCheckBox;
class QPushButton;
class TcsPropertySaver;
class TDBPictureEdit;

class OSTRIVO_COMPONENTS_EXPORT TtvnOvExpEmployerSearchForm : public TtvnSearchForm {
    Q_OBJECT
public:
    explicit TtvnOvExpEmployerSearchForm(TtvnDBLookupDlg* owner);

    TDBPictureEdit* EmployerCodeEdit;
    TDBPictureEdit* EmployerNameEdit;
    TDBPictureEdit* TaxIdEdit;
    QCheckBox* SearchAllCBX;
    QPushButton* AltInsertButton;
    TcsPropertySaver* PropertySaver;
    QString ActiveRecordFilter = QStringLiteral("INACTIVE_RECORD=F");

    void SearchBtnClick() override;

protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
};
