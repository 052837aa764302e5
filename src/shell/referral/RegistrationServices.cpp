/*
 * Creates registrations on a book with their activity and penalty rows, and answers questions
 * about penalties, re-registration deadlines and the nightly-style totals kept in the database.
 * Rows are written through three shared writers inside transaction scopes; CreateNewReg is the
 * outer one and calls the position, number and activity methods within its own transaction. The
 * penalty and deadline queries stay open between calls as small caches, each paired with the id it
 * was opened for, so the order of calls decides whether the database is read again.
 * RecomputeRegistrations, by contrast, accepts no surrounding transaction.
 */
#include "shell/referral/RegistrationServices.h"

#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "framework/genutil/GenUtil.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/TableKeys.h"
#include "shell/factories/WriterTables.h"
#include "shell/options/ShellOptions.h"

#include <QDir>

namespace {

// The moment as a day number with the time of day as its fraction (days since 30 December 1899).
double DayNumber(const QDateTime& moment) {
    // Noon on 1 January 2000 gives 36526.5: whole days from the zero date, plus the milliseconds
    // since midnight divided by those in a day.
    const QDate zero(1899, 12, 30);
    return double(zero.daysTo(moment.date())) + double(moment.time().msecsSinceStartOfDay()) / 86400000.0;
}

// The local calendar date at midnight, labelled UTC to match NaiveDateTime, so that comparing the
// two compares clock readings with no zone or daylight-saving offset.
QDateTime StartOfToday() { return QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC); }

QDateTime NaiveDateTime(const QVariant& value) {
    QDateTime moment = value.toDateTime();
    // Changing the time specification keeps the date and time as read and replaces only the label.
    // A null column stays an invalid moment, which callers test for.
    if (moment.isValid())
        moment.setTimeSpec(Qt::UTC);
    return moment;
}

}  // namespace

TRegistrationServices::TRegistrationServices(TShellContext& context)
    : BookLock(context.Database()), context_(context) {
    // The writers and queries are only described here; each query is opened by the method that
    // needs it, once its parameter is known.
    const QString alias = context.Database().DatabaseName;
    using K = TColumnKind;
    DefineWriter(swRegistration, QStringLiteral("swRegistration"), QStringLiteral("JOB_REFERRAL_REGISTRATION"), alias,
                 {{"REGISTRATION_TABLE_ID", K::Integer}, {"BOOK_NAME", K::Text, 35},
                  {"BOOK_PRIORITY_NUMBER", K::Integer}, {"EMPLOYMENT_HISTORY_TABLE_ID", K::Integer},
                  {"MEMBER_TABLE_ID", K::Integer}, {"ACTIVE_POSITION_NUMBER", K::Integer},
                  {"ACTIVE_REGISTRATION", K::Text, 1}, {"REGISTRATION_NUMBER", K::Integer},
                  {"INACTIVE_REASON_CODE", K::Text, 35}, {"REGISTRATION_DATE", K::DateTime},
                  {"APPLICANT_PRIORITY_NUMBER", K::Float}});
    DefineWriter(swRegActivity, QStringLiteral("swRegActivity"), QStringLiteral("REGISTRATION_ACTIVITY"), alias,
                 {{"REGISTRATION_TABLE_ID", K::Integer}, {"MEMBER_TABLE_ID", K::Integer},
                  {"REGISTRATION_ACTION_CODE", K::Text, 35}, {"ACTIVITY_DATE", K::DateTime},
                  {"DESCRIPTION", K::Text, 100}, {"PRIOR_STATUS", K::Text, 35}, {"NEW_STATUS", K::Text, 35},
                  {"COMMENT", K::Text, 50}, {"PROCESSED_BY", K::Text, 50}});
    DefineWriter(swRegPenalty, QStringLiteral("swRegPenalty"), QStringLiteral("REGISTRATION_PENALTY"), alias,
                 {{"PENALTY_TABLE_ID", K::Integer}, {"MEMBER_TABLE_ID", K::Integer},
                  {"REGISTRATION_TABLE_ID", K::Integer}, {"PENALTY_TYPE_CODE", K::Text, 35},
                  {"PENALTY_DATE", K::DateTime}, {"PENALTY_COMMENT", K::Text, 100}, {"PENALTY_VALUE", K::SmallInt}});
    // Penalty keys are random integers, which is why AddPenalty inserts through
    // InsertRandomInteger, while a registration's key is drawn before its row is built.
    swRegPenalty.SQLWriter().SetGeneratorType(gtRandomGenerator);

    auto query = [&](TQuery& q, const char* name, const QString& sql) {
        q.SetName(QString::fromLatin1(name));
        q.SetDatabaseName(alias);
        q.SetSQLText(sql);
    };
    query(PenaltySumQuery, "PenaltySumQuery",
          QStringLiteral("Select Sum(Penalty_Value), MAX(PENALTY_DATE) from Registration_Penalty "
                         "where Registration_Table_ID = :RegTableID"));
    query(PenaltySumTodayQuery, "PenaltySumTodayQuery",
          QStringLiteral("Select Sum(Penalty_Value)from Registration_Penalty where Registration_Table_ID = :RegTableID "
                         "AND PENALTY_DATE BETWEEN 'TODAY' AND 'TOMORROW'"));
    query(ResignInfoQuery, "ResignInfoQuery", QStringLiteral("select * from GET_RESIGN_INFO(:inMTID)"));
    GenericSelectSQL.SetName(QStringLiteral("GenericSelectSQL"));
    GenericSelectSQL.SetDatabaseName(alias);
}

