/*
 * Turns the text of a SELECT, or of a single expression, into a tree of nodes by recursive descent
 * over a token list. A public entry tokenizes the text, hands the tokens to a Parser that lives
 * for one parse, and gets back a tree whose nodes refer to the shared source by token spans.
 * Control runs from query to select to clause to expression, and comes back to the query level
 * wherever a subquery, derived table or common table expression opens. One cursor is the state the
 * parsing methods share, so they must run in the order of the text. Syntax errors are thrown, not
 * returned, and a position map set beforehand serves the next parse and is then dropped.
 */
#include "db/sql/SqlSelectParser.h"

#include <QSet>

namespace {

// The words must be written in upper case: the lookups in this code convert the tested word to
// upper case first, so a lower-case entry would not be found.
QSet<QString> WordSet(std::initializer_list<const char*> words) {
    QSet<QString> set;
    for (const char* w : words)
        set.insert(QString::fromLatin1(w));
    return set;
}

// This list decides where a name without quotes must stop. An alias may follow a table or an
// output column without AS, so in FROM T WHERE the parser takes WHERE for a clause just because it
// is listed here; taken off the list, it would become the alias of T. Words such as FIRST, SKIP
// and NULLS are absent, so they can still name columns.
const QSet<QString>& ReservedWords() {
    // Built on the first call and kept for the life of the program; later calls return the same
    // set.
    static const QSet<QString> words = WordSet({
        "ADD", "ADMIN", "ALL", "ALTER", "AND", "ANY", "AS", "AT", "AVG", "BEGIN", "BETWEEN", "BIGINT",
        "BIT_LENGTH", "BLOB", "BOOLEAN", "BOTH", "BY", "CASE", "CAST", "CHAR", "CHAR_LENGTH", "CHARACTER",
        "CHARACTER_LENGTH", "CHECK", "CLOSE", "COLLATE", "COLUMN", "COMMIT", "CONNECT", "CONSTRAINT",
        "CORR", "COUNT", "COVAR_POP", "COVAR_SAMP", "CREATE", "CROSS", "CURRENT", "CURRENT_CONNECTION",
        "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_TRANSACTION",
        "CURRENT_USER", "CURSOR", "DATE", "DAY", "DEC", "DECIMAL", "DECLARE", "DEFAULT", "DELETE",
        "DELETING", "DETERMINISTIC", "DISCONNECT", "DISTINCT", "DOUBLE", "DROP", "ELSE", "END", "ESCAPE",
        "EXECUTE", "EXISTS", "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FILTER", "FLOAT", "FOR", "FOREIGN",
        "FROM", "FULL", "FUNCTION", "GDSCODE", "GLOBAL", "GRANT", "GROUP", "HAVING", "HOUR", "IN",
        "INDEX", "INNER", "INSENSITIVE", "INSERT", "INSERTING", "INT", "INTEGER", "INTO", "IS", "JOIN",
        "LEADING", "LEFT", "LIKE", "LONG", "LOWER", "MAX", "MAXIMUM_SEGMENT", "MERGE", "MIN", "MINUTE",
        "MONTH", "NATIONAL", "NATURAL", "NCHAR", "NO", "NOT", "NULL", "NUMERIC", "OCTET_LENGTH", "OF",
        "OFFSET", "ON", "ONLY", "OPEN", "OR", "ORDER", "OUTER", "OVER", "PARAMETER", "PLAN", "POSITION",
        "POST_EVENT", "PRECISION", "PRIMARY", "PROCEDURE", "RDB$DB_KEY", "RDB$RECORD_VERSION", "REAL",
        "RECORD_VERSION", "RECREATE", "RECURSIVE", "REFERENCES", "REGR_AVGX", "REGR_AVGY", "REGR_COUNT",
        "REGR_INTERCEPT", "REGR_R2", "REGR_SLOPE", "REGR_SXX", "REGR_SXY", "REGR_SYY", "RELEASE",
        "RETURN", "RETURNING_VALUES", "RETURNS", "REVOKE", "RIGHT", "ROLLBACK", "ROW", "ROW_COUNT",
        "ROWS", "SAVEPOINT", "SCROLL", "SECOND", "SELECT", "SENSITIVE", "SET", "SIMILAR", "SMALLINT",
        "SOME", "SQLCODE", "SQLSTATE", "START", "STDDEV_POP", "STDDEV_SAMP", "SUM", "TABLE", "THEN",
        "TIME", "TIMESTAMP", "TO", "TRAILING", "TRIGGER", "TRIM", "TRUE", "UNION", "UNIQUE", "UNKNOWN",
        "UPDATE", "UPDATING", "UPPER", "USER", "USING", "VALUE", "VALUES", "VAR_POP", "VAR_SAMP",
        "VARCHAR", "VARIABLE", "VARYING", "VIEW", "WHEN", "WHERE", "WHILE", "WITH", "YEAR",
    });
    return words;
}

// Reserved words that stand for a value on their own.
const QSet<QString>& ContextWords() {
    static const QSet<QString> words = WordSet({
        "CURRENT_CONNECTION", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP",
        "CURRENT_TRANSACTION", "CURRENT_USER", "DELETING", "GDSCODE", "INSERTING", "RDB$DB_KEY",
        "RDB$RECORD_VERSION", "ROW_COUNT", "SQLCODE", "SQLSTATE", "UPDATING", "USER", "VALUE",
    });
    return words;
}

// Reserved words that are also functions with an ordinary argument list.
const QSet<QString>& FunctionWords() {
    // A call of one of these is recognised before the reserved-word check refuses the word, and
    // just when a parenthesis follows. So LEFT(NAME, 3) is a function, while the LEFT of LEFT JOIN
    // is not.
    static const QSet<QString> words = WordSet({
        "UPPER", "LOWER", "CHAR_LENGTH", "CHARACTER_LENGTH", "OCTET_LENGTH", "BIT_LENGTH", "AVG", "COUNT",
        "MAX", "MIN", "SUM", "CORR", "COVAR_POP", "COVAR_SAMP", "STDDEV_POP", "STDDEV_SAMP", "VAR_POP",
        "VAR_SAMP", "REGR_AVGX", "REGR_AVGY", "REGR_COUNT", "REGR_INTERCEPT", "REGR_R2", "REGR_SLOPE",
        "REGR_SXX", "REGR_SXY", "REGR_SYY", "LEFT", "RIGHT",
    });
    return words;
}

// Looked up with the full upper-case call name. LIST is here though it is not reserved, and
// reaches the lookup as an ordinary name; a packaged function such as PKG.SUM is looked up with
// its prefix and does not match.
const QSet<QString>& AggregateWords() {
    static const QSet<QString> words = WordSet({
        "COUNT", "SUM", "AVG", "MIN", "MAX", "LIST", "CORR", "COVAR_POP", "COVAR_SAMP", "STDDEV_POP",
        "STDDEV_SAMP", "VAR_POP", "VAR_SAMP", "REGR_AVGX", "REGR_AVGY", "REGR_COUNT", "REGR_INTERCEPT",
        "REGR_R2", "REGR_SLOPE", "REGR_SXX", "REGR_SXY", "REGR_SYY",
    });
    return words;
}

// The spellings are matched against whole symbol tokens, and the matched one goes into the node as
// written: != is not turned into <>.
const char* const kComparisons[] = {"=", "<>", "!=", "^=", "~=", "<", ">", "<=", ">=",
                                    "!<", "^<", "~<", "!>", "^>", "~>"};

// One parse over one token list. A method starts with the cursor on the first token of its
// construct and leaves it on the first token after it; the spans depend on this. There is no
// backtracking: where two readings are possible, the choice is made by looking ahead before a
// token is consumed.
class Parser {
public:
    // The two position arguments are either both given or both null. They are kept as plain
    // pointers, so the caller's objects must outlive the parser.
    Parser(std::shared_ptr<const SqlSource> source, const QString* originalText, const std::vector<int>* offsets)
        : src_(std::move(source)), t_(src_->tokens), originalText_(originalText), offsets_(offsets) {}

