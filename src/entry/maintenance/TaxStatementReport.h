#pragma once
// How "Tax Summary" reaches the report viewer: the member and the tax year of "TaxStatement.mrw".
// The program installs the viewer's adapter; until one is installed the statement says that the
// report writer is not in this build.
#include "entry/EntryExport.h"

#include <QString>

struct OSTRIVO_ENTRY_EXPORT TTaxStatementRequest {
    int MemberTableID = 0;
    int Year = 0;
};

class OSTRIVO_ENTRY_EXPORT ITaxStatementReport {
public:
    virtual ~ITaxStatementReport() = default;
    // Previews the member's statement for the year.
    virtual void Show(const TTaxStatementRequest& request) = 0;
    // Writes the statement to a PDF file without showing it; false when no file resulted.
    virtual bool WritePdf(const TTaxStatementRequest& request, const QString& fileName) = 0;
};

// Null uninstalls.
OSTRIVO_ENTRY_EXPORT void InstallTaxStatementReport(ITaxStatementReport* report);
// The installed adapter, or null.
OSTRIVO_ENTRY_EXPORT ITaxStatementReport* TaxStatementReport();

// "TaxStatement.mrw"
OSTRIVO_ENTRY_EXPORT QString TaxStatementReportFile();
// Said when the report has no transaction date to filter on; the statement then runs unfiltered by year.
OSTRIVO_ENTRY_EXPORT QString TaxReportOutOfDateText();
