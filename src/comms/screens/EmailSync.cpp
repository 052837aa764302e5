#include "comms/screens/EmailSync.h"

#include "comms/lists/ConstantContactUtils.h"
#include "comms/lists/SendGridUtils.h"
#include "components/json/JsonUtils.h"
#include "db/connection/ProgramDatabaseName.h"
#include "db/access/NoBDESession.h"
#include "db/crypto/HashUtils.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/dialogs/MessageDialogs.h"
#include "framework/registry/Formutil.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "shell/options/ShellOptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Through the option form while it exists; else from the options table (or the factory default).
QString OptionValue(const char* name) {
    const QString option = QString::fromLatin1(name);
    if (OptionExists(option))
        return FindOption(option)->AsString().trimmed();
    TDatabase* database = Session().FindDatabase(ProgramDatabaseName());
    return database ? TShellOptions(*database).Value(option).trimmed() : QString();
}

// A credential kept in the protected form is deciphered; one in the clear is taken as it stands.
QString Credential(const char* name) {
    const QString value = OptionValue(name);
    if (value.isEmpty())
        return value;
    try {
        const QString clear = DecryptWithAppKey(value);
        return clear.isEmpty() ? value : clear;
    } catch (const std::exception&) {
        return value;
    }
}

const QString kLogRule = QString(76, u'-');

