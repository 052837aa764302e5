#pragma once
// "Import Text Files" hands the chosen file to the map-driven file import of the integrations, which
// reads the delimited file by the column rules of its ".map" file, and "Export Table Data" hands the
// connection to their table export. The integrations install both here; until then each says that it
// is not in this build yet.
#include "shell/ShellExport.h"

#include <QChar>
#include <QString>
#include <functional>

class TDatabase;

using TTextFileImportRoutine =
    std::function<void(const QString& folder, const QString& fileName, QChar delimiter, TDatabase& database)>;

// The installed import, else the one that says it is not in this build yet. Never empty.
OSTRIVO_SHELL_EXPORT const TTextFileImportRoutine& TextFileImport();
// Installs an import; an empty routine restores the default.
OSTRIVO_SHELL_EXPORT void SetTextFileImport(TTextFileImportRoutine routine);

// "Export Table Data": `administrator` tells whether the person logged in may write tables out.
using TTableDataExportRoutine = std::function<void(TDatabase& database, bool administrator)>;

OSTRIVO_SHELL_EXPORT const TTableDataExportRoutine& TableDataExport();
OSTRIVO_SHELL_EXPORT void SetTableDataExport(TTableDataExportRoutine routine);
