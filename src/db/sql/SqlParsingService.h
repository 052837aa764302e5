#pragma once
// The one place where the program looks inside a SELECT: loads a statement into a parsed model,
// answers questions about it (output columns, tables, sort columns, WHERE and ORDER BY) and rewrites
// it (conditions added with AND or OR, WHERE or ORDER BY removed, sort changed, columns added, a
// row-count form), handing back the whole regenerated statement.
//
// Nearly every operation comes twice: with a statement text first (loaded, then acted on) and without
// (acting on the statement already loaded). An instance holds one statement at a time; a sequence of
// calls without text builds up one rewritten statement. Parsing needs no database connection.
//
// Double quotes are string delimiters in the program's statements: loading turns every double-quoted
// string into a single-quoted one (a double quote inside a single-quoted literal is kept).
#include "db/DbExport.h"
#include "db/sql/SqlAst.h"
#include "db/sql/SqlSelectParser.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>
#include <vector>

enum TWhereConjunction : uint8_t { whereAnd, whereOr };

enum TOrderByDirection : uint8_t { orderNone, orderAscending, orderDescending };

enum TOrderByInstruction : uint8_t {
    obNone,
    obAscending,
    obDescending,
    obSwapOrAddAscending,
    obSwapOrAddDescending,
    obLeaveOrAddAscending,
    obLeaveOrAddDescending,
    obPromoteAndLeaveOrAddAscending,
    obPromoteAndLeaveOrAddDescending,
    obPromoteAndSwapOrAddAscending,
    obPromoteAndSwapOrAddDescending,
};

// A refusal of the service itself (no statement loaded, a field of an unknown table, ...). A text the
// parser cannot read raises ESqlSyntaxError instead.
class OSTRIVO_DB_EXPORT ESqlParsingServiceError : public std::runtime_error {
public:
    explicit ESqlParsingServiceError(const QString& message);
    QString Message() const { return message_; }

private:
    QString message_;
};

class OSTRIVO_DB_EXPORT TSqlParsingService {
public:
    // `usePrettySql`: the regenerated text is the formatted text (each clause on a line of its own)
    // instead of the plain text. The program's callers pass false.
    explicit TSqlParsingService(bool usePrettySql = false);

    // The write-only property sql: loads and parses the statement at once. A statement the parser
    // rejects raises ESqlSyntaxError and leaves no statement loaded.
    void SetSql(const QString& sql);
    // The parsed model of the loaded statement.
    const SqlStatement& QueryBuilder() const { return statement_; }
    bool usePrettySql() const { return usePrettySql_; }
    void SetUsePrettySql(bool value) { usePrettySql_ = value; }

    QString FixSql();
    QString FixSql(const QString& sql);

    bool SelectFieldPresent(const QString& fieldName);
    bool SelectFieldPresent(const QString& sql, const QString& fieldName);
    bool SelectFieldsPresent(const QStringList& fields);
    bool SelectFieldsPresent(const QString& sql, const QStringList& fields);
    bool OrderFieldPresent(const QString& fieldName);
    bool OrderFieldPresent(const QString& sql, const QString& fieldName);
    bool TablePresent(const QString& tableName, bool aliasOK);
    bool TablePresent(const QString& sql, const QString& tableName, bool aliasOK);
    bool HasWhereClause();
    bool HasWhereClause(const QString& sql);
    bool HasOrderByClause();
    bool HasOrderByClause(const QString& sql);
    // The WHERE conditions of the first SELECT, without the keyword.
    QString WhereClause();
    QString WhereClause(const QString& sql);
    // The sort keys, without the keyword.
    QString OrderByClause();
    QString OrderByClause(const QString& sql);

    // Appends one line per FROM source of the first SELECT, in FROM order: its alias when `useAliases`
    // and it has one, else its object name. Not cleared first; a null list does nothing.
    void FillTableList(QStringList* tableList, bool useAliases);
    void FillTableList(const QString& sql, QStringList* tableList, bool useAliases);
    // Appends one line per sorted column, in select-list order (sort columns that are not output
    // columns after them): the alias when `useAliases` and there is one, else the column's name.
    void FillOrderByFieldList(QStringList* fieldList, bool useAliases);
    void FillOrderByFieldList(const QString& sql, QStringList* fieldList, bool useAliases);

