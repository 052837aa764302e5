/*
 * Writes a parsed query back as SQL text in one of three styles, and answers small questions about
 * the tree. SqlStatementText calls SqlQueryText, which writes each union term through TermText and
 * SelectText and comes back to itself for nested queries. A part with a valid span is copied from
 * its source tokens, while changed parts are written from the tree. The pieces are collected as
 * Part values and put together by JoinParts, which keeps the source's own blanks and comments
 * where it can. Spans are token ranges whose last index is exclusive.
 */
#include "db/sql/SqlAst.h"

#include <QSet>

namespace {

// Words after which an opening parenthesis is not a call: "IN (1, 2)", "EXISTS (SELECT ...)".
const QSet<QString>& KeywordsBeforeParenthesis() {
    // Entries are upper case and callers convert the word before looking it up. A word in the set
    // gives "IN (1)"; one outside it is taken for a function name, as in "COUNT(".
    static const QSet<QString> words = {
        QStringLiteral("ALL"),      QStringLiteral("AND"),     QStringLiteral("ANY"),
        QStringLiteral("AS"),       QStringLiteral("BETWEEN"), QStringLiteral("BY"),
        QStringLiteral("CASE"),     QStringLiteral("CONTAINING"), QStringLiteral("DISTINCT"),
        QStringLiteral("ELSE"),     QStringLiteral("ESCAPE"),  QStringLiteral("EXISTS"),
        QStringLiteral("FIRST"),    QStringLiteral("FOR"),     QStringLiteral("FROM"),
        QStringLiteral("HASH"),     QStringLiteral("HAVING"),  QStringLiteral("IN"),
        QStringLiteral("INDEX"),    QStringLiteral("IS"),      QStringLiteral("JOIN"),
        QStringLiteral("LIKE"),     QStringLiteral("MERGE"),   QStringLiteral("NOT"),
        QStringLiteral("ON"),       QStringLiteral("OR"),      QStringLiteral("OVER"),
        QStringLiteral("PLACING"),  QStringLiteral("PLAN"),    QStringLiteral("ROWS"),
        QStringLiteral("SELECT"),   QStringLiteral("SINGULAR"), QStringLiteral("SKIP"),
        QStringLiteral("SOME"),     QStringLiteral("SORT"),    QStringLiteral("STARTING"),
        QStringLiteral("THEN"),     QStringLiteral("TO"),      QStringLiteral("UNION"),
        QStringLiteral("USING"),    QStringLiteral("WHEN"),    QStringLiteral("WHERE"),
        QStringLiteral("WITH"),     QStringLiteral("SIMILAR"), QStringLiteral("RECURSIVE"),
        QStringLiteral("OFFSET"),   QStringLiteral("FETCH"),   QStringLiteral("OF"),
    };
    return words;
}

// A + or - written right after these is a sign, written without a blank: "= -1", "(-2".
bool IsSignPosition(const SqlToken* before) {
    if (!before)
        return true;
    // After "=" or "(" a minus is a sign; after ")" it subtracts, as in "(A) - 1".
    if (before->kind == SqlTokenKind::Symbol)
        return !before->IsSymbol(")");
    // "THEN -1" has a sign, while "A - 1" subtracts because A is no keyword.
    if (before->kind == SqlTokenKind::Identifier)
        return KeywordsBeforeParenthesis().contains(before->text.toUpper());
    return false;
}

// Two tokens written without a blank between them that would read as the start of a comment:
// "- -4" as "--4", "/ *" as "/*".
bool WouldOpenComment(const SqlToken& prev, const SqlToken& cur) {
    // back() and front() must not be called on an empty string.
    if (prev.text.isEmpty() || cur.text.isEmpty())
        return false;
    const QChar last = prev.text.back();
    const QChar first = cur.text.front();
    return (last == QLatin1Char('-') && first == QLatin1Char('-')) ||
           (last == QLatin1Char('/') && first == QLatin1Char('*'));
}

bool BlankBetween(const SqlToken* before, const SqlToken& prev, const SqlToken& cur) {
    // This test has to come first: in "= - -4" the sign rule below would join the two minuses into
    // "--4" and comment out the rest of the line.
    if (WouldOpenComment(prev, cur))
        return true;
    if (prev.IsSymbol("(") || prev.IsSymbol(".") || prev.IsSymbol("["))
        return false;
    if (cur.IsSymbol("[") || cur.IsSymbol("]"))
        return false;
    if (cur.IsSymbol(")") || cur.IsSymbol(",") || cur.IsSymbol(".") || cur.IsSymbol(";"))
        return false;
    // A quoted name is never a keyword, so its parenthesis is joined to it. After an operator or
    // another symbol the blank stays, as in "= (".
    if (cur.IsSymbol("(")) {
        if (prev.kind == SqlTokenKind::QuotedIdentifier)
            return false;
        if (prev.kind == SqlTokenKind::Identifier)
            return KeywordsBeforeParenthesis().contains(prev.text.toUpper());
        return true;
    }
    // With "=" before the minus, "= - 1" becomes "= -1"; with A before it, "A - 1" keeps its
    // blank.
    if ((prev.IsSymbol("-") || prev.IsSymbol("+")) && IsSignPosition(before))
        return false;
    return true;
}

// Tokens on one line with plain spacing.
QString JoinTokens(const std::vector<const SqlToken*>& tokens) {
    // Comments are not tokens, so text built here has none of the source's comments or line
    // breaks.
    QString out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (i > 0) {
            const SqlToken* before = i >= 2 ? tokens[i - 2] : nullptr;
            if (BlankBetween(before, *tokens[i - 1], *tokens[i]))
                out += QLatin1Char(' ');
        }
        out += tokens[i]->text;
    }
    return out;
}

