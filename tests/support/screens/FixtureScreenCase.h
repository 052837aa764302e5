#pragma once
// A screen case of a subsystem whose screens stand on a fixture of their own rather than on the
// stage: the member screen on the program's data module, the payment screen on the dues engine's
// fixture database. The same check and the same PNG as a stage case; the login and the rights are
// the fixture's.
#include "support/screens/ScreenLayoutCheck.h"

#include <functional>
#include <ostream>

template <class Fixture>
struct TFixtureScreenCase {
    const char* name;
    // Builds the screen on the fixture, shows it and calls inspect with it (from inside its modal
    // loop for a modal dialog); then closes it.
    std::function<void(Fixture& fixture, const TInspectScreen& inspect)> run;
};

template <class Fixture>
void PrintTo(const TFixtureScreenCase<Fixture>& screenCase, std::ostream* out) {
    *out << screenCase.name;
}

// Runs a case: checks each screen it hands over and saves its PNG as <name>.png (a second screen of
// the case as <name>2.png). Fails the test when no screen came to be inspected or one shows a fault.
void InspectFixtureScreens(const char* name, const std::function<void(const TInspectScreen& inspect)>& run);

template <class Fixture>
void RunFixtureScreenCase(Fixture& fixture, const TFixtureScreenCase<Fixture>& screenCase) {
    InspectFixtureScreens(screenCase.name,
                          [&](const TInspectScreen& inspect) { screenCase.run(fixture, inspect); });
}
