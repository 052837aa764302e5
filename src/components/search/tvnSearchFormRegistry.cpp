#include "components/search/tvnSearchFormRegistry.h"

#include <QHash>

namespace {
QHash<QString, TSearchFormFactory>& Registry() {
    static QHash<QString, TSearchFormFactory> registry;
    return registry;
}
} // namespace

void RegisterSearchFormClass(const QString& className, TSearchFormFactory factory) {
    Registry().insert(className, std::move(factory));
}

void UnregisterSearchFormClass(const QString& className) { Registry().remove(className); }

TSearchFormFactory FindSearchFormClass(const QString& className) { return Registry().value(className); }
