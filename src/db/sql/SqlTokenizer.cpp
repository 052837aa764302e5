/*
 * Cuts SQL text into tokens in one pass from left to right, and separately rewrites double-quoted
 * strings as single-quoted ones. Both walks share the small scanners below, which take a start
 * offset and give back the offset just past the run, or -1 when the text ends first. Tokenize
 * turns that -1 into an ESqlSyntaxError, while SqlDoubleQuotesToSingle copies the rest unchanged.
 * In both walks the order of the tests matters, because comments and prefixed strings begin with
 * characters that would also pass as operators or words.
 */
#include "db/sql/SqlTokenizer.h"

#include <algorithm>
#include <cstring>

namespace {

// Letters are Unicode letters here, so a name may hold accented ones, while IsDigit takes only 0
// to 9. A digit or $ can continue a name but not begin one.
bool IsIdentifierStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsIdentifierPart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsHexDigit(QChar c) {
    return IsDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Keeps error messages short: a text of 31 characters shows its first 27 and three dots, so at
// most 30 stand between the quotes.
QString Describe(const QString& text) {
    QString shown = text.size() > 30 ? text.left(27) + QStringLiteral("...") : text;
    return QLatin1Char('\'') + shown + QLatin1Char('\'');
}

// Scans one quoted run starting at `pos` (which holds `quote`); a doubled quote stands for one.
// Returns the offset just past the closing quote, or -1 when the text ends first.
int ScanQuoted(const QString& text, int pos, QChar quote) {
    int i = pos + 1;
    const int n = text.size();
    while (i < n) {
        if (text[i] == quote) {
            // A doubled quote is stepped over as a pair, so its second half cannot pass for the
            // closing quote. In 'a''b' the pair at offsets 2 and 3 is skipped and the quote at 5
            // closes, giving 6.
            if (i + 1 < n && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return -1;
}

// q'<open>...<close>': returns the offset past the final quote, or -1 when unterminated.
int ScanAlternativeString(const QString& text, int pos) {
    // text[pos] is q or Q, text[pos + 1] is the quote
    const int n = text.size();
    // There must be a character after the quote, since that one chooses the closing delimiter.
    if (pos + 2 >= n)
        return -1;
    const QChar close = SqlAlternativeQuoteClosing(text[pos + 2]);
    // Only the closing delimiter directly followed by a quote ends the string, so a lone quote is
    // plain content: q'{it's}' runs to the end and gives 9.
    for (int i = pos + 3; i + 1 < n; ++i) {
        if (text[i] == close && text[i + 1] == QLatin1Char('\''))
            return i + 2;
    }
    return -1;
}

// Past the end of a comment starting at `pos`, or -1 for an unterminated block comment; `pos` itself
// when no comment starts there.
int SkipComment(const QString& text, int pos) {
    const int n = text.size();
    if (pos + 1 < n && text[pos] == QLatin1Char('-') && text[pos + 1] == QLatin1Char('-')) {
        int i = pos + 2;
        // Stops in front of the line break, leaving it to the caller as a blank. A line comment
        // may also end with the text, so this branch does not give -1.
        while (i < n && text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('\r'))
            ++i;
        return i;
    }
    if (pos + 1 < n && text[pos] == QLatin1Char('/') && text[pos + 1] == QLatin1Char('*')) {
        const int close = text.indexOf(QStringLiteral("*/"), pos + 2);
        return close < 0 ? -1 : close + 2;
    }
    return pos;
}

// Tried before the single characters, otherwise <= would come out as < and =.
const char* const kTwoCharSymbols[] = {"<>", "!=", "^=", "~=", "<=", ">=", "!<",
                                       "^<", "~<", "!>", "^>", "~>", "||"};
// The characters !, ^, ~ and | are missing because they count only as part of a pair. A colon gets
// this far only when no name follows it.
const char kOneCharSymbols[] = "=<>+-*/(),.;[]:";

}  // namespace

QChar SqlAlternativeQuoteClosing(QChar open) {
    switch (open.unicode()) {
    case '(': return QLatin1Char(')');
    case '[': return QLatin1Char(']');
    case '{': return QLatin1Char('}');
    case '<': return QLatin1Char('>');
    default: return open;
    }
}

// Only bare words match, so a quoted name spelled like a keyword is not taken for one.
bool SqlToken::IsWord(const char* word) const {
    return kind == SqlTokenKind::Identifier && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool SqlToken::IsSymbol(const char* symbol) const {
    return kind == SqlTokenKind::Symbol && text == QLatin1String(symbol);
}

QString SqlToken::IdentifierName() const {
    // Cutting one character at each end relies on Tokenize, which makes such a token only after
    // finding its closing quote. "a""b" gives a"b.
    if (kind == SqlTokenKind::QuotedIdentifier)
        return text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text;
}

QString SqlToken::StringValue() const {
    if (kind != SqlTokenKind::String || text.isEmpty())
        return {};
    const QChar first = text[0];
    if (first == QLatin1Char('\'') || first == QLatin1Char('"')) {
        // Only the quote that delimits the string is undoubled: 'O''Brien' gives O'Brien, but two
        // single quotes inside a double-quoted string both stay.
        const QString doubled = QString(first) + first;
        return text.mid(1, text.size() - 2).replace(doubled, QString(first));
    }
    // Three characters go in front and two behind, so q'{text}' gives the four letters of text.
    // Nothing is undoubled, since doubling has no meaning in this form.
    if (first == QLatin1Char('q') || first == QLatin1Char('Q'))
        return text.mid(3, text.size() - 5);
    // The hexadecimal digits come back as written, not decoded: X'4A' gives 4A.
    return text.mid(2, text.size() - 3);  // X'hex'
}

// The two texts go into one arg call, so a %4 inside the first is not mistaken for a place to
// fill. The base class is built before the members, so what() can already be read in the body.
ESqlSyntaxError::ESqlSyntaxError(const QString& expected, const QString& found, int offset, int line,
                                 int column)
    : std::runtime_error(QStringLiteral("SQL syntax error at line %1, column %2: expected %3 but found %4")
                             .arg(line)
                             .arg(column)
                             .arg(expected, found)
                             .toStdString()),
      expected_(expected), found_(found), offset_(offset), line_(line), column_(column) {
    message_ = QString::fromStdString(what());
}

void SqlLineAndColumn(const QString& text, int offset, int& line, int& column) {
    line = 1;
    column = 1;
    const int stop = std::min<int>(offset, text.size());
    for (int i = 0; i < stop; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n')))) {
            ++line;
            column = 1;
        } else if (c != QLatin1Char('\r')) {
            ++column;
        }
    }
}

std::vector<SqlToken> SqlTokenizer::Tokenize(const QString& text, SqlQuoteMode quoteMode) {
    std::vector<SqlToken> tokens;
    const int n = text.size();
    int i = 0;
    int line = 1;
    int lineStart = 0;

    // Must pass over all consumed text, tokens included, because strings and block comments can
    // span lines. It looks at the character after a CR even beyond `to`, so a CR LF split over two
    // calls still counts once.
    auto advanceLines = [&](int from, int to) {
        for (int k = from; k < to; ++k) {
            const QChar c = text[k];
            if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (k + 1 >= n || text[k + 1] != QLatin1Char('\n')))) {
                ++line;
                lineStart = k + 1;
            }
        }
    };
    // Works the position out from the start of the text, because `at` may lie inside a run that
    // line and lineStart have not passed yet. It always throws, so the checks that call it need no
    // return.
    auto fail = [&](const QString& expected, const QString& found, int at) {
        int l = 0, c = 0;
        SqlLineAndColumn(text, at, l, c);
        throw ESqlSyntaxError(expected, found, at, l, c);
    };
    auto push = [&](SqlTokenKind kind, int begin, int end) {
        SqlToken t;
        t.kind = kind;
        t.text = text.mid(begin, end - begin);
        t.begin = begin;
        t.end = end;
        t.line = line;
        // Line and column are taken before advanceLines runs, so a token spanning several lines
        // reports where it starts.
        t.column = begin - lineStart + 1;
        tokens.push_back(std::move(t));
        advanceLines(begin, end);
        i = end;
    };

    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            advanceLines(i, i + 1);
            ++i;
            continue;
        }
        // Comments come before operators, or -- would be read as two minus signs.
        const int afterComment = SkipComment(text, i);
        if (afterComment < 0)
            fail(QStringLiteral("the end of the comment */"), QStringLiteral("end of statement"), i);
        if (afterComment != i) {
            advanceLines(i, afterComment);
            i = afterComment;
            continue;
        }
        // At the end of the text this is a null character, which fails the comparisons below
        // without further bounds checks.
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == QLatin1Char('\'')) {
            const int end = ScanQuoted(text, i, c);
            if (end < 0)
                fail(QStringLiteral("the closing quote of the string"), QStringLiteral("end of statement"), i);
            push(SqlTokenKind::String, i, end);
            continue;
        }
        if (c == QLatin1Char('"')) {
            const int end = ScanQuoted(text, i, c);
            // The mode changes only the token kind and the wording of the error; the run is
            // scanned the same way.
            const bool isString = quoteMode == SqlQuoteMode::DoubleQuoteIsString;
            if (end < 0)
                fail(isString ? QStringLiteral("the closing quote of the string")
                              : QStringLiteral("the closing quote of the name"),
                     QStringLiteral("end of statement"), i);
            push(isString ? SqlTokenKind::String : SqlTokenKind::QuotedIdentifier, i, end);
            continue;
        }
        // The x and q forms must be tested before plain words, or x'41' would become the word x
        // and a string. A name that merely ends in x is consumed whole further down and does not
        // get here.
        if ((c == QLatin1Char('x') || c == QLatin1Char('X')) && next == QLatin1Char('\'')) {
            const int end = ScanQuoted(text, i + 1, next);
            if (end < 0)
                fail(QStringLiteral("the closing quote of the string"), QStringLiteral("end of statement"), i);
            // The range leaves out the prefix and both quotes. For x'4A' at offset 0, end is 5 and
            // two digits are checked; x'' has none and passes as an even count.
            for (int k = i + 2; k < end - 1; ++k)
                if (!IsHexDigit(text[k]))
                    fail(QStringLiteral("a hexadecimal digit"), Describe(text[k]), k);
            // Each byte takes two digits: Firebird refuses x'1'.
            if ((end - 1 - (i + 2)) % 2 != 0)
                fail(QStringLiteral("an even number of hexadecimal digits"), Describe(text.mid(i, end - i)), i);
            push(SqlTokenKind::String, i, end);
            continue;
        }
        if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && next == QLatin1Char('\'')) {
            const int end = ScanAlternativeString(text, i);
            if (end < 0)
                fail(QStringLiteral("the closing delimiter of the string"), QStringLiteral("end of statement"), i);
            push(SqlTokenKind::String, i, end);
            continue;
        }
        if (IsIdentifierStart(c)) {
            int end = i + 1;
            while (end < n && IsIdentifierPart(text[end]))
                ++end;
            push(SqlTokenKind::Identifier, i, end);
            continue;
        }
        // A sign is not part of the number: -5 gives a symbol and a number. A dot starts a number
        // only when a digit follows.
        if (IsDigit(c) || (c == QLatin1Char('.') && IsDigit(next))) {
            int end = i;
            if (c == QLatin1Char('0') && (next == QLatin1Char('x') || next == QLatin1Char('X'))) {
                end = i + 2;
                while (end < n && IsHexDigit(text[end]))
                    ++end;
                if (end == i + 2)
                    fail(QStringLiteral("a hexadecimal digit"), QStringLiteral("'0x'"), i);
            } else {
                while (end < n && IsDigit(text[end]))
                    ++end;
                if (end < n && text[end] == QLatin1Char('.')) {
                    ++end;
                    while (end < n && IsDigit(text[end]))
                        ++end;
                }
                if (end < n && (text[end] == QLatin1Char('e') || text[end] == QLatin1Char('E'))) {
                    // The exponent is tried with a separate offset and kept only if it has a
                    // digit. 1e+3 is one number, while 1e+x gives the number 1, the word e, the
                    // symbol + and the word x.
                    int e = end + 1;
                    if (e < n && (text[e] == QLatin1Char('+') || text[e] == QLatin1Char('-')))
                        ++e;
                    if (e < n && IsDigit(text[e])) {
                        while (e < n && IsDigit(text[e]))
                            ++e;
                        end = e;
                    }
                }
            }
            push(SqlTokenKind::Number, i, end);
            continue;
        }
        if (c == QLatin1Char('?')) {
            push(SqlTokenKind::Parameter, i, i + 1);
            continue;
        }
        // The colon stays in the token text. Before a digit, as in [1:3], it falls through to the
        // symbols.
        if (c == QLatin1Char(':') && i + 1 < n && IsIdentifierStart(next)) {
            int end = i + 2;
            while (end < n && IsIdentifierPart(text[end]))
                ++end;
            push(SqlTokenKind::Parameter, i, end);
            continue;
        }
        bool matched = false;
        if (i + 1 < n) {
            const QString two = text.mid(i, 2);
            for (const char* symbol : kTwoCharSymbols) {
                if (two == QLatin1String(symbol)) {
                    push(SqlTokenKind::Symbol, i, i + 2);
                    matched = true;
                    break;
                }
            }
        }
        if (matched)
            continue;
        // The range is checked before narrowing to char, otherwise U+203D would shrink to 0x3D and
        // pass for an equals sign.
        if (c.unicode() < 128 && std::strchr(kOneCharSymbols, char(c.unicode())) != nullptr) {
            push(SqlTokenKind::Symbol, i, i + 1);
            continue;
        }
        fail(QStringLiteral("a word, a number, a string or an operator"), Describe(QString(c)), i);
    }
    // This closing token stands just past the last character, so the list is not empty even for
    // blank text and an error at the end has a position.
    SqlToken end;
    end.kind = SqlTokenKind::EndOfText;
    end.begin = end.end = n;
    end.line = line;
    end.column = n - lineStart + 1;
    tokens.push_back(end);
    return tokens;
}

