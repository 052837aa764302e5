#pragma once
// "Data Surgery", the checked administrator's raw-data tool: any table browsed with a range by an
// order field, SQL run in one explicit transaction committed or rolled back by the person, a member's
// rows in every table with MEMBER_TABLE_ID, dumps of the grid to text, spreadsheet or HTML, and the
// statement history. The window-free parts are the data surgery rules and session of the dues engine.
// A query's results can be edited too ("Return Live Data if Possible") when they come from one table
// and carry its key; like the Tables tab's edits they are written by key in the SQL tab's transaction.
// The Member tab's rows (the member and the detail table shown) are edited the same way in the
// transaction of the tool's own database; rows of the lower grid are deleted after a confirmation.
#include "dues/maintenance/DataSurgeryRules.h"
#include "dues/maintenance/DataSurgerySession.h"
#include "entry/EntryExport.h"
#include "entry/maintenance/DumpDialog.h"
#include "framework/forms/tvnScaledForm.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <QMap>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QAction;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class TDatabase;
class TDataSet;

class OSTRIVO_ENTRY_EXPORT TCustDataSurgeryForm : public TScaledForm, public IDatabaseBoundScreen {
    Q_OBJECT
public:
    explicit TCustDataSurgeryForm(QWidget* parent = nullptr);
    ~TCustDataSurgeryForm() override;

    void InitDatabase(const QString& alias) override;
    // The closing question of the SQL tab's transaction (Yes commits, No rolls back, after queries only
    // it is rolled back silently) and the history written; false when the person chose Cancel. Run
    // by closing, and by a window that holds the tool in a tab, whether or not the tab is showing.
    bool CloseQuery();
    // The member's rows on the Member tab; invokable by name for the member screen's shortcut.
    Q_INVOKABLE void SetupForMember(int memberTableID);

    int MTID = 0;
    QString LastTableName;
    TDumpType DefaultDumpType = dtNative, CurrentDumpType = dtNative;
    QString DefaultSaveDirectory;
    // The type-ahead text of the detail-table list, emptied by SearchTimer (1300 ms without a key) or Enter.
    QString CurrentSearch;
    QTimer* SearchTimer;

    QTabWidget* PageControl;
    QWidget *DatabaseSheet, *TablesSheet, *SQLSheet, *MemberSheet;
    QComboBox *DatabaseCombo, *TableCombo;
    QLineEdit *OrderByEdit, *BeginEdit, *EndEdit, *SSNEdit;
    QPushButton *FolderBtn, *FindBtn, *SearchBtn, *RefreshBtn, *ClearRangeBtn, *SubmitBtn, *CommitBtn, *RollbackBtn, *ClearSQLBtn, *ClearAllBtn, *PriorBtn,
        *NextBtn, *UpdateBtn, *ShowCountsBtn, *RefreshDetailBtn, *CountBtn, *DumpBtn, *SpreadsheetBtn, *CloseBtn;
    // The history's other navigator buttons: first, last, a new statement, a stored one removed.
    QPushButton *FirstBtn, *LastBtn, *InsertSQLBtn, *DeleteSQLBtn;
    // The lower grid's navigator: a new row typed in, then posted (written) or cancelled; delete.
    QPushButton *InsertBtn, *PostBtn, *CancelBtn, *DeleteBtn;
    QPlainTextEdit* SQLMemo;
    QCheckBox *LiveCB, *ReferralCB, *DuesCB, *OtherCB, *RecsCB;
    QLabel *HistoryLabel, *CountLabel, *DetailCaption;
    QTableWidget *MemberGrid, *DataGrid;
    QListWidget* TableFieldList;
    // The lower grid's pop-up entry: several rows selected at once while ticked.
    QAction* MultiSelectItem;

    dues::TStatementHistory& History() { return *history_; }
    dues::TDataSurgerySession& SessionOfSQL() { return *session_; }
    // The transaction of the Member tab's edits (the tool's own database).
    dues::TDataSurgerySession& SessionOfMember() { return *memberSession_; }
    // Where the history is kept; the user's settings folder unless a test sets another.
    static void SetHistoryPath(const QString& path);

