/*
 * Hands out file names for merged letters: one folder is made per process, and each call claims a
 * file in it.
 */
#include "comms/letters/merge/MergeFolder.h"

#include "comms/letters/merge/MergeProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

QString MergeTemporaryFolder() {
    // Made with the owner's rights alone, under a name no one can guess.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ostrivo-merge-XXXXXX"));
    if (!folder.isValid())
        throw EMergeError(QStringLiteral("No folder for the merged letters could be made in %1: %2")
                              .arg(QDir::tempPath(), folder.errorString()));
    return QDir::cleanPath(folder.path());
}

QString NewMergeFile(const QString& stem, const QString& suffix) {
    const QDir folder(MergeTemporaryFolder());
    // With "MergeData" and ".rtf" the tries run MergeData.rtf, MergeData 2.rtf, MergeData 3.rtf.
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? stem + suffix : QStringLiteral("%1 %2%3").arg(stem).arg(n).arg(suffix);
        QFile file(folder.filePath(name));
        // NewOnly fails on an existing file, so testing a name and claiming it are one step.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.fileName();
        // No file there means the name was not the trouble; counting on would never end.
        if (!file.exists())
            throw EMergeError(QStringLiteral("The merged letter cannot be written to %1: %2").arg(file.fileName(), file.errorString()));
    }
}