    SqlQueryPtr Statement() {
        auto query = Query();
        // One closing semicolon is allowed. Whatever follows it, even a second semicolon, is an
        // error.
        AcceptSymbol(";");
        if (!AtEnd())
            Fail(QStringLiteral("the end of the statement"));
        return query;
    }

    // Requires the text to be used up, so A = 1 ORDER BY B is refused at ORDER instead of being
    // cut to its first part. Unlike a statement, an expression may not end in a semicolon.
    SqlExprPtr WholeExpression() {
        auto expr = Expr();
        if (!AtEnd())
            Fail(QStringLiteral("the end of the expression"));
        return expr;
    }

    bool AtEnd() const { return Cur().kind == SqlTokenKind::EndOfText; }

private:
    // ---- tokens ----
    const SqlToken& Cur() const { return t_[pos_]; }
    // Looking beyond the end gives the last token, which marks the end of the text. Callers can
    // therefore test what follows without checking the length, but the list must hold at least
    // that marker.
    const SqlToken& Peek(int ahead = 1) const {
        const size_t i = std::min<size_t>(pos_ + ahead, t_.size() - 1);
        return t_[i];
    }
    // The cursor stops at the end marker and cannot pass it, which keeps Cur() valid after any
    // advance.
    void Advance(int count = 1) {
        pos_ = std::min<int>(pos_ + count, int(t_.size()) - 1);
    }
    bool AtWord(const char* w) const { return Cur().IsWord(w); }
    bool AtSymbol(const char* s) const { return Cur().IsSymbol(s); }
    // Moves the cursor just on a match. A false result leaves everything as it was, so
    // alternatives can be tried one after another.
    bool AcceptWord(const char* w) {
        if (!AtWord(w))
            return false;
        Advance();
        return true;
    }
    bool AcceptSymbol(const char* s) {
        if (!AtSymbol(s))
            return false;
        Advance();
        return true;
    }
    void ExpectWord(const char* w) {
        if (!AcceptWord(w))
            Fail(QString::fromLatin1(w));
    }
    void ExpectSymbol(const char* s) {
        if (!AcceptSymbol(s))
            Fail(QLatin1Char('\'') + QString::fromLatin1(s) + QLatin1Char('\''));
    }
    // Token indexes, not character positions; the end is the cursor and is exclusive. If the
    // cursor was on token 4 at the start of a clause and is now on token 9, the span holds tokens
    // 4 to 8.
    SqlSpan SpanFrom(int first) const { return SqlSpan{src_, first, pos_}; }

    // Throws and does not return, so callers need no error path and can end a function that
    // returns a value with it. The error describes the token under the cursor: the cursor must be
    // on the offending token when this is called.
    [[noreturn]] void Fail(const QString& expected) const {
        const SqlToken& tok = Cur();
        QString found;
        // The end marker gets wording of its own. Other tokens are quoted, and one longer than 30
        // characters is cut to 27 plus three dots, so 30 again.
        if (tok.kind == SqlTokenKind::EndOfText)
            found = QStringLiteral("the end of the statement");
        else
            found = QLatin1Char('\'') + (tok.text.size() > 30 ? tok.text.left(27) + QStringLiteral("...") : tok.text) +
                    QLatin1Char('\'');
        int offset = tok.begin;
        const QString* text = &src_->text;
        // With a map, the character position in the parsed text is replaced by the one in the text
        // the user wrote, and line and column are counted there too. Without a map, or beyond its
        // end, the position in the parsed text stands.
        if (originalText_ && offsets_ && offset < int(offsets_->size())) {
            offset = (*offsets_)[offset];
            text = originalText_;
        }
        int line = 0, column = 0;
        SqlLineAndColumn(*text, offset, line, column);
        throw ESqlSyntaxError(expected, found, offset, line, column);
    }

    // A quoted identifier is not reserved whatever it spells, since just the unquoted token kind
    // is tested.
    static bool IsReserved(const SqlToken& tok) {
        return tok.kind == SqlTokenKind::Identifier && ReservedWords().contains(tok.text.toUpper());
    }
    // A name that may stand without quotes here: any unreserved word or a quoted name.
    static bool IsName(const SqlToken& tok) {
        return tok.kind == SqlTokenKind::QuotedIdentifier ||
               (tok.kind == SqlTokenKind::Identifier && !IsReserved(tok));
    }
    bool AtName() const { return IsName(Cur()); }
    // For places where a reserved word would be ambiguous, such as an alias or a table name. The
    // name returned is what IdentifierName() gives, not the raw token text.
    QString ExpectName(const QString& what) {
        if (!AtName())
            Fail(what);
        QString name = Cur().IdentifierName();
        Advance();
        return name;
    }
    // The word is one of a list (upper case).
    static bool IsWordIn(const SqlToken& tok, std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (tok.IsWord(w))
                return true;
        return false;
    }
    // A query starts here, possibly behind more opening parentheses.
    bool QueryAhead(int from) const {
        // Skips any number of opening parentheses without moving the cursor. Callers pass the
        // position after the parenthesis they are on, so for ((SELECT the scan starts at the
        // second one and answers true.
        int i = from;
        while (i < int(t_.size()) && t_[i].IsSymbol("("))
            ++i;
        return i < int(t_.size()) && (t_[i].IsWord("SELECT") || t_[i].IsWord("WITH"));
    }

    // The span ends at the cursor, so call this after the last token of the construct has been
    // consumed. Methods that need the node earlier, to add arguments while parsing, create it by
    // hand and set its span at the end.
    SqlExprPtr Make(SqlExprKind kind, int first, const QString& op = {}) const {
        auto e = std::make_unique<SqlExpr>();
        e->kind = kind;
        e->span = SpanFrom(first);
        e->op = op;
        return e;
    }

    // ---- queries ----
    SqlQueryPtr Query() {
        // Parses everything that belongs to a query as a whole. Sort, row limits and locks are
        // read here and not in Select(), because after a UNION they apply to the combined result
        // and not to the last branch.
        auto q = std::make_unique<SqlQuery>();
        const int start = pos_;
        // WITH opens common table expressions here, but WITH LOCK is the row lock at the end of a
        // query; the next word tells them apart.
        if (AtWord("WITH") && !Peek().IsWord("LOCK"))
            With(*q);

        const int bodyStart = pos_;
        // The first term has an empty operator. Each later one carries the operator written before
        // it, so terms[1].unionOp joins terms[0] and terms[1].
        q->terms.push_back(Term({}));
        while (AtWord("UNION")) {
            Advance();
            QString op = QStringLiteral("UNION");
            if (AcceptWord("ALL"))
                op += QStringLiteral(" ALL");
            else if (AcceptWord("DISTINCT"))
                op += QStringLiteral(" DISTINCT");
            q->terms.push_back(Term(op));
        }
        // Taken before the sort is read: it covers the SELECTs and their UNIONs, without the WITH
        // list in front and the clauses behind.
        q->bodySpan = SpanFrom(bodyStart);

        if (AtWord("ORDER") && Peek().IsWord("BY")) {
            const int orderStart = pos_;
            Advance(2);
            do {
                q->orderBy.push_back(OrderItem());
            } while (AcceptSymbol(","));
            q->orderBySpan = SpanFrom(orderStart);
        }
        // The limit values are parsed to check them and to move the cursor, but their trees are
        // dropped; what remains of the clause is its span. ROWS and OFFSET / FETCH exclude each
        // other and share that span.
        if (AtWord("ROWS")) {
            const int rowsStart = pos_;
            Advance();
            Value();
            if (AcceptWord("TO"))
                Value();
            q->rowsSpan = SpanFrom(rowsStart);
        } else if (AtWord("OFFSET") || AtWord("FETCH")) {
            const int rowsStart = pos_;
            if (AcceptWord("OFFSET")) {
                Value();
                if (!AcceptWord("ROW") && !AcceptWord("ROWS"))
                    Fail(QStringLiteral("ROW or ROWS"));
            }
            if (AcceptWord("FETCH")) {
                if (!AcceptWord("FIRST") && !AcceptWord("NEXT"))
                    Fail(QStringLiteral("FIRST or NEXT"));
                // The count may be left out: FETCH FIRST ROW ONLY goes straight to ROW, while
                // FETCH FIRST 10 ROWS ONLY reads a value first.
                if (!AtWord("ROW") && !AtWord("ROWS"))
                    Value();
                if (!AcceptWord("ROW") && !AcceptWord("ROWS"))
                    Fail(QStringLiteral("ROW or ROWS"));
                ExpectWord("ONLY");
            }
            q->rowsSpan = SpanFrom(rowsStart);
        }
        if (AtWord("FOR") && Peek().IsWord("UPDATE")) {
            const int forStart = pos_;
            Advance(2);
            if (AcceptWord("OF")) {
                do {
                    ColumnName();
                } while (AcceptSymbol(","));
            }
            q->forUpdateSpan = SpanFrom(forStart);
        }
        // Comes after FOR UPDATE, so a query may have both in that order; the reverse order is not
        // accepted.
        if (AtWord("WITH") && Peek().IsWord("LOCK")) {
            const int lockStart = pos_;
            Advance(2);
            q->withLockSpan = SpanFrom(lockStart);
        }
        q->span = SpanFrom(start);
        return q;
    }

