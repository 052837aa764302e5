/*
 * Imports a delimited file into the member tables inside one transaction that stays open after
 * Run, so the user can look at the log before Accept commits it or Reject rolls it back. For each
 * line, Run finds the member by the lookup field, sorts the converted values by destination table,
 * then updates or inserts the rows under a savepoint, so a bad line costs only itself. The open
 * scope, the cached statements, the options and the time stamp live in the object between Run and
 * the closing call. A new Run is refused until the pending one is closed.
 */
#include "integrations/imports/wizard/MemberImportRun.h"

#include "components/importexport/DelimitedFile.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QLocale>
#include <exception>

namespace {

// The catalogue's type codes as TDestinationField::Type holds them. A type not listed here reaches
// the default branch of Converted and passes as unchecked text.
constexpr int kSmallint = 7, kInteger = 8, kFloat = 10, kDate = 12, kTime = 13, kDouble = 27, kTimestamp = 35,
              kBigint = 16, kChar = 14, kVarchar = 37;

// Tries the formats in turn and returns an invalid QVariant when none fits the whole text.
QVariant DateValue(const QString& text) {
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd", "MM/dd/yy", "M/d/yy"}) {
        QDate date = QDate::fromString(text, QString::fromLatin1(format));
        if (date.isValid()) {
            // Qt reads a two-digit year as 19xx, so "05/01/25" first becomes 1925 and is moved to
            // 2025, while "05/01/45" stays 1945. The slash in the test keeps the four-digit
            // formats out: "05/01/1925" remains 1925.
            if (date.year() < 1930 && QString::fromLatin1(format).endsWith(QLatin1String("/yy")))
                date = date.addYears(100);
            return date;
        }
    }
    return {};
}

// The value as the column takes it; throws EDatabaseError with the reason when it cannot.
QVariant Converted(const TDestinationField& field, const QString& text) {
    switch (field.Type) {
    case kSmallint:
    case kInteger:
    case kBigint:
    case kFloat:
    case kDouble: {
        // The parse is only a check, made in the C locale so that the decimal sign does not depend
        // on the machine; the column receives the original text.
        bool ok = false;
        QLocale::c().toDouble(text, &ok);
        if (!ok)
            DatabaseError(QStringLiteral("'") + text + QStringLiteral("' is not a number"));
        return text;
    }
    // A timestamp column takes a date alone; text that also carries a time of day fits no format
    // and is refused.
    case kDate:
    case kTimestamp: {
        const QVariant date = DateValue(text);
        if (!date.isValid())
            DatabaseError(QStringLiteral("'") + text + QStringLiteral("' is not a valid date"));
        return date;
    }
    case kTime:
        return text;
    case kChar:
    case kVarchar:
        // A length of 0 turns the check off.
        if (field.Length > 0 && text.size() > field.Length)
            DatabaseError(QStringLiteral("'") + text + QStringLiteral("' is longer than ") + QString::number(field.Length) +
                          QStringLiteral(" characters"));
        return text;
    default:
        return text;
    }
}

using TColumns = std::vector<std::pair<QString, QVariant>>;

// Replaces the value of a column already present, so no column appears twice in the SQL built from
// the list. The latest call wins, which the order of the field loop in Run relies on.
void Put(TColumns& columns, const QString& name, const QVariant& value) {
    for (auto& [column, stored] : columns)
        if (column == name) {
            stored = value;
            return;
        }
    columns.emplace_back(name, value);
}

// An absent column and one stored as null both give an invalid QVariant; callers that must tell
// them apart cannot use this.
QVariant Get(const TColumns& columns, const QString& name) {
    for (const auto& [column, value] : columns)
        if (column == name)
            return value;
    return {};
}

// The values of one line, by the table they go to.
struct TLineValues {
    // An invalid QVariant in a list means "write null", whereas a column missing from the list is
    // left out of the statement.
    TColumns Member, Union, Dues;
};

}  // namespace

