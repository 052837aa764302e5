/*
 * Files the PDFs a run wrote per member as DOCUMENT rows. LinkMemberPDFs lists the files beside
 * the run's PDF, reads the member's table id from each name and hands the file to
 * LinkMemberDocument. That checks the lengths, then looks for the row and adds it in one
 * transaction per file, so links made before a later failure stay. The counts come back in
 * TMemberPdfLinks, whose Message words them for display.
 */
#include "reports/delivery/MemberDocuments.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "reports/catalogue/ReportFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int kFileNameLength = 64;
constexpr int kPathLength = 255;
constexpr int kDescriptionLength = 50;
}  // namespace

QString TMemberPdfLinks::Message() const {
    QString text = QString::number(Created) + QStringLiteral(" documents were created, and linked to member files.");
    if (Failed > 0)
        text += u'\n' + QStringLiteral("Warning: ") + QString::number(Failed) + QStringLiteral("documents failed to be linked.");
    return text;
}

// "Dues Letter" on a January 2026 day gives "Dues Letter Jan 2026". `day` must be valid: its month
// indexes the table directly.
QString MemberDocumentDescription(const QString& reportItemName, const QDate& day) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return reportItemName + u' ' + QString::fromLatin1(months[day.month() - 1]) + u' ' + QString::number(day.year());
}

bool LinkMemberDocument(TDatabase& database, int memberTableId, const QString& fullPath, const QString& reportItemName,
                        const QString& userId, const QDate& day) {
    const QFileInfo info(fullPath);
    const QString fileName = info.fileName();
    const QString folder = ReportFolderWithSeparator(info.absolutePath());
    const QString description = MemberDocumentDescription(reportItemName, day);
    // Checked before the transaction opens, so a refused file touches no row. The month and year
    // take 9 of the description's 50 characters, which leaves 41 for the report's name.
    if (fileName.size() > kFileNameLength || folder.size() > kPathLength || description.size() > kDescriptionLength)
        throw EReportRunError(QStringLiteral("The document \"") + fullPath +
                              QStringLiteral("\" has a name, folder or description too long to be filed."));
    TTransactionScope scope(database);
    // Both sides are compared in capitals. The description holds the month, so the same file
    // linked in another month gets a row of its own.
    const bool exists =
        SelectOne(database,
                  QStringLiteral("select count(*) from DOCUMENT where MEMBER_TABLE_ID = :MTID and UPPER(FILE_NAME) = :FILE_NAME "
                                 "and UPPER(DOCUMENT_PATH) = :DOCUMENT_PATH and UPPER(DESCRIPTION) = :DOC_DESCRIPTION"),
                  {{QStringLiteral("MTID"), memberTableId},
                   {QStringLiteral("FILE_NAME"), fileName.toUpper()},
                   {QStringLiteral("DOCUMENT_PATH"), folder.toUpper()},
                   {QStringLiteral("DOC_DESCRIPTION"), description.toUpper()}})
            .toInt() > 0;
    if (!exists)
        ExecOne(database,
                QStringLiteral("insert into DOCUMENT (DOCUMENT_TABLE_ID, MEMBER_TABLE_ID, FILE_NAME, DOCUMENT_PATH, "
                               "DOCUMENT_TYPE_CODE, DESCRIPTION, DOCUMENT_DATE, USER_ID) values (gen_id(DOCUMENT_TABLE_ID, 1), "
                               ":MTID, :FILE_NAME, :DOCUMENT_PATH, 'LETTER', :DESCRIPTION, :DOCUMENT_DATE, :USER_ID)"),
                {{QStringLiteral("MTID"), memberTableId},
                 {QStringLiteral("FILE_NAME"), fileName},
                 {QStringLiteral("DOCUMENT_PATH"), folder},
                 {QStringLiteral("DESCRIPTION"), description},
                 {QStringLiteral("DOCUMENT_DATE"), day},
                 {QStringLiteral("USER_ID"), userId}});
    scope.Commit();
    return !exists;
}

TMemberPdfLinks LinkMemberPDFs(TDatabase& database, const QString& pdfName, const QString& reportItemName,
                               const QString& userId, const QDate& day) {
    TMemberPdfLinks links;
    const QFileInfo combined(pdfName);
    const QString base = combined.completeBaseName();
    QDir folder = combined.absoluteDir();
    // The pattern is wider than the naming rule, so the loop sorts out what is no member's file.
    const QStringList files = folder.entryList({base + QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // The run's own combined file is no member's document.
        if (file.compare(combined.fileName(), Qt::CaseInsensitive) == 0)
            continue;
        const QString stem = QFileInfo(file).completeBaseName();
        const qsizetype underscore = stem.lastIndexOf(u'_');
        bool isNumber = false;
        // "Letter_Jan_2026_1234" gives 1234, the part after the last underscore. An empty part or
        // a number too large for int leaves isNumber false.
        const int member = underscore < 0 ? 0 : stem.mid(underscore + 1).toInt(&isNumber);
        if (underscore < 0 || !isNumber) {
            ++links.Failed;
            continue;
        }
        if (member == 0)
            continue;
        try {
            LinkMemberDocument(database, member, folder.filePath(file), reportItemName, userId, day);
            // The result of LinkMemberDocument is not looked at, so a file whose row already
            // existed counts here too.
            ++links.Created;
        } catch (const EReportRunError&) {
            // A name too long to file costs only this file; an exception of another type ends the
            // whole loop.
            ++links.Failed;
        }
    }
    return links;
}
