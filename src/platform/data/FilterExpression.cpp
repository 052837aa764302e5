/*
 * Turns a filter text into a tree of test nodes and judges records with it. The text is cut into
 * tokens, a recursive descent parser builds the tree from them, and the leaves point at the data
 * set's fields, so those fields must outlive the tree. A tree can be asked through the fields of
 * the current record, or directly on stored row values, singly or in batches. The row tests may
 * answer -1, which the AND, OR and NOT nodes carry upward unless another operand settles the
 * result.
 */
#include "platform/data/FilterExpression.h"

#include "platform/data/ClientRow.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/RowData.h"

#include <algorithm>
#include <vector>

#include <emmintrin.h>

namespace {

// Keywords such as AND, IN and NULL have no kind of their own: they arrive as Name, and the parser
// tells them apart by their text.
enum class Tok { Name, String, Number, Op, LParen, RParen, Comma, End };

struct Token {
    Tok kind;
    QString text;
};

[[noreturn]] void SyntaxError(const QString& filter, const QString& detail) {
    DatabaseError(QStringLiteral("Invalid filter expression '%1': %2").arg(filter, detail));
}

std::vector<Token> Tokenize(const QString& s) {
    std::vector<Token> out;
    qsizetype i = 0, n = s.size();
    while (i < n) {
        QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'(') {
            out.push_back({Tok::LParen, QStringLiteral("(")});
            ++i;
        } else if (c == u')') {
            out.push_back({Tok::RParen, QStringLiteral(")")});
            ++i;
        } else if (c == u',') {
            out.push_back({Tok::Comma, QStringLiteral(",")});
            ++i;
        } else if (c == u'\'' || c == u'"') {
            // Two quotes of the opening kind stand for one, so 'O''Brien' gives O'Brien; the other
            // kind of quote is an ordinary character inside the text.
            QString text;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                text += s[j++];
            }
            if (!closed)
                SyntaxError(s, QStringLiteral("unterminated text"));
            out.push_back({Tok::String, text});
            i = j + 1;
        } else if (c == u'[') {
            qsizetype end = s.indexOf(u']', i + 1);
            if (end < 0)
                SyntaxError(s, QStringLiteral("missing ]"));
            out.push_back({Tok::Name, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
            QString op(c);
            if (i + 1 < n && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>')))
                op += s[i + 1];
            if (op == u"!")
                SyntaxError(s, QStringLiteral("unexpected !"));
            i += op.size();
            if (op == u"!=")
                op = QStringLiteral("<>");
            out.push_back({Tok::Op, op});
        } else if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && i + 1 < n && (s[i + 1].isDigit() || s[i + 1] == u'.') &&
                                   (out.empty() || out.back().kind == Tok::Op || out.back().kind == Tok::LParen ||
                                    out.back().kind == Tok::Comma))) {
            // A sign or leading point starts a number only where a value can stand: at the start
            // or after an operator, ( or comma. ID = -5 gives the number -5, while the minus in
            // A-5 is an unexpected character. The run takes digits and points in any order;
            // whether they form a value is left to the conversion to the field's type.
            qsizetype j = i + 1;
            while (j < n && (s[j].isDigit() || s[j] == u'.'))
                ++j;
            out.push_back({Tok::Number, s.mid(i, j - i)});
            i = j;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'$' || s[j] == u'.'))
                ++j;
            out.push_back({Tok::Name, s.mid(i, j - i)});
            i = j;
        } else {
            SyntaxError(s, QStringLiteral("unexpected '%1'").arg(c));
        }
    }
    out.push_back({Tok::End, QString()});
    return out;
}

class Node : public TFilterExpression {};

// The tri-state answers of TestRow combined.
int And3(int a, int b) { return a == 0 || b == 0 ? 0 : (a < 0 || b < 0 ? -1 : 1); }
// A 1 settles the OR even beside a -1, so Or3(-1, 1) is 1, while Or3(-1, 0) stays -1 because the
// undecided side could still pass.
int Or3(int a, int b) { return a == 1 || b == 1 ? 1 : (a < 0 || b < 0 ? -1 : 0); }

