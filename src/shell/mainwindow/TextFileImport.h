#pragma once
// "Import Text Files" hands the chosen file to the map-driven file import of the integrations, which
// reads the delimited file by the column rules of its ".map" file. The integrations install their
// import here; until then the import says that it is not in this build yet.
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
