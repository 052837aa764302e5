/*
 * Cuts SQL lines into a flat list of tokens and puts quotes around names that would not survive as
 * a single word. Tokenize walks each line one character at a time, gathering a word until a
 * symbol, a closing quote or bracket, or the line's end completes it. QuoteName relies on the same
 * symbol set and reserved word lookup, so a change to either alters both where words split and
 * which names get quoted.
 */
#include "querywriter/sql/Tokenizer.h"

#include "querywriter/vocabulary/SqlLiterals.h"
#include "querywriter/vocabulary/WordLists.h"

namespace {

// The 24 one-character symbols that end a word.
bool IsSymbol(QChar c) {
    static const QString symbols = QStringLiteral(" <=>(),.[]\"'@:+-*/!#$%&;");
    return symbols.contains(c);
}

// The 31 one-character words of the keyword list.
bool IsOneCharacterWord(QChar c) { return IsSymbol(c) || QStringLiteral("?\\^{}|~").contains(c); }

// `line` is counted from 0 but `start` from 1, so callers add one to the character index.
TmpqToken MakeToken(bool keyword, int position, int line, int start, const QString& text) {
    TmpqToken t;
    t.IsKeyword = keyword;
    t.Keyword = position;
    t.Line = line;
    t.Start = start;
    t.Length = int(text.size());
    t.Text = text;
    return t;
}

}  // namespace

std::vector<TmpqToken> Tokenize(const QStringList& lines) {
    std::vector<TmpqToken> tokens;
    tokens.reserve(25);
    int parens = 0, brackets = 0;
    // These states and the two counts carry over line ends, so a parenthesis may close on a later
    // line; only `number` is reset per line.
    bool inQuotes = false, inBrackets = false, number = false;
    for (int li = 0; li < lines.size(); ++li) {
        const QString& line = lines.at(li);
        QString buffer;
        int bufferStart = 0;
        const auto flush = [&] {
            if (buffer.isEmpty())
                return;
            tokens.push_back(MakeToken(false, -1, li, bufferStart + 1, buffer));
            buffer.clear();
        };
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            // Quoted or bracketed text is taken whole, so "Order Date" gives three tokens: quote,
            // Order Date, quote. 12.5 stays one token because `number` is still set at the dot.
            if ((inQuotes && c != u'"') || (inBrackets && c != u']') || (number && (c == u',' || c == u'.'))) {
                if (buffer.isEmpty())
                    bufferStart = i;
                buffer += c;
                continue;
            }
            // A number starts with a digit at the start of a word; a digit inside a name (Member_1)
            // keeps the name's dot as a separator of its own.
            number = c.isDigit() && (buffer.isEmpty() || number);
            if (IsSymbol(c)) {
                flush();
                const int start = i + 1;
                QString symbol(c);
                const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
                // The second character is consumed here, otherwise a<=b would give < and = as
                // separate tokens.
                if ((c == u'<' && (next == u'=' || next == u'>')) || (c == u'>' && next == u'=')) {
                    symbol += next;
                    ++i;
                }
                // A blank is a symbol too, so spaces between words become tokens of their own.
                tokens.push_back(MakeToken(true, int(Keywords().indexOf(symbol)), li, start, symbol));
                if (c == u'(') ++parens;
                else if (c == u')') --parens;
                else if (c == u'[') { ++brackets; inBrackets = true; }
                else if (c == u']') { --brackets; inBrackets = false; }
                else if (c == u'"') inQuotes = !inQuotes;
                continue;
            }
            if (buffer.isEmpty())
                bufferStart = i;
            buffer += c;
            const bool wordEnds = i + 1 >= line.size() || IsSymbol(line.at(i + 1));
            if (wordEnds && !inQuotes && !inBrackets) {
                const int reserved = ReservedWordPosition(buffer);
                if (reserved >= 0) {
                    tokens.push_back(MakeToken(true, reserved, li, bufferStart + 1, buffer));
                    // Emptied so that the next flush does not emit the reserved word again as a
                    // plain name.
                    buffer.clear();
                }
            }
        }
        flush();
        number = false;
    }
    if (parens > 0) throw EmpqError(QStringLiteral("Error: Insufficient closing parenthesis"));
    if (parens < 0) throw EmpqError(QStringLiteral("Error: Insufficient opening parenthesis"));
    if (brackets > 0) throw EmpqError(QStringLiteral("Error: Insufficient closing brackets"));
    if (brackets < 0) throw EmpqError(QStringLiteral("Error: Insufficient opening brackets"));
    if (inQuotes) throw EmpqError(QStringLiteral("Error: Insufficient closing quotes"));
    return tokens;
}

QString QuoteName(const QString& name, TmpqQuoteType quote) {
    bool needs = ReservedWordPosition(name) >= 0;
    for (const QChar c : name)
        needs = needs || IsOneCharacterWord(c);
    if (!needs)
        return name;
    if (quote == mpqQuoteBracket) {
        QString inner = name;
        // A closing bracket inside the name is doubled: a]b becomes [a]]b].
        return u'[' + inner.replace(u']', QStringLiteral("]]")) + u']';
    }
    return ApplyQuoteType(name, quote);
}

QString QuoteTableName(const QString& name, TmpqDatabase database, TmpqQuoteType quote) {
    switch (database) {
    case mpqSybase: return name;
    // The name is quoted as a whole: with brackets, orders.db becomes [orders.db].
    case mpqAdvantage: case mpqApollo: case mpqDbase: case mpqDBISAM: case mpqParadox: return QuoteName(name, quote);
    default: break;
    }
    // Each part is judged alone, so the dots stay outside the quotes: sales.Order Details becomes
    // sales.[Order Details] if sales is not reserved.
    QStringList parts = name.split(u'.');
    for (QString& part : parts)
        part = QuoteName(part, quote);
    return parts.join(u'.');
}
