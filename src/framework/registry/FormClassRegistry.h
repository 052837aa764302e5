#pragma once
// Screens are obtained by class name: every form class that the form registry may create is
// registered here with a factory. A name that was never registered cannot be created.
#include "framework/FrameworkExport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QMetaObject;
class QWidget;

class OSTRIVO_FRAMEWORK_EXPORT EFormClassNotFound : public std::runtime_error {
public:
    explicit EFormClassNotFound(const QString& className)
        : std::runtime_error(("FormType " + className + " not found.").toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

using TFormFactory = std::function<QWidget*()>;

// Registers (or replaces) the factory of a class name. `metaObject` describes the class so that its
// ancestry is known before a form exists; it may be null for a class outside the meta-object system.
OSTRIVO_FRAMEWORK_EXPORT void RegisterFormClass(const QString& className, TFormFactory factory, const QMetaObject* metaObject = nullptr);
// Registers a QWidget class with a default constructor under its meta-object class name.
template <class T>
void RegisterFormClass() {
    RegisterFormClass(QString::fromLatin1(T::staticMetaObject.className()), [] { return new T(); },
                      &T::staticMetaObject);
}
OSTRIVO_FRAMEWORK_EXPORT void UnregisterFormClass(const QString& className);
OSTRIVO_FRAMEWORK_EXPORT bool IsFormClassRegistered(const QString& className);
// The meta-object given at registration; null when none was given. Raises EFormClassNotFound for a
// name that is not registered.
OSTRIVO_FRAMEWORK_EXPORT const QMetaObject* RegisteredFormMetaObject(const QString& className);
// Every registered class name, in name order.
OSTRIVO_FRAMEWORK_EXPORT QStringList RegisteredFormClassNames();
// A new, parentless form of the class. Raises EFormClassNotFound for a name that is not registered.
OSTRIVO_FRAMEWORK_EXPORT QWidget* CreateRegisteredForm(const QString& className);
