// The main window's services that other screens call: the data rights of the full SSN and of
// document deletion (never granted by developer mode), the staff and county look-ups with values as
// parameters, the quick-report export whose save dialog is cancelled, committing unsaved data, the
// refresh of a batch data set, the redraw lock, the debug and dialog switches of the command line, the
// version check's service root, and the edition's test button and contract rule.
#include "support/shell/MainWindowFixture.h"

#include "components/dialogs/WindowsDialogs.h"
#include "components/printing/tvnPrinter.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "shell/datamodule/data.h"
#include "support/LocalResponder.h"
#include "shell/mainwindow/commands/RefreshDataset.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "shell/startup/DebuggerCheck.h"
#include "shell/support/ServiceEndpoints.h"

#include <QCheckBox>
#include <QMdiArea>

namespace {

// Adds the staff row but leaves the login to each test, because several must first set environment
// variables, rows, service roots or dialog switches that the start reads.
class MainWindowServicesTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("plover-Index-2"), {});
    }
    // Returns whether the start succeeded. Tests assert on it, since Main() is used straight
    // afterwards.
    bool Login() { return Start(QStringLiteral("CLERK1"), QStringLiteral("plover-Index-2")); }
};

// A report writer that records the exports it is asked for.
struct TRecordingWriter : TReportWriter {
    QStringList exports;
    void ExportQuickReport(const QString& reportFile, const QString& exportFile, TtvnReportAction format) override {
        // Each export becomes one line of text, so a test can compare report, target file and
        // format together.
        exports << QStringLiteral("%1 -> %2 (%3)").arg(reportFile, exportFile).arg(int(format));
    }
};

// Developer mode and the debug switch are both turned on, and neither may open the data. The
// rights are then changed in the database while the window is running.
TEST_F(MainWindowServicesTest, DeveloperModeGrantsNoRightToData) {
    // The variable must be set while the program starts. It is removed before the first assertion,
    // because a failed assertion leaves the test at once and the variable would then reach later
    // tests in the same process.
    qputenv("TVNLIBROOT150", "/home/dev/lib");
    const bool started = Login();
    qunsetenv("TVNLIBROOT150");
    ASSERT_TRUE(started);
    ASSERT_TRUE(Main().DeveloperMode());
    EXPECT_TRUE(Main().cbDebug->isVisible()) << "developer mode offers the debug switch";
    Main().EncryptedSSN = true;
    Main().cbDebug->setChecked(true);
    EXPECT_FALSE(Main().GetFullSSNAuthorized()) << "neither developer mode nor the debug switch grants the right";
    EXPECT_FALSE(Main().GetDocumentDeleteAuthorized());

    // The right comes from the user's staff row.
    db_->Exec(QStringLiteral("update STAFF set UNRESTRICTEDSSN = 'T' where USERNAME = 'CLERK1'"));
    // The row was changed after the login and counts at once, so the right is looked up in the
    // database and not remembered from the start.
    EXPECT_TRUE(Main().GetFullSSNAuthorized());
    EXPECT_FALSE(Main().GetDocumentDeleteAuthorized()) << "each right has its own row";
    // A row with flags grants nothing.
    db_->Exec(QStringLiteral("insert into TVN_ROLE_DATA (ROLE_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS) values (?, "
                             "'OPTION', ?, 1)"),
              {QStringLiteral("CLERK1"), QStringLiteral("$DOCUMENT_DELETE")});
    EXPECT_FALSE(Main().GetDocumentDeleteAuthorized());
    // Without enciphered SSNs the whole number is shown anyway.
    Main().EncryptedSSN = false;
    db_->Exec(QStringLiteral("delete from TVN_ROLE_DATA"));
    EXPECT_TRUE(Main().GetFullSSNAuthorized());
}

