// The main window starts the one communications service when the office uses it.
#include "comms/framework/ProgramCommunications.h"
#include "support/shell/MainWindowFixture.h"

namespace {
// Runs on the main window's fixture and stops the communications service before the base teardown.
// The service is one per program, so one left running by the first test would still be there when
// the second expects a null pointer.
class ProgramCommunications : public MainWindowFixture {
protected:
    void TearDown() override {
        StopProgramCommunications();
        MainWindowFixture::TearDown();
    }
};

TEST_F(ProgramCommunications, TheMainWindowStartsTheServiceOnTheProgramsConnectionWhenTheOptionIsOn) {
    // "Bulk Text" is only a source; its configuration sits on the channel "Texts". Getting <x/>
    // for "Bulk Text" below therefore needs both rows, which go in before Start.
    db_->Exec(QStringLiteral("insert into COMMUNICATION_CHANNEL values ('Texts', '<x/>', 'SMS')"));
    db_->Exec(QStringLiteral("insert into COMMUNICATION_SOURCE_CHANNEL values ('Bulk Text', 'Texts')"));
    db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('UseCommunicationsService', 'True')"));
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("plover-Gate-8"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("plover-Gate-8")));
    TCommunicationsService* service = ProgramCommunicationsService();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->Logger().RecordsMessages());
    EXPECT_EQ(service->ConfigurationFor(QStringLiteral("Bulk Text")), QStringLiteral("<x/>"));
    EXPECT_NE(ProgramDebugLogger(), nullptr);
}

TEST_F(ProgramCommunications, WithTheOptionOffNoServiceStarts) {
    // This test inserts no UseCommunicationsService row, so an absent option has to count as off.
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("plover-Gate-8"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("plover-Gate-8")));
    EXPECT_EQ(ProgramCommunicationsService(), nullptr);
}
}  // namespace
