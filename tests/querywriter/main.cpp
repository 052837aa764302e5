/*
 * Hands RunTests a callback that installs the component library, then the query-writer one.
 */
#include "querywriter/QueryWriterLibrary.h"
#include "components/ComponentLibrary.h"
#include "support/RunTests.h"

int main(int argc, char** argv) {
    return RunTests(argc, argv, [] {
        InstallComponentLibrary();
        InstallQueryWriterLibrary();
    });
}
