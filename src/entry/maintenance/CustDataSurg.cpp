/*
 * Shows raw rows of a database and lets the administrator change them: a table, the result of a
 * typed statement, or a member's rows in other tables. InitDatabase must run first; it tests the
 * login and makes two sessions, one for the chosen database and one for the Member page. ShowRows
 * copies a query into a grid, then MakeGridEditable records table, keys and read values, from
 * which edits and deletions build their statements. Changes wait in the sessions' transactions
 * until Commit, Roll back, a change of database or closing settles them. Guarded turns a command's
 * exceptions into messages.
 */
#include "entry/maintenance/CustDataSurg.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDESession.h"
#include "components/search/tvnDBLookupDlg.h"
#include "dues/maintenance/ListTableColumns.h"
#include "dues/posting/PostingStatements.h"
#include "entry/maintenance/CheckedSysdba.h"
#include "entry/maintenance/DataSurgeryFind.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/FileChoice.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One path shared by the forms of the program; while it is empty, the constructor takes the
// default path of the history.
QString& HistoryPathSetting() {
    static QString path;
    return path;
}

// Text for display only. NULL becomes an empty cell, the same as an empty string, and dates take a
// fixed form whatever the locale: 5 March 2024 shows as 03/05/2024. Statements use the values
// ShowRows keeps, not this text, to find a row.
QString CellText(const TField& f) {
    if (f.IsNull())
        return {};
    const QVariant v = f.Value();
    if (v.metaType() == QMetaType::fromType<TMoney>())
        return v.value<TMoney>().ToString(2);
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    return f.AsString();
}

// Returns the first column of a query as a list. The names are trimmed because the system tables
// can hand them out padded with blanks, and a padded name would match neither a header nor another
// list.
QStringList NamesOf(TDatabase& database, const QString& sql, const std::vector<std::pair<QString, QVariant>>& values = {}) {
    dues::TPostingStatements statements(database);
    TLiteQuery& q = statements.Open(sql, values);
    QStringList names;
    for (; !q.Eof(); q.Next())
        names << q.Fields().Field(0)->AsString().trimmed();
    q.Close();
    return names;
}

QString HtmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// The user tables of the database, sorted.
QStringList TableNamesOf(TDatabase& database) {
    // The system flag can be NULL as well as 0 for a user table, hence the coalesce; a relation
    // with a view definition is a view and is left out.
    return NamesOf(database, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                            "and RDB$VIEW_BLR is null order by RDB$RELATION_NAME"));
}

// Columns in table order. The name is put in upper case because Firebird stores unquoted names
// that way and the comparison is exact.
QStringList ColumnsOf(TDatabase& database, const QString& table) {
    return NamesOf(database, QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T "
                                            "order by RDB$FIELD_POSITION"),
                   {{QStringLiteral("T"), table.toUpper()}});
}

// Starts at 1 because entry 0 is the blank one FillTableList puts in front of the tables.
QStringList ComboTables(const QComboBox& combo) {
    QStringList tables;
    for (int i = 1; i < combo.count(); ++i)
        tables << combo.itemText(i);
    return tables;
}

}  // namespace

// Has to be called before a form is made: the constructor reads the path once, and a form already
// open keeps its history file.
void TCustDataSurgeryForm::SetHistoryPath(const QString& path) { HistoryPathSetting() = path; }

