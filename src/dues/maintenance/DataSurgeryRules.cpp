/*
 * Works out statements, names and lists from the values passed in, without opening the database;
 * only the statement history touches a file. The query functions inspect SQL text by its shape and
 * do not parse it, and a text that fits no known shape gets the cautious answer. Table and column
 * names are looked up in lists given by the caller before they become part of a statement. The
 * history keeps its saved rows first and one unsaved row last; Load sets this order up, and the
 * editing methods rely on it and keep it.
 */
#include "dues/maintenance/DataSurgeryRules.h"

#include "dues/records/DuesExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace dues {

namespace {

// Strips just these four characters, where QString::trimmed would take any white space.
QString Trimmed(const QString& text) {
    int start = 0, end = int(text.size());
    const auto blank = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t'; };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

bool Contains(const QStringList& list, const QString& name) { return list.contains(name, Qt::CaseInsensitive); }

// Marks the JSON as this history's own; Load ignores a file whose Format differs.
const char* const kFormat = "OstrivoStatementHistory";

}  // namespace

bool IsQueryStatement(const QString& text) {
    int i = 0;
    while (i < text.size() && (text[i] == u'\r' || text[i] == u'\n' || text[i] == u' ' || text[i] == u'\t'))
        ++i;
    // Past the end mid gives an empty string, so a blank text is not a query.
    return text.mid(i, 6).toUpper() == QLatin1String("SELECT");
}

// Expects the names sorted without regard to case, since the first one not before the typed text
// wins. With CHARGE and MEMBER, "d" gives 1, and "z" also gives 1 because nothing follows it.
int NearestName(const QStringList& sortedNames, const QString& typed) {
    if (sortedNames.isEmpty())
        return -1;
    for (int i = 0; i < sortedNames.size(); ++i)
        if (sortedNames[i].compare(typed, Qt::CaseInsensitive) >= 0)
            return i;
    return int(sortedNames.size()) - 1;
}

QString LiveQueryTable(const QString& text, const QStringList& tables) {
    if (!IsQueryStatement(text))
        return {};
    // One table after FROM, optionally with an alias, then nothing or a WHERE / ORDER BY.
    static const QRegularExpression shape(
            QStringLiteral(R"(^\s*SELECT\s+(.*?)\s+FROM\s+("?)([A-Za-z_$][A-Za-z0-9_$]*)\2(\s+(?:AS\s+)?(?!WHERE\b|ORDER\b)[A-Za-z_][A-Za-z0-9_$]*)?\s*((?:WHERE|ORDER\s+BY)\b.*)?;?\s*$)"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Group 3 is the table; group 2 is its optional opening quote, which must be matched by a
    // closing one. The lookahead keeps WHERE or ORDER from being taken for an alias. A comma or a
    // further word after the alias does not fit, so "select * from A, B" ends here.
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return {};
    // The shape takes anything between SELECT and FROM, so aggregates, DISTINCT and subqueries
    // have to be caught here. The words count anywhere in the text, even inside a quoted value;
    // that costs only the live editing. An underscore is a word character, so a column such as
    // MAX_RATE is not refused for its MAX.
    static const QRegularExpression refused(
            QStringLiteral(R"(\b(JOIN|UNION|GROUP\s+BY|HAVING|DISTINCT|COUNT|SUM|MIN|MAX|AVG|LIST|FIRST|SKIP|ROWS)\b|\bFROM\b.*\bFROM\b)"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (refused.match(text).hasMatch())
        return {};
    const QString table = match.captured(3);
    // Returns the list's spelling of the name, not the typed one.
    for (const QString& known : tables)
        if (known.compare(table, Qt::CaseInsensitive) == 0)
            return known;
    return {};
}

TTableRangeStatement TableRangeStatement(const QString& table, const QStringList& tables, const QStringList& columns,
                                         const QString& orderBy, const QString& begin, const QString& end) {
    // SQL cannot take a table or column name as a parameter, so both names are joined into the
    // text and must first be found in the lists. The range values are bound instead.
    if (!Contains(tables, table))
        throw EDuesError(QStringLiteral("%1 is not a table of this database.").arg(table));
    TTableRangeStatement s;
    s.Sql = QStringLiteral("SELECT * FROM ") + table.toUpper();
    const QString order = orderBy.trimmed();
    // Without an order field there is no column to compare with, so Begin and End are ignored.
    if (order.isEmpty())
        return s;
    if (!Contains(columns, order))
        throw EDuesError(QStringLiteral("%1 is not a column of %2.").arg(order, table));
    // End counts only together with Begin. For CHARGE_CODE with "A" and "C" the condition is
    // CHARGE_CODE BETWEEN the two, both ends included; with "A" alone it is an equality. Blanks
    // are trimmed for the test only, and the values are bound as typed.
    if (!begin.trimmed().isEmpty()) {
        if (!end.trimmed().isEmpty()) {
            s.Sql += QStringLiteral(" WHERE ") + order.toUpper() + QStringLiteral(" BETWEEN :RANGE_BEGIN AND :RANGE_END ");
            s.Values = {{QStringLiteral("RANGE_BEGIN"), begin}, {QStringLiteral("RANGE_END"), end}};
        } else {
            s.Sql += QStringLiteral(" WHERE ") + order.toUpper() + QStringLiteral(" = :RANGE_BEGIN ");
            s.Values = {{QStringLiteral("RANGE_BEGIN"), begin}};
        }
    }
    s.Sql += QStringLiteral(" ORDER BY ") + order.toUpper();
    return s;
}

const QStringList& AlwaysListedDetailTables() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList tables{QStringLiteral("MEMBER_UNION"), QStringLiteral("MEMBER_OTHER"), QStringLiteral("MEMBER_NOTE"),
                                    QStringLiteral("MEMBER_CODE"), QStringLiteral("MEMBER_UNION_STATUS")};
    return tables;
}

const QStringList& ReferralDetailTables() {
    static const QStringList tables{
        QStringLiteral("JOB_REFERRAL_REGISTRATION"), QStringLiteral("JOB_APPLICANT"),       QStringLiteral("EMPLOYMENT_HISTORY"),
        QStringLiteral("OFFER_HISTORY"),            QStringLiteral("APPLICANT_CONDITION"), QStringLiteral("QUALIFIED_BOOKS"),
        QStringLiteral("APPLICANT_SKILL"),          QStringLiteral("APPLICANT_NOTE"),      QStringLiteral("REGISTRATION_PENALTY"),
        QStringLiteral("APPLICANT_AVAILABILITY")};
    return tables;
}

const QStringList& DuesDetailTables() {
    static const QStringList tables{QStringLiteral("MEMBER_TRANSACTION"), QStringLiteral("CHARGE"),
                                    QStringLiteral("CHARGE_ITEM"),        QStringLiteral("MEMBER_PAYMENT_DATE"),
                                    QStringLiteral("AUTO_AUDIT_DETAIL"),  QStringLiteral("AUDIT_MAIN")};
    return tables;
}

QStringList ListedDetailTables(const QStringList& tables, const QMap<QString, int>& counts, const TDetailCategories& c) {
    QStringList listed;
    for (const QString& table : tables) {
        // Comes before the category test, so an always-listed table without rows is dropped too. A
        // table missing from the counts is taken as having none.
        if (c.CountsShown && c.CountsTicked && counts.value(table, 0) <= 0)
            continue;
        if (Contains(AlwaysListedDetailTables(), table) || (c.Referral && Contains(ReferralDetailTables(), table)) ||
            (c.Dues && Contains(DuesDetailTables(), table)) || c.Other)
            listed << table;
    }
    return listed;
}

// --- the statement history

QString TStatementHistory::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/DSurg.cds");
}

TStatementHistory::TStatementHistory(QString path) : path_(std::move(path)) {}

void TStatementHistory::Load() {
    rows_.clear();
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        // Unreadable JSON gives a document that is no object, so it falls through to an empty
        // history like a missing file.
        if (document.isObject() && document.object().value(QStringLiteral("Format")).toString() == QLatin1String(kFormat))
            for (const QJsonValue& v : document.object().value(QStringLiteral("Statements")).toArray())
                if (v.isString() && !v.toString().isEmpty())
                    rows_.push_back({v.toString(), true});
    }
    rows_.push_back({QString::fromLatin1(kNewStatementText), false});
}

