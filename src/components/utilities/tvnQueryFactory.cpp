/*
 * Holds one query factory for the whole program and makes queries through it.
 */
#include "components/utilities/tvnQueryFactory.h"

#include "db/sql/tvnQueryComponent.h"

#include <stdexcept>

namespace {
TQueryFactory& Factory() {
    // Built on first use, so it exists even when set during static initialisation.
    static TQueryFactory factory;
    return factory;
}
}  // namespace

void SetQueryFactory(TQueryFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<TtvnQuery> CreateFactoryQuery(QObject* owner) {
    if (!Factory())
        throw std::runtime_error("Developer error: Please set a QueryFactory for your application.  See "
                                 "tvnQueryFactory for more information.");
    return Factory()(owner);
}
