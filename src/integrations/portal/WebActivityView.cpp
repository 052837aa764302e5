/*
 * Shows what one web user did on the portal: sessions, requests and, when web dues are on,
 * purchase attempts, merged into one list with the newest first. Setting the user name leads to
 * Reopen, which queries the database, fills the row lists and then the grids. Selecting a cell in
 * a grid drives the rest by signal: an activity row fills the detail pages, a login row loads that
 * session's requests. The row lists run parallel to the grids, so a grid's row number is also the
 * index into its list, and both must be filled in the same order. Highlighting only changes the
 * row colours, but it does so by a full Reopen.
 */
#include "integrations/portal/WebActivityView.h"

#include "db/access/NoBDE.h"
#include "integrations/portal/WebRequestTranslator.h"
#include "platform/data/Field.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// One part per line kind; the purchase part's lines carry the "--pay" marker.
const char* const kActivityStatement[] = {
    "SELECT * FROM (",
    "SELECT ws.WEB_USER_NAME, CAST('REQUEST' AS VARCHAR(8)) RECORD_TYPE, wr.REQUEST_DATE ACTIVITY_TIMESTAMP,",
    "  wr.WEB_REQUEST_TABLE_ID REQUEST_TABLE_ID, wr.REQUEST_DATE, wr.PATH_INFO REQUEST_PATH_INFO, wr.REQUEST_INFO,",
    "  ws.LOGIN_TIME SESSION_LOGIN_TIME, ws.SESSION_ID, ws.USER_AGENT SESSION_USER_AGENT,",
    "  CAST(CURRENT_TIMESTAMP - ws.LOGIN_TIME AS DOUBLE PRECISION) SESSION_AGE,",
    "  0 PAYMENT_REQUEST_TABLE_ID, CAST('1899-12-31 00:00:00' AS TIMESTAMP) PAYMENT_SUBMIT_TIME,",
    "  CAST('0' AS VARCHAR(35)) PAYMENT_STATUS_CODE, CAST(NULL AS VARCHAR(35)) GATEWAY_RESPONSE_CODE,",
    "  CAST(NULL AS VARCHAR(35)) GATEWAY_RESPONSE_SUBCODE, CAST(NULL AS VARCHAR(35)) GATEWAY_RESPONSE_REASON_CODE,",
    "  CAST(NULL AS VARCHAR(255)) GATEWAY_MESSAGE, CAST(NULL AS VARCHAR(35)) GATEWAY_APPROVAL_CODE,",
    "  CAST(NULL AS VARCHAR(35)) GATEWAY_AVS_RESULT_CODE, CAST(NULL AS VARCHAR(64)) GATEWAY_TRANSACTION_ID,",
    "  CAST(NULL AS VARCHAR(2048)) GATEWAY_REQUEST_STRING, CAST(NULL AS VARCHAR(2048)) GATEWAY_RESPONSE_STRING",
    "FROM WEB_SESSION_HISTORY ws JOIN WEB_REQUEST wr ON wr.SESSION_ID = ws.SESSION_ID",
    "UNION ALL",
    "SELECT ws.WEB_USER_NAME, CAST('SESSION' AS VARCHAR(8)), ws.LOGIN_TIME,",
    "  NULL, NULL, NULL, NULL,",
    "  ws.LOGIN_TIME, ws.SESSION_ID, ws.USER_AGENT, CAST(CURRENT_TIMESTAMP - ws.LOGIN_TIME AS DOUBLE PRECISION),",
    "  0, CAST('1899-12-31 00:00:00' AS TIMESTAMP), CAST('0' AS VARCHAR(35)), NULL, NULL, NULL, NULL, NULL, NULL, NULL,",
    "  NULL, NULL",
    "FROM WEB_SESSION_HISTORY ws",
    "--pay UNION ALL",
    "--pay SELECT ws.WEB_USER_NAME, CAST('PURCHASE' AS VARCHAR(8)), wp.REQUEST_SUBMIT_TIME,",
    "--pay   wr.WEB_REQUEST_TABLE_ID, wr.REQUEST_DATE, wr.PATH_INFO, wr.REQUEST_INFO,",
    "--pay   ws.LOGIN_TIME, ws.SESSION_ID, ws.USER_AGENT, CAST(CURRENT_TIMESTAMP - ws.LOGIN_TIME AS DOUBLE PRECISION),",
    "--pay   wp.WEB_PAYMENT_REQUEST_TABLE_ID, wp.REQUEST_SUBMIT_TIME, wp.LOCAL_STATUS_CODE, wp.AN_RESPONSE_CODE,",
    "--pay   wp.AN_RESPONSE_SUBCODE, wp.AN_RESPONSE_REASON_CODE, COALESCE(wp.ERROR_MESSAGE, wp.AN_RESPONSE_REASON),",
    "--pay   wp.AN_APPROVAL_CODE, wp.AN_AVS_RESULT_CODE, wp.AN_TRANSACTION_ID,",
    "--pay   CAST(wp.REQUEST_STRING AS VARCHAR(2048)), CAST(wp.RESPONSE_STRING AS VARCHAR(2048))",
    "--pay FROM WEB_PAYMENT_REQUEST wp JOIN WEB_SESSION_HISTORY ws ON ws.SESSION_ID = wp.SESSION_ID",
    "--pay LEFT JOIN WEB_REQUEST wr ON wr.SESSION_ID = wp.SESSION_ID WHERE wr.PATH_INFO = '/processpayment'",
    ") a WHERE a.WEB_USER_NAME = :WEB_USER_NAME AND ((a.ACTIVITY_TIMESTAMP BETWEEN :BeforeDate AND :AfterDate) OR (:ShowAll = 'T'))",
    "ORDER BY 3 DESC",
};

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