// Builds the pages, loads the statement history and connects the commands. No database is touched
// here; the sessions and the table lists come with InitDatabase.
TCustDataSurgeryForm::TCustDataSurgeryForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("DataSurgeryForm"));
    setWindowTitle(QStringLiteral("Data Surgery"));
    const auto button = [this](QWidget* parent, const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    const auto edit = [](QWidget* parent, const char* name) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    const auto sheet = [this](const char* name, const char* caption) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(QString::fromLatin1(name));
        PageControl->addTab(page, QString::fromLatin1(caption));
        return page;
    };
    DatabaseSheet = sheet("DatabaseSheet", "Database");
    TablesSheet = sheet("TablesSheet", "Tables");
    SQLSheet = sheet("SQLSheet", "SQL");
    MemberSheet = sheet("MemberSheet", "Member");

    DatabaseCombo = new QComboBox(DatabaseSheet);
    DatabaseCombo->setObjectName(QStringLiteral("DatabaseCombo"));
    FolderBtn = button(DatabaseSheet, "FolderBtn", "...");
    FolderBtn->setToolTip(QStringLiteral("A folder of tables"));
    auto* db = new QHBoxLayout(DatabaseSheet);
    db->addWidget(new QLabel(QStringLiteral("Database"), DatabaseSheet));
    db->addWidget(DatabaseCombo, 1);
    db->addWidget(FolderBtn);

    TableCombo = new QComboBox(TablesSheet);
    TableCombo->setObjectName(QStringLiteral("TableCombo"));
    OrderByEdit = edit(TablesSheet, "OrderByEdit");
    BeginEdit = edit(TablesSheet, "BeginEdit");
    EndEdit = edit(TablesSheet, "EndEdit");
    RefreshBtn = button(TablesSheet, "RefreshBtn", "Refresh");
    FindBtn = button(TablesSheet, "FindBtn", "Find");
    // Stays off until TableChosen has shown a table, since the search works on the rows in the
    // grid.
    FindBtn->setEnabled(false);
    ClearRangeBtn = button(TablesSheet, "ClearRangeBtn", "Clear");
    auto* tables = new QGridLayout(TablesSheet);
    tables->addWidget(new QLabel(QStringLiteral("Table"), TablesSheet), 0, 0);
    tables->addWidget(TableCombo, 0, 1, 1, 3);
    tables->addWidget(new QLabel(QStringLiteral("Order By"), TablesSheet), 1, 0);
    tables->addWidget(OrderByEdit, 1, 1);
    tables->addWidget(new QLabel(QStringLiteral("Begin"), TablesSheet), 1, 2);
    tables->addWidget(BeginEdit, 1, 3);
    tables->addWidget(new QLabel(QStringLiteral("End"), TablesSheet), 2, 2);
    tables->addWidget(EndEdit, 2, 3);
    tables->addWidget(RefreshBtn, 0, 4);
    tables->addWidget(ClearRangeBtn, 1, 4);
    tables->addWidget(FindBtn, 2, 4);

    SQLMemo = new QPlainTextEdit(SQLSheet);
    SQLMemo->setObjectName(QStringLiteral("SQLMemo"));
    SQLMemo->setToolTip(QStringLiteral("Write SQL Statement Here"));
    // The form sees the memo's keys first, which is how eventFilter can turn Ctrl+Enter into
    // Submit.
    SQLMemo->installEventFilter(this);
    SubmitBtn = button(SQLSheet, "SubmitBtn", "Submit");
    CommitBtn = button(SQLSheet, "CommitBtn", "Commit");
    CommitBtn->setToolTip(QStringLiteral("Make changes permanent"));
    RollbackBtn = button(SQLSheet, "RollbackBtn", "Roll back");
    RollbackBtn->setToolTip(QStringLiteral("Cancel changes"));
    LiveCB = new QCheckBox(QStringLiteral("Return Live Data if Possible"), SQLSheet);
    LiveCB->setObjectName(QStringLiteral("LiveCB"));
    FirstBtn = button(SQLSheet, "FirstBtn", "First");
    PriorBtn = button(SQLSheet, "PriorBtn", "Prior");
    NextBtn = button(SQLSheet, "NextBtn", "Next");
    LastBtn = button(SQLSheet, "LastBtn", "Last");
    InsertSQLBtn = button(SQLSheet, "InsertSQLBtn", "Insert");
    InsertSQLBtn->setToolTip(QStringLiteral("A new statement"));
    DeleteSQLBtn = button(SQLSheet, "DeleteSQLBtn", "Delete");
    DeleteSQLBtn->setToolTip(QStringLiteral("Remove the statement from the history"));
    ClearSQLBtn = button(SQLSheet, "ClearSQLBtn", "Clear");
    ClearAllBtn = button(SQLSheet, "ClearAllBtn", "Clear All");
    HistoryLabel = new QLabel(SQLSheet);
    HistoryLabel->setObjectName(QStringLiteral("HistoryLabel"));
    auto* sqlButtons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{SubmitBtn, CommitBtn, RollbackBtn, LiveCB})
        sqlButtons->addWidget(w);
    sqlButtons->addStretch(1);
    // The history's navigator.
    auto* historyButtons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{FirstBtn, PriorBtn, NextBtn, LastBtn, InsertSQLBtn, DeleteSQLBtn, HistoryLabel,
                                                       ClearSQLBtn, ClearAllBtn})
        historyButtons->addWidget(w);
    auto* sql = new QVBoxLayout(SQLSheet);
    sql->addWidget(SQLMemo, 1);
    sql->addLayout(sqlButtons);
    sql->addLayout(historyButtons);

    SSNEdit = edit(MemberSheet, "SSNEdit");
    UpdateBtn = button(MemberSheet, "UpdateBtn", "Update");
    SearchBtn = button(MemberSheet, "SearchBtn", "Search");
    MemberGrid = new QTableWidget(MemberSheet);
    MemberGrid->setObjectName(QStringLiteral("MemberGrid"));
    TableFieldList = new QListWidget(MemberSheet);
    TableFieldList->setObjectName(QStringLiteral("TableFieldList"));
    TableFieldList->installEventFilter(this);
    SearchTimer = new QTimer(this);
    SearchTimer->setObjectName(QStringLiteral("SearchTimer"));
    SearchTimer->setSingleShot(true);
    // Letters typed less than 1300 ms apart form one search: D, then U 900 ms later, looks for DU.
    // After a longer pause the next letter begins a new one.
    SearchTimer->setInterval(1300);
    connect(SearchTimer, &QTimer::timeout, this, [this] { CurrentSearch.clear(); });
    ReferralCB = new QCheckBox(QStringLiteral("Referral"), MemberSheet);
    DuesCB = new QCheckBox(QStringLiteral("Dues"), MemberSheet);
    OtherCB = new QCheckBox(QStringLiteral("Other"), MemberSheet);
    RecsCB = new QCheckBox(QStringLiteral("Recs"), MemberSheet);
    ReferralCB->setObjectName(QStringLiteral("ReferralCB"));
    DuesCB->setObjectName(QStringLiteral("DuesCB"));
    OtherCB->setObjectName(QStringLiteral("OtherCB"));
    RecsCB->setObjectName(QStringLiteral("RecsCB"));
    for (QCheckBox* b : {ReferralCB, DuesCB, OtherCB})
        b->setChecked(true);
    // Hidden is a state here, not just looks: FilterDetailTables takes a hidden box to mean that
    // no counts are shown. ShowCountsClick shows it, UpdateMember hides it again.
    RecsCB->hide();
    ShowCountsBtn = button(MemberSheet, "ShowCountsBtn", "Show Counts");
    RefreshDetailBtn = button(MemberSheet, "RefreshDetailBtn", "Refresh Detail Data");
    DetailCaption = new QLabel(MemberSheet);
    DetailCaption->setObjectName(QStringLiteral("DetailCaption"));
    auto* memberTop = new QHBoxLayout;
    memberTop->addWidget(new QLabel(QStringLiteral("SSN"), MemberSheet));
    memberTop->addWidget(SSNEdit);
    memberTop->addWidget(SearchBtn);
    memberTop->addWidget(UpdateBtn);
    for (QWidget* w : std::initializer_list<QWidget*>{ReferralCB, DuesCB, OtherCB, RecsCB, ShowCountsBtn, RefreshDetailBtn})
        memberTop->addWidget(w);
    auto* memberBody = new QHBoxLayout;
    memberBody->addWidget(MemberGrid, 3);
    memberBody->addWidget(TableFieldList, 1);
    auto* member = new QVBoxLayout(MemberSheet);
    member->addLayout(memberTop);
    member->addLayout(memberBody, 1);
    member->addWidget(DetailCaption);

    DataGrid = new QTableWidget(this);
    DataGrid->setObjectName(QStringLiteral("DataGrid"));
    // Read-only until MakeGridEditable finds that the rows can be addressed by a key.
    DataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The signal also comes when the program itself sets a cell, so filling_ mutes it during a
    // fill. Cells of the unposted row are not written one by one, as PostRowClick sends them
    // together, and rows that belong to another page are left alone.
    connect(DataGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || dataEdit_.Table.isEmpty() || PageControl->currentWidget() != dataEdit_.Sheet || item->row() == insertRow_)
            return;
        Guarded([this, item] { TableCellEdited(item->row(), item->column(), item->text()); });
    });
    // The member's row is written by the same WriteCell, but with its own edit record, so both
    // grids can be live at the same time.
    connect(MemberGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || memberEdit_.Table.isEmpty())
            return;
        Guarded([this, item] { WriteCell(MemberGrid, memberEdit_, item->row(), item->column(), item->text()); });
    });
    DataGrid->installEventFilter(this);
    auto* gridMenu = new QMenu(DataGrid);
    gridMenu->setObjectName(QStringLiteral("GridPopupMenu"));
    MultiSelectItem = gridMenu->addAction(QStringLiteral("Multi-Select"));
    MultiSelectItem->setObjectName(QStringLiteral("MultiSelectItem"));
    MultiSelectItem->setCheckable(true);
    connect(MultiSelectItem, &QAction::toggled, this, [this](bool on) {
        DataGrid->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        // Going back to single selection leaves just the current cell selected; otherwise rows
        // marked earlier would still count for Delete.
        if (!on && DataGrid->currentItem()) {
            DataGrid->clearSelection();
            DataGrid->currentItem()->setSelected(true);
        }
    });
    DataGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DataGrid, &QWidget::customContextMenuRequested, this,
            [this, gridMenu](const QPoint& at) { gridMenu->popup(DataGrid->viewport()->mapToGlobal(at)); });
    InsertBtn = button(this, "InsertBtn", "Insert");
    InsertBtn->setToolTip(QStringLiteral("Insert a record"));
    PostBtn = button(this, "PostBtn", "Post");
    PostBtn->setToolTip(QStringLiteral("Post the new record"));
    CancelBtn = button(this, "CancelBtn", "Cancel");
    CancelBtn->setToolTip(QStringLiteral("Cancel the new record"));
    PostBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    DeleteBtn = button(this, "DeleteBtn", "Delete");
    DeleteBtn->setToolTip(QStringLiteral("Delete the record"));
    CountBtn = button(this, "CountBtn", "Count");
    DumpBtn = button(this, "DumpBtn", "Dump");
    SpreadsheetBtn = button(this, "SpreadsheetBtn", "Spreadsheet");
    CloseBtn = button(this, "CloseBtn", "Close");
    CountLabel = new QLabel(this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    CountLabel->hide();
    auto* nav = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{InsertBtn, DeleteBtn, PostBtn, CancelBtn, CountBtn, DumpBtn, SpreadsheetBtn,
                                                       CountLabel})
        nav->addWidget(w);
    nav->addStretch(1);
    nav->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addWidget(DataGrid, 2);
    layout->addLayout(nav);
    resize(900, 640);

    history_ = std::make_unique<dues::TStatementHistory>(HistoryPathSetting().isEmpty() ? dues::TStatementHistory::DefaultPath()
                                                                                        : HistoryPathSetting());
    history_->Load();
    // The form opens on the unsaved row behind the stored statements, ready for a new one.
    historyRow_ = history_->NewRow();
    ShowHistoryRow();

    // This fires on a change made by code too, which is why FillTableList blocks the signals. The
    // database box below uses a signal that only the user's choice sends.
    connect(TableCombo, &QComboBox::currentTextChanged, this, [this] { Guarded([this] { TableChosen(); }); });
    connect(DatabaseCombo, &QComboBox::textActivated, this,
            [this](const QString& name) { Guarded([this, name] { DatabaseChosen(name); }); });
    connect(FolderBtn, &QPushButton::clicked, this, [this] { Guarded([this] { FolderClick(); }); });
    connect(FindBtn, &QPushButton::clicked, this, [this] { Guarded([this] { FindClick(); }); });
    connect(SearchBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SearchMemberClick(); }); });
    connect(RefreshBtn, &QPushButton::clicked, this, [this] { Guarded([this] { Rebuild(); }); });
    // Clears the range but keeps the Order By column, then reads the table again without limits.
    connect(ClearRangeBtn, &QPushButton::clicked, this, [this] {
        BeginEdit->clear();
        EndEdit->clear();
        Guarded([this] { Rebuild(); });
    });
    connect(SubmitBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SubmitClick(); }); });
    connect(CommitBtn, &QPushButton::clicked, this, [this] { Guarded([this] { CommitClick(); }); });
    connect(RollbackBtn, &QPushButton::clicked, this, [this] { Guarded([this] { RollbackClick(); }); });
    connect(FirstBtn, &QPushButton::clicked, this, [this] { ShowHistory(0); });
    connect(PriorBtn, &QPushButton::clicked, this, [this] { ShowHistory(historyRow_ - 1); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { ShowHistory(historyRow_ + 1); });
    // The last stored statement (the new row when none is stored).
    connect(LastBtn, &QPushButton::clicked, this, [this] { ShowHistory(std::max(0, history_->NewRow() - 1)); });
    connect(InsertSQLBtn, &QPushButton::clicked, this, [this] { InsertStatementClick(); });
    connect(DeleteSQLBtn, &QPushButton::clicked, this, [this] { DeleteStatementClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteRowsClick(); }); });
    connect(InsertBtn, &QPushButton::clicked, this, [this] { Guarded([this] { InsertRowClick(); }); });
    connect(PostBtn, &QPushButton::clicked, this, [this] { Guarded([this] { PostRowClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { Guarded([this] { CancelRowClick(); }); });
    // Empties the memo only; the stored statements stay.
    connect(ClearSQLBtn, &QPushButton::clicked, SQLMemo, &QPlainTextEdit::clear);
    connect(ClearAllBtn, &QPushButton::clicked, this, [this] {
        if (MessageDlg(QStringLiteral("Erase all previously saved SQL statements?"), mtConfirmation,
                       TMsgDlgButtons(mbOK) | mbCancel) != mrOk)
            return;
        history_->Clear();
        historyRow_ = 0;
        ShowHistoryRow();
    });
    connect(UpdateBtn, &QPushButton::clicked, this, [this] { Guarded([this] { UpdateMember(); }); });
    connect(RefreshDetailBtn, &QPushButton::clicked, this, [this] { Guarded([this] { RefreshDetailData(); }); });
    connect(TableFieldList, &QListWidget::itemDoubleClicked, this, [this] { Guarded([this] { RefreshDetailData(); }); });
    connect(ShowCountsBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ShowCountsClick(); }); });
    for (QCheckBox* b : {ReferralCB, DuesCB, OtherCB, RecsCB})
        connect(b, &QCheckBox::clicked, this, [this] { FilterDetailTables(); });
    connect(CountBtn, &QPushButton::clicked, this, [this] { Guarded([this] { CountClick(); }); });
    connect(DumpBtn, &QPushButton::clicked, this, [this] { Guarded([this] { DumpClick(); }); });
    connect(SpreadsheetBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SpreadsheetClick(); }); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    // The count was taken for the page being left. A hidden label also tells PostRowClick and
    // DeleteRowsClick not to count again.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        CountLabel->clear();
        CountLabel->hide();
    });
    // Without sessions no transaction can be open, so Commit and Roll back start disabled.
    UpdateTransactionButtons();
}

