#pragma once
// "Custom Member Select": the modal dialog in which a person sets the criteria of a custom selection of
// members for a report (status, local, type, paid-thru date, zip range, employer, class and report
// code), each switched on by its box. OK checks them (CheckMemberSelection) and keeps them for the
// user; the caller reads the boxes and controls afterwards.
#include "framework/forms/tvnScaledForm.h"
#include "reports/ReportsExport.h"
#include "reports/dialogs/MemberSelectCheck.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TtvnDBLookupComboDlg;

class OSTRIVO_REPORTS_EXPORT TCustomMemberSelectForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustomMemberSelectForm(QWidget* parent = nullptr);

    QCheckBox *cbStatus, *cbLocal, *cbType, *cbPTD, *cbZip, *cbZipThru, *cbEmployer, *cbClass, *cbReportCode,
        *cbExcludeArchivedRecords;
    TtvnDBLookupComboDlg *StatusComboDlg, *TypeComboDlg, *EmpComboDlg, *ClassComboDlg, *ReportCodeComboDlg;
    QLineEdit *LocalNumberEdit, *ZipFromEdit, *ZipToEdit;
    QComboBox* PTDTypeCombo;
    QDateEdit* PTDSpin;
    QPushButton *bbOK, *bbCancel;

    // The values as the controls hold them.
    TMemberSelectValues Values() const;
    // The checks of OK: the first problem marks its control red, focuses it and is shown; false then.
    bool CheckAndKeep();
    // The saved criteria of the user, and the enabling that follows them.
    void LoadSaved();
    void Save();

private:
    void UpdateEnabling();
};
