/*
 * Runs the integration tests through RunTests, handing it a setup step that installs the four
 * libraries and then puts the factory secrets in use.
 */
#include "components/ComponentLibrary.h"
#include "integrations/IntegrationsLibrary.h"
#include "querywriter/QueryWriterLibrary.h"
#include "records/RecordsLibrary.h"
#include "support/FactorySecrets.h"
#include "support/RunTests.h"

int main(int argc, char** argv) {
    return RunTests(argc, argv, [] {
        InstallComponentLibrary();
        InstallRecordsLibrary();
        InstallQueryWriterLibrary();
        InstallIntegrationsLibrary();
        UseFactorySecrets();
    });
}
