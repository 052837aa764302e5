/*
 * Checks how TSecretSettings reads, installs and changes a secrets file, and when it refuses one.
 * The class finds its file through the environment variable OSTRIVO_SECRETS_FILE, which the
 * fixture points into a temporary folder; a test picks another file with UseFile. Files for the
 * reading tests are written directly with a chosen mode, while the later tests let Install make
 * the file from defaults and then look at its values, its mode and its raw text.
 */
#include "platform/settings/SecretSettings.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

// Holds "=", ";" and blanks, so a reader that splits at a later "=" or cuts at ";" is found out.
// The refusal tests search messages for "s3cr", the start of this text; change both together.
const char* const kSecretText = "s3cr=t;value with blank";

// The environment belongs to the whole process, so the variable is put back after each test;
// otherwise later tests would look into a deleted folder.
class SecretSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = qgetenv("OSTRIVO_SECRETS_FILE");
        // qgetenv gives an empty array both for an unset variable and for an empty one; the flag
        // keeps the two apart, so that TearDown knows whether to restore or to unset.
        hadPrevious_ = qEnvironmentVariableIsSet("OSTRIVO_SECRETS_FILE");
        UseFile(dir_.filePath("secrets.ini"));
    }
    void TearDown() override {
        if (hadPrevious_)
            qputenv("OSTRIVO_SECRETS_FILE", previous_);
        else
            qunsetenv("OSTRIVO_SECRETS_FILE");
    }
    // Only names the file and does not create it, which lets tests begin with a missing file or
    // folder.
    void UseFile(const QString& path) {
        path_ = path;
        qputenv("OSTRIVO_SECRETS_FILE", QFile::encodeName(path));
    }
    void WriteSecrets(mode_t mode) {
        // A file left by an earlier round may be read-only, such as 0400, and could not be opened
        // for writing again.
        QFile::remove(path_);
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("; factory defaults\n[Secrets]\nServicePassword = ") + kSecretText + "\nEmpty=\n");
        f.close();
        // The mode is set after the writing, since some modes forbid it, and with chmod because
        // the umask does not alter its result.
        ASSERT_EQ(::chmod(QFile::encodeName(path_).constData(), mode), 0);
    }
    // A defaults file with the content, in the test's folder.
    QString WriteDefaults(const QByteArray& content) {
        const QString defaults = dir_.filePath("defaults.ini");
        QFile f(defaults);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The QFile closes on return, which writes the content out before the caller uses the
        // path.
        f.write(content);
        return defaults;
    }
    static mode_t ModeOf(const QString& path) {
        struct stat info {};
        // 07777 drops the file type and keeps the permissions with the setuid, setgid and sticky
        // bits. A failed stat gives 0.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }
    // Returns the message of the refusal, or an empty string if the value could be read.
    // Exceptions of other types pass through and fail the test.
    QString ErrorOf(const QString& name) {
        try {
            TSecretSettings::Value(name);
        } catch (const ESecretSettingsError& e) {
            return e.Message();
        }
        return QString();
    }

    QTemporaryDir dir_;
    QString path_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

TEST_F(SecretSettingsTest, ReadsAnOwnerOnlyFile) {
    WriteSecrets(0600);
    EXPECT_EQ(TSecretSettings::FilePath(), path_);
    // The file has blanks around this "="; they are not part of the value, while those inside the
    // text stay.
    EXPECT_EQ(TSecretSettings::Value("ServicePassword"), kSecretText);
    EXPECT_EQ(TSecretSettings::Value("servicepassword"), kSecretText);
    // A setting with nothing after its "=" reads as empty; one that is not in the file at all
    // throws.
    EXPECT_EQ(TSecretSettings::Value("Empty"), QString());
}

// The refused modes go beyond rights for group and others: 0700 and 0500 add execution for the
// owner, 04600 the setuid bit, and 0200 takes reading away. A test of the bits 077 alone would let
// these four through.
TEST_F(SecretSettingsTest, OnlyOwnerReadAndWriteOrOwnerReadOnlyAreAccepted) {
    // Group or others that may write could put their own keys or passwords in.
    for (mode_t mode : {0620, 0602, 0640, 0604, 0644, 0660, 0666, 0610, 0601, 0700, 0500, 04600, 0200}) {
        WriteSecrets(mode);
        const QString error = ErrorOf("ServicePassword");
        EXPECT_TRUE(error.contains(path_)) << std::oct << mode << ": " << error.toStdString();
        // The message may name the file but must not quote from it.
        EXPECT_FALSE(error.contains("s3cr")) << error.toStdString();
    }
    for (mode_t mode : {0600, 0400}) {
        WriteSecrets(mode);
        EXPECT_EQ(ErrorOf("ServicePassword"), QString()) << std::oct << mode;
    }
}

TEST_F(SecretSettingsTest, RefusesWithoutGivingAValueAway) {
    for (mode_t mode : {0644, 0640, 0604}) {
        WriteSecrets(mode);
        const QString error = ErrorOf("ServicePassword");
        EXPECT_TRUE(error.contains(path_)) << mode << ": " << error.toStdString();
        EXPECT_FALSE(error.contains("s3cr")) << error.toStdString();
    }
    // With an accepted mode the file itself is read, so the error that follows comes from looking
    // up the name.
    WriteSecrets(0600);
    const QString missing = ErrorOf("AppPassPhrase");
    EXPECT_EQ(missing, "The setting AppPassPhrase is missing from " + path_);
    EXPECT_FALSE(missing.contains("s3cr"));

    UseFile(dir_.filePath("nowhere.ini"));
    EXPECT_TRUE(ErrorOf("ServicePassword").contains(dir_.filePath("nowhere.ini")));
}

TEST_F(SecretSettingsTest, InstallsTheDefaultsOwnerOnlyOnce) {
    QString defaults = WriteDefaults("[Secrets]\nSalt=first\n");
    // None of the three folders exists yet, so Install has to make the whole path.
    UseFile(dir_.filePath("home/config/ostrivo/secrets.ini"));
    EXPECT_TRUE(TSecretSettings::Install(defaults));
    EXPECT_EQ(ModeOf(path_), 0600u);
    // 077 picks out the rights of group and others, which must all be off; the owner's rights are
    // not examined. The outermost folder is checked too, as Install made it as well.
    EXPECT_EQ(ModeOf(dir_.filePath("home/config/ostrivo")) & 077, 0u);
    EXPECT_EQ(ModeOf(dir_.filePath("home")) & 077, 0u);
    EXPECT_EQ(TSecretSettings::Value("Salt"), "first");

    // An installed file is the office's own: a second install keeps its values and only adds the
    // settings a later release brought, key material made at random.
    defaults = WriteDefaults("[Secrets]\nSalt=second\nTrackerLogin=factory\nNewKey={random}\n");
    // False means that the file was there already, even though this call adds two settings to it.
    EXPECT_FALSE(TSecretSettings::Install(defaults));
    EXPECT_EQ(TSecretSettings::Value("Salt"), "first");
    EXPECT_EQ(TSecretSettings::Value("TrackerLogin"), "factory");
    // The marker {random} is replaced at installation by a text of RandomLength characters.
    EXPECT_EQ(TSecretSettings::Value("NewKey").size(), TSecretSettings::RandomLength);
    EXPECT_EQ(ModeOf(path_), 0600u);

    UseFile(dir_.filePath("other/secrets.ini"));
    EXPECT_THROW(TSecretSettings::Install(dir_.filePath("no-defaults.ini")), ESecretSettingsError);
    // A failed installation leaves no file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(path_));
}

TEST_F(SecretSettingsTest, EachInstallationMakesItsOwnKeyMaterial) {
    // Uses the defaults file from the configuration folder instead of one made here, so a key
    // setting given a fixed value there fails this test.
    const QString shipped = TestConfigDir() + QStringLiteral("/secrets.defaults.ini");
    ASSERT_TRUE(QFile::exists(shipped));
    const QStringList keyMaterial = {"HashPairSalt1",        "HashPairSalt2",        "LocalCodePrefix", "LocalCodeSuffix",
                                     "PasswordDigestPrefix", "PasswordDigestSuffix", "ApplicationPassPhrase"};
    const QStringList configured = {"ServiceUserPassword", "DatabaseAdminPassword", "DefaultStaffUserPassword"};
    // Filled by the first installation and compared by the second: on the first round count() is 0
    // and the value is just kept.
    std::map<QString, QString> first;
    for (const char* office : {"first/secrets.ini", "second/secrets.ini"}) {
        UseFile(dir_.filePath(office));
        EXPECT_TRUE(TSecretSettings::Install(shipped));
        EXPECT_EQ(ModeOf(path_), 0600u);
        for (const QString& name : keyMaterial) {
            const QString value = TSecretSettings::Value(name);
            EXPECT_EQ(value.size(), TSecretSettings::RandomLength) << name.toStdString();
            EXPECT_EQ(TSecretSettings::FactoryValue(name), QString()) << "made at random, it has none";
            if (first.count(name)) {
                EXPECT_NE(value, first[name]) << name.toStdString() << " is the same in two installations";
            }
            first[name] = value;
        }
        // Passwords that must match a server's accounts keep their configured values.
        for (const QString& name : configured) {
            EXPECT_FALSE(TSecretSettings::Value(name).isEmpty());
            EXPECT_EQ(TSecretSettings::Value(name), TSecretSettings::FactoryValue(name)) << name.toStdString();
            EXPECT_TRUE(TSecretSettings::IsFactoryValue(name));
        }
        QFile written(path_);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Looks for the marker directly after "=", where it would be a value; its mention
        // elsewhere, as in a comment, does not matter.
        EXPECT_FALSE(written.readAll().contains(QByteArray("=") + TSecretSettings::RandomMarker));
    }
    EXPECT_TRUE(ErrorOf("NoSuchSetting").startsWith("The setting NoSuchSetting is missing"));
}

TEST_F(SecretSettingsTest, ASettingIsReplacedInAnOwnerOnlyFile) {
    const QString defaults = WriteDefaults("; comment kept\n[Secrets]\nAdmin=factory\nOther=kept\n");
    UseFile(dir_.filePath("office/secrets.ini"));
    ASSERT_TRUE(TSecretSettings::Install(defaults));
    EXPECT_TRUE(TSecretSettings::IsFactoryValue("Admin"));

    // The lower-case name replaces the value of Admin and does not add a second setting.
    TSecretSettings::SetValue("admin", "chosen by the office");
    EXPECT_EQ(TSecretSettings::Value("Admin"), "chosen by the office");
    EXPECT_FALSE(TSecretSettings::IsFactoryValue("Admin"));
    // The factory value can still be asked for after the change, which is what tells a changed
    // setting from an untouched one.
    EXPECT_EQ(TSecretSettings::FactoryValue("Admin"), "factory");
    EXPECT_EQ(TSecretSettings::Value("Other"), "kept");
    // A name that the file does not have is added.
    TSecretSettings::SetValue("Added", "new");
    EXPECT_EQ(TSecretSettings::Value("Added"), "new");
    EXPECT_EQ(ModeOf(path_), 0600u);
    QFile written(path_);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Changing a setting keeps the rest of the text, comments included.
    EXPECT_TRUE(written.readAll().startsWith("; comment kept\n"));
    // No copy is left beside it.
    EXPECT_EQ(QDir(dir_.filePath("office")).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // Blanks at the ends would be lost on reading, and a line break would end the setting early.
    // Such a value is refused and the old one stays.
    for (const char* bad : {" padded", "padded ", "two\nlines"}) {
        EXPECT_THROW(TSecretSettings::SetValue("Admin", bad), ESecretSettingsError) << bad;
        EXPECT_EQ(TSecretSettings::Value("Admin"), "chosen by the office");
    }
    // A file others may use is not written either.
    ASSERT_EQ(::chmod(QFile::encodeName(path_).constData(), 0644), 0);
    EXPECT_THROW(TSecretSettings::SetValue("Admin", "x"), ESecretSettingsError);
}

}  // namespace