// The plan without its index navigation: ORDER X becomes NATURAL; ORDER X INDEX (Y) becomes INDEX (Y).
QString PlanWithoutNavigation(const SqlSelect& select, SqlTextStyle style) {
    const SqlSpan& plan = select.planSpan;
    const SqlSource& source = *plan.source;
    if (style == SqlTextStyle::Source) {
        QString text = plan.Text();
        const int base = plan.Begin();
        // Going from the last navigation to the first keeps the offsets of the earlier ones valid
        // while the text changes length.
        for (auto it = select.planNavigation.rbegin(); it != select.planNavigation.rend(); ++it) {
            const int from = it->span.Begin() - base;
            // The span's exclusive end is the token INDEX, so the blank before it goes too. In
            // "PLAN (T ORDER X INDEX (Y))", ORDER starts at 8 and INDEX at 16; removing 8
            // characters leaves "PLAN (T INDEX (Y))".
            if (it->withIndex)
                text.remove(from, source.tokens[it->span.last].begin - base - from);
            else
                text.replace(from, it->span.End() - base - from, QStringLiteral("NATURAL"));
        }
        return text;
    }
    // Static, because the list below holds pointers to tokens that must outlive the loop.
    static const SqlToken natural{SqlTokenKind::Identifier, QStringLiteral("NATURAL")};
    std::vector<const SqlToken*> tokens;
    size_t next = 0;
    for (int i = plan.first; i < plan.last; ++i) {
        // The entries must be in source order, since this index only moves forward.
        if (next < select.planNavigation.size() && i == select.planNavigation[next].span.first) {
            const SqlPlanNavigation& nav = select.planNavigation[next++];
            if (!nav.withIndex)
                tokens.push_back(&natural);
            // Stops on the span's last token so that the loop's increment reaches the first one
            // after it: a span from 4 to 7 sets i to 6, then 7.
            i = nav.span.last - 1;
            continue;
        }
        tokens.push_back(&source.tokens[size_t(i)]);
    }
    return JoinTokens(tokens);
}

// An OR can be a Binary node or a Group made by SqlMakeGroup. The comparison needs the operator in
// upper case.
bool IsOrNode(const SqlExpr& e) {
    return (e.kind == SqlExprKind::Binary || e.kind == SqlExprKind::Group) && e.op == QLatin1String("OR");
}

