/*
 * Checks a delimited file of members against an import specification, then creates and updates
 * MEMBER rows from it. RunFlexImport loads the lines once and walks them twice with one TFlexRun:
 * Validate gives a reason for each line it objects to, and Process, inside one transaction, looks
 * the member up, creates it where allowed and applies the values. The passes share the lookup
 * query, the column widths and the set of refused line numbers, so validation must finish before
 * processing starts. LoadFlexSpecification supplies the value positions and target names that both
 * passes work from.
 */
#include "integrations/imports/flex/FlexImportRun.h"

#include "components/importexport/DelimitedFile.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "framework/genutil/GenUtilSSN.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <map>
#include <optional>
#include <set>

namespace {

// These targets feed Create and are skipped by Apply, so a line for a member that already exists
// does not change that member's name.
const QStringList kNameTargets = {"NAME", "LAST_NAME", "FIRST_NAME", "MI"};

// The widths in characters of the member's text columns, by column name.
std::map<QString, int> MemberTextWidths(TDatabase& database) {
    // Just the text columns get an entry in the map. A column without one, such as a number or a
    // date, passes ValidateValues without a length check.
    TLiteQuery query;
    query.SetDatabaseName(database.DatabaseName);
    // Firebird pads the names in its system tables with blanks, so they are trimmed to match the
    // target names used as keys. Where the character length is null, the field length stands in
    // for it.
    query.SetSQLText(QStringLiteral("select trim(rf.RDB$FIELD_NAME), coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) "
                                    "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                                    "where rf.RDB$RELATION_NAME = 'MEMBER' and f.RDB$FIELD_TYPE in (14, 37)"));
    query.Open();
    std::map<QString, int> widths;
    for (; !query.Eof(); query.Next())
        widths[query.Fields()[0]->AsString().trimmed()] = query.Fields()[1]->AsInteger();
    return widths;
}

// What keeps a value out of the database: a character the file cannot have meant (a control
// character, or a byte its code page leaves undefined, read as U+FFFD); empty when there is none.
QString UnreadableCharacter(const QString& value) {
    for (const QChar c : value) {
        // NUL gets its own message and must be tested first, because the test for codes below 32
        // would catch it too.
        if (c.unicode() == 0)
            return QStringLiteral("holds a NUL character");
        // A tab is let through. Any other code below 32 is reported by its number: a value with
        // character 7 gives "holds the control character 7".
        if (c.unicode() < 32 && c != u'\t')
            return QStringLiteral("holds the control character %1").arg(c.unicode());
        if (c.unicode() == 0xFFFD)
            return QStringLiteral("holds a byte that is no character of the file's code page");
    }
    return {};
}

// What Find read at the time of the call. Apply keeps using this copy, so a status or local code
// it writes on the way does not change whether KeepsTypeAndStatus holds for the rest of the line.
struct TFoundMember {
    int Key = 0;
    QString LocalCode;
    QString StatusCode;
};

// The state of one run over one file. It keeps references to the specification, settings, audit
// and host, so those must outlive it. Validate has to see a line before Refused can answer for it.
class TFlexRun {
public:
    TFlexRun(TDatabase& database, const TFlexSpecification& specification, const TFlexImportSettings& settings,
             IFlexAudit& audit, IFileImportHost& host)
        : database_(database), spec_(specification), settings_(settings), audit_(audit), host_(host) {
        // The statement is set once and run again for each lookup. Its parameter is E_Member_ID or
        // Member_ID depending on Encipher, and Find makes the same choice when it binds the id.
        lookup_.SetDatabaseName(database.DatabaseName);
        lookup_.SetSQLText(settings.Encipher ? QStringLiteral("select MEMBER_TABLE_ID, LOCAL_CODE, MEMBER_STATUS_CODE from "
                                                              "MEMBER M\nWhere M.E_Member_ID = :E_Member_ID")
                                             : QStringLiteral("select MEMBER_TABLE_ID, LOCAL_CODE, MEMBER_STATUS_CODE from "
                                                              "MEMBER M\nWhere M.Member_ID = :Member_ID"));
        // Positions are zero-based indexes into the parsed values, and -1 means that the
        // specification does not map the target.
        namePos_ = spec_.PositionOf(QStringLiteral("NAME"));
        lastPos_ = spec_.PositionOf(QStringLiteral("LAST_NAME"));
        firstPos_ = spec_.PositionOf(QStringLiteral("FIRST_NAME"));
        miPos_ = spec_.PositionOf(QStringLiteral("MI"));
        idPos_ = spec_.PositionOf(QStringLiteral("MEMBER_ID"));
        // When neither type nor status is mapped, nothing in the line could touch them, so an
        // active member of the local is not reported.
        guardsTypeOrStatus_ = spec_.PositionOf(QStringLiteral("MEMBER_TYPE_CODE")) >= 0 ||
                              spec_.PositionOf(QStringLiteral("MEMBER_STATUS_CODE")) >= 0;
        widths_ = MemberTextWidths(database);
    }

    // The reason the validation pass rejects line `number`; empty when it takes it.
    QString Validate(const QStringList& values, int number) {
        // The id decides first. If it fails, the values are not looked at; if it passes, or fails
        // just because the member is active, the line can still be applied and its values are
        // checked as well.
        QString reason = ValidateId(values);
        // The test depends on the wording of the last message in ValidateId. If that text changes
        // here or there alone, lines of active members skip the value checks.
        if (reason.isEmpty() || reason.startsWith(QLatin1String("Active member"))) {
            // A line that could be applied must be applied whole: what would stop it part way
            // rejects it here, and it is not applied at all.
            const QString whole = ValidateValues(values, number);
            if (!whole.isEmpty()) {
                // Lines refused for their values are remembered by number, and the processing pass
                // skips them. A line rejected for its id is not entered here; Process tests the id
                // again itself.
                refused_.insert(number);
                return whole;
            }
        }
        // An "Active member" reason puts the line into the error file and the rejected count, yet
        // the line is still processed: Apply leaves out type and status and writes the other
        // columns.
        return reason;
    }

    // Set by the validation pass: lines that are not applied at all.
    bool Refused(int number) const { return refused_.count(number) > 0; }

private:
    QString ValidateId(const QStringList& values) {
        // A line needs at least idPos_ + 1 values: with the id at position 2, a line of two values
        // ends here.
        if (idPos_ < 0 || values.size() <= idPos_)
            return QStringLiteral("No Member ID value");
        const QString id = values[idPos_].trimmed();
        if (id.isEmpty())
            return QStringLiteral("Blank Member ID value");
        const QString formatted = FlexMemberId(id);
        if (!IsFlexMemberId(formatted))
            return QStringLiteral("Not valid Member ID value");
        const std::optional<TFoundMember> member = Find(formatted);
        // An unknown id passes when the specification allows new members and the line carries a
        // usable name. Otherwise it is reported as not matching.
        if (!member)
            return spec_.AllowNewMember && CanCreate(values) ? QString() : QStringLiteral("No matching Member ID value");
        if (guardsTypeOrStatus_ && KeepsTypeAndStatus(*member))
            return QStringLiteral("Active member: update of type and/or status not allowed");
        return {};
    }

    // Every value the line gives: there, readable, and fitting its column.
    QString ValidateValues(const QStringList& values, int number) {
        // Messages count columns from 1 while positions count from 0, so position 3 is reported as
        // column 4.
        const auto where = [number](int position) { return QStringLiteral("Line %1, column %2: ").arg(number).arg(position + 1); };
        // The id can be indexed without a test because Validate calls this after ValidateId has
        // found it present and well formed.
        const std::optional<TFoundMember> member = Find(FlexMemberId(values[idPos_].trimmed()));
        const bool creates = !member && spec_.AllowNewMember && CanCreate(values);
        // The checks run in the order of the specification's details, and the first problem found
        // is the one reported for the line.
        for (const TFlexSpecification::TDetail& detail : spec_.Details) {
            const QString& column = detail.Target;
            const bool name = kNameTargets.contains(column);
            // The id was checked by its own rules; the name parts only matter to a member made new.
            if ((name && !creates) || column == QLatin1String("MEMBER_ID"))
                continue;
            if (detail.Position >= values.size()) {
                if (name)
                    continue;  // a name part the line leaves out is empty
                return where(detail.Position) + QStringLiteral("no value for %1; the line has %2 values").arg(column).arg(values.size());
            }
            const QString& value = values[detail.Position];
            if (const QString unreadable = UnreadableCharacter(value); !unreadable.isEmpty())
                return where(detail.Position) + QStringLiteral("the value for %1 %2").arg(column, unreadable);
            // Apply stops at a status of A, after other columns may have been written, so the line
            // is refused beforehand. An active member of the local is exempt because Apply never
            // reaches that column for it.
            if (column == QLatin1String("MEMBER_STATUS_CODE") && value == QLatin1String("A") && !(member && KeepsTypeAndStatus(*member)))
                return where(detail.Position) + QStringLiteral("Cannot change Member Status to A/Active");
            // The initial is cut to its first letter by the rule itself; NAME is split into columns.
            // Blanks at the end of a value are no part of it for the database.
            const auto width = widths_.find(column);
            // Trailing blanks are not counted: "AB" followed by three blanks has a length of 2 and
            // fits a column of 2.
            qsizetype length = value.size();
            while (length > 0 && value[length - 1] == u' ')
                --length;
            if (column != QLatin1String("MI") && width != widths_.end() && length > width->second)
                return where(detail.Position) + QStringLiteral("the value for %1 is %2 characters long; the field holds %3")
                                                        .arg(column)
                                                        .arg(length)
                                                        .arg(width->second);
        }
        return {};
    }

public:
    // Repeats the id checks, since lines that ValidateId rejected also come through here. Such a
    // line returns without a message and without being counted.
    void Process(const QStringList& values, TFlexImportResult& result) {
        if (idPos_ < 0 || values.size() <= idPos_)
            return;
        const QString formatted = FlexMemberId(values[idPos_].trimmed());
        if (!IsFlexMemberId(formatted))
            return;
        // The lookup is made afresh, so it also finds a member that an earlier line of the same
        // run created. A second line with that id then updates the member instead of creating
        // another.
        std::optional<TFoundMember> member = Find(formatted);
        if (!member && spec_.AllowNewMember && CanCreate(values)) {
            Create(formatted, values);
            ++result.Created;
            // Apply needs the new row's key and codes, so the member is read back. A new member
            // counts in Created, and in Processed as well when Apply completes.
            member = Find(formatted);
        }
        if (member && Apply(*member, values))
            ++result.Processed;
    }

private:
    // Gives an empty text both for an unmapped target (-1) and for a line too short to reach the
    // position, so callers need no range check.
    QString Value(const QStringList& values, int position) const {
        return position >= 0 && position < values.size() ? values[position] : QString();
    }
    // Create relies on this condition: when LAST_NAME is blank, NAME is known to hold the comma at
    // which it is split.
    bool CanCreate(const QStringList& values) const {
        return Value(values, namePos_).contains(u',') || !Value(values, lastPos_).trimmed().isEmpty();
    }
    // Both conditions must hold. An active member of another local, or an inactive one of this
    // local, can have type and status changed.
    bool KeepsTypeAndStatus(const TFoundMember& member) const {
        return member.LocalCode == settings_.LocalNumber && member.StatusCode == QLatin1String("A");
    }

    // Expects the id as FlexMemberId formats it. If several rows match, the first one returned is
    // taken; if none does, the result is empty.
    std::optional<TFoundMember> Find(const QString& id) {
        lookup_.Close();
        // The enciphered form is compared with the stored one, so Encipher must return the same
        // text each time for the same id, or no member would be found.
        if (settings_.Encipher)
            lookup_.ParamByName(QStringLiteral("E_Member_ID")).SetValue(settings_.Encipher(id));
        else
            lookup_.ParamByName(QStringLiteral("Member_ID")).SetValue(id);
        lookup_.Open();
        std::optional<TFoundMember> found;
        if (!lookup_.Eof())
            found = TFoundMember{lookup_.Fields()[0]->AsInteger(), lookup_.Fields()[1]->AsString(),
                                 lookup_.Fields()[2]->AsString()};
        lookup_.Close();
        return found;
    }

    // Adds the MEMBER row and its three companion rows. It runs within the transaction of
    // RunFlexImport, so an error in a later insert also undoes the earlier ones.
    void Create(const QString& id, const QStringList& values) {
        QString last = Value(values, lastPos_).trimmed();
        QString first = Value(values, firstPos_).trimmed();
        QString middle = Value(values, miPos_).trimmed();
        // A filled LAST_NAME takes precedence and NAME is then ignored, even if FIRST_NAME or MI
        // is blank.
        if (last.isEmpty()) {
            // "Last, First M": the first name runs to the first blank, the initial follows it.
            const QString name = Value(values, namePos_);
            // For "Smith, John Paul" the comma is at 5, so last is "Smith" and rest is "John
            // Paul". Its blank at 4 gives first "John" and middle "Paul", which is cut to "P" when
            // it is stored.
            const qsizetype comma = name.indexOf(u',');
            last = name.left(comma).trimmed();
            const QString rest = name.mid(comma + 1).trimmed();
            const qsizetype blank = rest.indexOf(u' ');
            first = blank < 0 ? rest : rest.left(blank);
            middle = blank < 0 ? QString() : rest.mid(blank + 1).trimmed();
        }
        // The key is drawn before the insert because all four rows need it. Firebird generators
        // are not rolled back, so a run that fails leaves a gap in the keys.
        const int key = SelectOne(database_, QStringLiteral("select gen_id(MEMBER_TABLE_ID, 1) from RDB$DATABASE")).toInt();
        TSqlParamValues member{{QStringLiteral("KEY"), key},
                               {QStringLiteral("LAST_NAME"), last.toUpper()},
                               {QStringLiteral("FIRST_NAME"), first.toUpper()},
                               {QStringLiteral("MI"), middle.isEmpty() ? QVariant() : QVariant(middle.left(1).toUpper())},
                               {QStringLiteral("CREATED_BY"), settings_.UserId.isEmpty() ? QVariant() : QVariant(settings_.UserId)}};
        // The row starts with status Z, so KeepsTypeAndStatus is false when Apply follows and the
        // line's own type and status can be written.
        QString columns = QStringLiteral("MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MI, CREATED_BY, MEMBER_STATUS_CODE, MEMBER_ID");
        QString markers = QStringLiteral(":KEY, :LAST_NAME, :FIRST_NAME, :MI, :CREATED_BY, 'Z', :MEMBER_ID");
        // With Encipher set, MEMBER_ID holds the text from MaskSSNText and E_MEMBER_ID the
        // enciphered id. Find searches the latter, so both columns must be filled here for later
        // lines to match.
        if (settings_.Encipher) {
            member.emplace_back(QStringLiteral("MEMBER_ID"), MaskSSNText(id, false));
            member.emplace_back(QStringLiteral("E_MEMBER_ID"), settings_.Encipher(id));
            columns += QStringLiteral(", E_MEMBER_ID");
            markers += QStringLiteral(", :E_MEMBER_ID");
        } else {
            member.emplace_back(QStringLiteral("MEMBER_ID"), id);
        }
        ExecOne(database_, QStringLiteral("insert into MEMBER (") + columns + QStringLiteral(") values (") + markers + u')',
                member);
        const TSqlParamValues byKey{{QStringLiteral("KEY"), key}};
        ExecOne(database_,
                QStringLiteral("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (:KEY, 'UNEMPLOYED')"),
                byKey);
        ExecOne(database_, QStringLiteral("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (:KEY)"), byKey);
        ExecOne(database_, QStringLiteral("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (:KEY)"), byKey);
    }

    // Writes the line's values into the member; false when a row stopped it.
    bool Apply(const TFoundMember& member, const QStringList& values) {
        const TSqlParamValues byKey{{QStringLiteral("KEY"), member.Key}};
        // Columns filled from a default are noted so that the loop below passes over them. Without
        // that, the blank value in the line would replace the default with NULL.
        QStringList defaulted;
        for (const auto& [column, value] : {std::pair{QStringLiteral("EMPLOYER_CODE"), spec_.DefaultEmployerCode},
                                            std::pair{QStringLiteral("LOCAL_CODE"), spec_.DefaultLocalCode}}) {
            const int position = spec_.PositionOf(column);
            // A default applies when the target is not mapped or its value is blank, and it then
            // replaces whatever the member had. A value in the line wins over the default.
            if ((position < 0 || Value(values, position).trimmed().isEmpty()) && !value.isEmpty()) {
                ExecOne(database_, QStringLiteral("update MEMBER set ") + column + QStringLiteral(" = :VALUE where MEMBER_TABLE_ID = :KEY"),
                        {{QStringLiteral("VALUE"), value}, {QStringLiteral("KEY"), member.Key}});
                defaulted << column;
            }
        }
        bool changed = false;
        bool completed = true;
        for (const TFlexSpecification::TDetail& detail : spec_.Details) {
            const QString& column = detail.Target;
            // Type and status are passed over one by one, so the remaining columns of an active
            // member are still updated.
            if ((column == QLatin1String("MEMBER_TYPE_CODE") || column == QLatin1String("MEMBER_STATUS_CODE")) &&
                KeepsTypeAndStatus(member))
                continue;
            // The name parts only make new members; the id is the key the line was matched by.
            if (kNameTargets.contains(column) || column == QLatin1String("MEMBER_ID") || defaulted.contains(column))
                continue;
            // Stopping here leaves the columns already written in place and returns false, so the
            // line is not counted as processed. Validation refuses lines that are too short for a
            // mapped column, which keeps this from being the usual path.
            if (values.size() <= detail.Position) {
                host_.ShowMessage(QStringLiteral("Invalid Field Position for Field ") + column);
                completed = false;
                break;
            }
            const QString value = values[detail.Position];
            if (column == QLatin1String("MEMBER_STATUS_CODE") && value == QLatin1String("A")) {
                host_.ShowMessage(QStringLiteral("Cannot change Member Status to A/Active"));
                completed = false;
                break;
            }
            // A column name cannot be a parameter, so it is joined into the statement.
            // LoadFlexSpecification raises for names outside FlexImportTargetNames, which limits
            // what can arrive here from a stored specification.
            const QVariant stored = SelectOne(database_, QStringLiteral("select ") + column +
                                                                 QStringLiteral(" from MEMBER where MEMBER_TABLE_ID = :KEY"),
                                              byKey);
            // A stored NULL compares as empty text, so an empty value in the line leaves it alone.
            // An unchanged value causes neither an update nor an audit row.
            const QString old = stored.isValid() ? StoredText(stored) : QString();
            if (old == value)
                continue;
            // The audit is prepared once per member, before the first update, and not at all when
            // no column differs. Finish is called under the same flag, also when the loop was
            // broken off.
            if (!changed)
                audit_.Prepare(member.Key);
            changed = true;
            // An empty value clears the column to NULL rather than storing an empty text.
            ExecOne(database_, QStringLiteral("update MEMBER set ") + column + QStringLiteral(" = :VALUE where MEMBER_TABLE_ID = :KEY"),
                    {{QStringLiteral("VALUE"), value.isEmpty() ? QVariant() : QVariant(value)}, {QStringLiteral("KEY"), member.Key}});
            audit_.Record(QStringLiteral("MEMBER"), column, value, old);
        }
        if (changed)
            audit_.Finish();
        return completed;
    }

    // Dates are compared in the form MM/dd/yyyy. March 5, 1980 becomes "03/05/1980", so a line
    // giving "3/5/1980" counts as different and is written and audited.
    static QString StoredText(const QVariant& value) {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        return value.toString();
    }

    TDatabase& database_;
    const TFlexSpecification& spec_;
    const TFlexImportSettings& settings_;
    IFlexAudit& audit_;
    IFileImportHost& host_;
    TLiteQuery lookup_;
    int namePos_, lastPos_, firstPos_, miPos_, idPos_;
    bool guardsTypeOrStatus_ = false;
    std::map<QString, int> widths_;
    // Line numbers counted from 1 over the whole file, skipped lines included. Both passes must
    // count the same way.
    std::set<int> refused_;
};

}  // namespace

// The specification store accepts these names and LoadFlexSpecification insists on them. Apart
// from the name targets and MEMBER_ID, each is used by Apply as a column of MEMBER, so a name
// added here must exist there.
const QStringList& FlexImportTargetNames() {
    static const QStringList names = {"NAME",           "LAST_NAME",       "FIRST_NAME", "MI",
                                      "MEMBER_ID",      "MEMBER_STATUS_CODE", "BIRTHDATE", "HOME_E_MAIL",
                                      "ADDRESS_1_MIXED", "ADDRESS_2_MIXED", "CITY_MIXED", "STATE",
                                      "ZIP",            "MEMBER_TYPE_CODE", "HOME_PHONE", "HOME_MOBILE_PHONE",
                                      "GENDER",         "EMPLOYER_CODE",   "LOCAL_CODE", "CARD_NUMBER"};
    return names;
}

// The comparison is case-sensitive, which works because targets are kept in upper case. If a
// target is mapped twice, the first detail in the list decides.
int TFlexSpecification::PositionOf(const QString& target) const {
    for (const TDetail& detail : Details)
        if (detail.Target == target)
            return detail.Position;
    return -1;
}

TFlexSpecification LoadFlexSpecification(TDatabase& database, const QString& name) {
    TLiteQuery query;
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(QStringLiteral("select IMPORT_NAME, SKIP_LINE_COUNT, DELIMITOR, ALLOW_NEW_MEMBER, DEFAULT_EMPLOYER_CODE, "
                                    "DEFAULT_LOCAL_CODE from IMPORT_SPECIFICATION where IMPORT_NAME = :NAME"));
    query.ParamByName(QStringLiteral("NAME")).SetValue(name);
    query.Open();
    if (query.Eof())
        DatabaseError(QStringLiteral("Cannot find Import definition"));
    TFlexSpecification spec;
    spec.Name = query.Fields()[0]->AsString();
    // A NULL count skips no lines.
    spec.SkipLines = query.Fields()[1]->IsNull() ? 0 : query.Fields()[1]->AsInteger();
    const QString separator = query.Fields()[2]->AsString();
    // An empty or blank separator means a comma; of a longer text just the first character is
    // used.
    spec.Separator = separator.isEmpty() || separator == QLatin1String(" ") ? QChar(u',') : separator.at(0);
    const QString allow = query.Fields()[3]->AsString().trimmed().toUpper();
    // The first letter decides: "T", "true" and "Yes" allow new members, while anything else,
    // including NULL or "1", does not.
    spec.AllowNewMember = allow.startsWith(u'T') || allow.startsWith(u'Y');
    spec.DefaultEmployerCode = query.Fields()[4]->AsString().trimmed();
    spec.DefaultLocalCode = query.Fields()[5]->AsString().trimmed();
    query.Close();
    // The order by target name becomes the order of Details, and so the order in which columns are
    // checked and written.
    query.SetSQLText(QStringLiteral("select FIELD_POSITION, TARGET_FIELD_NAME from IMPORT_SPECIFICATION_DETAIL where "
                                    "IMPORT_NAME = :NAME order by TARGET_FIELD_NAME"));
    query.ParamByName(QStringLiteral("NAME")).SetValue(name);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        const QString target = query.Fields()[1]->AsString().trimmed().toUpper();
        // A row without a target is ignored, so its position in the file is simply not imported.
        if (target.isEmpty())
            continue;
        // One unknown target rejects the whole specification, before any line is read.
        if (!FlexImportTargetNames().contains(target))
            DatabaseError(QStringLiteral("The import definition ") + name + QStringLiteral(" maps position ") +
                          query.Fields()[0]->AsString() + QStringLiteral(" to ") + target +
                          QStringLiteral(", which the flexible import does not write."));
        spec.Details.push_back({query.Fields()[0]->AsInteger(), target});
    }
    return spec;
}

// Lookup, validation and insert all use this form of the id. Changing the formatting changes which
// stored members are found.
QString FlexMemberId(const QString& id) { return FormatSSNText(id, false, true, false, false, 7); }

bool IsFlexMemberId(const QString& formatted) { return HasFormattedSSNLength(formatted); }

QString FreeFlexErrorFileName(const QString& importFile) {
    const QFileInfo info(importFile);
    // Only the last suffix is split off: "may.list.csv" gives "may.list_Error.csv", and then
    // "may.list_Error_1.csv" if that exists.
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("_Error");
    const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString candidate = stem + extension;
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = stem + u'_' + QString::number(n) + extension;
    return candidate;
}

TFlexImportResult RunFlexImport(TDatabase& database, const TFlexSpecification& specification, const QString& fileName,
                                const TFlexImportSettings& settings, IFlexAudit& audit, IFileImportHost& host) {
    // All lines are held in memory and both passes work from this list, so line numbers agree even
    // if the file changes on disk in the meantime.
    QStringList lines;
    if (!ReadDelimitedFileLines(fileName, lines))
        DatabaseError(QStringLiteral("File may be in use.  Please try again after closing file"));
    TFlexRun run(database, specification, settings, audit, host);
    TFlexImportResult result;
    result.Lines = int(lines.size());
    const QString separator(specification.Separator);

    QStringList errors;
    QStringList values;
    for (int number = 1; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        // Skipped lines are copied into the error list but not counted as rejected. If an error
        // file is written, its rejected lines therefore follow the same number of leading lines as
        // in the input.
        if (number <= specification.SkipLines) {
            errors << line + separator + QStringLiteral("Error");
            continue;
        }
        ParseDelimitedLine(line, values, specification.Separator, false, false);
        const QString reason = run.Validate(values, number);
        if (!reason.isEmpty()) {
            errors << line + separator + reason;
            ++result.Rejected;
        }
    }
    // Without rejected lines there is no error file and no question, and processing starts
    // directly.
    if (result.Rejected > 0) {
        result.ErrorFile = FreeFlexErrorFileName(fileName);
        QFile file(result.ErrorFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            DatabaseError(QStringLiteral("File may be in use.  Please try again after closing file"));
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        for (const QString& error : errors)
            out << error << "\r\n";
        out.flush();
        file.close();
        // Declining returns before the transaction is opened, so the database is untouched. The
        // error file stays on disk, and its name is in the result.
        if (!host.Confirm(QString::number(result.Rejected) + QStringLiteral(" records will be rejected.  These records have been saved to ") +
                          QStringLiteral("an error file : ") + result.ErrorFile + QStringLiteral(".  Continue?"))) {
            if (host.Confirm(QStringLiteral("View error file now?")))
                host.OpenDocument(result.ErrorFile);
            result.Stopped = true;
            return result;
        }
    }

    // One transaction covers all lines. Commit is reached only when no line raised an error.
    TTransactionScope scope(database);
    for (int number = specification.SkipLines + 1; number <= lines.size(); ++number) {
        if (run.Refused(number))
            continue;
        // Parsed again because the first pass reused one list of values for all lines.
        ParseDelimitedLine(lines[number - 1], values, specification.Separator, false, false);
        try {
            run.Process(values, result);
        } catch (const std::exception& e) {
            // The run is undone as a whole; the person learns where it stopped.
            DatabaseError(QStringLiteral("Line %1: %2 Nothing was imported.").arg(number).arg(ExceptionMessage(e)));
        }
    }
    scope.Commit();
    // Shown after the commit, so the number stands for lines that are stored. It leaves out lines
    // that Apply broke off.
    host.ShowMessage(QString::number(result.Processed) + QStringLiteral(" records processed"));
    return result;
}