TCustDataSurgeryForm::~TCustDataSurgeryForm() {
    // A tool destroyed without its closing question (inside another window, say) leaves nothing
    // uncommitted on the connection, where the next write of the program would join and commit it.
    for (auto* session : {session_.get(), memberSession_.get()})
        try {
            // The try stands inside the loop: a failing rollback of one session does not keep the
            // other from being rolled back, and no exception leaves the destructor.
            if (session && session->InTransaction())
                session->Rollback();
        } catch (const std::exception&) {
        }
}

// EAbort ends a command silently, other exceptions are shown. The transaction buttons are set
// afterwards in either case, because a command may have opened or ended a transaction before it
// failed.
void TCustDataSurgeryForm::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
    UpdateTransactionButtons();
}

// The connection of the database chosen in the box, looked up by alias at each call; a missing or
// closed one throws, so callers need no null test.
TDatabase& TCustDataSurgeryForm::Database() {
    TDatabase* database = Session().FindDatabase(alias_);
    if (!database || !database->Connected())
        throw EDatabaseError(QStringLiteral("The database is not open."));
    return *database;
}

// The connection the tool was opened with. It does not follow the database box: DatabaseChosen
// changes alias_ but not memberAlias_, so the Member page keeps its member.
TDatabase& TCustDataSurgeryForm::MemberDatabase() {
    TDatabase* database = Session().FindDatabase(memberAlias_);
    if (!database || !database->Connected())
        throw EDatabaseError(QStringLiteral("The database is not open."));
    return *database;
}

// The login is tested before anything is set up; for another login the exception leaves the form
// without sessions.
void TCustDataSurgeryForm::InitDatabase(const QString& alias) {
    if (!ProgramLoginIsCheckedSysdba())
        throw EDatabaseError(QStringLiteral("The data surgery tool is only for the database administrator."));
    // Both aliases must be set before the sessions are made, because Database() and
    // MemberDatabase() look them up.
    alias_ = alias;
    memberAlias_ = alias;
    session_ = std::make_unique<dues::TDataSurgerySession>(Database());
    memberSession_ = std::make_unique<dues::TDataSurgerySession>(MemberDatabase());
    DatabaseCombo->blockSignals(true);
    DatabaseCombo->clear();
    // The match ignores case, so a name listed twice in different case is added once.
    for (const QString& name : Session().GetDatabaseNames())
        if (DatabaseCombo->findText(name, Qt::MatchFixedString) < 0)
            DatabaseCombo->addItem(name);
    // The tool's own database gets an entry even when the session's list does not name it, so that
    // the index set below exists.
    if (DatabaseCombo->findText(alias, Qt::MatchFixedString) < 0)
        DatabaseCombo->addItem(alias);
    DatabaseCombo->setCurrentIndex(DatabaseCombo->findText(alias, Qt::MatchFixedString));
    DatabaseCombo->blockSignals(false);
    FillTableList(TableNamesOf(Database()));
    // A relation counts as a member detail table when it has a MEMBER_TABLE_ID column; MEMBER
    // itself is left out because it has its own grid.
    memberTables_ = NamesOf(MemberDatabase(), QStringLiteral("Select  RDB$RELATION_NAME as TABLE_NAME FROM RDB$RELATION_FIELDS WHERE "
                                                       "(RDB$FIELD_NAME = 'MEMBER_TABLE_ID') AND (RDB$RELATION_NAME <> 'MEMBER') "
                                                       "order by 1"));
    FilterDetailTables();
    UpdateTransactionButtons();
}

