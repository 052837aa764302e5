/*
 * Carries out a member merge inside one transaction scope. Merge locks both member rows, works
 * through the two table lists cut down to what the database has, writes the notes, then deletes or
 * deactivates the source and commits as its last act. The order matters: transaction snapshots are
 * taken while the rows still carry the source's key, and notes are written after the note table
 * has moved. A step that throws leaves Merge before the commit. The methods share the database and
 * the settings given to the constructor.
 */
#include "records/merge/MemberMerge.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/SqlIdentifier.h"
#include "db/access/TransactionScope.h"
#include "platform/data/Field.h"

#include <QDateTime>
#include <map>
#include <vector>

namespace {

// These strings double as SQL parameter names, so they must match :SOURCE_ID and :DESTINATION_ID
// in the statements below. kWebUser must stay in upper case, because Merge compares it with an
// upper-cased table name.
const QString kSource = QStringLiteral("SOURCE_ID");
const QString kDestination = QStringLiteral("DESTINATION_ID");
const QString kWebUser = QStringLiteral("WEB_USER");

// The latest LOGIN_TIME that counts as a login: after 01/01/1900.
const QDateTime kNoLogin(QDate(1900, 1, 1), QTime(0, 0));

// One WEB_USER row of either member, held in memory so that MovePortalAccounts can compare the
// logins before it changes a row.
struct TPortalAccount {
    QString Name;
    int Member = 0;
    QDateTime LastLogin;  // invalid: never logged in
};

}  // namespace

// Mixed case does no harm here, since ExistingOneStatementTables upper-cases each name before
// Merge sees it. The order of the list is the order in which the tables move.
QStringList TMemberMerge::OneStatementTables(bool edition) {
    QStringList tables{QStringLiteral("Member_Transaction"), QStringLiteral("Charge"), QStringLiteral("Charge_Item"),
                       QStringLiteral("Task"), QStringLiteral("Document"), QStringLiteral("Job_Referral_Registration"),
                       QStringLiteral("Applicant_note"), QStringLiteral("Employment_History"),
                       QStringLiteral("Registration_Activity"), QStringLiteral("Registration_Penalty"),
                       QStringLiteral("Member_Note"), QStringLiteral("Apprentice_Applicant"),
                       QStringLiteral("Apprentice_Application"), QStringLiteral("APPLICANT_NOTE_EVENT"),
                       QStringLiteral("APPLICANT_STATUS_CHANGES"), QStringLiteral("CONTACT"),
                       QStringLiteral("EMPLOYER_CONTACT"), QStringLiteral("JOB_REQUEST"), QStringLiteral("MEMBER_CHECK"),
                       QStringLiteral("MEMBER_RELATION"), QStringLiteral("OFFER_HISTORY")};
    if (edition)
        tables << QStringLiteral("Working_Fee") << QStringLiteral("Employee_Hours") << QStringLiteral("EIT_DEDUCTION")
               << QStringLiteral("EIT_HOURS");
    return tables;
}

// WEB_USER is listed so that it takes its turn in the same loop and gets the same existence test,
// but Merge hands it to MovePortalAccounts instead of MoveRows.
QStringList TMemberMerge::RowByRowTables(bool edition) {
    QStringList tables{
        QStringLiteral("Member_Skill"), QStringLiteral("Member_Committee"), QStringLiteral("Member_Event"),
        QStringLiteral("Member_Office"), QStringLiteral("Member_Code"), QStringLiteral("Member_Division"),
        QStringLiteral("Qualified_Books"), QStringLiteral("Applicant_Skill"), QStringLiteral("Applicant_Condition"),
        QStringLiteral("Member_Union"), QStringLiteral("Member_Other"), QStringLiteral("Job_Applicant"),
        QStringLiteral("Member_Payment_Date"), QStringLiteral("Student"), QStringLiteral("Member_Class"),
        QStringLiteral("Member_Evaluation"), QStringLiteral("APPLICANT_AVAILABILITY"),
        QStringLiteral("AUTO_ACTIVITY_ERROR"), QStringLiteral("AUTO_AUDIT_DETAIL"), QStringLiteral("CERT_LETTER"),
        QStringLiteral("EMPLOYER_EXCLUSION"), QStringLiteral("LAST_ACTIVITY_VALUE"), QStringLiteral("MEMBER_BINARY"),
        QStringLiteral("MEMBER_CLASS_EVALUATION"), QStringLiteral("MEMBER_HISTORY"), QStringLiteral("MEMBER_MEETING"),
        QStringLiteral("MEMBER_PHONE"), QStringLiteral("MEMBER_WORK"), QStringLiteral("PREVENT_REG_BOOK"),
        QStringLiteral("REGISTRATION_METHOD"), QStringLiteral("REQUEST_APPLICANT"),
        QStringLiteral("SCHEDULED_STATUS_CHANGE"), QStringLiteral("STEWARD"), kWebUser};
    if (edition)
        tables << QStringLiteral("Member_Rate");
    return tables;
}

