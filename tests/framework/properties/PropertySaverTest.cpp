// Property savers keep listed properties of a form's components per user: in the registry, in their
// own INI file, or in the master setting's per-user INI file.
#include "framework/properties/MasterPropertySaver.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/application/WorkstationSettings.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A page control of the kind the screens use: pages, the active one named by a property.
class ProbePageControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QWidget* ActivePage READ ActivePage WRITE SetActivePage)
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
public:
    explicit ProbePageControl(QWidget* parent) : QWidget(parent) {}
    QWidget* ActivePage() const { return active_; }
    void SetActivePage(QWidget* page) { active_ = page; }
    QStringList Lines() const { return lines_; }
    void SetLines(const QStringList& lines) { lines_ = lines; }

private:
    // Borrowed: the pages are child widgets of the control and are deleted with it.
    QWidget* active_ = nullptr;
    QStringList lines_;
};

// Fixture whose form can be rebuilt while the stored values stay. Calling BuildForm a second time
// stands for a program restart: the components have the same names but are new objects with their
// designed values, so whatever differs after Load came from the store.
class PropertySaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store folder is redirected before anything is built, so no saver can reach the
        // user's own settings. The master setting is global and is put back to its defaults here
        // and in TearDown, or the handlers of one test would act in the next.
        TRegistry::SetStoreFolder(scratch_.path() + QStringLiteral("/registry"));
        QDir().mkpath(TRegistry::StoreFolder());
        MasterProperties() = TMasterProperties();
        BuildForm();
    }
    void TearDown() override {
        // The form goes first because a saver set to asOnDestroy still writes while the form is
        // being destroyed, and that write has to land in the scratch store.
        form_.reset();
        MasterProperties() = TMasterProperties();
        TRegistry::SetStoreFolder(QString());
    }

    void BuildForm() {
        // Replacing the form deletes the previous one with all its children, so every raw pointer
        // below is assigned again. A pointer copied from the earlier form would dangle.
        form_ = std::make_unique<QWidget>();
        form_->setObjectName(QStringLiteral("SaverForm"));
        check_ = new QCheckBox(QStringLiteral("Remember me"), form_.get());
        check_->setObjectName(QStringLiteral("CheckBox1"));
        edit_ = new QLineEdit(QStringLiteral("designed"), form_.get());
        edit_->setObjectName(QStringLiteral("Edit1"));
        pages_ = new ProbePageControl(form_.get());
        pages_->setObjectName(QStringLiteral("MainPageControl"));
        page1_ = new QWidget(pages_);
        page1_->setObjectName(QStringLiteral("Page1"));
        page2_ = new QWidget(pages_);
        page2_->setObjectName(QStringLiteral("Page2"));
        pages_->SetActivePage(page1_);
        saver_ = new TcsPropertySaver(form_.get());
        saver_->setObjectName(QStringLiteral("csPropertySaver1"));
        saver_->SetAppName(QStringLiteral("SaverProbe"));
        // Automatic loading and storing are off by default here, so a test sees just the transfers
        // it asks for.
        saver_->SetAutoLoad(alNone);
        saver_->SetAutoStore(asNone);
        // An entry is either "component.property" or a bare property name. The bare "text" applies
        // to components that have such a property, so it covers the caption of CheckBox1 as well
        // as the contents of Edit1.
        saver_->SetItems({QStringLiteral("CheckBox1.checked"), QStringLiteral("MainPageControl.ActivePage"),
                          QStringLiteral("MainPageControl.Lines"), QStringLiteral("text")});
    }

    QTemporaryDir scratch_;
    std::unique_ptr<QWidget> form_;
    QCheckBox* check_ = nullptr;
    QLineEdit* edit_ = nullptr;
    ProbePageControl* pages_ = nullptr;
    QWidget* page1_ = nullptr;
    QWidget* page2_ = nullptr;
    TcsPropertySaver* saver_ = nullptr;
};

}  // namespace

TEST_F(PropertySaverTest, RegistryStoreKeepsListedPropertiesUnderTheApplicationKey) {
    check_->setChecked(true);
    edit_->setText(QStringLiteral("typed"));
    pages_->SetActivePage(page2_);
    pages_->SetLines({QStringLiteral("one"), QStringLiteral("two")});
    saver_->Store();

    TRegistry registry;
    // The key is built from the application name, the form's object name and the component's
    // object name, with one value per property. Passing false opens the key without creating it,
    // so a store that wrote nothing fails here.
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\TVN\\Ostrivo\\SaverProbe\\SaverForm\\CheckBox1"), false));
    EXPECT_EQ(registry.ReadString(QStringLiteral("checked")), QStringLiteral("TRUE"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("text")), QStringLiteral("Remember me"));
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\TVN\\Ostrivo\\SaverProbe\\SaverForm\\MainPageControl"), false));
    // A property that points to a widget is stored as that widget's object name. Load looks the
    // name up in the form, which is how it can return the new page2_ after the rebuild.
    EXPECT_EQ(registry.ReadString(QStringLiteral("ActivePage")), QStringLiteral("Page2"));
    // Unlisted properties are not written.
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("enabled")));

    BuildForm();
    EXPECT_FALSE(check_->isChecked());
    saver_->Load();
    EXPECT_TRUE(check_->isChecked());
    EXPECT_EQ(edit_->text(), QStringLiteral("typed"));
    EXPECT_EQ(pages_->ActivePage(), page2_);
    EXPECT_EQ(pages_->Lines(), QStringList({"one", "two"}));
}

