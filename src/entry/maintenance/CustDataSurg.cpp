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

QString& HistoryPathSetting() {
    static QString path;
    return path;
}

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
    return NamesOf(database, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                            "and RDB$VIEW_BLR is null order by RDB$RELATION_NAME"));
}

QStringList ColumnsOf(TDatabase& database, const QString& table) {
    return NamesOf(database, QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T "
                                            "order by RDB$FIELD_POSITION"),
                   {{QStringLiteral("T"), table.toUpper()}});
}

QStringList ComboTables(const QComboBox& combo) {
    QStringList tables;
    for (int i = 1; i < combo.count(); ++i)
        tables << combo.itemText(i);
    return tables;
}

}  // namespace

void TCustDataSurgeryForm::SetHistoryPath(const QString& path) { HistoryPathSetting() = path; }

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
    SQLMemo->installEventFilter(this);
    SubmitBtn = button(SQLSheet, "SubmitBtn", "Submit");
    CommitBtn = button(SQLSheet, "CommitBtn", "Commit");
    CommitBtn->setToolTip(QStringLiteral("Make changes permanent"));
    RollbackBtn = button(SQLSheet, "RollbackBtn", "Roll back");
    RollbackBtn->setToolTip(QStringLiteral("Cancel changes"));
    LiveCB = new QCheckBox(QStringLiteral("Return Live Data if Possible"), SQLSheet);
    LiveCB->setObjectName(QStringLiteral("LiveCB"));
    PriorBtn = button(SQLSheet, "PriorBtn", "Prior");
    NextBtn = button(SQLSheet, "NextBtn", "Next");
    ClearSQLBtn = button(SQLSheet, "ClearSQLBtn", "Clear");
    ClearAllBtn = button(SQLSheet, "ClearAllBtn", "Clear All");
    HistoryLabel = new QLabel(SQLSheet);
    HistoryLabel->setObjectName(QStringLiteral("HistoryLabel"));
    auto* sqlButtons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{SubmitBtn, CommitBtn, RollbackBtn, LiveCB, PriorBtn, NextBtn, HistoryLabel,
                                                       ClearSQLBtn, ClearAllBtn})
        sqlButtons->addWidget(w);
    auto* sql = new QVBoxLayout(SQLSheet);
    sql->addWidget(SQLMemo, 1);
    sql->addLayout(sqlButtons);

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
    DataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(DataGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || editTable_.isEmpty() || PageControl->currentWidget() != editSheet_)
            return;
        Guarded([this, item] { TableCellEdited(item->row(), item->column(), item->text()); });
    });
    auto* gridMenu = new QMenu(DataGrid);
    gridMenu->setObjectName(QStringLiteral("GridPopupMenu"));
    MultiSelectItem = gridMenu->addAction(QStringLiteral("Multi-Select"));
    MultiSelectItem->setObjectName(QStringLiteral("MultiSelectItem"));
    MultiSelectItem->setCheckable(true);
    connect(MultiSelectItem, &QAction::toggled, this, [this](bool on) {
        DataGrid->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        if (!on && DataGrid->currentItem()) {
            DataGrid->clearSelection();
            DataGrid->currentItem()->setSelected(true);
        }
    });
    DataGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DataGrid, &QWidget::customContextMenuRequested, this,
            [this, gridMenu](const QPoint& at) { gridMenu->popup(DataGrid->viewport()->mapToGlobal(at)); });
    CountBtn = button(this, "CountBtn", "Count");
    DumpBtn = button(this, "DumpBtn", "Dump");
    SpreadsheetBtn = button(this, "SpreadsheetBtn", "Spreadsheet");
    CloseBtn = button(this, "CloseBtn", "Close");
    CountLabel = new QLabel(this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    CountLabel->hide();
    auto* nav = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{CountBtn, DumpBtn, SpreadsheetBtn, CountLabel})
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
    historyRow_ = int(history_->Rows().size()) - 1;
    ShowHistoryRow();

    connect(TableCombo, &QComboBox::currentTextChanged, this, [this] { Guarded([this] { TableChosen(); }); });
    connect(DatabaseCombo, &QComboBox::textActivated, this,
            [this](const QString& name) { Guarded([this, name] { DatabaseChosen(name); }); });
    connect(FolderBtn, &QPushButton::clicked, this, [this] { Guarded([this] { FolderClick(); }); });
    connect(FindBtn, &QPushButton::clicked, this, [this] { Guarded([this] { FindClick(); }); });
    connect(SearchBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SearchMemberClick(); }); });
    connect(RefreshBtn, &QPushButton::clicked, this, [this] { Guarded([this] { Rebuild(); }); });
    connect(ClearRangeBtn, &QPushButton::clicked, this, [this] {
        BeginEdit->clear();
        EndEdit->clear();
        Guarded([this] { Rebuild(); });
    });
    connect(SubmitBtn, &QPushButton::clicked, this, [this] { Guarded([this] { SubmitClick(); }); });
    connect(CommitBtn, &QPushButton::clicked, this, [this] { Guarded([this] { CommitClick(); }); });
    connect(RollbackBtn, &QPushButton::clicked, this, [this] { Guarded([this] { RollbackClick(); }); });
    connect(PriorBtn, &QPushButton::clicked, this, [this] {
        historyRow_ = std::max(0, historyRow_ - 1);
        ShowHistoryRow();
    });
    connect(NextBtn, &QPushButton::clicked, this, [this] {
        historyRow_ = std::min(int(history_->Rows().size()) - 1, historyRow_ + 1);
        ShowHistoryRow();
    });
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
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        CountLabel->clear();
        CountLabel->hide();
    });
    UpdateTransactionButtons();
}

