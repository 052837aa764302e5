#pragma once
// The program's standard answer to a row that a batch apply could not write: a modal dialog titled
// after the data set that shows the error, lists the row's fields with the value the user wanted, the
// value now in the database and the value first read, and lets the user choose a reconcile action,
// optionally correcting values in place. This library installs it as the database layer's reconcile
// dialog (db/writing/ReconcileErrorDialogHook.h) through InstallComponentLibrary.
#include "db/writing/ReconcileErrorDialogHook.h"
#include "platform/data/ChangeRecord.h"

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TClientDataSet;
class TField;
class TReconcileActionGroup;

// One row of the dialog.
struct TReconcileFieldData {
    TField* Field = nullptr;
    QString NewValue;
    QString OldValue;
    QString CurValue;
    QString EditValue;
    bool Edited = false;
};

class TtvnDefaultReconcileErrorForm : public QDialog {
    Q_OBJECT
public:
    TtvnDefaultReconcileErrorForm(TClientDataSet* dataSet, TUpdateKind updateKind, const QString& errorMessage,
                                  const QString& errorContext = QString(), QWidget* parent = nullptr);
    ~TtvnDefaultReconcileErrorForm() override;

    QLabel* Label1;
    QLabel* UpdateType;
    QLabel* IconImage;
    QLabel* Label2;
    QPlainTextEdit* ErrorMsg;
    TReconcileActionGroup* ActionGroup;
    QTableWidget* UpdateData;
    QCheckBox* ConflictsOnly;
    QCheckBox* ChangedOnly;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    const std::vector<TReconcileFieldData>& DataFields() const { return dataFields_; }
    // Grid columns of the current, new and old values (0 when absent).
    int CurColIdx() const { return curColIdx_; }
    int NewColIdx() const { return newColIdx_; }
    int OldColIdx() const { return oldColIdx_; }
    TReconcileAction SelectedAction() const;
    // Gives every edited field its edited text as the new value to send.
    void WriteCorrections();

    // The text a value is shown with: "<Unchanged>" when not assigned, "(Binary)" for binary fields,
    // else the value as text (a conversion error's message when it does not convert).
    static QString ValueText(const TField& field, const QVariant& value, bool assigned);

public slots:
    void DisplayFieldValues();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void UpdateDataSelectCell(int row, int column);
    void UpdateDataSetEditText(QTableWidgetItem* item);

private:
    void BuildLayout();
    void FormCreate(const QString& errorMessage, const QString& errorContext);
    void SetCell(int row, int column, const QString& text, int dataIndex = -1);

    TClientDataSet* dataSet_;
    TUpdateKind updateKind_;
    std::vector<TReconcileFieldData> dataFields_;
    int curColIdx_ = 0, newColIdx_ = 0, oldColIdx_ = 0;
    bool filling_ = false;
};

// Shows the dialog modally and returns the action: raAbort unless closed with OK; for raCorrect the
// edited values have become the fields' new values.
TReconcileAction ShowReconcileErrorDialog(TClientDataSet* dataSet, TUpdateKind updateKind,
                                          const EDatabaseError& reconcileError, const QString& context = QString());

// The dialog as the database layer asks it.
class TtvnDefaultReconcileErrorDialog : public TReconcileErrorDialog {
public:
    TReconcileAction Execute(TClientDataSet& dataSet, TUpdateKind updateKind, const EDatabaseError& error,
                             const QString& context) override;
};

// Installs the dialog for the database layer (part of InstallComponentLibrary).
void InstallDefaultReconcileErrorForm();
