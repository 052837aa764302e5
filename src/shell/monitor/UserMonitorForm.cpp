/*
 * Shows attachments, the statements of the selected attachment and the login history in three
 * grids, and turns button clicks into calls on the monitor. ShowConnectedUsers must run first,
 * because it creates the monitor; until then the refreshes and clicks do nothing to the database.
 * The rows last read stay in attachmentRows_ and statementRows_ in grid order, so a grid's current
 * row is also the index of the id to act on. Moving to another attachment rereads its statements,
 * and MonitorMode decides which columns, buttons and pages are visible.
 */
#include "shell/monitor/UserMonitorForm.h"

#include "db/login/ServiceAccount.h"
#include "framework/forms/FormStyle.h"
#include "framework/genutil/GenUtilConfirmations.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Read-only grid with single, whole-row selection, so that the current row names exactly one
// record. The order of the titles fixes the column numbers that the fill loops and ResetAdminMode
// use.
QTableWidget* Grid(const QStringList& titles, QWidget* parent) {
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// The grid owns the new item and deletes the one it replaces, so refilling a cell does not leak.
void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
    grid->setItem(row, column, new QTableWidgetItem(text));
}

// An invalid time gives an empty cell. The clock has 24 hours: half past two in the afternoon
// shows as 14:30:00.
QString Time(const QDateTime& time) { return time.isValid() ? time.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) : QString(); }

}  // namespace

// Builds both pages first and connects the signals last, so that adding tabs and ticking the check
// box cause no refresh while the form is still incomplete.
TUserMonitorForm::TUserMonitorForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("UserMonitorForm"));
    setWindowTitle(QStringLiteral("Connected Users"));
    SetMDIChildForm(this, true);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_);

    auto* active = new QWidget(pages_);
    auto* activeLayout = new QVBoxLayout(active);
    attachments_ = Grid({QStringLiteral("Login Name"), QStringLiteral("Connected at"), QStringLiteral("Active"),
                         QStringLiteral("FB User"), QStringLiteral("Connection ID"), QStringLiteral("Protocol"),
                         QStringLiteral("Address")},
                        active);
    activeLayout->addWidget(attachments_);
    auto* buttons = new QHBoxLayout;
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), active);
    logOff_ = new QPushButton(QStringLiteral("Log off User"), active);
    logOffAll_ = new QPushButton(QStringLiteral("Log off All Users"), active);
    buttons->addWidget(refresh);
    buttons->addWidget(logOff_);
    buttons->addWidget(logOffAll_);
    buttons->addStretch();
    activeLayout->addLayout(buttons);
    statementPanel_ = new QGroupBox(QStringLiteral("SQL: Active Queries"), active);
    auto* statementLayout = new QVBoxLayout(statementPanel_);
    statements_ = Grid({QStringLiteral("SQL"), QStringLiteral("State"), QStringLiteral("Timestamp"),
                        QStringLiteral("Attachment"), QStringLiteral("Statement")},
                       statementPanel_);
    statementLayout->addWidget(statements_);
    auto* statementButtons = new QHBoxLayout;
    auto* terminate = new QPushButton(QStringLiteral("Terminate Query"), statementPanel_);
    auto* terminateAll = new QPushButton(QStringLiteral("Terminate All Queries"), statementPanel_);
    auto* refreshStatements = new QPushButton(QStringLiteral("Refresh"), statementPanel_);
    activeOnly_ = new QCheckBox(QStringLiteral("Show active queries only"), statementPanel_);
    activeOnly_->setChecked(true);
    // The casts give the list one element type; a button and a check box would not deduce to a
    // common one.
    for (QWidget* w : {static_cast<QWidget*>(terminate), static_cast<QWidget*>(terminateAll),
                       static_cast<QWidget*>(refreshStatements), static_cast<QWidget*>(activeOnly_)})
        statementButtons->addWidget(w);
    statementButtons->addStretch();
    statementLayout->addLayout(statementButtons);
    activeLayout->addWidget(statementPanel_);
    pages_->addTab(active, QStringLiteral("Active Users"));

    auto* historyPage = new QWidget(pages_);
    auto* historyLayout = new QVBoxLayout(historyPage);
    history_ = Grid({QStringLiteral("Login Name"), QStringLiteral("Connect Time"), QStringLiteral("Connection ID")}, historyPage);
    historyLayout->addWidget(history_);
    pages_->addTab(historyPage, QStringLiteral("Login History"));

    connect(refresh, &QPushButton::clicked, this, [this] { RefreshAttachments(); });
    connect(logOff_, &QPushButton::clicked, this, [this] { LogOffUserClick(); });
    connect(logOffAll_, &QPushButton::clicked, this, [this] { LogOffAllUsersClick(); });
    connect(terminate, &QPushButton::clicked, this, [this] { TerminateQueryClick(); });
    connect(terminateAll, &QPushButton::clicked, this, [this] { TerminateAllQueriesClick(); });
    connect(refreshStatements, &QPushButton::clicked, this, [this] { RefreshStatements(); });
    connect(activeOnly_, &QCheckBox::toggled, this, [this] { RefreshStatements(); });
    connect(attachments_, &QTableWidget::currentCellChanged, this, [this] { AttachmentMoved(); });
    // Page 1 is Login History, by the order of the addTab calls; ResetAdminMode relies on the same
    // number. The history is read again each time the page is opened.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            ShowLoginHistory();
    });
}

