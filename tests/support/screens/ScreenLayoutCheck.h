#pragma once
// The one layout check of every screen the program builds, as a clerk would see it at its default
// size in the installed font: no visible label, button, check box, group title or grid header whose
// text is wider than its room; no visible control of zero height or pushed out of its parent; no tab
// stop on a control that cannot be seen; every control that a read-only right names is read-only
// and looks it, none that a hiding right names is shown, and no label stands beside a hidden control.
//
// Each test executable keeps a table of its subsystem's screens (tests/<subsystem>/ScreenLayoutTest.cpp)
// and runs every row through RunScreenCase; a new screen joins by adding one row there. With the
// environment variable OSTRIVO_SCREEN_PNG_DIR set, every screen checked is also saved as
// <dir>/<case name>.png (tools/screen-pngs.sh runs them all into one folder).
#include "support/screens/ScreenStage.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <vector>

class QWidget;

// A right the clerk's role holds while the screen is checked: a row of TVN_ROLE_DATA.
struct TScreenRight {
    QString object;     // a form's class name, a table, or TABLE.COLUMN
    QString subObject;  // a control's name, a column, "$MASTER" or "$FIELD"
    int flags;          // bit 0 hidden, bit 1 read-only, bit 7 disabled
};

// Hands the screen to the check once it shows what a clerk would see.
using TInspectScreen = std::function<void(QWidget* screen)>;

struct TScreenCase {
    const char* name;
    std::vector<TScreenRight> rights;
    // Builds the screen with sample rows on the stage, shows it at its default size and calls
    // inspect with it (from inside its modal loop for a modal dialog); then closes it.
    std::function<void(TScreenStage& stage, const TInspectScreen& inspect)> run;
};

// What is wrong with the screen's layout; empty when nothing is. The controls that the rights name
// must be read-only and look it (bit 1), or not be shown (bit 0); a label beside a control that is
// not shown is not shown either.
QStringList ScreenLayoutFaults(QWidget* screen, const std::vector<TScreenRight>& rights);
// The controls of the screen that a right names: by name for a right on the screen's class, else
// every control bound to a field of that table and column (or of the whole table for "$MASTER").
std::vector<QWidget*> ControlsNamedByRight(QWidget* screen, const TScreenRight& right);
// True when the control refuses typing and shows it: read-only with the window's background, or
// disabled.
bool LooksReadOnly(const QWidget* control);

// Saves the screen as <OSTRIVO_SCREEN_PNG_DIR>/<name>.png when the variable is set.
void SaveScreenPng(QWidget* screen, const QString& name);

// Logs the clerk in with the case's rights, runs it, checks the screen it shows and saves its PNG.
// Fails the test when the screen never came to be inspected or shows a fault.
void RunScreenCase(TScreenStage& stage, const TScreenCase& screenCase);

// Test output names a case by its name.
inline void PrintTo(const TScreenCase& screenCase, std::ostream* out) { *out << screenCase.name; }

// The test name of a case (its name).
struct ScreenCaseName {
    template <class Info>
    std::string operator()(const Info& info) const { return info.param.name; }
};
