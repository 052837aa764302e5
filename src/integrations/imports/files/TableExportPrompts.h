#pragma once
// The prompts of "Export Table Data" as a person answers them: the folder (remembered in the
// program's INI file), the table picker and the row count.
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/files/TableExport.h"

class QWidget;

// Asks for a folder, starting in the INI value of section "Paths" under `iniKey` (or, without an INI
// file, in the program's folder when `folder` is empty), and writes the choice back. True when chosen.
OSTRIVO_INTEGRATIONS_EXPORT bool SelectFolderRemembered(QString& folder, const QString& iniKey, const QString& iniFileName,
                                                        bool noCreate);

class OSTRIVO_INTEGRATIONS_EXPORT TTableExportPrompts : public ITableExportHost {
public:
    explicit TTableExportPrompts(QWidget* owner = nullptr) : owner_(owner) {}
    void ShowMessage(const QString& text) override;
    bool ChooseFolder(QString& folder) override;
    QStringList ChooseTables(const QStringList& available) override;
    TNumberAnswer AskForNumber(const QString& caption, const QString& message, int& number) override;

private:
    QWidget* owner_;
};

// Installs the routine behind the main window's "Export Table Data".
OSTRIVO_INTEGRATIONS_EXPORT void InstallTableDataExport();
