/*
 * Cuts a SELECT into clauses by scanning an upper-case copy for keywords and taking the text from
 * the original at the same positions. BuildMemberQuery joins the parts again with one more
 * condition. For example, "select ID from MEMBER_1 where A=1 or B=2 order by NAME;" with the
 * condition C<3 becomes "Select ID FROM MEMBER WHERE (A=1 or B=2) AND (C<3) order by NAME".
 */
#include "activities/autocharge/AutoChargeSQL.h"

#include <QStringList>
#include <array>

namespace activities {

namespace {

bool WordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Whether `upper` holds the keyword (words separated by one or more blanks) at `at`, standing alone;
// the length it takes in `len`.
bool KeywordAt(const QString& upper, qsizetype at, const QString& keyword, qsizetype& len) {
    // A name such as VALID_FROM must not be taken for the keyword; the check after the loop does
    // the same for FROM_DATE.
    if (at > 0 && WordChar(upper[at - 1]))
        return false;
    qsizetype i = at;
    const QStringList words = keyword.split(u' ');
    for (int w = 0; w < words.size(); ++w) {
        if (w > 0) {
            const qsizetype blanks = i;
            while (i < upper.size() && upper[i].isSpace())
                ++i;
            if (i == blanks)
                return false;
        }
        if (upper.mid(i, words[w].size()) != words[w])
            return false;
        i += words[w].size();
    }
    if (i < upper.size() && WordChar(upper[i]))
        return false;
    // The length counts the blanks actually found: "GROUP BY" written with two blanks takes 9
    // characters, not 8.
    len = i - at;
    return true;
}

QString Unaliased(QString text, bool tables) {
    // In the table list the suffix goes wherever it stands. Elsewhere it goes only before a dot,
    // so MEMBER_1.LINE_1 becomes MEMBER.LINE_1 and the column keeps its name.
    if (tables)
        return text.remove(QStringLiteral("_1"), Qt::CaseInsensitive);
    return text.replace(QStringLiteral("_1."), QStringLiteral("."), Qt::CaseInsensitive);
}

}  // namespace

TMemberQueryParts SplitMemberQuery(const QString& sql) {
    const QString upper = sql.toUpper();
    TMemberQueryParts parts;
    // Upper-casing can lengthen a text, as with the German sharp s, which becomes SS. Positions
    // would then no longer fit the original, so the parts stay empty.
    if (upper.size() != sql.size())
        return parts;
    enum { kSelect, kFrom, kWhere, kGroup, kHaving, kOrder, kCount };
    const std::array<QString, kCount> keywords{QStringLiteral("SELECT"),   QStringLiteral("FROM"),
                                               QStringLiteral("WHERE"),    QStringLiteral("GROUP BY"),
                                               QStringLiteral("HAVING"),   QStringLiteral("ORDER BY")};
    std::array<qsizetype, kCount> start{}, bodyStart{};
    start.fill(-1);
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < upper.size(); ++i) {
        const QChar c = upper[i];
        if (!quote.isNull()) {
            // A doubled quote inside a literal closes it and opens it again at once, so the scan
            // stays right.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        // Keywords of a subquery in parentheses belong to that subquery and are passed over.
        if (depth != 0)
            continue;
        for (int k = 0; k < kCount; ++k) {
            qsizetype len = 0;
            // Only the first place of a keyword at this level counts.
            if (start[k] < 0 && KeywordAt(upper, i, keywords[k], len)) {
                start[k] = i;
                bodyStart[k] = i + len;
                i += len - 1;
                break;
            }
        }
    }
    if (start[kSelect] < 0 || start[kFrom] < 0 || start[kFrom] < start[kSelect])
        return parts;
    // A clause ends where the nearest later keyword starts, or at the end of the text.
    auto endOf = [&](int k) {
        qsizetype end = sql.size();
        for (int other = 0; other < kCount; ++other)
            if (start[other] > start[k] && start[other] < end)
                end = start[other];
        return end;
    };
    auto body = [&](int k) { return sql.mid(bodyStart[k], endOf(k) - bodyStart[k]).trimmed(); };
    parts.Columns = body(kSelect);
    parts.Tables = body(kFrom);
    if (start[kWhere] > 0)
        parts.Where = body(kWhere);
    qsizetype tail = sql.size();
    // The tail starts at the earliest of the three keywords and runs to the end, so they stay
    // together as written.
    for (int k : {kGroup, kHaving, kOrder})
        if (start[k] > 0 && start[k] < tail)
            tail = start[k];
    parts.Tail = sql.mid(tail).trimmed();
    if (parts.Tail.endsWith(u';'))
        parts.Tail.chop(1);
    // Without a tail the closing semicolon sits on the last clause. Left there, it would end the
    // statement before the added condition.
    if (parts.Tail.isEmpty()) {
        if (!parts.Where.isEmpty() && parts.Where.endsWith(u';'))
            parts.Where.chop(1);
        else if (parts.Where.isEmpty() && parts.Tables.endsWith(u';'))
            parts.Tables.chop(1);
    }
    return parts;
}

QString BuildMemberQuery(const TMemberQueryParts& parts, const QString& condition, const QString& columnsOverride) {
    QString sql = QStringLiteral("Select ") + (columnsOverride.isEmpty() ? Unaliased(parts.Columns, false) : columnsOverride) +
                  QStringLiteral(" FROM ") + Unaliased(parts.Tables, true);
    QStringList conditions;
    // The parentheses keep an OR in the query's own condition from being split by the AND that
    // follows.
    if (!parts.Where.trimmed().isEmpty())
        conditions << QStringLiteral("(") + Unaliased(parts.Where, false) + QStringLiteral(")");
    if (!condition.isEmpty())
        conditions << QStringLiteral("(") + condition + QStringLiteral(")");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // With a count in place of the columns, a GROUP BY would give one row for each group instead
    // of a single total.
    if (columnsOverride.isEmpty() && !parts.Tail.isEmpty())
        sql += u' ' + Unaliased(parts.Tail, false);
    return sql;
}

}  // namespace activities
