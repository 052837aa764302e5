/*
 * Works out what an edited member row changes, without writing anything itself. PlanIOFieldChange
 * first settles the inactive reason from the status change, asking the host when an active member
 * turns inactive, then compares the edited row with the given one through SpecialValueDiffers.
 * Differences are sorted into member fields, union fields and overrides, which the caller receives
 * as one plan.
 */
#include "records/iofields/IOFieldChangePlan.h"

#include "platform/data/Money.h"

#include <QDate>
#include <QDateTime>

namespace {
bool IsNone(const QVariant& value) {
    return value.isNull() || !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

QVariant Value(const TSpecialFieldRow& row, const char* name) { return row.value(QString::fromLatin1(name)); }
}  // namespace

bool SpecialValueDiffers(const QVariant& before, const QVariant& after) {
    // Null, invalid and blank text count as the same none: null against "" is no change, null
    // against "A" is one.
    if (IsNone(before) || IsNone(after))
        return IsNone(before) != IsNone(after);
    // Money is held to four decimals, the precision it is compared at.
    if (before.metaType() == QMetaType::fromType<TMoney>() || after.metaType() == QMetaType::fromType<TMoney>())
        return before.value<TMoney>() != after.value<TMoney>();
    // Only the day counts, so a QDateTime of 5 May 14:30 equals a QDate of 5 May.
    if (before.typeId() == QMetaType::QDate || before.typeId() == QMetaType::QDateTime)
        return before.toDate() != after.toDate();
    if (before.typeId() == QMetaType::Int)
        return before.toInt() != after.toInt();
    return before.toString() != after.toString();
}

TIOFieldChangePlan PlanIOFieldChange(const TSpecialFieldRow& given, TSpecialFieldRow edited, const QString& comment,
                                     IIOFieldChangeHost& host) {
    TIOFieldChangePlan plan;
    const QString oldStatus = Value(given, "MEMBER_STATUS_CODE").toString();
    const QString newStatus = Value(edited, "MEMBER_STATUS_CODE").toString();
    if (oldStatus != newStatus) {
        if (oldStatus == QLatin1String("A") && newStatus == QLatin1String("I")) {
            QString reason = Value(edited, "INACTIVE_REASON").toString();
            // Leaving here, before any comparison, drops the other edits as well, since the plan
            // is still empty.
            if (!host.AskInactiveReason(reason))
                return plan;
            edited[QStringLiteral("INACTIVE_REASON")] = reason;
        } else if (newStatus == QLatin1String("R")) {
            edited[QStringLiteral("INACTIVE_REASON")] = QStringLiteral("Retired");
        } else if (newStatus == QLatin1String("D")) {
            edited[QStringLiteral("INACTIVE_REASON")] = QStringLiteral("Deceased");
        }
    }
    // The edited row is captured by reference and compared after the status block, so a reason set
    // there counts as a change: A to R with no earlier reason puts the status under MemberFields
    // and "Retired" under UnionFields.
    auto changed = [&](const QString& name) { return SpecialValueDiffers(given.value(name), edited.value(name)); };
    for (const char* name : {"CARD_NUMBER", "LOCAL_CODE", "INITIATION_DATE", "MEMBER_TYPE_CODE", "MEMBER_STATUS_CODE"})
        if (changed(QString::fromLatin1(name)))
            plan.MemberFields.append({QString::fromLatin1(name), Value(edited, name)});
    if (changed(QStringLiteral("PRIOR_INIT_PAID")))
        plan.UnionFields.append({QStringLiteral("PRIOR_LOCAL_INIT_PAID"), Value(edited, "PRIOR_INIT_PAID")});
    if (changed(QStringLiteral("INACTIVE_REASON")))
        plan.UnionFields.append({QStringLiteral("INACTIVE_REASON"), Value(edited, "INACTIVE_REASON")});
    const std::pair<const char*, const char*> paidThru[] = {{"DUES_PAID_THRU_DATE", "D"}, {"WORK_PAID_THRU_DATE", "W"},
                                                            {"DB_COUNT", "DB"},           {"INIT_PAID", "I"},
                                                            {"DIFF_PAID", "DF"}};
    for (const auto& [name, code] : paidThru)
        if (changed(QString::fromLatin1(name)))
            plan.Overrides.append({QString::fromLatin1(code), Value(edited, name)});
    // A comment is carried only along with a change; with none, the plan stays empty whatever was
    // typed.
    if (!plan.IsEmpty())
        plan.Comment = comment;
    return plan;
}
