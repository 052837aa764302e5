/*
 * Runs the activities tests after handing RunTests a callback that installs the three libraries.
 */
#include "activities/ActivitiesLibrary.h"
#include "components/ComponentLibrary.h"
#include "entry/EntryLibrary.h"
#include "support/RunTests.h"

int main(int argc, char** argv) {
    return RunTests(argc, argv, [] {
        InstallComponentLibrary();
        InstallEntryLibrary();
        InstallActivitiesLibrary();
    });
}
