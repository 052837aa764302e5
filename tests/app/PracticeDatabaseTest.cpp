// The practice database step of the start-up, in process: which missing files it makes, and what it
// does with a data file it cannot read.
#include "shell/startup/PracticeDatabase.h"

#include "db/access/NoBDEDatabase.h"
#include "db/writing/tvnNumberGenerator.h"
#include "platform/ini/IniFile.h"
#include "shell/options/OptionCatalogue.h"
#include "support/FactorySecrets.h"
#include "support/OrdinaryUserFileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PracticeDatabaseTest : public ::testing::Test {
protected:
    // A new practice database gets the default staff user of the settings file.
    void SetUp() override { UseFactorySecrets(); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString DataFile() const { return Path(QStringLiteral("Ostrivo_data.ini")); }
    QString UserFile() const { return Path(QStringLiteral("config/Ostrivo/Ostrivo_data.ini")); }
    QString UserAlias(const char* alias) const {
        return TIniFile(UserFile()).ReadString(QStringLiteral("Aliases"), QString::fromLatin1(alias), QString());
    }
    QString PracticePath() const { return Path(QStringLiteral("data/Ostrivo/practice.fdb")); }
    void WriteDataFile(const QByteArray& text) const {
        QFile file(DataFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadDataFile() const {
        QFile file(DataFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

// An office alias whose file is missing (its share is not mounted, or the path is wrong) is an error
// that names the alias and the path; no sample database takes the office database's place.
TEST_F(PracticeDatabaseTest, AMissingOfficeDatabaseIsReportedNeverCreated) {
    ASSERT_TRUE(QDir().mkpath(Path("share")));
    for (const QString& office : {Path("share/ostrivo.fdb"), Path("unmounted/share/ostrivo.fdb")}) {
        SCOPED_TRACE(office.toStdString());
        const QByteArray text = "[Aliases]\nOVORVU=" + office.toUtf8() + "\n";
        WriteDataFile(text);
        TIniFile data(DataFile());
        TIniFile user(UserFile());
        try {
            EnsurePracticeDatabase(data, user, PracticePath());
            ADD_FAILURE() << "a missing office database was reported as opened";
        } catch (const EPracticeDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(office)) << e.what();
            EXPECT_TRUE(e.Message().contains("OVORVU")) << e.what();
            EXPECT_TRUE(e.Message().contains("does not exist")) << e.what();
        }
        EXPECT_FALSE(QFileInfo::exists(office));
        EXPECT_FALSE(QFileInfo::exists(PracticePath()));
        EXPECT_EQ(ReadDataFile(), text);
        EXPECT_FALSE(QFileInfo::exists(UserFile()));
    }
}

// A server's database and an existing file are the office's; they are used as they are, and the
// practice database is made beside them under its own alias.
TEST_F(PracticeDatabaseTest, AnExistingOrServerDatabaseIsUsedAsItIs) {
    QFile existing(Path("office.fdb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    for (const QString& office : {QStringLiteral("server:/srv/ostrivo/ostrivo.fdb"), Path("office.fdb")}) {
        const QByteArray text = "[Aliases]\nOVORVU=" + office.toUtf8() + "\n";
        WriteDataFile(text);
        TIniFile data(DataFile());
        TIniFile user(UserFile());
        EXPECT_EQ(EnsurePracticeDatabase(data, user, PracticePath()), office);
        EXPECT_EQ(ReadDataFile(), text) << "the shared data file is only read";
        EXPECT_EQ(UserAlias("PRACTICE_OVORVU"), PracticePath());
        EXPECT_EQ(UserAlias("OVORVU"), QString());
    }
    EXPECT_TRUE(QFileInfo::exists(PracticePath()));
    EXPECT_FALSE(QFileInfo::exists(Path("server:/srv/ostrivo/ostrivo.fdb")));
}

// A data file that is there but cannot be read is neither taken for one without aliases nor
// rewritten with the practice alias alone.
TEST_F(PracticeDatabaseTest, AnUnreadableDataFileIsRefusedAndLeftAsItIs) {
    const QByteArray text = "[Settings]\nLocalNumber=42\n[Aliases]\nOVORVU=server:/srv/ostrivo.fdb\n"
                            "ARCHIVE=server:/srv/archive.fdb\n";
    WriteDataFile(text);
    ASSERT_TRUE(QFile::setPermissions(DataFile(), QFileDevice::WriteOwner));
    {
        TOrdinaryUserFileAccess ordinaryUser(dir_.path());
        TIniFile data(DataFile());
        TIniFile user(UserFile());
        try {
            EnsurePracticeDatabase(data, user, PracticePath());
            ADD_FAILURE() << "an unreadable data file was read as empty";
        } catch (const EIniFileError& e) {
            EXPECT_TRUE(e.Message().contains(DataFile())) << e.what();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(PracticePath()));
    ASSERT_TRUE(QFile::setPermissions(DataFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(ReadDataFile(), text);
}

// A shared data file that an earlier start filled with its own user's practice database (under both
// aliases) sends no other user there: each user's practice database is the user's own, named in the
// user's data file, and the shared file is left as it is. A practice database on a server is the
// office's, and is used as the shared file names it.
TEST_F(PracticeDatabaseTest, ThePracticeDatabaseIsEachUsersOwnUnlessTheOfficeSharesOneOnAServer) {
    ASSERT_TRUE(QDir().mkpath(Path("first-home")));
    const QString first = Path("first-home/practice.fdb");
    QFile existing(first);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    struct Case {
        QByteArray shared;
        QString opened;
        QString userPractice;
    };
    const QByteArray leftover = "[Aliases]\nOVORVU=" + first.toUtf8() + "\nPRACTICE_OVORVU=" + first.toUtf8() + "\n";
    const QByteArray server = "[Aliases]\nPRACTICE_OVORVU=office:/srv/practice.fdb\n";
    for (const Case& c : {Case{leftover, PracticePath(), PracticePath()}, Case{server, "office:/srv/practice.fdb", QString()},
                          Case{"[Aliases]\nOVORVU=office:/srv/ostrivo.fdb\n", "office:/srv/ostrivo.fdb", PracticePath()}}) {
        SCOPED_TRACE(c.shared.toStdString());
        QFile::remove(UserFile());
        WriteDataFile(c.shared);
        {
            TIniFile data(DataFile());
            TIniFile user(UserFile());
            EXPECT_EQ(EnsurePracticeDatabase(data, user, PracticePath()), c.opened);
        }
        EXPECT_EQ(ReadDataFile(), c.shared);
        EXPECT_EQ(UserAlias("PRACTICE_OVORVU"), c.userPractice);
        TDatabase::SetDataFilePath(DataFile());
        TDatabase::SetUserDataFilePath(UserFile());
        EXPECT_EQ(TDatabase::AliasConnectionString("PRACTICE_OVORVU"), c.userPractice.isEmpty() ? c.opened : c.userPractice);
        EXPECT_EQ(ApplicationAliasIsPracticeDatabase(), !c.opened.contains("ostrivo.fdb"));
        TDatabase::SetDataFilePath(QString());
        TDatabase::SetUserDataFilePath(QString());
    }
    EXPECT_TRUE(QFileInfo::exists(PracticePath()));
}

// A new practice database numbers receipts, dues transactions and grievances from the first day: each
// generator code the options name has a range whose procedure and generator exist, and draws 1, 2, ...
TEST_F(PracticeDatabaseTest, ANewPracticeDatabaseHasTheNumberingsTheOptionsName) {
    WriteDataFile("[Aliases]\n");
    {
        TIniFile data(DataFile());
        TIniFile user(UserFile());
        EnsurePracticeDatabase(data, user, PracticePath());
    }
    TDatabase::SetDataFilePath(DataFile());
    TDatabase::SetUserDataFilePath(UserFile());
    {
        TDatabase database;
        database.AliasName = QStringLiteral("PRACTICE_OVORVU");
        database.DatabaseName = QStringLiteral("PracticeNumbers");
        database.Open();
        TNumberGenerator numbers(database);
        for (const char* option : {"ReceiptGeneratorCode", "TransactionGeneratorCode", "GrievanceGeneratorCode"}) {
            const TOptionDeclaration* declaration = EffectiveDeclaration(QString::fromLatin1(option));
            ASSERT_NE(declaration, nullptr) << option;
            const QString code = declaration->FactoryDefault();
            SCOPED_TRACE(code.toStdString());
            try {
                EXPECT_EQ(numbers.GetNextNumberReusingCancelled(code, false), QStringLiteral("1"));
                EXPECT_EQ(numbers.GetNextNumberReusingCancelled(code, false), QStringLiteral("2"));
            } catch (const EDatabaseError& e) {
                ADD_FAILURE() << option << ": " << e.Message().toStdString();
            }
        }
        database.Close();
    }
    TDatabase::SetDataFilePath(QString());
    TDatabase::SetUserDataFilePath(QString());
}

}  // namespace
