// The start-up settings form: its defaults, what it writes back at the end and where (the registry
// while the property saver is off, the workstation file while it is on), and the window lists.
#include "shell/startup/INIForm.h"

#include "framework/properties/MasterPropertySaver.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test runs on a temporary registry folder with the property saver switched off. The form
// reads its settings when it is built and writes them when it is destroyed, so a test changes
// fields inside an inner block and looks at the store after the block has closed. Stored() reads
// the registry through an object of its own, so a value it returns has really left the form. The
// saver's Active flag and the store folder are shared by the whole process, which is why
// TearDown() resets both.
class INIFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        TRegistry::SetStoreFolder(registry_.path());
        MasterProperties().Active = false;
    }
    void TearDown() override {
        MasterProperties().Active = false;
        TRegistry::SetStoreFolder(QString());
    }
    // The key contains the base name of the running executable, so the lookup follows the test
    // binary's name. A missing key and a missing value both give "<missing>", which keeps an
    // absent value apart from a stored empty text.
    QString Stored(const QString& section, const QString& name) {
        TRegistry registry;
        const QString key = "Software\\TVN\\Ostrivo\\" + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                            "\\" + section;
        if (!registry.OpenKey(key, false) || !registry.ValueExists(name))
            return "<missing>";
        return registry.ReadString(name);
    }
    QTemporaryDir registry_;
};

TEST_F(INIFormTest, MissingKeysGiveTheDefaults) {
    TINIForm form;
    EXPECT_EQ(TINIForm::Instance(), &form);
    EXPECT_EQ(form.FormSuffix, ".TVN");
    EXPECT_EQ(form.BackUpFormSuffix, ".TV2");
    EXPECT_EQ(form.CrystalReportsDir, "c:\\Program Files\\Seagate Crystal Reports");
    EXPECT_TRUE(form.CustomReportsDir.startsWith(form.AppDir));
    EXPECT_EQ(form.XGrid, 4);
    EXPECT_EQ(form.YGrid, 4);
    EXPECT_TRUE(form.EnableDues);
    EXPECT_TRUE(form.EnableGrievance);
    EXPECT_FALSE(form.SaveDesktop);
    EXPECT_FALSE(form.PracticeMode);
    EXPECT_TRUE(form.VersionVerificationEnabled);
    EXPECT_EQ(form.NextDummyID, "X0000000001");
    EXPECT_EQ(form.MaxBarCodeInterval, 250);
    EXPECT_EQ(form.BarCodeDeviceName, "No Device Registered");
    EXPECT_EQ(form.CustomColors.size(), 16);
    EXPECT_TRUE(form.AppDir.endsWith('/'));
}

TEST_F(INIFormTest, TheSettingsAreWrittenBackAtTheEndAndReadNextTime) {
    {
        TINIForm form;
        form.PracticeMode = true;
        form.XGrid = 8;
        form.SaveDesktop = true;
        form.CustomColors[2] = "FF0000";
        // The field says false and the callback says true, so the "1" found under IsCanada below
        // can only have come from the callback.
        form.IsCanada = false;
        form.MainFormIsCanada = [] { return true; };
        form.VersionVerificationEnabled = false;
    }
    EXPECT_EQ(Stored("PracticeMode", "Enabled"), "1") << "booleans are stored as 1 or 0";
    EXPECT_EQ(Stored("Main", "SaveDesktop"), "1");
    EXPECT_EQ(Stored("Main", "EnableDues"), "1");
    EXPECT_EQ(Stored("Designer", "XGridSize"), "8");
    // The entries are named by letter: index 2 of the list is stored as ColorC.
    EXPECT_EQ(Stored("CustomColors", "ColorC"), "FF0000");
    EXPECT_EQ(Stored("Main", "IsCanada"), "1") << "the main window's value is written";
    EXPECT_EQ(Stored("Main", "VersionVerificationEnabled"), "<missing>") << "never written";
    EXPECT_EQ(Stored("Forms", "Count"), "0") << "no windows listed";
    TINIForm again;
    EXPECT_TRUE(again.PracticeMode);
    EXPECT_EQ(again.XGrid, 8);
    EXPECT_TRUE(again.IsCanada);
    EXPECT_EQ(again.CustomColors[2], "FF0000");
}

TEST_F(INIFormTest, WindowListsAreWrittenPerFormAndCanBeReset) {
    {
        TINIForm form;
        form.Forms().Append("TMemberForm", "True", "10,20", "96", "800,600", "0");
    }
    EXPECT_EQ(Stored("Forms", "Count"), "1");
    EXPECT_EQ(Stored("Forms", "Form1"), "TMemberForm");
    EXPECT_EQ(Stored("FormsData", "TMemberFormPos"), "10,20");
    TINIForm form;
    ASSERT_EQ(form.Forms().FormList, QStringList{"TMemberForm"});
    // The form is still alive when Stored() looks below, so the reset has to clear the store
    // itself and not leave that to the destructor.
    form.ResetFormData();
    EXPECT_EQ(form.Forms().FormCount, 0);
    EXPECT_TRUE(form.Forms().FormList.isEmpty());
    EXPECT_EQ(Stored("FormsData", "TMemberFormPos"), "<missing>");
}

TEST_F(INIFormTest, WithThePropertySaverActiveTheWorkstationFileIsUsed) {
    MasterProperties().Active = true;
    const QString file = MasterProperties().IniFileName(pstMachine);
    // Removed first so that a value left by an earlier run cannot satisfy the check, and again at
    // the end so that later tests start without the file.
    QFile::remove(file);
    {
        TINIForm form;
        form.TableDir = "/srv/tables";
    }
    EXPECT_EQ(TIniFile(file).ReadString("Directories", "TableDir", QString()), "/srv/tables");
    EXPECT_EQ(Stored("Directories", "TableDir"), "<missing>");
    QFile::remove(file);
}

}  // namespace