TEST_F(PropertySaverTest, OwnIniFileSurvivesListsWithBackslashesAndSkipsDisabledControls) {
    saver_->SetStorage(stIniFile);
    saver_->SetUseWinPath(true);  // the settings folder, which the test points at a scratch folder
    // Awkward items on purpose: one ends in a backslash, one has a backslash before the letter n,
    // and the last one is empty.
    pages_->SetLines({QStringLiteral("C:\\Data\\"), QStringLiteral("a\\nb"), QString()});
    edit_->setText(QStringLiteral("typed"));
    saver_->Store();
    const QString file = TRegistry::StoreFolder() + QStringLiteral("/SaverProbe.ini");
    ASSERT_TRUE(QFileInfo::exists(file));
    // Each backslash is doubled and each item is ended, not separated, by a backslash and n. The
    // second item, with one backslash before "nb", is thus written with two and cannot be read as
    // an item end, and the empty last item survives as a terminator of its own.
    EXPECT_EQ(TIniFile(file).ReadString(QStringLiteral("SaverForm\\MainPageControl"), QStringLiteral("Lines"), {}),
              QStringLiteral("C:\\\\Data\\\\\\na\\\\nb\\n\\n"));

    BuildForm();
    // Storage and path are settings of the saver, which the rebuild made anew, so they are given
    // again before loading.
    saver_->SetStorage(stIniFile);
    saver_->SetUseWinPath(true);
    edit_->setEnabled(false);
    saver_->Load();
    EXPECT_EQ(pages_->Lines(), QStringList({"C:\\Data\\", "a\\nb", ""}));
    EXPECT_EQ(edit_->text(), QStringLiteral("designed"));  // a disabled control keeps its design

    // This saver does restore a disabled control: the edit is still disabled, yet it takes "typed"
    // from the file. The same application name leads it to the same INI file. The form has not
    // been shown, so the restriction to visible objects is switched off too.
    auto* noSecurity = new TNoSecurityPropertySaver(form_.get());
    noSecurity->SetStorage(stIniFile);
    noSecurity->SetUseWinPath(true);
    noSecurity->SetAppName(QStringLiteral("SaverProbe"));
    noSecurity->SetItems({QStringLiteral("Edit1.text")});
    noSecurity->SetDoVisibleObjectsOnly(false);
    noSecurity->Load();
    EXPECT_EQ(edit_->text(), QStringLiteral("typed"));
}

TEST_F(PropertySaverTest, MasterSettingSendsEverySaverToThePerUserFile) {
    const QString users = scratch_.path() + QStringLiteral("/main/Users/");
    // With the master setting active, the saver's own storage choice gives way. One handler
    // supplies the user and the other the folder, and IniFileName joins them: folder, program file
    // name, then "_u7.ini".
    MasterProperties().Active = true;
    MasterProperties().OnGetCurrentUserID = [](QObject*, QString& user) { user = QStringLiteral("u7"); };
    // The folder is captured by value because the handler stays in the global setting until
    // TearDown, after the locals of the test body are gone.
    MasterProperties().OnGetNetworkIniFilePath = [users](QObject*, QString& folder) { folder = users; };
    check_->setChecked(true);
    saver_->Store();

    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString expected = scratch_.path() + QStringLiteral("/main/Users/") + program + QStringLiteral("_u7.ini");
    EXPECT_EQ(MasterProperties().IniFileName(pstUser), expected);
    EXPECT_EQ(TIniFile(expected).ReadString(QStringLiteral("SaverForm\\CheckBox1"), QStringLiteral("checked"), {}),
              QStringLiteral("TRUE"));
    {
        // The workstation's files lie in the user's settings folder (never beside the program), or in
        // the folder set for them.
        const QString savedWorkstationFolder = WorkstationSettingsFolder();
        // An empty folder selects the fallback, the platform's configuration location for the
        // application. The setting is shared by the whole process, so the former value is put back
        // at the end of the block.
        SetWorkstationSettingsFolder(QString());
        const QString user = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u'/' + program;
        EXPECT_EQ(MasterProperties().IniFileName(pstMachine), user + QStringLiteral("_local.ini"));
        EXPECT_EQ(MasterProperties().IniFileName(pstUserMachine), user + QStringLiteral("_local_u7.ini"));
        EXPECT_NE(QFileInfo(MasterProperties().IniFileName(pstMachine)).absolutePath(),
                  QCoreApplication::applicationDirPath());
        const QString folder = scratch_.path() + QStringLiteral("/workstation");
        SetWorkstationSettingsFolder(folder);
        EXPECT_EQ(MasterProperties().IniFileName(pstMachine), folder + u'/' + program + QStringLiteral("_local.ini"));
        SetWorkstationSettingsFolder(savedWorkstationFolder);
    }
    try {
        MasterProperties().IniFileName(7);
        FAIL();
    } catch (const EPropertySaverError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unsupported property saver type \"7\" in TMasterProperties.IniFileName()"));
    }
    // IniFile refuses an unknown saver type just as IniFileName does.
    EXPECT_THROW(MasterProperties().IniFile(-1), EPropertySaverError);

    // A file name cannot hold a colon.
    saver_->SetAppName(QStringLiteral("Dues:Entry"));
    EXPECT_EQ(saver_->AppName(), QStringLiteral("Dues_Entry"));

    // The registry store was not written in this test, so the box can be checked again only from
    // the per-user file.
    BuildForm();
    saver_->Load();
    EXPECT_TRUE(check_->isChecked());
}

