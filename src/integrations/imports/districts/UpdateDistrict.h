#pragma once
// "Update District Tables": a district range file, the kind of districts it holds and whether the
// kind's old rows go first; "Update" loads it (see DistrictLoader.h) with a progress window and
// says how it ended.
#include "framework/forms/tvnScaledForm.h"
#include "integrations/IntegrationsExport.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class OSTRIVO_INTEGRATIONS_EXPORT TUpdateDistrictDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TUpdateDistrictDlg(QWidget* parent = nullptr);

    QLabel* FileLabel;
    QLineEdit* FileNameEdit;
    QPushButton* BrowseButton;
    QButtonGroup* UpdateTypeGroup;  // ids 0 to 3 in the order of the items
    QRadioButton* CongressionalRadio;
    QRadioButton* StateHouseRadio;
    QRadioButton* StateSenateRadio;
    QRadioButton* CountiesRadio;
    QCheckBox* ClearOldCheck;
    QPushButton* UpdateButton;
    QPushButton* CancelButton;
    QPushButton* CloseButton;

    void BrowseClick();
    void UpdateClick();

private:
    void EnableUpdate();
    QString folder_;
};