struct TBusy {
    TBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusy() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

QString ExternalEmailProviderNotConfiguredText() {
    return QStringLiteral("External Email Provider has not been configured.  Please contact TVR Support.");
}

TEmailSyncForm::TEmailSyncForm(QWidget* owner) : TEntryForm(owner) {
    setObjectName(QStringLiteral("EmailSyncForm"));
    setWindowTitle(QStringLiteral("Email Sync Management"));
    resize(1000, 640);

    TopLabel = new QLabel(QStringLiteral("Please make sure to have the fields FIRST_NAME, LAST_NAME, HOME_E_MAIL available for all queries."), this);
    TopLabel->setObjectName(QStringLiteral("TopLabel"));

    ListsGrid = new QTableWidget(0, 4, this);
    ListsGrid->setObjectName(QStringLiteral("ListsGrid"));
    ListsGrid->setHorizontalHeaderLabels({QStringLiteral("List"), QStringLiteral("List ID"), QStringLiteral("Query File"),
                                          QStringLiteral("Count")});
    ListsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ListsGrid->horizontalHeader()->setStretchLastSection(true);
    ListsGrid->setColumnWidth(lcName, 180);
    ListsGrid->setColumnWidth(lcListId, 140);
    ListsGrid->setColumnWidth(lcQueryFile, 160);
    ListsGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* deleteList = new QAction(QStringLiteral("Delete List"), ListsGrid);
    auto* copy = new QAction(QStringLiteral("&Copy"), ListsGrid);
    auto* paste = new QAction(QStringLiteral("&Paste"), ListsGrid);
    ListsGrid->addActions({deleteList, copy, paste});

    auto* queryLabel = new QLabel(QStringLiteral("Query File"), this);
    QueryFileEdit = new QLineEdit(this);
    QueryFileEdit->setObjectName(QStringLiteral("QueryFileEdit"));
    QueryFileEdit->setMaxLength(64);
    queryLabel->setBuddy(QueryFileEdit);
    QueryFileButton = new QToolButton(this);
    QueryFileButton->setObjectName(QStringLiteral("QueryFileButton"));
    QueryFileButton->setText(QStringLiteral("..."));
    QueryFileButton->setToolTip(QStringLiteral("Design the list's query"));

    MembersGrid = new QTableWidget(0, 3, this);
    MembersGrid->setObjectName(QStringLiteral("MembersGrid"));
    MembersGrid->setHorizontalHeaderLabels({QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Email")});
    MembersGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MembersGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MembersGrid->horizontalHeader()->setStretchLastSection(true);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    RefreshButton = button("RefreshButton", QStringLiteral("Refresh"));
    UpdateOneButton = button("UpdateOneButton", QStringLiteral("Update One"));
    UpdateAllButton = button("UpdateAllButton", QStringLiteral("Update All"));
    ImportStatusButton = button("ImportStatusButton", QStringLiteral("Import Status"));
    LogAllRequestsCheck = new QCheckBox(QStringLiteral("Log all Requests"), this);
    LogAllRequestsCheck->setObjectName(QStringLiteral("LogAllRequestsCheck"));
    LoadingLabel = new QLabel(QStringLiteral("Loading..."), this);
    LoadingLabel->setObjectName(QStringLiteral("LoadingLabel"));
    LoadingLabel->setVisible(false);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 1);
    Gauge->setValue(0);
    LogMemo = new QPlainTextEdit(this);
    LogMemo->setObjectName(QStringLiteral("LogMemo"));
    LogMemo->setReadOnly(true);
    LogMemo->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* clearLog = new QAction(QStringLiteral("Clear"), LogMemo);
    auto* copyLog = new QAction(QStringLiteral("&Copy"), LogMemo);
    LogMemo->addActions({clearLog, copyLog});

    auto* left = new QVBoxLayout;
    left->addWidget(ListsGrid, 1);
    auto* queryRow = new QHBoxLayout;
    queryRow->addWidget(queryLabel);
    queryRow->addWidget(QueryFileEdit, 1);
    queryRow->addWidget(QueryFileButton);
    left->addLayout(queryRow);
    auto* grids = new QHBoxLayout;
    grids->addLayout(left, 1);
    grids->addWidget(MembersGrid, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{RefreshButton, UpdateOneButton, UpdateAllButton, ImportStatusButton,
                                                      LogAllRequestsCheck, LoadingLabel})
        buttons->addWidget(w);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TopLabel);
    layout->addLayout(grids, 3);
    layout->addLayout(buttons);
    layout->addWidget(Gauge);
    layout->addWidget(LogMemo, 1);

    connect(RefreshButton, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(UpdateOneButton, &QPushButton::clicked, this, [this] { UpdateOneClick(); });
    connect(UpdateAllButton, &QPushButton::clicked, this, [this] { UpdateAllClick(); });
    connect(ImportStatusButton, &QPushButton::clicked, this, [this] { ImportStatusClick(); });
    connect(QueryFileButton, &QToolButton::clicked, this, [this] { QueryFileButtonClick(); });
    connect(deleteList, &QAction::triggered, this, [this] { DeleteListClick(); });
    connect(copy, &QAction::triggered, this, [this] {
        if (QTableWidgetItem* item = ListsGrid->currentItem())
            QApplication::clipboard()->setText(item->text());
    });
    connect(paste, &QAction::triggered, this, [this] {
        QTableWidgetItem* item = ListsGrid->currentItem();
        if (item && (item->flags() & Qt::ItemIsEditable))
            item->setText(QApplication::clipboard()->text());
    });
    connect(clearLog, &QAction::triggered, LogMemo, &QPlainTextEdit::clear);
    connect(copyLog, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(LogMemo->toPlainText()); });
    connect(MembersGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenMember(row); });
    connect(LogAllRequestsCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (Helper)
            Helper->IsLogAllRequests = on;
    });
    connect(ListsGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!filling_ && row != previous)
            ShowMembers();
    });
    connect(ListsGrid, &QTableWidget::cellChanged, this, [this](int row, int column) { ListCellChanged(row, column); });
    connect(QueryFileEdit, &QLineEdit::editingFinished, this, [this] {
        const int row = ListsGrid->currentRow();
        if (row < 0 || filling_)
            return;
        QTableWidgetItem* item = ListsGrid->item(row, lcQueryFile);
        if (item && item->text() != QueryFileEdit->text().trimmed())
            item->setText(QueryFileEdit->text().trimmed());
    });
}

TEmailSyncForm::~TEmailSyncForm() {
    sync_.reset();
    provider_.reset();
}

