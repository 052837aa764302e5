#pragma once
// The program's start and end: the splash, the global data module made through the form registry,
// the main window (when a class is named for it), the settings form, the database opened in
// production or practice mode with the login inside the open, and the utility forms and lookup data
// module once the user is in, then the user's rights on the main window. A failure to open ends the
// start with every form freed and its message shown.
#include "shell/ShellExport.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QWidget;
class TCustDataForm;
class TDBUtility;
class TDMLookup;
class TFormUtility;
class TINIForm;
class TSplashForm;

// Opens the data module's database in production mode, or in practice mode (alias
// "PRACTICE_OVORVU") when the settings say so, repainting the splash while the login runs, and
// records the user. A database error becomes "Cannot determine location of " + mode +
// " database. Please contact Tessaline for assistance."; other errors pass unchanged.
OSTRIVO_SHELL_EXPORT void OpenDatabaseAtStartup(TCustDataForm& dataModule, TINIForm& settings, QWidget* splash);

class OSTRIVO_SHELL_EXPORT TProgramStartup {
public:
    TProgramStartup();
    ~TProgramStartup();
    TProgramStartup(const TProgramStartup&) = delete;
    TProgramStartup& operator=(const TProgramStartup&) = delete;

    // The steps up to the message loop. False when the program must end: the forms are freed and the
    // message shown (none for a silent abort).
    bool Start();
    // After the message loop: the version checker's hand-off when asked for, then the forms go.
    void ShutDown();

    // The message of a failed start (empty for a silent abort).
    const QString& FailureMessage() const { return failureMessage_; }

    // The main window's registered class ("TMainForm" for the program); empty makes none. The main
    // window is made before the database opens (its creation steps need no database) and shown by the
    // caller once the start succeeded.
    QString MainFormClass;
    QWidget* MainForm() const { return mainForm_; }

    TSplashForm* Splash() const;
    TCustDataForm* DataModule() const { return dataModule_.get(); }
    TINIForm* Settings() const { return settings_.get(); }
    TDMLookup* Lookup() const { return lookup_.get(); }

private:
    void FreeForms();

    // The main window frees the splash when it has shown; the main window goes first at the end.
    QPointer<TSplashForm> splash_;
    QPointer<QWidget> mainForm_;
    std::unique_ptr<TCustDataForm> dataModule_;
    std::unique_ptr<TINIForm> settings_;
    std::unique_ptr<TDBUtility> dbUtility_;
    std::unique_ptr<TFormUtility> formUtility_;
    std::unique_ptr<TDMLookup> lookup_;
    QString failureMessage_;
};
