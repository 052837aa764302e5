#pragma once
// The report catalogue as REPORT_LISTING holds it: tab rows ("##G" + a number + "##", the caption in
// REPORT_GROUP) and report rows, read for the application type in use, and copied into the report
// control's groups and items. Only the non-null columns of a row are copied, so a row may change a
// report the window declares itself.
#include "reports/ReportsExport.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <stdexcept>
#include <vector>

class TDatabase;
class TtvnReportControl;
class TtvnReportListItem;

class OSTRIVO_REPORTS_EXPORT EReportListingError : public std::runtime_error {
public:
    explicit EReportListingError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// One row: its ITEM_NAME and every non-null column by its upper-case name. The few columns of a row
// are kept side by side in reading order (one allocation a row, found by a short scan).
struct OSTRIVO_REPORTS_EXPORT TReportListingRow {
    QString ItemName;
    std::vector<std::pair<QString, QVariant>> Values;
    // The column's value; null when the row holds none.
    const QVariant* Find(QAnyStringView column) const;
    QString Text(QAnyStringView column) const;
    bool Has(QAnyStringView column) const { return Find(column) != nullptr; }
};

struct OSTRIVO_REPORTS_EXPORT TReportListing {
    bool HasApplicationType = false;
    bool HasMemberDocStorage = false;
    std::vector<TReportListingRow> Tabs;
    std::vector<TReportListingRow> Items;
};

// Whether REPORT_LISTING has the column (the two optional ones may be missing).
OSTRIVO_REPORTS_EXPORT bool ReportListingHasColumn(TDatabase& database, const QString& column);
// The tab and report rows in ITEM_NAME order. With an APPLICATION_TYPE column only the rows of
// `applicationType` and those without one; without it every row (the tab rows are then read as
// reports too, as the listing always did).
OSTRIVO_REPORTS_EXPORT TReportListing ReadReportListing(TDatabase& database, const QString& applicationType);

// "##G123##" -> "G123".
OSTRIVO_REPORTS_EXPORT QString TabGroupName(const QString& itemName);
// A flag counts as set only when it is exactly "T".
OSTRIVO_REPORTS_EXPORT bool ListingFlag(const QVariant& value);
// Copies the row's non-null columns into the report (group and criteria sheet last but one, as the
// control attaches them); raises EReportListingError for a value the report cannot hold.
OSTRIVO_REPORTS_EXPORT void CopyListingRow(const TReportListingRow& row, TtvnReportListItem& report);

// Adds the tabs as groups (unless a group of that name exists) and copies each report row into the
// report of its name, or a new one. A row that cannot be copied is left out and named in the result
// ("Report "NAME" could not be listed: reason"); the others load.
OSTRIVO_REPORTS_EXPORT QStringList LoadReportListing(const TReportListing& listing, TtvnReportControl& control);
