#include "db/access/QuoteRepair.h"

#include "db/sql/SqlTokenizer.h"

#include <QStringList>

namespace {

// Skips a comment starting at i; returns the index just past it, or i when none starts there.
qsizetype SkipComment(const QString& s, qsizetype i) {
    if (s[i] == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
        qsizetype end = s.indexOf(u'\n', i);
        return end < 0 ? s.size() : end + 1;
    }
    if (s[i] == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
        qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? s.size() : end + 2;
    }
    return i;
}

// Index just past the single-quoted literal starting at i ('' is an escaped quote).
qsizetype SkipSingleQuoted(const QString& s, qsizetype i) {
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s[j] == u'\'') {
            if (j + 1 < s.size() && s[j + 1] == u'\'') {
                ++j;
                continue;
            }
            return j + 1;
        }
    }
    return s.size();
}

}  // namespace

bool HasQuoteProblem(const QString& sql) {
    for (qsizetype i = 0; i < sql.size();) {
        qsizetype past = SkipComment(sql, i);
        if (past != i) {
            i = past;
        } else if (sql[i] == u'\'') {
            i = SkipSingleQuoted(sql, i);
        } else if (sql[i] == u'"') {
            return true;
        } else {
            ++i;
        }
    }
    return false;
}

QString FixQuoteProblem(const QString& sql) {
    if (!HasQuoteProblem(sql))
        return sql;
    // The parsing service's tokenizer does the one rewrite of double-quoted literals in the program.
    return SqlDoubleQuotesToSingle(sql);
}

namespace {

// Words and punctuation of a statement, with literals and comments dropped.
QStringList Words(const QString& sql) {
    QStringList words;
    for (qsizetype i = 0; i < sql.size();) {
        qsizetype past = SkipComment(sql, i);
        QChar c = sql[i];
        if (past != i) {
            i = past;
        } else if (c == u'\'') {
            i = SkipSingleQuoted(sql, i);
            words.append(QStringLiteral("'"));
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'$') {
            qsizetype j = i;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            words.append(sql.mid(i, j - i));
            i = j;
        } else if (c.isSpace()) {
            ++i;
        } else {
            words.append(QString(c));
            ++i;
        }
    }
    return words;
}

bool Is(const QString& word, const char* keyword) { return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0; }

}  // namespace

QString TableNameFromSQL(const QString& sql) {
    QStringList words = Words(sql);
    if (words.isEmpty() || !Is(words[0], "select"))
        return {};
    int depth = 0;
    qsizetype from = -1;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == u"(")
            ++depth;
        else if (words[i] == u")")
            --depth;
        else if (depth == 0 && Is(words[i], "from")) {
            from = i;
            break;
        }
    }
    if (from < 0 || from + 1 >= words.size())
        return {};
    QString table = words[from + 1];
    if (table == u"(" || table == u"'")
        return {};
    // What follows the table (and its alias) must end the FROM clause: no join, no second table, no
    // procedure arguments.
    qsizetype k = from + 2;
    if (k < words.size() && Is(words[k], "as"))
        ++k;
    static const char* const clauseEnd[] = {"where", "group", "having", "order", "rows", "plan", "union", "for", "with"};
    auto endsClause = [&](const QString& w) {
        for (const char* keyword : clauseEnd)
            if (Is(w, keyword))
                return true;
        return false;
    };
    if (k < words.size() && !endsClause(words[k]) && words[k] != u";" && words[k] != u"(" && words[k] != u",") {
        if (Is(words[k], "join") || Is(words[k], "left") || Is(words[k], "right") || Is(words[k], "inner") ||
            Is(words[k], "full") || Is(words[k], "cross") || Is(words[k], "natural"))
            return {};
        ++k;  // the alias
    }
    if (k < words.size() && !endsClause(words[k]) && words[k] != u";")
        return {};
    return table;
}

QString QuotedSqlText(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}
