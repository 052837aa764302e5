#pragma once
// What every object of the writer's files does: writes its properties and children as component
// text and takes them back. Reading creates only the writer's registered classes; another class or
// a property the object does not have is refused with its name and line.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/schema/ComponentText.h"

#include <QString>

class OSTRIVO_QUERYWRITER_EXPORT TmpqPersistent {
public:
    virtual ~TmpqPersistent();
    virtual QString ClassName() const = 0;
    // The published properties that differ from their defaults (and those always written).
    virtual void WriteProperties(TTextWriter& writer) const = 0;
    // The children that are not deleted.
    virtual void WriteChildren(TTextWriter& writer) const;
    // False for a property the class does not have; bad values raise EmpqError.
    virtual bool ReadProperty(const TTextProperty& property) = 0;
    // A new child of the class, appended to this object; null when this object holds no such child.
    virtual TmpqPersistent* CreateChild(const QString& className);

    // The whole object as text, and the object's properties and children from text.
    QString ToText() const;
    void WriteTo(TTextWriter& writer) const;
    void ReadFrom(const TTextObject& block);
};

// The class names the reader may create.
OSTRIVO_QUERYWRITER_EXPORT bool IsRegisteredClass(const QString& className);
OSTRIVO_QUERYWRITER_EXPORT void RegisterClassName(const QString& className);

// Value readers of property lines: each raises EmpqError naming the property and line when the value
// is of another kind.
OSTRIVO_QUERYWRITER_EXPORT QString TextOf(const TTextProperty& property);
OSTRIVO_QUERYWRITER_EXPORT qint64 IntegerOf(const TTextProperty& property);
OSTRIVO_QUERYWRITER_EXPORT double FloatOf(const TTextProperty& property);
OSTRIVO_QUERYWRITER_EXPORT bool BooleanOf(const TTextProperty& property);
OSTRIVO_QUERYWRITER_EXPORT QString IdentifierOf(const TTextProperty& property);
OSTRIVO_QUERYWRITER_EXPORT QStringList StringsOf(const TTextProperty& property);

// An enumeration's value from its identifier.
template <class E>
E EnumOf(const TTextProperty& property);