// MTID has to be set before UpdateMember, which reads the member by it. The SSN box is then filled
// from the MEMBER_ID of the row found; when no row is found it stays empty.
void TCustDataSurgeryForm::SetupForMember(int memberTableID) {
    MTID = memberTableID;
    SSNEdit->clear();
    UpdateMember();
    if (MemberGrid->rowCount() == 1)
        for (int c = 0; c < MemberGrid->columnCount(); ++c)
            if (MemberGrid->horizontalHeaderItem(c)->text() == QLatin1String("MEMBER_ID"))
                SSNEdit->setText(MemberGrid->item(0, c)->text());
    PageControl->setCurrentWidget(MemberSheet);
}

// Copies a query into a grid from its current row to its end and leaves the closing to the caller.
// When values is given, entry r holds the field values of grid row r in column order; the edits
// rely on this match.
void TCustDataSurgeryForm::ShowRows(TDataSet& rows, QTableWidget* grid, std::vector<QVariantList>* values) {
    // The earlier state is kept and put back at the end, so a fill inside another fill does not
    // unmute the cell signal too early.
    const bool filling = filling_;
    filling_ = true;
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A refill drops a new row not yet posted. Its index must go as well, or edits in the row that
    // later takes that place would be ignored.
    if (grid == DataGrid && insertRow_ >= 0) {
        insertRow_ = -1;
        PostBtn->setEnabled(false);
        CancelBtn->setEnabled(false);
    }
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(rows.Fields().Count());
    QStringList names;
    for (int c = 0; c < rows.Fields().Count(); ++c)
        names << rows.Fields().Field(c)->FieldName();
    grid->setHorizontalHeaderLabels(names);
    if (values)
        values->clear();
    for (; !rows.Eof(); rows.Next()) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        QVariantList read;
        for (int c = 0; c < rows.Fields().Count(); ++c) {
            grid->setItem(r, c, new QTableWidgetItem(CellText(*rows.Fields().Field(c))));
            // The values are kept as read because the cell text loses detail: a time stamp is
            // shown to the second, and a key compared by that text could miss its row.
            if (values)
                read << rows.Fields().Field(c)->Value();
        }
        if (values)
            values->push_back(read);
    }
    grid->resizeColumnsToContents();
    filling_ = filling;
}

// Signals are blocked so that clearing and filling the box does not run TableChosen. The blank
// first entry stands for no table, and the order and range are emptied because they belonged to a
// table of the old list.
void TCustDataSurgeryForm::FillTableList(const QStringList& names) {
    TableCombo->blockSignals(true);
    TableCombo->clear();
    TableCombo->addItem(QString());
    TableCombo->addItems(names);
    TableCombo->blockSignals(false);
    OrderByEdit->clear();
    BeginEdit->clear();
    EndEdit->clear();
    CountLabel->clear();
    CountLabel->hide();
}

void TCustDataSurgeryForm::DatabaseChosen(const QString& databaseName) {
    // Puts the box back on the database still in use, for the cases where the change does not go
    // through.
    const auto stay = [this] {
        DatabaseCombo->blockSignals(true);
        DatabaseCombo->setCurrentIndex(DatabaseCombo->findText(alias_, Qt::MatchFixedString));
        DatabaseCombo->blockSignals(false);
    };
    if (databaseName.compare(alias_, Qt::CaseInsensitive) == 0)
        return;
    TDatabase* database = Session().FindDatabase(databaseName);
    // Only a connection the program already has open can be chosen; nothing is opened here.
    if (!database || !database->Connected()) {
        stay();
        throw EDatabaseError(QStringLiteral("The database %1 is not open.").arg(databaseName));
    }
    // The SQL tab's transaction is the database's being left: its changes are kept or undone first,
    // as on closing, so that no statement lands in a transaction of another database. The Member
    // tab's edits share that transaction when the database left is the tool's own.
    std::vector<dues::TDataSurgerySession*> leaving{session_.get()};
    if (memberSession_ && &memberSession_->Database() == &session_->Database())
        leaving.push_back(memberSession_.get());
    // Cancel in the question, which returns false, keeps the database, its session and its
    // transaction as they are.
    if (!SettleTransactions(leaving)) {
        stay();
        return;
    }
    // The alias and the session change together and only after the old transaction is settled.
    // From here on Database() and session_ mean the new database.
    alias_ = database->DatabaseName;
    session_ = std::make_unique<dues::TDataSurgerySession>(*database);
    DataGrid->clear();
    DataGrid->setRowCount(0);
    DataGrid->setColumnCount(0);
    // The edit record holds a pointer to the session it was made with, which may be the one just
    // replaced, so it is dropped along with the rows.
    StopEditing(DataGrid, dataEdit_);
    // With the name forgotten, a table of the same name in the new database starts with an empty
    // order and range.
    LastTableName.clear();
    RefreshBtn->setEnabled(false);
    FindBtn->setEnabled(false);
    try {
        FillTableList(TableNamesOf(*database));
    } catch (const std::exception&) {
        // The previous list stays.
    }
}

void TCustDataSurgeryForm::FolderClick() {
    const QString folder = ChooseFolder(this, QStringLiteral("Select a folder of tables"), QDir::homePath());
    if (folder.isEmpty())
        return;
    // A folder of table files was a database of the old desktop table formats; every database here
    // is a Firebird one.
    throw ENotAvailableHere(NotAvailableText(QStringLiteral("Tables in a folder (") + QDir::toNativeSeparators(folder) +
                                             QStringLiteral(") are")));
}

void TCustDataSurgeryForm::FindClick() {
    if (TableCombo->currentText().isEmpty())
        return;
    TDataSurgeryFindDlg dialog(DataGrid, this);
    dialog.ShowModal();
}

// The handler writes into local variables, which works because Execute returns only when the
// search is over. A key of 0 means no member was chosen, and the page then stays as it is.
void TCustDataSurgeryForm::SearchMemberClick() {
    TtvnDBLookupDlg search(this);
    search.SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
    search.DataBaseName = memberAlias_;
    search.DataField = QStringLiteral("MEMBER_TABLE_ID");
    int chosen = 0;
    QString memberID;
    search.OnAfterRecordSelection = [&](QObject*, TDataSet& row) {
        if (TField* key = row.FindField(QStringLiteral("MEMBER_TABLE_ID")))
            chosen = key->AsInteger();
        if (TField* id = row.FindField(QStringLiteral("MEMBER_ID")))
            memberID = id->AsString();
    };
    if (!search.Execute() || chosen == 0)
        return;
    SSNEdit->setText(memberID);
    MTID = chosen;
    UpdateMember();
}

// Adds the letters to the running search, moves to the nearest name and restarts the pause. If
// nothing is near, the current row stays.
void TCustDataSurgeryForm::TypeAhead(const QString& text) {
    CurrentSearch += text;
    QStringList names;
    // The names come from the item data, not the item text, which may carry a count such as "NAME
    // (3)".
    for (int i = 0; i < TableFieldList->count(); ++i)
        names << TableFieldList->item(i)->data(Qt::UserRole).toString();
    const int nearest = dues::NearestName(names, CurrentSearch);
    if (nearest >= 0)
        TableFieldList->setCurrentRow(nearest);
    SearchTimer->start();
}

