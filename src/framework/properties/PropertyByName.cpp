#include "framework/properties/PropertyByName.h"

#include "platform/data/IntegerMetaTypes.h"

#include <QFont>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace {

// The published property of that name, any case; an invalid property when there is none.
QMetaProperty FindProperty(const QObject* component, const QString& name) {
    if (!component || name.isEmpty())
        return QMetaProperty();
    const QMetaObject* meta = component->metaObject();
    const QByteArray exact = name.toLatin1();
    int index = meta->indexOfProperty(exact.constData());
    if (index >= 0)
        return meta->property(index);
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (QString::fromLatin1(meta->property(i).name()).compare(name, Qt::CaseInsensitive) == 0)
            return meta->property(i);
    return QMetaProperty();
}

bool IsObjectType(const QMetaType& type) {
    return type.flags().testFlag(QMetaType::PointerToQObject);
}


bool IsTextType(const QMetaProperty& p) {
    const int id = p.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

int FontPart(const QFont& font, const QString& inner) {
    if (inner.compare(QLatin1String("Size"), Qt::CaseInsensitive) == 0)
        return font.pointSize();
    if (inner.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0)
        return font.pixelSize();
    return 0;
}

bool SetFontPart(QFont& font, const QString& inner, int value) {
    if (inner.compare(QLatin1String("Size"), Qt::CaseInsensitive) == 0 && value > 0) {
        font.setPointSize(value);
        return true;
    }
    if (inner.compare(QLatin1String("Height"), Qt::CaseInsensitive) == 0 && value != 0) {
        font.setPixelSize(value < 0 ? -value : value);
        return true;
    }
    return false;
}

}  // namespace

bool IsOrdinalProperty(const QMetaProperty& p) {
    if (p.isEnumType() || p.isFlagType())
        return true;
    return p.metaType().id() == QMetaType::Bool || IsIntegerMetaType(p.metaType().id());
}

bool PropertyExists(const QObject* component, const QString& propertyName) {
    return FindProperty(component, propertyName).isValid();
}

bool SetStrPropertyValue(QObject* component, const QString& propertyName, const QString& value) {
    QMetaProperty p = FindProperty(component, propertyName);
    if (!p.isValid() || !p.isWritable() || !IsTextType(p))
        return false;
    return p.write(component, value);
}

bool GetStrPropertyValue(const QObject* component, const QString& propertyName, QString& value) {
    QMetaProperty p = FindProperty(component, propertyName);
    if (!p.isValid() || !IsTextType(p))
        return false;
    value = p.read(component).toString();
    return true;
}

bool SetOrdPropertyValue(QObject* component, const QString& propertyName, qint64 value) {
    QMetaProperty p = FindProperty(component, propertyName);
    if (!p.isValid() || !p.isWritable() || !IsOrdinalProperty(p))
        return false;
    if (p.isEnumType() || p.isFlagType())
        return p.write(component, QVariant(static_cast<int>(value)));
    QVariant v(value);
    if (!v.convert(p.metaType()))
        return false;
    return p.write(component, v);
}

bool SetOrdPropertyValue(QObject* component, const QString& propertyName, QObject* object) {
    QMetaProperty p = FindProperty(component, propertyName);
    if (!p.isValid() || !p.isWritable() || !IsObjectType(p.metaType()))
        return false;
    // A typed object property takes only objects of its class (or none).
    const QMetaObject* wanted = p.metaType().metaObject();
    if (object && wanted && !object->metaObject()->inherits(wanted))
        return false;
    QVariant v = QVariant::fromValue(object);
    if (!v.convert(p.metaType()))
        return false;
    return p.write(component, v);
}

bool GetOrdPropertyValue(const QObject* component, const QString& propertyName, qint64& value) {
    QMetaProperty p = FindProperty(component, propertyName);
    if (!p.isValid())
        return false;
    const QVariant v = p.read(component);
    if (IsObjectType(p.metaType())) {
        value = static_cast<qint64>(reinterpret_cast<quintptr>(v.value<QObject*>()));
        return true;
    }
    if (!IsOrdinalProperty(p))
        return false;
    value = v.toLongLong();
    return true;
}

bool GetOrdPropertyValue(const QObject* component, const QString& propertyName, QObject*& object) {
    QMetaProperty p = FindProperty(component, propertyName);
    if (!p.isValid() || !IsObjectType(p.metaType()))
        return false;
    object = p.read(component).value<QObject*>();
    return true;
}

int GetNestedOrdPropertyValue(const QObject* control, const QString& outerName, const QString& innerName) {
    QMetaProperty outer = FindProperty(control, outerName);
    if (!outer.isValid())
        return 0;
    const QVariant held = outer.read(control);
    if (outer.metaType().id() == QMetaType::QFont)
        return FontPart(held.value<QFont>(), innerName);
    if (IsObjectType(outer.metaType())) {
        qint64 value = 0;
        if (GetOrdPropertyValue(held.value<QObject*>(), innerName, value))
            return static_cast<int>(value);
    }
    return 0;
}

void SetNestedOrdPropertyValue(QObject* control, const QString& outerName, const QString& innerName, int value) {
    QMetaProperty outer = FindProperty(control, outerName);
    if (!outer.isValid())
        return;
    const QVariant held = outer.read(control);
    if (outer.metaType().id() == QMetaType::QFont) {
        QFont font = held.value<QFont>();
        if (SetFontPart(font, innerName, value))
            outer.write(control, font);
        return;
    }
    if (IsObjectType(outer.metaType()))
        SetOrdPropertyValue(held.value<QObject*>(), innerName, static_cast<qint64>(value));
}