// The result holds only while the caller has the book locked; otherwise two workstations could
// read the same maximum. Gaps are not filled: positions 1, 2 and 5 give 6.
int TRegistrationServices::GetNewPosNumber(const QString& BookName, int BookNumber) {
    const QVariant highest = SelectOne(context_.Database(),
                                       QStringLiteral("Select Max(Active_Position_Number) from Job_Referral_Registration "
                                                      "where Book_Name = :myBOokName and Book_Priority_Number = :myBookNumber"),
                                       {{QStringLiteral("myBOokName"), BookName}, {QStringLiteral("myBookNumber"), BookNumber}});
    return highest.toInt() + 1;  // no registration yet: 1
}

// Asks the stored procedure for the book's next registration number. With Do_Update false it
// passes "F" and takes no lock on the book, so the number is not reserved for the caller. A null
// answer becomes 0.
int TRegistrationServices::GetNextAssignedRegNumber(const QString& BookName, int BookNumber, bool Do_Update,
                                                    bool ShowResetMessage) {
    TDatabase& db = context_.Database();
    int number = 0;
    bool reset = false;
    {
        TTransactionScope scope(db);
        // Consuming a number changes the book's row: take it first, waiting for another workstation.
        if (Do_Update)
            BookLock.Lock(BookName, BookNumber);
        TStoredProc proc;
        proc.SetDatabaseName(db.DatabaseName);
        proc.SetStoredProcName(QStringLiteral("UPDATE_REG_NUMBER_NEW"));
        proc.ParamBindMode = pbByNumber;
        proc.Prepare();
        // The parameters are bound by number, so these three must stay in the order the procedure
        // declares them.
        proc.Params()[0].SetAsString(BookName);
        proc.Params()[1].SetAsInteger(BookNumber);
        proc.Params()[2].SetAsString(Do_Update ? QStringLiteral("T") : QStringLiteral("F"));
        proc.ExecProc();
        const TParam& next = proc.ParamByName(QStringLiteral("NEXT_REG_NUMBER"));
        number = next.IsNull() ? 0 : next.AsInteger();
        reset = proc.ParamByName(QStringLiteral("RANGE_RESET")).AsString() == QLatin1String("T");
        scope.Commit();
    }
    // The flag is carried out of the block so that this method's scope has ended before the
    // message box waits for the user.
    if (reset && ShowResetMessage)
        ShowMessage(QStringLiteral("End of Registration number range has been reached for this book.  "
                                   "Range has been reset to beginning"));
    return number;
}

