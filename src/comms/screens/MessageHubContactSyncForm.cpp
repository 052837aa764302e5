/*
 * Shows one page of hub contacts beside their linked members and lets the user tick flags, pick a
 * member and send the result. The rows live in sync_; the grid is a copy of them, and its check
 * boxes and Search buttons write back into them by row number. FormCreate opens the push channel,
 * the first FormShow signs in and lists page 1, and every later listing goes through ListPage.
 * Work that can raise runs inside Guarded, which turns the exception into a message. The filling_
 * flag tells the grid's own updates from the user's ticks.
 */
#include "comms/screens/MessageHubContactSyncForm.h"

#include "components/search/tvnDBLookupDlg.h"
#include "db/access/NoBDESession.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "framework/controls/RadioGroup.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The product's own column group.
const QString kHubGroup = QStringLiteral("Message Hub");
const QString kMemberGroup = QStringLiteral("Ostrivo");

// `group` points at one of the two constants above, so neighbouring columns can be compared by
// address to find where a group begins.
struct TColumnSpec {
    const QString* group;
    const char* title;
    int width;  // characters
};
// Indexed by column number, so the order must match the form's column constants and the texts in
// ShowRow. A column added to one has to be added to all.
const TColumnSpec kColumns[] = {
        {&kHubGroup, "Id", 30},           {&kHubGroup, "Name", 30},         {&kHubGroup, "Entity ID", 35},
        {&kHubGroup, "Approved", 9},      {&kHubGroup, "Op-tIn Push", 11},  {&kHubGroup, "Opt-In Sms", 10},
        {&kHubGroup, "Opt-In Email", 11}, {&kHubGroup, "Devices", 9},       {&kMemberGroup, "MTID", 10},
        {&kMemberGroup, "First Name", 20}, {&kMemberGroup, "Last Name", 20}, {&kMemberGroup, "Email", 35},
        {&kMemberGroup, "Mobile Phone", 15}, {&kMemberGroup, "Entity ID", 35}, {&kMemberGroup, "Search", 10},
};

// Must name the same columns as FlagOf: ShowRow uses FlagOf's result without a null check for
// every column accepted here.
bool IsCheckColumn(int column) {
    using F = TMessageHubContactSyncForm;
    return column == F::colApproved || column == F::colOptInPush || column == F::colOptInSms || column == F::colOptInEmail;
}

// Points into the row itself, so writing through the result changes what Sync will send. Null
// means the column has no flag.
QString* FlagOf(TContactSyncRow& row, int column) {
    using F = TMessageHubContactSyncForm;
    switch (column) {
    case F::colApproved: return &row.Approved;
    case F::colOptInPush: return &row.OvOptInPush;
    case F::colOptInSms: return &row.OvOptInSms;
    case F::colOptInEmail: return &row.OvOptInEmail;
    default: return nullptr;
    }
}

// The person at the keyboard administers the database: its administrator login, or the
// administrator role.
bool IsAdministrator(const QString& databaseName) {
    // A database that is not found, or is of another class, makes the cast null and the answer
    // false.
    auto* database = dynamic_cast<TtvnDatabase*>(Session().FindDatabase(databaseName));
    return database && (IsDatabaseAdminUser(database->CurrentUserID()) || database->IsAdminRole());
}

// Returns 0 when the search ends without a selection, which ChooseMemberFor takes as a cancel. The
// handler writes to a local by reference, which holds because the dialog and the variable both
// live only within this function.
int ChooseMemberBySearch(const QString& databaseName) {
    TtvnDBLookupDlg search;
    search.SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
    search.SearchFormType = sfMember;
    search.SearchAction = saDoNothing;
    search.DataBaseName = databaseName;
    int chosen = 0;
    search.OnAfterRecordSelection = [&chosen](QObject*, TDataSet& member) {
        chosen = member.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    };
    search.Execute();
    return chosen;
}
}  // namespace