TCustDataSurgeryForm::~TCustDataSurgeryForm() {
    // A tool destroyed without its closing question (inside another window, say) leaves nothing
    // uncommitted on the connection, where the next write of the program would join and commit it.
    try {
        if (session_ && session_->InTransaction())
            session_->Rollback();
    } catch (const std::exception&) {
    }
}

void TCustDataSurgeryForm::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
    UpdateTransactionButtons();
}

TDatabase& TCustDataSurgeryForm::Database() {
    TDatabase* database = Session().FindDatabase(alias_);
    if (!database || !database->Connected())
        throw EDatabaseError(QStringLiteral("The database is not open."));
    return *database;
}

TDatabase& TCustDataSurgeryForm::MemberDatabase() {
    TDatabase* database = Session().FindDatabase(memberAlias_);
    if (!database || !database->Connected())
        throw EDatabaseError(QStringLiteral("The database is not open."));
    return *database;
}

void TCustDataSurgeryForm::InitDatabase(const QString& alias) {
    if (!ProgramLoginIsCheckedSysdba())
        throw EDatabaseError(QStringLiteral("The data surgery tool is only for the database administrator."));
    alias_ = alias;
    memberAlias_ = alias;
    session_ = std::make_unique<dues::TDataSurgerySession>(Database());
    DatabaseCombo->blockSignals(true);
    DatabaseCombo->clear();
    for (const QString& name : Session().GetDatabaseNames())
        if (DatabaseCombo->findText(name, Qt::MatchFixedString) < 0)
            DatabaseCombo->addItem(name);
    if (DatabaseCombo->findText(alias, Qt::MatchFixedString) < 0)
        DatabaseCombo->addItem(alias);
    DatabaseCombo->setCurrentIndex(DatabaseCombo->findText(alias, Qt::MatchFixedString));
    DatabaseCombo->blockSignals(false);
    FillTableList(TableNamesOf(Database()));
    memberTables_ = NamesOf(MemberDatabase(), QStringLiteral("Select  RDB$RELATION_NAME as TABLE_NAME FROM RDB$RELATION_FIELDS WHERE "
                                                       "(RDB$FIELD_NAME = 'MEMBER_TABLE_ID') AND (RDB$RELATION_NAME <> 'MEMBER') "
                                                       "order by 1"));
    FilterDetailTables();
    UpdateTransactionButtons();
}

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

