/*
 * Turns the text form of nested objects into a tree of TTextObject, and writes the same syntax
 * back line by line. ReadComponentText runs a Reader over the text in one pass: Object calls
 * itself for children and Property for the rest, which hands over to Value. These share one cursor
 * and one line counter, and a syntax error throws EmpqError with the line, so no partial tree is
 * returned. TTextWriter works the other way, appending to lines_ while BeginObject and EndObject,
 * which must be called in pairs, track the depth.
 */
#include "querywriter/schema/ComponentText.h"

#include "querywriter/vocabulary/mpqTypes.h"

#include <QLocale>

namespace {

// Does not return, so code after a failed check can count on the condition it tested.
[[noreturn]] void Fail(const QString& what, int line) {
    throw EmpqError(QStringLiteral("Error: %1 (line %2)").arg(what).arg(line));
}

// Keeps references to both strings, so they must outlive the reader. Code that moves at_ over a
// newline must also raise line_, or later errors name the wrong line.
class Reader {
public:
    Reader(const QString& text, const QString& source) : s_(text), source_(source) {}

    // Reads from the keyword through the matching "end". The depth test comes before anything is
    // read, so runaway nesting ends in an error and not in an exhausted stack. The root counts as
    // depth 1.
    TTextObject Object(int depth = 1) {
        SkipSpace();
        const int line = line_;
        if (depth > kMaxComponentTextDepth)
            Fail(source_.isEmpty()
                     ? QStringLiteral("objects nested more than %1 deep").arg(kMaxComponentTextDepth)
                     : QStringLiteral("the file %1 nests objects more than %2 deep; it is not read")
                           .arg(source_)
                           .arg(kMaxComponentTextDepth),
                 line);
        const QString word = Word();
        if (word.compare(u"object", Qt::CaseInsensitive) != 0 && word.compare(u"inherited", Qt::CaseInsensitive) != 0 &&
            word.compare(u"inline", Qt::CaseInsensitive) != 0)
            Fail(QStringLiteral("\"object\" expected, \"%1\" found").arg(word), line);
        TTextObject object;
        object.line = line;
        SkipBlanks();
        // This word is a name or a class, and the colon decides: "object A: TB" gives name A and
        // class TB, while "object TB" gives class TB and an empty name.
        QString first = Word();
        SkipBlanks();
        if (Peek() == u':') {
            ++at_;
            SkipBlanks();
            object.name = first;
            object.className = Word();
        } else {
            object.className = first;
        }
        if (object.className.isEmpty())
            Fail(QStringLiteral("class name expected"), line);
        EndOfLine();
        for (;;) {
            SkipSpace();
            if (AtEnd())
                Fail(QStringLiteral("\"end\" expected for %1").arg(object.className), line_);
            // The word is read just to see what follows. Going back lets Object find its keyword
            // again and Property read a dotted name whole, where Word would stop at the dot.
            const qsizetype mark = at_;
            const int markLine = line_;
            const QString next = Word();
            if (next.compare(u"end", Qt::CaseInsensitive) == 0) {
                EndOfLine();
                return object;
            }
            at_ = mark;
            line_ = markLine;
            if (next.compare(u"object", Qt::CaseInsensitive) == 0 || next.compare(u"inherited", Qt::CaseInsensitive) == 0 ||
                next.compare(u"inline", Qt::CaseInsensitive) == 0) {
                object.children.push_back(Object(depth + 1));
                continue;
            }
            object.properties.push_back(Property());
        }
    }

    void Finish() {
        SkipSpace();
        if (!AtEnd())
            Fail(QStringLiteral("text after the last \"end\""), line_);
    }

private:
    TTextProperty Property() {
        TTextProperty p;
        // Taken before the value, so a value spread over several lines is still reported at the
        // line of its name.
        p.line = line_;
        p.name = DottedName();
        if (p.name.isEmpty())
            Fail(QStringLiteral("property name expected"), line_);
        SkipBlanks();
        if (Peek() != u'=')
            Fail(QStringLiteral("\"=\" expected after %1").arg(p.name), line_);
        ++at_;
        SkipSpace();  // a long text starts on the next line
        p.value = Value();
        EndOfLine();
        return p;
    }