    // RECURSIVE is written once and holds for the whole list. The body of each entry is a full
    // query, so it may have its own WITH, sort and limits.
    void With(SqlQuery& q) {
        const int start = pos_;
        ExpectWord("WITH");
        q.recursive = AcceptWord("RECURSIVE");
        do {
            SqlCommonTable cte;
            const int cteStart = pos_;
            cte.name = ExpectName(QStringLiteral("the name of a common table expression"));
            if (AcceptSymbol("(")) {
                do {
                    cte.columns << ExpectName(QStringLiteral("a column name"));
                } while (AcceptSymbol(","));
                ExpectSymbol(")");
            }
            ExpectWord("AS");
            ExpectSymbol("(");
            cte.query = Query();
            ExpectSymbol(")");
            cte.span = SpanFrom(cteStart);
            q.ctes.push_back(std::move(cte));
        } while (AcceptSymbol(","));
        q.withSpan = SpanFrom(start);
    }

    // Exactly one of nested and select is set on return. A parenthesised term goes back to
    // Query(), so a branch in parentheses may have its own sort and limits.
    SqlQueryTerm Term(const QString& unionOp) {
        SqlQueryTerm term;
        term.unionOp = unionOp;
        const int start = pos_;
        // The span includes the parentheses, whereas the span of the nested query does not.
        if (AtSymbol("(")) {
            Advance();
            term.nested = Query();
            ExpectSymbol(")");
        } else if (AtWord("SELECT")) {
            term.select = Select();
        } else {
            Fail(QStringLiteral("SELECT"));
        }
        term.span = SpanFrom(start);
        return term;
    }

    // The clauses are accepted in one fixed order, and FROM is required. A clause out of place is
    // not noticed here: the method returns at the unexpected word and the caller fails on it.
    std::unique_ptr<SqlSelect> Select() {
        auto s = std::make_unique<SqlSelect>();
        const int start = pos_;
        ExpectWord("SELECT");
        // FIRST and SKIP are ordinary names as well, so the next token decides. SELECT FIRST 10
        // NAME is a limit; in SELECT FIRST, NAME the comma shows that FIRST is a column. An
        // opening parenthesis counts as the start of a limit.
        if (AtWord("FIRST") && LimitStartsAt(Peek())) {
            Advance();
            s->first = LimitValue();
        }
        if (AtWord("SKIP") && LimitStartsAt(Peek())) {
            Advance();
            s->skip = LimitValue();
        }
        if (AcceptWord("DISTINCT"))
            s->distinct = true;
        else
            AcceptWord("ALL");
        // The head runs from SELECT over the limits and DISTINCT or ALL, so the select list begins
        // at the token where it ends. ALL sets no flag, being the default, and survives just in
        // this span.
        s->head = SpanFrom(start);

        const int itemsStart = pos_;
        do {
            s->items.push_back(SelectItem());
        } while (AcceptSymbol(","));
        s->itemsSpan = SpanFrom(itemsStart);

        const int fromStart = pos_;
        ExpectWord("FROM");
        do {
            s->from.push_back(TableRef());
        } while (AcceptSymbol(","));
        s->fromSpan = SpanFrom(fromStart);

        if (AtWord("WHERE")) {
            const int whereStart = pos_;
            Advance();
            s->where = Expr();
            s->whereSpan = SpanFrom(whereStart);
        }
        if (AtWord("GROUP")) {
            const int groupStart = pos_;
            Advance();
            ExpectWord("BY");
            do {
                s->groupBy.push_back(Expr());
            } while (AcceptSymbol(","));
            s->groupBySpan = SpanFrom(groupStart);
        }
        if (AtWord("HAVING")) {
            const int havingStart = pos_;
            Advance();
            s->having = Expr();
            s->havingSpan = SpanFrom(havingStart);
        }
        if (AtWord("PLAN")) {
            const int planStart = pos_;
            Advance();
            PlanExpr(s->planNavigation);
            s->planSpan = SpanFrom(planStart);
        }
        s->span = SpanFrom(start);
        return s;
    }

    static bool LimitStartsAt(const SqlToken& tok) {
        return tok.kind == SqlTokenKind::Number || tok.kind == SqlTokenKind::Parameter || tok.IsSymbol("(");
    }

    // FIRST and SKIP take a number, a parameter or an expression in parentheses.
    SqlExprPtr LimitValue() {
        const int start = pos_;
        if (Cur().kind == SqlTokenKind::Number) {
            Advance();
            return Make(SqlExprKind::Literal, start);
        }
        if (Cur().kind == SqlTokenKind::Parameter) {
            Advance();
            return Make(SqlExprKind::Parameter, start);
        }
        ExpectSymbol("(");
        auto inner = Expr();
        ExpectSymbol(")");
        auto e = Make(SqlExprKind::Paren, start);
        e->args.push_back(std::move(inner));
        return e;
    }

    SqlSelectItem SelectItem() {
        SqlSelectItem item;
        const int start = pos_;
        // A bare star is a column node with no names and the star flag set. It takes no alias. The
        // qualified form T.* comes through Expr() instead and has the name T beside the flag.
        if (AtSymbol("*")) {
            Advance();
            item.expr = Make(SqlExprKind::Column, start);
            item.expr->star = true;
        } else {
            item.expr = Expr();
            if (AcceptWord("AS"))
                item.alias = ExpectName(QStringLiteral("an alias"));
            else if (AtName()) {
                // An alias without AS must be unreserved or quoted; that is why the FROM after the
                // last column is not taken for its alias. After AS, a reserved word is an error.
                item.alias = Cur().IdentifierName();
                Advance();
            }
        }
        item.span = SpanFrom(start);
        return item;
    }

    SqlOrderItem OrderItem() {
        SqlOrderItem item;
        const int start = pos_;
        item.expr = Expr();
        // Ascending is the default and leaves no trace outside the span. NULLS must come after the
        // direction, and without it nulls stays empty.
        if (AcceptWord("DESC") || AcceptWord("DESCENDING"))
            item.descending = true;
        else if (!AcceptWord("ASC"))
            AcceptWord("ASCENDING");
        if (AcceptWord("NULLS")) {
            if (AcceptWord("FIRST"))
                item.nulls = QStringLiteral("NULLS FIRST");
            else if (AcceptWord("LAST"))
                item.nulls = QStringLiteral("NULLS LAST");
            else
                Fail(QStringLiteral("FIRST or LAST"));
        }
        item.span = SpanFrom(start);
        return item;
    }

    // ---- FROM ----
    bool AtJoin() const {
        return AtWord("JOIN") || AtWord("INNER") || AtWord("LEFT") || AtWord("RIGHT") || AtWord("FULL") ||
               AtWord("CROSS") || AtWord("NATURAL");
    }

