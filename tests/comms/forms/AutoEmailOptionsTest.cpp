// The automatic e-mail options in OPTION_VALUE on a fresh database: which rows a save writes, what a
// load gives back, that a refused write leaves every row as it was, and that the user's own EMail
// options are none of its business.
#include "comms/forms/AutoEmailOptions.h"
#include "db/access/NoBDE.h"
#include "db/crypto/InstallationCipher.h"
#include "platform/ini/IniFile.h"
#include "support/FactorySecrets.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Two ways lead to the same database: `db_` creates it and lets a test write and read rows
// directly, while `database_` is the connection handed to the store under test. Checking through
// `db_` shows what was really written, apart from what the store says of itself.
class AutoEmailOptions : public ::testing::Test {
protected:
    void SetUp() override {
        UseFactorySecrets();
        db_ = std::make_unique<TestDatabase>();
        const QString dataFile = db_->Folder() + QStringLiteral("/ostrivo_data.ini");
        // The data file maps the alias OVTEST to the path of the fresh test database, and
        // Database() opens by that alias. It must be written before the first Open.
        TIniFile(dataFile).WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db_->Path());
        TDatabase::SetDataFilePath(dataFile);
    }
    void TearDown() override {
        // The connection goes before the database it is attached to, and the static data file path
        // is emptied so that the next test does not find the alias of this one.
        database_.reset();
        TDatabase::SetDataFilePath(QString());
        db_.reset();
    }
    TDatabase& Database() {
        // The connection is opened on first use and then kept. This lets a test create triggers or
        // insert rows through `db_` before the store's connection exists.
        if (!database_) {
            database_ = std::make_unique<TDatabase>();
            database_->AliasName = QStringLiteral("OVTEST");
            database_->DatabaseName = QStringLiteral("AutoEmailDB");
            database_->Open();
        }
        return *database_;
    }
    // Every AutoEmail row as code -> (value, override flag).
    std::map<QString, std::pair<QString, QString>> Rows() {
        std::map<QString, std::pair<QString, QString>> rows;
        // Comparing in upper case finds "AutoEmail..." and "AutoEMail..." alike, but the map keeps
        // the code as it is stored, so a lookup with the other spelling finds nothing. The user's
        // "EMail..." codes do not match.
        for (const auto& row : db_->Rows(QStringLiteral("select OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE from OPTION_VALUE "
                                                        "where upper(OPTION_CODE) starting with 'AUTOEMAIL'")))
            rows[row[0].toString()] = {row[1].toString(), row[2].toString()};
        return rows;
    }

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TDatabase> database_;
};

// All nine settings differ from their defaults. That matters because a default without a row is
// not written: one field left at its default would give eight rows instead of nine.
TAutoEmailSettings Filled() {
    TAutoEmailSettings s;
    s.mailMethod = 2;
    s.userName = QStringLiteral("autosender");
    s.password = QStringLiteral("Pa55-w0rd");
    s.mailHost = QStringLiteral("smtp.union.example");
    s.heloName = QStringLiteral("office.union.example");
    s.from = QStringLiteral("office@union.example");
    s.port = 587;
    s.useEncryption = true;
    s.times = QStringLiteral("\"3:00 AM\",13:00");
    return s;
}

