// The one-time hashing of the web portal's passwords on a real database: only unconverted users
// change, their flags and the options say so, a second workstation's conversion is never hashed
// again, and the start-up gate asks first.
#include "shell/administration/AdminFixture.h"
#include "db/crypto/HashUtils.h"
#include "shell/users/DatabaseUsers.h"
#include "shell/users/WebPasswords.h"

namespace {

// Checks the conversion of WEB_USER passwords at three levels: one user through MigratePassword,
// the table through MigrateWebPasswords, and the start-up question of TDatabaseUsers. The flags
// steer the work: a row without wfHashed still has to be converted, and conversion replaces the
// password and sets the flag. SetUp adds two such rows and one that already carries the flag, and
// Row reads password and flags back together so that a change to just one of them is noticed.
class WebPasswords : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        AddWebUser(QStringLiteral("anna"), QStringLiteral("Secret1"), 0);
        // The extra bit 1 has no part in the conversion and must survive it. The case flag must
        // also survive, and it changes how the password is prepared.
        AddWebUser(QStringLiteral("BOB"), QStringLiteral("CaseKept"), wfCaseSensitive | 1);
        // The text is not a hash, but the flag says that it is. If the row were converted by
        // mistake, the text would change.
        AddWebUser(QStringLiteral("carl"), QStringLiteral("already-hashed"), wfHashed);
        Connect();
    }
    void AddWebUser(const QString& name, const QString& password, int flags) {
        db_->Exec(QStringLiteral("insert into WEB_USER (WEB_USER_NAME, WEB_USER_PASSWORD, OVERRIDE_FLAGS) values (?, ?, ?)"),
                  {name, password, flags});
    }
    std::pair<QString, int> Row(const QString& name) {
        const auto rows = db_->Rows(QStringLiteral("select WEB_USER_PASSWORD, OVERRIDE_FLAGS from WEB_USER where WEB_USER_NAME = ?"),
                                    {name});
        return {rows.at(0).at(0).toString(), rows.at(0).at(1).toInt()};
    }
};

}  // namespace

TEST_F(WebPasswords, OnlyUnconvertedUsersAreHashedAndTheOptionsSaySo) {
    EXPECT_EQ(CountUnmigratedWebUsers(Db()), 2);
    QStringList told;
    // With true as the second argument the converted rows gain wfChangePassword. The callback test
    // passes false and expects BOB without it.
    MigrateWebPasswords(Db(), true, false,
                        [&](const QString& user, bool changed, bool&, const QString& message) {
                            told << user + u':' + (changed ? u'y' : u'n') + u':' + message;
                        },
                        false);
    // In the database's name order (capitals first).
    EXPECT_EQ(told, (QStringList{QStringLiteral("BOB:y:Password updated"), QStringLiteral("anna:y:Password updated")}));
    // The expected text comes from PreparePassword with the flags the row should have been hashed
    // under: anna without the case flag, BOB with it.
    EXPECT_EQ(Row(QStringLiteral("anna")),
              std::make_pair(PreparePassword(QStringLiteral("Secret1"), wfHashed), wfHashed | wfChangePassword));
    EXPECT_EQ(Row(QStringLiteral("BOB")), std::make_pair(PreparePassword(QStringLiteral("CaseKept"), wfHashed | wfCaseSensitive),
                                                         1 | wfCaseSensitive | wfHashed | wfChangePassword));
    // The cast makes the pair hold an int like the one Row returns; the combined flags above are
    // ints already.
    EXPECT_EQ(Row(QStringLiteral("carl")), std::make_pair(QStringLiteral("already-hashed"), int(wfHashed)));
    EXPECT_EQ(CountUnmigratedWebUsers(Db()), 0);
    // Each entry is a table, its alias and the start of the condition, because the two tables name
    // their key column differently. The first gives "from OPTIONS o where o.OPTIONCODE =
    // 'WebPasswordHashed'". A count of 1 also rules out duplicates.
    for (const QString& table : {QStringLiteral("OPTIONS o where o.OPTIONCODE"), QStringLiteral("OPTION_VALUE o where o.OPTION_CODE")}) {
        EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from %1 = 'WebPasswordHashed'").arg(table)).toInt(), 1);
        EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from %1 = 'WebPasswordCaseSensitive'").arg(table)).toInt(), 1);
    }
    EXPECT_EQ(db_->Scalar(QStringLiteral("select OPTIONVALUE from OPTIONS where OPTIONCODE = 'WebPasswordCaseSensitive'")).toString(),
              QStringLiteral("False"));

    // Nothing left: said unless asked to stay quiet.
    try {
        // This call and the quiet one below differ only in the third argument: false raises the
        // error, true returns silently.
        MigrateWebPasswords(Db(), false, false, {}, true);
        FAIL() << "no error without users to convert";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("There are no passwords to be migrated"));
    }
    MigrateWebPasswords(Db(), false, true, {}, true);
    // The options are written even when no user was left to convert: the value was False after the
    // first run.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'WebPasswordCaseSensitive'")).toString(),
              QStringLiteral("True"));
}