    // Joins written in a row group to the left: A JOIN B ON x JOIN C ON y becomes a join of (A
    // JOIN B) with C. The comma between sources is handled in Select(), which keeps them as
    // separate entries.
    SqlTableRefPtr TableRef() {
        auto left = TablePrimary();
        while (AtJoin())
            left = JoinTail(std::move(left));
        return left;
    }

    // Takes over the table already parsed as the left side and reads one join with its right side
    // and condition. The new span starts where the left side starts, so an outer join covers the
    // ones nested in it.
    SqlTableRefPtr JoinTail(SqlTableRefPtr left) {
        const int start = left->span.first;
        auto join = std::make_unique<SqlTableRef>();
        join->kind = SqlTableRefKind::Join;
        // CROSS and NATURAL joins have no ON or USING. The flag also decides below whether the
        // right side may take further joins before the condition is read.
        bool needsCondition = true;
        if (AcceptWord("CROSS")) {
            ExpectWord("JOIN");
            join->joinType = QStringLiteral("CROSS JOIN");
            needsCondition = false;
        } else {
            QString type;
            if (AcceptWord("NATURAL")) {
                type = QStringLiteral("NATURAL ");
                needsCondition = false;
            }
            if (AcceptWord("INNER")) {
                type += QStringLiteral("INNER ");
            } else if (AtWord("LEFT") || AtWord("RIGHT") || AtWord("FULL")) {
                type += Cur().text.toUpper() + QLatin1Char(' ');
                Advance();
                if (AcceptWord("OUTER"))
                    type += QStringLiteral("OUTER ");
            }
            ExpectWord("JOIN");
            join->joinType = type + QStringLiteral("JOIN");
        }
        auto right = TablePrimary();
        if (needsCondition) {
            // A JOIN B JOIN C ON ... ON ...: the right side is itself a join
            while (AtJoin())
                right = JoinTail(std::move(right));
        }
        join->left = std::move(left);
        join->right = std::move(right);
        if (needsCondition) {
            if (AcceptWord("ON")) {
                join->on = Expr();
            } else if (AcceptWord("USING")) {
                ExpectSymbol("(");
                do {
                    join->usingColumns << ExpectName(QStringLiteral("a column name"));
                } while (AcceptSymbol(","));
                ExpectSymbol(")");
            } else {
                Fail(QStringLiteral("ON or USING"));
            }
        }
        join->span = SpanFrom(start);
        return join;
    }

    // LEFT, JOIN, ON, WHERE and the like are reserved, which keeps the word after a table without
    // an alias from being used as one.
    void Alias(SqlTableRef& ref) {
        if (AcceptWord("AS"))
            ref.alias = ExpectName(QStringLiteral("an alias"));
        else if (AtName()) {
            ref.alias = Cur().IdentifierName();
            Advance();
        }
    }

    SqlTableRefPtr TablePrimary() {
        const int start = pos_;
        auto ref = std::make_unique<SqlTableRef>();
        if (AtSymbol("(")) {
            // A parenthesis in FROM opens either a derived table or a group of joins; a SELECT or
            // WITH behind it decides.
            if (QueryAhead(pos_ + 1)) {
                Advance();
                ref->kind = SqlTableRefKind::Derived;
                ref->query = Query();
                ExpectSymbol(")");
                const bool hadAs = AtWord("AS");
                Alias(*ref);
                if ((hadAs || !ref->alias.isEmpty()) && AcceptSymbol("(")) {
                    do {
                        ref->columns << ExpectName(QStringLiteral("a column name"));
                    } while (AcceptSymbol(","));
                    ExpectSymbol(")");
                }
            } else {
                // A group of joins gets no node of its own. The inner reference is returned with
                // its span widened to include the parentheses, so its type is that of the content:
                // a table or a join.
                Advance();
                ref = TableRef();
                ExpectSymbol(")");
            }
            ref->span = SpanFrom(start);
            return ref;
        }
        ref->kind = SqlTableRefKind::Table;
        ref->name = ExpectName(QStringLiteral("a table name"));
        if (AtSymbol(".")) {  // a packaged procedure: PACKAGE.PROCEDURE
            Advance();
            ref->name += QLatin1Char('.') + ExpectName(QStringLiteral("a procedure name"));
        }
        // A selectable procedure may have arguments. P and P() both leave args empty, and just the
        // span shows the difference.
        if (AcceptSymbol("(")) {
            if (!AtSymbol(")")) {
                do {
                    ref->args.push_back(Expr());
                } while (AcceptSymbol(","));
            }
            ExpectSymbol(")");
        }
        Alias(*ref);
        ref->span = SpanFrom(start);
        return ref;
    }

    // PLAN [JOIN | SORT | MERGE | HASH] (item, ...), item: a nested plan or
    // alias... NATURAL | INDEX (names) | ORDER name [INDEX (names)]
    void PlanExpr(std::vector<SqlPlanNavigation>& navigation) {
        if (IsWordIn(Cur(), {"JOIN", "SORT", "MERGE", "HASH"}))
            Advance();
        ExpectSymbol("(");
        do {
            // A method word opens a nested plan just when a parenthesis follows it. Otherwise it
            // is read as a name, so a table called HASH can stand in a plan as HASH NATURAL.
            if (AtSymbol("(") || (IsWordIn(Cur(), {"JOIN", "SORT", "MERGE", "HASH"}) && Peek().IsSymbol("("))) {
                PlanExpr(navigation);
                // In a do-while loop, continue jumps to the condition, so the comma is still
                // consumed and the loop ends when there is none. The other continue statements
                // below rely on the same rule.
                continue;
            }
            int names = 0;
            // Several names may precede the access method, and reserved words are accepted among
            // them, apart from the three that begin an access method.
            while ((Cur().kind == SqlTokenKind::Identifier || Cur().kind == SqlTokenKind::QuotedIdentifier) &&
                   !IsWordIn(Cur(), {"NATURAL", "INDEX", "ORDER"})) {
                Advance();
                ++names;
            }
            if (names == 0)
                Fail(QStringLiteral("a table name of the plan"));
            if (AcceptWord("NATURAL"))
                continue;
            if (AtWord("ORDER")) {
                const int orderStart = pos_;
                Advance();
                ExpectPlainName(QStringLiteral("an index name"));
                // The span covers ORDER and the index name, but not an INDEX list behind them. For
                // T ORDER IX1 INDEX (IX2) it holds the two tokens ORDER IX1, and withIndex is
                // true, so the ORDER part can be told from what must stay.
                SqlPlanNavigation item;
                item.span = SpanFrom(orderStart);
                item.withIndex = AtWord("INDEX");
                navigation.push_back(item);
                if (AcceptWord("INDEX"))
                    IndexList();
                continue;
            }
            if (AcceptWord("INDEX")) {
                IndexList();
                continue;
            }
            Fail(QStringLiteral("NATURAL, INDEX or ORDER"));
        } while (AcceptSymbol(","));
        ExpectSymbol(")");
    }

    // Accepts reserved words too, unlike ExpectName(). It serves places where the grammar leaves
    // no doubt that a name comes, and where words such as YEAR or DAY, which are reserved, must
    // pass.
    void ExpectPlainName(const QString& what) {
        if (Cur().kind != SqlTokenKind::Identifier && Cur().kind != SqlTokenKind::QuotedIdentifier)
            Fail(what);
        Advance();
    }

    void IndexList() {
        ExpectSymbol("(");
        if (!AtSymbol(")")) {
            do {
                ExpectPlainName(QStringLiteral("an index name"));
            } while (AcceptSymbol(","));
        }
        ExpectSymbol(")");
    }

    // A column of FOR UPDATE OF: a name, maybe qualified.
    void ColumnName() {
        ExpectName(QStringLiteral("a column name"));
        while (AcceptSymbol("."))
            ExpectPlainName(QStringLiteral("a column name"));
    }

    // ---- expressions ----
    SqlExprPtr Expr() { return Or(); }

