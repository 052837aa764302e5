#pragma once
// The designer's small dialogs: where a changed query is saved ("Save Method"), one of the diagram's
// tables ("Choose Table"), and a data-model table's alias, name and database ("Rename Table").
#include "querywriter/QuerywriterExport.h"
#include "querywriter/dialogs/MrwScaledForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqSave : public TMrwScaledForm {
    Q_OBJECT
public:
    enum TStatus { StatusCancel = 0, StatusForm = 1, StatusFile = 2, StatusNoSave = 3 };
    explicit TfrmMpqSave(QWidget* parent = nullptr);

    int Status = StatusForm;
    QRadioButton *radForm = nullptr, *radFile = nullptr;
    QLabel *imgForm = nullptr, *imgFile = nullptr;
    QPushButton *cmdYes = nullptr, *cmdNo = nullptr, *cmdCancel = nullptr;
};

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqChooseTable : public TMrwScaledForm {
    Q_OBJECT
public:
    explicit TfrmMpqChooseTable(QWidget* parent = nullptr);
    QComboBox* TableNameCombo = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr;
};

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqRename : public TMrwScaledForm {
    Q_OBJECT
public:
    explicit TfrmMpqRename(QWidget* parent = nullptr);
    QLineEdit *edtAlias = nullptr, *edtName = nullptr, *edtDatabase = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr;
    // The first blank of alias, name and database is named and the dialog stays open.
    void cmdOkClick();
};
