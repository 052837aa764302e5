#pragma once
// The parsed form of a Firebird SELECT: a tree whose nodes remember the tokens they were read from.
// Writing a tree back copies the source text of every node that nobody changed, so an untouched
// statement comes back character for character, and a rewritten one keeps its untouched clauses,
// comments and layout; only the nodes that were changed or built by the program are written anew.
#include "db/DbExport.h"
#include "db/sql/SqlTokenizer.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The text a tree was parsed from, with its tokens (EndOfText last). Every node shares it.
struct OSTRIVO_DB_EXPORT SqlSource {
    QString text;
    std::vector<SqlToken> tokens;
};

// The tokens [first, last) of a node in its source. Invalid for nodes the program built.
struct OSTRIVO_DB_EXPORT SqlSpan {
    std::shared_ptr<const SqlSource> source;
    int first = -1;
    int last = -1;

    bool IsValid() const { return source && first >= 0 && last > first; }
    int Begin() const;             // character offset of the first token
    int End() const;               // character offset just past the last token
    QString Text() const;          // the source text, comments and line breaks included
    QString NormalizedText() const;  // the tokens on one line with plain spacing, comments dropped
    const SqlToken& FirstToken() const;
};

struct SqlExpr;
struct SqlQuery;
struct SqlSelect;
struct SqlTableRef;
using SqlExprPtr = std::unique_ptr<SqlExpr>;
using SqlQueryPtr = std::unique_ptr<SqlQuery>;
using SqlTableRefPtr = std::unique_ptr<SqlTableRef>;

enum class SqlExprKind {
    Literal,    // 'text', 12, NULL, TRUE, DATE '2024-01-31', _WIN1252 'text'
    Parameter,  // ? or :NAME
    Column,     // NAME, ALIAS.NAME, ALIAS.*, *, context values such as CURRENT_DATE or USER, and an
                // array element NAME[I, J] (its subscripts in args)
    Paren,      // ( expression )
    Unary,      // - x, + x
    Not,        // NOT x
    Binary,     // x op y for OR, AND, comparisons, ||, +, -, *, /
    Predicate,  // IS [NOT] NULL, [NOT] BETWEEN, [NOT] LIKE, [NOT] IN, ... and x op ANY (subquery)
    Exists,     // EXISTS (subquery), SINGULAR (subquery)
    Subquery,   // (subquery) used as a value
    Function,   // name(arguments), aggregates, CAST, EXTRACT, SUBSTRING, TRIM, NEXT VALUE FOR ...
    Case,       // CASE ... END
    Collate,    // x COLLATE name
    Group,      // built by the program: its arguments joined by op (AND or OR)
};

struct OSTRIVO_DB_EXPORT SqlExpr {
    SqlExprKind kind = SqlExprKind::Literal;
    SqlSpan span;
    // Upper case: the operator ("AND", "=", "||"), the predicate ("IS NOT NULL", "NOT LIKE", "= ANY"),
    // the function's name ("COUNT", "CAST", "NEXT VALUE FOR"), EXISTS or SINGULAR.
    QString op;
    QStringList names;         // Column: the parts of the name as written, without quotes
    bool star = false;         // Column: * or ALIAS.*
    bool isAggregate = false;  // Function: an aggregate (COUNT, SUM, ...) without a window
    std::vector<SqlExprPtr> args;       // operands in order
    std::vector<SqlQueryPtr> queries;   // subqueries in order

    // The column's own name (the last part), empty for anything but a named column.
    QString ColumnName() const;
    // The qualifier of a column (the parts before the last), empty when unqualified.
    QString Qualifier() const;
    bool IsColumn() const { return kind == SqlExprKind::Column && !star; }
    // True when an aggregate appears in the expression outside its subqueries.
    bool ContainsAggregate() const;
};

struct OSTRIVO_DB_EXPORT SqlSelectItem {
    SqlSpan span;         // the item with its alias; invalid for an item the program added
    SqlExprPtr expr;
    QString alias;        // without quotes; empty when none

    // The name the output column gets: the alias, else a named column's name, else empty.
    QString ColumnName() const;
};

struct OSTRIVO_DB_EXPORT SqlOrderItem {
    SqlSpan span;         // invalid once changed or when built by the program
    SqlExprPtr expr;
    bool descending = false;
    QString nulls;        // "NULLS FIRST", "NULLS LAST" or empty
};

enum class SqlTableRefKind {
    Table,    // a table, a view, a selectable procedure (with its arguments) or a CTE's name
    Derived,  // ( subquery ) [AS] alias [(columns)]
    Join,     // left, join type, right, ON condition or USING columns
};

struct OSTRIVO_DB_EXPORT SqlTableRef {
    SqlTableRefKind kind = SqlTableRefKind::Table;
    SqlSpan span;
    QString name;                     // Table: the object name, without quotes (PACKAGE.PROCEDURE for a
                                      // packaged procedure)
    QString alias;                    // Table, Derived: without quotes; empty when none
    std::vector<SqlExprPtr> args;     // Table: a procedure's input arguments
    SqlQueryPtr query;                // Derived
    QStringList columns;              // Derived: the column list after the alias
    QString joinType;                 // Join: "JOIN", "INNER JOIN", "LEFT OUTER JOIN", "CROSS JOIN", "NATURAL JOIN" ...
    SqlTableRefPtr left;
    SqlTableRefPtr right;
    SqlExprPtr on;
    QStringList usingColumns;
};