// Firebird keeps unquoted names in upper case, hence toUpper. A view has a row in RDB$RELATIONS
// too, but with RDB$VIEW_BLR filled, so the null test lets only tables count.
bool TMemberMerge::TableExists(const QString& table) {
    return SelectOne(database_,
                     QStringLiteral("Select Count(*) from RDB$RELATIONS\nwhere RDB$Relation_Name=:TableName\n"
                                    "and RDB$VIEW_BLR is null"),
                     {{QStringLiteral("TableName"), table.toUpper()}})
               .toInt() > 0;
}

// A listed table that the database lacks is left out without an error, and the rest keep their
// order. Merge relies on the upper-case names returned here when it looks for MEMBER_TRANSACTION.
QStringList TMemberMerge::ExistingOneStatementTables() {
    QStringList existing;
    for (const QString& table : OneStatementTables(settings_.EditionTables))
        if (TableExists(table))
            existing << table.toUpper();
    return existing;
}

QStringList TMemberMerge::ExistingRowByRowTables() {
    QStringList existing;
    for (const QString& table : RowByRowTables(settings_.EditionTables))
        if (TableExists(table))
            existing << table.toUpper();
    return existing;
}

// For the IDs 1001 and 1002 the text reads "Duplicate record for 1001 was merged into corrected
// record 1002."
QString TMemberMerge::MergeNoteText(const QString& sourceMemberID, const QString& destinationMemberID) {
    return QStringLiteral("Duplicate record for ") + sourceMemberID + QStringLiteral(" was merged into ") +
           QStringLiteral("corrected record ") + destinationMemberID + QStringLiteral(".");
}

// Calling an empty std::function throws, so the test keeps a merge without a progress listener
// from failing.
void TMemberMerge::Step(const QString& caption) {
    if (OnProgress)
        OnProgress(caption);
}