    // Both operands have been parsed when this runs, so the cursor is behind the right one and the
    // span from start covers the whole operation.
    SqlExprPtr Binary(SqlExprPtr left, const QString& op, SqlExprPtr right, int start) {
        auto e = Make(SqlExprKind::Binary, start, op);
        e->args.push_back(std::move(left));
        e->args.push_back(std::move(right));
        return e;
    }

    // The order of the calls is the precedence: OR calls AND, which calls NOT, which calls the
    // predicates. A = 1 OR B = 2 AND C = 3 therefore gives an OR whose right side is the AND.
    SqlExprPtr Or() {
        const int start = pos_;
        auto left = And();
        while (AcceptWord("OR"))
            left = Binary(std::move(left), QStringLiteral("OR"), And(), start);
        return left;
    }

    SqlExprPtr And() {
        const int start = pos_;
        auto left = Not();
        while (AcceptWord("AND"))
            left = Binary(std::move(left), QStringLiteral("AND"), Not(), start);
        return left;
    }

    // NOT takes a whole predicate as its operand: NOT A = B negates the comparison, not A. It
    // calls itself, so NOT NOT A is accepted and gives two nodes.
    SqlExprPtr Not() {
        const int start = pos_;
        if (AcceptWord("NOT")) {
            auto inner = Not();
            auto e = Make(SqlExprKind::Not, start, QStringLiteral("NOT"));
            e->args.push_back(std::move(inner));
            return e;
        }
        return Predicate();
    }

    static bool IsComparison(const SqlToken& tok) {
        for (const char* op : kComparisons)
            if (tok.IsSymbol(op))
                return true;
        return false;
    }

    // A subquery in parentheses, appended to `e`.
    void SubqueryInto(SqlExpr& e) {
        ExpectSymbol("(");
        e.queries.push_back(Query());
        ExpectSymbol(")");
    }

    SqlExprPtr Predicate() {
        const int start = pos_;
        // The parenthesis is required for the match because SINGULAR is not reserved; without one
        // it is read as a column name.
        if ((AtWord("EXISTS") || AtWord("SINGULAR")) && Peek().IsSymbol("(")) {
            const QString op = Cur().text.toUpper();
            Advance();
            auto e = std::make_unique<SqlExpr>();
            e->kind = SqlExprKind::Exists;
            e->op = op;
            SubqueryInto(*e);
            e->span = SpanFrom(start);
            return e;
        }
        auto left = Value();
        // The node built in one round becomes the left operand of the next. A = B IS NULL first
        // builds A = B, then applies IS NULL to that comparison. The loop ends at the first token
        // that begins no predicate.
        for (;;) {
            if (IsComparison(Cur())) {
                const QString op = Cur().text;
                Advance();
                // A quantifier needs a subquery and becomes part of the operator: A > ALL (SELECT
                // ...) has the operator "> ALL", one argument, and the subquery in queries.
                if (IsWordIn(Cur(), {"ANY", "SOME", "ALL"})) {
                    const QString quantifier = Cur().text.toUpper();
                    Advance();
                    auto e = std::make_unique<SqlExpr>();
                    e->kind = SqlExprKind::Predicate;
                    e->op = op + QLatin1Char(' ') + quantifier;
                    e->args.push_back(std::move(left));
                    SubqueryInto(*e);
                    e->span = SpanFrom(start);
                    left = std::move(e);
                } else {
                    left = Binary(std::move(left), op, ComparedValue(), start);
                }
                continue;
            }
            if (AtWord("IS")) {
                Advance();
                QString op = QStringLiteral("IS ");
                if (AcceptWord("NOT"))
                    op += QStringLiteral("NOT ");
                auto e = std::make_unique<SqlExpr>();
                e->kind = SqlExprKind::Predicate;
                e->args.push_back(std::move(left));
                // These tests carry their right side in the operator, as in IS NOT NULL, and have
                // one argument. IS DISTINCT FROM compares with a value and has two.
                if (IsWordIn(Cur(), {"NULL", "TRUE", "FALSE", "UNKNOWN"})) {
                    op += Cur().text.toUpper();
                    Advance();
                } else if (AcceptWord("DISTINCT")) {
                    ExpectWord("FROM");
                    op += QStringLiteral("DISTINCT FROM");
                    e->args.push_back(ComparedValue());
                } else {
                    Fail(QStringLiteral("NULL, TRUE, FALSE, UNKNOWN or DISTINCT FROM"));
                }
                e->op = op;
                e->span = SpanFrom(start);
                left = std::move(e);
                continue;
            }
            // Right after a value, NOT can only negate one of the predicates below.
            const bool negated = AtWord("NOT");
            if (negated)
                Advance();
            const QString prefix = negated ? QStringLiteral("NOT ") : QString();
            if (IsWordIn(Cur(), {"BETWEEN", "LIKE", "CONTAINING", "STARTING", "SIMILAR", "IN"})) {
                auto e = std::make_unique<SqlExpr>();
                e->kind = SqlExprKind::Predicate;
                e->args.push_back(std::move(left));
                if (AcceptWord("BETWEEN")) {
                    e->op = prefix + QStringLiteral("BETWEEN");
                    // The bounds are read with Value(), which stops at AND. In A BETWEEN 1 AND 5
                    // AND B = 2 the first AND separates the bounds and the second is left for
                    // And(); with Expr() the lower bound would swallow 1 AND 5 AND B = 2.
                    e->args.push_back(Value());
                    ExpectWord("AND");
                    e->args.push_back(Value());
                } else if (AcceptWord("LIKE")) {
                    e->op = prefix + QStringLiteral("LIKE");
                    e->args.push_back(Value());
                    // The escape character, when written, is the third argument after the tested
                    // value and the pattern.
                    if (AcceptWord("ESCAPE"))
                        e->args.push_back(Value());
                } else if (AcceptWord("CONTAINING")) {
                    e->op = prefix + QStringLiteral("CONTAINING");
                    e->args.push_back(Value());
                } else if (AcceptWord("STARTING")) {
                    // WITH is optional in the text but part of the operator either way, so both
                    // spellings give the same op.
                    AcceptWord("WITH");
                    e->op = prefix + QStringLiteral("STARTING WITH");
                    e->args.push_back(Value());
                } else if (AcceptWord("SIMILAR")) {
                    ExpectWord("TO");
                    e->op = prefix + QStringLiteral("SIMILAR TO");
                    e->args.push_back(Value());
                    if (AcceptWord("ESCAPE"))
                        e->args.push_back(Value());
                } else {
                    Advance();  // IN
                    e->op = prefix + QStringLiteral("IN");
                    // A subquery goes into queries and leaves the tested value as the single
                    // argument. A value list goes into args behind the tested value: A IN (1, 2)
                    // has three arguments. An empty list is refused, because Expr() finds no
                    // expression at the closing parenthesis.
                    if (AtSymbol("(") && QueryAhead(pos_ + 1) && !QueryAheadIsValueList()) {
                        SubqueryInto(*e);
                    } else {
                        ExpectSymbol("(");
                        do {
                            e->args.push_back(Expr());
                        } while (AcceptSymbol(","));
                        ExpectSymbol(")");
                    }
                }
                e->span = SpanFrom(start);
                left = std::move(e);
                continue;
            }
            // NOT has been consumed by now and cannot be given back, so a word that does not
            // continue a negated predicate is an error here.
            if (negated)
                Fail(QStringLiteral("BETWEEN, LIKE, CONTAINING, STARTING, SIMILAR or IN"));
            break;
        }
        return left;
    }

    // The right-hand operand of a comparison: a value, or a negated boolean ("X = NOT Y" compares X
    // with NOT Y; NOT takes the rest of the predicate, as Firebird reads it).
    SqlExprPtr ComparedValue() { return AtWord("NOT") ? Not() : Value(); }