// `b`'s answers combined into `out` row by row. Apart from TestBoth so that its buffer is on the
// stack only while `b` is tested: an IN list is a chain of ORs as deep as the list is long.
[[gnu::noinline]] void CombineWith(const TFilterExpression& b, TClientRow* const* rows, int n, qint8* out,
                                   int (*combine)(int, int)) {
    // The buffer holds kRowsPerPass answers, so n must not exceed that.
    qint8 second[TFilterExpression::kRowsPerPass];
    b.TestRows(rows, n, second);
    for (int i = 0; i < n; ++i)
        out[i] = qint8(combine(out[i], second[i]));
}

// Both sides' answers over the same rows, combined row by row.
void TestBoth(const TFilterExpression& a, const TFilterExpression& b, TClientRow* const* rows, int n, qint8* out,
              int (*combine)(int, int)) {
    a.TestRows(rows, n, out);
    CombineWith(b, rows, n, out, combine);
}

class AndNode : public Node {
public:
    AndNode(std::unique_ptr<TFilterExpression> a, std::unique_ptr<TFilterExpression> b) : a_(std::move(a)), b_(std::move(b)) {}
    bool Evaluate() const override { return a_->Evaluate() && b_->Evaluate(); }
    int TestRow(const TRowData& row) const override {
        const int a = a_->TestRow(row);
        // A -1 on the left is not final, since a 0 on the right still settles the row; only a left
        // 0 skips the second test.
        return a == 0 ? 0 : And3(a, b_->TestRow(row));
    }
    void TestRows(TClientRow* const* rows, int n, qint8* out) const override {
        TestBoth(*a_, *b_, rows, n, out, And3);
    }
private:
    std::unique_ptr<TFilterExpression> a_, b_;
};

class OrNode : public Node {
public:
    OrNode(std::unique_ptr<TFilterExpression> a, std::unique_ptr<TFilterExpression> b) : a_(std::move(a)), b_(std::move(b)) {}
    bool Evaluate() const override { return a_->Evaluate() || b_->Evaluate(); }
    int TestRow(const TRowData& row) const override {
        const int a = a_->TestRow(row);
        return a == 1 ? 1 : Or3(a, b_->TestRow(row));
    }
    void TestRows(TClientRow* const* rows, int n, qint8* out) const override {
        TestBoth(*a_, *b_, rows, n, out, Or3);
    }
private:
    std::unique_ptr<TFilterExpression> a_, b_;
};

class NotNode : public Node {
public:
    explicit NotNode(std::unique_ptr<TFilterExpression> a) : a_(std::move(a)) {}
    bool Evaluate() const override { return !a_->Evaluate(); }
    int TestRow(const TRowData& row) const override {
        const int a = a_->TestRow(row);
        // The -1 has to be kept apart, since 1 - (-1) would give 2. A comparison that meets NULL
        // answers 0, so NOT makes it pass: a row whose NAME is NULL gets through NOT NAME = 'A'.
        return a < 0 ? -1 : 1 - a;
    }
    void TestRows(TClientRow* const* rows, int n, qint8* out) const override {
        a_->TestRows(rows, n, out);
        for (int i = 0; i < n; ++i)
            out[i] = qint8(out[i] < 0 ? -1 : 1 - out[i]);
    }
private:
    std::unique_ptr<TFilterExpression> a_;
};

// Serves FIELD IS [NOT] NULL as well as the = NULL and <> NULL spellings. Comparing with negate_
// flips the result: for IS NOT NULL, a NULL cell gives true != true, which fails.
class NullNode : public Node {
public:
    NullNode(TField* f, bool negate) : field_(f), negate_(negate) {}
    bool Evaluate() const override { return field_->IsNull() != negate_; }
    int TestRow(const TRowData& row) const override {
        const int slot = SlotOf(*field_);
        return slot < 0 ? -1 : (row.IsNull(slot) != negate_ ? 1 : 0);
    }
    void TestRows(TClientRow* const* rows, int n, qint8* out) const override {
        const int slot = SlotOf(*field_);
        if (slot < 0) {
            std::fill_n(out, n, qint8(-1));
            return;
        }
        TRowData::NullRows(rows, n, slot, out);
        if (negate_)
            for (int i = 0; i < n; ++i)
                out[i] = qint8(1 - out[i]);
    }
private:
    TField* field_;
    bool negate_;
};

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