    // The first character picks the kind, and the cursor ends just behind the value. At the end of
    // the text Peek gives a null character, which falls to the last branch and fails there as an
    // empty name.
    TTextValue Value() {
        TTextValue v;
        const QChar c = Peek();
        if (c == u'\'' || c == u'#') {
            v.kind = TTextValue::String;
            v.text = StringExpression();
        } else if (c == u'(') {
            ++at_;
            v.kind = TTextValue::Strings;
            for (;;) {
                SkipSpace();
                if (Peek() == u')') {
                    ++at_;
                    break;
                }
                if (AtEnd())
                    Fail(QStringLiteral("\")\" expected"), line_);
                // Anything but a text would be read as an empty one, over and over.
                if (Peek() != u'\'' && Peek() != u'#')
                    Fail(QStringLiteral("text or \")\" expected, \"%1\" found").arg(Peek()), line_);
                // Entries are parted by white space alone, while "+" joins pieces of one entry:
                // ('a' 'b') gives two strings, ('a' + 'b') gives one.
                v.strings << StringExpression();
            }
        } else if (c == u'{') {
            ++at_;
            v.kind = TTextValue::Binary;
            QString hex;
            for (;;) {
                if (AtEnd())
                    Fail(QStringLiteral("\"}\" expected"), line_);
                const QChar h = s_.at(at_++);
                if (h == u'}')
                    break;
                // This loop steps through the characters itself, so it has to count line breaks
                // too. Blanks and breaks are dropped, and "0A FF" gives the two bytes 0A and FF.
                if (h == u'\n')
                    ++line_;
                else if (h.isLetterOrNumber())
                    hex += h;
            }
            v.bytes = QByteArray::fromHex(hex.toLatin1());
        } else if (c == u'[') {
            ++at_;
            v.kind = TTextValue::Set;
            for (;;) {
                // Blanks do not include newlines, so a set must close on the line where it opens;
                // a break gives an empty member and an error.
                SkipBlanks();
                if (Peek() == u']') {
                    ++at_;
                    break;
                }
                const QString member = Word();
                if (member.isEmpty())
                    Fail(QStringLiteral("\"]\" expected"), line_);
                v.strings << member;
                SkipBlanks();
                if (Peek() == u',')
                    ++at_;
            }
        } else if (c == u'-' || c == u'+' || c.isDigit()) {
            QString number;
            // Gathers the characters a number may hold and leaves the judgement to the conversions
            // below: "1-2" is gathered whole and then refused by both.
            while (!AtEnd() && (s_.at(at_).isDigit() || s_.at(at_) == u'.' || s_.at(at_) == u'-' || s_.at(at_) == u'+' ||
                                s_.at(at_) == u'e' || s_.at(at_) == u'E'))
                number += s_.at(at_++);
            bool ok = false;
            // Integer is tried first. "12" becomes an Integer with number also set to 12.0, while
            // "12.0", "1e3" and whole numbers too big for 64 bits become Float.
            v.integer = number.toLongLong(&ok);
            if (ok) {
                v.kind = TTextValue::Integer;
                v.number = double(v.integer);
            } else {
                v.number = QLocale::c().toDouble(number, &ok);
                if (!ok)
                    Fail(QStringLiteral("number expected, \"%1\" found").arg(number), line_);
                v.kind = TTextValue::Float;
            }
        } else {
            v.kind = TTextValue::Identifier;
            v.text = DottedName();
            if (v.text.isEmpty())
                Fail(QStringLiteral("value expected"), line_);
        }
        return v;
    }

