// Secret options (passwords, keys): a personal value lives only in the owner-only secret store, never
// in the personal INI of a shared folder; no log line or audit row carries the value; an edit shows
// it masked.
#include "OptionStoreFixture.h"

#include "db/crypto/InstallationCipher.h"
#include "framework/options/tvnOptions.h"
#include "support/FactorySecrets.h"

#include <QFileInfo>
#include <QLineEdit>
#include <sys/stat.h>

namespace {

class SecretOptions : public OptionStoreFixture {
protected:
    // An administrator secret's row is enciphered under the installation's key.
    void SetUp() override {
        // The key source is put in place before the base fixture is set up, so whatever the base
        // does already runs with it.
        UseFactorySecrets();
        OptionStoreFixture::SetUp();
    }
    // The path has two folder levels above the file, below the test's scratch folder. The mode of
    // the folder that holds the file is checked as well as that of the file.
    QString SecretFile() const { return scratch_.path() + QStringLiteral("/owner-only/users/JANE.ini"); }
    static mode_t ModeOf(const QString& path) {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        // The mask drops the file type and keeps the nine permission bits. If stat fails, the
        // zeroed structure gives 0, which matches none of the expected modes.
        return info.st_mode & 0777;
    }
};

}  // namespace

TEST_F(SecretOptions, PersonalSecretsGoOnlyToTheOwnerOnlyStore) {
    auto* options = MakeContainer<TtvnOptions>();
    options->SetSecretStoreFileName(SecretFile());
    // The two options have the same group and override type and differ only in SetSecret, so any
    // difference in where they are stored comes from that flag.
    auto* password = AddOption<TtvnOptionItem>(options, QStringLiteral("MailPassword"), otPersonalOverrideOK, QString());
    password->SetSecret(true);
    auto* server = AddOption<TtvnOptionItem>(options, QStringLiteral("MailServer"), otPersonalOverrideOK, QString());
    QStringList log;
    // Debug output is switched on before activation, so the lines written while loading are
    // collected too.
    options->Debug = true;
    options->OnDebug = [&](QObject*, const QString& text) { log << text; };
    options->SetActive(true);

    password->SetAsString(QStringLiteral("hunter2"));
    server->SetAsString(QStringLiteral("smtp.example.org"));
    EXPECT_EQ(Personal(QStringLiteral("G"), QStringLiteral("MailPassword")), QStringLiteral("<none>"));
    EXPECT_EQ(Personal(QStringLiteral("G"), QStringLiteral("MailServer")), QStringLiteral("smtp.example.org"));
    // The secret store is an INI file as well, with the same group and option name as keys.
    EXPECT_EQ(TIniFile(SecretFile()).ReadString(QStringLiteral("G"), QStringLiteral("MailPassword"), {}),
              QStringLiteral("hunter2"));
    // Only the owner may read and write the file, and only the owner may enter the folder around
    // it.
    EXPECT_EQ(ModeOf(SecretFile()), mode_t(0600));
    EXPECT_EQ(ModeOf(QFileInfo(SecretFile()).absolutePath()), mode_t(0700));

    // Read back at the next load, and never logged.
    password->LoadValue(QString());
    // The value in memory was emptied just before and the log is emptied here, so what follows can
    // come only from the refresh.
    log.clear();
    options->RefreshOptionsData();
    EXPECT_EQ(password->AsString(), QStringLiteral("hunter2"));
    // This looks for the value as part of any line, while the next check needs a whole line equal
    // to the placeholder. Together they show that the option was logged, but masked.
    EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("hunter2")));
    EXPECT_TRUE(log.contains(TtvnNoFormOptionItem::SecretPlaceholder()));

    // A store made readable by others is made owner-only again before the next write.
    ::chmod(QFile::encodeName(SecretFile()).constData(), 0644);
    password->SetAsString(QStringLiteral("correct horse"));
    EXPECT_EQ(ModeOf(SecretFile()), mode_t(0600));

    // Shown masked in its edit.
    QLineEdit edit;
    password->SetWinControl(&edit);
    password->ToWinControl();
    // Password mode changes only what is drawn. The edit's text remains the real value, so it can
    // be read back from the control unchanged.
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit.text(), QStringLiteral("correct horse"));
}

TEST_F(SecretOptions, WithoutASecretStoreAPersonalSecretIsNeverWrittenToThePersonalFile) {
    auto* options = MakeContainer<TtvnOptions>();
    auto* key = AddOption<TtvnOptionItem>(options, QStringLiteral("ExternalEmailAPIKey"), otPersonalOverrideOK, QString());
    key->SetSecret(true);
    // No secret store file is named before activation. The value must then stay in memory, and the
    // personal INI must not serve as a fallback.
    options->SetActive(true);
    key->SetAsString(QStringLiteral("sk-123"));
    EXPECT_EQ(Personal(QStringLiteral("G"), QStringLiteral("ExternalEmailAPIKey")), QStringLiteral("<none>"));
    EXPECT_EQ(key->AsString(), QStringLiteral("sk-123"));  // kept for this session only
}

TEST_F(SecretOptions, AuditRowsOfAnAdministratorSecretCarryNoValue) {
    db_->Exec(QStringLiteral("CREATE TABLE PROBE_OPTION_AUDIT (AUDIT_TIME TIMESTAMP, USER_ID VARCHAR(31), "
                             "OPTION_NAME VARCHAR(64), OLD_VALUE VARCHAR(255), NEW_VALUE VARCHAR(255))"));
    db_->CloseAttachment();
    TQuery audit;
    audit.SetDatabaseName(QString::fromLatin1(kDatabaseName));
    audit.SetSQLText(QStringLiteral("SELECT * FROM PROBE_OPTION_AUDIT"));
    // The query is requested live because the audit rows are added through it.
    audit.SetRequestLive(true);
    auto* options = MakeContainer<TtvnOptions>();
    options->OptionAuditTable = &audit;
    auto* token = AddOption<TtvnOptionItem>(options, QStringLiteral("AutoEmailPassword"), otAdminOnly, QString());
    token->SetSecret(true);
    QLineEdit edit;
    token->SetWinControl(&edit);
    options->SetActive(true);
    // The option is otAdminOnly, so its value is set in administrator setup mode and ends up in a
    // database row instead of a personal file.
    options->SetAdminSetupMode(true);

    // Setting the value already runs with the audit table attached, so this change is audited too
    // and not just the full pass below.
    token->SetAsString(QStringLiteral("s3cret"));
    // The row holds it enciphered (see EncipheredSecretOptionsTest).
    EXPECT_EQ(OpenSealedText(RowOf(QStringLiteral("AutoEmailPassword"))->first.toString()), QStringLiteral("s3cret"));
    options->AuditAllOptionValues();
    auto rows = db_->Rows(QStringLiteral("SELECT OLD_VALUE, NEW_VALUE FROM PROBE_OPTION_AUDIT"));
    db_->CloseAttachment();
    // An assertion that stops the test, because with no rows the loop below would pass without
    // checking anything.
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        // The old value is only required not to be the secret, since it need not be the
        // placeholder in every row. The new value has to be the placeholder exactly.
        EXPECT_NE(row[0].toString(), QStringLiteral("s3cret"));
        EXPECT_EQ(row[1].toString(), TtvnNoFormOptionItem::SecretPlaceholder());
    }
}
