#pragma once
// The start-up settings form: never shown, it carries the workstation's settings from start-up to the
// end of the program. It reads them when it is made and writes them back when it is destroyed, to the
// workstation settings file (the program's path with "_local.ini") while the property saver is active,
// otherwise to the registry key "Software\TVN\Ostrivo\" + the program file's name without extension.
// The window-layout lists are the form registry's (TFormLayoutLists), held here.
#include "shell/ShellExport.h"
#include "framework/registry/FormLayoutLists.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class OSTRIVO_SHELL_EXPORT TINIForm : public QWidget {
    Q_OBJECT
public:
    explicit TINIForm(QWidget* owner = nullptr);
    ~TINIForm() override;

    // The settings form while it exists; null before and after.
    static TINIForm* Instance();

    // Reads every setting (the defaults for keys that are missing).
    void FormCreate();
    // Writes the settings back (VersionVerificationEnabled is never written).
    void FormDestroy();
    // Empties the window lists and erases their sections.
    void ResetFormData();

    QString FormSuffix, BackUpFormSuffix, FormsDir, DataDir, CrystalReportsDir, CustomReportsDir, StandardReportsDir,
        TableDir;
    bool AlignOn = false;
    int XGrid = 4, YGrid = 4;
    bool SaveDesktop = false, ReadOnlyOn = false, EnableDues = true, EnableGrievance = true;
    QString NextDummyID;
    QStringList CustomColors;
    bool PracticeMode = false;
    bool IsCanada = false;
    bool VersionVerificationEnabled = true;
    int CardScanAction = 0, CardScanNotInDBAction = 0, MaxBarCodeInterval = 250;
    QString BarCodeDeviceName;

    // The program's folder with a trailing separator, and the registry key of the settings.
    QString AppDir;
    QString BaseKey;
    // The logged-in user, recorded once the database is open.
    QString UserName;
    // The main window's IsCanada, written in place of this form's own; unset: this form's.
    std::function<bool()> MainFormIsCanada;

    // The window lists (FormList, FormOpenList, ...; FormCount).
    TFormLayoutLists& Forms() { return *forms_; }

private:
    std::unique_ptr<TFormLayoutLists> forms_;
    bool written_ = false;
};
