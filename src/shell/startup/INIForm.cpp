/*
 * Loads the workstation's settings into public fields when the form is constructed and saves them
 * from its destructor; in between, other code works on the fields directly. Each load, save or
 * reset makes a short-lived TSettingsStore, which chooses between ini file and registry once and
 * hides that choice from the form. The forms folder, data folder and form suffixes are read
 * through TFormLayoutLists instead, so that object has to live from FormCreate until FormDestroy
 * has handed the values back.
 */
#include "shell/startup/INIForm.h"

#include "framework/properties/MasterPropertySaver.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Set as the last step of the constructor, so Instance() does not return a form whose settings are
// still loading.
TINIForm* current = nullptr;

// The settings file of the form: the workstation file while the property saver is active, else the
// registry under the form's key.
class TSettingsStore {
public:
    explicit TSettingsStore(const QString& baseKey) : base_(baseKey) {
        // The choice holds for the life of this store; a later change of Active affects only
        // stores made afterwards. A null ini_ is what sends the other methods to the registry.
        if (MasterProperties().Active)
            ini_ = MasterProperties().IniFile(pstMachine);
    }
    QString Read(const QString& section, const QString& name, const QString& defaultValue) {
        if (ini_)
            return ini_->ReadString(section, name, defaultValue);
        // The value is looked up only once its key is open; a missing key and a missing value both
        // give the default.
        if (!registry_.OpenKey(base_ + section, false) || !registry_.ValueExists(name))
            return defaultValue;
        return registry_.ReadString(name);
    }
    bool ReadBool(const QString& section, const QString& name, bool defaultValue) {
        const QString value = Read(section, name, defaultValue ? QStringLiteral("1") : QStringLiteral("0")).trimmed();
        // Everything except "0" and blank text counts as true, so "1", "2" and "yes" all read as
        // true.
        return value != QLatin1String("0") && !value.isEmpty();
    }
    int ReadInt(const QString& section, const QString& name, int defaultValue) {
        bool ok = false;
        const int value = Read(section, name, QString::number(defaultValue)).trimmed().toInt(&ok);
        // Text that is not a whole number, such as "4px", or that overflows an int gives the
        // default instead of the 0 that toInt returns.
        return ok ? value : defaultValue;
    }
    void Write(const QString& section, const QString& name, const QString& value) {
        if (ini_) {
            ini_->WriteString(section, name, value);
            return;
        }
        registry_.OpenKey(base_ + section, true);
        registry_.WriteString(name, value);
    }
    void WriteBool(const QString& section, const QString& name, bool value) {
        Write(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void WriteInt(const QString& section, const QString& name, int value) { Write(section, name, QString::number(value)); }
    void EraseSection(const QString& section) {
        if (ini_)
            ini_->EraseSection(section);
        else
            registry_.DeleteKey(base_ + section);
    }

private:
    QString base_;
    std::unique_ptr<TIniFile> ini_;
    TRegistry registry_;
};

// One letter for each of the sixteen colour slots: index 0 is stored as "ColorA", index 15 as
// "ColorP". Loading and saving both index this table, so changing a letter orphans the colour
// already stored under it.
const char kColorLetters[] = "ABCDEFGHIJKLMNOP";

}  // namespace

TINIForm::TINIForm(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("INIForm"));
    AppDir = QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/';
    // The closing backslash lets the store append a section name directly: for a program file
    // named shell.exe the section Main becomes "\Software\TVN\Ostrivo\shell\Main".
    BaseKey = QStringLiteral("\\Software\\TVN\\Ostrivo\\") +
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + u'\\';
    // Needs AppDir and BaseKey already set: the default report and table folders are built from
    // the first, the registry path from the second.
    FormCreate();
    current = this;
}

TINIForm::~TINIForm() {
    try {
        FormDestroy();
    } catch (...) {
        // A settings store that cannot be written must not stop the program from ending.
    }
    // An older form that is destroyed after a newer one was made leaves the newer one registered.
    if (current == this)
        current = nullptr;
}

TINIForm* TINIForm::Instance() { return current; }

void TINIForm::FormCreate() {
    forms_ = std::make_unique<TFormLayoutLists>();
    TSettingsStore s(BaseKey);
    const QString main = QStringLiteral("Main"), dirs = QStringLiteral("Directories");
    // These four come from the layout lists, not from the store, and FormDestroy copies them back
    // the same way.
    FormSuffix = forms_->FormSuffix;
    BackUpFormSuffix = forms_->BackupFormSuffix;
    FormsDir = forms_->FormsDir;
    DataDir = forms_->DataDir;
    CrystalReportsDir = s.Read(dirs, QStringLiteral("CrystalReportsDir"), QStringLiteral("c:\\Program Files\\Seagate Crystal Reports"));
    CustomReportsDir = s.Read(dirs, QStringLiteral("CustomReportsDir"), AppDir + QStringLiteral("Reports/Custom"));
    StandardReportsDir = s.Read(dirs, QStringLiteral("StandardReportsDir"), AppDir + QStringLiteral("Reports/Standard"));
    TableDir = s.Read(dirs, QStringLiteral("TableDir"), AppDir + QStringLiteral("TABLES"));
    AlignOn = s.ReadBool(QStringLiteral("Designer"), QStringLiteral("GridAlignmentOn"), false);
    XGrid = s.ReadInt(QStringLiteral("Designer"), QStringLiteral("XGridSize"), 4);
    YGrid = s.ReadInt(QStringLiteral("Designer"), QStringLiteral("YGridSize"), 4);
    SaveDesktop = s.ReadBool(main, QStringLiteral("SaveDesktop"), false);
    ReadOnlyOn = s.ReadBool(main, QStringLiteral("ReadOnlyOn"), false);
    EnableDues = s.ReadBool(main, QStringLiteral("EnableDues"), true);
    EnableGrievance = s.ReadBool(main, QStringLiteral("EnableGrievance"), true);
    NextDummyID = s.Read(main, QStringLiteral("NextDummyID"), QStringLiteral("X0000000001"));
    // Cleared first, so that a repeated call does not append a second set of sixteen. A colour
    // that is not stored becomes an empty string, which keeps each position tied to its letter.
    CustomColors.clear();
    for (int i = 0; i < 16; ++i)
        CustomColors << s.Read(QStringLiteral("CustomColors"), QStringLiteral("Color") + QLatin1Char(kColorLetters[i]), QString());
    PracticeMode = s.ReadBool(QStringLiteral("PracticeMode"), QStringLiteral("Enabled"), false);
    IsCanada = s.ReadBool(main, QStringLiteral("IsCanada"), false);
    VersionVerificationEnabled = s.ReadBool(main, QStringLiteral("VersionVerificationEnabled"), true);
    const QString card = QStringLiteral("CardScan");
    CardScanAction = s.ReadInt(card, QStringLiteral("CardScanAction"), 0);
    CardScanNotInDBAction = s.ReadInt(card, QStringLiteral("CardScanNotInDBAction"), 0);
    MaxBarCodeInterval = s.ReadInt(card, QStringLiteral("MaxBarCodeInterval"), 250);
    BarCodeDeviceName = s.Read(card, QStringLiteral("BarCodeDeviceName"), QStringLiteral("No Device Registered"));
}

