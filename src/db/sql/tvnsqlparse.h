#pragma once
// Cuts a SELECT text into its clauses by keyword (SELECT, FROM, WHERE, GROUP BY, ORDER BY, HAVING) and
// puts it back together, so that a screen can add a column or a condition line and reassemble the
// statement. It works on text alone and knows no SQL grammar: clause texts come back upper-cased,
// string literals included. Statements that need real understanding go to TSqlParsingService.
#include "db/DbExport.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

enum class TSQLToken { selectlist, from, where, groupbyclause, orderbyclause, havingclause, terminator };

// The keyword of a clause kind: "SELECT", "FROM", "WHERE", "GROUP BY", "ORDER BY", "HAVING", ";".
OSTRIVO_DB_EXPORT QString SQLTokenKeyword(TSQLToken kind);

// Splits a text into lines at CR LF, CR or LF; a line break at the very end adds no empty line.
OSTRIVO_DB_EXPORT QStringList SplitTextLines(const QString& text);

// One clause: a list of lines of one kind.
class OSTRIVO_DB_EXPORT TSQLClause {
public:
    explicit TSQLClause(TSQLToken kind = TSQLToken::selectlist) : kind_(kind) {}

    TSQLToken Kind() const { return kind_; }
    void SetKind(TSQLToken kind) { kind_ = kind; }
    QString Token() const { return SQLTokenKeyword(kind_); }
    bool IsEmpty() const { return lines_.isEmpty(); }

    const QStringList& Lines() const { return lines_; }
    int Count() const { return int(lines_.size()); }
    const QString& operator[](int index) const { return lines_[index]; }
    void Add(const QString& line) { lines_.append(line); }
    void Clear() { lines_.clear(); }
    // Each line followed by a line break.
    QString Text() const;

    // Both drop every line that is blank (nothing but characters up to the blank).
    void SetText(const QString& text);
    void Assign(const QStringList& lines);
    // The lines of a text as they stand, blank lines kept (the clause parser's own loading).
    void LoadLines(const QString& text) { lines_ = SplitTextLines(text); }

private:
    void DropBlankLines();

    TSQLToken kind_;
    QStringList lines_;
};

class OSTRIVO_DB_EXPORT TtvnSQLParser {
public:
    using Event = std::function<void(TtvnSQLParser* sender)>;

    TtvnSQLParser();

    const QStringList& SQL() const { return sql_; }
    void SetSQL(const QStringList& lines) { sql_ = lines; }

    // The clauses; each setter copies the lines (blank lines dropped) and then assembles.
    TSQLClause& ColumnList() { return Clause(TSQLToken::selectlist); }
    TSQLClause& TableList() { return Clause(TSQLToken::from); }
    TSQLClause& WhereClause() { return Clause(TSQLToken::where); }
    TSQLClause& OrderBy() { return Clause(TSQLToken::orderbyclause); }
    TSQLClause& GroupBy() { return Clause(TSQLToken::groupbyclause); }
    TSQLClause& Having() { return Clause(TSQLToken::havingclause); }
    void SetColumnList(const QStringList& lines) { SetClause(TSQLToken::selectlist, lines); }
    void SetTableList(const QStringList& lines) { SetClause(TSQLToken::from, lines); }
    void SetWhereClause(const QStringList& lines) { SetClause(TSQLToken::where, lines); }
    void SetOrderBy(const QStringList& lines) { SetClause(TSQLToken::orderbyclause, lines); }
    void SetGroupBy(const QStringList& lines) { SetClause(TSQLToken::groupbyclause, lines); }
    void SetHaving(const QStringList& lines) { SetClause(TSQLToken::havingclause, lines); }

    // The clause of a kind from selectlist to havingclause.
    TSQLClause& Clause(TSQLToken kind);

    // Splits SQL into the clauses.
    void Parse();
    // Rebuilds SQL from the clauses (each non-empty clause: its keyword on a line, then its lines) and
    // returns it.
    const QStringList& Assemble();

    Event OnAfterAssemble;
    Event OnAfterParse;
    Event OnBeforeAssemble;
    Event OnBeforeParse;

private:
    void SetClause(TSQLToken kind, const QStringList& lines);

    QStringList sql_;
    std::array<TSQLClause, 6> clauses_;
};
