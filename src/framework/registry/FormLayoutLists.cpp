/*
 * Loads the remembered layout of forms from a settings store into parallel string lists when the
 * object is made, and writes it back when the object is destroyed. The store is the master's
 * machine INI file or the registry, hidden behind one small reader and writer. The section "Forms"
 * holds a count and the numbered names, and "FormsData" holds the values of each form under keys
 * that start with its name. Suffixes and folders are only read here; Save does not write them.
 */
#include "framework/registry/FormLayoutLists.h"

#include "framework/properties/MasterPropertySaver.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {
TFormLayoutLists* current = nullptr;

// One place to read and write "section / name" values: the machine INI file or the registry.
class TLayoutStore {
public:
    // The choice between INI file and registry is made once per store object, and Load and Save
    // each make their own, so a change of the master's Active setting counts from the next load or
    // save. For a program file Shop.exe the registry base ends in "\Shop".
    TLayoutStore() {
        if (MasterProperties().Active)
            ini_ = MasterProperties().IniFile(pstMachine);
        else
            base_ = QStringLiteral("\\Software\\TVN\\Ostrivo\\") +
                    QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    }
    QString Read(const QString& section, const QString& name, const QString& defaultValue) {
        if (ini_)
            return ini_->ReadString(section, name, defaultValue);
        // Opened without creating, so reading a missing section leaves the registry unchanged and
        // gives the default.
        if (!registry_.OpenKey(base_ + "\\" + section, false) || !registry_.ValueExists(name))
            return defaultValue;
        return registry_.ReadString(name);
    }
    void Write(const QString& section, const QString& name, const QString& value) {
        if (ini_) {
            ini_->WriteString(section, name, value);
            return;
        }
        registry_.OpenKey(base_ + "\\" + section, true);
        registry_.WriteString(name, value);
    }
    void ClearSection(const QString& section) {
        if (ini_)
            ini_->EraseSection(section);
        else
            registry_.DeleteKey(base_ + "\\" + section);
    }

private:
    std::unique_ptr<TIniFile> ini_;
    TRegistry registry_;
    QString base_;
};

QString DefaultCustomFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Custom"));
}
}  // namespace

TFormLayoutLists::TFormLayoutLists() {
    // Loaded before it is published, so a load that throws leaves the previous current object in
    // place.
    Load();
    current = this;
}

TFormLayoutLists::~TFormLayoutLists() {
    try {
        Save();
    } catch (...) {
        // A settings store that cannot be written must not stop the program from ending.
    }
    // A later instance may have taken over as current, and must then stay so.
    if (current == this)
        current = nullptr;
}

TFormLayoutLists* TFormLayoutLists::Current() {
    return current;
}

// Adds to all six lists together: an index means the same form in each of them, so none may be
// extended alone.
void TFormLayoutLists::Append(const QString& className, const QString& open, const QString& position,
                              const QString& tag, const QString& size, const QString& maximized) {
    FormList.append(className);
    FormOpenList.append(open);
    FormPositions.append(position);
    FormTags.append(tag);
    FormSizes.append(size);
    FormMaximizes.append(maximized);
}

void TFormLayoutLists::Load() {
    TLayoutStore store;
    FormSuffix = store.Read(QStringLiteral("Main"), QStringLiteral("FormExtension"), QStringLiteral(".TVN"));
    BackupFormSuffix =
        store.Read(QStringLiteral("Main"), QStringLiteral("BackupFormExtension"), QStringLiteral(".TV2"));
    FormsDir = store.Read(QStringLiteral("Directories"), QStringLiteral("CustomFormsDir"), DefaultCustomFolder());
    DataDir = store.Read(QStringLiteral("Directories"), QStringLiteral("DataDir"), DefaultCustomFolder());
    bool ok = false;
    FormCount = store.Read(QStringLiteral("Forms"), QStringLiteral("Count"), QStringLiteral("-1")).toInt(&ok);
    // A failed toInt gives 0, which would look like a stored count of no forms; -1 marks that no
    // usable count was found.
    if (!ok)
        FormCount = -1;
    FormList.clear();
    FormOpenList.clear();
    FormPositions.clear();
    FormTags.clear();
    FormSizes.clear();
    FormMaximizes.clear();
    const QString data = QStringLiteral("FormsData");
    const QString zero = QStringLiteral("0");
    // Stored numbers start at 1. With a count of 2, Form1 and Form2 are read; if Form1 is "Grid",
    // its values come from "GridOpen", "GridPos" and so on. A missing name is still appended, as
    // "Nil", which keeps list positions and stored numbers together.
    for (int i = 1; i <= FormCount; ++i) {
        const QString name =
            store.Read(QStringLiteral("Forms"), QStringLiteral("Form") + QString::number(i), QStringLiteral("Nil"));
        Append(name, store.Read(data, name + "Open", QStringLiteral("False")), store.Read(data, name + "Pos", zero),
               store.Read(data, name + "Tag", zero), store.Read(data, name + "Siz", zero),
               store.Read(data, name + "Max", zero));
    }
}

void TFormLayoutLists::Save() const {
    TLayoutStore store;
    // Clears names numbered beyond the end of a list that has become shorter.
    store.ClearSection(QStringLiteral("Forms"));
    const QString data = QStringLiteral("FormsData");
    for (int i = 0; i < FormList.size(); ++i) {
        const QString& name = FormList[i];
        store.Write(QStringLiteral("Forms"), QStringLiteral("Form") + QString::number(i + 1), name);
        // value() gives an empty text when a list is shorter than FormList, where an index would
        // be out of range.
        store.Write(data, name + "Open", FormOpenList.value(i));
        store.Write(data, name + "Pos", FormPositions.value(i));
        store.Write(data, name + "Tag", FormTags.value(i));
        store.Write(data, name + "Siz", FormSizes.value(i));
        store.Write(data, name + "Max", FormMaximizes.value(i));
    }
    // Taken from the list itself, not from FormCount, which still holds the number read by Load. A
    // save that breaks off after the clear leaves no count, and the next load then finds no forms.
    store.Write(QStringLiteral("Forms"), QStringLiteral("Count"), QString::number(FormList.size()));
}