TEST_F(PropertySaverTest, UnwritableNetworkFolderIsReported) {
    const QString blocker = scratch_.path() + QStringLiteral("/file");
    // Writing an INI file puts an ordinary file where a folder would be needed. Creating "Users"
    // below it must then fail, whatever rights the account has.
    TIniFile(blocker).WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    MasterProperties().NetworkIniFilePath = blocker + QStringLiteral("/Users");
    try {
        MasterProperties().IniFileName(pstUser);
        FAIL();
    } catch (const EPropertySaverError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to find or create directory \"%1/Users\"").arg(blocker));
    }
}

TEST_F(PropertySaverTest, RestoredButtonsFireTheirClickHandlersOnceOrTwice) {
    check_->setChecked(true);
    saver_->Store();
    for (bool twice : {false, true}) {
        BuildForm();
        int clicks = 0;
        // Qt does not emit clicked for setChecked, so the counter sees just the clicks the saver
        // makes on purpose. The handler refers to a local of this pass; the next BuildForm deletes
        // the box, and nothing clicks it in between.
        QObject::connect(check_, &QCheckBox::clicked, [&] { ++clicks; });
        saver_->SetItems({QStringLiteral("CheckBox1.checked")});
        saver_->SetExecTwice(twice);
        saver_->Load();
        EXPECT_TRUE(check_->isChecked());
        EXPECT_EQ(clicks, twice ? 2 : 1);
    }
    BuildForm();
    int clicks = 0;
    QObject::connect(check_, &QCheckBox::clicked, [&] { ++clicks; });
    saver_->SetAutoExec(false);
    saver_->Load();
    EXPECT_EQ(clicks, 0);
}

TEST_F(PropertySaverTest, StoredValuesThatNoLongerFitChangeNothing) {
    TRegistry registry;
    // True creates the key, as nothing has been stored yet; the values are then written by hand to
    // hold what Store would not produce.
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\TVN\\Ostrivo\\SaverProbe\\SaverForm\\MainPageControl"), true));
    registry.WriteString(QStringLiteral("ActivePage"), QStringLiteral("PageThatWasRemoved"));
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\TVN\\Ostrivo\\SaverProbe\\SaverForm\\CheckBox1"), true));
    registry.WriteString(QStringLiteral("checked"), QStringLiteral("yes"));  // only TRUE or FALSE apply
    saver_->Load();
    // A page name that matches no page leaves the active page as designed instead of clearing it.
    EXPECT_EQ(pages_->ActivePage(), page1_);
    EXPECT_FALSE(check_->isChecked());

}

TEST_F(PropertySaverTest, AutomaticLoadOnFirstShowAndStoreOnCloseAndDestroy) {
    check_->setChecked(true);
    // Seeds the store with TRUE, so that the first show of the rebuilt form has something to bring
    // back.
    saver_->Store();
    BuildForm();
    saver_->SetAutoLoad(alOnShow);
    saver_->SetAutoStore(asOnClose);
    form_->show();
    EXPECT_TRUE(check_->isChecked());
    check_->setChecked(false);
    form_->close();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\TVN\\Ostrivo\\SaverProbe\\SaverForm\\CheckBox1"), false));
    EXPECT_EQ(registry.ReadString(QStringLiteral("checked")), QStringLiteral("FALSE"));

    form_->show();  // loads only the first time
    EXPECT_FALSE(check_->isChecked());

    saver_->SetAutoStore(asOnDestroy);
    check_->setChecked(true);
    // The saver has to read the box while it still exists, although the form is already going; the
    // stored TRUE shows that it does.
    form_.reset();
    // The registry object is still open on the CheckBox1 key and sees the value another one wrote,
    // without opening the key again.
    EXPECT_EQ(registry.ReadString(QStringLiteral("checked")), QStringLiteral("TRUE"));
}

#include "PropertySaverTest.moc"
