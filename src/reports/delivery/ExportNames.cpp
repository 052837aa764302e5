/*
 * Works out the file names that exports, archives, member PDFs and mail attachments are written
 * under. Most functions split a name into folder and file with SplitName, treating both kinds of
 * slash alike, and put it together again by their own rule. Apart from MakeTempExportFileName,
 * which creates its file, they only compute names or look at the disk.
 */
#include "reports/delivery/ExportNames.h"

#include "reports/catalogue/ReportFiles.h"
#include "reports/delivery/ReportModes.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

QString Normalised(const QString& name) { return QString(name).replace(u'\\', u'/'); }

// The folder part of a name ("" without one) and its file part.
void SplitName(const QString& name, QString& folder, QString& file) {
    const QString plain = Normalised(name);
    // The folder keeps its closing slash, so folder + file restores the name: "out\a.pdf" gives
    // "out/" and "a.pdf".
    const qsizetype slash = plain.lastIndexOf(u'/');
    folder = slash < 0 ? QString() : plain.left(slash + 1);
    file = slash < 0 ? plain : plain.mid(slash + 1);
}

}  // namespace

QString ResolveExportPath(const QString& name, const QString& importExportDirectory) {
    QString folder, file;
    SplitName(name, folder, file);
    // A bare "." or ".." names a folder, not a file, so it is dropped and the result ends at the
    // folder.
    if (file == u".." || file == u".")
        file.clear();
    const QString target = ReportFolderWithSeparator(Normalised(importExportDirectory));
    if (folder.isEmpty())
        return target + file;
    // Whole path parts are compared, so "a..b/" does not count as climbing. A folder that climbs
    // or doesn't exist is discarded, and only the file part is placed in the import/export
    // directory.
    const bool climbs = folder.split(u'/').contains(QStringLiteral(".."));
    if (!climbs && QFileInfo(folder).isDir())
        return folder + file;
    return target + file;
}

QString ArchiveFileNameFor(const QString& current, const QString& reportFile) {
    QString extension;
    switch (ReportTypeOfName(reportFile)) {
    case rtMarlox: extension = QStringLiteral(".MLX"); break;
    case rtReportBuilder: extension = QStringLiteral(".RAF"); break;
    default: throw EReportRunError(QStringLiteral("This report cannot be archived."));
    }
    QString folder, file;
    SplitName(current, folder, file);
    // The extension starts at the first dot, so for a ReportBuilder report "a.b.raf" becomes
    // "a.RAF", while "a.raf" already matches and is returned as it came.
    const qsizetype dot = file.indexOf(u'.');
    if (dot < 0)
        return current + extension;
    if (file.mid(dot).compare(extension, Qt::CaseInsensitive) == 0)
        return current;
    return folder + file.left(dot) + extension;
}

// English month names from a fixed table, whatever the locale. The day must be valid, since
// month() of an invalid QDate is 0 and the index would be -1.
QString MemberPdfMonth(const QDate& day) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QString::fromLatin1(months[day.month() - 1]) + u'_' + QString::number(day.year());
}

QString MemberPdfName(const QString& name, const QString& docStorageDirectory, const QDate& day) {
    QString folder, file;
    SplitName(name, folder, file);
    if (folder.isEmpty())
        folder = ReportFolderWithSeparator(Normalised(docStorageDirectory));
    // Here the last dot counts, unlike in ArchiveFileNameFor: for a day in March 2031,
    // "claims.v2.pdf" becomes "claims.v2_Mar_2031.pdf".
    const qsizetype dot = file.lastIndexOf(u'.');
    const QString base = dot < 0 ? file : file.left(dot);
    return folder + base + u'_' + MemberPdfMonth(day) + QStringLiteral(".pdf");
}

// Completes `name` in place, and the caller sees the changes even when the answer isn't Accepted.
// The extension and folder are added before the existence test, so that the test and the question
// concern the full name.
TOutputNameCheck CheckOutputFileName(QString& name, const QString& defaultExtension, const QString& startFolder,
                                     const TOutputNameQuestions& ask) {
    QString folder, file;
    SplitName(name, folder, file);
    // Any dot counts as an extension: "claims.v2" gets nothing added.
    if (!file.contains(u'.'))
        name += u'.' + defaultExtension;
    if (folder.isEmpty()) {
        // An empty start folder skips this test. An invalid one keeps the dialog open even when
        // there is no warn callback to say why.
        if (!startFolder.isEmpty() && !QFileInfo(startFolder).isDir()) {
            if (ask.warn)
                ask.warn(QStringLiteral("The default export directory: ") + startFolder +
                         QStringLiteral(" is not valid.  To get around this for now, use the ... button to select a valid "
                                        "directory for ") +
                         QStringLiteral("export.  To remedy the problem long-term, please make sure your option for "
                                        "Import/Export directory is set correctly."));
            return TOutputNameCheck::StayOpen;
        }
        name = ReportFolderWithSeparator(Normalised(startFolder)) + name;
    }
    if (QFileInfo::exists(name)) {
        // Without an askOverwrite callback an existing file is accepted for overwriting.
        const int answer = ask.askOverwrite ? ask.askOverwrite(QStringLiteral("The file \"") + name +
                                                               QStringLiteral("\" already exists. Overwrite?"))
                                            : int(mrYes);
        if (answer == mrYes)
            return TOutputNameCheck::Accepted;
        if (answer == mrNo)
            return TOutputNameCheck::StayOpen;
        // Any answer other than yes or no counts as cancelling.
        return TOutputNameCheck::Cancelled;
    }
    return TOutputNameCheck::Accepted;
}

// Gives `extension` without its dot, which the template already holds. The empty file stays on
// disk to reserve the name, so removing it falls to the caller.
QString MakeTempExportFileName(const QString& extension) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ostrivo-report-XXXXXX.") + extension);
    file.setAutoRemove(false);
    // QTemporaryFile makes the file for its owner only and never reuses an existing name.
    if (!file.open())
        throw EReportRunError(QStringLiteral("Problem writing export file: ") + file.fileTemplate());
    // The real name exists only once open() has filled in the template.
    const QString name = file.fileName();
    file.close();
    return name;
}

// Characters are removed, not replaced: "Claims 3/4: open" becomes "Claims 34 open". A description
// with nothing left becomes "Report".
QString SafeAttachmentBaseName(const QString& description) {
    QString name = description;
    name.remove(QStringLiteral(".."));
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.remove(c);
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("Report") : name;
}