// Returning true swallows the key, so the watched control does not act on it as well. Keys not
// handled here go on to the base class.
bool TCustDataSurgeryForm::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Enter in the statement submits it; the line break the key would add is swallowed.
    if (watched == SQLMemo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            Guarded([this] { SubmitClick(); });
            return true;
        }
    }
    // Ctrl+Delete in the lower grid deletes, as its navigator's Delete does.
    if (watched == DataGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            Guarded([this] { DeleteRowsClick(); });
            return true;
        }
    }
    if (watched == TableFieldList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter ends the search at once, without waiting for the timer, and loads the table
            // the search has reached.
            CurrentSearch.clear();
            SearchTimer->stop();
            Guarded([this] { RefreshDetailData(); });
            return true;
        }
        const QString text = key->text();
        // Printable letters go to TypeAhead and not to the list's own keyboard search, which would
        // move the row too. With Ctrl or Alt held the key stays a shortcut of the list.
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            TypeAhead(text);
            return true;
        }
    }
    return TScaledForm::eventFilter(watched, event);
}

// Runs on a change of the table box. The blank entry empties the grid and ends editing; a table is
// read, counted and made searchable.
void TCustDataSurgeryForm::TableChosen() {
    const QString table = TableCombo->currentText();
    if (table.isEmpty()) {
        DataGrid->clear();
        StopEditing(DataGrid, dataEdit_);
        detailTable_.clear();
        RefreshBtn->setEnabled(false);
        FindBtn->setEnabled(false);
        return;
    }
    // Order and range name a column of the earlier table, so another table starts without them.
    // The test must come before Rebuild, which sets LastTableName to the new name.
    if (table != LastTableName) {
        OrderByEdit->clear();
        BeginEdit->clear();
        EndEdit->clear();
    }
    Rebuild();
    CountClick();
    RefreshBtn->setEnabled(true);
    FindBtn->setEnabled(true);
}

// Reads the chosen table again with the present order and range. The statement is built from the
// typed texts together with the known tables and columns, and its limits travel as parameters in
// s.Values.
void TCustDataSurgeryForm::Rebuild() {
    const QString table = TableCombo->currentText();
    if (table.isEmpty())
        return;
    const dues::TTableRangeStatement s = dues::TableRangeStatement(table, ComboTables(*TableCombo), ColumnsOf(Database(), table),
                                                                   OrderByEdit->text(), BeginEdit->text(), EndEdit->text());
    dues::TPostingStatements statements(Database());
    TLiteQuery& q = statements.Open(s.Sql, s.Values);
    std::vector<QVariantList> values;
    ShowRows(q, DataGrid, &values);
    q.Close();
    // The grid no longer shows a member's detail table; left set, the name would make UpdateMember
    // empty the grid.
    detailTable_.clear();
    LastTableName = table;
    MakeGridEditable(DataGrid, dataEdit_, Database(), *session_, table, TablesSheet, std::move(values));
}

// Makes the shown rows live if they can be addressed: there must be key columns and the grid must
// show them all. Otherwise the grid becomes read-only and the result is false. A table without a
// primary key is therefore only shown, unless the caller names a key.
bool TCustDataSurgeryForm::MakeGridEditable(QTableWidget* grid, TGridEdit& edit, TDatabase& database,
                                            dues::TDataSurgerySession& session, const QString& table, QWidget* sheet,
                                            std::vector<QVariantList> values, QStringList keys) {
    // The table's primary-key columns are the key of the updates, unless the caller names the key.
    if (keys.isEmpty())
        keys = dues::ListTableColumns(database, table.toUpper());
    QStringList shown;
    for (int c = 0; c < grid->columnCount(); ++c)
        shown << grid->horizontalHeaderItem(c)->text();
    // With the key columns A and B and only A in the result, keyed turns false at B: an update by
    // A alone could hit several rows.
    bool keyed = !keys.isEmpty();
    for (const QString& key : keys)
        keyed = keyed && shown.contains(key, Qt::CaseInsensitive);
    if (!keyed) {
        StopEditing(grid, edit);
        return false;
    }
    edit.Table = table.toUpper();
    edit.Keys = keys;
    // The real columns of the table, not the grid's headers; WriteCell and PostRowClick use them
    // to refuse a computed or renamed result column.
    edit.Columns = ColumnsOf(database, table);
    edit.Rows = std::move(values);
    edit.Sheet = sheet;
    // A pointer, not a copy: the session must outlive the record, so whoever replaces the session
    // has to call StopEditing.
    edit.Session = &session;
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    return true;
}

// Resets the edit record, after which cell changes and deletions have no table to go to. The
// unposted row exists only in the data grid, so its index and buttons are reset for that grid
// alone.
void TCustDataSurgeryForm::StopEditing(QTableWidget* grid, TGridEdit& edit) {
    edit = TGridEdit();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (grid == DataGrid) {
        insertRow_ = -1;
        PostBtn->setEnabled(false);
        CancelBtn->setEnabled(false);
    }
}

// Adds a blank row to the grid; nothing reaches the database before PostRowClick. One unposted row
// at a time is allowed, and a second click does nothing.
void TCustDataSurgeryForm::InsertRowClick() {
    if (insertRow_ >= 0)
        return;
    if (dataEdit_.Table.isEmpty() || PageControl->currentWidget() != dataEdit_.Sheet)
        throw EDatabaseError(QStringLiteral("No record can be inserted here: these are not live data of one table."));
    const bool filling = filling_;
    filling_ = true;
    // The new row goes to the bottom and gets no entry in the kept values. With five rows shown
    // and none unposted it has index 5, while the values end at index 4.
    insertRow_ = DataGrid->rowCount();
    DataGrid->insertRow(insertRow_);
    for (int c = 0; c < DataGrid->columnCount(); ++c)
        DataGrid->setItem(insertRow_, c, new QTableWidgetItem);
    filling_ = filling;
    DataGrid->setCurrentCell(insertRow_, 0);
    PostBtn->setEnabled(true);
    CancelBtn->setEnabled(true);
}

// Builds one insert from the filled cells. With columns 0 and 2 filled, the statement names those
// two columns and takes :V0 and :V2. A column that is not the table's own stops the insert before
// anything is sent.
void TCustDataSurgeryForm::PostRowClick() {
    if (insertRow_ < 0 || dataEdit_.Table.isEmpty())
        return;
    QStringList names, params;
    std::vector<std::pair<QString, QVariant>> values;
    QVariantList row;
    for (int c = 0; c < DataGrid->columnCount(); ++c) {
        const QString column = DataGrid->horizontalHeaderItem(c)->text();
        const QString text = DataGrid->item(insertRow_, c) ? DataGrid->item(insertRow_, c)->text() : QString();
        // An empty cell is kept as a null value so that the positions in the stored row still
        // match the grid columns, even though the insert leaves it out.
        row << (text.isEmpty() ? QVariant() : QVariant(text));
        // Empty cells are left to the table's defaults and triggers.
        if (text.isEmpty())
            continue;
        if (!dataEdit_.Columns.contains(column, Qt::CaseInsensitive))
            throw EDatabaseError(QStringLiteral("%1 is not a column of %2: it cannot be changed here.").arg(column, dataEdit_.Table));
        names << column;
        params << QStringLiteral(":V%1").arg(c);
        values.emplace_back(QStringLiteral("V%1").arg(c), text);
    }
    if (names.isEmpty())
        throw EDatabaseError(QStringLiteral("The new record is empty."));
    // Runs before the bookkeeping below: if the database refuses the record, the row stays
    // unposted and can be corrected or cancelled.
    dataEdit_.Session->ExecuteChange(QStringLiteral("insert into ") + dataEdit_.Table + QStringLiteral(" (") +
                                             names.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                                             params.join(QStringLiteral(", ")) + u')',
                                     values);
    // Posted, the row is one of the others: its later edits and deletion go by its key.
    dataEdit_.Rows.push_back(row);
    insertRow_ = -1;
    PostBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    // A count on display is brought up to date; one the user has not asked for stays hidden.
    if (!CountLabel->isHidden())
        CountClick();
}

