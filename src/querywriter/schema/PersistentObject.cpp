/*
 * Turns objects into component text and fills them from a parsed tree of blocks. Writing runs from
 * ToText through WriteTo, which brackets the virtual property and child hooks with a begin and an
 * end. Reading runs through ReadFrom, which offers the block's values to ReadProperty, gets child
 * objects from CreateChild and recurses into them. The set of registered class names is shared by
 * the whole process and must be filled before a block with children is read.
 */
#include "querywriter/schema/PersistentObject.h"

#include "querywriter/vocabulary/mpqTypes.h"

#include <QSet>

TmpqPersistent::~TmpqPersistent() = default;

void TmpqPersistent::WriteChildren(TTextWriter&) const {}

// The default for classes without children: the null makes ReadFrom refuse a nested block.
TmpqPersistent* TmpqPersistent::CreateChild(const QString&) { return nullptr; }

QString TmpqPersistent::ToText() const {
    TTextWriter writer;
    WriteTo(writer);
    return writer.Text();
}

void TmpqPersistent::WriteTo(TTextWriter& writer) const {
    writer.BeginObject(ClassName());
    WriteProperties(writer);
    WriteChildren(writer);
    writer.EndObject();
}

// Properties go in before children. An error leaves the object partly filled, with what was read
// before it.
void TmpqPersistent::ReadFrom(const TTextObject& block) {
    for (const TTextProperty& property : block.properties)
        if (!ReadProperty(property))
            throw EmpqError(QStringLiteral("Error: %1 has no property %2 (line %3)")
                                .arg(block.className, property.name)
                                .arg(property.line));
    for (const TTextObject& child : block.children) {
        if (!IsRegisteredClass(child.className))
            throw EmpqError(QStringLiteral("Error: Class %1 not found (line %2)").arg(child.className).arg(child.line));
        TmpqPersistent* made = nullptr;
        try {
            made = CreateChild(child.className);
        } catch (const EmpqError& e) {
            // CreateChild knows the class name but not the place in the text, so the line is added
            // here.
            throw EmpqError(e.Message() + QStringLiteral(" (line %1)").arg(child.line));
        } catch (const std::exception& e) {
            throw EmpqError(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
        }
        if (!made)
            throw EmpqError(QStringLiteral("Error: A %1 cannot be held by a %2 (line %3)")
                                .arg(child.className, block.className)
                                .arg(child.line));
        // The parent already owns the child, so the raw pointer needs no release, even when this
        // call raises.
        made->ReadFrom(child);
    }
}

namespace {
// Built on the first call, so names can be registered during static initialisation of other
// sources.
QSet<QString>& Registered() {
    static QSet<QString> names;
    return names;
}
[[noreturn]] void WrongKind(const TTextProperty& property, const char* kind) {
    throw EmpqError(QStringLiteral("Error: %1 must be %2 (line %3)").arg(property.name, QString::fromLatin1(kind)).arg(property.line));
}
}  // namespace

bool IsRegisteredClass(const QString& className) { return Registered().contains(className); }
void RegisterClassName(const QString& className) { Registered().insert(className); }

QString TextOf(const TTextProperty& property) {
    if (property.value.kind != TTextValue::String)
        WrongKind(property, "a text");
    return property.value.text;
}

qint64 IntegerOf(const TTextProperty& property) {
    if (property.value.kind != TTextValue::Integer)
        WrongKind(property, "a whole number");
    return property.value.integer;
}

double FloatOf(const TTextProperty& property) {
    // A whole number is accepted too, and is taken from number, not integer.
    if (property.value.kind != TTextValue::Integer && property.value.kind != TTextValue::Float)
        WrongKind(property, "a number");
    return property.value.number;
}

bool BooleanOf(const TTextProperty& property) {
    const QString word = IdentifierOf(property);
    // Case is ignored, so true and TRUE also pass; a quoted 'True' is a String and already fails
    // in IdentifierOf.
    if (word.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    WrongKind(property, "True or False");
}

QString IdentifierOf(const TTextProperty& property) {
    if (property.value.kind != TTextValue::Identifier)
        WrongKind(property, "a name");
    return property.value.text;
}

QStringList StringsOf(const TTextProperty& property) {
    if (property.value.kind != TTextValue::Strings)
        WrongKind(property, "a list of texts");
    return property.value.strings;
}