void TMemberMerge::Merge(int source, int destination) {
    // With equal keys the updates would change nothing and the later delete would then remove the
    // only record, so this is refused before anything is read or written.
    if (source == destination)
        throw EDatabaseError(QStringLiteral("Source and Destination cannot be the same record"));
    const QString memberIdOf = QStringLiteral("select MEMBER_ID from MEMBER where MEMBER_TABLE_ID = :ID");
    // MEMBER_CUSTOM and WEB_SESSION_HISTORY are in neither list; each gets its own TableExists
    // test where it is used.
    const QStringList oneStatement = ExistingOneStatementTables();
    const QStringList rowByRow = ExistingRowByRowTables();

    TTransactionScope scope(database_);
    // Both member rows are locked for the merge: another workstation that writes either of them
    // meanwhile (a dues save writes the member row) is refused instead of adding rows behind it.
    for (const int member : {source, destination})
        if (!SelectOne(database_, QStringLiteral("select MEMBER_TABLE_ID from MEMBER where MEMBER_TABLE_ID = :ID with lock"),
                       {{QStringLiteral("ID"), member}})
                 .isValid())
            throw EDatabaseError(QStringLiteral("The member records to merge no longer both exist; nothing was merged."));
    // Read after the locks, so no other transaction can change the IDs before they go into the
    // note text.
    const QVariant sourceId = SelectOne(database_, memberIdOf, {{QStringLiteral("ID"), source}});
    const QVariant destinationId = SelectOne(database_, memberIdOf, {{QStringLiteral("ID"), destination}});

    const TSqlParamValues keys{{kDestination, destination}, {kSource, source}};
    for (const QString& table : oneStatement) {
        // The snapshot statement finds its rows by the source's key, so it has to run before the
        // update below; afterwards no row would match it.
        if (table == QLatin1String("MEMBER_TRANSACTION") && settings_.TransactionSnapshots)
            SnapshotSourceTransactions(source, destination);
        Step(QStringLiteral("Merging Detail Table ") + table);
        // A table name cannot be a bound parameter, so it is joined into the text through
        // PlainSqlIdentifier, while the two keys are bound.
        ExecOne(database_,
                QStringLiteral("Update ") + PlainSqlIdentifier(table) +
                    QStringLiteral("\nSet Member_Table_ID=:DESTINATION_ID\nWhere Member_Table_ID=:SOURCE_ID"),
                keys);
    }
    for (const QString& table : rowByRow) {
        Step(QStringLiteral("Merging Detail Table ") + table);
        if (table == kWebUser)
            MovePortalAccounts(source, destination);
        else
            MoveRows(table, source, destination);
    }

    // The notes come after the table loops because MEMBER_NOTE is itself a moved table: a source
    // note written earlier would have been carried over to the destination.
    if (settings_.NoteOnSource || settings_.NoteOnDestination) {
        Step(QStringLiteral("Creating Notes"));
        const QString text = MergeNoteText(sourceId.toString(), destinationId.toString());
        // A source about to be deleted gets no note, even with NoteOnSource set. The last argument
        // makes the source's note hot and the destination's not.
        if (settings_.NoteOnSource && !settings_.DeleteSource)
            WriteNote(source, text, true);
        if (settings_.NoteOnDestination)
            WriteNote(destination, text, false);
    }
    // Runs once the source's rows carry the destination's key, so the procedure finds them under
    // the member it is given.
    if (settings_.RecalcCreditBalance)
        ExecOne(database_, QStringLiteral("execute PROCEDURE RECALC_MEMBER_CREDIT_BALANCE (:MTID)"),
                {{QStringLiteral("MTID"), destination}});
    // By now the listed tables have given up their source rows, so the member row can go. Without
    // DeleteSource the row stays and is only marked inactive.
    if (settings_.DeleteSource) {
        ExecOne(database_, QStringLiteral("Delete from Member where Member_Table_ID=:Member_Table_ID"),
                {{QStringLiteral("Member_Table_ID"), source}});
        // The custom-field row is the member row's own satellite; it goes with it.
        if (TableExists(QStringLiteral("MEMBER_CUSTOM")))
            ExecOne(database_, QStringLiteral("Delete from Member_Custom where Member_Table_ID=:Member_Table_ID"),
                    {{QStringLiteral("Member_Table_ID"), source}});
    } else
        ExecOne(database_, QStringLiteral("Update Member\nSet Inactive_Record='T'\nWhere Member_Table_ID=:Member_Table_ID"),
                {{QStringLiteral("Member_Table_ID"), source}});
    // An exception from a step above skips this line, and the scope then ends without a commit.
    scope.Commit();
}

