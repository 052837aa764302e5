/*
 * Installs the component, comms, query writer and reports libraries, in that order, inside the
 * callback given to RunTests, whose result becomes the exit code.
 */
#include "comms/CommsLibrary.h"
#include "components/ComponentLibrary.h"
#include "querywriter/QueryWriterLibrary.h"
#include "reports/ReportsLibrary.h"
#include "support/RunTests.h"

int main(int argc, char** argv) {
    return RunTests(argc, argv, [] {
        InstallComponentLibrary();
        InstallCommsLibrary();
        InstallQueryWriterLibrary();
        InstallReportsLibrary();
    });
}
