/*
 * Does the disk work for documents: copying in pieces, moving to the trash, comparing contents and
 * testing whether a path lies in a folder. The two operations that change the disk return an
 * outcome and write the reason into an optional error text, which a success leaves untouched.
 * LiesInsideFolder compares resolved paths, so links and ".." are judged by where they lead.
 */
#include "records/documents/DocumentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace records::documents {

namespace {

// The path with every link and "..", "." resolved as far as it exists; the rest is added as written.
QString ResolvedPath(const QString& path) {
    const QFileInfo info(path);
    // canonicalFilePath is empty for a path that does not exist. Then the parent folder is
    // resolved instead, and if that is missing too, the absolute path is only tidied as text.
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName());
}

}  // namespace

bool LiesInsideFolder(const QString& path, const QString& folder) {
    if (path.trimmed().isEmpty() || folder.trimmed().isEmpty())
        return false;
    const QString resolvedFolder = ResolvedPath(folder);
    const QString resolved = ResolvedPath(path);
    // The added slash keeps "/data/docs2/a" from counting as inside "/data/docs", and the folder
    // itself does not lie inside itself.
    return resolved.startsWith(resolvedFolder + u'/') && resolved.size() > resolvedFolder.size() + 1;
}

TCopyOutcome CopyDocumentFile(const QString& source, const QString& target, const TCopyProgress& progress,
                              QString* error) {
    auto fail = [&](TCopyOutcome outcome, const QString& why) {
        if (error)
            *error = why;
        return outcome;
    };
    if (QFileInfo::exists(target))
        return fail(TCopyOutcome::Failed, QStringLiteral("The file ") + target + QStringLiteral(" already exists."));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(TCopyOutcome::Failed, in.errorString());
    QFile out(target);
    // NewOnly makes the open fail when the target has appeared since the check above, so no
    // existing file is overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(TCopyOutcome::Failed, out.errorString());
    const qint64 total = in.size();
    qint64 done = 0;
    constexpr qint64 kChunk = 1 << 20;
    // The first report, at 0 bytes, can already abort. The target exists by then and is removed
    // below.
    bool aborted = progress && !progress(0, total);
    while (!aborted && !in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            break;
        if (out.write(chunk) != chunk.size()) {
            // The reason is read before close and remove, since both can reset the error of the
            // file object.
            const QString why = out.errorString();
            out.close();
            out.remove();
            return fail(TCopyOutcome::Failed, why);
        }
        done += chunk.size();
        aborted = progress && !progress(done, total);
    }
    const bool readFailed = in.error() != QFileDevice::NoError;
    const QString readError = in.errorString();
    out.close();
    if (aborted || readFailed) {
        out.remove();
        return aborted ? fail(TCopyOutcome::Aborted, QStringLiteral("Operation aborted")) : fail(TCopyOutcome::Failed, readError);
    }
    return TCopyOutcome::Copied;
}

bool MoveDocumentToTrash(const QString& path, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The absolute path is kept apart because a successful moveToTrash changes the name held by
    // the file object to the new place, which is checked below.
    const QString original = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(original).isFile())
        return fail(QStringLiteral("the file does not exist"));
    // The trash must be there first: without one, the move would land in a folder named "files"
    // under the working folder instead.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    for (const char* part : {"/files", "/info"})
        if (!QDir().mkpath(trash + QLatin1String(part)) || !QFileInfo(trash + QLatin1String(part)).isDir())
            return fail(QStringLiteral("the trash folder ") + trash + QStringLiteral(" cannot be used"));
    QFile file(original);
    if (!file.moveToTrash())
        return fail(file.errorString().isEmpty() ? QStringLiteral("the file could not be moved to the trash") : file.errorString());
    const QFileInfo landed(file.fileName());
    if (landed.isAbsolute() && landed.exists())
        return true;
    // Somewhere other than a trash: put it back.
    QFile::rename(file.fileName(), original);
    return fail(QStringLiteral("the file could not be moved to the trash"));
}

bool SameFileContents(const QString& first, const QString& second) {
    QFile a(first), b(second);
    // Equal sizes are settled first, so the end of one file is also the end of the other. Two
    // empty files count as the same.
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!a.atEnd()) {
        if (a.read(kChunk) != b.read(kChunk))
            return false;
    }
    return true;
}

} // namespace records::documents