    // IN ((SELECT ...), 2): a list whose first value is a subquery. Told apart by what follows the
    // first parenthesised query: a comma means a list.
    bool QueryAheadIsValueList() const {
        if (!Peek().IsSymbol("("))
            return false;  // IN (SELECT ...): a plain subquery
        // The cursor is on the parenthesis of IN and the scan starts at the one inside it. For
        // ((SELECT ...), 2) the depth goes to 1, returns to 0 at the end of the inner query, and
        // the comma behind it gives true. Parentheses inside the query raise the depth further and
        // do not end the scan.
        int depth = 0;
        for (int i = pos_ + 1; i < int(t_.size()); ++i) {
            if (t_[i].IsSymbol("("))
                ++depth;
            else if (t_[i].IsSymbol(")")) {
                --depth;
                if (depth == 0)
                    return i + 1 < int(t_.size()) && t_[i + 1].IsSymbol(",");
            }
        }
        return false;
    }

    // A value: arithmetic over primaries. || binds tightest, then * and /, then + and -.
    SqlExprPtr Value() { return Additive(); }

    SqlExprPtr Additive() {
        const int start = pos_;
        auto left = Multiplicative();
        while (AtSymbol("+") || AtSymbol("-")) {
            const QString op = Cur().text;
            Advance();
            // The result becomes the left operand of the next round, so operators of equal rank
            // group to the left: 10 - 4 - 3 is (10 - 4) - 3, which is 3, and not 10 - (4 - 3),
            // which is 9.
            left = Binary(std::move(left), op, Multiplicative(), start);
        }
        return left;
    }

    SqlExprPtr Multiplicative() {
        const int start = pos_;
        auto left = Concatenation();
        while (AtSymbol("*") || AtSymbol("/")) {
            const QString op = Cur().text;
            Advance();
            left = Binary(std::move(left), op, Concatenation(), start);
        }
        return left;
    }

    SqlExprPtr Concatenation() {
        const int start = pos_;
        auto left = Unary();
        while (AcceptSymbol("||"))
            left = Binary(std::move(left), QStringLiteral("||"), Unary(), start);
        return left;
    }

    SqlExprPtr Unary() {
        const int start = pos_;
        // A sign is a node of its own: -5 is a unary minus over the literal 5, not a negative
        // literal. The minus in A - 5 does not get here, as Additive() consumes it after the left
        // operand.
        if (AtSymbol("-") || AtSymbol("+")) {
            const QString op = Cur().text;
            Advance();
            auto inner = Unary();
            auto e = Make(SqlExprKind::Unary, start, op);
            e->args.push_back(std::move(inner));
            return e;
        }
        auto e = Primary();
        // COLLATE belongs to the primary before it, so it binds more tightly than a sign or ||.
        // The collation name is not an argument and can be found just through the span.
        while (AtWord("COLLATE")) {
            Advance();
            ExpectPlainName(QStringLiteral("a collation name"));
            auto c = Make(SqlExprKind::Collate, start, QStringLiteral("COLLATE"));
            c->args.push_back(std::move(e));
            e = std::move(c);
        }
        return e;
    }

    SqlExprPtr Primary() {
        const int start = pos_;
        // The reference stays valid after Advance(), which moves the cursor and does not touch the
        // token list.
        const SqlToken& tok = Cur();
        switch (tok.kind) {
        case SqlTokenKind::Number:
            Advance();
            return Make(SqlExprKind::Literal, start);
        case SqlTokenKind::String:
            Advance();
            return Make(SqlExprKind::Literal, start);
        case SqlTokenKind::Parameter:
            Advance();
            return Make(SqlExprKind::Parameter, start);
        case SqlTokenKind::Symbol:
            if (tok.IsSymbol("(")) {
                // Three readings of a parenthesis: a subquery alone, an expression that begins
                // with a subquery, or an ordinary expression. The first gives a Subquery node, the
                // other two a Paren node around the content.
                if (QueryAhead(pos_ + 1) && !ParenthesisedQueryIsOperand()) {
                    auto e = std::make_unique<SqlExpr>();
                    e->kind = SqlExprKind::Subquery;
                    SubqueryInto(*e);
                    e->span = SpanFrom(start);
                    return e;
                }
                Advance();
                auto inner = Expr();
                ExpectSymbol(")");
                auto e = Make(SqlExprKind::Paren, start);
                e->args.push_back(std::move(inner));
                return e;
            }
            break;
        case SqlTokenKind::QuotedIdentifier:
            return NameOrCall();
        case SqlTokenKind::Identifier:
            return WordPrimary();
        case SqlTokenKind::EndOfText:
            break;
        }
        Fail(QStringLiteral("an expression"));
    }

    // ((SELECT ...) + 1): the parenthesis opens an expression whose first operand is a subquery.
    bool ParenthesisedQueryIsOperand() const {
        // With a single parenthesis before SELECT, the query itself fills it, so there is no
        // operand to look for.
        if (!Peek().IsSymbol("("))
            return false;
        int depth = 0;
        for (int i = pos_ + 1; i < int(t_.size()); ++i) {
            if (t_[i].IsSymbol("("))
                ++depth;
            else if (t_[i].IsSymbol(")")) {
                --depth;
                // What follows the inner query decides. A plus sign makes it an operand. A closing
                // parenthesis means doubled parentheses, and UNION or ORDER means that the inner
                // query is a branch of a larger one, so in those cases the whole is read as a
                // query.
                if (depth == 0)
                    return i + 1 < int(t_.size()) && !t_[i + 1].IsSymbol(")") &&
                           !t_[i + 1].IsWord("UNION") && !t_[i + 1].IsWord("ORDER");
            }
        }
        return false;
    }

    // The order of the tests matters. Forms with a syntax of their own come first, then the
    // reserved words that are functions or values; what is still reserved after that is refused,
    // and the rest is a name or a call.
    SqlExprPtr WordPrimary() {
        const int start = pos_;
        const QString word = Cur().text.toUpper();
        const SqlToken& next = Peek();

        // The introducer and its string form one literal spanning two tokens, as in _UTF8 'abc'.
        // DATE, TIME and TIMESTAMP before a string are treated alike below.
        if (word.startsWith(QLatin1Char('_')) && next.kind == SqlTokenKind::String) {
            Advance(2);  // a character set introducer
            return Make(SqlExprKind::Literal, start);
        }
        if ((word == QLatin1String("DATE") || word == QLatin1String("TIME") ||
             word == QLatin1String("TIMESTAMP")) && next.kind == SqlTokenKind::String) {
            Advance(2);
            return Make(SqlExprKind::Literal, start);
        }
        if (word == QLatin1String("NULL") || word == QLatin1String("TRUE") || word == QLatin1String("FALSE") ||
            word == QLatin1String("UNKNOWN")) {
            Advance();
            return Make(SqlExprKind::Literal, start);
        }
        if (word == QLatin1String("CASE"))
            return Case();
        // NEXT is an ordinary name unless VALUE FOR follows, so three words are tested before any
        // is consumed. The generator name goes into the span, not into the arguments.
        if (word == QLatin1String("NEXT") && next.IsWord("VALUE") && Peek(2).IsWord("FOR")) {
            Advance(3);
            ExpectPlainName(QStringLiteral("a generator name"));
            return Make(SqlExprKind::Function, start, QStringLiteral("NEXT VALUE FOR"));
        }
        // These functions separate their arguments with keywords or take a type or date part,
        // which the general argument list cannot read. Without the parenthesis, words that are not
        // reserved, such as OVERLAY or DATEADD, go on as column names.
        if (next.IsSymbol("(")) {
            if (word == QLatin1String("CAST"))
                return Cast();
            if (word == QLatin1String("EXTRACT"))
                return Extract();
            if (word == QLatin1String("SUBSTRING"))
                return Substring();
            if (word == QLatin1String("TRIM"))
                return Trim();
            if (word == QLatin1String("POSITION"))
                return Position();
            if (word == QLatin1String("OVERLAY"))
                return Overlay();
            if (word == QLatin1String("DATEADD"))
                return DateAdd();
            if (word == QLatin1String("DATEDIFF"))
                return DateDiff();
            if (FunctionWords().contains(word))
                return Call(word, start);
        }
        if (ContextWords().contains(word)) {
            Advance();
            // A precision, as in CURRENT_TIMESTAMP(3), must be a plain number. It is part of the
            // span but not of the arguments, so the node looks like a column with one name.
            if ((word == QLatin1String("CURRENT_TIME") || word == QLatin1String("CURRENT_TIMESTAMP")) &&
                AtSymbol("(")) {
                Advance();
                if (Cur().kind != SqlTokenKind::Number)
                    Fail(QStringLiteral("a precision"));
                Advance();
                ExpectSymbol(")");
            }
            auto e = Make(SqlExprKind::Column, start);
            e->names << word;
            return e;
        }
        if (IsReserved(Cur()))
            Fail(QStringLiteral("an expression"));
        return NameOrCall();
    }

