#include "framework/registry/FormClassRegistry.h"

#include <QHash>
#include <QWidget>

namespace {
struct TFormClassEntry {
    TFormFactory factory;
    const QMetaObject* metaObject = nullptr;
};

// Class names compare exactly, as the registry matches forms by their exact class name.
QHash<QString, TFormClassEntry>& Classes() {
    static QHash<QString, TFormClassEntry> classes;
    return classes;
}

const TFormClassEntry& EntryOf(const QString& className) {
    auto it = Classes().constFind(className);
    if (it == Classes().constEnd() || !it->factory)
        throw EFormClassNotFound(className);
    return *it;
}
}  // namespace

void RegisterFormClass(const QString& className, TFormFactory factory, const QMetaObject* metaObject) {
    Classes().insert(className, TFormClassEntry{std::move(factory), metaObject});
}

void UnregisterFormClass(const QString& className) {
    Classes().remove(className);
}

bool IsFormClassRegistered(const QString& className) {
    return Classes().contains(className);
}

const QMetaObject* RegisteredFormMetaObject(const QString& className) {
    return EntryOf(className).metaObject;
}

QWidget* CreateRegisteredForm(const QString& className) {
    return EntryOf(className).factory();
}

QStringList RegisteredFormClassNames() {
    QStringList names = Classes().keys();
    names.sort();
    return names;
}
