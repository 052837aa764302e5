/*
 * Decides, row by row, whether the dispatch board lists a registrant or a request, and words its
 * status line. ShowRegistrant and ShowRequest each join several tests, and both rely on
 * RegionPasses for the region. The tests change neither the filter nor the row, so they can be run
 * again after each change of a choice.
 */
#include "referral/dispatch/BoardFilter.h"

namespace {

bool RegionPasses(const QString& show, const QString& target, const QString& region) {
    if (show == QLatin1String("ALL"))
        return true;
    if (show == QLatin1String("SELECT"))
        return region == target;
    // Reached for "ALLBUT" and for empty or unknown text alike: with the target "N", a row in "S"
    // passes and a row in "N" does not.
    return region != target;
}

}  // namespace

bool TBoardFilter::FilterByStatus(const TRegistrantRow& row) const {
    switch (RegistrationStatusFilter) {
        case rsAvailable:
            return row.Available == QLatin1String("T");
        case rsInterested:
            return row.Interested;
        default:
            return true;
    }
}

bool TBoardFilter::FilterByRegion(const TRegistrantRow& row) const { return RegionPasses(RegionShow, TargetRegion, row.RegionCode); }

bool TBoardFilter::ShowRegistrant(const TRegistrantRow& row) const {
    if (RegistrationStatusFilter != rsAll && !FilterByStatus(row))
        return false;
    return FilterByRegion(row);
}

bool TBoardFilter::FilterRequestByBook(const TRequestRow& row) const {
    switch (RequestFilterMode) {
        case rfMatch:
            // A request without a book stays hidden even when CurrentApplicantBook is empty too.
            return !row.BookName.isEmpty() && row.BookName == CurrentApplicantBook;
        case rfOther:
            return !row.BookName.isEmpty() && row.BookName == OtherGroupCode;
        default:
            return true;
    }
}

bool TBoardFilter::ShowRequest(const TRequestRow& row) const {
    return row.ActiveStatus == QLatin1String("T") && FilterRequestByBook(row) &&
           RegionPasses(ReqRegionShow, ReqTargetRegion, row.RegionCode);
}

QString BoardStatusLabel(const QString& book, int bookNumber, const QString& regionShow, const QString& targetRegion,
                         bool availableOnly) {
    // Book "A" with number 0 gives "A  [All Books]", with number 2 "A  [2]".
    QString text = book + (bookNumber == 0 ? QStringLiteral("  [All Books]") : QStringLiteral("  [") + QString::number(bookNumber) + u']');
    if (regionShow == QLatin1String("SELECT"))
        text += QStringLiteral("    Region: ") + targetRegion;
    else if (regionShow != QLatin1String("ALL"))
        text += QStringLiteral("    Exclude Region: ") + targetRegion;
    text += availableOnly ? QStringLiteral("    Status: Available") : QStringLiteral("     Status: All");
    return text;
}