void TCustDataSurgeryForm::ShowRows(TDataSet& rows, QTableWidget* grid, std::vector<QVariantList>* values) {
    const bool filling = filling_;
    filling_ = true;
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
            if (values)
                read << rows.Fields().Field(c)->Value();
        }
        if (values)
            values->push_back(read);
    }
    grid->resizeColumnsToContents();
    filling_ = filling;
}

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
    const auto stay = [this] {
        DatabaseCombo->blockSignals(true);
        DatabaseCombo->setCurrentIndex(DatabaseCombo->findText(alias_, Qt::MatchFixedString));
        DatabaseCombo->blockSignals(false);
    };
    if (databaseName.compare(alias_, Qt::CaseInsensitive) == 0)
        return;
    TDatabase* database = Session().FindDatabase(databaseName);
    if (!database || !database->Connected()) {
        stay();
        throw EDatabaseError(QStringLiteral("The database %1 is not open.").arg(databaseName));
    }
    // The SQL tab's transaction is the database's being left: its changes are kept or undone first,
    // as on closing, so that no statement lands in a transaction of another database.
    if (session_ && session_->CloseNeedsQuestion()) {
        const int answer = MessageDlg(dues::TDataSurgerySession::CloseQuestion(windowTitle()), mtConfirmation,
                                      TMsgDlgButtons(mbYes) | mbNo | mbCancel);
        if (answer == mrCancel) {
            stay();
            return;
        }
        answer == mrYes ? session_->Commit() : session_->Rollback();
    }
    alias_ = database->DatabaseName;
    session_ = std::make_unique<dues::TDataSurgerySession>(*database);
    DataGrid->clear();
    DataGrid->setRowCount(0);
    DataGrid->setColumnCount(0);
    editTable_.clear();
    editSheet_ = nullptr;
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

void TCustDataSurgeryForm::TypeAhead(const QString& text) {
    CurrentSearch += text;
    QStringList names;
    for (int i = 0; i < TableFieldList->count(); ++i)
        names << TableFieldList->item(i)->data(Qt::UserRole).toString();
    const int nearest = dues::NearestName(names, CurrentSearch);
    if (nearest >= 0)
        TableFieldList->setCurrentRow(nearest);
    SearchTimer->start();
}

bool TCustDataSurgeryForm::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Enter in the statement submits it; the line break the key would add is swallowed.
    if (watched == SQLMemo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            Guarded([this] { SubmitClick(); });
            return true;
        }
    }
    if (watched == TableFieldList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            CurrentSearch.clear();
            SearchTimer->stop();
            Guarded([this] { RefreshDetailData(); });
            return true;
        }
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            TypeAhead(text);
            return true;
        }
    }
    return TScaledForm::eventFilter(watched, event);
}

void TCustDataSurgeryForm::TableChosen() {
    const QString table = TableCombo->currentText();
    if (table.isEmpty()) {
        DataGrid->clear();
        editTable_.clear();
        RefreshBtn->setEnabled(false);
        FindBtn->setEnabled(false);
        return;
    }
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
    LastTableName = table;
    MakeGridEditable(table, TablesSheet, std::move(values));
}

bool TCustDataSurgeryForm::MakeGridEditable(const QString& table, QWidget* sheet, std::vector<QVariantList> values) {
    // The table's primary-key columns are the key of the updates.
    tableKeys_ = dues::ListTableColumns(Database(), table.toUpper());
    tableColumns_ = ColumnsOf(Database(), table);
    QStringList shown;
    for (int c = 0; c < DataGrid->columnCount(); ++c)
        shown << DataGrid->horizontalHeaderItem(c)->text();
    bool keyed = !tableKeys_.isEmpty();
    for (const QString& key : tableKeys_)
        keyed = keyed && shown.contains(key, Qt::CaseInsensitive);
    editTable_ = keyed ? table.toUpper() : QString();
    editSheet_ = keyed ? sheet : nullptr;
    tableRows_ = keyed ? std::move(values) : std::vector<QVariantList>{};
    DataGrid->setEditTriggers(!keyed ? QAbstractItemView::NoEditTriggers
                                     : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed);
    return keyed;
}

