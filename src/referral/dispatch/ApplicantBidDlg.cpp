/*
 * Shows a member's ranked bids for a day and settles which job request he gets. The caller fills
 * the dialog with LoadBids and SetOpenRequests, lets MarkFirstOpenBid propose a job, and after OK
 * reads ChosenRequestTableID. The clerk can choose another bid from the grid's menu, or press
 * Override to pick from all the open requests given. Bids and requests_ are kept in the order of
 * their grids, so a grid row number is also the index into the list.
 */
#include "referral/dispatch/ApplicantBidDlg.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A read-only grid with single selection of whole rows, so that its current row can serve as the
// choice. The parent owns it.
QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& titles) {
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->setMinimumSize(520, 180);
    return grid;
}

// The test for whether a bid can be chosen. It is an exact comparison, which is why LoadBids trims
// the status.
bool IsActive(const TBidRow& bid) { return bid.RequestStatusCode == QLatin1String("ACTIVE"); }

}  // namespace

TApplicantBidDlg::TApplicantBidDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ApplicantBidDlg"));
    setWindowTitle(QStringLiteral("Applicant Bids"));
    auto* layout = new QVBoxLayout(this);
    NameLabel = new QLabel(this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    BidStatusLabel = new QLabel(this);
    BidStatusLabel->setObjectName(QStringLiteral("BidStatusLabel"));
    layout->addWidget(NameLabel);
    layout->addWidget(BidStatusLabel);
    BidGrid = Grid(this, "BidGrid",
                   {QStringLiteral("Priority"), QStringLiteral("Request Status"), QStringLiteral("Employer"),
                    QStringLiteral("Worksite"), QStringLiteral("Request ID#"), QStringLiteral("Short")});
    BidGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(BidGrid);
    OpenRequestGrid = Grid(this, "OpenRequestGrid",
                           {QStringLiteral("Req. ID"), QStringLiteral("Employer Name"), QStringLiteral("Worksite Cd."),
                            QStringLiteral("Open"), QStringLiteral("Book Name")});
    // Stays hidden until OverrideClick puts it in the place of the bid grid.
    OpenRequestGrid->hide();
    layout->addWidget(OpenRequestGrid);
    auto* buttons = new QHBoxLayout;
    OverrideBtn = new QPushButton(QStringLiteral("Override"), this);
    OverrideBtn->setObjectName(QStringLiteral("OverrideBtn"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OverrideBtn);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(OverrideBtn, &QPushButton::clicked, this, [this] { OverrideClick(); });
    // A double click makes its row current before the dialog closes, so ChosenRequestTableID
    // returns that request. OK's visibility guards it, since OverrideClick hides the button when
    // there is nothing to choose.
    connect(OpenRequestGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (OKBtn->isVisible())
            accept();
    });
    connect(BidGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // rowAt gives -1 below the last row, which the test that follows turns away.
        const int row = BidGrid->rowAt(at.y());
        if (row < 0 || row >= int(Bids.size()) || Bids[size_t(row)].Accept || !IsActive(Bids[size_t(row)]))
            return;  // no menu on the chosen row or a closed request
        QMenu menu(this);
        QAction* choose = menu.addAction(QStringLiteral("Override: Select this job"));
        // The position comes in viewport coordinates, so the viewport maps it to the screen.
        // Closing the menu without a choice returns null, and nothing changes.
        if (menu.exec(BidGrid->viewport()->mapToGlobal(at)) == choose)
            OverrideSelect(row);
    });
}

// The inner join and the test on PRIORITY leave out sign-in rows, which have request 0 and no
// rank. The outer join keeps a bid whose employer is not found, with a blank name. The order by
// rank is what lets MarkFirstOpenBid take the first active row as the best; equal ranks go by
// request table ID.
void TApplicantBidDlg::LoadBids(TDatabase& database, int memberTableID, const QDate& day) {
    TQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(QStringLiteral(
        "select A.PRIORITY, A.JOB_REQUEST_TABLE_ID, JR.JOB_REQUEST_ID, E.EMPLOYER_NAME, JR.REQUEST_STATUS_CODE, JR.SHORT_CALL, "
        "JR.COMMENT, JR.WORKSITE_CODE, JR.BOOK_NAME, A.EMPLOYER_REJECTED from APPLICANT_AVAILABILITY A join JOB_REQUEST JR on "
        "JR.JOB_REQUEST_TABLE_ID = A.JOB_REQUEST_TABLE_ID left join EMPLOYER E on E.EMPLOYER_CODE = JR.EMPLOYER_CODE where "
        "A.MEMBER_TABLE_ID = :Member_Table_ID and A.AVAILABILITY_DATE = :MyDate and A.PRIORITY is not null order by "
        "A.PRIORITY, A.JOB_REQUEST_TABLE_ID"));
    q.ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(memberTableID);
    q.ParamByName(QStringLiteral("MyDate")).SetAsDateTime(QDateTime(day, QTime(0, 0)));
    q.Open();
    // Cleared only once the query is open, so a failing query leaves the earlier list in place.
    Bids.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        TBidRow bid;
        bid.Priority = q.Fields()[0]->AsInteger();
        bid.JobRequestTableID = q.Fields()[1]->AsInteger();
        bid.JobRequestID = q.Fields()[2]->AsInteger();
        bid.EmployerName = q.Fields()[3]->AsString().trimmed();
        bid.RequestStatusCode = q.Fields()[4]->AsString().trimmed();
        bid.ShortCall = q.Fields()[5]->AsString().trimmed();
        bid.Comment = q.Fields()[6]->AsString().trimmed();
        bid.WorksiteCode = q.Fields()[7]->AsString().trimmed();
        bid.BookName = q.Fields()[8]->AsString().trimmed();
        bid.EmployerRejected = q.Fields()[9]->AsString().trimmed();
        Bids.push_back(bid);
    }
    q.Close();
    Paint();
}

