/*
 * Writes JSON objects as text, member by member, and scans JSON text for its top-level names. The
 * writer collects finished "name":value pieces and joins them with commas on demand, so a name
 * added twice appears twice.
 */
#include "comms/gateways/OrderedJson.h"

#include "components/json/JsonUtils.h"

namespace {
QString Quoted(const QString& value) { return u'"' + JsonEscape(value) + u'"'; }
}  // namespace

TOrderedJsonObject& TOrderedJsonObject::Add(const QString& name, const QString& value) {
    members_ << Quoted(name) + u':' + Quoted(value);
    return *this;
}

TOrderedJsonObject& TOrderedJsonObject::Add(const QString& name, const QStringList& values) {
    QStringList items;
    for (const QString& value : values)
        items << Quoted(value);
    members_ << Quoted(name) + QStringLiteral(":[") + items.join(u',') + u']';
    return *this;
}

// The text goes in unescaped and unchecked, so the caller must pass one complete JSON value.
TOrderedJsonObject& TOrderedJsonObject::AddRaw(const QString& name, const QString& jsonText) {
    members_ << Quoted(name) + u':' + jsonText;
    return *this;
}

QString TOrderedJsonObject::Text() const { return u'{' + members_.join(u',') + u'}'; }

QByteArray TOrderedJsonObject::Bytes() const { return Text().toUtf8(); }

// Tracks nesting depth and whether the next string at depth 1 is a name. For {"a":{"b":1},"c":"d"}
// it returns a and c: b lies at depth 2, and d follows a name with no comma between.
QStringList JsonMemberNamesInOrder(const QString& text) {
    QStringList names;
    int depth = 0;
    bool inString = false, escaped = false, expectName = false;
    QString current;
    for (QChar c : text) {
        if (inString) {
            // The character after a backslash is taken here, so an escaped quote doesn't end the
            // string.
            if (escaped) {
                escaped = false;
                if (depth == 1 && expectName)
                    current += c;
            } else if (c == u'\\') {
                escaped = true;
            } else if (c == u'"') {
                inString = false;
                if (depth == 1 && expectName) {
                    names << current;
                    expectName = false;
                }
            } else if (depth == 1 && expectName) {
                current += c;
            }
            continue;
        }
        if (c == u'"') {
            inString = true;
            current.clear();
        } else if (c == u'{' || c == u'[') {
            if (++depth == 1)
                expectName = c == u'{';
        } else if (c == u'}' || c == u']') {
            --depth;
        } else if (c == u',' && depth == 1) {
            expectName = true;
        }
    }
    return names;
}
