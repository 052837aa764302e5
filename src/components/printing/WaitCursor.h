#pragma once
// The application-wide hourglass of the printing components: one switch, not a stack, so that the
// normal cursor comes back however many steps asked for the hourglass in between.
void SetHourglassCursor();
void SetNormalCursor();

// Puts the normal cursor back when it goes out of scope, also when an exception leaves the scope.
class TNormalCursorAtExit {
public:
    TNormalCursorAtExit() = default;
    ~TNormalCursorAtExit() { SetNormalCursor(); }
    TNormalCursorAtExit(const TNormalCursorAtExit&) = delete;
    TNormalCursorAtExit& operator=(const TNormalCursorAtExit&) = delete;
};