TEST_F(AutoEmailOptions, FactoryValuesInAnEmptyTableWriteNoRowAndLoadAsDefaults) {
    TAutoEmailOptionStore store(Database());
    // A value equal to its default is inserted only if it has to replace something; in an empty
    // table there is nothing to replace, and loading fills the gaps with the same defaults.
    store.Save(TAutoEmailSettings{});
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(store.Load(), TAutoEmailSettings{});
    // A port of 0 is the default as well.
    TAutoEmailSettings zero;
    zero.port = 0;
    store.Save(zero);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(AutoEmailOptions, APortOf587WritesOneRowThatUsersCannotOverride) {
    TAutoEmailSettings settings;
    settings.port = 587;
    TAutoEmailOptionStore(Database()).Save(settings);
    const auto rows = Rows();
    // Of nine settings one differs from its default, 587 against 25, so one row appears. Its flag
    // "F" is what keeps a user from overriding it.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at("AutoEmailPort"), std::make_pair(QStringLiteral("587"), QStringLiteral("F")));
}

TEST_F(AutoEmailOptions, EverySettingComesBackAndThePasswordIsNeverStoredAsTyped) {
    TAutoEmailOptionStore store(Database());
    store.Save(Filled());
    // Equality covers the password too, so sealing on save and unsealing on load must undo each
    // other exactly.
    EXPECT_EQ(store.Load(), Filled());
    const auto rows = Rows();
    EXPECT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows.at("AutoEmailUseEncryption").first, "True");
    EXPECT_EQ(rows.at("AutoEmailMethod").first, "2");
    const QString stored = rows.at("AutoEmailPassword").first;
    EXPECT_TRUE(IsSealedText(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains("Pa55-w0rd"));

    // Existing rows: a cleared text stores empty, a number of 0 its default, a boolean "False".
    TAutoEmailSettings cleared = Filled();
    // All nine rows exist by now, so these values take the way of an update. Skipping defaults
    // here, as in an empty table, would leave the old host and password in force.
    cleared.mailHost.clear();
    cleared.password.clear();
    cleared.mailMethod = 0;
    cleared.useEncryption = false;
    store.Save(cleared);
    const auto after = Rows();
    EXPECT_EQ(after.at("AutoEmailHost").first, "");
    EXPECT_EQ(after.at("AutoEmailPassword").first, "");
    // The 0 is not stored as it is: it stands for "not set" and becomes the default method, 4,
    // much as a port of 0 becomes 25.
    EXPECT_EQ(after.at("AutoEmailMethod").first, "4");
    EXPECT_EQ(after.at("AutoEmailUseEncryption").first, "False");
    EXPECT_EQ(store.Load().mailHost, "");
}

TEST_F(AutoEmailOptions, RowsAreFoundWhateverTheirCaseAndOthersAreLeftAlone) {
    // Written by an older release (the codes spelt "AutoEMail...") and the user's own EMail options.
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) values ('AutoEMailHost', 'old.host', 'F')");
    // The lower-case "true" differs from the "True" that a save writes, so reading must ignore
    // case here as well as in the code.
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) values ('AutoEMailUseEncryption', 'true', 'F')");
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) values ('EMailHost', 'mail.office', 'T')");
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) values ('EMailPort', '465', 'T')");
    TAutoEmailOptionStore store(Database());
    const TAutoEmailSettings loaded = store.Load();
    EXPECT_EQ(loaded.mailHost, "old.host");
    EXPECT_TRUE(loaded.useEncryption) << "\"true\" in any case";
    // There is no AutoEmailPort row, so the default 25 is right; a 465 here would mean that the
    // search matched the end of the code and took the user's row.
    EXPECT_EQ(loaded.port, 25) << "the user's EMailPort is not the process's";
    store.Save(Filled());
    const auto rows = Rows();
    EXPECT_EQ(rows.at("AutoEMailHost").first, "smtp.union.example") << "updated where it stands, not added again";
    EXPECT_EQ(rows.count("AutoEmailHost"), 0u);
    EXPECT_EQ(db_->Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'EMailHost'").toString(), "mail.office");
    EXPECT_EQ(db_->Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'EMailPort'").toString(), "465");
    // Four rows were inserted above and the save has nine values. Two of them, host and
    // encryption, update existing rows and seven are added: 4 + 7 = 11. A search that minded case
    // would end at 13.
    EXPECT_EQ(db_->Scalar("select count(*) from OPTION_VALUE").toInt(), 11);
}

TEST_F(AutoEmailOptions, ARefusedInsertIsReportedAndNothingIsSaved) {
    // Only the port is refused, so the inserts before it succeed first. That is what puts the
    // taking back to the test; a trigger refusing every code would stop at the first insert with
    // nothing to undo.
    db_->ExecScript(QStringLiteral(
        "CREATE EXCEPTION E_TEST_REFUSED 'refused by the test';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T_TEST_REFUSE_PORT FOR OPTION_VALUE BEFORE INSERT AS BEGIN\n"
        "  IF (NEW.OPTION_CODE = 'AutoEmailPort') THEN EXCEPTION E_TEST_REFUSED;\n"
        "END^\n"
        "SET TERM ; ^\n"));
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) values ('AutoEmailFrom', 'kept@union.example', 'F')");
    db_->CloseAttachment();
    TAutoEmailOptionStore store(Database());
    try {
        store.Save(Filled());  // the port's insert comes after six others
        // Reached only if Save returns normally. ADD_FAILURE marks the test as failed and lets it
        // go on, so the rows are still examined.
        ADD_FAILURE() << "the refused insert was not reported";
    } catch (const EAutoEmailOptionsError& e) {
        EXPECT_TRUE(e.Message().contains("AutoEmailPort")) << e.what();
        EXPECT_TRUE(e.Message().contains("Nothing was saved")) << e.what();
    }
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u) << "the inserts before the refused one are taken back";
    EXPECT_EQ(rows.at("AutoEmailFrom").first, "kept@union.example");
}

TEST_F(AutoEmailOptions, AValueTooLongForItsColumnIsRefusedNotCut) {
    TAutoEmailSettings settings = Filled();
    // One character over the limit: 256 is refused and 255, further down, is taken whole. The
    // other eight values are fine, yet none of them may be written either.
    settings.times = QString(256, u'1');
    TAutoEmailOptionStore store(Database());
    try {
        store.Save(settings);
        ADD_FAILURE() << "a value longer than its column was taken";
    } catch (const EAutoEmailOptionsError& e) {
        // The message names the setting in words the user can recognise, not by its option code.
        EXPECT_TRUE(e.Message().contains("trigger time")) << e.what();
    }
    EXPECT_TRUE(Rows().empty());
    settings.times = QString(255, u'1');
    store.Save(settings);
    EXPECT_EQ(store.Load().times.size(), 255);
}

TEST_F(AutoEmailOptions, APasswordThatCannotBeReadLoadsEmptyAndIsSaid) {
    // A properly sealed text is made first and then loses its last four characters, as a damaged
    // row would. What remains cannot be unsealed.
    QString damaged = SealWithInstallationKey(QStringLiteral("s3cret"));
    damaged.chop(4);
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) values ('AutoEmailPassword', ?, 'F')", {damaged});
    db_->CloseAttachment();
    TAutoEmailOptionStore store(Database());
    // An unreadable password does not make Load throw, so the other settings stay usable. The
    // reason is kept in the store, and PasswordProblem must be asked after Load.
    EXPECT_EQ(store.Load().password, "");
    EXPECT_FALSE(store.PasswordProblem().isEmpty());
    // The reason may end up in front of a user, so it must not quote the stored text.
    EXPECT_FALSE(store.PasswordProblem().contains(damaged));
}

}  // namespace