// Keeps one query object per SQL text for the length of a run, so lines that fill the same columns
// share a statement instead of setting it up again.
struct TMemberImportRun::TStatements {
    explicit TStatements(TDatabase& database) : database_(database) {}
    TLiteQuery& Query(const QString& sql) {
        auto& slot = queries_[sql];
        if (!slot) {
            slot = std::make_unique<TLiteQuery>();
            slot->SetDatabaseName(database_.DatabaseName);
            slot->SetSQLText(sql);
        }
        return *slot;
    }
    // The query is shared between lines, so `values` should cover every marker in the SQL. Run
    // builds both from the same column list.
    int Exec(const QString& sql, const TColumns& values) {
        TLiteQuery& query = Query(sql);
        for (const auto& [name, value] : values)
            query.ParamByName(name).SetValue(value);
        return query.ExecSQL();
    }
    // Returns the first column of the first row. No row and a null value both come back invalid,
    // which Run takes as "not found". The query is closed at both ends because the next line uses
    // it again with another value.
    QVariant Select(const QString& sql, const QString& parameter, const QVariant& value) {
        TLiteQuery& query = Query(sql);
        query.Close();
        query.ParamByName(parameter).SetValue(value);
        query.Open();
        const QVariant result = query.Eof() || query.Fields()[0]->IsNull() ? QVariant() : query.Fields()[0]->Value();
        query.Close();
        return result;
    }

    TDatabase& database_;
    std::map<QString, std::unique_ptr<TLiteQuery>> queries_;
};

QString MemberStatusOfWord(const QString& word) {
    static const std::pair<const char*, const char*> kWords[] = {
            {"ACTIV", "M"}, {"MILITARY", "M"}, {"DECEA", "D"}, {"DROP", "I"},    {"INACT", "I"},  {"DIDN", "I"},
            {"RESIGNED", "I"}, {"SUSPEND", "I"}, {"HONOR", "W"}, {"WITH", "W"},  {"PART", "C"},   {"RETI", "R"},
            {"TRAV", "T"},  {"VEST", "N"},     {"PENSION", "N"}, {"SUSP", "I"}};
    const QString upper = word.toUpper();
    for (const auto& [start, code] : kWords)
        if (upper.startsWith(QLatin1String(start)))
            return QString::fromLatin1(code);
    return QStringLiteral("A");
}

TMemberImportRun::TMemberImportRun(TDatabase& database) : database_(database) {}

// Defined here because TStatements is complete only in this file.
TMemberImportRun::~TMemberImportRun() = default;

bool TMemberImportRun::Pending() const { return scope_ != nullptr; }

