/*
 * Cuts a statement into six clauses by searching for keywords, and rebuilds it by writing each
 * filled clause back under its keyword. Parse goes from sql_ to the clauses, Assemble from the
 * clauses to sql_, and neither side follows the other by itself. The clause setters assemble at
 * once from the clauses alone, so after SetSQL a Parse must come first or the new text is
 * overwritten. Lines changed through a clause reference reach sql_ only with the next Assemble.
 */
#include "db/sql/tvnsqlparse.h"

namespace {

constexpr int kClauseCount = 6;  // selectlist .. havingclause

// Tabs and other control characters count as blank, and so does an empty line; a no-break space
// does not.
bool IsBlankLine(const QString& line) {
    for (QChar c : line)
        if (c.unicode() > ' ')
            return false;
    return true;
}

}  // namespace

QString SQLTokenKeyword(TSQLToken kind) {
    switch (kind) {
    case TSQLToken::selectlist: return QStringLiteral("SELECT");
    case TSQLToken::from: return QStringLiteral("FROM");
    case TSQLToken::where: return QStringLiteral("WHERE");
    case TSQLToken::groupbyclause: return QStringLiteral("GROUP BY");
    case TSQLToken::orderbyclause: return QStringLiteral("ORDER BY");
    case TSQLToken::havingclause: return QStringLiteral("HAVING");
    case TSQLToken::terminator: return QStringLiteral(";");
    }
    return {};
}

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    const int n = text.size();
    int start = 0;
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // "A\n\nB" gives A, an empty line and B; in "A\r\nB" the pair counts as one break.
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QString TSQLClause::Text() const {
    QString out;
    for (const QString& line : lines_)
        out += line + QLatin1Char('\n');
    return out;
}

void TSQLClause::SetText(const QString& text) {
    lines_ = SplitTextLines(text);
    DropBlankLines();
}

void TSQLClause::Assign(const QStringList& lines) {
    lines_ = lines;
    DropBlankLines();
}

void TSQLClause::DropBlankLines() {
    // Running backwards keeps the indexes still to be visited valid after a removal.
    for (int i = int(lines_.size()) - 1; i >= 0; --i)
        if (IsBlankLine(lines_[i]))
            lines_.removeAt(i);
}

TtvnSQLParser::TtvnSQLParser() {
    // The array's clauses all start as selectlist; position and kind must agree, since Clause uses
    // the enum value as index.
    for (int k = 0; k < kClauseCount; ++k)
        clauses_[k].SetKind(TSQLToken(k));
}

TSQLClause& TtvnSQLParser::Clause(TSQLToken kind) {
    const int k = int(kind);
    // The terminator has a keyword but no clause, so it must not be passed here.
    Q_ASSERT(k >= 0 && k < kClauseCount);
    return clauses_[k];
}

void TtvnSQLParser::SetClause(TSQLToken kind, const QStringList& lines) {
    Clause(kind).Assign(lines);
    Assemble();
}

void TtvnSQLParser::Parse() {
    if (OnBeforeParse)
        OnBeforeParse(this);
    for (TSQLClause& clause : clauses_)
        clause.Clear();

    // Joining with CR LF puts a carriage return after a keyword that ends its line, which the
    // check below accepts.
    const QString text = sql_.join(QStringLiteral("\r\n")).toUpper();

    // Only a keyword's first occurrence counts, and only when a carriage return, a blank or ";"
    // follows it; the keyword is then taken as present.
    std::array<int, kClauseCount> at{};
    for (int k = 0; k < kClauseCount; ++k) {
        const QString keyword = SQLTokenKeyword(TSQLToken(k));
        const int pos = text.indexOf(keyword);
        at[k] = -1;
        if (pos >= 0) {
            const int after = pos + int(keyword.size());
            if (after < text.size()) {
                const QChar c = text[after];
                if (c == QLatin1Char('\r') || c == QLatin1Char(' ') || c == QLatin1Char(';'))
                    at[k] = pos;
            }
        }
    }
    for (int k = 0; k < kClauseCount; ++k) {
        if (at[k] < 0)
            continue;
        // For "SELECT A\r\nFROM T" the keywords stand at 0 and 10: the column list is cut from 6
        // to 10 and becomes the line " A", with its leading blank.
        const int start = at[k] + int(SQLTokenKeyword(TSQLToken(k)).size());
        int stop = int(text.size());
        for (int next = k + 1; next < kClauseCount; ++next) {
            if (at[next] >= 0) {
                stop = at[next];
                break;
            }
        }
        clauses_[k].LoadLines(text.mid(start, std::max(0, stop - start)));
    }

    if (OnAfterParse)
        OnAfterParse(this);
}

const QStringList& TtvnSQLParser::Assemble() {
    // A handler that calls a clause setter here would enter Assemble again.
    if (OnBeforeAssemble)
        OnBeforeAssemble(this);
    sql_.clear();
    for (const TSQLClause& clause : clauses_) {
        if (clause.IsEmpty())
            continue;
        sql_ << clause.Token();
        sql_ << clause.Lines();
    }
    if (OnAfterAssemble)
        OnAfterAssemble(this);
    return sql_;
}