// An index navigation of a plan, ORDER index [INDEX (...)]: it serves only the sort the statement was
// written with, so Firebird refuses the plan once that sort changes.
struct OSTRIVO_DB_EXPORT SqlPlanNavigation {
    SqlSpan span;          // ORDER and the index name
    bool withIndex = false;  // an INDEX (...) list follows
};

// One SELECT ... FROM ... [WHERE] [GROUP BY] [HAVING] [PLAN] of a query.
struct OSTRIVO_DB_EXPORT SqlSelect {
    SqlSpan span;
    SqlSpan head;                     // SELECT [FIRST n] [SKIP n] [DISTINCT | ALL]
    SqlExprPtr first;
    SqlExprPtr skip;
    bool distinct = false;

    SqlSpan itemsSpan;                // the select list as written
    std::vector<SqlSelectItem> items;
    bool itemsChanged = false;

    SqlSpan fromSpan;                 // FROM and its sources
    std::vector<SqlTableRefPtr> from; // the comma-separated sources, each maybe a join tree

    SqlSpan whereSpan;                // WHERE and its condition, as written
    SqlExprPtr where;
    bool whereChanged = false;

    SqlSpan groupBySpan;
    std::vector<SqlExprPtr> groupBy;
    SqlSpan havingSpan;
    SqlExprPtr having;
    SqlSpan planSpan;
    std::vector<SqlPlanNavigation> planNavigation;
    // The plan is written without its index navigation: each ORDER index becomes NATURAL, or goes
    // when an INDEX list follows it.
    bool planNavigationDropped = false;

    bool IsChanged() const { return itemsChanged || whereChanged || planNavigationDropped; }
    // For a rewrite that changes or drops the sort (a no-op without navigation).
    void DropPlanNavigation() { planNavigationDropped = !planNavigation.empty(); }
    // The data sources of the FROM in the order they are written (joins flattened, left first).
    std::vector<const SqlTableRef*> DataSources() const;
};

struct OSTRIVO_DB_EXPORT SqlCommonTable {
    SqlSpan span;
    QString name;
    QStringList columns;
    SqlQueryPtr query;
};

// One branch of a UNION: a SELECT, or a parenthesised query.
struct OSTRIVO_DB_EXPORT SqlQueryTerm {
    SqlSpan span;
    std::unique_ptr<SqlSelect> select;
    SqlQueryPtr nested;
    QString unionOp;   // before this term: "UNION", "UNION ALL", "UNION DISTINCT"; empty for the first
};

// A whole query expression: [WITH ...] branches joined by UNION, ORDER BY, ROWS / OFFSET / FETCH,
// FOR UPDATE, WITH LOCK.
struct OSTRIVO_DB_EXPORT SqlQuery {
    SqlSpan span;
    SqlSpan withSpan;
    bool recursive = false;
    std::vector<SqlCommonTable> ctes;

    SqlSpan bodySpan;
    std::vector<SqlQueryTerm> terms;

    SqlSpan orderBySpan;
    std::vector<SqlOrderItem> orderBy;
    bool orderByChanged = false;

    SqlSpan rowsSpan;       // ROWS m [TO n], or OFFSET ... FETCH ...
    SqlSpan forUpdateSpan;  // FOR UPDATE [OF ...]
    SqlSpan withLockSpan;   // WITH LOCK
    bool tailChanged = false;  // a clause after ORDER BY was removed

    bool IsChanged() const;
    // The first SELECT: of the first branch of a UNION, or the query's only SELECT.
    SqlSelect* FirstSelect();
    const SqlSelect* FirstSelect() const;
    bool IsUnion() const { return terms.size() > 1; }
};

struct OSTRIVO_DB_EXPORT SqlStatement {
    std::shared_ptr<const SqlSource> source;
    SqlQueryPtr query;   // null when the text held no statement

    bool IsEmpty() const { return !query; }
};

// How text is written back.
enum class SqlTextStyle {
    Source,      // the source text of every unchanged node; changed parts written on their own
    Plain,       // everything written anew on one line with plain spacing, comments dropped
    Formatted,   // like Plain, with each clause of the statement on a line of its own
};

OSTRIVO_DB_EXPORT QString SqlExprText(const SqlExpr& expr, SqlTextStyle style = SqlTextStyle::Source);
OSTRIVO_DB_EXPORT QString SqlSelectItemText(const SqlSelectItem& item, SqlTextStyle style = SqlTextStyle::Source);
OSTRIVO_DB_EXPORT QString SqlOrderItemText(const SqlOrderItem& item, SqlTextStyle style = SqlTextStyle::Source);
OSTRIVO_DB_EXPORT QString SqlQueryText(const SqlQuery& query, SqlTextStyle style = SqlTextStyle::Source);
OSTRIVO_DB_EXPORT QString SqlStatementText(const SqlStatement& statement, SqlTextStyle style = SqlTextStyle::Source);

// The expression's text as the parsing service compares it: one line, plain spacing, no comments.
inline QString SqlExprKey(const SqlExpr& expr) { return SqlExprText(expr, SqlTextStyle::Plain); }

// A group the program builds: `op` ("AND" or "OR") over the given operands; the writer adds the
// parentheses that the grouping needs.
OSTRIVO_DB_EXPORT SqlExprPtr SqlMakeGroup(const QString& op, std::vector<SqlExprPtr> operands);
