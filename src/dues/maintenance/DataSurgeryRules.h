#pragma once
// The rules of the data surgery tool that need no window: which statements are queries, the Tables
// tab's range statement (the table and order field checked against the table's own columns, the
// range values as parameters), the Member tab's category filter of detail tables, and the statement
// history "DSurg.cds" kept in the user's settings folder, readable by its owner only.
#include "dues/DuesExport.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace dues {

// A statement whose text, without leading line breaks and blanks and in capitals, begins with SELECT.
OSTRIVO_DUES_EXPORT bool IsQueryStatement(const QString& text);

struct OSTRIVO_DUES_EXPORT TTableRangeStatement {
    QString Sql;
    std::vector<std::pair<QString, QVariant>> Values;
};
// "SELECT * FROM table" with, when the order field and Begin are given, the range (BETWEEN Begin and
// End, or = Begin without End) and the ORDER BY. `columns` are the table's own; a table or order
// field that is not one of them is refused (EDuesError).
OSTRIVO_DUES_EXPORT TTableRangeStatement TableRangeStatement(const QString& table, const QStringList& tables,
                                                             const QStringList& columns, const QString& orderBy,
                                                             const QString& begin, const QString& end);

struct OSTRIVO_DUES_EXPORT TDetailCategories {
    bool Referral = true, Dues = true, Other = true;
    bool CountsShown = false, CountsTicked = false;  // "Recs" shown and ticked
};
OSTRIVO_DUES_EXPORT const QStringList& AlwaysListedDetailTables();
OSTRIVO_DUES_EXPORT const QStringList& ReferralDetailTables();
OSTRIVO_DUES_EXPORT const QStringList& DuesDetailTables();
// The detail tables listed under the boxes, from all tables with MEMBER_TABLE_ID (in their order);
// `counts` are the member's rows per table (used only when the counts are shown and ticked).
OSTRIVO_DUES_EXPORT QStringList ListedDetailTables(const QStringList& tables, const QMap<QString, int>& counts,
                                                   const TDetailCategories& categories);

// The place in `sortedNames` that type-ahead lands on for `typed`: the first name not before it,
// ignoring case (the last name when all are before it); -1 for an empty list.
OSTRIVO_DUES_EXPORT int NearestName(const QStringList& sortedNames, const QString& typed);

// The table whose rows a query's results can be edited in, as "Return Live Data if Possible" asks:
// a plain select from one of `tables` (no join, second table, grouping, union, distinct or
// aggregate); empty when the results cannot be live. Whether every key column is among the results
// is the caller's test.
OSTRIVO_DUES_EXPORT QString LiveQueryTable(const QString& text, const QStringList& tables);

inline constexpr const char* kNewStatementText = "Write SQL HERE !";

struct OSTRIVO_DUES_EXPORT TStatementHistoryRow {
    QString Text;
    bool Saved = false;
};

class OSTRIVO_DUES_EXPORT TStatementHistory {
public:
    // The file "DSurg.cds" in the user's settings folder.
    static QString DefaultPath();
    explicit TStatementHistory(QString path = DefaultPath());

    // Reads the file; a missing or damaged one gives an empty history. Then appends the new row.
    void Load();
    // Writes the stored statements (owner read and write only); unsaved rows are dropped.
    void Save() const;
    // Stores the text as a new saved row (never the placeholder, never an empty text); true when
    // stored. The current row becomes a new unsaved one with the trimmed text.
    bool SaveStatement(const QString& text);
    void Clear();
    // The new (unsaved) row, always the last; Insert empties it for a statement of its own.
    int NewRow() const { return int(rows_.size()) - 1; }
    void Insert();
    // Removes a stored statement; the new row is only emptied. The row shown next: the one that
    // took the removed one's place.
    int Delete(int row);
    const std::vector<TStatementHistoryRow>& Rows() const { return rows_; }
    int SavedCount() const;
    const QString& Path() const { return path_; }

private:
    QString path_;
    std::vector<TStatementHistoryRow> rows_;
};

}  // namespace dues