void TMemberMerge::SnapshotSourceTransactions(int source, int destination) {
    // No valid period means no date range to select by; the transactions still move, with their
    // snapshot columns unchanged.
    if (!settings_.WorkingPeriod.isValid())
        return;
    // The range runs from the first of the month to the period date, both included: a
    // WorkingPeriod of 03/31/2024 covers 03/01/2024 to 03/31/2024.
    const QDate first(settings_.WorkingPeriod.year(), settings_.WorkingPeriod.month(), 1);
    // Builds a subselect that reads one column of the destination's member row. The column name
    // goes straight into the SQL, so pass only literals, as the calls below do.
    const auto of = [](const char* column) {
        return QStringLiteral("(select m.") + QString::fromLatin1(column) +
               QStringLiteral(" from MEMBER m where m.MEMBER_TABLE_ID = :DESTINATION_ID)");
    };
    try {
        ExecOne(database_,
                QStringLiteral("update MEMBER_TRANSACTION set SNAP_CARD_NUMBER = ") + of("CARD_NUMBER") +
                    QStringLiteral(", SNAP_FIRST_NAME = ") + of("FIRST_NAME_MIXED") + QStringLiteral(", SNAP_LAST_NAME = ") +
                    of("LAST_NAME_MIXED") + QStringLiteral(", SNAP_MEMBER_ID = ") + of("MEMBER_ID") +
                    QStringLiteral(", SNAP_MEMBER_TYPE = ") + of("MEMBER_TYPE_CODE") + QStringLiteral(", SNAP_MI = ") + of("MI") +
                    QStringLiteral(", SNAP_NAME_SUFFIX = ") + of("NAME_SUFFIX_MIXED") +
                    QStringLiteral(" where MEMBER_TABLE_ID = :SOURCE_ID and EFFECTIVE_DATE between :FIRST_DAY and :LAST_DAY"),
                {{kDestination, destination}, {kSource, source}, {QStringLiteral("FIRST_DAY"), first},
                 {QStringLiteral("LAST_DAY"), settings_.WorkingPeriod}});
    } catch (const std::exception& e) {
        // Adds the context and throws again, so a failed snapshot stops the whole merge instead of
        // letting the rows move with old snapshots.
        throw EDatabaseError(QStringLiteral("Error updating source transactions: \"") + ExceptionMessage(e) + u'"');
    }
}

// Called for each existing table of the second list except WEB_USER. The table name can be bound
// here because it is an argument of the procedure, not part of the SQL text.
void TMemberMerge::MoveRows(const QString& table, int source, int destination) {
    // The server walks the rows: each moves, or is deleted when the destination holds its key.
    TQuery move;
    move.SetDatabaseName(database_.DatabaseName);
    move.SetSQLText(QStringLiteral("select MOVED, DROPPED from MOVE_MEMBER_ROWS(:TABLE_NAME, :SOURCE_ID, :DESTINATION_ID)"));
    move.ParamByName(QStringLiteral("TABLE_NAME")).SetAsString(table);
    move.ParamByName(kSource).SetAsInteger(source);
    move.ParamByName(kDestination).SetAsInteger(destination);
    // Opening the select is what runs the procedure. MOVED and DROPPED are not read, so the caller
    // learns nothing of how many rows were deleted as duplicates.
    move.Open();
    move.Close();
}

