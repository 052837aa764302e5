/*
 * Supplies the choices and texts of a report's mail: attachment kinds, To addresses and subject.
 */
#include "reports/delivery/ReportEmail.h"

#include <QStringList>

std::vector<TReportEmailFileType> ReportEmailFileTypes(bool reportWriter, bool pdfAvailable) {
    std::vector<TReportEmailFileType> types{
        {QStringLiteral("Text File / CSV File"), QStringLiteral("TextFile"), QStringLiteral("csv")},
        {QStringLiteral("PDF File"), QStringLiteral("PDFFile"), QStringLiteral("pdf")},
        {QStringLiteral("Rich Text File (RTF)"), QStringLiteral("RTFFile"), QStringLiteral("rtf")},
        {QStringLiteral("Excel File"), QStringLiteral("ExcelFile"), QStringLiteral("xls")},
        {QStringLiteral("Archive File"), QStringLiteral("ArchiveFile"), QStringLiteral("raf")},
        {QStringLiteral("HTML File"), QStringLiteral("HTMLFile"), QStringLiteral("htm")}};
    // The cut relies on text and PDF standing first in the list, and the erase below on PDF being
    // second. The text kind stays in every case, so the list is never empty and a caller may take
    // its front.
    if (reportWriter)
        types.resize(2);
    if (!pdfAvailable)
        types.erase(types.begin() + 1);
    return types;
}

QStringList RecipientAddresses(const std::vector<TReportRecipient>& recipients, int emailMethod) {
    QStringList addresses;
    for (const TReportRecipient& recipient : recipients) {
        // An address of blanks only counts as none.
        const QString address = recipient.EMail.trimmed();
        if (address.isEmpty())
            continue;
        // The name goes out as entered, the address trimmed. An unlisted method adds nothing, so
        // the result is then an empty list.
        if (emailMethod == 4)
            addresses << recipient.FullName + QStringLiteral(" [") + address + u']';
        else if (emailMethod == 1 || emailMethod == 2 || emailMethod == 8 || emailMethod == 16 || emailMethod == 32 ||
                 emailMethod == 64)
            addresses << address;
    }
    return addresses;
}

QString ReportEmailSubject(const QString& reportName) { return QStringLiteral("Sending Report: ") + reportName; }