QPlainTextEdit* ReadOnlyMemo(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    return memo;
}

// Starts without rows; the callers add them. Single selection of whole rows fits the detail
// display, which follows one current row at a time.
QTableWidget* ReadOnlyGrid(QWidget* parent, const char* name, const QStringList& columns) {
    auto* grid = new QTableWidget(0, int(columns.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(columns);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setVisible(false);
    return grid;
}

QString Text(const QVariant& value) { return value.isValid() ? value.toString() : QString(); }

QVariant Value(TQuery& query, const char* name) {
    TField* field = query.FindField(QString::fromLatin1(name));
    return field && !field->IsNull() ? field->Value() : QVariant();
}

// The format has no AM/PM part, so hh runs on the 24-hour clock: three in the afternoon appears as
// 15.
QString TimeText(const QDateTime& time) { return time.isValid() ? time.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) : QString(); }

}  // namespace

// Switches on the lines of a statement that are commented out under a marker, by removing the
// marker from them. The marker may be given with or without its dashes: "pay" becomes "--pay", and
// "--pay UNION ALL" becomes " UNION ALL". Lines under another marker are left as they are. Only
// the start of a line is tested, so no marker may be the beginning of another: "pay" would also
// switch on lines marked "--payroll".
QString ApplyStatementMarker(const QString& statement, QString marker) {
    if (!marker.startsWith(QLatin1String("--")))
        marker.prepend(QStringLiteral("--"));
    QStringList lines = statement.split(u'\n');
    for (QString& line : lines)
        if (line.startsWith(marker))
            line.remove(marker, Qt::CaseInsensitive);
    return lines.join(u'\n');
}

// Builds the activity query with or without its purchase part. The purchase lines carry their own
// UNION ALL, so the statement is complete either way, provided that every line of that part keeps
// the marker. The column names of the whole union come from its first SELECT, so a column added
// there needs a counterpart at the same position in the other parts. ORDER BY 3 sorts by the
// activity timestamp and depends on that column staying third.
QString WebActivityStatement(bool withPayments) {
    QStringList lines;
    for (const char* line : kActivityStatement)
        lines << QString::fromLatin1(line);
    // The line breaks matter: both the marker step and the filter below work on the start of each
    // line.
    QString statement = lines.join(u'\n');
    if (withPayments)
        statement = ApplyStatementMarker(statement, QStringLiteral("pay"));
    // The parts still marked stay off.
    QStringList kept;
    // Lines that were switched on now begin with a space or with SQL and pass this filter. Without
    // payments the whole purchase part is dropped here, so its tables are not named in the
    // statement at all.
    for (const QString& line : statement.split(u'\n'))
        if (!line.startsWith(QLatin1String("--")))
            kept << line;
    return kept.join(u'\n');
}