void TMemberMerge::MovePortalAccounts(int source, int destination) {
    // Collects the accounts of both members, sorted by name; the order decides ties below. The
    // inner block ends the query before the updates and deletes start on the same table.
    std::vector<TPortalAccount> accounts;
    {
        TQuery query;
        query.SetDatabaseName(database_.DatabaseName);
        query.SetSQLText(QStringLiteral("select wu.WEB_USER_NAME, wu.MEMBER_TABLE_ID from web_user wu "
                                        "where wu.MEMBER_TABLE_ID = :DMTID or wu.MEMBER_TABLE_ID = :SMTID "
                                        "order by wu.WEB_USER_NAME"));
        query.ParamByName(QStringLiteral("DMTID")).SetAsInteger(destination);
        query.ParamByName(QStringLiteral("SMTID")).SetAsInteger(source);
        query.Open();
        for (query.First(); !query.Eof(); query.Next())
            accounts.push_back({query.FieldByName(QStringLiteral("WEB_USER_NAME"))->AsString(),
                                query.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger(), {}});
    }
    if (accounts.empty())
        return;
    const auto giveToDestination = [&](const QString& name) {
        ExecOne(database_, QStringLiteral("UPDATE WEB_USER SET \nMEMBER_TABLE_ID = :MTID\nWHERE WEB_USER_NAME = :CORRECT_WEB_USER_NAME"),
                {{QStringLiteral("MTID"), destination}, {QStringLiteral("CORRECT_WEB_USER_NAME"), name}});
    };
    const bool haveSessions = TableExists(QStringLiteral("WEB_SESSION_HISTORY"));
    // Deletes one account and hands its session history to the survivor, so the logins stay on
    // record under a name that still exists. The history update ignores case.
    const auto retire = [&](const QString& loser, const QString& survivor) {
        ExecOne(database_, QStringLiteral("delete from web_user wu where  wu.WEB_USER_NAME = :WEB_USER_NAME"),
                {{QStringLiteral("WEB_USER_NAME"), loser}});
        if (haveSessions)
            ExecOne(database_,
                    QStringLiteral("UPDATE WEB_SESSION_HISTORY SET \nWEB_USER_NAME = :Correct_Web_User\n"
                                   "WHERE  upper(WEB_USER_NAME) = upper(:Incorrect_Web_User)"),
                    {{QStringLiteral("Correct_Web_User"), survivor}, {QStringLiteral("Incorrect_Web_User"), loser}});
    };
    // A single account needs no contest. If it already belongs to the destination, the update
    // leaves it as it is.
    if (accounts.size() == 1) {
        giveToDestination(accounts.front().Name);
        return;
    }
    // The account last logged in survives.
    const TPortalAccount* survivor = nullptr;
    // Example: account A of the source last logged in on 05/02/2024, account B of the destination
    // on 01/10/2023. A survives and goes to the destination, B is deleted and its sessions are
    // renamed to A. An account without a login cannot win here.
    if (haveSessions) {
        for (TPortalAccount& account : accounts) {
            const QVariant last = SelectOne(
                database_, QStringLiteral("select first 1 wsh.LOGIN_TIME from WEB_SESSION_HISTORY wsh "
                                          "where wsh.WEB_USER_NAME = :web_user_name order by login_time desc"),
                {{QStringLiteral("web_user_name"), account.Name}});
            if (last.isValid() && last.toDateTime() > kNoLogin)
                account.LastLogin = last.toDateTime();
            // Only a strictly later login replaces the survivor, so on a tie the first name in
            // order stays. The pointer remains valid because the vector no longer grows.
            if (account.LastLogin.isValid() && (!survivor || account.LastLogin > survivor->LastLogin))
                survivor = &account;
        }
    }
    // Reached when there is no session table or no account has a login that counts. The loop has
    // no break, so among several destination accounts the last by name takes over the retired
    // accounts' sessions.
    if (!survivor) {
        // Nobody ever logged in: the destination keeps its own accounts; the source's first account
        // moves to it only when it has none. No account stays on the source.
        for (const TPortalAccount& account : accounts)
            if (account.Member == destination)
                survivor = &account;
        if (!survivor)
            survivor = &accounts.front();
        // Only source accounts are retired here. The address comparison spares a source account
        // that was itself chosen because the destination had none.
        for (const TPortalAccount& account : accounts)
            if (account.Member == source && &account != survivor)
                retire(account.Name, survivor->Name);
        giveToDestination(survivor->Name);
        return;
    }
    // With a known last login one account remains for both members, so the destination's other
    // accounts are retired too.
    for (const TPortalAccount& account : accounts)
        if (&account != survivor)
            retire(account.Name, survivor->Name);
    giveToDestination(survivor->Name);
}

// Writes a system note dated today. Merge calls it inside its transaction, so the note is
// committed with the merge or not at all.
void TMemberMerge::WriteNote(int member, const QString& text, bool hot) {
    // RDB$DATABASE holds exactly one row, so the generator advances once. Generators stand outside
    // transaction control: a rolled-back merge leaves a gap in the numbers, never a repeat.
    const int key = SelectOne(database_, QStringLiteral("select GEN_ID(NOTE_TABLE_ID, 1) from RDB$DATABASE")).toInt();
    ExecOne(database_,
            QStringLiteral("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE_DATE, NOTE_TYPE_CODE, NOTE, PRIORITY, "
                           "HOT, STAFF_CODE) values (:KEY, :MEMBER, :NOTE_DATE, 'SYS', :NOTE, 'T', :HOT, :STAFF)"),
            {{QStringLiteral("KEY"), key},
             {QStringLiteral("MEMBER"), member},
             {QStringLiteral("NOTE_DATE"), QDate::currentDate()},
             {QStringLiteral("NOTE"), text},
             {QStringLiteral("HOT"), hot ? QStringLiteral("T") : QStringLiteral("F")},
             {QStringLiteral("STAFF"), settings_.StaffCode}});
}
