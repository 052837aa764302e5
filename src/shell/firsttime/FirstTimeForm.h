#pragma once
// The first-time dialog "Getting Started with Ostrivo Express": on an empty production database it
// offers the predecessor's import (not available here), the international office's import, practice
// mode or quitting; on the practice page, new or existing sample data. The choice is FirstTimeAction.
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class TShellContext;

class OSTRIVO_SHELL_EXPORT TFirstTimeForm : public TScaledForm {
    Q_OBJECT
public:
    // `practiceMode`: the start-up settings' practice flag (chooses the page).
    TFirstTimeForm(TShellContext& context, bool practiceMode, QWidget* parent = nullptr);

    // "NONE", "KDQ_IMPORT", "MASTER_FILE", "SWITCH_MODE" or "CLOSE_PROGRAM".
    const QString& FirstTimeAction() const { return firstTimeAction_; }

    QStackedWidget* PageControl = nullptr;
    QWidget* NewLiveData = nullptr;
    QWidget* OldSampleData = nullptr;
    QPushButton* bbKDQImport = nullptr;
    QPushButton* bbMasterFile = nullptr;
    QPushButton* bbPractice = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* bbNewSamples = nullptr;
    QPushButton* bbExistingSamples = nullptr;

    // The application's message name in the texts.
    QString ApplicationMsgName = QStringLiteral("Ostrivo Express");
    // Toggles the start-up settings' practice flag (the practice button); may be unset.
    std::function<void()> TogglePracticeMode;
    // Runs after the default data were loaded for the international office's import (the main
    // window's CurrentDBVersion := option DBVersion); may be unset.
    std::function<void()> AfterDefaultDataLoaded;

    void bbKDQImportClick();
    void bbMasterFileClick();
    void bbPracticeClick();
    void BitBtn1Click();
    void bbExistingSamplesClick();

protected:
    void FormShow() override;

private:
    TShellContext& context_;
    bool practiceMode_;
    QString firstTimeAction_ = QStringLiteral("NONE");
};

// The server part of a connection string: the characters before the first ":" or "/".
OSTRIVO_SHELL_EXPORT QString DatabaseServerName(const QString& connectionString);
