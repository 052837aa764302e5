#pragma once
// A recursive-descent parser for Firebird 3 SELECT statements: CTEs, UNION, every kind of join,
// derived tables and procedures in the FROM, subqueries wherever a value goes, CASE, casts, the
// keyword functions, aggregates and windows, GROUP BY / HAVING, FIRST / SKIP, PLAN, ORDER BY with
// NULLS FIRST / LAST, ROWS, OFFSET / FETCH, FOR UPDATE and WITH LOCK. It needs no database.
//
// A text it cannot read raises ESqlSyntaxError naming the line and column and what was expected.
#include "db/DbExport.h"
#include "db/sql/SqlAst.h"
#include <QString>
#include <memory>
#include <vector>

class OSTRIVO_DB_EXPORT SqlSelectParser {
public:
    explicit SqlSelectParser(SqlQuoteMode quoteMode = SqlQuoteMode::DoubleQuoteIsString);

    // A whole statement; a ";" may end it. A text with no token at all gives an empty statement.
    SqlStatement ParseStatement(const QString& text);
    // One expression (a condition or a value) that must make up the whole text.
    SqlExprPtr ParseExpression(const QString& text);

    // The text the caller handed to its own caller, and for each offset of the text to be parsed the
    // offset in that original (as SqlDoubleQuotesToSingle gives it), so errors name the caller's
    // positions. Applies to the next parse only.
    void MapPositionsTo(const QString& originalText, std::vector<int> originalOffsets);

    // True for the words Firebird reserves, which cannot be names without quotes.
    static bool IsReservedWord(const QString& word);

private:
    std::shared_ptr<SqlSource> Prepare(const QString& text);

    SqlQuoteMode quoteMode_;
    QString originalText_;
    std::vector<int> originalOffsets_;
};
