#pragma once
// An editing session over REPORT_LISTING: the report rows and tab rows as the listing editors show
// them, changed in memory, written together in one transaction when the person says OK, and carried
// into the open catalogue afterwards. Cancel is simply dropping the session: nothing was written.
#include "reports/ReportsExport.h"
#include "reports/catalogue/ReportListing.h"

#include <functional>
#include <optional>

class TDatabase;
class TtvnReportControl;
class TtvnReportListItem;

// A change the session refuses (an empty tab caption, a value too long for its column, ...).
class OSTRIVO_REPORTS_EXPORT EReportListingEditError : public std::runtime_error {
public:
    explicit EReportListingEditError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_REPORTS_EXPORT TReportListingEdit {
public:
    // Reads the rows of the application type in use (see ReadReportListing).
    TReportListingEdit(TDatabase& database, const QString& applicationType);

    // Asked before a tab in use is deleted; false keeps the tab. Without one (a batch caller) the tab
    // is kept.
    std::function<bool(const QString& question)> Confirm;

    const std::vector<TReportListingRow>& Items() const { return items_; }
    const std::vector<TReportListingRow>& Tabs() const { return tabs_; }
    bool HasMemberDocStorage() const { return hasMemberDocStorage_; }

    // A new report row with the listing's defaults (batch, one copy, enabled, visible, no auto header,
    // no member PDF, the application type in use).
    TReportListingRow NewItem(const QString& itemName) const;
    // Posts a report row: `index` replaces that row (its ITEM_NAME may change), nullopt adds it.
    // Raises for a missing name or tab, a value too long for its column, or a name listed twice.
    // The result is the row's position.
    int PostItem(std::optional<int> index, const TReportListingRow& row);
    void DeleteItem(int index);

    // Posts a tab caption: `index` recaptions that tab, nullopt adds one with a new "##G...##" name.
    int PostTab(std::optional<int> index, const QString& caption);
    // Deletes a tab; a tab in use asks first and moves its reports to `firstGroupName`. False when
    // the person kept the tab.
    bool DeleteTab(int index, const QString& firstGroupName, const QString& firstGroupCaption);

    // True when something differs from what was read.
    bool Changed() const;
    // Writes every changed, added and deleted row in one transaction (all or nothing). Rows nobody
    // touched are not written, so another workstation's changes to them stay.
    void Save();
    // Brings the catalogue in line with what Save wrote: each removed or changed report leaves the
    // catalogue (a built-in of that name too) and each changed or added row is listed afresh, so
    // columns left empty take the report's defaults. New tabs become groups. Returns the problems.
    QStringList ApplyToCatalogue(TtvnReportControl& control) const;

private:
    TDatabase& database_;
    QString applicationType_;
    bool hasApplicationType_ = false;
    bool hasMemberDocStorage_ = false;
    std::vector<TReportListingRow> items_, tabs_;
    std::vector<TReportListingRow> originalItems_, originalTabs_;
};

// A row's column set to a value (an empty text or null takes the column away).
OSTRIVO_REPORTS_EXPORT void SetListingValue(TReportListingRow& row, const QString& column, const QVariant& value);
// The name kept for a chosen report file: the bare file name when its folder is one of `folders`
// (ignoring case), else the full path.
OSTRIVO_REPORTS_EXPORT QString StoredReportFileName(const QString& chosenFile, const QStringList& folders);
// Copies a catalogue report's settings into a row (flags as "T" or "F"), so that a built-in report can
// be turned into a listing row and changed there.
OSTRIVO_REPORTS_EXPORT void CopyCatalogueItem(const TtvnReportListItem& item, TReportListingRow& row);
// "##G" + a random number below 2147483647 + "##".
OSTRIVO_REPORTS_EXPORT QString NewGroupItemName();