// The monitor refers to the database given here, so that database must live as long as the form
// uses it. A second call replaces the monitor and starts again on the first page.
void TUserMonitorForm::ShowConnectedUsers(TDatabase& database, const QString& currentUserId) {
    monitor_ = std::make_unique<TUserMonitor>(database);
    RefreshAttachments();
    // For other users MonitorMode keeps the value it had, so a caller that wants mmAdmin sets it
    // before this call.
    if (IsDatabaseAdminUser(currentUserId))
        MonitorMode = mmSystem;
    ResetAdminMode();
    pages_->setCurrentIndex(0);
}

// Relies on the order of the enum values. mmUser sees columns 0 to 2; mmAdmin also sees columns 3
// to 6 and the log-off buttons; mmSystem adds the statement panel and the Login History page.
void TUserMonitorForm::ResetAdminMode() {
    const bool admin = MonitorMode >= mmAdmin;
    const bool system = MonitorMode == mmSystem;
    for (int column = 3; column <= 6; ++column)
        attachments_->setColumnHidden(column, !admin);
    logOff_->setVisible(admin);
    logOffAll_->setVisible(admin);
    statementPanel_->setVisible(system);
    pages_->setTabVisible(1, system);
}

void TUserMonitorForm::RefreshAttachments() {
    if (!monitor_)
        return;
    attachmentRows_ = monitor_->Attachments();
    // Changing the row count can move the current cell. Without the block, that would read
    // statements while the grid is only partly filled.
    attachments_->blockSignals(true);
    attachments_->setRowCount(int(attachmentRows_.size()));
    for (int i = 0; i < attachmentRows_.size(); ++i) {
        const TAttachmentRow& a = attachmentRows_[i];
        SetCell(attachments_, i, 0, a.loginName);
        SetCell(attachments_, i, 1, Time(a.connectedAt));
        auto* active = new QTableWidgetItem;
        active->setCheckState(a.active ? Qt::Checked : Qt::Unchecked);
        attachments_->setItem(i, 2, active);
        SetCell(attachments_, i, 3, a.fbUser);
        SetCell(attachments_, i, 4, QString::number(a.connectionId));
        SetCell(attachments_, i, 5, a.protocol);
        SetCell(attachments_, i, 6, a.address);
    }
    attachments_->blockSignals(false);
    // The selection goes back to the first row after every refresh; the earlier choice is not
    // kept.
    if (!attachmentRows_.isEmpty())
        attachments_->setCurrentCell(0, 0);
    // Called directly because setCurrentCell signals nothing when the first cell is already
    // current, and because an empty list must still clear the statement grid. After a real move
    // the statements are read twice.
    AttachmentMoved();
}

