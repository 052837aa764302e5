#pragma once
// What both update-error dialogs share: the warning icon and update type, the error text, the radio
// group of reconcile actions, the grid of the record's fields (the value the user wanted, the value
// now in the database, the value first read), the two filters over it, and the correction of values
// in place. Each dialog arranges these itself, fills the rows from its own kind of failure and says
// which rows a filter keeps, what the original-value column shows and how a correction is written.
#include "components/ComponentsExport.h"
#include "db/writing/tvnconcurrency.h"
#include "platform/data/ChangeRecord.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class TField;
class TReconcileActionGroup;

// One row of the grid.
struct OSTRIVO_COMPONENTS_EXPORT TUpdateErrorFieldData {
    TField* Field = nullptr;
    QString NewValue;   // the value the user wanted
    QString OldValue;   // the value first read
    QString CurValue;   // the value now in the database
    QString EditValue;  // typed in the grid
    bool Edited = false;
    // The field's kind of conflict, where the failure tells it; none when the server reported no
    // value for the field.
    std::optional<TPostError> PostError;
};

class OSTRIVO_COMPONENTS_EXPORT TUpdateErrorForm : public QDialog {
    Q_OBJECT
public:
    ~TUpdateErrorForm() override;

    QLabel* IconImage;
    QLabel* Label1;
    QLabel* UpdateType;
    QLabel* ErrorLabel;
    QPlainTextEdit* ErrorMsg;
    TReconcileActionGroup* ActionGroup;
    QTableWidget* UpdateData;
    QCheckBox* ConflictsOnly;
    QCheckBox* ChangedOnly;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    const std::vector<TUpdateErrorFieldData>& DataFields() const { return dataFields_; }
    // Grid columns of the current, new and old values (0 when absent).
    int CurColIdx() const { return curColIdx_; }
    int NewColIdx() const { return newColIdx_; }
    int OldColIdx() const { return oldColIdx_; }
    // The action of the selected radio item.
    TReconcileAction SelectedAction() const;
    // Writes the text typed for every edited field into its data set field.
    void WriteCorrections();

    // Shows the dialog modally: raAbort unless closed with OK; for raCorrect the corrections are
    // written first.
    TReconcileAction Run();

    // The text of a value that was not given.
    static const QString& UnchangedText();

public slots:
    // Fills the grid from the rows that pass the filters, as the selected action shows them.
    void DisplayFieldValues();

protected:
    explicit TUpdateErrorForm(QWidget* parent);

    void showEvent(QShowEvent* event) override;

    // Whether the checked filters keep the row.
    virtual bool Shows(const TUpdateErrorFieldData& data) const = 0;
    // What the original-value column shows for the row under the selected action.
    virtual QString OldCellText(TReconcileAction action, const TUpdateErrorFieldData& data) const = 0;
    // Writes one corrected text into its field.
    virtual void WriteCorrection(TUpdateErrorFieldData& data) = 0;

    // For the descendants' set-up: the rows, the column titles and where each kind of value stands.
    std::vector<TUpdateErrorFieldData>& Rows() { return dataFields_; }
    void SetColumns(const QStringList& titles, int newColumn, int curColumn, int oldColumn);
    // The top row of both dialogs: the icon and the update type.
    QHBoxLayout* UpdateTypeRow();

private slots:
    void UpdateDataSelectCell(int row, int column);
    void UpdateDataSetEditText(QTableWidgetItem* item);

private:
    void SetCell(int row, int column, const QString& text, int dataIndex = -1);
    void WidenToColumns();

    std::vector<TUpdateErrorFieldData> dataFields_;
    int curColIdx_ = 0, newColIdx_ = 0, oldColIdx_ = 0;
    bool filling_ = false;
    bool widened_ = false;
};