// Compares one field with one literal. The constructor settles what a row can be judged on:
// starts-with tests and case-sensitive text equality use literalText_, integer comparisons use
// integer_, and the rest, such as dates, money or text ordering, answer -1 and are left to
// Evaluate.
class CompareNode : public Node {
public:
    CompareNode(TField* f, Op op, QVariant literal, bool startsWith, bool ci)
        : field_(f), op_(op), literal_(std::move(literal)), startsWith_(startsWith), ci_(ci) {
        if (startsWith_ || (IsTextType(field_->DataType()) && !ci_ && (op_ == Op::Eq || op_ == Op::Ne)))
            literalText_ = literal_.toString();
        const int id = literal_.typeId();
        integerLiteral_ = IsIntegerType(field_->DataType()) && (id == QMetaType::Int || id == QMetaType::LongLong);
        if (integerLiteral_)
            integer_ = literal_.toLongLong();
    }

    // What a row's cell answers without a field: a text tested for equality or a start, an integer
    // compared; anything else goes through the field.
    int TestRow(const TRowData& row) const override {
        // The expression lives for one opening of its data set, in which the field keeps its slot.
        if (slot_ == kSlotUnknown)
            slot_ = SlotOf(*field_);
        const int slot = slot_;
        if (slot < 0)
            return -1;
        if (startsWith_ || !literalText_.isNull()) {
            const int m = row.MatchText(slot, literalText_, ci_ ? Qt::CaseInsensitive : Qt::CaseSensitive, startsWith_);
            // A negative answer covers both NULL and a cell that could not be matched as text.
            // NULL fails for = and for <> alike; the other case goes to the field.
            if (m < 0)
                return row.IsNull(slot) ? 0 : -1;
            return (op_ == Op::Ne ? m == 0 : m == 1) ? 1 : 0;
        }
        if (integerLiteral_) {
            qint64 n;
            // A cell that cannot be read as an integer is left to the field. NULL is ruled out
            // before n is used and fails every operator, <> included.
            if (!row.ReadLargeInt(slot, n))
                return -1;
            if (row.IsNull(slot))
                return 0;
            return Holds(n);
        }
        return -1;
    }