// One fragment of a clause or list being written: the source tokens it came from, or new text. New
// text that replaces a fragment of the source keeps that fragment's place (`origin`), so the blanks and
// comments around it stay.
struct Part {
    // When this span is valid it supplies the text, and the two fields below are not used.
    SqlSpan span;
    QString text;
    SqlSpan origin;

    // Invalid for new text without an origin, which makes JoinParts use the default separator on
    // both sides.
    const SqlSpan& Place() const { return span.IsValid() ? span : origin; }
};

Part SourcePart(const SqlSpan& span) { return Part{span, {}, {}}; }
Part TextPart(const QString& text, const SqlSpan& origin = {}) { return Part{{}, text, origin}; }

QString PartText(const Part& part, SqlTextStyle style) {
    // New text was already written in the wanted style by its maker, so the style matters only for
    // source fragments.
    if (!part.span.IsValid())
        return part.text;
    return style == SqlTextStyle::Source ? part.span.Text() : part.span.NormalizedText();
}

// Joins fragments. In the source style two fragments that stood next to each other in the source keep what
// stood between them (blanks and comments, and the list's comma when `listSeparator` is given).
QString JoinParts(const std::vector<Part>& parts, const QString& defaultSeparator, const char* listSeparator,
                  SqlTextStyle style) {
    QString out;
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        if (i > 0) {
            const SqlSpan& prev = parts[i - 1].Place();
            const SqlSpan& here = part.Place();
            bool adjacent = false;
            // Fragments from different sources, or in a changed order, have no usable text between
            // them.
            if (style == SqlTextStyle::Source && prev.IsValid() && here.IsValid() && prev.source == here.source &&
                prev.last <= here.first) {
                // Counts the tokens between the two fragments. In "a, b" only the comma lies
                // between, so the source text is kept; if b is removed from "a, b, c", three
                // tokens lie between a and c and the default separator is used.
                const int between = here.first - prev.last;
                if (!listSeparator)
                    adjacent = between == 0;
                else
                    adjacent = between == 1 && prev.source->tokens[prev.last].IsSymbol(listSeparator);
            }
            if (adjacent)
                out += prev.source->text.mid(prev.End(), here.Begin() - prev.End());
            else
                out += defaultSeparator;
        }
        out += PartText(part, style);
    }
    return out;
}

QString ClauseSeparator(const SqlSpan& span, SqlTextStyle style) {
    switch (style) {
    case SqlTextStyle::Formatted: return QStringLiteral("\n");
    case SqlTextStyle::Plain: return QStringLiteral(" ");
    case SqlTextStyle::Source: break;
    }
    // A clause added in source style gets its own line only if the original text already spanned
    // several lines.
    return span.IsValid() && span.Text().contains(QLatin1Char('\n')) ? QStringLiteral("\n") : QStringLiteral(" ");
}

// Source text between two offsets of a span's source.
QString SourceBetween(const SqlSpan& span, int from, int to) {
    return span.source->text.mid(from, to - from);
}

QString SelectText(const SqlSelect& select, SqlTextStyle style);

QString TermText(const SqlQueryTerm& term, SqlTextStyle style) {
    // A term holds either a select or a nested query; the code below relies on the nested one
    // being set when the select is not.
    if (term.select)
        return SelectText(*term.select, style);
    const QString inner = SqlQueryText(*term.nested, style);
    // Copies what surrounds the nested query, so its parentheses and any comments beside them
    // survive a change inside.
    if (style == SqlTextStyle::Source && term.span.IsValid() && term.nested->span.IsValid())
        return SourceBetween(term.span, term.span.Begin(), term.nested->span.Begin()) + inner +
               SourceBetween(term.span, term.nested->span.End(), term.span.End());
    return QLatin1Char('(') + inner + QLatin1Char(')');
}

bool TermChanged(const SqlQueryTerm& term) {
    return term.select ? term.select->IsChanged() : term.nested->IsChanged();
}

