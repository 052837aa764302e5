/*
 * Keeps one replaceable routine for the text import and one for the table export, each in a static
 * slot. The getters choose between slot and fallback on every call, so clearing a slot brings the
 * fallback back.
 */
#include "shell/mainwindow/TextFileImport.h"

#include "shell/mainwindow/NotInThisBuild.h"

namespace {

TTextFileImportRoutine& Installed() {
    static TTextFileImportRoutine routine;
    return routine;
}

TTableDataExportRoutine& InstalledExport() {
    static TTableDataExportRoutine routine;
    return routine;
}

}  // namespace

const TTextFileImportRoutine& TextFileImport() {
    // Static because a reference to it is returned and must outlive the call. The exception comes
    // when the routine is run, not when it is fetched.
    static const TTextFileImportRoutine fallback = [](const QString&, const QString&, QChar, TDatabase&) {
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("The import of text files through their map files")));
    };
    return Installed() ? Installed() : fallback;
}

void SetTextFileImport(TTextFileImportRoutine routine) { Installed() = std::move(routine); }

const TTableDataExportRoutine& TableDataExport() {
    static const TTableDataExportRoutine fallback = [](TDatabase&, bool) {
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("The export of table data")));
    };
    return InstalledExport() ? InstalledExport() : fallback;
}

void SetTableDataExport(TTableDataExportRoutine routine) { InstalledExport() = std::move(routine); }
