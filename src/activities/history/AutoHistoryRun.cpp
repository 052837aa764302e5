/*
 * Records member values for one period from a stored definition. Run reads the definition, gets
 * period, switches and query from the host, matches the tracked fields to query columns and reads
 * all rows into memory; after a confirmation and a length check it writes them in groups and moves
 * the schedule on. The host is asked before anything is written, so a cancel at either question
 * leaves the database as it was. Problems that stop the run are thrown as std::runtime_error,
 * while a tracked field that the query does not supply is reported and left out.
 */
#include "activities/history/AutoHistoryRun.h"

#include "activities/definitions/NextSchedule.h"
#include "activities/autocharge/AutoChargeHost.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

#include <QLocale>
#include <stdexcept>
#include <vector>

namespace activities {

namespace {

// Marked noreturn, so code after a call can rely on the condition having been ruled out.
[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// A column that the result does not have reads as an empty string, the same as an empty value, so
// callers need no separate test.
QString TextOf(const TDataSet& ds, const char* column) {
    TField* f = ds.FindField(QString::fromLatin1(column));
    return f ? f->AsString() : QString();
}

// Column is the index into the member query's fields. The position of an entry in the tracked list
// is also the position of its value in a member's list of values.
struct TTracked {
    int Column;
    QString FieldCode;
};

// Must agree with the varchar(255) cast in the merge statement in Run.
constexpr int kValueSize = 255;

}  // namespace

// These defaults let a run go through without a person: questions are accepted as proposed and
// messages are dropped. A host overrides those it wants to show.
IAutoHistoryHost::~IAutoHistoryHost() = default;
TQueryPromptAnswers IAutoHistoryHost::MemberQuery(const QString& selectQuery, const QString& queryFile) {
    return AnswerlessMemberQuery(selectQuery, queryFile);
}
bool IAutoHistoryHost::AskPeriod(TAutoHistoryQuestion&) { return true; }
bool IAutoHistoryHost::Confirm(const QString&) { return true; }
void IAutoHistoryHost::ShowError(const QString&) {}
void IAutoHistoryHost::ShowInformation(const QString&) {}
void IAutoHistoryHost::Progress(const QString&, int, int) {}
void IAutoHistoryHost::GroupCommitted(int) {}

TAutoHistoryRun::TAutoHistoryRun(TDatabase& database, IAutoHistoryHost& host) : database_(database), host_(host) {}

// Returns false when the host declines the period or the confirmation, true after a finished run.
// A missing definition, a query without the member key or a value that is too long throws before
// any history is written.
bool TAutoHistoryRun::Run(const QString& autoHistoryCode) {
    // Reset first, so that a cancelled or failed run does not leave the count of an earlier one.
    membersDone_ = 0;
    TLiteQuery definition;
    definition.SetDatabaseName(database_.DatabaseName);
    definition.SetSQLText(QStringLiteral("select * from AUTO_MEMBER_HISTORY where AUTO_HISTORY_CODE = :C"));
    definition.ParamByName(QStringLiteral("C")).SetAsString(autoHistoryCode);
    definition.Open();
    if (definition.Eof())
        Fail(QStringLiteral("Record missing"));
    const QString chargeCode = TextOf(definition, "CHARGE_CODE");
    const QString selectQuery = TextOf(definition, "SELECT_QUERY");
    const QString queryFile = TextOf(definition, "QUERY_FILE");
    const QString method = TextOf(definition, "METHOD");
    TField* nextField = definition.FindField(QStringLiteral("NEXT_CHARGE_DATE"));
    const QDate next = nextField && !nextField->IsNull() ? nextField->AsDate() : QDate();
    const QString frequency = TextOf(definition, "FREQUENCY");
    const QString reminderDay = TextOf(definition, "REMINDER_DAY");
    // Everything needed later was copied into locals above, so the query need not stay open while
    // the host asks its questions.
    definition.Close();

    TAutoHistoryQuestion question;
    question.PeriodType = PeriodTypeFromString(
        SelectOne(database_, QStringLiteral("select DATE_VARIABLE_TYPE from CHARGE_TYPE where CHARGE_CODE = :C"),
                  {{QStringLiteral("C"), chargeCode}})
            .toString());
    // With method R or A and a valid next date, that date is proposed, so a late run still covers
    // the period it was due for. In all other cases the proposal is today.
    question.Period = (method == QLatin1String("R") || method == QLatin1String("A")) && next.isValid() ? next : Today();
    question.KeepExisting = KeepExisting;
    question.SkipInteractive = SkipInteractive;
    if (!host_.AskPeriod(question))
        return false;
    // Taken over only after the host has accepted, so a cancelled question does not change what
    // the next run proposes.
    KeepExisting = question.KeepExisting;
    SkipInteractive = question.SkipInteractive;
    // All records of this run carry this one date. It is part of the key used when writing, which
    // is how a repeated run for the period finds the earlier values.
    historyDate_ = PeriodEndDate(question.PeriodType, question.Period);

    const TQueryPromptAnswers answers = host_.MemberQuery(selectQuery, queryFile);
    TLiteQuery members;
    members.SetDatabaseName(database_.DatabaseName);
    members.OwnReadOnlyTransaction = true;
    members.SetSQLText(answers.parameterSql);
    BindPromptAnswers(answers.params, members.Params());
    members.Open();

    // The tracked fields, matched to the query's columns by their origin.
    std::vector<TTracked> tracked;
    {
        TLiteQuery structure;
        structure.SetDatabaseName(database_.DatabaseName);
        // A null CALC_FIELD counts as not calculated. Calculated fields are left out because their
        // value does not come from a column of the query.
        structure.SetSQLText(QStringLiteral("select * from MEMBER_HISTORY_STRUCTURE where (CHARGE_CODE = :CHARGE_CODE) and "
                                            "((CALC_FIELD = 'F') or (CALC_FIELD is null)) order by FIELD_ORDER"));
        structure.ParamByName(QStringLiteral("CHARGE_CODE")).SetAsString(chargeCode);
        structure.Open();
        for (; !structure.Eof(); structure.Next()) {
            // Only "T" marks a field as interactive; null or any other value leaves it in.
            if (SkipInteractive && TextOf(structure, "INTERACTIVE") == QLatin1String("T"))
                continue;
            const QString table = TextOf(structure, "TABLE_NAME").trimmed();
            const QString field = TextOf(structure, "FIELD_NAME").trimmed();
            const QString origin = table + u'.' + field;
            int column = -1;
            // Compares with the table and column a result column comes from, not its label, so
            // MEMBER.CITY is found even under an alias. Upper and lower case do not matter, and
            // the loop ends at the first match.
            for (int i = 0; i < members.FieldCount() && column < 0; ++i)
                if (members.ColumnOrigin(std::size_t(i)).compare(origin, Qt::CaseInsensitive) == 0)
                    column = i;
            if (column < 0) {
                // The run continues with the other fields. The user sees this before the
                // confirmation and can still cancel there.
                host_.ShowError(QStringLiteral("Field list does not match query. Field ") + field +
                                QStringLiteral(" from table ") + table + QStringLiteral(" will not be recorded."));
                continue;
            }
            tracked.push_back({column, TextOf(structure, "FIELD_CODE")});
        }
    }

    TField* memberKey = members.FindField(QStringLiteral("MEMBER_TABLE_ID"));
    // The rows are read once, so that the count confirmed is the number of members recorded.
    std::vector<std::pair<int, QStringList>> rows;
    if (memberKey) {
        for (; !members.Eof(); members.Next()) {
            QStringList values;
            // The values are taken in the order of tracked, so index i means the same field in
            // both lists from here on.
            for (const TTracked& t : tracked)
                values << members.Fields().Field(t.Column)->AsString();
            rows.emplace_back(memberKey->AsInteger(), values);
        }
    }
    members.Close();
    if (!host_.Confirm(QStringLiteral("You are about to create history records for ") +
                       QLocale(QLocale::English).toString(qlonglong(rows.size())) +
                       QStringLiteral(" members.\r\rContinue?")))
        return false;
    // Only tests whether the column was found; the query is closed by now, so the field must not
    // be read any more.
    if (!memberKey)
        Fail(QStringLiteral("The query must contain the MEMBER_TABLE_ID field."));
    // Checks every value before the first write, so one that is too long stops the whole run with
    // nothing recorded. 255 characters pass, 256 do not.
    for (const auto& [member, values] : rows)
        for (int i = 0; i < values.size(); ++i)
            if (values[i].size() > kValueSize)
                Fail(QStringLiteral("The value of history field ") + tracked[std::size_t(i)].FieldCode +
                     QStringLiteral(" of member ") + QString::number(member) + QStringLiteral(" is longer than ") +
                     QString::number(kValueSize) + QStringLiteral(" characters; nothing of this member was recorded."));

    // Keeping existing values inserts only what is missing; otherwise a value is written whether or
    // not the period already has one.
    const QString write =
        KeepExisting
            ? QStringLiteral("merge into MEMBER_HISTORY H using (select cast(:M as integer) M, cast(:C as varchar(35)) C, "
                             "cast(:D as date) D, cast(:F as varchar(35)) F, cast(:V as varchar(255)) V from RDB$DATABASE) S "
                             "on (H.MEMBER_TABLE_ID = S.M and H.CHARGE_CODE = S.C and H.HISTORY_DATE = S.D and "
                             "H.FIELD_CODE = S.F) when not matched then insert (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, "
                             "FIELD_CODE, PARAMETER_STRING) values (S.M, S.C, S.D, S.F, S.V)")
            : QStringLiteral("update or insert into MEMBER_HISTORY (MEMBER_TABLE_ID, CHARGE_CODE, HISTORY_DATE, FIELD_CODE, "
                             "PARAMETER_STRING) values (:M, :C, :D, :F, :V) matching (MEMBER_TABLE_ID, CHARGE_CODE, "
                             "HISTORY_DATE, FIELD_CODE)");
    const QString caption = QStringLiteral("Creating History Records");
    const int maximum = int(rows.size());
    host_.Progress(caption, 0, maximum);
    {
        // The loop ends one transaction and begins the next after each group, so the scope must
        // own its transaction and not join one that a caller has open.
        TTransactionScope scope(database_, TTransactionScope::Mode::MustOwn);
        TLiteQuery insert;
        insert.SetDatabaseName(database_.DatabaseName);
        // Both statements identify a record by member, charge code, date and field code. If the
        // query lists a member twice, the first value stays with KeepExisting, and the last one
        // wins without it. With KeepExisting a record whose value is null also counts as present
        // and is not filled.
        insert.SetSQLText(write);
        // Charge code and date are the same for the whole run and are set once; the loops below
        // change just the member, the field and the value.
        insert.ParamByName(QStringLiteral("C")).SetAsString(chargeCode);
        insert.ParamByName(QStringLiteral("D")).SetAsDate(historyDate_);
        for (const auto& [member, values] : rows) {
            insert.ParamByName(QStringLiteral("M")).SetAsInteger(member);
            for (int i = 0; i < values.size(); ++i) {
                insert.ParamByName(QStringLiteral("F")).SetAsString(tracked[std::size_t(i)].FieldCode);
                // An empty value is stored as null, but the record is still written, so the period
                // shows that the field was covered.
                if (values[i].isEmpty())
                    insert.ParamByName(QStringLiteral("V")).Clear();
                else
                    insert.ParamByName(QStringLiteral("V")).SetAsString(values[i]);
                insert.ExecSQL();
            }
            ++membersDone_;
            // With 2,500 members and groups of 1,000 this commits after 1,000 and 2,000, and the
            // Commit after the loop takes the last 500. With exactly 2,000 the second test skips
            // the restart at the end, so the last group is committed and reported once. GroupSize
            // must not be 0, because it is a divisor.
            if (membersDone_ % GroupSize == 0 && membersDone_ < maximum) {
                scope.Restart();
                host_.GroupCommitted(membersDone_);
            }
            // Reporting every 100 members keeps the host from being called for each one. The call
            // after the loop shows the final count, which need not be a multiple of 100.
            if (membersDone_ % 100 == 0)
                host_.Progress(caption + QStringLiteral(" - ") + QString::number(membersDone_) + QStringLiteral(" of ") +
                                   QString::number(maximum) + QStringLiteral(" members"),
                               membersDone_, maximum);
        }
        scope.Commit();
        // Also called when the query gave no members, then with 0.
        host_.GroupCommitted(membersDone_);
    }
    host_.Progress(caption + QStringLiteral(" - ") + QString::number(membersDone_) + QStringLiteral(" of ") +
                       QString::number(maximum) + QStringLiteral(" members"),
                   membersDone_, maximum);

    // The schedule moves on after a completed run.
    if (method == QLatin1String("R") || method == QLatin1String("A")) {
        // Works from the stored next date, not from the period the user chose. Definitions with
        // other methods keep their schedule unchanged.
        const TNextSchedule step = NextSchedule(method, frequency, reminderDay, next, Today());
        // A separate transaction after the history is committed: if this update fails, the
        // recorded values stay and the next date does not move.
        TTransactionScope scope(database_);
        ExecOne(database_,
                QStringLiteral("update AUTO_MEMBER_HISTORY set FREQUENCY = :F, REMINDER_DAY = :D, NEXT_CHARGE_DATE = :N "
                               "where AUTO_HISTORY_CODE = :C"),
                {{QStringLiteral("F"), step.frequency},
                 {QStringLiteral("D"), step.day},
                 {QStringLiteral("N"), QDateTime(step.next, QTime())},
                 {QStringLiteral("C"), autoHistoryCode}});
        scope.Commit();
    }
    host_.ShowInformation(QStringLiteral("Creation of history records is complete."));
    return true;
}

}  // namespace activities