bool TEmailSyncForm::Guarded(const std::function<void()>& work) {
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

void TEmailSyncForm::Log(const QString& line) {
    LogMemo->appendPlainText(line);
    LogMemo->appendPlainText(kLogRule);
}

void TEmailSyncForm::FormCreate(QObject* sender) {
    TEntryForm::FormCreate(sender);
    const QString choice = OptionValue("ExternalEmailProvider");
    const bool made = Guarded([&] {
        if (choice == QLatin1String("SendGrid")) {
            Provider = espSendGrid;
            provider_ = std::make_unique<TSendGridHelper>(Credential("ExternalEmailAccessToken"));
        } else if (choice == QLatin1String("ConstantContact")) {
            Provider = espConstantContact;
            provider_ = std::make_unique<TConstantContactHelper>(Credential("ExternalEmailAPIKey"),
                                                                 Credential("ExternalEmailAccessToken"));
        } else {
            throw EEmailProviderError(ExternalEmailProviderNotConfiguredText());
        }
    });
    if (!made) {
        provider_.reset();
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    Helper = provider_.get();
    Helper->APIKey = Credential("ExternalEmailAPIKey");
    Helper->AccessToken = Credential("ExternalEmailAccessToken");
    Helper->OnStatus = [this](const QString& line) { Log(line); };
    Helper->OnRequestStart = [this] {
        LoadingLabel->setVisible(true);
        QCoreApplication::processEvents();
    };
    Helper->OnRequestEnd = [this] {
        LoadingLabel->setVisible(false);
        QCoreApplication::processEvents();
    };
    Helper->IsLogAllRequests = LogAllRequestsCheck->isChecked();
    sync_ = std::make_unique<TEmailListSync>(ProgramDatabaseName(), *Helper, Provider == espConstantContact);
    sync_->QueryFolder = OptionValue("QueryDirectory");
    sync_->OnLog = [this](const QString& line) { Log(line); };
    sync_->OnProgress = [this](int done, int total) {
        Gauge->setRange(0, qMax(1, total));
        Gauge->setValue(qMin(done, qMax(1, total)));
        QCoreApplication::processEvents();
    };
}

void TEmailSyncForm::FormShow(QObject* sender) {
    TEntryForm::FormShow(sender);
    if (!Opened() || shownOnce_)
        return;
    shownOnce_ = true;
    RefreshClick();
}

const TEmailSyncList* TEmailSyncForm::CurrentList() const {
    const int row = ListsGrid->currentRow();
    if (!sync_ || row < 0 || row >= int(sync_->Lists.size()))
        return nullptr;
    return &sync_->Lists[size_t(row)];
}

void TEmailSyncForm::ShowLists(const QString& currentListId) {
    filling_ = true;
    const auto& lists = sync_->Lists;
    ListsGrid->clearContents();
    ListsGrid->setRowCount(int(lists.size()) + 1);  // the last row makes a new list
    int current = lists.empty() ? -1 : 0;
    for (int row = 0; row <= int(lists.size()); ++row) {
        const bool isNew = row == int(lists.size());
        const TEmailSyncList blank;
        const TEmailSyncList& list = isNew ? blank : lists[size_t(row)];
        const QString texts[] = {list.Name, list.ListId, list.QueryFile, list.Count >= 0 ? QString::number(list.Count) : QString()};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (column == lcListId || column == lcCount || (isNew && column == lcQueryFile))
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            ListsGrid->setItem(row, column, item);
        }
        if (!isNew && !currentListId.isEmpty() && list.ListId == currentListId)
            current = row;
    }
    if (current >= 0)
        ListsGrid->setCurrentCell(current, lcName);
    filling_ = false;
    ShowMembers();
}

void TEmailSyncForm::ShowMembers() {
    MembersGrid->setRowCount(0);
    const TEmailSyncList* list = CurrentList();
    const bool wasFilling = filling_;
    filling_ = true;
    QueryFileEdit->setText(list ? list->QueryFile : QString());
    QueryFileEdit->setEnabled(list != nullptr);
    filling_ = wasFilling;
    if (!list)
        return;
    const std::vector<TEmailQueryMember> members = sync_->Members(*list);
    MembersGrid->setRowCount(int(members.size()));
    for (int row = 0; row < int(members.size()); ++row) {
        const auto& member = members[size_t(row)];
        const QString texts[] = {member.LastName, member.FirstName, member.Email};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setData(Qt::UserRole, member.MemberTableId);
            MembersGrid->setItem(row, column, item);
        }
    }
}

void TEmailSyncForm::RefreshClick() {
    if (!Opened())
        return;
    const TEmailSyncList* current = CurrentList();
    const QString remembered = current ? current->ListId : QString();
    TBusy busy;
    Guarded([this] { sync_->Refresh(); });
    // The first list is current after a refresh, with its members shown.
    Q_UNUSED(remembered);
    ShowLists(QString());
}

