/*
 * Runs TRegistry against store files in a temporary folder and compares what it gives back with
 * what was written. The store folder is a static setting, so the fixture sets it before a
 * TRegistry is made and resets it afterwards. Where persistence matters, one TRegistry writes in
 * an inner block and a second one reads after the first is destroyed. Paths, value types, key
 * lists and refusals each have a test of their own.
 */
#include "platform/registry/RegistryStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty folder. TearDown
// runs before dir_ is destroyed, so the registry lets go of the folder while it still exists.
class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override { TRegistry::SetStoreFolder(dir_.path()); }
    void TearDown() override { TRegistry::SetStoreFolder(QString()); }
    QTemporaryDir dir_;
};

TEST_F(RegistryStoreTest, PathsFollowTheRegistrysRules) {
    {
        TRegistry reg;
        // Has to come before the creating open: with false a missing key is reported and not made.
        EXPECT_FALSE(reg.OpenKey("Software\\TVN\\Ostrivo\\Ostrivo\\SavedUserName\\", false));
        ASSERT_TRUE(reg.OpenKey("Software\\TVN\\Ostrivo\\Ostrivo\\SavedUserName\\", true));
        reg.WriteString("SavedUserName", "jsmith");
        // The trailing "\" of the path asked for is gone from the path reported.
        EXPECT_EQ(reg.CurrentPath(), "Software\\TVN\\Ostrivo\\Ostrivo\\SavedUserName");
    }
    TRegistry reg;
    // Key and value names without regard to case; the stored spelling stays.
    EXPECT_TRUE(reg.KeyExists("software\\tvn\\OSTRIVO\\ostrivo\\savedusername"));
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\tvn\\Ostrivo", false));
    // The path is reported in the spelling the key was created with, not in that of the request.
    EXPECT_EQ(reg.CurrentPath(), "Software\\TVN\\Ostrivo");
    // Relative to the open key; a failed open leaves the open key as it was.
    EXPECT_FALSE(reg.OpenKey("Ostrivo\\Missing", false));
    EXPECT_EQ(reg.CurrentPath(), "Software\\TVN\\Ostrivo");
    // Two separators in a row count as one, so this leads from Software\TVN\Ostrivo to its subkey
    // Ostrivo\SavedUserName.
    ASSERT_TRUE(reg.OpenKey("OSTRIVO\\\\SavedUserName", false));
    EXPECT_EQ(reg.ReadString("savedusername"), "jsmith");
    reg.WriteString("SAVEDUSERNAME", "mjones");
    // The write in capitals replaced the value: a second entry would make this list two names
    // long.
    EXPECT_EQ(reg.GetValueNames(), QStringList{"SavedUserName"});
    EXPECT_EQ(reg.ReadString("SavedUserName"), "mjones");
    // A leading "\" starts at the root again.
    ASSERT_TRUE(reg.OpenKey("\\Software\\TVN", false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{"Ostrivo"});
}

TEST_F(RegistryStoreTest, ValueTypesRoundTrip) {
    // The length is given because the first byte is zero: a QByteArray made from the bare pointer
    // would end there and be empty.
    const QByteArray binary("\x00\x01\xFF layout \x00", 11);
    // The 250 milliseconds would be lost in a store that keeps whole seconds.
    const QDateTime stamp(QDate(2024, 3, 1), QTime(8, 30, 15, 250), Qt::UTC);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\TVN\\Ostrivo\\Ostrivo\\Options\\Forms", true));
        // Blanks at both ends, "=", ";", quotes, "@" and Cyrillic letters: characters that a store
        // kept as text could trim or take for its own syntax.
        reg.WriteString("Text", QString::fromUtf8(" Привіт = ; \"x\" @end "));
        // The smallest int, written as a difference because 2147483648 does not fit an int and its
        // negation would have a wider type.
        reg.WriteInteger("Count", -2147483647 - 1);
        reg.WriteBool("Flag", true);
        reg.WriteBool("Off", false);
        reg.WriteFloat("Rate", 0.1);
        reg.WriteDate("Day", QDate(2024, 2, 29));
        reg.WriteTime("Clock", QTime(23, 59, 59, 999));
        reg.WriteDateTime("Stamp", stamp);
        reg.WriteBinaryData("Layout", binary);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\TVN\\Ostrivo\\Ostrivo\\Options\\Forms", false));
    EXPECT_EQ(reg.ReadString("Text"), QString::fromUtf8(" Привіт = ; \"x\" @end "));
    EXPECT_EQ(reg.ReadInteger("Count"), -2147483647 - 1);
    EXPECT_TRUE(reg.ReadBool("Flag"));
    // The default is true here, so false can come only from the stored value.
    EXPECT_FALSE(reg.ReadBool("Off", true));
    EXPECT_EQ(reg.ReadInteger("Flag"), 1);  // Booleans are integers
    EXPECT_DOUBLE_EQ(reg.ReadFloat("Rate"), 0.1);
    EXPECT_EQ(reg.ReadDate("Day"), QDate(2024, 2, 29));
    EXPECT_EQ(reg.ReadTime("Clock"), QTime(23, 59, 59, 999));
    EXPECT_EQ(reg.ReadDateTime("Stamp"), stamp);
    EXPECT_EQ(reg.ReadBinaryData("Layout"), binary);

    // Missing values, and values that are not of the type asked for, give the defaults.
    EXPECT_EQ(reg.ReadString("Missing"), QString());
    EXPECT_EQ(reg.ReadInteger("Missing", 7), 7);
    EXPECT_EQ(reg.ReadInteger("Text", 7), 7);
    EXPECT_TRUE(reg.ReadBool("Missing", true));
    EXPECT_EQ(reg.ReadBinaryData("Text"), QByteArray());
    EXPECT_EQ(reg.ReadString("Layout"), QString());
    EXPECT_FALSE(reg.ReadDate("Text").isValid());
    EXPECT_TRUE(reg.ValueExists("layout"));
    EXPECT_FALSE(reg.ValueExists("Missing"));
}

TEST_F(RegistryStoreTest, KeysAreCreatedListedAndDeleted) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\TVN\\Ostrivo\\Ostrivo\\LookupEntry\\EditGrid\\STATES", true));
    EXPECT_TRUE(reg.GetValueNames().isEmpty());  // created and empty, yet there
    reg.CloseKey();
    // With no key open, a path without a leading "\" is taken from the root.
    EXPECT_TRUE(reg.KeyExists("Software\\TVN\\Ostrivo\\Ostrivo\\LookupEntry\\EditGrid\\STATES"));

    ASSERT_TRUE(reg.OpenKey("Software\\TVN\\Ostrivo\\Ostrivo\\LookupEntry\\EditGrid\\ETHNIC", true));
    reg.WriteString("Col0", "CODE");
    reg.WriteInteger("Width0", 80);
    EXPECT_EQ(reg.GetValueNames(), (QStringList{"Col0", "Width0"}));
    EXPECT_TRUE(reg.DeleteValue("width0"));
    // The value went under the spelling "width0", so its original spelling finds nothing either.
    EXPECT_FALSE(reg.DeleteValue("Width0"));
    EXPECT_EQ(reg.GetValueNames(), QStringList{"Col0"});

    // The leading "\" is needed: ETHNIC is still open, and the path would otherwise be looked for
    // below it.
    ASSERT_TRUE(reg.OpenKey("\\Software\\TVN\\Ostrivo\\Ostrivo\\LookupEntry\\EditGrid", false));
    EXPECT_EQ(reg.GetKeyNames(), (QStringList{"ETHNIC", "STATES"}));
    EXPECT_TRUE(reg.HasSubKeys());
    // Deleting a key takes its subkeys; deleting the key that is open closes it.
    EXPECT_TRUE(reg.DeleteKey("\\Software\\TVN\\Ostrivo\\Ostrivo\\LookupEntry"));
    // The open key was EditGrid, a subkey of the deleted LookupEntry, so losing a parent closes it
    // too.
    EXPECT_EQ(reg.CurrentPath(), QString());
    EXPECT_FALSE(reg.KeyExists("Software\\TVN\\Ostrivo\\Ostrivo\\LookupEntry\\EditGrid\\ETHNIC"));
    EXPECT_FALSE(reg.DeleteKey("Software\\TVN\\Ostrivo\\Ostrivo\\LookupEntry"));
    EXPECT_TRUE(reg.KeyExists("Software\\TVN\\Ostrivo\\Ostrivo"));  // parents stay

    // The two roots are separate stores.
    TRegistry machine(TRegistryRoot::HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(machine.KeyExists("Software\\TVN"));
    ASSERT_TRUE(machine.OpenKey("Software\\TVN\\Ostrivo", true));
    machine.WriteString("Where", "machine");
    // Looked for while `machine` is still alive, so the file must be there without waiting for the
    // destructor.
    EXPECT_TRUE(QFile::exists(dir_.filePath("HKEY_LOCAL_MACHINE.conf")));
    // The same path exists in both roots by now, so a shared store would show the value here.
    ASSERT_TRUE(reg.OpenKey("Software\\TVN\\Ostrivo", false));
    EXPECT_FALSE(reg.ValueExists("Where"));
}

TEST_F(RegistryStoreTest, FailuresAreReported) {
    QFile blocker(dir_.filePath("afile"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder cannot be made below a regular file, whatever rights the user running the test has.
    TRegistry::SetStoreFolder(dir_.filePath("afile") + "/registry");
    TRegistry reg;
    EXPECT_THROW(reg.OpenKey("Software\\TVN", true), ERegistryException);
    EXPECT_THROW(reg.WriteString("Name", "value"), ERegistryException);

    TRegistry::SetStoreFolder(dir_.path());
    TRegistry ok;
    // A "/" is refused in key names, and below in value names; the separator between keys is "\".
    EXPECT_THROW(ok.OpenKey("Software\\A/B", true), ERegistryException);
    ASSERT_TRUE(ok.OpenKey("Software", true));
    EXPECT_THROW(ok.WriteString("a/b", "x"), ERegistryException);
    EXPECT_THROW(ok.WriteString("", "x"), ERegistryException);
}

}  // namespace
