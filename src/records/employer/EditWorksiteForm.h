#pragma once
// The worksite editor ("Edit Worksite Form") that the shell's EditWorksiteDetails creates by its class
// name: one WORKSITE row of an employer with its location, phone and dates; OK posts it (written at
// once), Cancel leaves it to the caller to discard. The state is chosen from STATE (by country and
// code) and the county from COUNTY; a value not in the list may still be typed. The leaf also shows
// the row's archive flag.
#include "records/RecordsExport.h"
#include "shell/edition/WorksiteEditing.h"

class QLabel;
class QPushButton;
class TDataSource;
class TDBLookupCombo;
class TDBPictureEdit;
class TDBCheckBox;

class OSTRIVO_RECORDS_EXPORT TCustEditWorksiteForm : public TWorksiteDialog {
    Q_OBJECT
public:
    explicit TCustEditWorksiteForm(QWidget* parent = nullptr);
    ~TCustEditWorksiteForm() override;

    TDBPictureEdit* EmployerEdit;
    TDBPictureEdit* WorksiteCodeEdit;
    TDBPictureEdit* DescriptionEdit;
    TDBPictureEdit* Address1Edit;
    TDBPictureEdit* Address2Edit;
    TDBPictureEdit* CityEdit;
    TDBPictureEdit* StateEdit;
    TDBPictureEdit* ZipEdit;
    TDBPictureEdit* CountyEdit;
    TDBPictureEdit* PhoneEdit;
    TDBPictureEdit* FaxEdit;
    TDBPictureEdit* StartDateEdit;
    TDBPictureEdit* EndDateEdit;
    TDBLookupCombo* StateLookup;
    TDBLookupCombo* CountyLookup;
    QLabel* StateLabel;
    QLabel* ZipLabel;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // In Canada "State" reads "PROVINCE" and "Zip" reads "POSTAL CODE".
    void SetCanada(bool canada);

protected:
    class QFormLayout* Form;
    TDataSource* Source;
};

class OSTRIVO_RECORDS_EXPORT TEditWorksiteForm : public TCustEditWorksiteForm {
    Q_OBJECT
public:
    explicit TEditWorksiteForm(QWidget* parent = nullptr);
    TDBCheckBox* InactiveCheck;
};