void TUserMonitorForm::AttachmentMoved() { RefreshStatements(); }

void TUserMonitorForm::RefreshStatements() {
    // Cleared first, so that without a monitor or a valid row the grid ends up empty rather than
    // showing another attachment's statements.
    statementRows_.clear();
    const int row = attachments_->currentRow();
    if (monitor_ && row >= 0 && row < attachmentRows_.size())
        statementRows_ = monitor_->Statements(attachmentRows_[row].connectionId, activeOnly_->isChecked());
    statements_->setRowCount(int(statementRows_.size()));
    for (int i = 0; i < statementRows_.size(); ++i) {
        const TStatementRow& s = statementRows_[i];
        SetCell(statements_, i, 0, s.sql);
        SetCell(statements_, i, 1, QString::number(s.state));
        SetCell(statements_, i, 2, Time(s.timestamp));
        SetCell(statements_, i, 3, QString::number(s.attachmentId));
        SetCell(statements_, i, 4, QString::number(s.statementId));
    }
    // Gives Terminate Query a row to act on at once.
    if (!statementRows_.isEmpty())
        statements_->setCurrentCell(0, 0);
}

// Waits LogOffSettleMs while the window stays alive: each round handles events for up to 50 ms,
// then sleeps 10 ms to avoid a busy loop. Other clicks can run during the wait and replace the row
// lists, so a row index taken before it must not be used after it. With 0 the loop is skipped.
void TUserMonitorForm::Settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < LogOffSettleMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

void TUserMonitorForm::LogOffUserClick() {
    const int row = attachments_->currentRow();
    if (!monitor_ || row < 0 || row >= attachmentRows_.size())
        return;
    if (!ConfirmWithYes(QStringLiteral("Log off this user")))
        return;
    // The id is used before Settle, while the row still matches the list. A refresh made at once
    // could still show the attachment.
    monitor_->LogOffUser(attachmentRows_[row].connectionId);
    Settle();
    RefreshAttachments();
}

void TUserMonitorForm::LogOffAllUsersClick() {
    if (!monitor_ || !ConfirmWithYes(QStringLiteral("Log off all users")))
        return;
    monitor_->LogOffAllUsers();
    Settle();
    RefreshAttachments();
}

// No settling time here: the statements of the same attachment are simply read again.
void TUserMonitorForm::TerminateQueryClick() {
    const int row = statements_->currentRow();
    if (!monitor_ || row < 0 || row >= statementRows_.size())
        return;
    if (!ConfirmDeleteWithYes(QStringLiteral("this query operation")))
        return;
    monitor_->TerminateQuery(statementRows_[row].statementId);
    RefreshStatements();
}

// An empty list ends the call before the question. That also happens when the attachment has only
// idle statements and the active-only box is ticked.
void TUserMonitorForm::TerminateAllQueriesClick() {
    if (!monitor_ || statementRows_.isEmpty())
        return;
    if (!ConfirmDeleteWithYes(QStringLiteral("all query operations")))
        return;
    // All listed statements belong to one attachment, so the first row's id serves for all. The
    // delete also covers statements that the active-only filter leaves out.
    monitor_->TerminateAllQueries(statementRows_.front().attachmentId);
    RefreshStatements();
}

// The rows are not kept after filling the grid, because no action works on a history row.
void TUserMonitorForm::ShowLoginHistory() {
    if (!monitor_)
        return;
    const QList<TLoginHistoryRow> rows = monitor_->LoginHistory();
    history_->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        SetCell(history_, i, 0, rows[i].loginName);
        SetCell(history_, i, 1, Time(rows[i].connectTime));
        SetCell(history_, i, 2, QString::number(rows[i].connectionId));
    }
}

// Empties the grids before the base class closes the form; the monitor stays, and
// ShowConnectedUsers fills them again.
void TUserMonitorForm::FormClose() {
    attachments_->setRowCount(0);
    statements_->setRowCount(0);
    history_->setRowCount(0);
    TScaledForm::FormClose();
}
