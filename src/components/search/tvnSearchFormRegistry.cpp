/*
 * Keeps one map from search form class names to the factories that make them, shared by
 * registering, removing and finding.
 */
#include "components/search/tvnSearchFormRegistry.h"

#include <QHash>

namespace {
QHash<QString, TSearchFormFactory>& Registry() {
    // Built on the first call, so a registration made while the program's static objects are still
    // being initialised finds it ready.
    static QHash<QString, TSearchFormFactory> registry;
    return registry;
}
} // namespace

void RegisterSearchFormClass(const QString& className, TSearchFormFactory factory) {
    // A second registration under the same spelling replaces the first.
    Registry().insert(className, std::move(factory));
}

void UnregisterSearchFormClass(const QString& className) { Registry().remove(className); }

TSearchFormFactory FindSearchFormClass(const QString& className) {
    // The exact spelling wins; without this, two names differing only in case would be answered in
    // hash order.
    if (auto found = Registry().constFind(className); found != Registry().constEnd())
        return found.value();
    // Class names are found without regard to case, as screens write them.
    for (auto it = Registry().constBegin(); it != Registry().constEnd(); ++it)
        if (it.key().compare(className, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}
