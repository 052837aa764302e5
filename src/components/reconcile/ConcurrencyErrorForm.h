#pragma once
// The conflict dialog of an edit that someone else changed meanwhile: the record's fields side by side
// (the user's value, the server's current value, the value when the edit began) and the choice of how
// the record is reconciled. ShowConcurrencyError (db/writing/tvnconcurrency.h) shows it when the data
// set's rules ask for the user; InstallComponentLibrary installs it there.
#include "db/writing/tvnconcurrency.h"

#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TField;
class TReconcileActionGroup;

// One row of the dialog.
struct TConcurrencyFieldData {
    TField* Field = nullptr;
    QString NewValue;   // the user's text
    QString OldValue;   // the text when the edit began
    QString CurValue;   // the server's current text
    QString EditValue;  // typed in the grid
    bool Edited = false;
    // The field's kind of conflict; none when the server reported no value for it.
    std::optional<TPostError> PostError;
};

class TConcurrencyErrorForm : public QDialog {
    Q_OBJECT
public:
    explicit TConcurrencyErrorForm(const TConcurrencyConflict& conflict, QWidget* parent = nullptr);
    ~TConcurrencyErrorForm() override;

    QLabel* Label1;
    QLabel* UpdateType;
    QLabel* Label3;
    QLabel* IconImage;
    QTableWidget* UpdateData;
    TReconcileActionGroup* ActionGroup;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QCheckBox* ConflictsOnly;
    QPlainTextEdit* ErrorMsg;
    QCheckBox* ChangedOnly;

    const std::vector<TConcurrencyFieldData>& DataFields() const { return dataFields_; }
    // Grid columns of the server's current value, the user's value and the value when the edit began
    // (0: no such column).
    int CurColIdx() const { return curColIdx_; }
    int NewColIdx() const { return newColIdx_; }
    int OldColIdx() const { return oldColIdx_; }

    // The action of the selected radio item.
    TReconcileAction SelectedAction() const;
    // Writes the text typed for every edited field into its data set field.
    void WriteCorrections();

public slots:
    void DisplayFieldValues();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void UpdateDataSelectCell(int row, int column);
    void UpdateDataSetEditText(QTableWidgetItem* item);

private:
    void FormCreate();
    void BuildLayout();
    bool Passes(const TConcurrencyFieldData& data) const;
    void SetCell(int row, int column, const QString& text, int dataIndex = -1);

    TConcurrencyConflict conflict_;
    std::vector<TConcurrencyFieldData> dataFields_;
    int curColIdx_ = 0, newColIdx_ = 0, oldColIdx_ = 0;
    bool filling_ = false;
};

// The dialog as ShowConcurrencyError asks it: modal, raAbort unless closed with OK, the corrections
// written for raCorrect.
class TConcurrencyErrorFormDialog : public TConcurrencyErrorDialog {
public:
    TReconcileAction Execute(const TConcurrencyConflict& conflict) override;
};

// Installs the dialog for ShowConcurrencyError (part of InstallComponentLibrary).
void InstallConcurrencyErrorForm();