void TCustDataSurgeryForm::TableCellEdited(int row, int column, const QString& text) {
    if (row < 0 || row >= int(tableRows_.size()) || tableKeys_.isEmpty() || editTable_.isEmpty())
        return;
    QStringList columns;
    for (int c = 0; c < DataGrid->columnCount(); ++c)
        columns << DataGrid->horizontalHeaderItem(c)->text();
    // A result column that is no column of the table (an expression, a renamed column) is not written.
    if (!tableColumns_.contains(columns[column], Qt::CaseInsensitive))
        throw EDatabaseError(QStringLiteral("%1 is not a column of %2: it cannot be changed here.").arg(columns[column], editTable_));
    std::vector<std::pair<QString, QVariant>> values{{QStringLiteral("NEW_VALUE"), text.isEmpty() ? QVariant() : QVariant(text)}};
    QStringList where;
    for (const QString& key : tableKeys_) {
        const int c = int(columns.indexOf(key));
        if (c < 0)
            throw EDatabaseError(QStringLiteral("The key column %1 is not shown.").arg(key));
        where << key + QStringLiteral(" = :K_") + key;
        values.emplace_back(QStringLiteral("K_") + key, tableRows_[row].value(c));
    }
    const QString sql = QStringLiteral("update ") + editTable_ + QStringLiteral(" set ") + columns[column] +
                        QStringLiteral(" = :NEW_VALUE where ") + where.join(QStringLiteral(" and "));
    session_->ExecuteChange(sql, values);
    if (tableKeys_.contains(columns[column]))
        tableRows_[row][column] = text;
}

void TCustDataSurgeryForm::SubmitClick() {
    const QString text = SQLMemo->toPlainText();
    editTable_.clear();
    editSheet_ = nullptr;
    DataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (TLiteQuery* rows = session_->Submit(text)) {
        std::vector<QVariantList> values;
        ShowRows(*rows, DataGrid, &values);
        // The box then says whether the results are live.
        bool live = false;
        if (LiveCB->isChecked()) {
            const QString table = dues::LiveQueryTable(text, ComboTables(*TableCombo));
            live = !table.isEmpty() && MakeGridEditable(table, SQLSheet, std::move(values));
        }
        LiveCB->setChecked(live);
    } else {
        DataGrid->clear();
        ShowMessage(QStringLiteral("SQL statement successfully submitted"));
    }
    if (history_->SaveStatement(text)) {
        historyRow_ = int(history_->Rows().size()) - 1;
        ShowHistoryRow();
    }
}

void TCustDataSurgeryForm::CommitClick() { session_->Commit(); }

void TCustDataSurgeryForm::RollbackClick() {
    session_->Rollback();
    DataGrid->clear();
    editTable_.clear();
}

void TCustDataSurgeryForm::UpdateTransactionButtons() {
    const bool open = session_ && session_->InTransaction();
    CommitBtn->setEnabled(open);
    RollbackBtn->setEnabled(open);
}

void TCustDataSurgeryForm::ShowHistoryRow() {
    const auto& rows = history_->Rows();
    if (rows.empty())
        return;
    historyRow_ = std::clamp(historyRow_, 0, int(rows.size()) - 1);
    SQLMemo->setPlainText(rows[historyRow_].Text);
    const int saved = history_->SavedCount();
    HistoryLabel->setText(rows[historyRow_].Saved ? QStringLiteral("%1 of %2").arg(historyRow_ + 1).arg(saved)
                                                  : QStringLiteral("%1 of %1 (New)").arg(saved + 1));
}

void TCustDataSurgeryForm::UpdateMember() {
    dues::TPostingStatements statements(MemberDatabase());
    TLiteQuery& q = statements.Open(QStringLiteral("Select * from Member where MEMBER_TABLE_ID = :MTID"),
                                    {{QStringLiteral("MTID"), MTID}});
    ShowRows(q, MemberGrid);
    q.Close();
    counts_.clear();
    RecsCB->hide();
    FilterDetailTables();
}

void TCustDataSurgeryForm::FilterDetailTables() {
    const QString current = TableFieldList->currentItem() ? TableFieldList->currentItem()->text() : QString();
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
        item->setData(Qt::UserRole, table);
        if (table == current)
            TableFieldList->setCurrentItem(item);
    }
}