TEST_F(WebPasswords, TheCallbackStopsTheRunAfterTheCurrentUser) {
    int calls = 0;
    MigrateWebPasswords(Db(), false, false, [&](const QString&, bool, bool& cancel, const QString&) {
        ++calls;
        // The flag is passed by reference and is looked at after the user in hand is finished, so
        // BOB is converted and anna, next in order, keeps flags 0.
        cancel = true;
    }, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Row(QStringLiteral("BOB")).second, 1 | wfCaseSensitive | wfHashed);
    EXPECT_EQ(Row(QStringLiteral("anna")).second, 0);
}

TEST_F(WebPasswords, AUserAnotherWorkstationConvertedMeanwhileIsNotHashedTwice) {
    // The other workstation converts anna after this one listed her.
    db_->Exec(QStringLiteral("update WEB_USER set WEB_USER_PASSWORD = ?, OVERRIDE_FLAGS = ? where WEB_USER_NAME = 'anna'"),
              {PreparePassword(QStringLiteral("Secret1"), wfHashed), wfHashed});
    bool cancel = false;
    // The name is given in capitals and still means anna, as "bob" means BOB below. The false
    // result says that nothing was converted.
    EXPECT_FALSE(MigratePassword(Db(), QStringLiteral("ANNA"), cancel, {}, false));
    // Hashing the hash once more would give another text, and the user could no longer log in.
    EXPECT_EQ(Row(QStringLiteral("anna")), std::make_pair(PreparePassword(QStringLiteral("Secret1"), wfHashed), int(wfHashed)));
    EXPECT_TRUE(MigratePassword(Db(), QStringLiteral("bob"), cancel, {}, false));
}

TEST_F(WebPasswords, TheStartUpGateAsksAndACancelEndsTheProgramBeforeAnyChange) {
    TDatabaseUsers users(context_);
    // Not asked for: nothing happens.
    users.CheckWebPasswordEncryption();
    EXPECT_TRUE(TDialogTestHook::Shown().empty());

    context_.options[QStringLiteral("WebPasswordEncryptionRequired")] = QStringLiteral("True");
    TDialogTestHook::Push(mrCancel);
    users.CheckWebPasswordEncryption();
    EXPECT_EQ(context_.programEnded, 1);
    // Both users are still waiting, so the program ended before the first row was touched.
    EXPECT_EQ(CountUnmigratedWebUsers(Db()), 2);
    // Left empty, so the question comes again at the next start.
    EXPECT_TRUE(context_.OptionValue(QStringLiteral("WebPasswordEncryptionValidated")).isEmpty());

    TDialogTestHook::Reset();
    // Two answers are needed: one for the question and one for the closing message.
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrOk);
    users.CheckWebPasswordEncryption();
    EXPECT_EQ(CountUnmigratedWebUsers(Db()), 0);
    EXPECT_EQ(TDialogTestHook::Shown().back().text,
              QStringLiteral("Web password encryption is complete.  Please be aware there may be password-related impacts."));
    EXPECT_EQ(context_.OptionValue(QStringLiteral("WebPasswordEncryptionValidated")), QStringLiteral("True"));
    // Validated: never asked again.
    TDialogTestHook::Reset();
    users.CheckWebPasswordEncryption();
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}