// Words the age of a session in days, months or years. The current time is a parameter, so the
// result depends on the arguments alone. Examples: 90 gives "90 days", 200 gives "6 months", 366
// gives "1 years" and 730 gives "2 years".
QString SessionAgeDisplay(double sessionAgeDays, const QDateTime& loginTime, const QDateTime& now) {
    // The fraction is cut off, not rounded, so 90.9 still counts as 90 and stays in the days
    // range. An age that was null in the database arrives as 0 and is answered with "Unknown".
    const long long n = static_cast<long long>(sessionAgeDays);
    if (n <= 0)
        return QStringLiteral("Unknown");
    if (n <= 90)
        return QStringLiteral("%1 days").arg(n);
    // Years are rounded to the nearest: 547 / 365 is 1.499 and gives 1, while 548 / 365 is 1.501
    // and gives 2.
    if (n > 365)
        return QStringLiteral("%1 years").arg(std::llround(double(n) / 365.0));
    // Only 91 to 365 whole days get here. Months are measured from the login time when it is
    // known, otherwise from the whole days, and are cut off: 365 / 30.4375 is 11.99 and gives 11
    // months.
    const double days = loginTime.isValid() ? double(loginTime.secsTo(now)) / 86400.0 : double(n);
    return QStringLiteral("%1 months").arg(static_cast<long long>(days / 30.4375));
}

// Chooses a row's background; an invalid colour means that the caller leaves the grid's own
// background. Outside highlight mode requests stay uncoloured. In highlight mode every row of
// another session is grey whatever its type, and the rows of the chosen session get stronger
// colours, requests included.
QColor ActivityRowColour(const QString& recordType, bool highlightMode, const QString& highlightedSession, const QString& rowSession) {
    if (!highlightMode) {
        if (recordType == QLatin1String("SESSION")) return QColor(0xE0, 0xF0, 0xFF);
        if (recordType == QLatin1String("PURCHASE")) return QColor(0xE7, 0xFF, 0xE7);
        return {};
    }
    // Two empty session IDs are equal, so highlighting from a row without a session marks all the
    // rows that have none.
    if (rowSession != highlightedSession)
        return QColor(0xAA, 0xAA, 0xAA);
    if (recordType == QLatin1String("REQUEST")) return QColor(0xFF, 0xFF, 0x00);
    if (recordType == QLatin1String("PURCHASE")) return QColor(0x00, 0xFF, 0x00);
    if (recordType == QLatin1String("SESSION")) return QColor(0x00, 0xFF, 0xFF);
    return {};
}

