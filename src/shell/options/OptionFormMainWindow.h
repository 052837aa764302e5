#pragma once
// What the option form and its rules ask of the main window. The main window installs its own; the
// defaults answer as a program without a main window would (no menus, nothing shown), which is also
// what a test gets unless it installs a recorder.
#include "shell/ShellExport.h"

#include <QList>
#include <QString>

class QAction;

class OSTRIVO_SHELL_EXPORT TOptionFormMainWindow {
public:
    virtual ~TOptionFormMainWindow() = default;

    // A menu item of the main menu by its name ("Dues1", "Grievances1", ...).
    virtual bool HasMenuItem(const QString&) const { return false; }
    virtual void SetMenuItemEnabled(const QString&, bool) {}
    virtual void SetMenuItemVisible(const QString&, bool) {}
    // The top-level items of the main menu, whose submenus hold the rest.
    virtual QList<QAction*> MainMenuItems() const { return {}; }

    // The working period with its status suffix: status-bar panel 1 and the second status bar's panel 3.
    virtual void ShowWorkingPeriod(const QString&) {}
    // Empties the second status bar's panel 3.
    virtual void ClearWorkingPeriodPanel() {}
    // The report headers follow the period and option changes.
    virtual void RefreshReportHeaderTypes() {}

    // Zoom: the program's scaling mode and percentage; the top menu; the zoom toolbar and menu.
    virtual void SetScaling(int /*mode*/, int /*percent*/) {}
    virtual void RefreshTopMenu() {}
    virtual void SetZoomControlsVisible(bool /*zoomMenus*/, bool /*zoomSave*/) {}
    virtual void ClearRecentReportItems() {}
    // The settings form forgets every saved form size and position.
    virtual void ResetSavedFormSizes() {}

    // SSNs are kept enciphered; the logged-in user may see them in full.
    virtual bool KeepsSSNEnciphered() const { return false; }
    virtual bool UserMaySeeFullSSN() const { return false; }
    // The international office's IMD per-capita format is live.
    virtual bool IMDFormatLive() const { return false; }
    // The main directory (may be empty) and the member label report's name.
    virtual QString MainDirectory() const { return {}; }
    virtual QString MemberLabelReportName() const { return {}; }
    // A development environment is running beside the program.
    virtual bool DevelopmentEnvironmentOpen() const { return false; }
    // The program's application name ("Ostrivo").
    virtual QString ApplicationName() const { return QStringLiteral("Ostrivo"); }
};

OSTRIVO_SHELL_EXPORT TOptionFormMainWindow& OptionFormMainWindow();
// Installs the main window's answers (not owned); null restores the defaults.
OSTRIVO_SHELL_EXPORT void SetOptionFormMainWindow(TOptionFormMainWindow* mainWindow);
