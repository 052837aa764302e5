#pragma once
// The program-wide query factory hook. The integrations library installs the program's factory (a
// query the caller points at its connection, used by the portal's desktop login); without one, the
// answer tells a developer that the hook is empty.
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