void TCustDataSurgeryForm::ShowCountsClick() {
    if (MTID != 0)
        for (const QString& table : memberTables_)
            counts_[table] = dues::TPostingStatements(MemberDatabase())
                                     .Open(QStringLiteral("Select  Count(*) from ") + table +
                                                   QStringLiteral(" WHERE MEMBER_TABLE_ID = :MEMBER_TABLE_ID"),
                                           {{QStringLiteral("MEMBER_TABLE_ID"), MTID}})
                                     .Fields()
                                     .Field(0)
                                     ->AsInteger();
    RecsCB->show();
    FilterDetailTables();
}

void TCustDataSurgeryForm::RefreshDetailData() {
    DetailCaption->clear();
    QListWidgetItem* item = TableFieldList->currentItem();
    if (!item)
        return;
    const QString table = item->data(Qt::UserRole).toString();
    if (!memberTables_.contains(table))
        return;
    editTable_.clear();
    editSheet_ = nullptr;
    dues::TPostingStatements statements(MemberDatabase());
    TLiteQuery& q = statements.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" where Member_Table_ID = :Member_Table_ID"),
                                    {{QStringLiteral("Member_Table_ID"), MTID}});
    ShowRows(q, DataGrid);
    q.Close();
    DetailCaption->setText(QStringLiteral("Detail Data: ") + table);
}

void TCustDataSurgeryForm::CountClick() {
    CountLabel->setText(QLocale(QLocale::English).toString(DataGrid->rowCount()) + QStringLiteral(" Recs"));
    CountLabel->show();
}

void TCustDataSurgeryForm::WriteGrid(const QString& fileName, TDumpType type, const QString& delimiter) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EDatabaseError(QStringLiteral("%1 could not be written: %2").arg(fileName, file.errorString()));
    QTextStream out(&file);
    const int columns = DataGrid->columnCount();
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
        out << "ID;POstrivo\n";
        for (int c = 0; c < columns; ++c)
            out << "C;Y1;X" << c + 1 << ";K\"" << QString(header(c)).replace(u';', QStringLiteral(";;")) << "\"\n";
        for (int r = 0; r < DataGrid->rowCount(); ++r)
            for (int c = 0; c < columns; ++c)
                out << "C;Y" << r + 2 << ";X" << c + 1 << ";K\"" << QString(cell(r, c)).replace(u';', QStringLiteral(";;")) << "\"\n";
        out << "E\n";
        return;
    }
    std::vector<int> widths(columns, 0);
    for (int c = 0; c < columns; ++c) {
        widths[c] = int(header(c).size());
        for (int r = 0; r < DataGrid->rowCount(); ++r)
            widths[c] = std::max(widths[c], int(cell(r, c).size()));
    }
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
    const QString folder = QDir(DefaultSaveDirectory).exists() && !DefaultSaveDirectory.isEmpty() ? DefaultSaveDirectory : QDir::homePath();
    const QString file = ChooseSaveFile(this, QStringLiteral("Save as"), folder, name, filter);
    if (file.isEmpty())
        return;
    WriteGrid(file, CurrentDumpType, dialog.Delimiter());
    if (!dialog.DisplayCB->isChecked())
        ShowMessage(QStringLiteral("Dump complete!"));
}

void TCustDataSurgeryForm::SpreadsheetClick() {
    const QString file = ChooseSaveFile(this, QStringLiteral("Save as"), QDir::homePath(), QStringLiteral("Tempwork.slk"),
                                        QStringLiteral("Spreadsheet Files (*.slk)"));
    if (!file.isEmpty())
        WriteGrid(file, dtSYLK, QString());
}

bool TCustDataSurgeryForm::CloseQuery() {
    if (session_ && session_->CloseNeedsQuestion()) {
        const int answer = MessageDlg(dues::TDataSurgerySession::CloseQuestion(windowTitle()), mtConfirmation,
                                      TMsgDlgButtons(mbYes) | mbNo | mbCancel);
        if (answer == mrCancel)
            return false;
        try {
            answer == mrYes ? session_->Commit() : session_->Rollback();
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
            return false;
        }
    }
    try {
        history_->Save();
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
    return true;
}

void TCustDataSurgeryForm::done(int result) {
    if (CloseQuery())
        TScaledForm::done(result);
}