QString SelectText(const SqlSelect& select, SqlTextStyle style) {
    // The formatted style is left out of this shortcut because its clauses have to be put on
    // separate lines.
    if (!select.IsChanged() && select.span.IsValid() && style != SqlTextStyle::Formatted)
        return style == SqlTextStyle::Source ? select.span.Text() : select.span.NormalizedText();

    std::vector<Part> parts;
    parts.push_back(SourcePart(select.head));
    if (!select.itemsChanged) {
        parts.push_back(SourcePart(select.itemsSpan));
    } else {
        std::vector<Part> items;
        // A new item has no span and is written from its expression and alias; the others keep
        // their source text.
        for (const SqlSelectItem& item : select.items)
            items.push_back(item.span.IsValid() ? SourcePart(item.span) : TextPart(SqlSelectItemText(item, style)));
        // The list's old span is the origin, so the text between the head and the list is
        // preserved.
        parts.push_back(TextPart(JoinParts(items, QStringLiteral(", "), ",", style), select.itemsSpan));
    }
    if (style == SqlTextStyle::Formatted) {
        // the select list stays on the line of its keyword
        const QString headLine = PartText(parts[0], style) + QLatin1Char(' ') + PartText(parts[1], style);
        // Relies on the first two parts being the head and the select list. Left separate, they
        // would be joined by a line break.
        parts.erase(parts.begin(), parts.begin() + 2);
        parts.insert(parts.begin(), TextPart(headLine));
    }
    if (select.fromSpan.IsValid())
        parts.push_back(SourcePart(select.fromSpan));
    // A changed WHERE with no expression means the clause was removed, and nothing is added for
    // it. Its neighbours then have tokens between them and get the default separator.
    if (!select.whereChanged) {
        if (select.whereSpan.IsValid())
            parts.push_back(SourcePart(select.whereSpan));
    } else if (select.where) {
        // If the source had no WHERE, this origin is invalid and the new clause is set off by the
        // default separator.
        parts.push_back(TextPart(QStringLiteral("WHERE ") + SqlExprText(*select.where, style), select.whereSpan));
    }
    for (const SqlSpan* span : {&select.groupBySpan, &select.havingSpan})
        if (span->IsValid())
            parts.push_back(SourcePart(*span));
    if (select.planSpan.IsValid()) {
        if (select.planNavigationDropped)
            parts.push_back(TextPart(PlanWithoutNavigation(select, style), select.planSpan));
        else
            parts.push_back(SourcePart(select.planSpan));
    }
    return JoinParts(parts, ClauseSeparator(select.span, style), nullptr, style);
}

}  // namespace

// Begin and End give character offsets and need a valid span; they do not check it themselves.
int SqlSpan::Begin() const { return source->tokens[first].begin; }
int SqlSpan::End() const { return source->tokens[last - 1].end; }

// Keeps comments and line breaks inside the span, unlike NormalizedText, which rebuilds the text
// from tokens.
QString SqlSpan::Text() const {
    if (!IsValid())
        return {};
    return source->text.mid(Begin(), End() - Begin());
}

QString SqlSpan::NormalizedText() const {
    if (!IsValid())
        return {};
    std::vector<const SqlToken*> tokens;
    for (int i = first; i < last; ++i)
        tokens.push_back(&source->tokens[size_t(i)]);
    return JoinTokens(tokens);
}

const SqlToken& SqlSpan::FirstToken() const { return source->tokens[first]; }

QString SqlExpr::ColumnName() const {
    if (kind != SqlExprKind::Column || star || names.isEmpty())
        return {};
    return names.last();
}

// With a star all names qualify it, so "T.*" gives "T". Otherwise the last name is the column:
// "T.ID" gives "T" and a plain "ID" gives an empty string.
QString SqlExpr::Qualifier() const {
    if (kind != SqlExprKind::Column || names.size() < (star ? 1 : 2))
        return {};
    return star ? names.join(QLatin1Char('.')) : names.mid(0, names.size() - 1).join(QLatin1Char('.'));
}