// Writes the registration and its "REGISTER" activity row in one transaction, so a failure in
// either leaves neither behind. Returns the new registration's key. Only an active registration
// locks the book and gets a position and a number; an inactive one gets its reason code instead.
int TRegistrationServices::CreateNewReg(const QString& BookName, int BookNumber, int MemID, const QString& Comment,
                                        const QDateTime& RegDate, bool MakeActive, int EmpHistID, int NewRegNumber,
                                        const QString& InactiveReasonCode, const QDateTime& /*Out_Of_Work_Date*/,
                                        double AppPriorityNumber) {
    TDatabase& db = context_.Database();
    // The key is drawn before the transaction begins and is needed twice, for the registration and
    // for its activity row.
    const int key = GenerateNextTableID(db, QStringLiteral("REGISTRATION_TABLE_ID"), 1);
    TTransactionScope scope(db);
    TtvnSQLWriterDataset& w = swRegistration;
    TtvnCustomSQLWriter& sql = w.SQLWriter();
    // The writer is shared by all calls. Clearing it keeps a column that is skipped this time,
    // such as the employment history id, from carrying a value over from the previous row.
    sql.Clear();
    sql.SetField(Column(w, "REGISTRATION_TABLE_ID"), key, true);
    sql.SetField(Column(w, "BOOK_NAME"), BookName);
    sql.SetField(Column(w, "BOOK_PRIORITY_NUMBER"), BookNumber, true);
    if (EmpHistID != 0)
        sql.SetField(Column(w, "EMPLOYMENT_HISTORY_TABLE_ID"), EmpHistID);
    sql.SetField(Column(w, "MEMBER_TABLE_ID"), MemID);
    if (MakeActive) {
        // The book stays locked until this transaction ends, so nobody else reads the same highest place.
        BookLock.Lock(BookName, BookNumber);
        // This must follow the lock and come before the insert, as it reads the highest position
        // already on the book.
        sql.SetField(Column(w, "ACTIVE_POSITION_NUMBER"), GetNewPosNumber(BookName, BookNumber));
        sql.SetField(Column(w, "ACTIVE_REGISTRATION"), QStringLiteral("T"));
        // A number given by the caller is used as it is and consumes none from the book. With 0
        // the next one is consumed, which locks the same row again; that cannot conflict, as this
        // transaction already holds it.
        sql.SetField(Column(w, "REGISTRATION_NUMBER"),
                     NewRegNumber != 0 ? NewRegNumber : GetNextAssignedRegNumber(BookName, BookNumber, true, true));
    } else {
        sql.SetField(Column(w, "ACTIVE_REGISTRATION"), QStringLiteral("F"));
        sql.SetField(Column(w, "INACTIVE_REASON_CODE"), InactiveReasonCode);
    }
    sql.SetField(Column(w, "REGISTRATION_DATE"), RegDate);
    // A priority of 0.01 or less counts as not given, and the registration date takes its place as
    // a day number, so an earlier registration gets a smaller value.
    sql.SetFloatField(Column(w, "APPLICANT_PRIORITY_NUMBER"),
                      AppPriorityNumber <= 0.01 ? DayNumber(RegDate) : AppPriorityNumber);
    sql.Insert();

    // With the reason code "TMP" the activity is stamped with the present moment, while the
    // registration itself keeps RegDate.
    const QDateTime activityDate = InactiveReasonCode == QLatin1String("TMP") ? NowStamp() : RegDate;
    AddRegActivityRecord(QString::number(key), QString::number(MemID), QStringLiteral("REGISTER"), QString(),
                         QString(),
                         QStringLiteral("BOOK: ") + BookName + QStringLiteral(" [") + QString::number(BookNumber) +
                             QStringLiteral("] "),
                         Comment, activityDate);
    scope.Commit();
    return key;
}

// Adds one row to the activity history, in the caller's transaction when one is open, as in
// CreateNewReg. A zero RegDate is replaced by the present moment, and the row is signed with the
// current user's id.
void TRegistrationServices::AddRegActivityRecord(const QString& RegTabID, const QString& MemTabID,
                                                 const QString& RegAction, const QString& RegPriStat,
                                                 const QString& RegNewStat, const QString& RegDescription,
                                                 const QString& RegComment, const QDateTime& RegDate) {
    TTransactionScope scope(context_.Database());
    TtvnSQLWriterDataset& w = swRegActivity;
    TtvnCustomSQLWriter& sql = w.SQLWriter();
    sql.Clear();
    // An empty text leaves its column out of the insert altogether. The member, action, date and
    // user are set without this test.
    auto text = [&](const char* column, const QString& value) {
        if (!value.isEmpty())
            sql.SetField(Column(w, column), value);
    };
    text("REGISTRATION_TABLE_ID", RegTabID);
    sql.SetField(Column(w, "MEMBER_TABLE_ID"), MemTabID);
    sql.SetField(Column(w, "REGISTRATION_ACTION_CODE"), RegAction);
    sql.SetField(Column(w, "ACTIVITY_DATE"), IsZeroDateTime(RegDate) ? NowStamp() : RegDate);
    text("DESCRIPTION", RegDescription);
    text("PRIOR_STATUS", RegPriStat);
    text("NEW_STATUS", RegNewStat);
    text("COMMENT", RegComment);
    sql.SetField(Column(w, "PROCESSED_BY"), context_.CurrentUserID());
    sql.Insert();
    scope.Commit();
}

