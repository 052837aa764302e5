#pragma once
// What the e-mail delivery of a report needs besides the dialog: the attachment kinds it offers, the
// recipients as chosen, and the recipient list as the configured mail method wants it.
#include "reports/ReportsExport.h"

#include <QString>
#include <vector>

struct OSTRIVO_REPORTS_EXPORT TReportEmailFileType {
    QString Display;    // "PDF File"
    QString Stored;     // "PDFFile"
    QString Extension;  // "pdf"
};

// The kinds of attachment, in the dialog's order. A report-writer report offers only the first two
// ("Text File / CSV File" and "PDF File"); without PDF output "PDF File" is left out.
OSTRIVO_REPORTS_EXPORT std::vector<TReportEmailFileType> ReportEmailFileTypes(bool reportWriter, bool pdfAvailable);

struct OSTRIVO_REPORTS_EXPORT TReportRecipient {
    QString FullName;  // text 50, "Recipient Name"
    QString EMail;     // text 255, "e-mail address"
};

// The dialog's answer: the recipients in order and the chosen attachment kind.
struct OSTRIVO_REPORTS_EXPORT TReportEmailRequest {
    std::vector<TReportRecipient> Recipients;
    TReportEmailFileType FileType;
};

// The To addresses for the method: method 4 (the desktop client) takes "Name [address]"; methods 1
// and 2 the plain address, and so do 8, 16, 32 and 64 (the program's other delivery methods, which
// would otherwise send to nobody); any other number takes nobody. Rows without an address are left out.
OSTRIVO_REPORTS_EXPORT QStringList RecipientAddresses(const std::vector<TReportRecipient>& recipients, int emailMethod);
// "Sending Report: " + the report's description: the subject and the body of the mail.
OSTRIVO_REPORTS_EXPORT QString ReportEmailSubject(const QString& reportName);