TWebActivityView::TWebActivityView(QWidget* parent, TDatabase& database, const TWebRequestTranslator& translator, bool webDuesEnabled)
    : QWidget(parent), database_(database), translator_(translator), webDues_(webDuesEnabled) {
    setObjectName(QStringLiteral("WebActivityView"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* activity = new QVBoxLayout;
    ActivityGrid = ReadOnlyGrid(this, "ActivityGrid", {QStringLiteral("Activity Date"), QStringLiteral("Action")});
    activity->addWidget(ActivityGrid, 1);
    DetailPages = new QTabWidget(this);
    DetailPages->setObjectName(QStringLiteral("DetailPages"));
    // The three pages are created without a parent; addTab below gives them to the tab widget,
    // which then owns them.
    RequestPage = new QWidget;
    RequestPage->setObjectName(QStringLiteral("RequestPage"));
    {
        auto* form = new QFormLayout(RequestPage);
        form->addRow(QStringLiteral("Request Date"), RequestDateEdit = ReadOnlyEdit(RequestPage, "RequestDateEdit"));
        form->addRow(QStringLiteral("Path Info"), PathInfoEdit = ReadOnlyEdit(RequestPage, "PathInfoEdit"));
        form->addRow(QStringLiteral("Request Info"), RequestInfoMemo = ReadOnlyMemo(RequestPage, "RequestInfoMemo"));
    }
    SessionPage = new QWidget;
    SessionPage->setObjectName(QStringLiteral("SessionPage"));
    {
        auto* form = new QFormLayout(SessionPage);
        form->addRow(QStringLiteral("Session Login Time"), SessionLoginTimeEdit = ReadOnlyEdit(SessionPage, "SessionLoginTimeEdit"));
        SuccessfulCheck = new QCheckBox(QStringLiteral("Successful"), SessionPage);
        SuccessfulCheck->setObjectName(QStringLiteral("SuccessfulCheck"));
        // A check box has no read-only state, so it is disabled to keep it a mere display.
        SuccessfulCheck->setEnabled(false);
        form->addRow(QString(), SuccessfulCheck);
        form->addRow(QStringLiteral("Session Age"), SessionAgeEdit = ReadOnlyEdit(SessionPage, "SessionAgeEdit"));
        form->addRow(UserAgentMemo = ReadOnlyMemo(SessionPage, "UserAgentMemo"));
        auto* buttons = new QHBoxLayout;
        HighlightButton = new QPushButton(QStringLiteral("Highlight Session Web Requests"), SessionPage);
        HighlightButton->setObjectName(QStringLiteral("HighlightButton"));
        EndHighlightButton = new QPushButton(QStringLiteral("X"), SessionPage);
        EndHighlightButton->setObjectName(QStringLiteral("EndHighlightButton"));
        EndHighlightButton->setToolTip(QStringLiteral("End highlighting"));
        EndHighlightButton->setMaximumWidth(30);
        buttons->addWidget(HighlightButton);
        buttons->addWidget(EndHighlightButton);
        form->addRow(buttons);
    }
    PaymentPage = new QWidget;
    PaymentPage->setObjectName(QStringLiteral("PaymentPage"));
    {
        auto* pageLayout = new QHBoxLayout(PaymentPage);
        auto* info = new QGroupBox(QStringLiteral("Info"), PaymentPage);
        auto* infoForm = new QFormLayout(info);
        infoForm->addRow(QStringLiteral("Payment Submit Time"), PaymentSubmitTimeEdit = ReadOnlyEdit(info, "PaymentSubmitTimeEdit"));
        infoForm->addRow(QStringLiteral("Payment Status"), PaymentStatusEdit = ReadOnlyEdit(info, "PaymentStatusEdit"));
        auto* gateway = new QGroupBox(QStringLiteral("Gateway"), PaymentPage);
        auto* gatewayForm = new QFormLayout(gateway);
        gatewayForm->addRow(QStringLiteral("Response Code"), ResponseCodeEdit = ReadOnlyEdit(gateway, "ResponseCodeEdit"));
        gatewayForm->addRow(QStringLiteral("Response Subcode"), ResponseSubcodeEdit = ReadOnlyEdit(gateway, "ResponseSubcodeEdit"));
        gatewayForm->addRow(QStringLiteral("Response Reason Code"),
                            ResponseReasonCodeEdit = ReadOnlyEdit(gateway, "ResponseReasonCodeEdit"));
        gatewayForm->addRow(QStringLiteral("Approval Code"), ApprovalCodeEdit = ReadOnlyEdit(gateway, "ApprovalCodeEdit"));
        gatewayForm->addRow(QStringLiteral("AVS Result Code"), AvsResultCodeEdit = ReadOnlyEdit(gateway, "AvsResultCodeEdit"));
        gatewayForm->addRow(QStringLiteral("Transaction ID"), TransactionIDEdit = ReadOnlyEdit(gateway, "TransactionIDEdit"));
        gatewayForm->addRow(QStringLiteral("Message"), GatewayMessageMemo = ReadOnlyMemo(gateway, "GatewayMessageMemo"));
        pageLayout->addWidget(info, 0, Qt::AlignTop);
        pageLayout->addWidget(gateway, 1);
    }
    DetailPages->addTab(RequestPage, QStringLiteral("Request"));
    DetailPages->addTab(SessionPage, QStringLiteral("Session"));
    DetailPages->addTab(PaymentPage, QStringLiteral("Payment"));
    activity->addWidget(DetailPages);
    layout->addLayout(activity, 2);

    auto* logs = new QVBoxLayout;
    logs->addWidget(new QLabel(QStringLiteral("Login History"), this));
    SessionGrid = ReadOnlyGrid(this, "SessionGrid", {QStringLiteral("Attempted Time"), QStringLiteral("Successful")});
    logs->addWidget(SessionGrid, 1);
    logs->addWidget(new QLabel(QStringLiteral("Logged Requests"), this));
    RequestGrid = ReadOnlyGrid(this, "RequestGrid", {QStringLiteral("Web Request"), QStringLiteral("Data")});
    logs->addWidget(RequestGrid, 1);
    layout->addLayout(logs, 1);

    // Connected once all the widgets exist, since the handlers write to them. The first argument
    // of the signal is the new current row, which is -1 when the grid loses its current cell; both
    // handlers accept that.
    connect(ActivityGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { ShowRow(row); });
    connect(SessionGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { LoadRequests(row); });
    connect(HighlightButton, &QPushButton::clicked, this, [this] { SetHighlightSessionWebActivityMode(true); });
    connect(EndHighlightButton, &QPushButton::clicked, this, [this] { SetHighlightSessionWebActivityMode(false); });
    SetHighlightSessionWebActivityMode(false);
    HighlightButton->setEnabled(true);
    EndHighlightButton->setVisible(false);
    // No row is loaded yet, so this hides all the detail pages until a selection shows the ones
    // that apply.
    ShowRow(-1);
}

// A name that is blank after trimming empties the grids and runs no query.
void TWebActivityView::SetWebUserName(const QString& name) {
    userName_ = name.trimmed();
    Reopen();
}

// Reloads everything for the current user: empties lists and grids, runs the activity and the
// login query, fills the grids and selects a row in each. The selection at the end is what fills
// the detail pages and the request list, through the signals connected in the constructor.
void TWebActivityView::Reopen() {
    // Read before the grid is emptied, because removing the rows also removes the current cell.
    const int kept = ActivityGrid->currentRow();
    // The lists are cleared before the grids, so a change of current cell signalled while rows are
    // being removed finds no entry behind it.
    rows_.clear();
    sessionIDs_.clear();
    ActivityGrid->setRowCount(0);
    SessionGrid->setRowCount(0);
    RequestGrid->setRowCount(0);
    if (!userName_.isEmpty()) {
        TQuery query;
        query.SetDatabaseName(database_.DatabaseName);
        query.SetSQLText(WebActivityStatement(webDues_));
        query.ParamByName(QStringLiteral("WEB_USER_NAME")).SetAsString(userName_);
        // The dates do not limit the result here: ShowAll is 'T', which satisfies the OR in the
        // statement by itself. They are bound because the statement names them.
        query.ParamByName(QStringLiteral("BeforeDate")).SetAsDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        query.ParamByName(QStringLiteral("AfterDate")).SetAsDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        query.ParamByName(QStringLiteral("ShowAll")).SetAsString(QStringLiteral("T"));
        query.Open();
        for (; !query.Eof(); query.Next()) {
            TWebActivityRow row;
            // Trimmed because the type is compared exactly, here and later in ActivityRowColour
            // and ShowRow.
            row.recordType = Text(Value(query, "RECORD_TYPE")).trimmed();
            row.activityTime = Value(query, "ACTIVITY_TIMESTAMP").toDateTime();
            row.sessionID = Text(Value(query, "SESSION_ID"));
            row.requestDate = Value(query, "REQUEST_DATE").toDateTime();
            row.pathInfo = Text(Value(query, "REQUEST_PATH_INFO"));
            row.requestInfo = Text(Value(query, "REQUEST_INFO"));
            row.sessionLoginTime = Value(query, "SESSION_LOGIN_TIME").toDateTime();
            row.userAgent = Text(Value(query, "SESSION_USER_AGENT"));
            row.sessionAge = Value(query, "SESSION_AGE").toDouble();
            row.paymentSubmitTime = Value(query, "PAYMENT_SUBMIT_TIME");
            row.paymentStatus = Value(query, "PAYMENT_STATUS_CODE");
            row.responseCode = Value(query, "GATEWAY_RESPONSE_CODE");
            row.responseSubcode = Value(query, "GATEWAY_RESPONSE_SUBCODE");
            row.responseReasonCode = Value(query, "GATEWAY_RESPONSE_REASON_CODE");
            row.approvalCode = Value(query, "GATEWAY_APPROVAL_CODE");
            row.avsResultCode = Value(query, "GATEWAY_AVS_RESULT_CODE");
            row.transactionID = Value(query, "GATEWAY_TRANSACTION_ID");
            row.message = Value(query, "GATEWAY_MESSAGE");
            // The text of the Action column is fixed for logins and purchases; only requests go
            // through the translator, which gets the path and the request data.
            if (row.recordType == QLatin1String("SESSION"))
                row.action = QStringLiteral("New Session Login");
            else if (row.recordType == QLatin1String("PURCHASE"))
                row.action = QStringLiteral("Purchase Attempt");
            else if (row.recordType == QLatin1String("REQUEST"))
                row.action = translator_.GetUserText(row.pathInfo, QString(), row.requestInfo);
            else
                row.action = QStringLiteral("???");
            rows_.push_back(row);
        }
        query.Close();

        TQuery sessions;
        sessions.SetDatabaseName(database_.DatabaseName);
        sessions.SetSQLText(QStringLiteral("SELECT ws.WEB_USER_NAME, ws.LOGIN_TIME, ws.SESSION_ID FROM WEB_SESSION_HISTORY ws "
                                           "WHERE ws.WEB_USER_NAME = :WebUserName ORDER BY ws.LOGIN_TIME desc"));
        sessions.ParamByName(QStringLiteral("WebUserName")).SetAsString(userName_);
        sessions.Open();
        for (; !sessions.Eof(); sessions.Next()) {
            const int r = SessionGrid->rowCount();
            SessionGrid->insertRow(r);
            const QString sid = Text(Value(sessions, "SESSION_ID"));
            // Added in step with the grid row, because LoadRequests uses the grid's row number as
            // the index into this list.
            sessionIDs_.push_back(sid);
            SessionGrid->setItem(r, 0, new QTableWidgetItem(TimeText(Value(sessions, "LOGIN_TIME").toDateTime())));
            auto* successful = new QTableWidgetItem;
            // A login attempt without a session ID is shown as unsuccessful; ShowRow applies the
            // same rule to its check box.
            successful->setCheckState(sid.isEmpty() ? Qt::Unchecked : Qt::Checked);
            // Without this flag the mark is still drawn, but a click cannot change it.
            successful->setFlags(successful->flags() & ~Qt::ItemIsUserCheckable);
            SessionGrid->setItem(r, 1, successful);
        }
        sessions.Close();
    }
    const QDateTime none;
    // The grid is filled in the order of rows_, which ShowRow relies on when it looks a row up by
    // number.
    for (size_t i = 0; i < rows_.size(); ++i) {
        const TWebActivityRow& row = rows_[i];
        const int r = int(i);
        ActivityGrid->insertRow(r);
        ActivityGrid->setItem(r, 0, new QTableWidgetItem(TimeText(row.activityTime)));
        ActivityGrid->setItem(r, 1, new QTableWidgetItem(row.action));
        const QColor colour = ActivityRowColour(row.recordType, highlight_, highlightSession_, row.sessionID);
        for (int c = 0; c < 2; ++c) {
            ActivityGrid->item(r, c)->setForeground(Qt::black);
            // An invalid colour is skipped, so that such rows keep the grid's own background.
            if (colour.isValid())
                ActivityGrid->item(r, c)->setBackground(colour);
        }
    }
    ActivityGrid->resizeColumnToContents(0);
    SessionGrid->resizeColumnToContents(0);
    // The row number is kept, not the entry: if row 12 was current and only 5 rows came back, row
    // 0 is selected. With no rows there is no cell to select and so no signal to rely on, hence
    // the direct call that hides the detail pages.
    if (!rows_.empty())
        ActivityGrid->setCurrentCell(kept >= 0 && kept < int(rows_.size()) ? kept : 0, 0);
    else
        ShowRow(-1);
    // Selecting the newest login raises the signal that makes LoadRequests fill the request grid.
    if (SessionGrid->rowCount() > 0)
        SessionGrid->setCurrentCell(0, 0);
}

// Fills the detail pages from an activity row and shows only those that apply: a login has the
// Session page, a request also the Request page, and a purchase all three. A row outside the list,
// such as -1, hides them all and leaves the old texts in the hidden fields.
void TWebActivityView::ShowRow(int row) {
    const TWebActivityRow* current = row >= 0 && row < int(rows_.size()) ? &rows_[size_t(row)] : nullptr;
    const QString type = current ? current->recordType : QString();
    const bool request = type == QLatin1String("REQUEST") || type == QLatin1String("PURCHASE");
    const bool session = request || type == QLatin1String("SESSION");
    const bool payment = type == QLatin1String("PURCHASE");
    DetailPages->setTabVisible(DetailPages->indexOf(RequestPage), request);
    DetailPages->setTabVisible(DetailPages->indexOf(SessionPage), session);
    DetailPages->setTabVisible(DetailPages->indexOf(PaymentPage), payment);
    if (!current)
        return;
    RequestDateEdit->setText(TimeText(current->requestDate));
    PathInfoEdit->setText(current->pathInfo);
    RequestInfoMemo->setPlainText(current->requestInfo);
    SessionLoginTimeEdit->setText(TimeText(current->sessionLoginTime));
    SuccessfulCheck->setChecked(!current->sessionID.isEmpty());
    SessionAgeEdit->setText(SessionAgeDisplay(current->sessionAge, current->sessionLoginTime, QDateTime::currentDateTime()));
    UserAgentMemo->setPlainText(current->userAgent);
    // Filled for every type of row. Logins and requests carry placeholders from the statement
    // here, such as the status '0', which stay out of sight because their Payment page is hidden.
    PaymentSubmitTimeEdit->setText(TimeText(current->paymentSubmitTime.toDateTime()));
    PaymentStatusEdit->setText(Text(current->paymentStatus));
    ResponseCodeEdit->setText(Text(current->responseCode));
    ResponseSubcodeEdit->setText(Text(current->responseSubcode));
    ResponseReasonCodeEdit->setText(Text(current->responseReasonCode));
    ApprovalCodeEdit->setText(Text(current->approvalCode));
    AvsResultCodeEdit->setText(Text(current->avsResultCode));
    TransactionIDEdit->setText(Text(current->transactionID));
    GatewayMessageMemo->setPlainText(Text(current->message));
}

// Lists the requests of the login at the given row, newest first. The grid is emptied before the
// checks, so an invalid row, as signalled while Reopen clears the login grid, also removes the
// requests of the previous session.
void TWebActivityView::LoadRequests(int sessionRow) {
    RequestGrid->setRowCount(0);
    if (sessionRow < 0 || sessionRow >= int(sessionIDs_.size()) || userName_.isEmpty())
        return;
    TQuery requests;
    requests.SetDatabaseName(database_.DatabaseName);
    requests.SetSQLText(QStringLiteral("SELECT * FROM WEB_REQUEST wr WHERE wr.SESSION_ID = :Session_ID ORDER BY wr.REQUEST_DATE desc"));
    requests.ParamByName(QStringLiteral("Session_ID")).SetAsString(sessionIDs_[size_t(sessionRow)]);
    requests.Open();
    for (; !requests.Eof(); requests.Next()) {
        const int r = RequestGrid->rowCount();
        RequestGrid->insertRow(r);
        RequestGrid->setItem(r, 0, new QTableWidgetItem(Text(Value(requests, "PATH_INFO"))));
        RequestGrid->setItem(r, 1, new QTableWidgetItem(Text(Value(requests, "REQUEST_INFO"))));
    }
    requests.Close();
}

// Turns the marking of one session's rows on or off. The session is that of the current activity
// row at the moment of switching on, and it stays fixed while the selection moves; to mark another
// one, the mode has to be ended first.
void TWebActivityView::SetHighlightSessionWebActivityMode(bool on) {
    // When the mode does not change, only the buttons are brought into line; the queries are not
    // run again and the marked session is kept.
    if (on == highlight_) {
        HighlightButton->setEnabled(!on);
        EndHighlightButton->setVisible(on);
        EndHighlightButton->setEnabled(on);
        return;
    }
    if (on) {
        const int row = ActivityGrid->currentRow();
        // Must be taken before Reopen, which clears rows_. Without a current row the ID is empty.
        highlightSession_ = row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].sessionID : QString();
    }
    // Set before Reopen, which reads it when it colours the rows.
    highlight_ = on;
    HighlightButton->setEnabled(!on);
    EndHighlightButton->setVisible(on);
    EndHighlightButton->setEnabled(on);
    Reopen();
}