    // Runs of 'text' and #code, joined across lines by "+".
    QString StringExpression() {
        // Pieces that touch are joined too: 'It''s'#33 gives It's! as one text.
        QString out;
        for (;;) {
            const QChar c = Peek();
            if (c == u'\'') {
                ++at_;
                for (;;) {
                    if (AtEnd() || s_.at(at_) == u'\n')
                        Fail(QStringLiteral("unterminated text"), line_);
                    const QChar t = s_.at(at_++);
                    if (t == u'\'') {
                        // The closing quote has been passed already, so a quote directly behind it
                        // means a doubled one, which stands for a single quote inside the text.
                        if (Peek() == u'\'') {
                            out += u'\'';
                            ++at_;
                            continue;
                        }
                        break;
                    }
                    out += t;
                }
            } else if (c == u'#') {
                ++at_;
                QString code;
                while (!AtEnd() && s_.at(at_).isDigit())
                    code += s_.at(at_++);
                bool ok = false;
                // An empty or overflowing code fails here. The number is taken as a whole code
                // point, so one above 65535 becomes a surrogate pair in the result.
                const uint value = code.toUInt(&ok);
                if (!ok)
                    Fail(QStringLiteral("character code expected"), line_);
                out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&value), 1);
            } else {
                break;
            }
            // A "+" at the end of a line continues the text on the next one.
            const qsizetype mark = at_;
            const int markLine = line_;
            SkipBlanks();
            if (Peek() == u'+') {
                ++at_;
                SkipSpace();
                continue;
            }
            // Without a "+" the blanks are given back. The loop then stops at the blank; otherwise
            // it would run on into the next quote and merge two entries of a list.
            at_ = mark;
            line_ = markLine;
        }
        return out;
    }

    // Gives an empty string when no word starts here and does not fail; callers test for that
    // where a word is required.
    QString Word() {
        QString w;
        while (!AtEnd() && (s_.at(at_).isLetterOrNumber() || s_.at(at_) == u'_'))
            w += s_.at(at_++);
        return w;
    }
    QString DottedName() {
        QString w;
        while (!AtEnd() && (s_.at(at_).isLetterOrNumber() || s_.at(at_) == u'_' || s_.at(at_) == u'.'))
            w += s_.at(at_++);
        return w;
    }
    // Stays on the line, so callers can still see where it ends. The carriage return counts as a
    // blank, which lets lines ending in CR LF pass EndOfLine.
    void SkipBlanks() {
        while (!AtEnd() && (s_.at(at_) == u' ' || s_.at(at_) == u'\t' || s_.at(at_) == u'\r'))
            ++at_;
    }
    void SkipSpace() {
        while (!AtEnd() && s_.at(at_).isSpace()) {
            if (s_.at(at_) == u'\n')
                ++line_;
            ++at_;
        }
    }
    // Checks without consuming the newline; the next SkipSpace steps over it and counts it.
    void EndOfLine() {
        SkipBlanks();
        if (!AtEnd() && s_.at(at_) != u'\n')
            Fail(QStringLiteral("end of line expected, \"%1\" found").arg(s_.mid(at_, 20).section(u'\n', 0, 0)), line_);
    }
    QChar Peek() const { return AtEnd() ? QChar() : s_.at(at_); }
    bool AtEnd() const { return at_ >= s_.size(); }

    const QString& s_;
    const QString& source_;
    qsizetype at_ = 0;
    int line_ = 1;
};

}  // namespace

// The text must hold exactly one root object. The source name is used just in the message about
// nesting that is too deep.
TTextObject ReadComponentText(const QString& text, const QString& source) {
    Reader reader(text, source);
    TTextObject root = reader.Object();
    reader.Finish();
    return root;
}

void TTextWriter::BeginObject(const QString& className, const QString& name) {
    lines_ << Indent() + QStringLiteral("object ") + (name.isEmpty() ? QString() : name + QStringLiteral(": ")) + className;
    ++depth_;
}