void TINIForm::FormDestroy() {
    // An explicit call followed by the destructor saves only once. The flag is set before the
    // first write, so a save that throws halfway is not tried again by the destructor.
    if (written_)
        return;
    written_ = true;
    TSettingsStore s(BaseKey);
    const QString main = QStringLiteral("Main"), dirs = QStringLiteral("Directories");
    // Some stored names differ from the fields: FormsDir is kept as "CustomFormsDir", FormSuffix
    // as "FormExtension" and BackUpFormSuffix as "BackupFormExtension".
    s.Write(dirs, QStringLiteral("CustomFormsDir"), FormsDir);
    s.Write(dirs, QStringLiteral("DataDir"), DataDir);
    s.Write(dirs, QStringLiteral("CustomReportsDir"), CustomReportsDir);
    s.Write(dirs, QStringLiteral("StandardReportsDir"), StandardReportsDir);
    s.Write(dirs, QStringLiteral("CrystalReportsDir"), CrystalReportsDir);
    s.Write(main, QStringLiteral("FormExtension"), FormSuffix);
    s.Write(main, QStringLiteral("BackupFormExtension"), BackUpFormSuffix);
    s.Write(main, QStringLiteral("NextDummyID"), NextDummyID);
    s.WriteBool(QStringLiteral("Designer"), QStringLiteral("GridAlignmentOn"), AlignOn);
    s.WriteInt(QStringLiteral("Designer"), QStringLiteral("XGridSize"), XGrid);
    s.WriteInt(QStringLiteral("Designer"), QStringLiteral("YGridSize"), YGrid);
    s.Write(dirs, QStringLiteral("TableDir"), TableDir);
    s.WriteBool(main, QStringLiteral("SaveDesktop"), SaveDesktop);
    s.WriteBool(main, QStringLiteral("ReadOnlyOn"), ReadOnlyOn);
    s.WriteBool(main, QStringLiteral("EnableDues"), EnableDues);
    s.WriteBool(main, QStringLiteral("EnableGrievance"), EnableGrievance);
    // value(i) gives an empty string past the end, so a list that has become shorter is still
    // written as sixteen entries; entries beyond the sixteenth are not stored.
    for (int i = 0; i < 16; ++i)
        s.Write(QStringLiteral("CustomColors"), QStringLiteral("Color") + QLatin1Char(kColorLetters[i]), CustomColors.value(i));
    // The window lists, and the folders and extensions they share with this form.
    forms_->FormSuffix = FormSuffix;
    forms_->BackupFormSuffix = BackUpFormSuffix;
    forms_->FormsDir = FormsDir;
    forms_->DataDir = DataDir;
    // The four values above must be in place before the lists are released. Afterwards Forms() and
    // ResetFormData() have no object to work on, so neither may be called once FormDestroy has
    // run.
    forms_.reset();
    s.WriteBool(QStringLiteral("PracticeMode"), QStringLiteral("Enabled"), PracticeMode);
    // The callback runs during the save, which may be as late as this form's destructor, so
    // whatever it uses must still exist then.
    s.WriteBool(main, QStringLiteral("IsCanada"), MainFormIsCanada ? MainFormIsCanada() : IsCanada);
    const QString card = QStringLiteral("CardScan");
    s.WriteInt(card, QStringLiteral("CardScanAction"), CardScanAction);
    s.WriteInt(card, QStringLiteral("CardScanNotInDBAction"), CardScanNotInDBAction);
    s.WriteInt(card, QStringLiteral("MaxBarCodeInterval"), MaxBarCodeInterval);
    s.Write(card, QStringLiteral("BarCodeDeviceName"), BarCodeDeviceName);
}

void TINIForm::ResetFormData() {
    TFormLayoutLists& lists = *forms_;
    // Only the per-window lists and their count are emptied; the folders and suffixes held in the
    // same object stay as they are.
    for (QStringList* list : {&lists.FormList, &lists.FormOpenList, &lists.FormPositions, &lists.FormTags,
                              &lists.FormSizes, &lists.FormMaximizes})
        list->clear();
    lists.FormCount = 0;
    TSettingsStore s(BaseKey);
    s.EraseSection(QStringLiteral("Forms"));
    s.EraseSection(QStringLiteral("FormsData"));
}
