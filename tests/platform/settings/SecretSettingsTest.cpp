#include "platform/settings/SecretSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const char* const kSecretText = "s3cr=t;value with blank";

class SecretSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = qgetenv("OSTRIVO_SECRETS_FILE");
        hadPrevious_ = qEnvironmentVariableIsSet("OSTRIVO_SECRETS_FILE");
        UseFile(dir_.filePath("secrets.ini"));
    }
    void TearDown() override {
        if (hadPrevious_)
            qputenv("OSTRIVO_SECRETS_FILE", previous_);
        else
            qunsetenv("OSTRIVO_SECRETS_FILE");
    }
    void UseFile(const QString& path) {
        path_ = path;
        qputenv("OSTRIVO_SECRETS_FILE", QFile::encodeName(path));
    }
    void WriteSecrets(mode_t mode) {
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("; factory defaults\n[Secrets]\nServicePassword = ") + kSecretText + "\nEmpty=\n");
        f.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path_).constData(), mode), 0);
    }
    static mode_t ModeOf(const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }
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
    EXPECT_EQ(TSecretSettings::Value("ServicePassword"), kSecretText);
    EXPECT_EQ(TSecretSettings::Value("servicepassword"), kSecretText);
    EXPECT_EQ(TSecretSettings::Value("Empty"), QString());
}

TEST_F(SecretSettingsTest, RefusesWithoutGivingAValueAway) {
    for (mode_t mode : {0644, 0640, 0604}) {
        WriteSecrets(mode);
        const QString error = ErrorOf("ServicePassword");
        EXPECT_TRUE(error.contains(path_)) << mode << ": " << error.toStdString();
        EXPECT_FALSE(error.contains("s3cr")) << error.toStdString();
    }
    WriteSecrets(0600);
    const QString missing = ErrorOf("AppPassPhrase");
    EXPECT_EQ(missing, "The setting AppPassPhrase is missing from " + path_);
    EXPECT_FALSE(missing.contains("s3cr"));

    UseFile(dir_.filePath("nowhere.ini"));
    EXPECT_TRUE(ErrorOf("ServicePassword").contains(dir_.filePath("nowhere.ini")));
}

TEST_F(SecretSettingsTest, InstallsTheDefaultsOwnerOnlyOnce) {
    const QString defaults = dir_.filePath("defaults.ini");
    {
        QFile f(defaults);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Secrets]\nSalt=first\n");
    }
    UseFile(dir_.filePath("home/config/ostrivo/secrets.ini"));
    EXPECT_TRUE(TSecretSettings::Install(defaults));
    EXPECT_EQ(ModeOf(path_), 0600u);
    EXPECT_EQ(ModeOf(dir_.filePath("home/config/ostrivo")) & 077, 0u);
    EXPECT_EQ(ModeOf(dir_.filePath("home")) & 077, 0u);
    EXPECT_EQ(TSecretSettings::Value("Salt"), "first");

    // An installed file is the office's own: a second install leaves it alone.
    {
        QFile f(defaults);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Secrets]\nSalt=second\n");
    }
    EXPECT_FALSE(TSecretSettings::Install(defaults));
    EXPECT_EQ(TSecretSettings::Value("Salt"), "first");

    UseFile(dir_.filePath("other/secrets.ini"));
    EXPECT_THROW(TSecretSettings::Install(dir_.filePath("no-defaults.ini")), ESecretSettingsError);
    EXPECT_FALSE(QFile::exists(path_));
}

TEST_F(SecretSettingsTest, TheShippedDefaultsFileInstalls) {
    const QString shipped = QStringLiteral(OSTRIVO_TEST_DATA_DIR "/../../config/secrets.defaults.ini");
    ASSERT_TRUE(QFile::exists(shipped));
    EXPECT_TRUE(TSecretSettings::Install(shipped));
    EXPECT_EQ(ModeOf(path_), 0600u);
    EXPECT_TRUE(ErrorOf("NoSuchSetting").startsWith("The setting NoSuchSetting is missing"));
}

}  // namespace
