#pragma once
// The text form in which the writer's files keep their objects: "object Class" blocks with
// "name = value" lines, nested by two blanks, closed by "end". The reader builds a tree of blocks and
// values; the objects take their properties and children from it (PersistentObject.h).
#include "querywriter/QuerywriterExport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

struct OSTRIVO_QUERYWRITER_EXPORT TTextValue {
    enum Kind { Integer, Float, Identifier, String, Strings, Binary, Set };
    Kind kind = Identifier;
    qint64 integer = 0;
    double number = 0;
    QString text;         // identifier, string
    QStringList strings;  // string list, set members
    QByteArray bytes;
};

struct OSTRIVO_QUERYWRITER_EXPORT TTextProperty {
    QString name;
    TTextValue value;
    int line = 0;
};

struct OSTRIVO_QUERYWRITER_EXPORT TTextObject {
    QString name;  // empty for the writer's own objects
    QString className;
    int line = 0;
    std::vector<TTextProperty> properties;
    std::vector<TTextObject> children;
};

// The deepest nesting of objects a file may hold. The writer's own files nest a few levels; a file
// nested deeper is damaged or hostile, and reading it on would run the reader out of stack.
inline constexpr int kMaxComponentTextDepth = 64;

// Reads one object block (and what it holds). Text that does not follow the form raises EmpqError
// "Error: " + what was wrong + " (line n)"; objects nested deeper than kMaxComponentTextDepth are
// refused the same way, naming `source` (the file) when one is given.
OSTRIVO_QUERYWRITER_EXPORT TTextObject ReadComponentText(const QString& text, const QString& source = QString());

class OSTRIVO_QUERYWRITER_EXPORT TTextWriter {
public:
    void BeginObject(const QString& className, const QString& name = QString());
    void EndObject();
    void Integer(const QString& name, qint64 value);
    void Float(const QString& name, double value);
    void Identifier(const QString& name, const QString& value);
    void Boolean(const QString& name, bool value);
    void String(const QString& name, const QString& value);
    void Strings(const QString& name, const QStringList& value);
    void Binary(const QString& name, const QByteArray& value);
    QString Text() const { return lines_.join(u'\n') + u'\n'; }
    const QStringList& Lines() const { return lines_; }

    // A text as the form quotes it: runs in apostrophes, control characters, the apostrophe and
    // characters above 127 as "#" + code; an empty text as ''.
    static QString QuotedString(const QString& value);

private:
    QString Indent() const { return QString(depth_ * 2, u' '); }
    QStringList lines_;
    int depth_ = 0;
};
