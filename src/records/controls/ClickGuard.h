#pragma once
// A button's work on a record screen, so that no exception reaches the event loop: a silent abort
// ends it quietly, any other failure is shown to the person as an error message.
#include "records/RecordsExport.h"

#include <functional>

OSTRIVO_RECORDS_EXPORT std::function<void()> ShowingErrors(std::function<void()> work);