// Only builds and connects the widgets. The database is first read in FormCreate and the hub first
// called in FormShow, so creating the object alone raises no channel or sign-in error.
TMessageHubContactSyncForm::TMessageHubContactSyncForm(QWidget* owner)
    : TEntryForm(owner), sync_(ProgramDatabaseName()) {
    setObjectName(QStringLiteral("MessageHubContactSyncForm"));
    setWindowTitle(QStringLiteral("Message Hub Contact Sync"));
    resize(1100, 640);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* mainPage = new QWidget;
    auto* logPage = new QWidget;
    PageControl->addTab(mainPage, QStringLiteral("Main"));
    PageControl->addTab(logPage, QStringLiteral("Log"));

    auto button = [mainPage](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, mainPage);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    LoginButton = button("LoginButton", QStringLiteral("Login"));
    ListButton = button("ListButton", QStringLiteral("List"));
    PriorButton = button("PriorButton", QStringLiteral("<"));
    NextButton = button("NextButton", QStringLiteral(">"));
    SyncContactsButton = button("SyncContactsButton", QStringLiteral("Sync Contacts"));
    ListOptionsGroup = new TRadioGroup(mainPage);
    ListOptionsGroup->setObjectName(QStringLiteral("ListOptionsGroup"));
    ListOptionsGroup->SetCaption(QStringLiteral("List Options"));
    ListOptionsGroup->SetColumns(2);
    // PendingOnly tests for index 0, so "Pending Approval" has to stay the first item.
    ListOptionsGroup->SetItems({QStringLiteral("Pending Approval"), QStringLiteral("All")});
    // Set while OnClick is still unassigned, so this first choice cannot start a listing.
    ListOptionsGroup->SetItemIndex(0);
    PageLabel = new QLabel(QStringLiteral("Current Page: 1"), mainPage);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    Gauge = new QProgressBar(mainPage);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    // Not 0 to 0, which Qt draws as a busy bar that never stops.
    Gauge->setRange(0, 1);
    Gauge->setValue(0);

    ContactGrid = new QTableWidget(0, colCount, mainPage);
    ContactGrid->setObjectName(QStringLiteral("ContactGrid"));
    ContactGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ContactGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Stops text editing only. The check boxes still answer, because they depend on the item flags
    // set in ShowRow.
    ContactGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int charWidth = fontMetrics().averageCharWidth();
    const QFontMetrics headerMetrics = ContactGrid->horizontalHeader()->fontMetrics();
    for (int column = 0; column < colCount; ++column) {
        const TColumnSpec& spec = kColumns[column];
        // Each group is named over its first column; the others keep the header's two lines.
        const bool first = column == 0 || kColumns[column - 1].group != spec.group;
        const QString title = QString::fromLatin1(spec.title);
        auto* header = new QTableWidgetItem((first ? *spec.group : QString()) + u'\n' + title);
        // The tooltip carries the group because "Entity ID" is a title in both groups and the
        // header names a group only once.
        header->setToolTip(*spec.group + QStringLiteral(": ") + title);
        ContactGrid->setHorizontalHeaderItem(column, header);
        const int room = std::max(headerMetrics.horizontalAdvance(title), first ? headerMetrics.horizontalAdvance(*spec.group) : 0);
        // The wider of the planned width and the header text with six characters to spare. With
        // characters 7 wide, "Approved" plans 9 * 7 = 63; if its title measures 52, the header
        // needs 52 + 42 = 94, and 94 is used.
        ContactGrid->setColumnWidth(column, std::max(spec.width * charWidth, room + 6 * charWidth));
    }
    DevicesGrid = new QTableWidget(0, 2, mainPage);
    DevicesGrid->setObjectName(QStringLiteral("DevicesGrid"));
    DevicesGrid->setHorizontalHeaderLabels({QStringLiteral("Identifier"), QStringLiteral("Token")});
    DevicesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DevicesGrid->setColumnWidth(0, 20 * charWidth);
    DevicesGrid->horizontalHeader()->setStretchLastSection(true);
    DevicesGrid->setMaximumHeight(140);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{LoginButton, ListButton, PriorButton, PageLabel, NextButton})
        bar->addWidget(w);
    bar->addWidget(ListOptionsGroup);
    bar->addStretch(1);
    bar->addWidget(Gauge);
    bar->addWidget(SyncContactsButton);
    auto* mainLayout = new QVBoxLayout(mainPage);
    mainLayout->addLayout(bar);
    mainLayout->addWidget(ContactGrid, 1);
    mainLayout->addWidget(DevicesGrid);

    LogMemo = new QPlainTextEdit(logPage);
    LogMemo->setObjectName(QStringLiteral("LogMemo"));
    LogMemo->setReadOnly(true);
    (new QVBoxLayout(logPage))->addWidget(LogMemo);
    (new QVBoxLayout(this))->addWidget(PageControl);

    // Set before FormCreate runs, because Open already logs the sender, address and user name.
    sync_.OnLog = [this](const QString& line) { LogMemo->appendPlainText(line); };
    // Kept as a replaceable function, so the choice of a member does not depend on the search
    // dialog.
    OnChooseMember = [] { return ChooseMemberBySearch(ProgramDatabaseName()); };

    // Signs in again and renews the caption; the rows already listed stay as they are.
    connect(LoginButton, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            sync_.Login();
            setWindowTitle(sync_.Caption());
        });
    });
    connect(ListButton, &QPushButton::clicked, this, [this] { ListPage(1); });
    // A page number of one filter says nothing about the other, so a change of option starts again
    // at page 1.
    ListOptionsGroup->OnClick = [this](QObject*) { ListPage(1); };
    // On page 1 this asks for page 0, which ListPage ignores.
    connect(PriorButton, &QPushButton::clicked, this, [this] { ListPage(sync_.Page() - 1); });
    connect(NextButton, &QPushButton::clicked, this, [this] { ListPage(sync_.Page() + 1); });
    connect(SyncContactsButton, &QPushButton::clicked, this, [this] { SyncContactsClick(); });
    // Qt sends itemChanged for changes made by the program as well, which is why CellChanged looks
    // at filling_ first.
    connect(ContactGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { CellChanged(item); });
    connect(ContactGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { ShowDevices(row); });
}

