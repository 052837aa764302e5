#include "components/hooks/tvnSafeHookEvents.h"

#include <QHash>
#include <algorithm>

namespace tvnHookDetail {

namespace {
QHash<QString, std::vector<TEventAccessor>>& Registered() {
    static QHash<QString, std::vector<TEventAccessor>> events;
    return events;
}
}  // namespace

void RegisterEvent(const QString& name, TEventAccessor accessor) {
    Registered()[name].push_back(std::move(accessor));
}

TFoundEvent FindEvent(QObject* object, const QString& name) {
    auto found = Registered().constFind(name);
    if (found != Registered().constEnd()) {
        // The latest registration that fits the object's class wins, as a derived class's would.
        for (auto it = found->rbegin(); it != found->rend(); ++it)
            if (void* address = it->address(object))
                return {address, it->access};
    }
    throw EEventHookError(QStringLiteral("%1 (%2) has no event named %3")
                              .arg(object->objectName(), QString::fromLatin1(object->metaObject()->className()), name));
}

}  // namespace tvnHookDetail

// ==================================================================================================

TEventHooker::~TEventHooker() {
    for (auto& [object, connection] : watched_)
        QObject::disconnect(connection);
}

long TEventHooker::IndexOf(const QObject* wrapped, const void* event) const {
    for (size_t i = 0; i < events_.size(); ++i)
        if (events_[i]->component == wrapped && events_[i]->event == event)
            return long(i);
    return -1;
}

int TEventHooker::HookCount(const QObject* wrapped, const void* event) const {
    const long index = IndexOf(wrapped, event);
    return index < 0 ? 0 : int(events_[size_t(index)]->hooks.size()) - 1;
}

void TEventHooker::Watch(QObject* object) {
    for (const auto& [watched, connection] : watched_)
        if (watched == object)
            return;
    // Asked for once per object; the notification arrives while the object is being destroyed, so it
    // is known by its address only from then on.
    const QObject* key = object;
    watched_.emplace_back(key, QObject::connect(object, &QObject::destroyed, [this, key] { Notification(key); }));
}

void TEventHooker::HookProc(QObject* wrapper, QObject* wrapped, void* event, const QString& eventName,
                            const tvnHookDetail::TEventAccess& access, const std::any& newEvent) {
    if (!wrapper || !wrapped || !event)
        return;
    UnhookProc(wrapper, wrapped, event);
    long index = IndexOf(wrapped, event);
    if (index < 0) {
        Watch(wrapped);
        auto record = std::make_unique<THookedEvent>(THookedEvent{wrapped, event, eventName, access, {}});
        // The first entry keeps the handler the event had before any hook.
        record->hooks.push_back({nullptr, access.read(event)});
        events_.push_back(std::move(record));
        index = long(events_.size()) - 1;
    }
    Watch(wrapper);
    THookedEvent& chain = *events_[size_t(index)];
    chain.hooks.push_back({wrapper, newEvent});
    chain.access.write(event, newEvent);
}

std::any TEventHooker::PriorHook(const QObject* wrapper, const QObject* wrapped, const void* event) const {
    const long index = IndexOf(wrapped, event);
    if (index < 0)
        return {};
    const std::vector<THook>& hooks = events_[size_t(index)]->hooks;
    for (size_t i = 1; i < hooks.size(); ++i)
        if (hooks[i].wrapper == wrapper)
            return hooks[i - 1].handler;
    return {};
}

void TEventHooker::RemoveWrapperEntries(size_t index, const QObject* wrapper) {
    THookedEvent& chain = *events_[index];
    bool removed = false;
    for (size_t i = chain.hooks.size(); i-- > 1;) {
        if (chain.hooks[i].wrapper == wrapper) {
            chain.hooks.erase(chain.hooks.begin() + long(i));
            removed = true;
        }
    }
    if (!removed)
        return;
    chain.access.write(chain.event, chain.hooks.back().handler);
    if (chain.hooks.size() == 1)
        events_.erase(events_.begin() + long(index));
}

void TEventHooker::UnhookProc(const QObject* wrapper, const QObject* wrapped, const void* event) {
    if (!wrapper || !wrapped)
        return;
    const long index = IndexOf(wrapped, event);
    if (index >= 0)
        RemoveWrapperEntries(size_t(index), wrapper);
}

void TEventHooker::Notification(const QObject* destroyed) {
    for (size_t i = events_.size(); i-- > 0;) {
        if (events_[i]->component == destroyed) {
            // The component's members are gone already: the chain is dropped without writing back.
            events_.erase(events_.begin() + long(i));
        } else {
            RemoveWrapperEntries(i, destroyed);
        }
    }
    watched_.erase(std::remove_if(watched_.begin(), watched_.end(),
                                  [destroyed](const auto& entry) { return entry.first == destroyed; }),
                   watched_.end());
}

// ==================================================================================================

TEventHooker& TEventHookMaster::Hooker() {
    if (!hooker_)
        hooker_ = std::make_unique<TEventHooker>();
    return *hooker_;
}

void TEventHookMaster::HookProc(QObject* wrapper, QObject* wrapped, const QString& eventName, const QString& newEvent) {
    if (!wrapper || !wrapped)
        return;
    tvnHookDetail::TFoundEvent event = tvnHookDetail::FindEvent(wrapped, eventName);
    tvnHookDetail::TFoundEvent handler = tvnHookDetail::FindEvent(wrapper, newEvent);
    if (handler.access.type != event.access.type)
        throw EEventHookError(QStringLiteral("The handler %1 of %2 does not fit the event %3")
                                  .arg(newEvent, wrapper->objectName(), eventName));
    Hooker().HookProc(wrapper, wrapped, event.address, eventName, event.access, handler.access.read(handler.address));
}

void TEventHookMaster::UnhookProc(const QObject* wrapper, const QObject* wrapped, const void* event) {
    if (hooker_)
        hooker_->UnhookProc(wrapper, wrapped, event);
}

void TEventHookMaster::UnhookProc(const QObject* wrapper, QObject* wrapped, const QString& eventName) {
    if (!hooker_ || !wrapper || !wrapped)
        return;
    hooker_->UnhookProc(wrapper, wrapped, tvnHookDetail::FindEvent(wrapped, eventName).address);
}

TEventHookMaster& EventHookMaster() {
    static TEventHookMaster master;
    return master;
}