// Names and codes with quotes in them go through each look-up. If they were pasted into the SQL
// text they would end the quoted value early; as parameters they are plain values that match a row
// or do not.
TEST_F(MainWindowServicesTest, LookUpsTakeTheirValuesAsParameters) {
    db_->Exec(QStringLiteral("insert into STAFF (STAFF_CODE, STAFF_NAME, USERNAME, OFFICE_CODE) values (?, ?, ?, ?)"),
              {QStringLiteral("OH1"), QStringLiteral("Aoife O\"Hara"), QStringLiteral("O\"HARA"), QStringLiteral("EAST")});
    db_->Exec(QStringLiteral("insert into CITY_STATE_ZIP (ZIP, CITY, STATE, COUNTY_NAME) values ('80202', 'Denver', 'CO', "
                             "'Denver')"));
    db_->Exec(QStringLiteral("insert into COUNTY_FIPS (STATE, COUNTY_FIPS, COUNTY_NAME) values ('CO', '031', 'Denver')"));
    ASSERT_TRUE(Login());

    // The user name is stored as O"HARA and asked for in small letters, so the look-up ignores
    // letter case.
    Main().GetStaffInfo(QStringLiteral("o\"hara"));
    EXPECT_EQ(Main().StaffCode, QStringLiteral("OH1"));
    EXPECT_EQ(Main().StaffName, QStringLiteral("Aoife O\"Hara"));
    EXPECT_EQ(Main().StaffOfficeCode, QStringLiteral("EAST"));
    // Text that would close the quoted value and add a condition finds nobody.
    Main().GetStaffInfo(QStringLiteral("x\") or (1=1"));
    EXPECT_EQ(Main().StaffCode, QStringLiteral("CLERK1")) << "nobody found: the user's own id";
    // The office of the previous look-up, EAST, must not remain when nobody is found.
    EXPECT_EQ(Main().StaffOfficeCode, QString());

    // The table holds only the five-digit 80202; the four digits after the dash do not hinder the
    // match.
    EXPECT_EQ(Main().GetCountyFromZip(QStringLiteral("80202-1234")), QStringLiteral("Denver"));
    EXPECT_EQ(Main().GetCountyFromZip(QStringLiteral("8'0' o")), QString());
    // An empty county can mean no match or a failed query. The flag tells them apart.
    EXPECT_FALSE(Main().CountyLookupFailed) << "a quote in the code is a value, not an error";
    // This look-up returns capitals although the row holds "Denver"; the one by ZIP code returned
    // the name as stored.
    EXPECT_EQ(Main().GetCountyFromLookupTable(QStringLiteral("031"), QStringLiteral("CO")), QStringLiteral("DENVER"));
    EXPECT_EQ(Main().GetCountyFromLookupTable(QStringLiteral("0'31"), QStringLiteral("C'")), QString());
    EXPECT_FALSE(Main().CountyFipsLookupFailed);
}

// Runs the export twice, first with the save dialog cancelled and then with a file chosen, to show
// that the writer is called only after a choice.
TEST_F(MainWindowServicesTest, AnExportWhoseSaveDialogIsCancelledWritesNothing) {
    ASSERT_TRUE(Login());
    TRecordingWriter writer;
    SetReportWriter(&writer);
    Main().ExportFolder = QStringLiteral("/exports/");
    // An empty answer stands for the cancelled dialog.
    fileAnswer_.clear();
    Main().OpenMarlox(raExportComma, QStringLiteral("/formats/dues roster.v2.mrw"), QString(), false);
    EXPECT_TRUE(writer.exports.isEmpty());
    // Makes sure a dialog was really asked for, as back() on an empty container is undefined.
    ASSERT_FALSE(TFileChoiceTestHook::Requests().empty());
    const TFileChoiceRequest& asked = TFileChoiceTestHook::Requests().back();
    EXPECT_EQ(asked.Title, QStringLiteral("Save export as file"));
    EXPECT_TRUE(asked.Save);
    // The proposed name is built from export folder, report name and the extension for the format:
    // "dues roster.v2.mrw" loses everything from its first dot and gains ".csv" for a comma
    // export.
    EXPECT_EQ(asked.FileName, QStringLiteral("/exports/dues roster.csv")) << "the name up to its first dot";

    // The chosen name ends in .txt although the export is by tabs. It must reach the writer
    // unchanged, without the proposed ".tab".
    fileAnswer_ = home_.filePath(QStringLiteral("roster.txt"));
    Main().OpenMarlox(raExportTab, QStringLiteral("/formats/roster"), QString(), false);
    EXPECT_EQ(TFileChoiceTestHook::Requests().back().FileName, QStringLiteral("/exports/roster.tab"));
    EXPECT_EQ(writer.exports, QStringList{QStringLiteral("/formats/roster -> %1 (%2)").arg(fileAnswer_).arg(int(raExportTab))});
    // The writer is a local object, so it is taken out again before it goes out of scope.
    SetReportWriter(nullptr);
}