TMessageHubContactSyncForm::~TMessageHubContactSyncForm() = default;

// Keeps exceptions from escaping into Qt's event loop, which cannot carry them. The result tells
// the caller whether to go on; the user has already seen the message when it is false.
bool TMessageHubContactSyncForm::Guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    } catch (...) {
        MessageDlg(QStringLiteral("An unexpected error occurred."), mtError, mbOK);
    }
    return false;
}

void TMessageHubContactSyncForm::FormCreate(QObject* sender) {
    TEntryForm::FormCreate(sender);
    opened_ = Guarded([this] { sync_.Open(); });
    if (!opened_) {
        // Not a screen without its channel: it goes as soon as the loop runs.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // Others lose only the Login and List buttons. The sign-in and first listing in FormShow run
    // for everyone, and paging, the options and the sync remain available.
    const bool administrator = IsAdministrator(ProgramDatabaseName());
    LoginButton->setVisible(administrator);
    ListButton->setVisible(administrator);
}

void TMessageHubContactSyncForm::FormShow(QObject* sender) {
    TEntryForm::FormShow(sender);
    // A form can be shown more than once; later shows must not list again, as that would discard
    // ticks and links not yet sent.
    if (!opened_ || shownOnce_)
        return;
    // Set before the attempt, so a failed sign-in is not repeated at the next show.
    shownOnce_ = true;
    if (Guarded([this] { sync_.Login(); })) {
        setWindowTitle(sync_.Caption());
        ListPage(1);
    }
}

bool TMessageHubContactSyncForm::PendingOnly() const { return ListOptionsGroup->ItemIndex() == 0; }

// Every listing passes here and replaces all rows, so edits not yet synced are lost. When List
// raises, ShowRows is skipped and the grid stays as it was.
void TMessageHubContactSyncForm::ListPage(int page) {
    if (!opened_)
        return;
    if (page <= 0)
        return;  // before the first page: nothing to list
    Guarded([this, page] {
        sync_.List(PendingOnly(), page);
        ShowRows();
    });
}

void TMessageHubContactSyncForm::ShowRows() {
    // Without this, each new check box would reach CellChanged as if the user had ticked it.
    filling_ = true;
    ContactGrid->clearContents();
    ContactGrid->setRowCount(int(sync_.Rows.size()));
    for (int row = 0; row < int(sync_.Rows.size()); ++row) {
        ShowRow(row);
        auto* devices = new QPushButton(QStringLiteral("Devices"));
        devices->setFocusPolicy(Qt::NoFocus);
        // The lambdas keep the row number, not the contact. That holds because sync_.Rows changes
        // its order only in List, after which ShowRows builds new buttons.
        connect(devices, &QPushButton::clicked, this, [this, row] {
            ContactGrid->setCurrentCell(row, colDevices);
            DevicesGrid->setVisible(true);
            // Called directly as well, since currentCellChanged is not sent when this cell was
            // already the current one.
            ShowDevices(row);
        });
        ContactGrid->setCellWidget(row, colDevices, devices);
        auto* search = new QPushButton(QStringLiteral("Search"));
        search->setObjectName(QStringLiteral("SearchButton%1").arg(row));
        search->setFocusPolicy(Qt::NoFocus);  // a cell of the grid, reached with the grid
        connect(search, &QPushButton::clicked, this, [this, row] { ChooseMemberFor(row); });
        ContactGrid->setCellWidget(row, colSearch, search);
    }
    filling_ = false;
    PageLabel->setText(QStringLiteral("Current Page: %1").arg(sync_.Page()));
    // Matches the refusal of pages below 1 in ListPage.
    PriorButton->setEnabled(sync_.Page() > 1);
    if (!sync_.Rows.empty())
        ContactGrid->setCurrentCell(0, colId);
    // Needed besides the selection above: on a reload the first cell may already be current, and
    // with no rows -1 empties the devices left from the previous page.
    ShowDevices(sync_.Rows.empty() ? -1 : 0);
}

// Rebuilds one row from sync_.Rows, both for ShowRows and after a member is chosen.
void TMessageHubContactSyncForm::ShowRow(int row) {
    // The former value is put back at the end rather than false, so a call from within ShowRows
    // does not lift that method's guard after the first row.
    const bool wasFilling = filling_;
    filling_ = true;
    const TContactSyncRow& contact = sync_.Rows[size_t(row)];
    // One text for each column, in column order. The blanks stand for check boxes and buttons, and
    // a member id of 0 shows as an empty cell instead of "0".
    const QString texts[colCount] = {contact.Id, contact.Name, contact.EntityID, {}, {}, {}, {}, {},
                                     contact.OvMtid ? QString::number(contact.OvMtid) : QString(),
                                     contact.OvFirstName, contact.OvLastName, contact.OvEmail, contact.OvHomeMobilePhone,
                                     contact.OvEntityId, {}};
    const QBrush readOnly = palette().brush(QPalette::Button);
    for (int column = 0; column < colCount; ++column) {
        // These two cells hold buttons, placed by ShowRows, and have no item.
        if (column == colDevices || column == colSearch)
            continue;
        auto* item = new QTableWidgetItem(texts[column]);
        item->setForeground(palette().brush(QPalette::WindowText));
        if (IsCheckColumn(column)) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(*FlagOf(sync_.Rows[size_t(row)], column) == QLatin1String("T") ? Qt::Checked : Qt::Unchecked);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setBackground(readOnly);
        }
        // The table takes ownership and deletes the item it replaces, so a repeated ShowRow leaks
        // nothing.
        ContactGrid->setItem(row, column, item);
    }
    filling_ = wasFilling;
}

