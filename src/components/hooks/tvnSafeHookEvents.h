#pragma once
// The event hook service: a wrapper adds its own handler to an event of a component it does not own,
// without taking the event away. The event then runs the newest handler; each handler asks for the one
// that was there before it (PriorHook) and calls it first. Several wrappers may hook one event in any
// order and unhook in any order; a hook goes by itself when the wrapper or the hooked component is
// destroyed.
//
// Events are std::function members. A hook names an event by its address (&edit->OnEnter), or by a
// name that the component's class registered for it:
//
//   RegisterHookableEvent<TMyEdit>(QStringLiteral("OnEnter"), &TMyEdit::OnEnter);
//
// Both reach the same chain. A wrapper may likewise register its own handlers under names ("InternalOnEnter")
// and hook by those names.
#include "components/ComponentsExport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

// A hook names an event or a handler that the component does not have, or of another type.
class OSTRIVO_COMPONENTS_EXPORT EEventHookError : public std::logic_error {
public:
    explicit EEventHookError(const QString& message) : std::logic_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

namespace tvnHookDetail {
// Reads and writes an event of one type at its address.
struct OSTRIVO_COMPONENTS_EXPORT TEventAccess {
    std::type_index type;
    std::function<std::any(const void*)> read;
    std::function<void(void*, const std::any&)> write;
};
template <class Signature>
TEventAccess AccessOf() {
    using Event = std::function<Signature>;
    return {std::type_index(typeid(Event)), [](const void* at) { return std::any(*static_cast<const Event*>(at)); },
            [](void* at, const std::any& handler) {
                *static_cast<Event*>(at) = handler.has_value() ? std::any_cast<Event>(handler) : Event();
            }};
}
// One registered event: the member's address on an object of the registering class (null for an
// object of another class) and how to reach its value.
struct OSTRIVO_COMPONENTS_EXPORT TEventAccessor {
    std::function<void*(QObject*)> address;
    TEventAccess access;
};
OSTRIVO_COMPONENTS_EXPORT void RegisterEvent(const QString& name, TEventAccessor accessor);
struct OSTRIVO_COMPONENTS_EXPORT TFoundEvent {
    void* address;
    TEventAccess access;
};
// The named event of `object`; raises EEventHookError when its class registered none of that name.
OSTRIVO_COMPONENTS_EXPORT TFoundEvent FindEvent(QObject* object, const QString& name);
}  // namespace tvnHookDetail

// Makes `member` of Class reachable by `name` on every object of Class (and of classes derived from it).
template <class Class, class Signature>
void RegisterHookableEvent(const QString& name, std::function<Signature> Class::*member) {
    tvnHookDetail::RegisterEvent(name, {[member](QObject* object) -> void* {
                                            auto* typed = dynamic_cast<Class*>(object);
                                            return typed ? &(typed->*member) : nullptr;
                                        },
                                        tvnHookDetail::AccessOf<Signature>()});
}

// The registry of hooked events: one chain per hooked component and event.
class OSTRIVO_COMPONENTS_EXPORT TEventHooker {
public:
    TEventHooker() = default;
    ~TEventHooker();
    TEventHooker(const TEventHooker&) = delete;
    TEventHooker& operator=(const TEventHooker&) = delete;

    struct THook {
        const QObject* wrapper;  // none for the chain's first entry
        std::any handler;        // a std::function of the event's type (possibly empty)
    };
    struct THookedEvent {
        const QObject* component;
        void* event;
        QString eventName;  // when first hooked by name
        tvnHookDetail::TEventAccess access;
        std::vector<THook> hooks;
    };

    // The event is at `event` of `wrapped`; `newEvent` holds a std::function of the event's type.
    void HookProc(QObject* wrapper, QObject* wrapped, void* event, const QString& eventName,
                  const tvnHookDetail::TEventAccess& access, const std::any& newEvent);
    // The handler below the wrapper's entry; an empty std::any when there is none.
    std::any PriorHook(const QObject* wrapper, const QObject* wrapped, const void* event) const;
    void UnhookProc(const QObject* wrapper, const QObject* wrapped, const void* event);
    // An object is being destroyed: its chains go, and its entries as a wrapper leave every chain.
    void Notification(const QObject* destroyed);