// A normal return after the scope has opened leaves the transaction pending, even if the run was
// stopped or no line succeeded; the caller must then call Accept or Reject. A return for a missing
// lookup field comes earlier and leaves nothing pending. An exception rolls everything back.
TMemberImportResult TMemberImportRun::Run(const TImportDefinition& definition, const TMemberImportOptions& options,
                                          IMemberImportHost& host) {
    if (scope_)
        DatabaseError(QStringLiteral("The changes of the last import must be accepted or rejected first."));
    options_ = options;
    changeDate_ = QDateTime::currentDateTime();
    // Cut to whole seconds. The same value is stamped on every member row written and handed to
    // the procedure in Accept, so it is taken once per run and must not be read afresh there.
    changeDate_.setTime(QTime(changeDate_.time().hour(), changeDate_.time().minute(), changeDate_.time().second()));
    TMemberImportResult result;
    QStringList lines;
    if (!ReadDelimitedFileLines(definition.LastFileName, lines))
        DatabaseError(QStringLiteral("File name does not exist"));
    const QStringList& fields = definition.Fields;
    const int total = int(lines.size()) - (definition.SkipFirst ? 1 : 0);

    const bool byCard = definition.UpdateLookupField != QLatin1String("MEMBER_ID");
    const QString lookupName = byCard ? QStringLiteral("CARD_NUMBER") : QStringLiteral("MEMBER_ID");
    // The position in the layout is also the position of the value in each line. Without the
    // lookup field no line could be matched, so the run ends before it opens a transaction.
    const int lookupColumn = int(fields.indexOf(lookupName));
    if (lookupColumn < 0) {
        host.Log(QStringLiteral("Import could not be processed, Lookup field was not found."));
        return result;
    }
    if (definition.RemoveExistingData && !options.Administrator)
        DatabaseError(QStringLiteral("Only an administrator may remove the existing member data."));

    std::map<QString, TDestinationField> destinations;
    for (const TDestinationField& field : MemberImportDestinations(database_))
        destinations.emplace(field.Name, field);

    // Opened before the first delete, so that the wipe belongs to the same transaction as the
    // import and Reject brings the old rows back.
    scope_ = std::make_unique<TTransactionScope>(database_);
    statements_ = std::make_unique<TStatements>(database_);
    // An error that ends the run takes back everything the run wrote.
    struct TRollbackOnError {
        TMemberImportRun& run;
        ~TRollbackOnError() {
            // True only while an exception is leaving Run. On a plain return the guard does
            // nothing and the scope stays open for Accept or Reject. The statements go first
            // because they work within the transaction.
            if (std::uncaught_exceptions() > 0) {
                run.statements_.reset();
                run.scope_.reset();
            }
        }
    } rollbackOnError{*this};
    TStatements& sql = *statements_;
    if (definition.RemoveExistingData) {
        if (!host.ConfirmWipe(QStringLiteral("Every member, union and paid-through row will be deleted before the import. "
                                             "Type YES to go on.")))
            Abort();
        host.Log(QStringLiteral("Removing any existing data...."));
        // The two tables that refer to a member by MEMBER_TABLE_ID are emptied before MEMBER, so
        // no row is left pointing at a deleted member.
        for (const char* statement : {"Delete from MEMBER_PAYMENT_DATE", "Delete from MEMBER_UNION", "Delete from MEMBER"})
            ExecOne(database_, QString::fromLatin1(statement));
        // The codes are collected again from the imported members at the end of the run.
        if (options.EditionRules && options.AddJobClassCodes)
            ExecOne(database_, QStringLiteral("Delete from JOB_CLASS_CODE"));
    }
    host.Log(QStringLiteral("Import beginning..."));

    // Padded to four digits: 7 becomes "0007".
    const QString local = QStringLiteral("%1").arg(options.LocalNumber, 4, 10, QChar(u'0'));
    bool skipUnknown = false;
    int lineNumber = 0;
    QStringList values;
    for (qsizetype at = definition.SkipFirst ? 1 : 0; at < lines.size(); ++at) {
        // Stopping keeps the lines already written pending, so the user may still accept them.
        if (host.StopRequested()) {
            host.Log(QStringLiteral("Import aborted by user."));
            result.Stopped = true;
            return result;
        }
        ++lineNumber;
        host.Progress(lineNumber, total);
        const QString& line = lines[at];
        // Blank and near-blank lines are passed over without a log entry or a failure.
        if (line.size() < 3)
            continue;
        ParseDelimitedLine(line, values, definition.Separator(), false, false);
        const QString lookup = values.value(lookupColumn);
        QVariant key;
        // A card number is first turned into the member's MEMBER_ID. If no card matches, the value
        // itself is tried as a MEMBER_ID, so a file that mixes both kinds of number still finds
        // its members.
        if (byCard) {
            const QVariant id = sql.Select(QStringLiteral("Select Member_ID from MEMBER\nwhere Card_Number = :Card_Number"),
                                           QStringLiteral("Card_Number"), lookup);
            key = sql.Select(QStringLiteral("select MEMBER_TABLE_ID from MEMBER where MEMBER_ID = :SSN"), QStringLiteral("SSN"),
                             id.isValid() ? id : QVariant(lookup));
        } else {
            key = sql.Select(QStringLiteral("select MEMBER_TABLE_ID from MEMBER where MEMBER_ID = :SSN"), QStringLiteral("SSN"),
                             lookup);
        }
        const bool found = key.isValid();
        if (found && !definition.DoUpdate) {
            host.Log(QStringLiteral("Line ") + QString::number(lineNumber) +
                     QStringLiteral(" not imported: Member record with matching id value was found ") + QStringLiteral("for ") +
                     lookup);
            ++result.Failures;
            continue;
        }
        if (!found && !definition.DoInsert) {
            // A line of three or four characters, such as ",,,", holds next to no data, so when it
            // matches nobody it is dropped without being counted as a failure.
            if (line.size() < 5)
                continue;
            host.Log(QStringLiteral("Line ") + QString::number(lineNumber) +
                     QStringLiteral(" not imported: Member record could not be ") + QStringLiteral("matched for ") + lookup);
            ++result.Failures;
            continue;
        }

        // The fields of the line, from the last entry to the first.
        TLineValues row;
        // Going backwards lets the leftmost column win when a field is mapped twice, because Put
        // overwrites. With ZIP at positions 2 and 5, the value at 5 is stored first and then
        // replaced by the one at 2.
        for (qsizetype i = fields.size() - 1; i >= 0; --i) {
            const QString& name = fields[i];
            // For a member already found, the lookup value is what matched it and is not written
            // back. For a new member it is stored like any other field.
            if (name == QLatin1String(kSkipField) || (found && name.compare(lookupName, Qt::CaseInsensitive) == 0))
                continue;
            const auto destination = destinations.find(name.toUpper());
            // MEMBER_TABLE_ID is treated as unknown because the run assigns the key itself. The
            // question is asked once; after a yes, unknown fields are skipped for the rest of the
            // run.
            if (destination == destinations.end() || name.toUpper() == QLatin1String("MEMBER_TABLE_ID")) {
                if (skipUnknown)
                    continue;
                if (!host.Confirm(QStringLiteral("One or more fields could not be found, continue anyway?"))) {
                    result.Stopped = true;
                    return result;
                }
                skipUnknown = true;
                continue;
            }
            const TDestinationField& field = destination->second;
            TColumns& target = field.Table == QLatin1String("MEMBER_UNION")          ? row.Union
                               : field.Table == QLatin1String("MEMBER_PAYMENT_DATE") ? row.Dues
                                                                                     : row.Member;
            const QString value = values.value(i).trimmed();
            try {
                // An empty value is written as null, so on an update it clears what the column
                // held. A line with fewer values than the layout has entries does the same for the
                // missing ones.
                if (value.isEmpty()) {
                    Put(target, field.Name, QVariant());
                } else if (field.Name == QLatin1String("ZIP")) {
                    // "12345-6789" gives ZIP "12345" and PLUS_4 "6789", reading from index 6 to
                    // pass the hyphen at index 5.
                    Put(target, field.Name, value.left(5));
                    if (value.size() > 6)
                        Put(row.Member, QStringLiteral("PLUS_4"), value.mid(6, 4));
                } else if (field.Name == QLatin1String("MEMBER_TYPE_CODE")) {
                    Put(target, field.Name, value.left(2).trimmed());
                } else {
                    Put(target, field.Name, Converted(field, value));
                }
            } catch (const EDatabaseError& e) {
                // A bad value costs only its field: the column stays out of the statement, the
                // rest of the line is still written, and the count goes to FailedFields rather
                // than Failures.
                host.Log(QStringLiteral("Line: ") + QString::number(lineNumber) + QStringLiteral("Member ID:") + lookup +
                         QStringLiteral("Problem converting value for field ") + field.Name + u':' + e.Message());
                ++result.FailedFields;
            }
            // The code comes from the word, and the word itself is kept in BOOK_NUMBER: "Retired"
            // stores R and "Retired". An empty value stores A and clears BOOK_NUMBER.
            if (options.EditionRules && field.Name == QLatin1String("MEMBER_STATUS_CODE")) {
                Put(row.Member, QStringLiteral("MEMBER_STATUS_CODE"), MemberStatusOfWord(value));
                Put(row.Member, QStringLiteral("BOOK_NUMBER"), value.isEmpty() ? QVariant() : QVariant(value));
            }
        }
        // Set after the field loop, so it replaces any date from the file. It also ensures that
        // the update below has at least one column to set.
        Put(row.Member, QStringLiteral("ADDRESS_CHANGE_DATE"), changeDate_);
        if (Get(row.Dues, QStringLiteral("PAID_THRU_DATE")).isValid()) {
            Put(row.Dues, QStringLiteral("CHARGE_THRU_DATE"), Get(row.Dues, QStringLiteral("PAID_THRU_DATE")));
            Put(row.Dues, QStringLiteral("CHARGE_CODE"), QStringLiteral("D"));
        }

        try {
            // If a later statement of the line fails, the savepoint takes back the member row as
            // well, while earlier lines stay. Errors other than EDatabaseError are not caught here
            // and end the whole run.
            TTransactionScope lineScope(database_, TTransactionScope::Mode::SavePoint);
            int memberKey = 0;
            if (found) {
                memberKey = key.toInt();
                QStringList sets;
                TColumns params;
                for (const auto& [column, value] : row.Member) {
                    sets << column + QStringLiteral(" = :") + column;
                    params.emplace_back(column, value);
                }
                params.emplace_back(QStringLiteral("KEY_ID"), memberKey);
                sql.Exec(QStringLiteral("update MEMBER set ") + sets.join(QStringLiteral(", ")) +
                                 QStringLiteral(" where MEMBER_TABLE_ID = :KEY_ID"),
                         params);
            } else {
                // These markings apply to new members only; an update leaves them alone. Read
                // before the edition's rules, the status decides both INACTIVE_RECORD and
                // LOCAL_CODE.
                const QString status = Get(row.Member, QStringLiteral("MEMBER_STATUS_CODE")).toString();
                if (options.MarkInactive && (status == QLatin1String("I") || status == QLatin1String("T")))
                    Put(row.Member, QStringLiteral("INACTIVE_RECORD"), QStringLiteral("T"));
                if (options.EditionRules) {
                    if (!status.isEmpty() && !status.startsWith(u'I') && !status.startsWith(u'T'))
                        Put(row.Member, QStringLiteral("LOCAL_CODE"), local);
                    // ZIP was cut to five characters above, so "No Mail" arrives here as "No Ma"
                    // and still matches.
                    if (options.MarkNoMail && Get(row.Member, QStringLiteral("ZIP")).toString().toUpper().contains(QLatin1String("NO")))
                        Put(row.Member, QStringLiteral("NO_MAIL"), QStringLiteral("T"));
                }
                // The key is drawn before the insert because the union and dues rows need it too.
                // A generator is not rolled back, so failed or rejected lines leave gaps in the
                // numbers.
                memberKey = SelectOneKept(database_, QStringLiteral("select gen_id(MEMBER_TABLE_ID, 1) from RDB$DATABASE")).toInt();
                QStringList columns{QStringLiteral("MEMBER_TABLE_ID")}, markers{QStringLiteral(":KEY_ID")};
                TColumns params{{QStringLiteral("KEY_ID"), memberKey}};
                for (const auto& [column, value] : row.Member) {
                    columns << column;
                    markers << u':' + column;
                    params.emplace_back(column, value);
                }
                sql.Exec(QStringLiteral("insert into MEMBER (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                                 markers.join(QStringLiteral(", ")) + u')',
                         params);
            }
            // The union row: updated when the member has one, else added.
            {
                // Runs even when the layout maps no union field, so each member written has a
                // union row. On an existing row only the listed columns change.
                QStringList columns{QStringLiteral("MEMBER_TABLE_ID")}, markers{QStringLiteral(":KEY_ID")};
                TColumns params{{QStringLiteral("KEY_ID"), memberKey}};
                for (const auto& [column, value] : row.Union) {
                    columns << column;
                    markers << u':' + column;
                    params.emplace_back(column, value);
                }
                sql.Exec(QStringLiteral("update or insert into MEMBER_UNION (") + columns.join(QStringLiteral(", ")) +
                                 QStringLiteral(") values (") + markers.join(QStringLiteral(", ")) +
                                 QStringLiteral(") matching (MEMBER_TABLE_ID)"),
                         params);
            }
            // Without a paid-through date no dues row is written. With one, the member's row for
            // charge code D is updated or added, and both dates take that value.
            if (Get(row.Dues, QStringLiteral("PAID_THRU_DATE")).isValid()) {
                sql.Exec(QStringLiteral("update or insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE, "
                                        "CHARGE_THRU_DATE) values (:KEY_ID, 'D', :PAID_THRU_DATE, :PAID_THRU_DATE) "
                                        "matching (MEMBER_TABLE_ID, CHARGE_CODE)"),
                         {{QStringLiteral("KEY_ID"), memberKey},
                          {QStringLiteral("PAID_THRU_DATE"), Get(row.Dues, QStringLiteral("PAID_THRU_DATE"))}});
            }
            lineScope.Commit();
            // Counted only once the savepoint is committed, so a line is either a success or a
            // failure, not both.
            ++result.Successes;
        } catch (const EDatabaseError& e) {
            host.Log(QStringLiteral("Line: ") + QString::number(lineNumber) + QStringLiteral("Member ID:") + lookup +
                     QStringLiteral("Problem saving changes: ") + e.Message());
            ++result.Failures;
        }
    }

    // Reached only when the loop has run to its end. The codes are drawn from the whole MEMBER
    // table, not just from the imported lines.
    if (options.EditionRules && options.AddJobClassCodes) {
        host.Log(QStringLiteral("Adding Job Class Codes..."));
        // Only the codes the table lacks: the others are there already.
        ExecOne(database_, QStringLiteral("Insert into job_class_code (job_class_code, job_class_description) select distinct "
                                          "job_class_code, job_class_Code from Member m where m.job_class_code is not null "
                                          "and not exists (select 1 from job_class_code j where j.job_class_code = "
                                          "m.job_class_code)"));
    }
    host.Log(QStringLiteral("End of import."));
    if (result.FailedFields > 0)
        host.Log(QString::number(result.FailedFields) + QStringLiteral(" field values could not be imported ") +
                 QStringLiteral("due to incompatible formats."));
    if (result.Failures == 0) {
        host.Log(QStringLiteral("All ") + QString::number(result.Successes) + QStringLiteral(" records were successfully imported"));
    } else {
        host.Log(QString::number(result.Failures) + QStringLiteral(" records failed to be imported."));
        if (result.Successes > 0)
            host.Log(QString::number(result.Successes) + QStringLiteral(" records were successfully imported."));
    }
    if (result.Successes > 0)
        host.ShowMessage(QStringLiteral("The imported changes have been recorded, but not saved.  Please review the message log  "
                                        "and press \"Accept\" or \"Reject\" to complete the process."));
    return result;
}

// Ends the pending run by committing it; with none pending it raises.
void TMemberImportRun::Accept(IMemberImportHost& host) {
    if (!scope_)
        DatabaseError(QStringLiteral("Nothing to Save"));
    // Runs before the commit so that its changes are saved together with the import. If it raises,
    // the scope is still open and the user can try again or reject.
    if (options_.UpperToMixed)
        ExecOne(database_, QStringLiteral("execute procedure SELECTED_ADDRESS_UPPER_TO_LOWER(:INPUTDATE)"),
                {{QStringLiteral("INPUTDATE"), changeDate_}});
    // The cached statements are released before their transaction ends; clearing the scope
    // afterwards is what makes Pending() false and allows another Run.
    statements_.reset();
    scope_->Commit();
    scope_.reset();
    host.ShowMessage(QStringLiteral("Import Changes have been saved."));
}

// Takes back everything since Run opened the scope, including the removal of existing data.
void TMemberImportRun::Reject(IMemberImportHost& host) {
    if (!scope_)
        DatabaseError(QStringLiteral("Nothing to Save"));
    statements_.reset();
    scope_->Rollback();
    scope_.reset();
    host.ShowMessage(QStringLiteral("Import Changes have been cancelled."));
}
