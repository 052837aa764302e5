#pragma once
// The program-wide query factory hook. No part of this program sets a factory or asks for a query
// through it; the default answer tells a developer who does that the hook is empty.
#include "components/ComponentsExport.h"

#include <functional>
#include <memory>

class QObject;
class TtvnQuery;

using TQueryFactory = std::function<std::unique_ptr<TtvnQuery>(QObject* owner)>;
OSTRIVO_COMPONENTS_EXPORT void SetQueryFactory(TQueryFactory factory);
// The factory's query; without one raises "Developer error: Please set a QueryFactory for your
// application.  See tvnQueryFactory for more information."
OSTRIVO_COMPONENTS_EXPORT std::unique_ptr<TtvnQuery> CreateFactoryQuery(QObject* owner);