// Carries a tick into sync_.Rows, where it waits for the next sync; nothing is sent to the hub
// here.
void TMessageHubContactSyncForm::CellChanged(QTableWidgetItem* item) {
    if (filling_ || !item || item->row() < 0 || item->row() >= int(sync_.Rows.size()))
        return;
    // Null for the text columns, whose changes are ignored.
    if (QString* flag = FlagOf(sync_.Rows[size_t(item->row())], item->column()))
        *flag = item->checkState() == Qt::Checked ? QStringLiteral("T") : QStringLiteral("F");
}

// Any row outside the list, such as the -1 Qt reports when no cell is current, leaves the devices
// grid empty.
void TMessageHubContactSyncForm::ShowDevices(int row) {
    DevicesGrid->clearContents();
    if (row < 0 || row >= int(sync_.Rows.size())) {
        DevicesGrid->setRowCount(0);
        return;
    }
    const auto& devices = sync_.Rows[size_t(row)].Devices;
    DevicesGrid->setRowCount(int(devices.size()));
    for (int i = 0; i < int(devices.size()); ++i) {
        DevicesGrid->setItem(i, 0, new QTableWidgetItem(devices[size_t(i)].identifier));
        DevicesGrid->setItem(i, 1, new QTableWidgetItem(devices[size_t(i)].token));
    }
}

// Null when the row has no Search button, for instance when it is beyond the last row.
QPushButton* TMessageHubContactSyncForm::SearchButton(int row) const {
    return qobject_cast<QPushButton*>(ContactGrid->cellWidget(row, colSearch));
}

void TMessageHubContactSyncForm::ChooseMemberFor(int row) {
    if (row < 0 || row >= int(sync_.Rows.size()) || !OnChooseMember)
        return;
    Guarded([this, row] {
        const int memberTableId = OnChooseMember();
        // Search cancelled: the row keeps the link it had.
        if (memberTableId <= 0)
            return;
        // Raises before touching the row when the member has no entity id; ShowRow is then skipped
        // and the grid still agrees with the row. On success the redraw also shows the Approved
        // tick that the choice sets.
        sync_.ChooseMember(sync_.Rows[size_t(row)], memberTableId);
        ShowRow(row);
    });
}

// Sends the linked rows of the listed page only; contacts on other pages are not touched.
void TMessageHubContactSyncForm::SyncContactsClick() {
    if (!opened_)
        return;
    // At least 1, so that an empty list does not turn the gauge into a busy bar.
    Gauge->setRange(0, std::max(1, int(sync_.Rows.size())));
    Gauge->setValue(0);
    const bool synced = Guarded([this] { sync_.Sync([this](int done, int) { Gauge->setValue(done); }); });
    Gauge->setValue(0);
    // Contacts sent before the failure stay updated at the hub. The rows are kept with their
    // edits, and another click starts again from the first one.
    if (!synced)
        return;
    // Reads the contacts back from the hub, so the grid shows what it now holds. This returns to
    // page 1 whichever page was sent.
    ListPage(1);
    MessageDlg(QStringLiteral("Contact information synchronized!"), mtInformation, mbOK);
}
