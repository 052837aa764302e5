/*
 * Turns a member's book qualifications into numbered, positioned registrations and keeps the book
 * rows in step. LoadApplicant reads the member and proposes a moment, number and place for each
 * qualified book whose name he is not registered on; those values are estimates, taken without a
 * lock. Save writes the chosen books in one transaction, in which WriteRegistration locks the
 * book, counts the places again and lets ConfirmNumber settle the number. LoadedNumber and
 * LaterAtLoad carry what was seen at load into the save, so both steps must work on the same
 * TQualifiedBook values. Questions and messages go through the host.
 */
#include "referral/registration/RegistrationRules.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "referral/registration/RegistrationHost.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/TableKeys.h"
#include "shell/factories/WriterTables.h"
#include "shell/referral/RegistrationServices.h"

#include <algorithm>

namespace {

// Both compared with REFERRAL_STATUS_CODE and written to it, so the spelling has to match the
// stored code exactly.
const QString kUnemployed = QStringLiteral("UNEMPLOYED");

// The moment as a day number with the time of day as its fraction (days since 30 December 1899).
double DayNumber(const QDateTime& moment) {
    // 31 December 1899 at 06:00 gives 1 + 21600000 / 86400000 = 1.25. The result is stored as
    // APPLICANT_PRIORITY_NUMBER and also compared with it, so another formula would misplace new
    // registrations among the existing ones.
    return double(QDate(1899, 12, 30).daysTo(moment.date())) + double(moment.time().msecsSinceStartOfDay()) / 86400000.0;
}

// Registration moments are kept to the second.
QDateTime ToTheSecond(const QDateTime& moment) {
    // Milliseconds are dropped so that the stored moment and the priority derived from it agree:
    // 10:15:30.750 becomes 10:15:30. The clock reading is relabelled as UTC, not converted, which
    // keeps daylight saving out of the value.
    const QTime t = moment.time();
    return QDateTime(moment.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
}

// Relabels a date and time from the database as UTC without shifting the clock reading, to match
// ToTheSecond. An invalid moment is passed through unchanged.
QDateTime Naive(const QVariant& value) {
    QDateTime moment = value.toDateTime();
    if (moment.isValid())
        moment = QDateTime(moment.date(), moment.time(), Qt::UTC);
    return moment;
}

// The numbering state of one BOOK row. Found separates a missing row from one whose numbers really
// are zero.
struct TBookRange {
    bool Found = false;
    int Begin = 0, End = 0, Last = 0;
};

// Takes no lock itself: NextNumber uses the result as a proposal, while ConfirmNumber relies on
// the book lock that WriteRegistration already holds.
TBookRange ReadRange(TDatabase& db, const QString& bookName, int bookNumber) {
    TQuery q;
    q.SetDatabaseName(db.DatabaseName);
    q.SetSQLText(QStringLiteral("select REGISTRATION_RANGE_BEGIN, REGISTRATION_RANGE_END, LAST_NUMBER_ASSIGNED from BOOK "
                                "where BOOK_NAME = :BOOK and BOOK_PRIORITY_NUMBER = :NUM"));
    q.ParamByName(QStringLiteral("BOOK")).SetAsString(bookName);
    q.ParamByName(QStringLiteral("NUM")).SetAsInteger(bookNumber);
    q.Open();
    TBookRange range;
    // Without a matching row the defaults stay and Found remains false, which both callers turn
    // into an error.
    if (!q.Eof()) {
        range.Found = true;
        range.Begin = q.Fields()[0]->AsInteger();
        range.End = q.Fields()[1]->AsInteger();
        range.Last = q.Fields()[2]->AsInteger();
    }
    q.Close();
    return range;
}

// For a range of 100 to 200, a last number of 150 gives 151, while 200 wraps round to 100.
int NextOf(const TBookRange& range) { return range.Last < range.End ? range.Last + 1 : range.Begin; }

}  // namespace

// WriteRegistration puts this text into the activity record as well, so a changed format also
// changes what is logged.
QString TQualifiedBook::Title() const { return BookName + QStringLiteral(" [") + QString::number(BookNumber) + u']'; }

// Only references are kept, so the context, the services and the host must outlive this object.
TRegistrationRules::TRegistrationRules(TShellContext& context, TRegistrationServices& services, IRegistrationHost& host)
    : context_(context), services_(services), host_(host) {}

// Proposes a number without reserving it: the BOOK row is left as it is, so two callers can be
// given the same number until ConfirmNumber records one as issued.
int TRegistrationRules::NextNumber(const QString& bookName, int bookNumber) {
    const TBookRange range = ReadRange(context_.Database(), bookName, bookNumber);
    if (!range.Found)
        DatabaseError(QStringLiteral("Cannot determine next assigned book number"));
    return NextOf(range);
}

namespace {

// The active registrations of the book before the moment, and those at or after it.
std::pair<int, int> CountAround(TDatabase& db, const QString& bookName, int bookNumber, double priority) {
    TQuery q;
    q.SetDatabaseName(db.DatabaseName);
    // One statement yields both counts, so they describe the same state of the table. With :APN at
    // 45000.5 and active priorities of 45000.25, 45000.5 and 45001, the total is 3 and one lies
    // before.
    q.SetSQLText(QStringLiteral("select count(*), count(case when APPLICANT_PRIORITY_NUMBER < :APN then 1 end) from "
                                "JOB_REFERRAL_REGISTRATION where ACTIVE_REGISTRATION = 'T' and BOOK_NAME = :BOOK and "
                                "BOOK_PRIORITY_NUMBER = :NUM"));
    q.ParamByName(QStringLiteral("APN")).SetAsFloat(priority);
    q.ParamByName(QStringLiteral("BOOK")).SetAsString(bookName);
    q.ParamByName(QStringLiteral("NUM")).SetAsInteger(bookNumber);
    q.Open();
    const int all = q.Fields()[0]->AsInteger();
    const int before = q.Fields()[1]->AsInteger();
    q.Close();
    // The comparison is strict, so a registration with exactly the same priority falls into the
    // second count: the example above returns {1, 2}.
    return {before, all - before};
}

}  // namespace

// Stamps the row with the current moment and counts its place from that. LoadedNumber must start
// equal to RegistrationNumber, because ConfirmNumber takes a difference between the two as a
// number the person typed. With numbers disabled both are 0 and no BOOK row is needed.
void TRegistrationRules::ComputeQualifiedRow(TQualifiedBook& book) {
    book.AutoSign = QStringLiteral("T");
    book.RegistrationDate = ToTheSecond(NowStamp());
    book.RegistrationNumber = DisableRegNumbers ? 0 : NextNumber(book.BookName, book.BookNumber);
    book.LoadedNumber = book.RegistrationNumber;
    // Three earlier and two later active registrations give an estimated place of 4 and a
    // LaterAtLoad of 2, the baseline that WriteRegistration subtracts from its own count.
    const auto [before, later] = CountAround(context_.Database(), book.BookName, book.BookNumber, DayNumber(book.RegistrationDate));
    book.EstimatedPosition = 1 + before;
    book.LaterAtLoad = later;
}

// The place and LaterAtLoad must be taken together for the new moment: WriteRegistration counts
// around that same moment, and a baseline belonging to the old one would distort the place. The
// registration number does not depend on the moment and is kept.
void TRegistrationRules::ChangeRegistrationDate(TQualifiedBook& book, const QDateTime& moment) {
    book.RegistrationDate = ToTheSecond(moment);
    const auto [before, later] = CountAround(context_.Database(), book.BookName, book.BookNumber, DayNumber(book.RegistrationDate));
    book.EstimatedPosition = 1 + before;
    book.LaterAtLoad = later;
}

bool TRegistrationRules::LoadApplicant(int memberTableID, TApplicant& applicant) {
    TDatabase& db = context_.Database();
    // Cleared before the first check, so that after a false return the caller holds an empty
    // applicant and not the previous member.
    applicant = TApplicant();
    const TSqlParamValues mem{{QStringLiteral("MEM"), memberTableID}};
    // Checked first, so that no JOB_APPLICANT row is made for a member who does not exist.
    if (!SelectOne(db, QStringLiteral("select 1 from MEMBER where MEMBER_TABLE_ID = :MEM"), mem).isValid())
        return false;
    // MakeUnemployed treats an update that touches no row as an error, so a missing applicant row
    // is created already at load.
    if (!SelectOne(db, QStringLiteral("select 1 from JOB_APPLICANT where MEMBER_TABLE_ID = :MEM"), mem).isValid())
        ExecOne(db, QStringLiteral("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (:MEM, :STATUS)"),
                {{QStringLiteral("MEM"), memberTableID}, {QStringLiteral("STATUS"), kUnemployed}});
    applicant.MemberTableID = memberTableID;
    {
        TQuery q;
        q.SetDatabaseName(db.DatabaseName);
        q.SetSQLText(QStringLiteral("select M.FIRST_NAME_MIXED, M.MI, M.LAST_NAME_MIXED, M.HOME_E_MAIL, A.REFERRAL_STATUS_CODE "
                                    "from MEMBER M left join JOB_APPLICANT A on A.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID "
                                    "where M.MEMBER_TABLE_ID = :MEM"));
        q.ParamByName(QStringLiteral("MEM")).SetAsInteger(memberTableID);
        q.Open();
        // Blank parts are left out before joining, so a member without a middle initial gets one
        // space between his names, not two.
        QStringList name;
        for (int i = 0; i < 3; ++i)
            if (!q.Fields()[i]->AsString().trimmed().isEmpty())
                name << q.Fields()[i]->AsString().trimmed();
        applicant.FullName = name.join(u' ');
        applicant.HomeEmail = q.Fields()[3]->AsString().trimmed();
        applicant.Status = q.Fields()[4]->AsString().trimmed();
        q.Close();
    }
    {
        TQuery q;
        q.SetDatabaseName(db.DatabaseName);
        // Only active registrations are read. They decide further down which of the qualified
        // books are still free.
        q.SetSQLText(QStringLiteral("select REGISTRATION_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, REGISTRATION_DATE, "
                                    "REGISTRATION_NUMBER, ACTIVE_POSITION_NUMBER from JOB_REFERRAL_REGISTRATION "
                                    "where MEMBER_TABLE_ID = :MEM and ACTIVE_REGISTRATION = 'T' order by BOOK_NAME, BOOK_PRIORITY_NUMBER"));
        q.ParamByName(QStringLiteral("MEM")).SetAsInteger(memberTableID);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            applicant.Registered.push_back({q.Fields()[0]->AsInteger(), q.Fields()[1]->AsString(), q.Fields()[2]->AsInteger(),
                                            Naive(q.Fields()[3]->Value()), q.Fields()[4]->AsInteger(),
                                            q.Fields()[5]->AsInteger()});
        q.Close();
    }
    {
        TQuery q;
        q.SetDatabaseName(db.DatabaseName);
        q.SetSQLText(QStringLiteral("select BOOK_NAME, BOOK_PRIORITY_NUMBER from QUALIFIED_BOOKS where MEMBER_TABLE_ID = :MEM "
                                    "order by BOOK_NAME, BOOK_PRIORITY_NUMBER"));
        q.ParamByName(QStringLiteral("MEM")).SetAsInteger(memberTableID);
        q.Open();
        // The rows are only collected here; ComputeQualifiedRow, which runs queries of its own, is
        // called after this query is closed.
        for (q.First(); !q.Eof(); q.Next()) {
            TQualifiedBook book;
            book.BookName = q.Fields()[0]->AsString();
            book.BookNumber = q.Fields()[1]->AsInteger();
            applicant.Qualified.push_back(book);
        }
        q.Close();
    }
    for (TQualifiedBook& book : applicant.Qualified) {
        // Matched on the book name alone: an active registration on A [1] also blocks A [2]. A
        // blocked row gets no moment, number or place.
        const bool registered = std::any_of(applicant.Registered.begin(), applicant.Registered.end(),
                                            [&](const TCurrentRegistration& r) { return r.BookName == book.BookName; });
        if (registered)
            book.AutoSign = QStringLiteral("F");
        else
            ComputeQualifiedRow(book);
    }
    return true;
}

// Settles the number to issue and stores the book's new last number in the same step. It has to
// run under the lock taken by WriteRegistration, or two saves could read the same last number and
// issue the same next one. Example: the book gave 151 at load and another save has used it since;
// the last number is now 151, so 152 is expected and issued without a question.
int TRegistrationRules::ConfirmNumber(const TQualifiedBook& book) {
    TDatabase& db = context_.Database();
    const TBookRange range = ReadRange(db, book.BookName, book.BookNumber);
    if (!range.Found)
        DatabaseError(QStringLiteral("Cannot determine next assigned book number"));
    const int expected = NextOf(range);
    int issued = book.RegistrationNumber;
    // A number the book gave at load that another workstation has issued since is replaced by the
    // book's next one; only a number the person typed is questioned.
    if (issued == book.LoadedNumber)
        issued = expected;
    int newLast = expected;
    // A typed number that happens to equal the expected one passes without a question, just like
    // an untouched one.
    if (issued != expected) {
        const QString text = QStringLiteral("The registration number issued (") + QString::number(issued) +
                             QStringLiteral(") is out of sequence with the last assigned registration number on this book (") +
                             QString::number(range.Last) + QStringLiteral(").  ") + QStringLiteral("\r\r") +
                             QStringLiteral("Please indicate below what number should be ") +
                             QStringLiteral("used as the next registration number to be assigned on this book.");
        // The column holds the last number, not the next, hence the subtraction. With 160 typed
        // while 152 is expected, the host offers 152; an answer of 161 stores 160, so the next
        // registration gets 161.
        newLast = host_.NextRegistrationNumber(text, expected) - 1;
    }
    // This update moves the sequence on. It belongs to the caller's transaction, so a save that
    // fails later does not use up the number.
    ExecOne(db, QStringLiteral("update BOOK set LAST_NUMBER_ASSIGNED = :LAST where BOOK_NAME = :BOOK and BOOK_PRIORITY_NUMBER = :NUM"),
            {{QStringLiteral("LAST"), newLast}, {QStringLiteral("BOOK"), book.BookName}, {QStringLiteral("NUM"), book.BookNumber}});
    // With a range ending at 200, storing 200 makes NextOf return the beginning next time. The
    // person is only told; the save goes on.
    if (newLast >= range.End)
        host_.Tell(QStringLiteral("The registration number assigned for Book ") + book.BookName + u'[' +
                       QString::number(book.BookNumber) + QStringLiteral("] is the last number in the ") +
                       QStringLiteral("range of registration numbers specified for this book.  The next ") +
                       QStringLiteral("assigned number will start at the beginning of the range: ") +
                       QString::number(range.Begin),
                   mtWarning);
    return issued;
}

// Must run inside the transaction opened by Save. The lock comes first because the duplicate
// check, the place and the number all depend on rows that another save could be changing.
int TRegistrationRules::WriteRegistration(const TApplicant& applicant, const TQualifiedBook& book) {
    TDatabase& db = context_.Database();
    // Another workstation waits here until this save ends, and then reads past it.
    services_.BookLock.Lock(book.BookName, book.BookNumber);
    // Checked again although LoadApplicant looked already: another workstation, or an earlier book
    // of the same name in this very save, may have registered him since. Raising here also gives
    // up the books written before it in the same save.
    const int activeOnName =
        SelectOne(db, QStringLiteral("select count(*) from JOB_REFERRAL_REGISTRATION where MEMBER_TABLE_ID = :MEM and "
                                     "BOOK_NAME = :BOOK and ACTIVE_REGISTRATION = 'T'"),
                  {{QStringLiteral("MEM"), applicant.MemberTableID}, {QStringLiteral("BOOK"), book.BookName}})
            .toInt();
    if (activeOnName > 0)
        DatabaseError(QStringLiteral("The applicant is already registered on the book ") + book.BookName + u'.');
    const QDateTime moment = ToTheSecond(book.RegistrationDate);
    const double priority = DayNumber(moment);
    // Read under the lock: registrations saved on the book since the applicant was loaded with a later
    // moment than his stand ahead of him too, so no two saves take one place.
    const auto [before, later] = CountAround(db, book.BookName, book.BookNumber, priority);
    // Say 3 stood before and 2 later at load, which gave place 4. If one more later registration
    // has been saved since, the place becomes 1 + 3 + (3 - 2) = 5. The max matters when later
    // registrations have become inactive meanwhile: the difference is then negative and must not
    // pull the place below 1 + before.
    const int position = 1 + before + std::max(0, later - book.LaterAtLoad);
    // With numbers disabled the column is given an empty value and ConfirmNumber is not called, so
    // LAST_NUMBER_ASSIGNED stays as it was.
    const QVariant number = DisableRegNumbers ? QVariant() : QVariant(ConfirmNumber(book));
    const int key = GenerateNextTableID(db, QStringLiteral("REGISTRATION_TABLE_ID"), 1);
    ExecOne(db, QStringLiteral("insert into JOB_REFERRAL_REGISTRATION (REGISTRATION_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER, "
                               "ACTIVE_POSITION_NUMBER, MEMBER_TABLE_ID, ACTIVE_REGISTRATION, REGISTRATION_DATE, "
                               "APPLICANT_PRIORITY_NUMBER, REGISTRATION_NUMBER) values (:KEY, :BOOK, :NUM, :POS, :MEM, 'T', "
                               ":REGDATE, :APN, :REGNUM)"),
            {{QStringLiteral("KEY"), key}, {QStringLiteral("BOOK"), book.BookName}, {QStringLiteral("NUM"), book.BookNumber},
             {QStringLiteral("POS"), position}, {QStringLiteral("MEM"), applicant.MemberTableID},
             {QStringLiteral("REGDATE"), moment}, {QStringLiteral("APN"), priority}, {QStringLiteral("REGNUM"), number}});
    // The applicant's status is passed twice because none has been changed at this point:
    // MakeUnemployed runs only after the last book is written.
    services_.AddRegActivityRecord(QString::number(key), QString::number(applicant.MemberTableID), QStringLiteral("REGISTER"),
                                   applicant.Status, applicant.Status,
                                   QStringLiteral("BOOK: ") + book.Title() + u' ', QString(), NowStamp());
    return key;
}

// An empty status becomes UNEMPLOYED without a question, one that is UNEMPLOYED already is left
// alone, and a different one changes only when the person agreed, which the caller passes as
// asked.
void TRegistrationRules::MakeUnemployed(const TApplicant& applicant, bool asked) {
    if (applicant.Status == kUnemployed || (!applicant.Status.isEmpty() && !asked))
        return;
    TDatabase& db = context_.Database();
    const TSqlParamValues mem{{QStringLiteral("MEM"), applicant.MemberTableID}};
    // The result is used as the number of rows touched. None means the applicant row is gone, and
    // raising undoes the registrations of this save as well.
    if (ExecOne(db, QStringLiteral("update JOB_APPLICANT set REFERRAL_STATUS_CODE = :STATUS where MEMBER_TABLE_ID = :MEM"),
                {{QStringLiteral("STATUS"), kUnemployed}, {QStringLiteral("MEM"), applicant.MemberTableID}}) == 0)
        DatabaseError(QStringLiteral("The Applicant record could not be updated."));
    // The employer and worksite are cleared with the status, so that the member row does not go on
    // naming a job for an unemployed member.
    ExecOne(db, QStringLiteral("update MEMBER set EMPLOYER_CODE = null, WORKSITE_CODE = null where MEMBER_TABLE_ID = :MEM"), mem);
}

// The chosen books are taken by value because they are sorted here. The returned keys follow the
// sorted order, not the order in which the caller passed the books.
std::vector<int> TRegistrationRules::Save(const TApplicant& applicant, std::vector<TQualifiedBook> chosen) {
    // Cleared first, so that a save that sets no deadline does not leave an earlier one to be
    // shown.
    NewResignDeadline = QDateTime();
    if (chosen.empty()) {
        host_.Ask(QStringLiteral("No registrations have been added, continue anyway?"), mtConfirmation);
        return {};
    }
    // Asked before the transaction starts, so that no book stays locked while the person thinks.
    const bool changeStatus = !applicant.Status.isEmpty() && applicant.Status != kUnemployed &&
                              host_.Ask(QStringLiteral("Change status to unemployed?"), mtConfirmation);
    // The books are locked in this order. Two saves that both want A and B each start with A, so
    // neither can hold B while it waits for A.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const TQualifiedBook& a, const TQualifiedBook& b) { return a.BookName < b.BookName; });
    std::vector<int> keys;
    try {
        // The writes below stand or fall with Commit: an exception from one of them skips it, and
        // the catch blocks return no keys.
        TTransactionScope scope(context_.Database());
        for (const TQualifiedBook& book : chosen)
            keys.push_back(WriteRegistration(applicant, book));
        MakeUnemployed(applicant, changeStatus);
        const QDateTime deadline = services_.GetResignDeadline(1, applicant.MemberTableID);
        // Without a valid deadline, or when the local hook objects, both columns keep their old
        // values and NewResignDeadline stays invalid.
        if (deadline.isValid() && !LocalResignRulesPreventThis()) {
            ExecOne(context_.Database(),
                    QStringLiteral("update JOB_APPLICANT set REREGISTRATION_DATE = :NOW, REREGISTRATION_DEADLINE = :DEADLINE "
                                   "where MEMBER_TABLE_ID = :MEM"),
                    {{QStringLiteral("NOW"), NowStamp()}, {QStringLiteral("DEADLINE"), deadline},
                     {QStringLiteral("MEM"), applicant.MemberTableID}});
            NewResignDeadline = deadline;
        }
        scope.Commit();
    } catch (const EAbort&) {
        // EAbort stands for a deliberate stop, so the save ends without a message.
        return {};
    } catch (const std::exception& e) {
        // The new deadline may have been set already when Commit itself fails, so it is cleared to
        // match what the database holds.
        NewResignDeadline = QDateTime();
        host_.Tell(QStringLiteral("There was an error updating the database, please contact support with the following message: ") +
                       QStringLiteral("Error finalizing data: ") + ExceptionMessage(e),
                   mtError);
        return {};
    }
    return keys;
}

bool TRegistrationRules::LocalConfirmQualBookOK(const QString&, int, int) { return true; }

bool TRegistrationRules::AddQualification(TApplicant& applicant) {
    TDatabase& db = context_.Database();
    struct TOffer {
        QString name;
        int number, flags;
    };
    // Filled in step with titles, so the index the host returns for a title also finds the offer.
    std::vector<TOffer> offers;
    QStringList titles;
    {
        TQuery q;
        q.SetDatabaseName(db.DatabaseName);
        // Both exclusions go by name alone, so a member qualified for A [1] is not offered A [2]
        // either. A null INACTIVE_RECORD counts as active and null FLAGS as 0.
        q.SetSQLText(QStringLiteral(
            "select B.BOOK_NAME, B.BOOK_PRIORITY_NUMBER, coalesce(N.FLAGS, 0) from BOOK B join BOOK_NAME N on "
            "N.BOOK_NAME = B.BOOK_NAME where coalesce(N.INACTIVE_RECORD, 'F') <> 'T' and B.BOOK_PRIORITY_NUMBER <> 0 and "
            "not exists (select 1 from QUALIFIED_BOOKS Q where Q.MEMBER_TABLE_ID = :MEM and Q.BOOK_NAME = B.BOOK_NAME) and "
            "not exists (select 1 from PREVENT_REG_BOOK P where P.MEMBER_TABLE_ID = :MEM and P.BOOK_NAME = B.BOOK_NAME) "
            "order by B.BOOK_NAME, B.BOOK_PRIORITY_NUMBER"));
        q.ParamByName(QStringLiteral("MEM")).SetAsInteger(applicant.MemberTableID);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            offers.push_back({q.Fields()[0]->AsString(), q.Fields()[1]->AsInteger(), q.Fields()[2]->AsInteger()});
            titles << offers.back().name + QStringLiteral(" [") + QString::number(offers.back().number) + u']';
        }
        q.Close();
    }
    if (offers.empty()) {
        host_.Tell(QStringLiteral("No Books available to be added."), mtInformation);
        return false;
    }
    // The starting value and the range checks cover a host that returns true without a usable
    // index, including an index past the last offer.
    int chosen = -1;
    if (!host_.ChooseBook(titles, chosen) || chosen < 0 || chosen >= int(offers.size()))
        return false;
    const TOffer& offer = offers[size_t(chosen)];
    if (!LocalConfirmQualBookOK(offer.name, offer.number, offer.flags))
        return false;
    TQualifiedBook book;
    book.BookName = offer.name;
    book.BookNumber = offer.number;
    try {
        // Computed before the transaction opens, so its queries do not lengthen it. If the book
        // can give no number, the error comes before anything is written.
        ComputeQualifiedRow(book);
        TTransactionScope scope(db);
        ExecOne(db, QStringLiteral("insert into QUALIFIED_BOOKS (MEMBER_TABLE_ID, BOOK_NAME, BOOK_PRIORITY_NUMBER) values (:MEM, :BOOK, :NUM)"),
                {{QStringLiteral("MEM"), applicant.MemberTableID}, {QStringLiteral("BOOK"), book.BookName},
                 {QStringLiteral("NUM"), book.BookNumber}});
        scope.Commit();
    } catch (const std::exception&) {
        host_.Tell(QStringLiteral("Problem completing transaction, please try again."), mtError);
        throw;
    }
    // Reached only after the commit, so the list does not show a qualification that the database
    // refused. Sorting by name restores the order in which LoadApplicant reads the rows.
    applicant.Qualified.push_back(book);
    std::stable_sort(applicant.Qualified.begin(), applicant.Qualified.end(),
                     [](const TQualifiedBook& a, const TQualifiedBook& b) { return a.BookName < b.BookName; });
    return true;
}

