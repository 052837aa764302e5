#pragma once
// The batch address verification's corrector: the program's address corrector over a one-row data
// set that carries the run's row, writing its corrections by key into the run's update table.
#include "activities/verify/BatchAddressCorrector.h"
#include "integrations/IntegrationsExport.h"

#include <functional>
#include <memory>

class TtvnAddressCorrector;

// A corrector for the verification run; `prepare` (optional) adjusts the program's corrector after
// the run configured it (tests point it at their own service).
OSTRIVO_INTEGRATIONS_EXPORT std::unique_ptr<activities::IBatchAddressCorrector> NewBatchAddressCorrector(
    std::function<void(TtvnAddressCorrector&)> prepare = {});
