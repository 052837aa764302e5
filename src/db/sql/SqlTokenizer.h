#pragma once
// The lexical layer of our SQL parser: turns Firebird SQL text into tokens that remember where they
// stand in the text, so that the parser can report positions and the writer can copy untouched source
// text back verbatim. Comments and blanks are not tokens; they stay in the gaps between tokens.
#include "db/DbExport.h"

#include <QString>
#include <stdexcept>
#include <vector>

// How a double-quoted run of text reads. The program's own statements are dialect 1, where a double
// quote delimits a string; dialect 3 reads it as a quoted identifier.
enum class SqlQuoteMode {
    DoubleQuoteIsString,
    DoubleQuoteIsIdentifier,
};

enum class SqlTokenKind {
    EndOfText,
    Identifier,        // a bare word: a name or a keyword (keywords are told apart by the parser)
    QuotedIdentifier,  // "Name" (dialect 3 only)
    String,            // 'text', X'hex', q'{text}' and, in dialect 1, "text"
    Number,            // 12, 1.5, .5, 1e3, 0x1F
    Parameter,         // ? or :name
    Symbol,            // operators and punctuation: = <> != ^= ~= <= >= !< ^< ~< !> ^> ~> || ( ) , . ; + - * / < >
};

struct OSTRIVO_DB_EXPORT SqlToken {
    SqlTokenKind kind = SqlTokenKind::EndOfText;
    QString text;      // exactly as written (quotes included for strings and quoted identifiers)
    int begin = 0;     // offset of the first character in the text
    int end = 0;       // offset just past the last character
    int line = 1;      // 1-based
    int column = 1;    // 1-based

    // A bare word equal to `word`, without regard to case.
    bool IsWord(const char* word) const;
    bool IsSymbol(const char* symbol) const;
    // The name a (possibly quoted) identifier stands for: bare words as written, quoted ones without
    // their quotes and with doubled quotes undone.
    QString IdentifierName() const;
    // The value of a string token (quotes removed, doubled quotes undone); empty for other kinds.
    QString StringValue() const;
};

// A statement that cannot be read: the message names the line and column (1-based, in the text the
// caller gave) and what was expected there.
class OSTRIVO_DB_EXPORT ESqlSyntaxError : public std::runtime_error {
public:
    ESqlSyntaxError(const QString& expected, const QString& found, int offset, int line, int column);

    QString Message() const { return message_; }
    QString Expected() const { return expected_; }
    QString Found() const { return found_; }
    int Offset() const { return offset_; }
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    QString message_;
    QString expected_;
    QString found_;
    int offset_ = 0;
    int line_ = 0;
    int column_ = 0;
};

// The closing delimiter of an alternative string q'<open>...<close>': the matching bracket, or the
// character itself.
OSTRIVO_DB_EXPORT QChar SqlAlternativeQuoteClosing(QChar open);

// The line and column (1-based) of an offset in a text.
OSTRIVO_DB_EXPORT void SqlLineAndColumn(const QString& text, int offset, int& line, int& column);

class OSTRIVO_DB_EXPORT SqlTokenizer {
public:
    // Reads the whole text at once; throws ESqlSyntaxError on an unterminated string, quoted name or
    // comment, or a character that SQL does not use. The last token is always EndOfText.
    static std::vector<SqlToken> Tokenize(const QString& text,
                                          SqlQuoteMode quoteMode = SqlQuoteMode::DoubleQuoteIsString);

    // True when the text holds no token at all (only blanks and comments).
    static bool IsBlank(const QString& text);
};

// Rewrites every double-quoted string of a statement as a single-quoted one ("SMITH" becomes 'SMITH',
// "O'Brien" becomes 'O''Brien'). Single-quoted literals and comments are copied untouched, so a double
// quote inside 'x"y' survives. When `originalOffsets` is given it receives, for every offset of the
// result (and one past its end), the offset in `sql` it came from, so that errors can name positions
// in the caller's text. An unterminated double quote is left as it stands for the tokenizer to report.
OSTRIVO_DB_EXPORT QString SqlDoubleQuotesToSingle(const QString& sql, std::vector<int>* originalOffsets = nullptr);