void TEmailSyncForm::ListCellChanged(int row, int column) {
    if (filling_ || !Opened() || (column != lcName && column != lcQueryFile))
        return;
    SaveRow(row);
}

void TEmailSyncForm::SaveRow(int row) {
    const bool isNew = row >= int(sync_->Lists.size());
    TEmailSyncList list = isNew ? TEmailSyncList{} : sync_->Lists[size_t(row)];
    list.Name = ListsGrid->item(row, lcName) ? ListsGrid->item(row, lcName)->text() : QString();
    list.QueryFile = ListsGrid->item(row, lcQueryFile) ? ListsGrid->item(row, lcQueryFile)->text() : QString();
    if (isNew && list.Name.trimmed().isEmpty())
        return;
    QString stored;
    TBusy busy;
    Guarded([&] {
        stored = sync_->SaveList(list).ListId;
        sync_->LoadLists();
    });
    // A row that was refused shows what is stored.
    if (stored.isEmpty() && !isNew)
        stored = list.ListId;
    QTimer::singleShot(0, this, [this, stored] { ShowLists(stored); });
}

void TEmailSyncForm::UpdateOneClick() {
    const TEmailSyncList* list = CurrentList();
    if (!list)
        return;
    const TEmailSyncList chosen = *list;
    TBusy busy;
    Guarded([&] { sync_->Synchronise(chosen.ListId, chosen.QueryFile); });
    Gauge->setValue(0);
    ShowMembers();
}

void TEmailSyncForm::UpdateAllClick() {
    if (!Opened())
        return;
    const TEmailSyncList* list = CurrentList();
    const QString remembered = list ? list->ListId : QString();
    bool done = false;
    {
        TBusy busy;
        done = Guarded([this] { sync_->SynchroniseAll(); });
    }
    Gauge->setValue(0);
    ShowLists(remembered);
    if (done)
        MessageDlg(QStringLiteral("All lists updated"), mtInformation, mbOK);
}

void TEmailSyncForm::DeleteListClick() {
    const TEmailSyncList* list = CurrentList();
    if (!list)
        return;
    const TEmailSyncList chosen = *list;
    if (MessageDlg(QStringLiteral("Would you like to delete the list %1").arg(chosen.Name), mtConfirmation, mbYesNo) != mrYes)
        return;
    TBusy busy;
    Guarded([&] { sync_->DeleteList(chosen); });
    ShowLists(QString());
}

void TEmailSyncForm::ImportStatusClick() {
    if (!Opened())
        return;
    QString jobId;
    if (!InputQuery(QStringLiteral("Import Contact Status"), QStringLiteral("Job ID"), jobId))
        return;
    jobId = jobId.trimmed();
    if (jobId.isEmpty()) {
        MessageDlg(QStringLiteral("Please inform the job id to continue"), mtInformation, mbOK);
        return;
    }
    QString status;
    if (Guarded([&] { status = GetJsonPairText(Helper->CheckImportContactStatus(jobId), QStringLiteral("status")); }))
        MessageDlg(status, mtInformation, mbOK);
}

void TEmailSyncForm::OpenMember(int row) {
    QTableWidgetItem* item = MembersGrid->item(row, 0);
    const int key = item ? item->data(Qt::UserRole).toInt() : 0;
    if (key <= 0)
        return;
    Guarded([key] {
        if (auto* member = ScreenInterface<IMemberScreen>(TFormUtility::ShowForm(QStringLiteral("TMemberForm")))) {
            member->VerifyAddressAndApplyUpdates();
            member->GetMemberRecord(QString::number(key));
            member->UpdateButtonState();
        }
    });
}

void TEmailSyncForm::QueryFileButtonClick() {
    const int row = ListsGrid->currentRow();
    if (!CurrentList())
        return;
    QString chosen;
    if (!Guarded([&] { chosen = ReportWriter().NewQuery(); }) || chosen.trimmed().isEmpty())
        return;
    if (QTableWidgetItem* item = ListsGrid->item(row, lcQueryFile))
        item->setText(QFileInfo(chosen.trimmed()).fileName());
}
