/*
 * Resolves a report's file name to an existing file, either as the path given or through an
 * ordered search of the report folders.
 */
#include "reports/catalogue/ReportFiles.h"

#include "platform/files/FileInFolder.h"

#include <QFileInfo>

bool HasFolder(const QString& fileName) { return fileName.contains(u'\\') || fileName.contains(u'/'); }

QString ReportFolderWithSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

QString FindReportFile(const QString& fileName, const TReportFolderSet& folders) {
    // A name with a folder is never searched for elsewhere: if no file lies there, it goes
    // straight to the error, as an empty name does.
    if (HasFolder(fileName)) {
        if (QFileInfo(fileName).isFile())
            return fileName;
    } else if (!fileName.isEmpty()) {
        for (const QString& folder : {folders.Custom, folders.Standard, folders.Added}) {
            const QString candidate = FileInFolder(folder, fileName);
            if (!candidate.isEmpty())
                return candidate;
        }
    }
    throw EReportRunError(QStringLiteral("Report file \"") + fileName + QStringLiteral("\" was not found."));
}