bool SqlTokenizer::IsBlank(const QString& text) {
    // The single token is EndOfText. The whole text is read for this, so an unterminated string or
    // comment throws here as well.
    return Tokenize(text).size() == 1;
}

QString SqlDoubleQuotesToSingle(const QString& sql, std::vector<int>* originalOffsets) {
    QString out;
    out.reserve(sql.size() + 8);
    std::vector<int> map;
    const bool wantMap = originalOffsets != nullptr;
    // Whatever is added to the result goes through copy or put, which keep one map entry per
    // character; adding to it directly would shift the later positions.
    auto copy = [&](int from, int to) {
        out += QStringView(sql).mid(from, to - from);
        if (wantMap)
            for (int k = from; k < to; ++k)
                map.push_back(k);
    };
    auto put = [&](QChar c, int from) {
        out += c;
        if (wantMap)
            map.push_back(from);
    };

    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const int afterComment = SkipComment(sql, i);
        // Also true for the -1 of an unterminated comment, which is then copied up to the end.
        if (afterComment != i) {
            const int end = afterComment < 0 ? n : afterComment;
            copy(i, end);
            i = end;
            continue;
        }
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'')) {
            int end = ScanQuoted(sql, i, c);
            if (end < 0)
                end = n;
            copy(i, end);
            i = end;
            continue;
        }
        // Without this branch the scan of q'{it's}' would stop at the inner quote. The x form
        // needs no branch: its x is copied as a word and the rest as an ordinary quoted run.
        if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && next == QLatin1Char('\'')) {
            int end = ScanAlternativeString(sql, i);
            if (end < 0)
                end = n;
            copy(i, end);
            i = end;
            continue;
        }
        if (IsIdentifierPart(c)) {
            // a whole word, so that a q or x inside a name never starts a string
            int end = i + 1;
            while (end < n && IsIdentifierPart(sql[end]))
                ++end;
            copy(i, end);
            i = end;
            continue;
        }
        if (c == QLatin1Char('"')) {
            const int end = ScanQuoted(sql, i, c);
            if (end < 0) {
                copy(i, n);
                i = n;
                continue;
            }
            // As an example, "O'B" becomes 'O''B' with the map 0, 1, 2, 2, 3, 4 and a final 5:
            // both halves of the new pair point at the one quote they came from.
            put(QLatin1Char('\''), i);
            for (int k = i + 1; k < end - 1; ++k) {
                const QChar ch = sql[k];
                // ScanQuoted ended at the first undoubled quote, so one met here has a partner,
                // which is skipped: "a""b" becomes 'a"b'.
                if (ch == QLatin1Char('"')) {  // the first of a doubled quote
                    put(ch, k);
                    ++k;
                } else if (ch == QLatin1Char('\'')) {
                    put(ch, k);
                    put(ch, k);
                } else {
                    put(ch, k);
                }
            }
            put(QLatin1Char('\''), end - 1);
            i = end;
            continue;
        }
        put(c, i);
        ++i;
    }
    if (wantMap) {
        // The extra entry lets an error at the very end of the result be mapped too.
        map.push_back(n);
        *originalOffsets = std::move(map);
    }
    return out;
}
