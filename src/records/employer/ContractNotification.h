#pragma once
// The employer contracts that need notice in a month (GET_CONTRACTS_FOR_NOTIFICATION, asked for the
// 15th of the month with the grace period) and their printed list: a page header with the title, the
// month and year, page number and date, the column titles under a rule, one line per contract, a new
// page when the page is full, and the count at the end. Positions are in inches as the list was
// designed for letter paper.
#include "records/RecordsExport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;
class TDatabase;

struct OSTRIVO_RECORDS_EXPORT TContractNotice {
    QString EmpCode;
    QString EmpName;
    QString ContractCode;
    QString VariantCode;
    QDate ExpireDate;
    int NotifyWindow = 0;
};

// The month items of the notification form ("JANUARAY" is spelled as the office knows it).
OSTRIVO_RECORDS_EXPORT const QStringList& NotificationMonthNames();

// The contracts for the month (1 to 12) of the year, ordered by expiry.
OSTRIVO_RECORDS_EXPORT std::vector<TContractNotice> ContractsForNotification(TDatabase& database, int month, int year);

// Prints the list on the device (a printer or a PDF writer); `today` is the date in the header.
OSTRIVO_RECORDS_EXPORT void PrintContractNotification(QPagedPaintDevice& device, const std::vector<TContractNotice>& rows,
                                                      const QString& monthName, int year, const QDate& today);