    // NAME, A.NAME, A.*, PACKAGE.FUNCTION(...), FUNCTION(...)
    SqlExprPtr NameOrCall() {
        const int start = pos_;
        QStringList names;
        names << Cur().IdentifierName();
        Advance();
        bool star = false;
        // After a dot any word is accepted, reserved or not, so T.RDB$DB_KEY is read as a column
        // with two names. A star ends the name: T.* keeps the name T and sets the flag.
        while (AtSymbol(".")) {
            const SqlToken& after = Peek();
            if (after.IsSymbol("*")) {
                Advance(2);
                star = true;
                break;
            }
            if (after.kind != SqlTokenKind::Identifier && after.kind != SqlTokenKind::QuotedIdentifier) {
                // Steps over the dot first, so that the error reports the token after it, where
                // the column name was expected.
                Advance();
                Fail(QStringLiteral("a column name"));
            }
            names << after.IdentifierName();
            Advance(2);
        }
        // The parts are joined and put in upper case to form the call name: pkg.calc(1) gets the
        // operator PKG.CALC.
        if (!star && AtSymbol("("))
            return Call(names.join(QLatin1Char('.')).toUpper(), start);
        // An element of an array column, COL[I] or COL[I, J]: the subscripts are its arguments.
        std::vector<SqlExprPtr> subscripts;
        if (!star && AcceptSymbol("[")) {
            do {
                subscripts.push_back(Value());
            } while (AcceptSymbol(","));
            ExpectSymbol("]");
        }
        auto e = Make(SqlExprKind::Column, start);
        e->names = names;
        e->star = star;
        e->args = std::move(subscripts);
        return e;
    }

    // name ( [ALL | DISTINCT] arguments | * ) [OVER (window)]; the cursor is on the name.
    SqlExprPtr Call(const QString& name, int start) {
        // WordPrimary() calls with the cursor still on the name, NameOrCall() with the cursor
        // already on the parenthesis. Comparing with start handles both; an unconditional advance
        // would skip the parenthesis in the second case.
        if (pos_ == start)
            Advance();
        auto e = std::make_unique<SqlExpr>();
        e->kind = SqlExprKind::Function;
        e->op = name;
        ExpectSymbol("(");
        // COUNT(*) leaves args empty, just as a call without arguments does. DISTINCT and ALL are
        // not recorded in the node either; all three can be seen through the span alone.
        if (AtSymbol("*") && Peek().IsSymbol(")")) {
            Advance();
        } else if (!AtSymbol(")")) {
            if (!AcceptWord("DISTINCT"))
                AcceptWord("ALL");
            do {
                e->args.push_back(Expr());
            } while (AcceptSymbol(","));
        }
        ExpectSymbol(")");
        bool window = false;
        if (AtWord("OVER")) {
            Advance();
            Window(*e);
            window = true;
        }
        // With OVER, the function gives a value for each row and does not collapse them, so SUM(A)
        // OVER (...) is not marked. The flag is set on the call itself, not on expressions around
        // it: to find out whether SUM(A) + 1 aggregates, walk the tree.
        e->isAggregate = !window && AggregateWords().contains(name);
        e->span = SpanFrom(start);
        return e;
    }

    // The expressions of the window are added to the arguments of the call, which keeps their
    // columns visible to code that walks args. SUM(A) OVER (PARTITION BY B ORDER BY C) ends with
    // the arguments A, B, C, so their number is not that of the call's own arguments. Sort
    // directions remain just in the text.
    void Window(SqlExpr& e) {
        ExpectSymbol("(");
        if (AtWord("PARTITION")) {
            Advance();
            ExpectWord("BY");
            do {
                e.args.push_back(Expr());
            } while (AcceptSymbol(","));
        }
        if (AtWord("ORDER")) {
            Advance();
            ExpectWord("BY");
            do {
                e.args.push_back(std::move(OrderItem().expr));
            } while (AcceptSymbol(","));
        }
        ExpectSymbol(")");
    }

    // Counterpart of Begin(): consumes the closing parenthesis first and then sets the span, so
    // that the parenthesis is included.
    SqlExprPtr Finish(std::unique_ptr<SqlExpr> e, int start) {
        ExpectSymbol(")");
        e->span = SpanFrom(start);
        return e;
    }

    // Does not check the name it steps over; WordPrimary() has matched it and the parenthesis
    // before calling a method that begins here.
    std::unique_ptr<SqlExpr> Begin(SqlExprKind kind, const QString& op) {
        Advance();  // the name
        ExpectSymbol("(");
        auto e = std::make_unique<SqlExpr>();
        e->kind = kind;
        e->op = op;
        return e;
    }

    SqlExprPtr Cast() {
        const int start = pos_;
        auto e = Begin(SqlExprKind::Function, QStringLiteral("CAST"));
        e->args.push_back(Expr());
        ExpectWord("AS");
        // the data type runs to the closing parenthesis: VARCHAR(10) CHARACTER SET UTF8, NUMERIC(15, 2),
        // a domain, TYPE OF COLUMN T.C ...
        int depth = 0;
        int count = 0;
        // The loop ends at a closing parenthesis on depth 0. In CAST(A AS VARCHAR(10)) the one
        // after 10 brings the depth from 1 back to 0 and is passed over; the next one closes the
        // CAST and is left for Finish(). The type is not stored in the node, so A is its single
        // argument.
        while (!(depth == 0 && AtSymbol(")"))) {
            if (AtEnd())
                Fail(QStringLiteral("a data type"));
            if (AtSymbol("("))
                ++depth;
            else if (AtSymbol(")"))
                --depth;
            else if (Cur().kind != SqlTokenKind::Identifier && Cur().kind != SqlTokenKind::QuotedIdentifier &&
                     Cur().kind != SqlTokenKind::Number && !AtSymbol(",") && !AtSymbol("."))
                Fail(QStringLiteral("a data type"));
            Advance();
            ++count;
        }
        if (count == 0)
            Fail(QStringLiteral("a data type"));
        return Finish(std::move(e), start);
    }

    SqlExprPtr Extract() {
        const int start = pos_;
        auto e = Begin(SqlExprKind::Function, QStringLiteral("EXTRACT"));
        ExpectPlainName(QStringLiteral("a date or time part"));
        ExpectWord("FROM");
        e->args.push_back(Expr());
        return Finish(std::move(e), start);
    }

    SqlExprPtr Substring() {
        const int start = pos_;
        auto e = Begin(SqlExprKind::Function, QStringLiteral("SUBSTRING"));
        // A value, not a condition: SIMILAR after it belongs to SUBSTRING, not to a SIMILAR TO test.
        e->args.push_back(Value());
        // The start and the length follow the value in the arguments, so SUBSTRING(A FROM 2 FOR 3)
        // has three. The SIMILAR form has three as well: value, pattern and escape character.
        if (AcceptWord("FROM")) {
            e->args.push_back(Expr());
            if (AcceptWord("FOR"))
                e->args.push_back(Expr());
        } else if (AcceptWord("SIMILAR")) {
            e->args.push_back(Value());
            ExpectWord("ESCAPE");
            e->args.push_back(Value());
        } else {
            Fail(QStringLiteral("FROM"));
        }
        return Finish(std::move(e), start);
    }

