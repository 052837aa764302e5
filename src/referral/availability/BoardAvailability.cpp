/*
 * Works out which registrants are marked as available for a day and lets a clerk change one by
 * hand. LoadAvailabilityMarks reduces the APPLICANT_AVAILABILITY rows to one mark per member,
 * ApplyAvailabilityMarks copies the marks onto the board rows, and AvailabilityRowColour turns a
 * marked row into a background. TBoardAvailability writes to the same table and then sets the
 * row's fields by hand, so the board agrees with the table without a reload.
 */
#include "referral/availability/BoardAvailability.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/WriterTables.h"
#include "shell/referral/RegistrationServices.h"

namespace {
// The day at midnight, the form in which the queries here match and store AVAILABILITY_DATE.
QDateTime Day(const QDate& day) { return QDateTime(day, QTime(0, 0), Qt::UTC); }
}  // namespace

// The outer join keeps rows whose request does not exist, such as the sign-in row with request 0;
// their Book_Name is null and so passes the book filter. The filter works before the first row is
// picked: without showAll, a member who bid only on other books gets no mark at all.
std::map<int, TAvailabilityMark> LoadAvailabilityMarks(TDatabase& database, const QDate& day, const QString& book, bool showAll) {
    std::map<int, TAvailabilityMark> marks;
    TQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(QStringLiteral("Select A.Member_Table_ID, A.Job_Request_Table_ID, A.Status_Code, J.Book_Name from "
                                "Applicant_Availability A LEFT OUTER JOIN Job_Request J on A.Job_Request_Table_ID = "
                                "J.Job_Request_Table_ID where (Availability_Date = :MyDate) and ((J.Book_Name is null) or "
                                "(J.Book_Name = :MyBook) or ( :ShowAll = 'T')) order by A.Member_Table_ID, A.Job_Request_Table_ID"));
    q.ParamByName(QStringLiteral("MyDate")).SetAsDateTime(Day(day));
    q.ParamByName(QStringLiteral("MyBook")).SetAsString(book);
    q.ParamByName(QStringLiteral("ShowAll")).SetAsString(showAll ? QStringLiteral("T") : QStringLiteral("F"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int member = q.Fields()[0]->AsInteger();
        // The order by makes the first row decide. A member with requests 0 and 512 is marked "P"
        // from row 0, and 512 is skipped; with 512 alone the mark is "W".
        if (marks.count(member))
            continue;
        TAvailabilityMark mark;
        mark.InterestType = q.Fields()[1]->AsInteger() != 0 ? QStringLiteral("W") : QStringLiteral("P");
        const QString status = q.Fields()[2]->AsString().trimmed();
        // The stored codes are not the mark's codes: stored "A" or "Z" becomes "A", stored "N"
        // becomes "Z", and anything else, blank included, becomes "N".
        mark.InterestStatusCode = status == QLatin1String("A") || status == QLatin1String("Z") ? QStringLiteral("A")
                                  : status == QLatin1String("N")                               ? QStringLiteral("Z")
                                                                                               : QStringLiteral("N");
        marks[member] = mark;
    }
    q.Close();
    return marks;
}

// Rows without a mark are cleared as well, so the same rows can be marked again after the list
// changes.
void ApplyAvailabilityMarks(std::vector<TRegistrantRow>& rows, const std::map<int, TAvailabilityMark>& marks) {
    for (TRegistrantRow& row : rows) {
        const auto it = marks.find(row.MemberTableID);
        row.Interested = it != marks.end();
        row.InterestType = row.Interested ? it->second.InterestType : QString();
        row.InterestStatusCode = row.Interested ? it->second.InterestStatusCode : QString();
    }
}

// "Z" is tested first and gives the button face even with the feature off. Otherwise a web bid is
// aqua and a present member yellow, and only while the feature is on.
QColor AvailabilityRowColour(const TRegistrantRow& row, bool featureOn, const QColor& buttonFace) {
    if (row.InterestStatusCode == QLatin1String("Z"))
        return buttonFace;
    if (featureOn && row.Interested)
        return row.InterestType == QLatin1String("W") ? QColor(0, 255, 255) : QColor(255, 255, 0);
    return QColor();
}

TBoardAvailability::TBoardAvailability(TShellContext& context, TRegistrationServices& services, IProcessingHost& host)
    : context_(context), services_(services), host_(host) {}

// Nothing is written unless the clerk agrees to override web bids and the registrant's Available
// is "T". The bid rows themselves stay in the table: the new row has request 0, sorts before them,
// and so makes the member present on the next load.
bool TBoardAvailability::AddToAvailableList(TRegistrantRow& row, const QDate& day) {
    const bool web = row.Interested && row.InterestType == QLatin1String("W");
    if (web && !host_.Ask(QStringLiteral("This applicant has used Web bidding.  Continuing will override all web bids.  Proceed?"),
                          mtConfirmation))
        return false;
    if (row.Available != QLatin1String("T")) {
        host_.Tell(QStringLiteral("Applicant's status indicates he is unavailable.  Please first change the status of this applicant."),
                   mtError);
        return false;
    }
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    // Matching on day, member and request means that adding the same member twice updates the one
    // row instead of making a second.
    ExecOne(db, QStringLiteral("update or insert into APPLICANT_AVAILABILITY (AVAILABILITY_DATE, MEMBER_TABLE_ID, "
                               "JOB_REQUEST_TABLE_ID, STATUS_CODE) values (:DAY, :MEM, 0, 'A') matching (AVAILABILITY_DATE, "
                               "MEMBER_TABLE_ID, JOB_REQUEST_TABLE_ID)"),
            {{QStringLiteral("DAY"), Day(day)}, {QStringLiteral("MEM"), row.MemberTableID}});
    services_.AddRegActivityRecord(QString(), QString::number(row.MemberTableID), QStringLiteral("AVAILABLE"), QString(), QString(),
                                   QStringLiteral("MANUAL"), QString(), NowStamp());
    scope.Commit();
    // The row changes only after the commit, so an exception from either statement leaves the
    // board as it was. The values are those LoadAvailabilityMarks would give for request 0 with
    // status "A".
    row.Interested = true;
    row.InterestType = QStringLiteral("P");
    row.InterestStatusCode = QStringLiteral("A");
    return true;
}

bool TBoardAvailability::RemoveFromAvailableList(TRegistrantRow& row, const QDate& day) {
    QString question = QStringLiteral("Remove this applicant from the Available List for today?");
    if (row.InterestType == QLatin1String("W"))
        question += QStringLiteral("\r\n") + QStringLiteral("(This applicant placed a bid on-line. ---Continue anyway?)");
    if (!host_.Ask(question, mtConfirmation))
        return false;
    TDatabase& db = context_.Database();
    TTransactionScope scope(db);
    // No condition on the request: the sign-in row and every bid of the member for that day go
    // together, whatever book they are on.
    ExecOne(db, QStringLiteral("delete from APPLICANT_AVAILABILITY where MEMBER_TABLE_ID = :MEM and AVAILABILITY_DATE = :DAY"),
            {{QStringLiteral("DAY"), Day(day)}, {QStringLiteral("MEM"), row.MemberTableID}});
    services_.AddRegActivityRecord(QString(), QString::number(row.MemberTableID), QStringLiteral("AVAILABILITY REMOVED"), QString(),
                                   QString(), QString(), QStringLiteral("CORRECTION"), NowStamp());
    scope.Commit();
    row.Interested = false;
    row.InterestType.clear();
    row.InterestStatusCode.clear();
    return true;
}