// Searches the arguments at every depth, so an aggregate inside another function or an operator is
// found too.
bool SqlExpr::ContainsAggregate() const {
    if (kind == SqlExprKind::Function && isAggregate)
        return true;
    for (const SqlExprPtr& arg : args)
        if (arg && arg->ContainsAggregate())
            return true;
    return false;
}

QString SqlSelectItem::ColumnName() const {
    // The alias wins over the column's own name; an unnamed expression that is not a column gives
    // an empty string.
    if (!alias.isEmpty())
        return alias;
    return expr ? expr->ColumnName() : QString();
}

std::vector<const SqlTableRef*> SqlSelect::DataSources() const {
    std::vector<const SqlTableRef*> out;
    std::vector<const SqlTableRef*> stack;
    // Pushed in reverse so that the first FROM entry is popped first.
    for (auto it = from.rbegin(); it != from.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const SqlTableRef* ref = stack.back();
        stack.pop_back();
        if (ref->kind == SqlTableRefKind::Join) {
            // Right goes on before left, so left comes off first: "A JOIN B, C" yields A, B, C.
            stack.push_back(ref->right.get());
            stack.push_back(ref->left.get());
        } else {
            out.push_back(ref);
        }
    }
    return out;
}

// Nested queries are asked through their terms, so a change at any depth makes every enclosing
// query count as changed.
bool SqlQuery::IsChanged() const {
    if (orderByChanged || tailChanged)
        return true;
    for (const SqlQueryTerm& term : terms)
        if (TermChanged(term))
            return true;
    return false;
}

SqlSelect* SqlQuery::FirstSelect() {
    if (terms.empty())
        return nullptr;
    // Follows the first term down through nested queries to the leftmost select.
    return terms.front().select ? terms.front().select.get() : terms.front().nested->FirstSelect();
}

const SqlSelect* SqlQuery::FirstSelect() const {
    // The cast is harmless because the other overload changes nothing.
    return const_cast<SqlQuery*>(this)->FirstSelect();
}

// An expression without a span can be written only if it is a Group; any other kind gives an empty
// string.
QString SqlExprText(const SqlExpr& expr, SqlTextStyle style) {
    if (expr.span.IsValid())
        return style == SqlTextStyle::Source ? expr.span.Text() : expr.span.NormalizedText();
    if (expr.kind == SqlExprKind::Group) {
        QString out;
        const bool isAnd = expr.op == QLatin1String("AND");
        for (size_t i = 0; i < expr.args.size(); ++i) {
            if (i > 0)
                out += QLatin1Char(' ') + expr.op + QLatin1Char(' ');
            const SqlExpr& arg = *expr.args[i];
            const QString text = SqlExprText(arg, style);
            // AND binds tighter than OR, so an OR inside an AND group needs parentheses: "(A = 1
            // OR B = 2) AND C = 3". An AND inside an OR group needs none.
            out += isAnd && IsOrNode(arg) ? QLatin1Char('(') + text + QLatin1Char(')') : text;
        }
        return out;
    }
    return {};
}

QString SqlSelectItemText(const SqlSelectItem& item, SqlTextStyle style) {
    if (item.span.IsValid())
        return style == SqlTextStyle::Source ? item.span.Text() : item.span.NormalizedText();
    QString text = SqlExprText(*item.expr, style);
    if (!item.alias.isEmpty())
        text += QStringLiteral(" AS ") + item.alias;
    return text;
}

QString SqlOrderItemText(const SqlOrderItem& item, SqlTextStyle style) {
    // A valid span wins over the fields, so a new direction or nulls setting shows only once the
    // span is cleared.
    if (item.span.IsValid())
        return style == SqlTextStyle::Source ? item.span.Text() : item.span.NormalizedText();
    QString text = SqlExprText(*item.expr, style);
    if (item.descending)
        text += QStringLiteral(" DESC");
    if (!item.nulls.isEmpty())
        text += QLatin1Char(' ') + item.nulls;
    return text;
}