// A report writer that records what the main window's quick-report operations ask of it.
struct TQuickReportRecorder : TReportWriter {
    // One line for each call, in the order of the calls, so that comparing the list checks
    // sequence and arguments together. The flags appear as 0 or 1.
    QStringList asked;
    // Set to false, it plays a report that cannot be opened.
    bool found = true;
    bool OpenQuickReport(const QString& fileName, bool fullPathName, bool suppressErrorMessage) override {
        asked << QStringLiteral("open %1 path=%2 quiet=%3").arg(fileName).arg(fullPathName).arg(suppressErrorMessage);
        return found;
    }
    bool EditQuickReportLabel(const QString& labelName, const QString& caption) override {
        asked << QStringLiteral("label %1 = %2").arg(labelName, caption);
        return true;
    }
    bool DisplayOrPrintQuickReport(bool preview, bool askAboutPrinter, bool readOnly, bool allowPrintFromPreview,
                                   bool executeBeforeEdit, bool suppressEmptyMsg, bool disableExportOnPreview) override {
        asked << QStringLiteral("show preview=%1 ask=%2 readOnly=%3 printFromPreview=%4 execute=%5 quietEmpty=%6 noExport=%7")
                     .arg(preview).arg(askAboutPrinter).arg(readOnly).arg(allowPrintFromPreview).arg(executeBeforeEdit)
                     .arg(suppressEmptyMsg).arg(disableExportOnPreview);
        return true;
    }
};

// Follows one menu item through the writer: the report is opened by name, its label filled in and
// only then shown. A second run makes the opening fail, and a last part looks at the read-only
// flag under debugging.
TEST_F(MainWindowServicesTest, TheIOJobClassReportOpensByNameForTheReportsJobWithTheLocalsLabel) {
    ASSERT_TRUE(Login());
    TQuickReportRecorder writer;
    SetReportWriter(&writer);
    QStringList jobs;
    Main().PrinterControl->AlwaysUseDefaultPrinter = true;
    // Stands in for the dialog that asks for a PDF file: it notes which job asked and supplies a
    // path in the test's home folder.
    Main().PrinterControl->OnChoosePdfFile = [&](const QString& jobType, const QString&) {
        jobs << jobType;
        return home_.filePath(QStringLiteral("io.pdf"));
    };
    // Has to be set before the item is triggered, as the label's text is made from it: "Local
    // Union: 417".
    Main().LocalNumber = QStringLiteral("417");
    Main().Item(QStringLiteral("IOJobClassCodeReport1"))->trigger();
    EXPECT_EQ(writer.asked, (QStringList{QStringLiteral("open IOClass.mrw path=0 quiet=0"),
                                         QStringLiteral("label LocalLabel = Local Union: 417"),
                                         QStringLiteral("show preview=1 ask=0 readOnly=1 printFromPreview=1 execute=0 "
                                                        "quietEmpty=0 noExport=0")}));
    // The "Reports" job's printer (the PDF printer here) is current; its file is asked for only when
    // the job prints, and then as the Reports job's.
    EXPECT_TRUE(jobs.isEmpty());
    // Asking for the job's printer is what makes the file choice happen, which shows in jobs going
    // from empty to one entry.
    Printer().JobPrinter();
    EXPECT_EQ(jobs, QStringList{QStringLiteral("Reports")});

    // A report that cannot be opened shows nothing.
    writer.asked.clear();
    writer.found = false;
    // After the failed opening neither the label nor the display may follow, so the list holds one
    // line only.
    Main().Item(QStringLiteral("IOJobClassCodeReport1"))->trigger();
    EXPECT_EQ(writer.asked, QStringList{QStringLiteral("open IOClass.mrw path=0 quiet=0")});

    // While debugging, a report is read-only exactly when the program was started with "UserReports".
    writer.found = true;
    writer.asked.clear();
    Main().SettvnDebug(true);
    Main().DisplayOrPrintMRWReport(false, true, true, true, true);
    EXPECT_EQ(writer.asked, QStringList{QStringLiteral("show preview=0 ask=1 readOnly=0 printFromPreview=1 execute=0 "
                                                       "quietEmpty=1 noExport=1")});
    Main().SettvnDebug(false);
    SetReportWriter(nullptr);
}

