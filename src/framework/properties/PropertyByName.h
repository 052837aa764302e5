#pragma once
// Reading and writing a published property (a Q_PROPERTY) of any object by its name, as option
// controls, search components and the data-access layer do for components they know only by name.
// Names compare without regard to case. Every routine is harmless for a missing object.
#include "framework/FrameworkExport.h"

#include <QString>
#include <QtGlobal>

class QMetaProperty;
class QObject;

OSTRIVO_FRAMEWORK_EXPORT bool PropertyExists(const QObject* component, const QString& propertyName);
// A property that holds a whole number: integers, booleans, characters, enumerations and flags.
OSTRIVO_FRAMEWORK_EXPORT bool IsOrdinalProperty(const QMetaProperty& property);

// String properties. False when the object has no such property (or it cannot take text).
OSTRIVO_FRAMEWORK_EXPORT bool SetStrPropertyValue(QObject* component, const QString& propertyName, const QString& value);
OSTRIVO_FRAMEWORK_EXPORT bool GetStrPropertyValue(const QObject* component, const QString& propertyName, QString& value);

// Ordinal properties: integers, Booleans, enumerations and flag sets, and object references. False
// when there is no such property or it is of another kind.
OSTRIVO_FRAMEWORK_EXPORT bool SetOrdPropertyValue(QObject* component, const QString& propertyName, qint64 value);
OSTRIVO_FRAMEWORK_EXPORT bool SetOrdPropertyValue(QObject* component, const QString& propertyName, QObject* object);
// An object property reads as the object's address.
OSTRIVO_FRAMEWORK_EXPORT bool GetOrdPropertyValue(const QObject* component, const QString& propertyName, qint64& value);
OSTRIVO_FRAMEWORK_EXPORT bool GetOrdPropertyValue(const QObject* component, const QString& propertyName, QObject*& object);

// The integer inner property of the value held in the outer property: an object's property, or a
// font's "Size" (points) or "Height" (pixels), as in the Size of a TitleFont. Callers check first that
// the outer property exists; 0 when there is nothing to read.
OSTRIVO_FRAMEWORK_EXPORT int GetNestedOrdPropertyValue(const QObject* control, const QString& outerName, const QString& innerName);
OSTRIVO_FRAMEWORK_EXPORT void SetNestedOrdPropertyValue(QObject* control, const QString& outerName, const QString& innerName, int value);