void TTextWriter::EndObject() {
    // Lowered before the line is built, so "end" lines up with its "object", which was written
    // before the depth went up.
    --depth_;
    lines_ << Indent() + QStringLiteral("end");
}

void TTextWriter::Integer(const QString& name, qint64 value) {
    lines_ << Indent() + name + QStringLiteral(" = ") + QString::number(value);
}

void TTextWriter::Float(const QString& name, double value) {
    // 17 significant digits are enough to get the same double back. The added ".0" keeps the kind:
    // 3 is written as 3.0, since a bare 3 would be read as an Integer.
    QString text = QLocale::c().toString(value, 'g', 17);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    lines_ << Indent() + name + QStringLiteral(" = ") + text;
}

// The value goes out as it is, without quotes, so it must already be in a form that Value can
// read.
void TTextWriter::Identifier(const QString& name, const QString& value) {
    lines_ << Indent() + name + QStringLiteral(" = ") + value;
}

void TTextWriter::Boolean(const QString& name, bool value) {
    Identifier(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

// Control characters, quotes and codes above 127 leave the quoted run and become #code, so "It's"
// is written as 'It'#39's'. Going by code points gives a character above 65535 one number, as
// StringExpression expects.
QString TTextWriter::QuotedString(const QString& value) {
    if (value.isEmpty())
        return QStringLiteral("''");
    QString out;
    bool inRun = false;
    for (const char32_t c : value.toUcs4()) {
        if (c < 32 || c == U'\'' || c > 127) {
            if (inRun) {
                out += u'\'';
                inRun = false;
            }
            out += u'#' + QString::number(uint(c));
        } else {
            if (!inRun) {
                out += u'\'';
                inRun = true;
            }
            out += QChar(char16_t(c));
        }
    }
    if (inRun)
        out += u'\'';
    return out;
}

void TTextWriter::String(const QString& name, const QString& value) {
    if (value.size() <= 64) {
        lines_ << Indent() + name + QStringLiteral(" = ") + QuotedString(value);
        return;
    }
    // The text starts on the next line, which Property allows by skipping white space after "=".
    // 150 characters give pieces of 64, 64 and 22, the first two ending in " +" so they are read
    // as one text.
    lines_ << Indent() + name + QStringLiteral(" = ");
    const QString inner = Indent() + QStringLiteral("  ");
    for (qsizetype at = 0; at < value.size(); at += 64) {
        const bool last = at + 64 >= value.size();
        lines_ << inner + QuotedString(value.mid(at, 64)) + (last ? QString() : QStringLiteral(" +"));
    }
}

void TTextWriter::Strings(const QString& name, const QStringList& value) {
    lines_ << Indent() + name + QStringLiteral(" = (");
    const QString inner = Indent() + QStringLiteral("  ");
    // Entries stand on separate lines without "+", which keeps them separate on reading. The last
    // one carries the bracket; with no entries it goes on the opening line, giving "= ()".
    for (qsizetype i = 0; i < value.size(); ++i)
        lines_ << inner + QuotedString(value.at(i)) + (i + 1 == value.size() ? QStringLiteral(")") : QString());
    if (value.isEmpty())
        lines_.last() += u')';
}

void TTextWriter::Binary(const QString& name, const QByteArray& value) {
    lines_ << Indent() + name + QStringLiteral(" = {");
    const QString inner = Indent() + QStringLiteral("  ");
    const QByteArray hex = value.toHex().toUpper();
    // 64 digits are 32 bytes, so no byte is split between lines: 40 bytes give lines of 64 and 16
    // digits, with the brace on the second.
    for (qsizetype at = 0; at < hex.size(); at += 64)
        lines_ << inner + QString::fromLatin1(hex.mid(at, 64)) + (at + 64 >= hex.size() ? QStringLiteral("}") : QString());
    if (value.isEmpty())
        lines_.last() += u'}';
}
