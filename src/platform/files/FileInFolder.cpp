#include "platform/files/FileInFolder.h"

#include <QDir>
#include <QFileInfo>

QString FileInFolder(const QString& folder, const QString& name) {
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    // The name is read below the folder even when it looks like a path of its own: a name is never a
    // path that leads elsewhere.
    const QString exact = QDir::cleanPath(folder + QLatin1Char('/') + name);
    if (QFileInfo(exact).isFile())
        return exact;
    // The name may carry a subfolder; only its last part is matched without regard to case.
    const QFileInfo wanted(exact);
    const QDir parent = wanted.absoluteDir();
    if (!parent.exists())
        return QString();
    for (const QString& entry : parent.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            return parent.filePath(entry);
    return QString();
}
