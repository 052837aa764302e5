// Where the data module finds the database, its server, the installation's share and the per-user
// settings folder, and the alias a test copy of the program works on.
#include "shell/datamodule/ConnectionSettings.h"

#include "support/shell/DataModuleFixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

TEST(ConnectionSettings, TheDatabasePathAndServerOfAConnectionString) {
    struct Case {
        const char* connection;
        const char* database;
        const char* server;
    };
    for (const Case& c : {Case{"office:/srv/ostrivo.fdb", "/srv/ostrivo.fdb", "office"},
                          Case{"10.0.0.5/3051:/data/ov.fdb", "/data/ov.fdb", "10.0.0.5"},
                          Case{"/var/lib/ov.fdb", "/var/lib/ov.fdb", ""}, Case{"office/3051", "office/3051", "office"},
                          Case{"plainname", "plainname", "plainname"}}) {
        SCOPED_TRACE(c.connection);
        EXPECT_EQ(DatabasePathOf(c.connection), c.database);
        EXPECT_EQ(ServerOf(c.connection), c.server);
    }
}

TEST(ConnectionSettings, TheShareIsTheFolderAboveTheSourcePath) {
    QTemporaryDir folder;
    EXPECT_EQ(OstrivoShareIn(folder.path()), "OstrivoExp") << "no VerCheck.ini";
    TIniFile(QDir(folder.path()).filePath("VerCheck.ini")).WriteString("Main", "SourcePath", "\\\\office\\Local42\\Updates");
    EXPECT_EQ(OstrivoShareIn(folder.path()), "Local42");
    TIniFile(QDir(folder.path()).filePath("VerCheck.ini")).WriteString("Main", "SourcePath", "/mnt/shares/Union7/setup/");
    EXPECT_EQ(OstrivoShareIn(folder.path()), "Union7");

    const QString data = QDir(folder.path()).filePath("ov_data.ini");
    TIniFile(data).WriteString("Aliases", "OVORVU", "office/3051:/srv/ov.fdb");
    EXPECT_EQ(MainDirFromConnectionString(data, "OVORVU", "Union7"), "\\\\office\\Union7\\");
    EXPECT_EQ(MainDirFromConnectionString(data, "MISSING", "Union7"), "") << "no alias: no main directory";
    // A database file of the embedded engine lies in its main directory (not on a share of a nameless server).
    TIniFile(data).WriteString("Aliases", "PRACTICE_OVORVU", QDir(folder.path()).filePath("data/practice.fdb"));
    EXPECT_EQ(MainDirFromConnectionString(data, "PRACTICE_OVORVU", "Union7"), QDir(folder.path()).filePath("data") + "/");
}

TEST(ConnectionSettings, ATestCopyOfTheProgramWorksOnTheTestAlias) {
    EXPECT_EQ(TestProgramAlias("TEST_ostrivo", "OVORVU"), "TEST_OVORVU");
    EXPECT_EQ(TestProgramAlias("TEST_ostrivo", "TEST_OVORVU"), "TEST_OVORVU");
    EXPECT_EQ(TestProgramAlias("ostrivo", "OVORVU"), "OVORVU");
    EXPECT_EQ(TestProgramAlias("test_ostrivo", "OVORVU"), "OVORVU") << "file names are compared as they are";
}

class DataModuleSettings : public DataModuleFixture {};

TEST_F(DataModuleSettings, TheDataModuleReadsItsAliasAndThePerUserFolder) {
    UseEmbeddedDatabase();
    WriteAlias("OVORVU", "office/3051:/srv/ov.fdb");
    EXPECT_EQ(form_->OstrivoDatabase(), "/srv/ov.fdb");
    EXPECT_EQ(form_->OstrivoServer(), "office");
    EXPECT_TRUE(form_->NetworkIniFilePath().startsWith("\\\\office\\"));
    EXPECT_TRUE(form_->NetworkIniFilePath().endsWith("\\Users\\"));
    form_->MainFormSettings().MainDirectory = "/srv/ostrivo/";
    EXPECT_EQ(form_->NetworkIniFilePath(), "/srv/ostrivo/Users/") << "a folder of this system takes its separators";

    form_->MainFormSettings().UseMainDirOverride = true;
    EXPECT_TRUE(form_->NetworkIniFilePath().startsWith(QDir::homePath()));
}

TEST_F(DataModuleSettings, TheShareTheConnectionAndTheMainDirectoryGoToTheDebugLog) {
    UseEmbeddedDatabase();
    WriteAlias("OVORVU", "office/3051:/srv/ov.fdb");
    QStringList logged;
    form_->MainFormSettings().LogDebugMessage = [&logged](const QString& message) { logged << message; };
    const QString main = form_->OVMainDirFromConnectionString();
    EXPECT_EQ(main, "\\\\office\\OstrivoExp\\");
    EXPECT_EQ(logged, QStringList({"Connection String: office/3051:/srv/ov.fdb", "Share Name: OstrivoExp",
                                   "Default main dir: " + main}));
    logged.clear();
    form_->OVMainDirFromConnectionString();
    EXPECT_TRUE(logged.isEmpty()) << "computed, and logged, once";
    form_->MainFormSettings().LogDebugMessage = nullptr;
}

TEST_F(DataModuleSettings, AnEmbeddedDatabaseKeepsItsUsersFilesBesideIt) {
    UseEmbeddedDatabase();
    EXPECT_EQ(form_->NetworkIniFilePath(), QFileInfo(db_->Path()).absolutePath() + "/Users/");
}

}  // namespace