// The copy in requests_ must keep the order of the grid rows, because ChosenRequestTableID looks
// the request up by row number.
void TApplicantBidDlg::SetOpenRequests(const std::vector<TRequestRow>& requests) {
    requests_ = requests;
    OpenRequestGrid->setRowCount(0);
    for (const TRequestRow& r : requests) {
        const int row = OpenRequestGrid->rowCount();
        OpenRequestGrid->insertRow(row);
        const QString cells[] = {QString::number(r.JobRequestID), r.EmployerName, r.WorksiteCode, QString::number(r.JobsOpen()),
                                 r.BookName};
        for (int c = 0; c < 5; ++c)
            OpenRequestGrid->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
}

// Accepts the best-ranked bid whose request is still active: with rank 1 closed and ranks 2 and 3
// active, rank 2 is marked. When it returns false no bid is marked, and ChosenRequestTableID gives
// 0 unless the clerk overrides.
bool TApplicantBidDlg::MarkFirstOpenBid() {
    for (TBidRow& bid : Bids)
        bid.Accept = false;
    for (TBidRow& bid : Bids)
        if (IsActive(bid)) {
            bid.Accept = true;
            BidStatusLabel->setText(QStringLiteral("First job available: ") + bid.EmployerName + QStringLiteral(" (") +
                                    QString::number(bid.JobRequestID) + u')');
            Paint();
            return true;
        }
    BidStatusLabel->setText(QStringLiteral("All Requested jobs are closed/excluded"));
    Paint();
    return false;
}

// Moves the mark to another active bid. It makes the same checks as the menu, so a row out of
// range, already chosen or closed returns false and changes nothing.
bool TApplicantBidDlg::OverrideSelect(int row) {
    if (row < 0 || row >= int(Bids.size()) || Bids[size_t(row)].Accept || !IsActive(Bids[size_t(row)]))
        return false;
    // All marks are cleared first so that at most one bid is accepted.
    for (TBidRow& bid : Bids)
        bid.Accept = false;
    TBidRow& chosen = Bids[size_t(row)];
    chosen.Accept = true;
    BidStatusLabel->setText(QStringLiteral("Job Bid Override: ") + chosen.EmployerName + QStringLiteral(" (") +
                            QString::number(chosen.JobRequestID) + u')');
    Paint();
    // Paint rebuilds the rows and so loses the current cell; it has to be set after it.
    BidGrid->setCurrentCell(row, 0);
    return true;
}

// From here on the choice comes from the open requests and not from the bids; no code here
// switches back. With requests present the first row is made current, so pressing OK at once takes
// that one. With none, OK is hidden and only Cancel remains.
void TApplicantBidDlg::OverrideClick() {
    overridden_ = true;
    BidGrid->hide();
    OpenRequestGrid->show();
    OverrideBtn->hide();
    OKBtn->setVisible(!requests_.empty());
    if (requests_.empty())
        BidStatusLabel->setText(QStringLiteral("No open requests"));
    else
        OpenRequestGrid->setCurrentCell(0, 0);
}

// The request's table ID, not the ID shown in the grid; 0 means nothing is chosen. After an
// override the marks on the bids no longer count.
int TApplicantBidDlg::ChosenRequestTableID() const {
    if (overridden_) {
        const int row = OpenRequestGrid->currentRow();
        // currentRow is -1 when no row is current, which gives 0.
        return row >= 0 && row < int(requests_.size()) ? requests_[size_t(row)].JobRequestTableID : 0;
    }
    for (const TBidRow& bid : Bids)
        if (bid.Accept)
            return bid.JobRequestTableID;
    return 0;
}

// Rebuilds the grid from Bids and must run after every change of an Accept mark, since the colours
// are set only here.
void TApplicantBidDlg::Paint() {
    BidGrid->setRowCount(0);
    for (const TBidRow& bid : Bids) {
        const int row = BidGrid->rowCount();
        BidGrid->insertRow(row);
        // The cells follow the column titles set in the constructor; a new column needs a title, a
        // cell and a higher loop limit together.
        const QString cells[] = {QString::number(bid.Priority), bid.RequestStatusCode, bid.EmployerName, bid.WorksiteCode,
                                 QString::number(bid.JobRequestID), bid.ShortCall == QLatin1String("T") ? QStringLiteral("Yes")
                                                                                                          : QString()};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The later rule wins: the chosen row is aqua whatever its status.
            if (!IsActive(bid)) {
                item->setBackground(Qt::black);
                item->setForeground(Qt::yellow);
            }
            if (bid.Accept) {
                item->setBackground(Qt::cyan);
                item->setForeground(Qt::black);
            }
            BidGrid->setItem(row, c, item);
        }
    }
}
