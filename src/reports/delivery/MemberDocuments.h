#pragma once
// Member document storage of PDF runs: the report writes one PDF per member, named after the run's
// PDF name with "_" and the member's table id before ".pdf"; each such file becomes a DOCUMENT row of
// type "LETTER" for that member, once.
#include "reports/ReportsExport.h"

#include <QDate>
#include <QString>

class TDatabase;

struct OSTRIVO_REPORTS_EXPORT TMemberPdfLinks {
    int Created = 0;
    int Failed = 0;
    // n + " documents were created, and linked to member files." and, with failures, a line with
    // "Warning: " + count + "documents failed to be linked."
    QString Message() const;
};

// The DOCUMENT row's description: the report's name, a blank and the month as "mmm yyyy".
OSTRIVO_REPORTS_EXPORT QString MemberDocumentDescription(const QString& reportItemName, const QDate& day);
// Adds the member's DOCUMENT row for the file unless one with that file, folder and description
// (ignoring case) exists; true when a row was added. Raises for a name too long for its column.
OSTRIVO_REPORTS_EXPORT bool LinkMemberDocument(TDatabase& database, int memberTableId, const QString& fullPath,
                                               const QString& reportItemName, const QString& userId, const QDate& day);
// Links every file beside `pdfName` whose name is its base name followed by "_" + a member's table
// id + ".pdf". The run's own combined file (`pdfName` itself) is no member's and is skipped; a name
// whose last part is no number fails; 0 counts as neither.
OSTRIVO_REPORTS_EXPORT TMemberPdfLinks LinkMemberPDFs(TDatabase& database, const QString& pdfName,
                                                      const QString& reportItemName, const QString& userId, const QDate& day);
