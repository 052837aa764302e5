#pragma once
// "Value Editor": the floating property window of the query editor's value grid. It shows one grid
// column (one value of the step) on three pages, "&Value", "&Filter" and "&Expression", and writes
// every change straight back into the grid, from which the query editor rebuilds the step; of the
// query objects it touches only the step's DISTINCT switch.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/designer/MpqQueryEditor.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTableWidget;
class TmpqTableTree;

class OSTRIVO_QUERYWRITER_EXPORT TfrmMpqValueEditor : public QWidget, public TmpqValueEditorLink {
    Q_OBJECT
public:
    explicit TfrmMpqValueEditor(TmpqQueryEditor& host);
    ~TfrmMpqValueEditor() override;

    // The link the query editor drives.
    void Show(int page, int propertyRow) override;
    void Hide() override;
    bool IsVisible() const override;
    void AddListShowMode() override;
    void LoadNames(const QStringList& headers) override;
    void LoadCell(int column, int valueIndex) override;

    // Shows grid column `grid`, filter row `filter` (5 to 24) and the step's value `value`.
    void LoadValue(int grid, int filter, int value);
    // Writes the window into the grid; false (with a message) when a check fails.
    bool SaveValue();

    // The rows of the "&Value" page and of the "&Filter" page.
    enum ValueRow { rowQuery, rowDistinct, rowValue, rowHeader, rowTable, rowField, rowType, rowDisplay, rowShow,
                    rowSort, rowFormat, rowWidth, rowAlignment, ValueRowCount };
    enum FilterRow { rowFilterTitle, rowNumber, rowCommand, rowFirstOperand, FilterRowCount = rowFirstOperand + 20 };
    enum Page { PageValue, PageFilter, PageExpression };

    QString Property(int row) const;
    void SetProperty(int row, const QString& text);
    QString Operand(int index) const;
    void SetOperand(int index, const QString& text);
    // The operator as the person picks it in the "   Command" list.
    void ChooseOperator(int code);
    int OperatorCode() const { return operator_; }
    int OperandRows() const { return fEditValues; }
    // Replaces the selection, or puts the text in with blanks around it; the caret ends after it.
    void InsertIntoExpression(const QString& text);
    void LoadTables();
    void LoadParams();
    void EditFilterButtonClick();
    void ClearFilter();
    void RestoreFilter();
    // The selected operand checked against the value's type; false shows the filter page.
    bool CheckFilter();

    QTabWidget* tabPages = nullptr;
    QComboBox* cmbNames = nullptr;
    QTableWidget* grdValue = nullptr;
    QTableWidget* grdFilter = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* btnCheck = nullptr;
    QCheckBox* chkIgnoreTimes = nullptr;
    QPlainTextEdit* memExpression = nullptr;
    QTabBar* tabLists = nullptr;
    QStackedWidget* lists = nullptr;
    TmpqTableTree* outTables = nullptr;
    QListWidget* lstFunctions = nullptr;
    QListWidget* lstOperators = nullptr;
    QListWidget* lstParams = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // "&Stay on top", "&Hide", "&Clear Values" and "&Restore Values" (filter page only), "H&elp".
    void contextMenuEvent(QContextMenuEvent* event) override;
    // F1: the help topic of the page shown.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildValuePage();
    void BuildFilterPage();
    void BuildExpressionPage();
    void SetOperator(int code, bool byPerson);
    void DropSeveralValuesMarks();
    void ApplyExpression();
    void MarkChanged();
    void ShowHelp();
    void NameChosen(int index);
    void FilterNumberChosen();
    void PageChanged(int page);
    QStringList RowChoices(QTableWidget* grid, int row) const;
    QTableWidget* HostGrid() const;

    QPointer<TmpqQueryEditor> host_;
    QStringList showModes_;
    int fGrid = 1, fFilter = 5, fValue = -1;
    int fEditValues = 0, operator_ = 0;
    int lastPage_ = PageValue;
    bool IsLoading = false, IsChanged = false, IsClosing = false;
    // While saving, the host's reload of the names does not reload the window.
    bool saving_ = false;
    bool memoApplied_ = false;
};

// Installs the window as the query editor's value editor.
OSTRIVO_QUERYWRITER_EXPORT void InstallMpqValueEditor();
