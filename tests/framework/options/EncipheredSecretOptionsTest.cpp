// The administrator value of a secret option is kept in the options table enciphered under the
// installation's key: the row never holds the value as typed, two writes of one value store different
// texts, the value reads back exactly (on this attachment and on another workstation's), a row kept
// in the clear before is read and enciphered at its next write, and a row that cannot be deciphered
// is said, never read as its text.
#include "OptionStoreFixture.h"

#include "db/crypto/InstallationCipher.h"
#include "framework/options/tvnOptions.h"
#include "support/FactorySecrets.h"

namespace {

class EncipheredSecretOptions : public OptionStoreFixture {
protected:
    void SetUp() override {
        UseFactorySecrets();
        OptionStoreFixture::SetUp();
    }

    // An administrator secret (and a plain option beside it) in set-up mode, where the administrator
    // writes the table.
    template <class Container = TtvnNoFormOptions, class Item = TtvnNoFormOptionItem>
    Container* SecretContainer(const QString& name = QStringLiteral("AutoEmailPassword")) {
        auto* options = MakeContainer<Container>();
        auto* secret = AddOption<Item>(options, name, otAdminOnly, QString());
        secret->SetSecret(true);
        AddOption<Item>(options, QStringLiteral("MailServer"), otAdminOnly, QString());
        return options;
    }
    QString Stored(const QString& code) {
        const auto row = RowOf(code);
        return row ? row->first.toString() : QStringLiteral("<no row>");
    }
};

TEST_F(EncipheredSecretOptions, TheRowHoldsTheValueEncipheredAndItReadsBackExactly) {
    auto* options = SecretContainer();
    options->SetActive(true);
    options->SetAdminSetupMode(true);
    TtvnNoFormOptionItem* secret = options->OptionByName(QStringLiteral("AutoEmailPassword"));
    for (const QString& value : {QStringLiteral("s3cret"), QStringLiteral("Пароль 密码 🔑"), QStringLiteral("  padded  ")}) {
        secret->SetAsString(value);
        const QString stored = Stored(QStringLiteral("AutoEmailPassword"));
        EXPECT_TRUE(IsSealedText(stored)) << stored.toStdString();
        EXPECT_FALSE(stored.contains(value.trimmed())) << stored.toStdString();
        secret->LoadValue(QString());
        options->RefreshOptionsData();
        EXPECT_EQ(secret->AsString(), value);
    }
    // A plain option beside it is kept as typed.
    options->OptionByName(QStringLiteral("MailServer"))->SetAsString(QStringLiteral("smtp.example.org"));
    EXPECT_EQ(Stored(QStringLiteral("MailServer")), QStringLiteral("smtp.example.org"));
}

TEST_F(EncipheredSecretOptions, TwoWritesOfOneValueStoreDifferentTexts) {
    auto* options = MakeContainer();
    for (const char* name : {"AutoEmailPassword", "GoogleAPIKey"})
        AddOption(options, QString::fromLatin1(name), otAdminOnly, QString())->SetSecret(true);
    options->SetActive(true);
    options->SetAdminSetupMode(true);
    options->OptionByName(QStringLiteral("AutoEmailPassword"))->SetAsString(QStringLiteral("same"));
    options->OptionByName(QStringLiteral("GoogleAPIKey"))->SetAsString(QStringLiteral("same"));
    const QString first = Stored(QStringLiteral("AutoEmailPassword"));
    EXPECT_NE(first, Stored(QStringLiteral("GoogleAPIKey")));
    // Written again after another value, the same value gets a text of its own.
    options->OptionByName(QStringLiteral("AutoEmailPassword"))->SetAsString(QStringLiteral("other"));
    options->OptionByName(QStringLiteral("AutoEmailPassword"))->SetAsString(QStringLiteral("same"));
    EXPECT_NE(Stored(QStringLiteral("AutoEmailPassword")), first);
    EXPECT_EQ(OpenSealedText(Stored(QStringLiteral("AutoEmailPassword"))), QStringLiteral("same"));
}

TEST_F(EncipheredSecretOptions, ARowKeptInTheClearIsReadAndEncipheredAtItsNextWrite) {
    AdminRow(QStringLiteral("AutoEmailPassword"), QStringLiteral("typed long ago"));
    AdminRow(QStringLiteral("GoogleAPIKey"), QStringLiteral("key-1"));
    auto* options = MakeContainer();
    for (const char* name : {"AutoEmailPassword", "GoogleAPIKey"})
        AddOption(options, QString::fromLatin1(name), otAdminOnly, QString())->SetSecret(true);
    options->SetActive(true);
    options->SetAdminSetupMode(true);
    TtvnNoFormOptionItem* password = options->OptionByName(QStringLiteral("AutoEmailPassword"));
    TtvnNoFormOptionItem* key = options->OptionByName(QStringLiteral("GoogleAPIKey"));
    EXPECT_EQ(password->AsString(), QStringLiteral("typed long ago"));
    EXPECT_EQ(key->AsString(), QStringLiteral("key-1"));

    // The same value written again, and a new one.
    password->SetAsString(QStringLiteral("typed long ago"));
    key->SetAsString(QStringLiteral("key-2"));
    for (const auto& [code, value] : {std::pair{QStringLiteral("AutoEmailPassword"), QStringLiteral("typed long ago")},
                                      std::pair{QStringLiteral("GoogleAPIKey"), QStringLiteral("key-2")}}) {
        const QString stored = Stored(code);
        EXPECT_TRUE(IsSealedText(stored)) << code.toStdString() << ": " << stored.toStdString();
        EXPECT_EQ(OpenSealedText(stored), value);
    }
}

TEST_F(EncipheredSecretOptions, ARowThatCannotBeDecipheredIsSaidAndGivesNoValue) {
    const QString sealed = SealWithInstallationKey(QStringLiteral("s3cret"));
    QString damaged = sealed;
    damaged.chop(4);
    damaged += QStringLiteral("AAA=");
    AdminRow(QStringLiteral("AutoEmailPassword"), damaged);

    // A store without a screen raises, naming the option, once every value is loaded.
    {
        auto* options = SecretContainer();
        try {
            options->SetActive(true);
            FAIL() << "the unreadable value must be reported";
        } catch (const EtvnOptionError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("AutoEmailPassword"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("damaged"))) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(damaged));
        }
        EXPECT_EQ(options->OptionByName(QStringLiteral("AutoEmailPassword"))->CurrentDefault(), QString());
    }
    // The screen's store says it in a message and goes on without the value.
    TDialogTestScope dialogs;
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    auto* options = SecretContainer<TtvnOptions, TtvnOptionItem>();
    options->SetActive(true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains(QStringLiteral("AutoEmailPassword")))
        << TDialogTestHook::Shown()[0].text.toStdString();
    EXPECT_EQ(options->OptionByName(QStringLiteral("AutoEmailPassword"))->Value(), QString());
    // Entered again, it is stored whole.
    options->SetAdminSetupMode(true);
    options->OptionByName(QStringLiteral("AutoEmailPassword"))->SetAsString(QStringLiteral("new one"));
    EXPECT_EQ(OpenSealedText(Stored(QStringLiteral("AutoEmailPassword"))), QStringLiteral("new one"));
}