    // Adds the comma-separated fields (each qualified by a table or alias of the FROM) as output
    // columns, skipping those already output. An empty list does nothing and gives an empty text.
    QString AddFields(const QString& fieldList);
    QString AddFields(const QString& sql, const QString& fieldList);
    // Always refused: "Not Implemented".
    QString AddTables(const QStringList& tableList);
    QString AddTables(const QString& sql, const QStringList& tableList);

    QString AlterSortfield(const QString& fieldName, TOrderByDirection direction);
    QString AlterSortfield(const QString& sql, const QString& fieldName, TOrderByDirection direction);
    // `instruction` comes back as obAscending or obDescending when a direction was set.
    QString AlterSortfield(const QString& fieldName, TOrderByInstruction& instruction);
    QString AlterSortfield(const QString& sql, const QString& fieldName, TOrderByInstruction& instruction);

    // Adds the condition to the WHERE of the first SELECT: (existing) AND/OR (new). The condition may
    // write its string literals in double quotes.
    QString AddCriteria(const QString& expression, TWhereConjunction conjunction);
    QString AddCriteria(const QString& sql, const QString& expression, TWhereConjunction conjunction);

    // The statement that counts the rows this one returns. A plain SELECT becomes SELECT COUNT(*) with
    // its FROM, joins and WHERE; one whose row count its select list or limits decide (DISTINCT,
    // GROUP BY, HAVING, aggregates, FIRST / SKIP, ROWS, UNION) is counted as a derived table, whose
    // columns get names of their own. Sorting, row locks and the index navigation of a plan go.
    //
    // How many columns a star stands for only the database knows: when CountNeedsColumnCount says
    // so, the caller passes the number of output columns the prepared statement reports, so that a
    // star over several tables cannot give the derived table repeated column names. Without it the
    // derived table keeps the names the star gives, and a star that may give a name twice (over a
    // join) is refused. Grouping and limits are counted with the select list replaced by a constant.
    QString GetCountSQL(int outputColumnCount = -1);
    QString GetCountSQL(const QString& sql, int outputColumnCount = -1);
    bool CountNeedsColumnCount();

    QString ClearWhere();
    QString ClearWhere(const QString& sql);
    QString ClearOrderBy();
    QString ClearOrderBy(const QString& sql);

private:
    // A select item as the sort and field questions see it: an output column, or a sort key that is
    // not one.
    struct ItemView {
        const SqlSelectItem* output = nullptr;
        int outputIndex = -1;
        int orderIndex = -1;        // its entry in the ORDER BY, -1 when not sorted
        QString expressionText;
        QString alias;
        QString baseName;           // the alias, or the name the column gets
        const SqlTableRef* dataSource = nullptr;
    };

    void CheckLoaded() const;
    QString Regenerated() const;
    void Reload();
    SqlQuery& Query();
    SqlSelect& FirstSelect();
    std::vector<ItemView> Items();
    int MatchOutput(const SqlOrderItem& entry) const;
    const SqlTableRef* DataSourceOf(const SqlExpr& expr) const;
    SqlExprPtr ParseFragment(const QString& text);
    // Sorts the item; returns the index of its ORDER BY entry.
    int SetDirection(const ItemView& item, bool descending);
    // Marks the sort as changed; the plan of the query's SELECT loses its index navigation.
    void SortChanged();
    bool CountsAsDerivedTable();
    // The number of output columns the select lists tell (a branch of a UNION without a star);
    // -1 when every branch selects a star.
    int KnownOutputColumnCount();
    // Whether the row count depends on the select list itself (distinct rows, a union).
    bool CountNeedsOwnColumns();
    void RemoveSort(const ItemView& item);
    void Promote(int orderIndex);

    SqlSelectParser parser_;
    SqlStatement statement_;
    bool usePrettySql_ = false;
};
