#pragma once
// The application-wide hourglass of the printing components: one switch, not a stack, so that the
// normal cursor comes back however many steps asked for the hourglass in between.
#include "components/ComponentsExport.h"
OSTRIVO_COMPONENTS_EXPORT void SetHourglassCursor();
OSTRIVO_COMPONENTS_EXPORT void SetNormalCursor();

// Puts the normal cursor back when it goes out of scope, also when an exception leaves the scope.
class OSTRIVO_COMPONENTS_EXPORT TNormalCursorAtExit {
public:
    TNormalCursorAtExit() = default;
    ~TNormalCursorAtExit() { SetNormalCursor(); }
    TNormalCursorAtExit(const TNormalCursorAtExit&) = delete;
    TNormalCursorAtExit& operator=(const TNormalCursorAtExit&) = delete;
};
