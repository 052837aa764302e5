/*
 * Runs the referral tests, with the component, records and referral libraries installed through
 * RunTests.
 */
#include "components/ComponentLibrary.h"
#include "records/RecordsLibrary.h"
#include "referral/ReferralLibrary.h"
#include "support/RunTests.h"

int main(int argc, char** argv) {
    return RunTests(argc, argv, [] {
        InstallComponentLibrary();
        InstallRecordsLibrary();
        InstallReferralLibrary();
    });
}