    SqlExprPtr Trim() {
        const int start = pos_;
        auto e = Begin(SqlExprKind::Function, QStringLiteral("TRIM"));
        // The value to be trimmed ends up as the last argument. TRIM(A) and TRIM(BOTH FROM A) give
        // just A, while TRIM('x' FROM A) and TRIM(BOTH 'x' FROM A) give 'x' and then A.
        if (IsWordIn(Cur(), {"BOTH", "LEADING", "TRAILING"})) {
            Advance();
            if (!AcceptWord("FROM")) {
                e->args.push_back(Expr());
                ExpectWord("FROM");
            }
            e->args.push_back(Expr());
        } else {
            e->args.push_back(Expr());
            if (AcceptWord("FROM"))
                e->args.push_back(Expr());
        }
        return Finish(std::move(e), start);
    }

    SqlExprPtr Position() {
        const int start = pos_;
        auto e = Begin(SqlExprKind::Function, QStringLiteral("POSITION"));
        // Must be Value(): Expr() would read 'a' IN NAME as the start of an IN predicate and then
        // fail for want of a parenthesis.
        e->args.push_back(Value());
        if (AcceptWord("IN")) {
            e->args.push_back(Value());
        } else {
            ExpectSymbol(",");
            e->args.push_back(Expr());
            if (AcceptSymbol(","))
                e->args.push_back(Expr());
        }
        return Finish(std::move(e), start);
    }

    SqlExprPtr Overlay() {
        const int start = pos_;
        auto e = Begin(SqlExprKind::Function, QStringLiteral("OVERLAY"));
        e->args.push_back(Expr());
        ExpectWord("PLACING");
        e->args.push_back(Expr());
        ExpectWord("FROM");
        e->args.push_back(Expr());
        if (AcceptWord("FOR"))
            e->args.push_back(Expr());
        return Finish(std::move(e), start);
    }

    SqlExprPtr DateAdd() {
        const int start = pos_;
        auto e = Begin(SqlExprKind::Function, QStringLiteral("DATEADD"));
        // DATEADD(DAY, 5, D) and DATEADD(5 DAY TO D) are told apart by a word directly followed by
        // a comma. Both forms give the arguments amount and date; the unit is left to the span.
        if (Cur().kind == SqlTokenKind::Identifier && Peek().IsSymbol(",")) {
            Advance(2);  // unit, amount, date
            e->args.push_back(Expr());
            ExpectSymbol(",");
            e->args.push_back(Expr());
        } else {
            e->args.push_back(Value());  // amount unit TO date
            ExpectPlainName(QStringLiteral("a date or time part"));
            ExpectWord("TO");
            e->args.push_back(Expr());
        }
        return Finish(std::move(e), start);
    }

    SqlExprPtr DateDiff() {
        const int start = pos_;
        auto e = Begin(SqlExprKind::Function, QStringLiteral("DATEDIFF"));
        ExpectPlainName(QStringLiteral("a date or time part"));
        // DATEDIFF(DAY FROM A TO B) and DATEDIFF(DAY, A, B) give the same two arguments in the
        // same order, again without the unit.
        if (AcceptWord("FROM")) {
            e->args.push_back(Value());
            ExpectWord("TO");
            e->args.push_back(Value());
        } else {
            ExpectSymbol(",");
            e->args.push_back(Expr());
            ExpectSymbol(",");
            e->args.push_back(Expr());
        }
        return Finish(std::move(e), start);
    }

    // The parts are stored flat in text order. CASE X WHEN 1 THEN 2 END gives X, 1, 2, and CASE
    // WHEN B THEN 1 ELSE 2 END gives B, 1, 2: the number of arguments does not tell the two forms
    // apart.
    SqlExprPtr Case() {
        const int start = pos_;
        Advance();  // CASE
        auto e = std::make_unique<SqlExpr>();
        e->kind = SqlExprKind::Case;
        e->op = QStringLiteral("CASE");
        if (!AtWord("WHEN"))
            e->args.push_back(Expr());
        // Needed because the loop below accepts zero rounds; without this test CASE X END would
        // pass.
        if (!AtWord("WHEN"))
            Fail(QStringLiteral("WHEN"));
        while (AcceptWord("WHEN")) {
            e->args.push_back(Expr());
            ExpectWord("THEN");
            e->args.push_back(Expr());
        }
        if (AcceptWord("ELSE"))
            e->args.push_back(Expr());
        ExpectWord("END");
        e->span = SpanFrom(start);
        return e;
    }

    // Must be declared before t_: members are initialised in declaration order, and t_ refers to
    // the tokens inside this source. Holding the shared pointer also keeps those tokens alive.
    std::shared_ptr<const SqlSource> src_;
    const std::vector<SqlToken>& t_;
    const QString* originalText_;
    const std::vector<int>* offsets_;
    int pos_ = 0;
};

}  // namespace

SqlSelectParser::SqlSelectParser(SqlQuoteMode quoteMode) : quoteMode_(quoteMode) {}

// Call this before a parse whose text was derived from another one. The entry at index i is the
// position in the original text of character i of the parsed text: with 10 at index 12, an error
// at 12 is reported at 10. The map is used for one parse and cleared by it.
void SqlSelectParser::MapPositionsTo(const QString& originalText, std::vector<int> originalOffsets) {
    originalText_ = originalText;
    originalOffsets_ = std::move(originalOffsets);
}

bool SqlSelectParser::IsReservedWord(const QString& word) {
    return ReservedWords().contains(word.toUpper());
}

// Tokenizing can fail before a Parser exists, so errors from it are mapped to the original text
// here, in the same way as Fail() does for errors in the grammar.
std::shared_ptr<SqlSource> SqlSelectParser::Prepare(const QString& text) {
    auto source = std::make_shared<SqlSource>();
    source->text = text;
    try {
        source->tokens = SqlTokenizer::Tokenize(text, quoteMode_);
    } catch (const ESqlSyntaxError& e) {
        // Without a map, or with a position it does not cover, the error goes on unchanged.
        if (originalOffsets_.empty() || e.Offset() >= int(originalOffsets_.size()))
            throw;
        const int offset = originalOffsets_[e.Offset()];
        int line = 0, column = 0;
        SqlLineAndColumn(originalText_, offset, line, column);
        throw ESqlSyntaxError(e.Expected(), e.Found(), offset, line, column);
    }
    return source;
}

SqlStatement SqlSelectParser::ParseStatement(const QString& text) {
    // The Parser gets pointers to these two local copies, which outlive it and do not depend on
    // the members that are cleared at the end.
    const QString original = originalText_;
    const std::vector<int> offsets = originalOffsets_;
    auto clearMap = [this] {
        originalText_.clear();
        originalOffsets_.clear();
    };
    try {
        SqlStatement statement;
        auto source = Prepare(text);
        statement.source = source;
        // A text without content still yields the end marker, so a size of 1 means that there is
        // nothing to parse. That is no error: the statement comes back with its source set and a
        // null query, which callers must expect.
        if (source->tokens.size() > 1) {
            Parser parser(source, offsets.empty() ? nullptr : &original, offsets.empty() ? nullptr : &offsets);
            statement.query = parser.Statement();
        }
        clearMap();
        return statement;
    } catch (...) {
        // The map is dropped on failure too. Left in place, it would shift the error positions of
        // the next text, to which it does not belong.
        clearMap();
        throw;
    }
}

// Works like ParseStatement() for a lone condition or value. An empty text gives a null pointer
// and no error. The nodes share ownership of the source through their spans, so the tree stays
// usable after this method returns.
SqlExprPtr SqlSelectParser::ParseExpression(const QString& text) {
    const QString original = originalText_;
    const std::vector<int> offsets = originalOffsets_;
    auto clearMap = [this] {
        originalText_.clear();
        originalOffsets_.clear();
    };
    try {
        auto source = Prepare(text);
        SqlExprPtr expr;
        if (source->tokens.size() > 1) {
            Parser parser(source, offsets.empty() ? nullptr : &original, offsets.empty() ? nullptr : &offsets);
            expr = parser.WholeExpression();
        }
        clearMap();
        return expr;
    } catch (...) {
        clearMap();
        throw;
    }
}