    // A database of the list: the Tables and SQL tabs on it (an SQL transaction with changes is first
    // kept or undone, as on closing); its tables listed, errors while listing leaving the list as it was.
    void DatabaseChosen(const QString& databaseName);
    // "...": a folder of table files, which this system cannot open as a database.
    void FolderClick();
    void TableChosen();
    void FindClick();
    // The member search; the member chosen is shown as by Update.
    void SearchMemberClick();
    // A character typed in the detail-table list: added to CurrentSearch, the nearest table chosen.
    void TypeAhead(const QString& text);
    void Rebuild();
    // A cell of the Tables tab's grid edited: written at once by the table's primary key in the
    // session's transaction (kept or undone by Commit and Roll back, asked about when closing).
    void TableCellEdited(int row, int column, const QString& text);
    // The lower grid's current row, or its selected rows, deleted by key after the question; No keeps them.
    void DeleteRowsClick();
    // A new empty row at the end of the lower grid's live rows; its cells are written by Post
    // (one insert in the session's transaction) or dropped by Cancel.
    void InsertRowClick();
    void PostRowClick();
    void CancelRowClick();
    // History navigation: the stored statement at `row`, or the new row past the last.
    void ShowHistory(int row);
    void InsertStatementClick();
    void DeleteStatementClick();
    void SubmitClick();
    void CommitClick();
    void RollbackClick();
    void UpdateMember();
    void RefreshDetailData();
    void ShowCountsClick();
    void FilterDetailTables();
    void CountClick();
    void DumpClick();
    void SpreadsheetClick();

protected:
    void done(int result) override;
    // The database of the Tables and SQL tabs (the one chosen), and the Member tab's (the tool's own).
    TDatabase& Database();
    TDatabase& MemberDatabase();
    void Guarded(const std::function<void()>& command);

private:
    // How a grid's rows are written back: the table, its key and columns, the rows as read (for
    // their keys), the tab they belong to and the transaction that holds the changes.
    struct TGridEdit {
        QString Table;  // empty while the grid is not editable
        QStringList Keys, Columns;
        std::vector<QVariantList> Rows;
        QWidget* Sheet = nullptr;
        dues::TDataSurgerySession* Session = nullptr;
    };
    // The rows shown in the grid; their values as read into `values` when given.
    void ShowRows(TDataSet& rows, QTableWidget* grid, std::vector<QVariantList>* values = nullptr);
    // Lets the grid's cells be edited into `table` by `keys` (its primary key when empty), for the tab
    // `sheet`; false (nothing editable) when the table has no key or the grid lacks one of its columns.
    bool MakeGridEditable(QTableWidget* grid, TGridEdit& edit, TDatabase& database, dues::TDataSurgerySession& session,
                          const QString& table, QWidget* sheet, std::vector<QVariantList> values, QStringList keys = {});
    void StopEditing(QTableWidget* grid, TGridEdit& edit);
    // The update of one cell by the row's key.
    void WriteCell(QTableWidget* grid, TGridEdit& edit, int row, int column, const QString& text);
    // The sessions' transactions kept or undone as the person answers the closing question (asked
    // only when one holds executed changes); false for Cancel.
    bool SettleTransactions(const std::vector<dues::TDataSurgerySession*>& sessions);
    void FillTableList(const QStringList& names);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ShowHistoryRow();
    void UpdateTransactionButtons();
    void WriteGrid(const QString& fileName, TDumpType type, const QString& delimiter);

    QString alias_;
    QString memberAlias_;
    TGridEdit dataEdit_;    // the lower grid
    TGridEdit memberEdit_;  // the member's row in the upper grid of the Member tab
    QString detailTable_;   // the detail table whose rows the lower grid shows; empty for other rows
    int insertRow_ = -1;    // the lower grid's new row not yet posted
    bool filling_ = false;
    std::unique_ptr<dues::TDataSurgerySession> session_;
    std::unique_ptr<dues::TDataSurgerySession> memberSession_;
    std::unique_ptr<dues::TStatementHistory> history_;
    int historyRow_ = 0;
    QStringList memberTables_;
    QMap<QString, int> counts_;
};

class OSTRIVO_ENTRY_EXPORT TDataSurgeryForm : public TCustDataSurgeryForm {
    Q_OBJECT
public:
    explicit TDataSurgeryForm(QWidget* parent = nullptr) : TCustDataSurgeryForm(parent) {}
};
