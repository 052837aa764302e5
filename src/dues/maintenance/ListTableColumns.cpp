/*
 * Finds a table's key columns by joining its PRIMARY KEY constraint to the segments of the index
 * behind it, where Firebird keeps them. The segment position gives the order of a compound key.
 */
#include "dues/maintenance/ListTableColumns.h"

#include "dues/posting/PostingStatements.h"
#include "db/access/NoBDELiteQuery.h"
#include "platform/data/Field.h"

namespace dues {

QStringList ListTableColumns(TDatabase& database, const QString& table) {
    TPostingStatements statements(database);
    TLiteQuery& q = statements.Open(
            QStringLiteral("select trim(S.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS C join RDB$INDEX_SEGMENTS S on "
                           "S.RDB$INDEX_NAME = C.RDB$INDEX_NAME where C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and "
                           "C.RDB$RELATION_NAME = :TABLE_NAME order by S.RDB$FIELD_POSITION"),
            {{QStringLiteral("TABLE_NAME"), table}});
    QStringList columns;
    for (; !q.Eof(); q.Next())
        columns << q.Fields().Field(0)->AsString().trimmed();
    // Closed here because the query belongs to the local statements object, and only the copied
    // names are returned.
    q.Close();
    return columns;
}

}  // namespace dues
