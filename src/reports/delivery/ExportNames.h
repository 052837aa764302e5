#pragma once
// The names of a run's output files: where an export goes, the archive name for a report's kind, the
// PDF name of member document storage, the checks of the output-name popups, and the private
// temporary files of spreadsheets and e-mail attachments.
#include "reports/ReportsExport.h"

#include <QDate>
#include <QString>
#include <functional>

// A name without a folder goes into the import/export folder; a name whose folder exists stays; a
// name whose folder does not exist keeps only its file name and goes into the import/export folder.
// A name from outside never leaves its folder: ".." parts are not followed into another folder (the
// name is then treated as one whose folder does not exist).
OSTRIVO_REPORTS_EXPORT QString ResolveExportPath(const QString& name, const QString& importExportDirectory);

// The archive name for the report file: ".MLX" for a report-writer report, ".RAF" for a ReportBuilder
// report; a current name without extension gets it, one with another is cut at its first "." and
// given it. Raises EReportRunError "This report cannot be archived." for another kind.
OSTRIVO_REPORTS_EXPORT QString ArchiveFileNameFor(const QString& current, const QString& reportFile);

// "mmm_yyyy" of the month (short English month names): "Jan_2026".
OSTRIVO_REPORTS_EXPORT QString MemberPdfMonth(const QDate& day);
// The member storage form of a PDF name: its folder (or the document storage folder without one) +
// its base name + "_" + MemberPdfMonth + ".pdf".
OSTRIVO_REPORTS_EXPORT QString MemberPdfName(const QString& name, const QString& docStorageDirectory, const QDate& day);

// What CheckOutputFileName asks of a person.
struct OSTRIVO_REPORTS_EXPORT TOutputNameQuestions {
    // "The default export directory: ..." (the popup stays open).
    std::function<void(const QString& message)> warn;
    // "The file "..." already exists. Overwrite?": mrYes, mrNo or mrCancel as an int.
    std::function<int(const QString& question)> askOverwrite;
};
enum class TOutputNameCheck { Accepted, StayOpen, Cancelled };
// The OK check of the text and PDF popups on `name` (changed in place): the default extension added to
// a name without one; a name without folder goes into `startFolder`, unless that folder is set but does
// not exist (the warning; the popup stays); an existing file asks to overwrite (Yes accepts, No stays,
// Cancel cancels).
OSTRIVO_REPORTS_EXPORT TOutputNameCheck CheckOutputFileName(QString& name, const QString& defaultExtension,
                                                            const QString& startFolder, const TOutputNameQuestions& ask);

// A new, empty file of the program's own in the temporary folder, with the extension ("csv"); only its
// owner may read it. Raises EReportRunError when it cannot be made.
OSTRIVO_REPORTS_EXPORT QString MakeTempExportFileName(const QString& extension);
// The attachment's file name for a report description: separators, ".." and characters that a file
// name cannot hold removed; "Report" when nothing is left.
OSTRIVO_REPORTS_EXPORT QString SafeAttachmentBaseName(const QString& description);