// Only the grid row has to go, since an unposted row has neither a record in the database nor an
// entry in the kept values.
void TCustDataSurgeryForm::CancelRowClick() {
    if (insertRow_ < 0)
        return;
    const bool filling = filling_;
    filling_ = true;
    DataGrid->removeRow(insertRow_);
    filling_ = filling;
    insertRow_ = -1;
    PostBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
}

void TCustDataSurgeryForm::TableCellEdited(int row, int column, const QString& text) {
    WriteCell(DataGrid, dataEdit_, row, column, text);
}

// Writes one changed cell by the row's key. In the member grid a change of LAST_NAME becomes:
// update MEMBER set LAST_NAME = :NEW_VALUE where MEMBER_TABLE_ID = :K_MEMBER_TABLE_ID. The names
// are put into the text, the values go as parameters.
void TCustDataSurgeryForm::WriteCell(QTableWidget* grid, TGridEdit& edit, int row, int column, const QString& text) {
    // A row without kept values, or a grid that is not live, is passed over without a message.
    if (row < 0 || row >= int(edit.Rows.size()) || edit.Keys.isEmpty() || edit.Table.isEmpty() || !edit.Session)
        return;
    QStringList columns;
    for (int c = 0; c < grid->columnCount(); ++c)
        columns << grid->horizontalHeaderItem(c)->text();
    // A result column that is no column of the table (an expression, a renamed column) is not written.
    if (!edit.Columns.contains(columns[column], Qt::CaseInsensitive))
        throw EDatabaseError(QStringLiteral("%1 is not a column of %2: it cannot be changed here.").arg(columns[column], edit.Table));
    // An emptied cell writes NULL, not an empty string.
    std::vector<std::pair<QString, QVariant>> values{{QStringLiteral("NEW_VALUE"), text.isEmpty() ? QVariant() : QVariant(text)}};
    QStringList where;
    // The key values are those read from the database, not the texts on display; otherwise an edit
    // of a key cell would look for the new key, which no record has yet.
    for (const QString& key : edit.Keys) {
        const int c = int(columns.indexOf(key));
        if (c < 0)
            throw EDatabaseError(QStringLiteral("The key column %1 is not shown.").arg(key));
        where << key + QStringLiteral(" = :K_") + key;
        values.emplace_back(QStringLiteral("K_") + key, edit.Rows[row].value(c));
    }
    const QString sql = QStringLiteral("update ") + edit.Table + QStringLiteral(" set ") + columns[column] +
                        QStringLiteral(" = :NEW_VALUE where ") + where.join(QStringLiteral(" and "));
    edit.Session->ExecuteChange(sql, values);
    // After a key column is changed, the record is found only under its new key, so the kept value
    // follows. For other columns the kept value is not used in a statement and stays as read.
    if (edit.Keys.contains(columns[column]))
        edit.Rows[row][column] = text;
}