// QSaveFile writes to a temporary file and replaces the old one at commit, so a failure leaves the
// earlier history as it was. A failed write also makes commit return false, which is why write
// itself is not tested.
void TStatementHistory::Save() const {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QJsonArray statements;
    for (const TStatementHistoryRow& row : rows_)
        if (row.Saved)
            statements.append(row.Text);
    QJsonObject root;
    root.insert(QStringLiteral("Format"), QString::fromLatin1(kFormat));
    root.insert(QStringLiteral("Version"), 1);
    root.insert(QStringLiteral("Statements"), statements);
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        throw EDuesError(QStringLiteral("The statement history could not be written to %1: %2").arg(path_, file.errorString()));
    // Set before the text is written, so the statements do not lie in a file with wider rights
    // meanwhile; set again below on the file under its final name.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(root).toJson());
    if (!file.commit())
        throw EDuesError(QStringLiteral("The statement history could not be written to %1: %2").arg(path_, file.errorString()));
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool TStatementHistory::SaveStatement(const QString& text) {
    if (text == QLatin1String(kNewStatementText) || Trimmed(text).isEmpty())
        return false;
    // The unsaved row has to go first, or it would stay between saved ones. From a saved A and the
    // new row, storing "B " gives A, "B " saved and "B" unsaved.
    if (!rows_.empty() && !rows_.back().Saved)
        rows_.pop_back();
    rows_.push_back({text, true});
    rows_.push_back({Trimmed(text), false});
    return true;
}

// Changes the rows in memory only; the file keeps its statements until Save.
void TStatementHistory::Clear() {
    rows_.clear();
    rows_.push_back({QString::fromLatin1(kNewStatementText), false});
}

// Before the first Load there are no rows at all, so the new row may have to be created here.
void TStatementHistory::Insert() {
    if (rows_.empty() || rows_.back().Saved)
        rows_.push_back({QString(), false});
    else
        rows_.back().Text.clear();
}

int TStatementHistory::Delete(int row) {
    // The new row itself and any index outside the list end here, so the last row is not erased.
    if (row < 0 || row >= NewRow()) {
        Insert();
        return NewRow();
    }
    rows_.erase(rows_.begin() + row);
    // The same index is valid after the erase because the new row still follows. With saved rows 0
    // to 2 and the new row at 3, deleting 2 returns 2, which is now the new row.
    return row;
}

int TStatementHistory::SavedCount() const {
    int n = 0;
    for (const TStatementHistoryRow& row : rows_)
        n += row.Saved ? 1 : 0;
    return n;
}

}  // namespace dues