void TRegistrationServices::AddPenalty(const QString& MemID, const QString& RegID, const QString& PenaltyCode,
                                       const QString& PenaltyTime, const QString& Comment,
                                       const QString& PenaltyValue) {
    TTransactionScope scope(context_.Database());
    TtvnSQLWriterDataset& w = swRegPenalty;
    TtvnCustomSQLWriter& sql = w.SQLWriter();
    sql.Clear();
    sql.SetField(Column(w, "MEMBER_TABLE_ID"), MemID);
    sql.SetField(Column(w, "REGISTRATION_TABLE_ID"), RegID);
    sql.SetField(Column(w, "PENALTY_TYPE_CODE"), PenaltyCode);
    sql.SetField(Column(w, "PENALTY_DATE"), PenaltyTime);
    if (!Comment.isEmpty())
        sql.SetField(Column(w, "PENALTY_COMMENT"), Comment);
    sql.SetField(Column(w, "PENALTY_VALUE"), PenaltyValue);
    TField* key = Column(w, "PENALTY_TABLE_ID");
    // The writer outlives the call, so the key field is emptied before a new random key is asked
    // for.
    key->Clear();
    sql.InsertRandomInteger(key, false);
    scope.Commit();
}

// Returns the registration's penalty total, 0 when it has none, since the SUM over no rows is
// null. A result still open for the same RegID is reused without reading the database, so
// penalties added since then show only after the query has been closed. CloseQuery closes it at
// once and makes the next call read again.
int TRegistrationServices::GetPenaltySum(int RegID, bool CloseQuery) {
    TQuery& query = PenaltySumQuery;
    if (!query.Active() || penaltyReg_ != RegID) {
        query.Close();
        query.ParamByName(QStringLiteral("RegTableID")).SetAsInteger(RegID);
        query.Open();
        penaltyReg_ = RegID;
    }
    const int sum = query.Fields()[0]->IsNull() ? 0 : query.Fields()[0]->AsInteger();
    if (CloseQuery)
        query.Close();
    return sum;
}

// Saves a query when GetPenaltySum has left its result open for the same registration: if the
// latest penalty there is missing or dated before today, today's sum must be 0.
int TRegistrationServices::GetPenaltySumToday(int RegID) {
    TQuery& sumQuery = PenaltySumQuery;
    // This has to be worked out before the close below, which ends access to the fields. Closing
    // also means that the next GetPenaltySum reads afresh.
    const bool knownOld = sumQuery.Active() && penaltyReg_ == RegID &&
                          (sumQuery.Fields()[1]->IsNull() ||
                           sumQuery.Fields()[1]->AsDateTime().date() < QDate::currentDate());
    sumQuery.Close();
    if (knownOld)
        return 0;
    TQuery& today = PenaltySumTodayQuery;
    today.Close();
    today.ParamByName(QStringLiteral("RegTableID")).SetAsInteger(RegID);
    today.Open();
    todayReg_ = RegID;
    const int sum = today.Fields()[0]->IsNull() ? 0 : today.Fields()[0]->AsInteger();
    today.Close();
    return sum;
}

// Loads the member's deadline row and leaves it open for the methods below. The row is reused
// while the same member is asked for; the id -1 is never served from the open row, so it works as
// a forced read.
void TRegistrationServices::GetResignInfo(int InMemberTableID, bool ForceRequery) {
    TQuery& query = ResignInfoQuery;
    if (query.Active() && resignMember_ == InMemberTableID && InMemberTableID != -1 && !ForceRequery)
        return;
    query.Close();
    query.ParamByName(QStringLiteral("inMTID")).SetAsInteger(InMemberTableID);
    query.Open();
    resignMember_ = InMemberTableID;
}

bool TRegistrationServices::NoResignPeriodData(bool ForceRefresh) {
    // Asks without a real member: 0 may reuse the row already loaded for 0, while -1 reads again.
    // Either way the open row may be replaced, so a member's own row has to be loaded again
    // afterwards.
    GetResignInfo(ForceRefresh ? -1 : 0, false);
    return !NaiveDateTime(ResignInfoQuery.FieldByName(QStringLiteral("NEXT_CLOSE_DATE"))->Value()).isValid();
}

// Reads ISOPEN from whichever row was loaded last and does not use the member id, so GetResignInfo
// or GetResignDeadline must have run for that member first. The deadline is tested only for being
// set.
bool TRegistrationServices::ResignIsCurrentlyOpen(int /*InMTID*/, const QDateTime& CurrentDeadline) {
    if (IsZeroDateTime(CurrentDeadline) || !ResignInfoQuery.Active())
        return false;
    return ResignInfoQuery.FieldByName(QStringLiteral("ISOPEN"))->AsString() == QLatin1String("T");
}