QString SqlQueryText(const SqlQuery& query, SqlTextStyle style) {
    if (!query.IsChanged() && query.span.IsValid() && style != SqlTextStyle::Formatted)
        return style == SqlTextStyle::Source ? query.span.Text() : query.span.NormalizedText();

    std::vector<Part> parts;
    if (query.withSpan.IsValid())
        parts.push_back(SourcePart(query.withSpan));

    // The body is checked apart from the rest, so a change to ORDER BY alone leaves the selects
    // and unions as they were.
    bool bodyChanged = false;
    for (const SqlQueryTerm& term : query.terms)
        bodyChanged = bodyChanged || TermChanged(term);
    if (!bodyChanged && style != SqlTextStyle::Formatted) {
        parts.push_back(SourcePart(query.bodySpan));
    } else {
        QString body;
        for (size_t i = 0; i < query.terms.size(); ++i) {
            const SqlQueryTerm& term = query.terms[i];
            if (i > 0) {
                const SqlQueryTerm& prev = query.terms[i - 1];
                // The copied text includes the union word itself. Otherwise the operator stored
                // with the right-hand term is written.
                if (style == SqlTextStyle::Source && prev.span.IsValid() && term.span.IsValid())
                    body += SourceBetween(term.span, prev.span.End(), term.span.Begin());
                else
                    body += (style == SqlTextStyle::Formatted ? QStringLiteral("\n") : QStringLiteral(" ")) +
                            term.unionOp +
                            (style == SqlTextStyle::Formatted ? QStringLiteral("\n") : QStringLiteral(" "));
            }
            body += TermText(term, style);
        }
        parts.push_back(TextPart(body, query.bodySpan));
    }

    if (!query.orderByChanged) {
        if (query.orderBySpan.IsValid())
            parts.push_back(SourcePart(query.orderBySpan));
    } else if (!query.orderBy.empty()) {
        // An ORDER BY changed to an empty list never gets here, and the clause disappears.
        std::vector<Part> items;
        for (const SqlOrderItem& item : query.orderBy)
            items.push_back(item.span.IsValid() ? SourcePart(item.span) : TextPart(SqlOrderItemText(item, style)));
        parts.push_back(TextPart(QStringLiteral("ORDER BY ") + JoinParts(items, QStringLiteral(", "), ",", style),
                                 query.orderBySpan));
    }
    // These clauses are only ever copied. To drop one, its span is made invalid and tailChanged
    // set, or the shortcut at the top would return the old text.
    for (const SqlSpan* span : {&query.rowsSpan, &query.forUpdateSpan, &query.withLockSpan})
        if (span->IsValid())
            parts.push_back(SourcePart(*span));
    return JoinParts(parts, ClauseSeparator(query.span, style), nullptr, style);
}

QString SqlStatementText(const SqlStatement& statement, SqlTextStyle style) {
    // A statement without a query gives an empty string.
    if (!statement.query)
        return {};
    const SqlQuery& query = *statement.query;
    if (style != SqlTextStyle::Source)
        return SqlQueryText(query, style);
    if (!query.IsChanged())
        return statement.source->text;
    const QString& text = statement.source->text;
    // Only the query's own range is replaced, so comments before it and a terminator after it
    // stay.
    return text.left(query.span.Begin()) + SqlQueryText(query, style) + text.mid(query.span.End());
}

// Takes over the operands and leaves the span invalid, so SqlExprText writes the group from them
// in the given order. They must not be null, since it dereferences each one.
SqlExprPtr SqlMakeGroup(const QString& op, std::vector<SqlExprPtr> operands) {
    auto group = std::make_unique<SqlExpr>();
    group->kind = SqlExprKind::Group;
    // SqlExprText and IsOrNode compare with upper-case "AND" and "OR"; a lower-case "and" would
    // lose its parentheses.
    group->op = op.toUpper();
    group->args = std::move(operands);
    return group;
}