void TCustDataSurgeryForm::DeleteRowsClick() {
    QList<int> rows;
    // The selection is a list of cells, so a row with several marked cells comes up several times
    // and is taken once.
    for (QTableWidgetItem* item : DataGrid->selectedItems())
        if (!rows.contains(item->row()))
            rows << item->row();
    // With nothing selected, the row the cursor stands on is meant.
    if (rows.isEmpty() && DataGrid->currentRow() >= 0)
        rows << DataGrid->currentRow();
    if (rows.isEmpty())
        return;
    // If the unposted row is among the selected ones, only that row is cancelled and no record is
    // deleted. Without such a row insertRow_ is -1, which matches no row.
    if (rows.contains(insertRow_)) {
        CancelRowClick();
        return;
    }
    TGridEdit& edit = dataEdit_;
    // Tested before the question, so the user is not asked about rows that cannot be deleted.
    if (edit.Table.isEmpty() || PageControl->currentWidget() != edit.Sheet)
        throw EDatabaseError(QStringLiteral("These records cannot be deleted here: they are not live data of one table."));
    if (MessageDlg(rows.size() > 1 ? QStringLiteral("Delete all selected records?") : QStringLiteral("Delete record?"),
                   mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    QStringList columns;
    for (int c = 0; c < DataGrid->columnCount(); ++c)
        columns << DataGrid->horizontalHeaderItem(c)->text();
    // One statement serves all the rows; only the key values differ from row to row.
    QStringList where;
    for (const QString& key : edit.Keys)
        where << key + QStringLiteral(" = :K_") + key;
    const QString sql = QStringLiteral("delete from ") + edit.Table + QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    // From the bottom up, so that the rows still to go keep their places; a failure leaves the
    // rows deleted so far deleted in the open transaction and shown as gone.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        if (row < 0 || row >= int(edit.Rows.size()))
            continue;
        std::vector<std::pair<QString, QVariant>> values;
        for (const QString& key : edit.Keys)
            values.emplace_back(QStringLiteral("K_") + key, edit.Rows[row].value(int(columns.indexOf(key))));
        // The record goes first, then the grid row and the kept values together. If the statement
        // throws, the row is still shown and both lists still match.
        edit.Session->ExecuteChange(sql, values);
        const bool filling = filling_;
        filling_ = true;
        DataGrid->removeRow(row);
        filling_ = filling;
        edit.Rows.erase(edit.Rows.begin() + row);
    }
    if (!CountLabel->isHidden())
        CountClick();
}

void TCustDataSurgeryForm::SubmitClick() {
    const QString text = SQLMemo->toPlainText();
    // Ends editing before the statement runs, so that the rows to come cannot be written with the
    // table and keys of the earlier result. It also holds when the statement fails and the old
    // rows stay on view.
    StopEditing(DataGrid, dataEdit_);
    detailTable_.clear();
    // A null result means the statement gave no rows to show; the grid is then emptied and a
    // message confirms it.
    if (TLiteQuery* rows = session_->Submit(text)) {
        std::vector<QVariantList> values;
        ShowRows(*rows, DataGrid, &values);
        // The box then says whether the results are live. A live request that cannot be met gives
        // the same rows read-only at once: this engine raises no "Table is read only." to retry on.
        bool live = false;
        if (LiveCB->isChecked()) {
            // An empty name means the query cannot be traced to one table. MakeGridEditable may
            // still refuse, when the table's key is not among the result's columns.
            const QString table = dues::LiveQueryTable(text, ComboTables(*TableCombo));
            live = !table.isEmpty() && MakeGridEditable(DataGrid, dataEdit_, Database(), *session_, table, SQLSheet, std::move(values));
        }
        LiveCB->setChecked(live);
        CountClick();
    } else {
        DataGrid->clear();
        DataGrid->setRowCount(0);
        DataGrid->setColumnCount(0);
        CountLabel->clear();
        CountLabel->hide();
        ShowMessage(QStringLiteral("SQL statement successfully submitted"));
    }
    // Reached only when the statement ran without an exception, so a failing one stays in the memo
    // but is not stored.
    if (history_->SaveStatement(text)) {
        historyRow_ = history_->NewRow();
        ShowHistoryRow();
    }
}

// One button settles both sessions, the chosen database's and the Member page's.
void TCustDataSurgeryForm::CommitClick() {
    for (auto* session : {session_.get(), memberSession_.get()})
        if (session)
            session->Commit();
}

void TCustDataSurgeryForm::RollbackClick() {
    for (auto* session : {session_.get(), memberSession_.get()})
        if (session)
            session->Rollback();
    // The rows on view may hold changes that have just been undone, so they are taken away and
    // editing ends.
    DataGrid->clear();
    StopEditing(DataGrid, dataEdit_);
}

// An open transaction in either session is enough, because Commit and Roll back act on both.
void TCustDataSurgeryForm::UpdateTransactionButtons() {
    const bool open = (session_ && session_->InTransaction()) || (memberSession_ && memberSession_->InTransaction());
    CommitBtn->setEnabled(open);
    RollbackBtn->setEnabled(open);
}

// Takes any row number and limits it, so Prior on the first row and Next on the new row stay where
// they are.
void TCustDataSurgeryForm::ShowHistory(int row) {
    historyRow_ = std::clamp(row, 0, history_->NewRow());
    ShowHistoryRow();
}

void TCustDataSurgeryForm::InsertStatementClick() {
    history_->Insert();
    ShowHistory(history_->NewRow());
}

void TCustDataSurgeryForm::DeleteStatementClick() {
    // Only a stored statement leaves the history; on the new row the text is emptied.
    if (historyRow_ < history_->NewRow() &&
        MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    // Delete returns the row to show next, and ShowHistory keeps it within the list.
    ShowHistory(history_->Delete(historyRow_));
}

// Puts the current history row into the memo, which replaces text typed there and not submitted.
// It also sets the label and the four move buttons.
void TCustDataSurgeryForm::ShowHistoryRow() {
    const auto& rows = history_->Rows();
    if (rows.empty())
        return;
    historyRow_ = std::clamp(historyRow_, 0, int(rows.size()) - 1);
    SQLMemo->setPlainText(rows[historyRow_].Text);
    const int saved = history_->SavedCount();
    // With three stored statements the second reads "2 of 3" and the new row "4 of 4 (New)"; the
    // one argument fills both places.
    HistoryLabel->setText(rows[historyRow_].Saved ? QStringLiteral("%1 of %2").arg(historyRow_ + 1).arg(saved)
                                                  : QStringLiteral("%1 of %1 (New)").arg(saved + 1));
    FirstBtn->setEnabled(historyRow_ > 0);
    PriorBtn->setEnabled(historyRow_ > 0);
    NextBtn->setEnabled(historyRow_ < history_->NewRow());
    // Last goes to the last stored statement, not to the new row. With three stored it leads to
    // index 2 and is disabled there, and it is disabled when nothing is stored.
    LastBtn->setEnabled(saved > 0 && historyRow_ != history_->NewRow() - 1);
}

// Reads the member by MTID and resets what hangs on the member: the detail rows, the counts and
// the list of tables.
void TCustDataSurgeryForm::UpdateMember() {
    // The detail table shown is shown again for the member when the list still has it current.
    const QString shown = TableFieldList->currentItem() ? detailTable_ : QString();
    // A detail table on view belongs to the member shown before and is removed. If the grid shows
    // a table or a statement's result instead, it is left alone.
    if (!detailTable_.isEmpty()) {
        DataGrid->clear();
        DataGrid->setRowCount(0);
        DataGrid->setColumnCount(0);
        StopEditing(DataGrid, dataEdit_);
        detailTable_.clear();
        DetailCaption->clear();
    }
    dues::TPostingStatements statements(MemberDatabase());
    TLiteQuery& q = statements.Open(QStringLiteral("Select * from Member where MEMBER_TABLE_ID = :MTID"),
                                    {{QStringLiteral("MTID"), MTID}});
    std::vector<QVariantList> values;
    ShowRows(q, MemberGrid, &values);
    q.Close();
    // The member's row is live, by its MEMBER_TABLE_ID.
    MakeGridEditable(MemberGrid, memberEdit_, MemberDatabase(), *memberSession_, QStringLiteral("MEMBER"), MemberSheet,
                     std::move(values), {QStringLiteral("MEMBER_TABLE_ID")});
    // The counts were the previous member's. They are cleared and the box is hidden before the
    // list is built again, or the old numbers would stand beside the new member.
    counts_.clear();
    RecsCB->hide();
    FilterDetailTables();
    // The detail table is loaded again only if it is still the current entry after the list was
    // rebuilt.
    if (!shown.isEmpty() && TableFieldList->currentItem() && TableFieldList->currentItem()->data(Qt::UserRole).toString() == shown)
        RefreshDetailData();
}

// Builds the list anew from the ticked categories. The table current before is found again by its
// name and made current; if the filter now leaves it out, no entry is current.
void TCustDataSurgeryForm::FilterDetailTables() {
    const QString current = TableFieldList->currentItem() ? TableFieldList->currentItem()->data(Qt::UserRole).toString() : QString();
    dues::TDetailCategories c;
    c.Referral = ReferralCB->isChecked();
    c.Dues = DuesCB->isChecked();
    c.Other = OtherCB->isChecked();
    c.CountsShown = !RecsCB->isHidden();
    c.CountsTicked = RecsCB->isChecked();
    TableFieldList->clear();
    for (const QString& table : dues::ListedDetailTables(memberTables_, counts_, c)) {
        auto* item = new QListWidgetItem(c.CountsShown ? QStringLiteral("%1 (%2)").arg(table).arg(counts_.value(table)) : table,
                                         TableFieldList);
        // The plain table name is kept beside the text, since the text may carry a count. Code
        // that needs the table reads this value.
        item->setData(Qt::UserRole, table);
        if (table == current)
            TableFieldList->setCurrentItem(item);
    }
}

void TCustDataSurgeryForm::ShowCountsClick() {
    // Runs one count per detail table. The names come from the database's own catalogue, so they
    // can stand in the statement text; the member key is a parameter. Without a member nothing is
    // read.
    if (MTID != 0)
        for (const QString& table : memberTables_)
            counts_[table] = dues::TPostingStatements(MemberDatabase())
                                     .Open(QStringLiteral("Select  Count(*) from ") + table +
                                                   QStringLiteral(" WHERE MEMBER_TABLE_ID = :MEMBER_TABLE_ID"),
                                           {{QStringLiteral("MEMBER_TABLE_ID"), MTID}})
                                     .Fields()
                                     .Field(0)
                                     ->AsInteger();
    // Showing the box switches the list to counts, so it must come before the list is built; a
    // table without a stored count shows 0.
    RecsCB->show();
    FilterDetailTables();
}

// Loads the current entry's rows for the member into the lower grid. They come from the Member
// page's database, even if another one is chosen on the Database page.
void TCustDataSurgeryForm::RefreshDetailData() {
    DetailCaption->clear();
    QListWidgetItem* item = TableFieldList->currentItem();
    if (!item)
        return;
    const QString table = item->data(Qt::UserRole).toString();
    // The name becomes part of the statement text, so it must be one of the tables InitDatabase
    // found.
    if (!memberTables_.contains(table))
        return;
    // Ends editing before the new read: if the query fails, the rows still on view cannot be
    // changed under the old record.
    StopEditing(DataGrid, dataEdit_);
    dues::TPostingStatements statements(MemberDatabase());
    TLiteQuery& q = statements.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" where Member_Table_ID = :Member_Table_ID"),
                                    {{QStringLiteral("Member_Table_ID"), MTID}});
    std::vector<QVariantList> values;
    ShowRows(q, DataGrid, &values);
    q.Close();
    // Records that the grid now holds a member's rows, so that UpdateMember knows to replace them
    // when the member changes.
    detailTable_ = table;
    DetailCaption->setText(QStringLiteral("Detail Data: ") + table);
    // Live: the table's primary-key columns are the update key, the other columns are written.
    MakeGridEditable(DataGrid, dataEdit_, MemberDatabase(), *memberSession_, table, MemberSheet, std::move(values));
}

