#pragma once
// "Data Surgery", the checked administrator's raw-data tool: any table browsed with a range by an
// order field, SQL run in one explicit transaction committed or rolled back by the person, a member's
// rows in every table with MEMBER_TABLE_ID, dumps of the grid to text, spreadsheet or HTML, and the
// statement history. The window-free parts are the data surgery rules and session of the dues engine.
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
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDatabase;
class TDataSet;

class OSTRIVO_ENTRY_EXPORT TCustDataSurgeryForm : public TScaledForm, public IDatabaseBoundScreen {
    Q_OBJECT
public:
    explicit TCustDataSurgeryForm(QWidget* parent = nullptr);
    ~TCustDataSurgeryForm() override;

    void InitDatabase(const QString& alias) override;
    // The member's rows on the Member tab; invokable by name for the member screen's shortcut.
    Q_INVOKABLE void SetupForMember(int memberTableID);

    int MTID = 0;
    QString LastTableName;
    TDumpType DefaultDumpType = dtNative, CurrentDumpType = dtNative;
    QString DefaultSaveDirectory;

    QTabWidget* PageControl;
    QWidget *DatabaseSheet, *TablesSheet, *SQLSheet, *MemberSheet;
    QComboBox *DatabaseCombo, *TableCombo;
    QLineEdit *OrderByEdit, *BeginEdit, *EndEdit, *SSNEdit;
    QPushButton *RefreshBtn, *ClearRangeBtn, *SubmitBtn, *CommitBtn, *RollbackBtn, *ClearSQLBtn, *ClearAllBtn, *PriorBtn,
        *NextBtn, *UpdateBtn, *ShowCountsBtn, *RefreshDetailBtn, *CountBtn, *DumpBtn, *SpreadsheetBtn, *CloseBtn;
    QPlainTextEdit* SQLMemo;
    QCheckBox *LiveCB, *ReferralCB, *DuesCB, *OtherCB, *RecsCB;
    QLabel *HistoryLabel, *CountLabel, *DetailCaption;
    QTableWidget *MemberGrid, *DataGrid;
    QListWidget* TableFieldList;

    dues::TStatementHistory& History() { return *history_; }
    dues::TDataSurgerySession& SessionOfSQL() { return *session_; }
    // Where the history is kept; the user's settings folder unless a test sets another.
    static void SetHistoryPath(const QString& path);

    void TableChosen();
    void Rebuild();
    // A cell of the Tables tab's grid edited: written at once by the table's primary key in the
    // session's transaction (kept or undone by Commit and Roll back, asked about when closing).
    void TableCellEdited(int row, int column, const QString& text);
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
    TDatabase& Database();
    void Guarded(const std::function<void()>& command);

private:
    void ShowRows(TDataSet& rows, QTableWidget* grid);
    void ShowHistoryRow();
    void UpdateTransactionButtons();
    void WriteGrid(const QString& fileName, TDumpType type, const QString& delimiter);

    QString alias_;
    QStringList tableKeys_;
    std::vector<QVariantList> tableRows_;  // the rows of the Tables tab as read, for their keys
    bool filling_ = false;
    std::unique_ptr<dues::TDataSurgerySession> session_;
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
