#pragma once
// The printed lists of the re-sign and short-call processing: letter paper measured in inches, a
// page heading (today's date, "page of pages", the centred titles, the column headings over a rule)
// and one line per listed member, a new page when no line is left. Arial is printed as its metric
// twin Liberation Sans.
#include "referral/ReferralExport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class QPrinter;
struct TReRegApplicant;
struct TShortCallWorker;

struct OSTRIVO_REFERRAL_EXPORT TProcessingListData {
    QDate Today;
    QStringList Titles;            // centred at 4.25 in, 14 pt bold
    std::vector<double> ColumnX;   // inches
    QStringList Headings;          // 10 pt bold, one per column
    std::vector<QStringList> Rows; // 10 pt, one text per column
};

// "ORVU LOCAL " and the local number without its leading zeros, then " REFERRAL".
OSTRIVO_REFERRAL_EXPORT QString ProcessingListLocalTitle(const QString& localNumber);

OSTRIVO_REFERRAL_EXPORT TProcessingListData ReRegListData(const std::vector<TReRegApplicant>& applicants, const QDate& comparisonDate,
                                                          const QString& localNumber, const QDate& today = QDate::currentDate());
OSTRIVO_REFERRAL_EXPORT TProcessingListData ShortCallListData(const std::vector<TShortCallWorker>& workers, int daysLimit,
                                                              const QString& workingDaysString, const QString& targetText,
                                                              const QString& localNumber, const QDate& today = QDate::currentDate());

// Paints the list on the printer as one job; the number of pages printed.
OSTRIVO_REFERRAL_EXPORT int PrintProcessingList(QPrinter& printer, const TProcessingListData& data);