// Counts the rows in the grid, not those in the table, so a Begin and End range counts only what
// it let through. 12345 rows read "12,345 Recs".
void TCustDataSurgeryForm::CountClick() {
    CountLabel->setText(QLocale(QLocale::English).toString(DataGrid->rowCount()) + QStringLiteral(" Recs"));
    CountLabel->show();
}

// Writes the data grid as it is displayed, with the header first, in the chosen format. An
// existing file is overwritten, and one that cannot be opened throws with the system's reason.
void TCustDataSurgeryForm::WriteGrid(const QString& fileName, TDumpType type, const QString& delimiter) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EDatabaseError(QStringLiteral("%1 could not be written: %2").arg(fileName, file.errorString()));
    QTextStream out(&file);
    const int columns = DataGrid->columnCount();
    // A grid that was cleared but kept its size has no header or cell items; these two helpers
    // then give an empty text.
    const auto header = [&](int c) { return DataGrid->horizontalHeaderItem(c) ? DataGrid->horizontalHeaderItem(c)->text() : QString(); };
    const auto cell = [&](int r, int c) { return DataGrid->item(r, c) ? DataGrid->item(r, c)->text() : QString(); };
    if (type == dtHTML) {
        out << "<html><body><table border=\"1\">\n<tr>";
        for (int c = 0; c < columns; ++c)
            out << "<th>" << HtmlEscaped(header(c)) << "</th>";
        out << "</tr>\n";
        for (int r = 0; r < DataGrid->rowCount(); ++r) {
            out << "<tr>";
            for (int c = 0; c < columns; ++c)
                out << "<td>" << HtmlEscaped(cell(r, c)) << "</td>";
            out << "</tr>\n";
        }
        out << "</table></body></html>\n";
        return;
    }
    if (type == dtSYLK) {
        // In this format rows and columns count from 1 and the header takes row 1, so grid row 0
        // is written as Y2. A semicolon separates the fields, so one inside a text is doubled: A;B
        // becomes A;;B.
        out << "ID;POstrivo\n";
        for (int c = 0; c < columns; ++c)
            out << "C;Y1;X" << c + 1 << ";K\"" << QString(header(c)).replace(u';', QStringLiteral(";;")) << "\"\n";
        for (int r = 0; r < DataGrid->rowCount(); ++r)
            for (int c = 0; c < columns; ++c)
                out << "C;Y" << r + 2 << ";X" << c + 1 << ";K\"" << QString(cell(r, c)).replace(u';', QStringLiteral(";;")) << "\"\n";
        out << "E\n";
        return;
    }
    // A column is as wide as its longest text, header included: the header ID over the cell 12345
    // gives 5. The widths must be known before the first line is written.
    std::vector<int> widths(columns, 0);
    for (int c = 0; c < columns; ++c) {
        widths[c] = int(header(c).size());
        for (int r = 0; r < DataGrid->rowCount(); ++r)
            widths[c] = std::max(widths[c], int(cell(r, c).size()));
    }
    // Serves the header and the rows alike. Fixed text is padded to the column width and joined by
    // a blank; delimited text is joined by the given delimiter as it is.
    const auto line = [&](const std::function<QString(int)>& text) {
        QStringList parts;
        for (int c = 0; c < columns; ++c)
            parts << (type == dtFixedText ? text(c).leftJustified(widths[c]) : text(c));
        out << parts.join(type == dtFixedText ? QStringLiteral(" ") : delimiter) << "\n";
    };
    line(header);
    for (int r = 0; r < DataGrid->rowCount(); ++r)
        line([&](int c) { return cell(r, c); });
}

// Asks for a format and a file and writes the grid. Formats that cannot be produced are refused
// before a file is chosen, and leaving either dialog writes nothing.
void TCustDataSurgeryForm::DumpClick() {
    TDumpDlg dialog(this);
    dialog.Choose(DefaultDumpType);
    if (dialog.ShowModal() != QDialog::Accepted)
        return;
    CurrentDumpType = dialog.ChosenType();
    if (CurrentDumpType == dtNative)
        throw EDatabaseError(QStringLiteral("TBatchMove.Execute not implemented"));
    if (CurrentDumpType == dtParadox || CurrentDumpType == dtAccess)
        throw EDatabaseError(QStringLiteral("Paradox and Access tables are not available on this system."));
    const bool text = CurrentDumpType == dtFixedText || CurrentDumpType == dtDelimitedText;
    const QString name = text ? QStringLiteral("Tempwork.txt") : CurrentDumpType == dtSYLK ? QStringLiteral("Tempwork.slk")
                                                                                           : QStringLiteral("Tempwork.htm");
    const QString filter = text ? QStringLiteral("Text Files (*.txt)")
                                : CurrentDumpType == dtSYLK ? QStringLiteral("Spreadsheet Files (*.slk)") : QStringLiteral("HTML Files (*.htm)");
    // The empty test matters because a QDir of an empty path means the working directory, which
    // exists; without it an unset folder would lead there and not to the home folder.
    const QString folder = QDir(DefaultSaveDirectory).exists() && !DefaultSaveDirectory.isEmpty() ? DefaultSaveDirectory : QDir::homePath();
    const QString file = ChooseSaveFile(this, QStringLiteral("Save as"), folder, name, filter);
    if (file.isEmpty())
        return;
    WriteGrid(file, CurrentDumpType, dialog.Delimiter());
    if (!dialog.DisplayCB->isChecked())
        ShowMessage(QStringLiteral("Dump complete!"));
}

// A shortcut past the format dialog. The delimiter is empty because the spreadsheet format does
// not use it.
void TCustDataSurgeryForm::SpreadsheetClick() {
    const QString file = ChooseSaveFile(this, QStringLiteral("Save as"), QDir::homePath(), QStringLiteral("Tempwork.slk"),
                                        QStringLiteral("Spreadsheet Files (*.slk)"));
    if (!file.isEmpty())
        WriteGrid(file, dtSYLK, QString());
}

// Asks one question for all the given sessions: Yes commits them, No rolls them back, Cancel
// returns false with nothing touched. Null entries are passed over, since a form that was never
// given a database has no sessions.
bool TCustDataSurgeryForm::SettleTransactions(const std::vector<dues::TDataSurgerySession*>& sessions) {
    bool pending = false;
    for (dues::TDataSurgerySession* session : sessions)
        pending = pending || (session && session->HasPendingChanges());
    int answer = mrNo;  // without executed changes an open transaction of queries goes silently
    if (pending) {
        // Asked only when changes have been executed in one of the sessions.
        answer = MessageDlg(dues::TDataSurgerySession::CloseQuestion(windowTitle()), mtConfirmation,
                            TMsgDlgButtons(mbYes) | mbNo | mbCancel);
        if (answer == mrCancel)
            return false;
    }
    for (dues::TDataSurgerySession* session : sessions)
        if (session)
            answer == mrYes ? session->Commit() : session->Rollback();
    return true;
}

// A transaction that cannot be settled keeps the form open, so that its changes are not lost
// unseen. A history that cannot be saved gives a message but does not stop the closing.
bool TCustDataSurgeryForm::CloseQuery() {
    try {
        if (!SettleTransactions({session_.get(), memberSession_.get()}))
            return false;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        // This path does not go through Guarded, so the buttons are set here; one session may have
        // been settled before the other failed.
        UpdateTransactionButtons();
        return false;
    }
    try {
        history_->Save();
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
    return true;
}

// When CloseQuery refuses, the base class is not called and the form stays open with its sessions
// as they are.
void TCustDataSurgeryForm::done(int result) {
    if (CloseQuery())
        TScaledForm::done(result);
}