    int ChainCount() const { return int(events_.size()); }
    // The wrapper entries of one chain (0 when there is no chain).
    int HookCount(const QObject* wrapped, const void* event) const;

private:
    long IndexOf(const QObject* wrapped, const void* event) const;
    void Watch(QObject* object);
    // Removes the wrapper's entries from the chain at `index`, writes the handler left on top into the
    // event and drops a chain left with only its first entry.
    void RemoveWrapperEntries(size_t index, const QObject* wrapper);

    std::vector<std::unique_ptr<THookedEvent>> events_;
    std::vector<std::pair<const QObject*, QMetaObject::Connection>> watched_;
};

// The program's one interface to the registry, which it makes on the first hook.
class OSTRIVO_COMPONENTS_EXPORT TEventHookMaster {
public:
    // Installs Wrapper's handler on the event; nothing when either side is missing.
    template <class Signature>
    void HookProc(QObject* wrapper, QObject* wrapped, std::function<Signature>* event, std::function<Signature> newEvent) {
        if (!wrapper || !wrapped || !event)
            return;
        Hooker().HookProc(wrapper, wrapped, event, QString(), tvnHookDetail::AccessOf<Signature>(),
                          std::any(std::move(newEvent)));
    }
    template <class Signature>
    void HookProc(QObject* wrapper, QObject* wrapped, const QString& eventName, std::function<Signature> newEvent) {
        if (!wrapper || !wrapped)
            return;
        tvnHookDetail::TFoundEvent found = Typed<Signature>(wrapped, eventName);
        Hooker().HookProc(wrapper, wrapped, found.address, eventName, found.access, std::any(std::move(newEvent)));
    }
    // Installs the wrapper's own handler registered as `newEvent` on the event named `eventName`.
    void HookProc(QObject* wrapper, QObject* wrapped, const QString& eventName, const QString& newEvent);

    // The handler below Wrapper's entry, or an empty one (also when the event was never hooked).
    template <class Signature>
    std::function<Signature> PriorHook(const QObject* wrapper, const QObject* wrapped, const std::function<Signature>* event) const {
        if (!hooker_ || !wrapper || !wrapped)
            return {};
        std::any prior = hooker_->PriorHook(wrapper, wrapped, event);
        return prior.has_value() ? std::any_cast<std::function<Signature>>(prior) : std::function<Signature>();
    }
    template <class Signature>
    std::function<Signature> PriorHook(const QObject* wrapper, QObject* wrapped, const QString& eventName) const {
        if (!hooker_ || !wrapper || !wrapped)
            return {};
        return PriorHook(wrapper, wrapped, static_cast<const std::function<Signature>*>(Typed<Signature>(wrapped, eventName).address));
    }

    // Removes Wrapper's entry; nothing when either side is missing or the event was never hooked.
    void UnhookProc(const QObject* wrapper, const QObject* wrapped, const void* event);
    void UnhookProc(const QObject* wrapper, QObject* wrapped, const QString& eventName);

    // The registry, made on first use.
    TEventHooker& Hooker();
    bool HasHooker() const { return hooker_ != nullptr; }

private:
    template <class Signature>
    static tvnHookDetail::TFoundEvent Typed(QObject* object, const QString& name) {
        tvnHookDetail::TFoundEvent found = tvnHookDetail::FindEvent(object, name);
        if (found.access.type != std::type_index(typeid(std::function<Signature>)))
            throw EEventHookError(QStringLiteral("The event %1 of %2 is of another type").arg(name, object->objectName()));
        return found;
    }

    std::unique_ptr<TEventHooker> hooker_;
};

// The one hook master of the program.
OSTRIVO_COMPONENTS_EXPORT TEventHookMaster& EventHookMaster();