    // TestRow over many rows: the cells read in one pass, then the answers worked out from them.
    void TestRows(TClientRow* const* rows, int n, qint8* out) const override {
        if (slot_ == kSlotUnknown)
            slot_ = SlotOf(*field_);
        const int slot = slot_;
        if (slot < 0) {
            std::fill_n(out, n, qint8(-1));
        } else if (startsWith_ || !literalText_.isNull()) {
            TRowData::MatchTextRows(rows, n, slot, literalText_, ci_ ? Qt::CaseInsensitive : Qt::CaseSensitive,
                                    startsWith_, out);
            // Each cell's answer (-1, 0, 1 or NULL) made the row's by a table, without a branch; the
            // operator read once (a store through `out` could change any member as far as the
            // compiler knows).
            static_assert(TRowData::kCellNull == 2, "the answers run from -1 to 2");
            const bool ne = op_ == Op::Ne;
            // Indexed by the answer plus 1, so -1, 0, 1 and 2 fall on entries 0 to 3. The last
            // entry makes NULL fail for both operators.
            const qint8 answer[4] = {-1, qint8(ne ? 1 : 0), qint8(ne ? 0 : 1), 0};
            // Sixteen answers at a time: NULL (2) becomes 0; for <> a match and a miss swap, and a
            // cell that needs the field (-1) stays -1.
            const __m128i two = _mm_set1_epi8(2), one = _mm_set1_epi8(1), zero = _mm_setzero_si128();
            int i = 0;
            // With n = 20 this loop takes rows 0 to 15 and the plain loop below takes the last
            // four. Loads and stores are the unaligned kind because out may start at any address.
            for (; i + 16 <= n; i += 16) {
                const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
                const __m128i null = _mm_cmpeq_epi8(m, two);
                __m128i r;
                if (ne) {
                    const __m128i field = _mm_cmpgt_epi8(zero, m);
                    // For m = -1, 0, 1, 2 the exclusive or gives -2, 1, 0, 3. The mask clears the
                    // first and last, and or-ing in field, all ones where m is negative, restores
                    // the -1. The result is -1, 1, 0, 0, the same as the table gives.
                    r = _mm_or_si128(field, _mm_andnot_si128(_mm_or_si128(null, field), _mm_xor_si128(m, one)));
                } else {
                    r = _mm_andnot_si128(null, m);
                }
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), r);
            }
            for (; i < n; ++i)
                out[i] = answer[(out[i] + 1) & 3];
        } else if (integerLiteral_) {
            qint64 values[kRowsPerPass];
            TRowData::IntegerRows(rows, n, slot, values, out);
            // At this point a 1 means that the value was read, not that the row passes, so
            // values[i] is used just there. A -1 stays as it is.
            for (int i = 0; i < n; ++i)
                if (out[i] == 1)
                    out[i] = qint8(Holds(values[i]));
                else if (out[i] == TRowData::kCellNull)
                    out[i] = 0;
        } else {
            std::fill_n(out, n, qint8(-1));
        }
    }

    bool Evaluate() const override {
        if (startsWith_) {
            if (field_->IsNull())
                return false;
            // The field's text form is used whatever its type, so a pattern such as '12*' can also
            // be asked of a number field.
            bool match = field_->AsString().startsWith(literal_.toString(), ci_ ? Qt::CaseInsensitive : Qt::CaseSensitive);
            return op_ == Op::Ne ? !match : match;
        }
        int c = 0;
        const bool text = IsTextType(field_->DataType());
        // Text types are all compared as ftString, and case is ignored for text alone. When
        // CompareValue returns false the record fails, whichever operator was asked.
        if (!field_->CompareValue(literal_, text ? TFieldType::ftString : field_->DataType(), text && ci_, c))
            return false;
        switch (op_) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        case Op::Ge: return c >= 0;
        }
        return false;
    }

private:
    // The integer comparison with the literal.
    bool Holds(qint64 n) const {
        switch (op_) {
        case Op::Eq: return n == integer_;
        case Op::Ne: return n != integer_;
        case Op::Lt: return n < integer_;
        case Op::Gt: return n > integer_;
        case Op::Le: return n <= integer_;
        case Op::Ge: return n >= integer_;
        }
        return false;
    }

    TField* field_;
    Op op_;
    QVariant literal_;
    bool startsWith_;
    bool ci_;
    QString literalText_;  // null unless the text test above applies
    // Differs from -1, which SlotOf gives for a field with no place in the row, so that answer is
    // remembered too and not asked for again.
    static constexpr int kSlotUnknown = -2;
    mutable int slot_ = kSlotUnknown;
    bool integerLiteral_ = false;
    qint64 integer_ = 0;
};

}  // namespace

// Row-by-row default for an expression without a batch test of its own; the nodes above all
// override it.
void TFilterExpression::TestRows(TClientRow* const* rows, int n, qint8* out) const {
    for (int i = 0; i < n; ++i)
        out[i] = qint8(TestRow(rows[i]->Values));
}

// A field with a calcSlot_ gets -1 whatever its rowSlot_ holds, which makes the leaf nodes hand
// the row back to be judged by Evaluate.
int TFilterExpression::SlotOf(const TField& field) { return field.calcSlot_ >= 0 ? -1 : field.rowSlot_; }

namespace {

// Recursive descent with one token of look-ahead, used for a single parse. Precedence comes from
// the nesting of the methods: A = 1 OR B = 2 AND C = 3 becomes Or(A, And(B, C)), as Expr joins
// what Term has already bound together.
class Parser {
public:
    Parser(const QString& text, const TDataSet& ds, bool ci, bool partial)
        : text_(text), ds_(ds), ci_(ci), partial_(partial), toks_(Tokenize(text)) {}