QDateTime TRegistrationServices::GetResignDeadline(int DeadlineType, int InMTID) {
    // Under method 2, where the deadline is the anniversary of the registration date, the row is
    // read again on every call.
    GetResignInfo(InMTID, context_.MainFormSettings().ReregMethod == 2);
    const QDateTime next = NaiveDateTime(ResignInfoQuery.FieldByName(QStringLiteral("NEXT_CLOSE_DATE"))->Value());
    if (DeadlineType != 0)
        return next;
    const QDateTime current = NaiveDateTime(ResignInfoQuery.FieldByName(QStringLiteral("CURRENT_CLOSE_DATE"))->Value());
    // The closing day itself still counts: with a current close of 16 May at midnight, 16 May
    // returns it and 17 May moves on to the next one. Without a next date the result is an invalid
    // moment.
    if (current.isValid() && StartOfToday() <= current)
        return current;
    return next;
}

// For 5 March 2024, method 2 gives "Anniversary of registration date (5): Mar 5, 2024". A method
// other than 1 to 3 gives an empty text.
QString TRegistrationServices::GetResignDescription(const QDateTime& ADeadline) {
    const QString date = ADeadline.date().toString(QStringLiteral("MMM d, yyyy"));
    switch (context_.MainFormSettings().ReregMethod) {
    case 1:
        return QStringLiteral("A manually defined date range: ") + date;
    case 2:
        return QStringLiteral("Anniversary of registration date (") + QString::number(ADeadline.date().day()) +
               QStringLiteral("): ") + date;
    case 3:
        return QStringLiteral("The 10th thru 16th of each month: ") + date;
    default:
        return QString();
    }
}

bool TRegistrationServices::RecomputeRegistrations() {
    TDatabase& db = context_.Database();
    // The recomputation must be the whole of its transaction: a caller's open one is refused here.
    TTransactionScope scope(db, TTransactionScope::Mode::MustOwn);
    // The scope is built before this block, so an error from opening it reaches the caller, while
    // a failure of the procedure or the commit becomes false.
    try {
        TQuery update;
        update.SetName(QStringLiteral("UpdateRegAllQuery"));
        update.SetDatabaseName(db.DatabaseName);
        update.SetSQLText(QStringLiteral("EXECUTE PROCEDURE UPDATE_REG_ALL(:EXCLUDE_WEEKENDS, :EXCLUDE_HOLIDAYS, :END_DATE)"));
        update.ParamByName(QStringLiteral("EXCLUDE_WEEKENDS")).SetAsString(ExcludeWeekends);
        update.ParamByName(QStringLiteral("EXCLUDE_HOLIDAYS")).SetAsString(ExcludeHolidays);
        update.ParamByName(QStringLiteral("END_DATE")).SetAsDateTime(StartOfToday());
        update.ExecSQL();
        scope.Commit();
        return true;
    } catch (const std::exception&) {
        return false;  // rolled back as the scope ends
    }
}

// A failed recomputation is written to the log whether or not GiveMessage is set; that flag
// governs only the message boxes. The early return leaves LastBookReorder at the time of the last
// successful run.
void TRegistrationServices::UpdateRegistrationStuff(bool GiveMessage) {
    if (!RecomputeRegistrations()) {
        const QString folder = context_.MainFormSettings().CustomReportPath;
        GenUtils().LogActivity(context_.CurrentUserID(), QDir(folder).filePath(QStringLiteral("reflog.txt")),
                               QStringLiteral(" Registration update failed"));
        if (GiveMessage)
            ShowMessage(QStringLiteral("Update failed."));
        return;
    }
    if (GiveMessage)
        ShowMessage(QStringLiteral("Registration Information Updated."));
    context_.Options().SetDateTimeValue(QStringLiteral("LastBookReorder"), NowStamp());
}

// True means that at least one row was found, and the result stays open in GenericSelectSQL for
// the caller to read. With IgnoreException set, false stands for a failed statement as well as for
// an empty result.
bool TRegistrationServices::RunThisSelectSQL(const QString& SQLSTatement, bool IgnoreException) {
    try {
        GenericSelectSQL.Close();
        GenericSelectSQL.SetSQLText(SQLSTatement);
        GenericSelectSQL.Open();
        return !GenericSelectSQL.IsEmpty();
    } catch (const std::exception&) {
        if (!IgnoreException)
            throw;
        return false;
    }
}
