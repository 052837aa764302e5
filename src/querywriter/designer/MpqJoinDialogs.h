#pragma once
// The joins canvas's dialogs: "Join Tables" edits one join line (its type, the pair's comparison and
// an added or replacing condition); "Add Table" hands a chosen table to the canvas, staying open
// for more.
#include "querywriter/QuerywriterExport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class TmpqJoin;
class TmpqJoinField;
class TmpqJoinsEditor;
class TmpqModel;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqJoin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMpqJoin(QWidget* parent = nullptr);
    // The sides, the sentences naming both tables in capitals, the operator, the condition, the type.
    void Fill(TmpqJoin& join, TmpqJoinField& field);

    TmpqModel* DataModel = nullptr;
    TmpqJoinsEditor* Canvas = nullptr;
    int JoinType = 0;
    QLabel *labLeftTable = nullptr, *labLeftField = nullptr, *labRightTable = nullptr, *labRightField = nullptr;
    QRadioButton *labInnerJoin = nullptr, *labLeftJoin = nullptr, *labRightJoin = nullptr;
    QComboBox* cmbJoinOper = nullptr;
    QPlainTextEdit* AddedJoinConditionMemo = nullptr;
    QCheckBox* chkNoDefault = nullptr;

    // Refuses an outer join where the model writes joins in WHERE on a dialect that cannot.
    void accept() override;

private:
    void Delete();
};

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqAddTable : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMpqAddTable(QWidget* parent = nullptr);
    // One database entry (the model's name, or "Data Model"), the model's table aliases sorted, no
    // "Show:" choice.
    void FillForQuery(TmpqModel& model);
    // The model's databases and the "Show:" choice; the tables come from the chosen database.
    void FillForModel(TmpqModel& model);
    // The chosen database's tables, user or system tables or stored procedures (data-model mode).
    void cmbDatabaseClick();
    // Hands the selected table to the canvas as a drop at (10, 10).
    void AddSelected();

    TmpqJoinsEditor* Canvas = nullptr;
    QComboBox* cmbDatabase = nullptr;
    QListWidget* lstTables = nullptr;
    QGroupBox* grpShow = nullptr;
    QRadioButton *radUser = nullptr, *radSystem = nullptr, *radProcedures = nullptr;

private:
    TmpqModel* listedModel_ = nullptr;
};