// Tries the command without an open transaction, then with one that holds a new row.
TEST_F(MainWindowServicesTest, CommitAnyUnsavedDataCommitsTheConnectionsOpenTransaction) {
    ASSERT_TRUE(Login());
    TakeMessages();
    // The item is made visible so that it is one a user could choose.
    Item("CommitUnsavedData1")->setVisible(true);
    Item("CommitUnsavedData1")->trigger();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("No unsaved data was found")});

    // The transaction starts before the insert, so the row stays uncommitted until the command
    // runs. The query uses the same database name in order to work on that connection.
    Database().StartTransaction();
    TQuery insert;
    insert.SetDatabaseName(Database().DatabaseName);
    insert.SetSQLText(QStringLiteral("insert into STATE (STATE_CODE) values ('ZZ')"));
    insert.ExecSQL();
    Item("CommitUnsavedData1")->trigger();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Unsaved data was committed.")});
    EXPECT_FALSE(Database().InTransaction());
    // The end of the transaction alone could also mean a rollback. The row still being there shows
    // that it was committed.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from STATE where STATE_CODE = 'ZZ'")).toInt(), 1);
}

// In a batch data set a posted change waits inside the data set until the updates are applied, so
// refreshing at that point would lose it.
TEST_F(MainWindowServicesTest, ABatchDataSetWithPendingChangesIsNotRefreshed) {
    ASSERT_TRUE(Login());
    TtvnBatchSQLDataset staff;
    staff.SetDatabaseName(Database().DatabaseName);
    staff.SetSQLText(QStringLiteral("select STAFF_CODE, STAFF_NAME from STAFF"));
    staff.Open();
    staff.Edit();
    staff.FieldByName(QStringLiteral("STAFF_NAME"))->SetAsString(QStringLiteral("Changed"));
    // Post ends the editing of the row but leaves the change pending, which is the state the
    // refresh must refuse.
    staff.Post();
    TakeMessages();
    // The second argument decides only whether a message appears; the refresh is refused either
    // way.
    EXPECT_FALSE(RefreshDataset(&staff, false));
    EXPECT_EQ(TakeMessages(), QStringList()) << "without messages nothing is said";
    EXPECT_FALSE(RefreshDataset(&staff, true));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Cancel or Save changes before Refresh")});
    EXPECT_EQ(staff.FieldByName(QStringLiteral("STAFF_NAME"))->AsString(), QStringLiteral("Changed"));
    // Dropping the pending change removes the reason for the refusal, so the same call now
    // succeeds.
    staff.CancelUpdates();
    EXPECT_TRUE(RefreshDataset(&staff, true));
}

// Each lock needs its own unlock: two locks bring the count to 2, the first unlock to 1 with the
// area still frozen, the second to 0, and drawing resumes.
TEST_F(MainWindowServicesTest, TheRedrawLockIsCounted) {
    ASSERT_TRUE(Login());
    // Begins with an unlock too many. A count of -1 would let the next lock reach only 0 and leave
    // the area drawing.
    Main().UnlockClientWindowUpdate();
    EXPECT_EQ(Main().ClientWindowLockCount(), 0) << "an unlock without a lock changes nothing";
    EXPECT_TRUE(Main().ClientArea->updatesEnabled());
    Main().LockClientWindowUpdate();
    Main().LockClientWindowUpdate();
    EXPECT_FALSE(Main().ClientArea->updatesEnabled());
    Main().UnlockClientWindowUpdate();
    EXPECT_FALSE(Main().ClientArea->updatesEnabled()) << "still locked once";
    Main().UnlockClientWindowUpdate();
    EXPECT_TRUE(Main().ClientArea->updatesEnabled());
    EXPECT_EQ(Main().ClientWindowLockCount(), 0);
}

// The start has to set the dialog switch itself and not rely on what was there before.
TEST_F(MainWindowServicesTest, TheProgramsOwnDialogsAreUsedUnlessTheStartSwitchAsksForTheStandardOnes) {
    // Both settings are first put to the opposite of what is expected, so the checks pass only if
    // the start changes them. They belong to the whole process, not to one window.
    SetUseWindowsDialogs(true);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    ASSERT_TRUE(Login());
    EXPECT_FALSE(UseWindowsDialogs()) << "started without \"/WindowsDialogs\"";
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    // The data module's debug lines reach the main window's log.
    EXPECT_TRUE(static_cast<bool>(DataForm()->MainFormSettings().LogDebugMessage));
}

