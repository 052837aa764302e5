/*
 * Turns the conditions stored with activity types and requirements into filters and tests them on
 * the current member. MemberPasses is the common test, and NarrowRequirements applies it to each
 * requirement row of one activity.
 */
#include "activities/model/ActivityModel.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"
#include "platform/data/FilterExpression.h"

#include <QRegularExpression>

namespace activities {

QString DefaultActivityNotAvailableText() {
    return QStringLiteral("The default activity for this member is not available.  Please choose an enabled activity.");
}

QString CompleteCaption(TDataSet& activityType) {
    return activityType.FieldByName(QStringLiteral("BUTTON_CAPTION"))->AsString();
}

QString MemberQueryFilter(const QString& queryStatement, const QString& localCode) {
    // The word boundary keeps a longer name such as ":Local_Codes" from being replaced in part.
    static const QRegularExpression marker(QStringLiteral(":Local_Code\\b"), QRegularExpression::CaseInsensitiveOption);
    QString filter = queryStatement;
    filter.replace(marker, FilterQuoted(localCode));
    return filter.trimmed();
}

QString RequirementMemberFilter(const QString& memberStatus) {
    // "ALL" counts only in capitals; "all" would be taken as a filter expression.
    if (memberStatus.isEmpty() || memberStatus == QLatin1String("ALL"))
        return {};
    if (memberStatus.size() == 1)
        return QStringLiteral("MEMBER_STATUS_CODE = ") + FilterQuoted(memberStatus);
    return memberStatus;
}

bool MemberPasses(TClientDataSet& member, const QString& filter) {
    if (filter.trimmed().isEmpty())
        return true;
    TClientDataSet clone;
    clone.CloneCursor(member);
    // Only the open member's row is judged, whatever else the member data set holds.
    const QVariant key = member.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->Value();
    // The parentheses keep an "or" inside the filter from escaping the key test, which would let
    // another member's row count as a match.
    clone.SetFilter(QStringLiteral("(%1) and MEMBER_TABLE_ID = %2").arg(filter).arg(key.toLongLong()));
    clone.SetFiltered(true);
    return !clone.IsEmpty();
}

// Rows of other activities are only hidden, and the filter stays on afterwards. Rows deleted for
// one member stay gone on the next call unless CancelUpdates runs first.
void NarrowRequirements(TClientDataSet& requirements, const QString& activityCode, TClientDataSet& member) {
    TControlsDisabled off(requirements);
    requirements.SetFiltered(false);
    requirements.SetFilter(QStringLiteral("ACTIVITY_CODE = ") + FilterQuoted(activityCode));
    requirements.SetFiltered(true);
    requirements.First();
    while (!requirements.Eof()) {
        const QString status = requirements.FieldByName(QStringLiteral("MEMBER_STATUS"))->AsString();
        // Delete already brings the next row under the cursor, so calling Next as well would skip
        // a row unchecked.
        if (!MemberPasses(member, RequirementMemberFilter(status)))
            requirements.Delete();
        else
            requirements.Next();
    }
    requirements.SetIndexFieldNames(QStringLiteral("CHARGE_ORDER"));
    requirements.First();
}

}  // namespace activities