void TRegistrationRules::RemoveQualification(TApplicant& applicant, int index) {
    // An index outside the list, such as -1 for no selected row, does nothing.
    if (index < 0 || index >= int(applicant.Qualified.size()))
        return;
    // This reference points into the vector and is valid only until the erase at the end, so the
    // delete statement has to use it before then.
    const TQualifiedBook& book = applicant.Qualified[size_t(index)];
    TDatabase& db = context_.Database();
    try {
        TTransactionScope scope(db);
        ExecOne(db, QStringLiteral("delete from QUALIFIED_BOOKS where MEMBER_TABLE_ID = :MEM and BOOK_NAME = :BOOK and "
                                   "BOOK_PRIORITY_NUMBER = :NUM"),
                {{QStringLiteral("MEM"), applicant.MemberTableID}, {QStringLiteral("BOOK"), book.BookName},
                 {QStringLiteral("NUM"), book.BookNumber}});
        scope.Commit();
    } catch (const std::exception&) {
        host_.Tell(QStringLiteral("Problem completing transaction, please try again."), mtError);
        throw;
    }
    applicant.Qualified.erase(applicant.Qualified.begin() + index);
}

QString TRegistrationRules::EmailSubject(const QString& localNumber) {
    return QStringLiteral("ORVU ") + localNumber + QStringLiteral(" Book Registration");
}

// Book A with number 1 is listed as A[1], without the space that Title() puts before the bracket.
QString TRegistrationRules::EmailBody(const std::vector<TQualifiedBook>& books) {
    QStringList lines;
    for (const TQualifiedBook& book : books)
        lines << book.BookName + u'[' + QString::number(book.BookNumber) + u']';
    return QStringLiteral("You have been registered to the following out-of-work book(s): ") + QStringLiteral("\n\r") +
           lines.join(QStringLiteral("\n\r"));
}