// Both service roots point to a local responder and differ only in their path, so the path of a
// recorded request shows which root was used.
TEST_F(MainWindowServicesTest, ADevelopersEnvironmentDoesNotSendTheVersionCheckToTheSupportRoot) {
    TLocalResponder responder;
    // Answers that the version is current and no update is available or required.
    responder.Reply(TScriptedReply{200, QStringLiteral("application/json"),
                                   R"({"result":true,"RELEASE_VERSION":"1","UPDATE_AVAILABLE":false,"AUTO_RELEASE":false,)"
                                   R"("REQUIRED_VERSION":"1","UPDATE_REQUIRED":false,"message":"ok"})"});
    TServiceEndpoints endpoints;
    endpoints.VersionProductionRoot = responder.Root() + QStringLiteral("/production/");
    endpoints.VersionSupportRoot = responder.Root() + QStringLiteral("/support/");
    // Takes the address of a local object, so it must be in place before the start and is
    // withdrawn again before the first assertion can end the test.
    TServiceEndpoints::SetCurrent(&endpoints);
    qputenv("TVNLIBROOT150", "/home/dev/lib");
    const bool started = Login();
    qunsetenv("TVNLIBROOT150");
    TServiceEndpoints::SetCurrent(nullptr);
    ASSERT_TRUE(started);
    ASSERT_TRUE(Main().DeveloperMode());
    const auto requests = responder.Requests();
    // With no requests the loop below would check nothing and pass.
    ASSERT_FALSE(requests.empty()) << "the administrator's start asks the version service";
    // Running under a debugger is the one exception: there a request to the support root is
    // accepted, while the developer's environment variable alone must not cause it.
    for (const TRecordedRequest& request : requests)
        EXPECT_TRUE(request.path.startsWith(QStringLiteral("/production/")) || IsRunningUnderDebugger())
            << request.path.toStdString();
}

// Even a contract code that does not exist, with an empty last argument, counts as valid.
TEST_F(MainWindowServicesTest, TheTestButtonRaisesItsErrorAndEveryContractIsValidInThisEdition) {
    ASSERT_TRUE(Login());
    try {
        Main().Button1Click();
        // Reached only if the click returns normally; an exception leaves the block before this
        // line.
        ADD_FAILURE() << "nothing raised";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "TEST exception");
    }
    EXPECT_TRUE(Main().ContractValid(QStringLiteral("W"), QStringLiteral("NOSUCH"), QStringLiteral("")));
}

// Checks static functions with made-up argument lists, so no main window has to be started.
TEST(MainWindowWindowsDialogsSwitch, TheSwitchNeedsItsSlashOrDashInAnyLetterCase) {
    struct Case {
        QStringList arguments;
        bool on;
    };
    // The cases fix the rules one by one: slash or dash, any letter case, any position after the
    // program's path. The bare word and a name one letter short do not count.
    for (const Case& c : {Case{{"/WindowsDialogs"}, true}, Case{{"-windowsdialogs"}, true}, Case{{"Debug", "/WINDOWSDIALOGS"}, true},
                          Case{{"WindowsDialogs"}, false}, Case{{"/WindowsDialog"}, false}, Case{{}, false}}) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // The program's path goes in front because the first entry is skipped, as the check after
        // the loop shows with the switch in that place.
        EXPECT_EQ(TCustomMainForm::WindowsDialogsRequested(QStringList{QStringLiteral("/opt/ostrivo")} + c.arguments), c.on);
    }
    EXPECT_FALSE(TCustomMainForm::WindowsDialogsRequested({QStringLiteral("/WindowsDialogs")})) << "the program's own path";
    // The two settings run opposite to each other: choosing the platform's dialogs clears Qt's "do
    // not use native dialogs" attribute, and giving them up sets it.
    SetUseWindowsDialogs(true);
    EXPECT_TRUE(UseWindowsDialogs());
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs)) << "the platform's own file dialogs";
    // Also leaves the process on the program's own dialogs for the tests that follow.
    SetUseWindowsDialogs(false);
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
}

// Unlike the dialog switch, this one is the bare word: "/debug" does not count, nor does a longer
// word such as "Debugging".
TEST(MainWindowDebugSwitch, TheArgumentIsAWholeWordInAnyLetterCase) {
    struct Case {
        QStringList arguments;
        bool option;
        bool on;
    };
    // The stored option turns debugging on without an argument. "override_debug" beats both
    // sources: it gives off beside "Debug", and off with the option set.
    for (const Case& c : {Case{{"debug"}, false, true}, Case{{"DEBUG"}, false, true}, Case{{"/debug"}, false, false},
                          Case{{"Debugging"}, false, false}, Case{{}, true, true}, Case{{"Debug", "override_debug"}, false, false},
                          Case{{"Override_Debug"}, true, false}}) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(TCustomMainForm::DebugRequested(QStringList{QStringLiteral("/opt/ostrivo")} + c.arguments, c.option), c.on);
    }
    EXPECT_FALSE(TCustomMainForm::DebugRequested({QStringLiteral("debug")}, false)) << "the program's own path is no argument";
}

}  // namespace