    std::unique_ptr<TFilterExpression> Parse() {
        auto e = Expr();
        // A complete expression may have text left after it, as in A = 1 ), which must not be
        // ignored. A blank filter fails earlier, in Compare, so callers need to have some text to
        // parse.
        if (Peek().kind != Tok::End)
            SyntaxError(text_, QStringLiteral("unexpected '%1'").arg(Peek().text));
        return e;
    }

private:
    const Token& Peek() const { return toks_[pos_]; }
    // Returns a copy and steps on. Where a value is missing at the end of the text, this takes the
    // End token, and the kind check that follows raises before anything peeks past it.
    Token Take() { return toks_[pos_++]; }
    bool IsKeyword(const char* word) const {
        return Peek().kind == Tok::Name && Peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<TFilterExpression> Expr() {
        auto left = Term();
        while (IsKeyword("OR")) {
            Take();
            left = std::make_unique<OrNode>(std::move(left), Term());
        }
        return left;
    }

    std::unique_ptr<TFilterExpression> Term() {
        auto left = Factor();
        while (IsKeyword("AND")) {
            Take();
            left = std::make_unique<AndNode>(std::move(left), Factor());
        }
        return left;
    }

    std::unique_ptr<TFilterExpression> Factor() {
        if (IsKeyword("NOT")) {
            Take();
            // NOT takes a single factor, so NOT A = 1 AND B = 2 negates just the first comparison.
            return std::make_unique<NotNode>(Factor());
        }
        if (Peek().kind == Tok::LParen) {
            Take();
            auto e = Expr();
            if (Peek().kind != Tok::RParen)
                SyntaxError(text_, QStringLiteral("missing )"));
            Take();
            return e;
        }
        return Compare();
    }

    std::unique_ptr<TFilterExpression> Compare() {
        if (Peek().kind != Tok::Name)
            SyntaxError(text_, QStringLiteral("field name expected"));
        QString name = Take().text;
        TField* field = ds_.FindField(name);
        if (!field)
            DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        if (IsKeyword("IS")) {
            Take();
            bool negate = false;
            if (IsKeyword("NOT")) {
                Take();
                negate = true;
            }
            if (!IsKeyword("NULL"))
                SyntaxError(text_, QStringLiteral("NULL expected"));
            Take();
            return std::make_unique<NullNode>(field, negate);
        }
        if (IsKeyword("IN"))
            return InList(field, name);
        if (Peek().kind != Tok::Op)
            SyntaxError(text_, QStringLiteral("comparison expected after %1").arg(name));
        QString opText = Take().text;
        // Tokenize has already turned != into <>. A doubled == arrives as one operator and ends in
        // the last branch, where Op::Eq only gives the conditional its type, since SyntaxError
        // does not return.
        Op op = opText == u"=" ? Op::Eq
              : opText == u"<>" ? Op::Ne
              : opText == u"<" ? Op::Lt
              : opText == u">" ? Op::Gt
              : opText == u"<=" ? Op::Le
              : opText == u">=" ? Op::Ge
              : (SyntaxError(text_, QStringLiteral("unknown operator %1").arg(opText)), Op::Eq);
        // = NULL means IS NULL here, unlike standard SQL, where it matches nothing. It is tested
        // before the literal because NULL arrives as a Name token, which the literal check
        // refuses.
        if (IsKeyword("NULL")) {
            Take();
            if (op != Op::Eq && op != Op::Ne)
                SyntaxError(text_, QStringLiteral("NULL compares only with = or <>"));
            return std::make_unique<NullNode>(field, op == Op::Ne);
        }
        // A literal may stand in parentheses: MEMBER_TYPE_CODE =('A').
        const bool parenthesized = Peek().kind == Tok::LParen;
        if (parenthesized)
            Take();
        Token lit = Take();
        if (lit.kind != Tok::String && lit.kind != Tok::Number)
            SyntaxError(text_, QStringLiteral("value expected after %1 %2").arg(name, opText));
        if (parenthesized) {
            if (Peek().kind != Tok::RParen)
                SyntaxError(text_, QStringLiteral("missing ) after the value of %1").arg(name));
            Take();
        }
        QString text = lit.text;
        bool startsWith = false;
        // The * counts only in quoted text with = or <>; with < or > it is an ordinary character.
        // NAME = 'Sm*' keeps Sm. The shortened text bypasses LiteralValue because the beginning of
        // a date or number need not convert to the field's type.
        if (lit.kind == Tok::String && partial_ && text.endsWith(u'*') && (op == Op::Eq || op == Op::Ne)) {
            startsWith = true;
            text.chop(1);
            return std::make_unique<CompareNode>(field, op, text, true, ci_);
        }
        return std::make_unique<CompareNode>(field, op, LiteralValue(field, name, text), startsWith, ci_);
    }

    // FIELD IN (literal, ...): true when the field equals one of the literals (no pattern in the list).
    std::unique_ptr<TFilterExpression> InList(TField* field, const QString& name) {
        Take();
        if (Peek().kind != Tok::LParen)
            SyntaxError(text_, QStringLiteral("( expected after %1 IN").arg(name));
        Take();
        // Null until the first literal is in. The loop demands a literal before it looks for ), so
        // IN () raises and the returned tree is not null.
        std::unique_ptr<TFilterExpression> any;
        for (;;) {
            Token lit = Take();
            if (lit.kind != Tok::String && lit.kind != Tok::Number)
                SyntaxError(text_, QStringLiteral("value expected in the list of %1").arg(name));
            std::unique_ptr<TFilterExpression> one =
                std::make_unique<CompareNode>(field, Op::Eq, LiteralValue(field, name, lit.text), false, ci_);
            // The chain grows on its left side, Or(Or(x, y), z), the side that TestBoth descends
            // into without a buffer on the stack.
            if (any)
                any = std::make_unique<OrNode>(std::move(any), std::move(one));
            else
                any = std::move(one);
            if (Peek().kind == Tok::Comma) {
                Take();
                continue;
            }
            if (Peek().kind != Tok::RParen)
                SyntaxError(text_, QStringLiteral("missing ) after the list of %1").arg(name));
            Take();
            return any;
        }
    }

    // A literal as the field's type holds it.
    QVariant LiteralValue(TField* field, const QString& name, const QString& text) {
        // Text fields keep the literal as written, even an unquoted number: CODE = 007 compares
        // with 007, not 7.
        if (IsTextType(field->DataType()))
            return text;
        QVariant value;
        try {
            // The conversion throws standard exceptions, which become the database error that
            // callers of Parse expect. The literal 40000 for an ftSmallint field ends up there,
            // being above 32767.
            value = ConvertToFieldType(text, field->DataType());
        } catch (const std::exception&) {
            DatabaseError(QStringLiteral("Invalid filter expression '%1': '%2' is not a valid value for field '%3'")
                              .arg(text_, text, field->FieldName()));
        }
        // Blank text converts to NULL for a type that is not text. It is refused so that no
        // comparison is built against NULL; the keyword NULL asks for that.
        if (!value.isValid())
            SyntaxError(text_, QStringLiteral("empty value for %1").arg(name));
        return value;
    }

    QString text_;
    const TDataSet& ds_;
    bool ci_, partial_;
    std::vector<Token> toks_;
    size_t pos_ = 0;
};

}  // namespace

QString FilterQuoted(const QString& text) {
    QString out = text;
    // O'Brien becomes 'O''Brien', which Tokenize folds back to the same text.
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

// The parser lives for this call alone; the tree it returns belongs to the caller and keeps field
// pointers and literals, not the filter text.
std::unique_ptr<TFilterExpression> TFilterExpression::Parse(const QString& text, const TDataSet& dataSet,
                                                            bool caseInsensitive, bool partialCompare) {
    return Parser(text, dataSet, caseInsensitive, partialCompare).Parse();
}