TEST_F(EncipheredSecretOptions, AValueTooLongToKeepEncipheredIsRefusedAndNothingIsWritten) {
    auto* options = SecretContainer();
    options->SetActive(true);
    options->SetAdminSetupMode(true);
    TtvnNoFormOptionItem* secret = options->OptionByName(QStringLiteral("AutoEmailPassword"));
    secret->SetAsString(QStringLiteral("kept"));
    const QString before = Stored(QStringLiteral("AutoEmailPassword"));
    const QString tooLong(200, u'k');  // fits the column as typed, not once enciphered
    try {
        secret->SetAsString(tooLong);
        FAIL() << "the value must be refused";
    } catch (const EtvnOptionError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("too long"))) << e.Message().toStdString();
    }
    EXPECT_EQ(secret->Value(), QStringLiteral("kept"));
    EXPECT_EQ(Stored(QStringLiteral("AutoEmailPassword")), before);
}

// Another workstation (its own attachment, the office's settings file) reads what this one stored.
TEST_F(EncipheredSecretOptions, AnotherWorkstationReadsTheValue) {
    auto* options = SecretContainer();
    options->SetActive(true);
    options->SetAdminSetupMode(true);
    options->OptionByName(QStringLiteral("AutoEmailPassword"))->SetAsString(QStringLiteral("shared s3cret"));

    TDatabase other;
    other.AliasName = QStringLiteral("OVTEST");
    other.DatabaseName = QStringLiteral("OtherWorkstation");
    other.Open();
    std::unique_ptr<TQuery> otherTable = CreateOptionValueTable(QStringLiteral("OtherWorkstation"));
    QObject otherOwner;
    TtvnNoFormOptions otherOptions(&otherOwner);
    otherOptions.SetOptionGroups({QStringLiteral("G")});
    UseOptionValueTable(otherOptions, *otherTable);
    otherOptions.SetStorageType(stpIniFile);
    otherOptions.SetUserINIFileName(iniFile_);
    auto* item = new TtvnNoFormOptionItem(&otherOwner);
    item->SetName(QStringLiteral("AutoEmailPassword"));
    item->SetOptionType(otAdminOnly);
    item->SetSecret(true);
    item->SetShepherd(&otherOptions);
    otherOptions.SetActive(true);
    EXPECT_EQ(item->AsString(), QStringLiteral("shared s3cret"));
    otherOptions.SetActive(false);
    otherTable.reset();
}

}  // namespace
