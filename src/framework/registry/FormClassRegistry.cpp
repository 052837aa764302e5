#include "framework/registry/FormClassRegistry.h"

#include "framework/forms/Entry.h"
#include "framework/forms/EntryFormSecurity.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QEvent>
#include <QHash>
#include <QWidget>

namespace {

// The rights of the logged-in role go with every form made by class name, whatever asked for it: a
// form that does not apply them at its first show itself (entry forms do) gets them then.
class TFirstShowRights : public QObject {
public:
    explicit TFirstShowRights(QWidget* form) : QObject(form) { form->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched != parent())
            return false;
        auto* form = static_cast<QWidget*>(watched);
        form->removeEventFilter(this);
        deleteLater();
        try {
            ApplyEntryFormSecurity(form, false, false);
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, mbOK);
        }
        return false;
    }
};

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
    QWidget* form = EntryOf(className).factory();
    if (form && !qobject_cast<TEntryForm*>(form))
        new TFirstShowRights(form);
    return form;
}

QStringList RegisteredFormClassNames() {
    QStringList names = Classes().keys();
    names.sort();
    return names;
}
