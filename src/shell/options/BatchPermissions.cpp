/*
 * Turns rights flags and the user's stored wishes into one permission record, in two stages that
 * share the option store. SetUserBatchPermissionOptions writes the rights into the UserIs options,
 * and SetBatchPermissionVariables reads them back, so the first must run before the second or the
 * record reflects the rights of an earlier run. The derived class bases the first stage on the
 * staff security level, lets the base class build the record, and then sets the period permission
 * again.
 */
#include "shell/options/BatchPermissions.h"

#include "db/login/ServiceAccount.h"
#include "db/login/StaffLogin.h"
#include "framework/options/OptionDates.h"
#include "framework/options/tvnOptionsNoForm.h"
#include "framework/periods/Periods.h"

#include <QStringList>

namespace {

// A missing item, unreadable text and an invalid date all come back as an invalid QDate, so
// callers need to test only isValid().
QDate DateOf(TtvnNoFormOptionItem* item) {
    if (!item)
        return {};
    QString error;
    const QDateTime value = ParseOptionDate(item->AsString(), error);
    return error.isEmpty() && value.isValid() ? value.date() : QDate();
}

// The text as "mm/dd/yyyy", "dd/mm/yyyy" or "mm-dd-yyyy".
QDate BatchDateFromText(const QString& text) {
    // The first format that fits wins: 3/4/2024 is read as 4 March, while 25/12/2024 fails as
    // month 25 and is then read as 25 December.
    for (const char* format : {"M/d/yyyy", "d/M/yyyy", "M-d-yyyy"}) {
        const QDate date = QDate::fromString(text.trimmed(), QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    throw std::runtime_error(("Conversion error from string " + text).toStdString());
}

}  // namespace

TBatchPermissions::TBatchPermissions(TtvnNoFormOptions& options, const QString& userId)
    : options_(options), userId_(userId) {}

// An option that does not exist counts as false, so a missing right is a right not given.
bool TBatchPermissions::Bool(const QString& name) {
    TtvnNoFormOptionItem* item = options_.OptionByName(name);
    return item && item->AsBoolean();
}

void TBatchPermissions::SetBool(const QString& name, bool value) {
    if (TtvnNoFormOptionItem* item = options_.OptionByName(name))
        item->SetAsBoolean(value);
}

bool TBatchPermissions::UserIsSysdba() const {
    return IsDatabaseAdminUser(userId_);
}

// A period right needs both the role's bit and the matching Allow option; the batch rights depend
// on their bit alone. With periodFlags of 134217728 only bit 27 is set, so UserIsMultiple follows
// AllowMultiplePeriods and UserIsNonDefault becomes false.
void TBatchPermissions::SetUserBatchPermissionOptions(int periodFlags, int batchFlags) {
    auto bit = [](int flags, int number) { return ((flags >> number) & 1) != 0; };
    SetBool(QStringLiteral("UserIsNonDefault"),
            bit(periodFlags, kNonDefaultPeriodBit) && Bool(QStringLiteral("AllowNondefaultPeriod")));
    SetBool(QStringLiteral("UserIsMultiple"),
            bit(periodFlags, kMultiplePeriodsBit) && Bool(QStringLiteral("AllowMultiplePeriods")));
    SetBool(QStringLiteral("UserIsClosedBatch"), bit(batchFlags, kClosedBatchBit));
    SetBool(QStringLiteral("UserIsNonOwnedBatch"), bit(batchFlags, kNonOwnedBatchBit));
    SetBool(QStringLiteral("UserIsClosedPeriodBatch"), bit(batchFlags, kClosedPeriodBatchBit));
}

// A working period of 31 May 2024 gives 1 May to 31 May 2024; an invalid period gives two invalid
// dates.
void TBatchPermissions::SetBatchDateRange(TPermissionRecord& record, const QDate& workingPeriod) {
    record.FromBatchDate = workingPeriod.isValid() ? QDate(workingPeriod.year(), workingPeriod.month(), 1) : QDate();
    record.TobatchDate = workingPeriod;
}

void TBatchPermissions::SetBatchPermissionVariables(TPermissionRecord& record) {
    const QDate working = DateOf(options_.OptionByName(QStringLiteral("WorkingPeriod")));
    // The administrator's rights go into the options rather than straight into the record, because
    // the lines below read them from there.
    if (UserIsSysdba()) {
        SetBool(QStringLiteral("UserIsNonOwnedBatch"), true);
        SetBool(QStringLiteral("UserIsClosedBatch"), true);
        SetBool(QStringLiteral("UserIsClosedPeriodBatch"), true);
    }
    record.MyBatchesOnlyPermission = Bool(QStringLiteral("UserIsNonOwnedBatch"));
    // True means restricted to the user's own batches. It becomes false only when the user both
    // has the right and asked for it, so a stored wish without the right has no effect.
    record.MyBatchesOnlyPreference = !(record.MyBatchesOnlyPermission && Bool(QStringLiteral("UserWantsOthersBatches")));
    record.OpenBatchesOnlyPermission = Bool(QStringLiteral("UserIsClosedBatch"));
    record.OpenBatchesOnlyPreference =
        !(record.OpenBatchesOnlyPermission && Bool(QStringLiteral("UserWantsClosedBatches")));

    record.UserPeriodPermission = Bool(QStringLiteral("UserIsClosedPeriodBatch")) ? prAny
                                  : Bool(QStringLiteral("UserIsMultiple"))         ? prOpen
                                                                                   : prWorking;
    record.PreferredPeriod = working;
    record.UserPeriodPreference = prWorking;
    // A user limited to the working period keeps prWorking whatever wish is stored.
    if (record.UserPeriodPermission > prWorking) {
        TtvnNoFormOptionItem* wanted = options_.OptionByName(QStringLiteral("UserWantsBatchPeriod"));
        const QString text = wanted ? wanted->AsString() : QString();
        const QChar first = text.isEmpty() ? QChar() : text.front().toUpper();
        if (first == u'A') {
            record.UserPeriodPreference = prAny;
        } else if (first == u'O') {
            record.UserPeriodPreference = prOpen;
        } else if (first == u'W') {
            record.UserPeriodPreference = prWorking;
        } else {
            // Text that starts with none of the three letters is taken as a period of its own, and
            // empty text comes here too.
            record.UserPeriodPreference = prSelected;
            try {
                TtvnNoFormOptionItem* type = options_.OptionByName(QStringLiteral("PeriodTypeStr"));
                const QDate period = StringToPeriod(text, PeriodTypeFromString(type ? type->AsString() : QString()));
                if (period.isValid())
                    record.PreferredPeriod = period;
            } catch (const std::exception&) {
                // an unreadable period leaves the working period preferred
            }
        }
        // The enum's order makes this a cap: a wish for any period under a permission of prOpen
        // becomes prOpen.
        if (record.UserPeriodPreference > record.UserPeriodPermission)
            record.UserPeriodPreference = record.UserPeriodPermission;
    }

    TtvnNoFormOptionItem* dates = options_.OptionByName(QStringLiteral("UserWantsBatchDates"));
    const QString datesText = dates && !dates->AsString().isEmpty() ? dates->AsString() : QStringLiteral("None");
    record.BatchDateRestriction = datesText != u"None";
    // The default range and Initialized are set before the stored dates are parsed, so a failure
    // there still leaves a complete record.
    SetBatchDateRange(record, working);
    record.Initialized = true;

    if (!record.BatchDateRestriction)
        return;
    try {
        TtvnNoFormOptionItem* start = options_.OptionByName(QStringLiteral("UserWantsBatchDateStart"));
        TtvnNoFormOptionItem* end = options_.OptionByName(QStringLiteral("UserWantsBatchDateEnd"));
        const qsizetype tab = datesText.indexOf(u'\t');
        QDate from = DateOf(start);
        // A valid date in the start or end option wins. Otherwise that half of the tab-separated
        // text is parsed and stored in the option, where the next call finds it.
        if (!from.isValid()) {
            from = BatchDateFromText(tab < 0 ? datesText : datesText.left(tab));
            if (start)
                start->SetAsDate(from);
        }
        QDate to = DateOf(end);
        if (!to.isValid()) {
            to = BatchDateFromText(tab < 0 ? QString() : datesText.mid(tab + 1));
            if (end)
                end->SetAsDate(to);
        }
        // Both dates are assigned only after both have been read, so the record never mixes one
        // stored date with one from the working period.
        record.FromBatchDate = from;
        record.TobatchDate = to;
    } catch (const std::exception&) {
        // unreadable dates leave the range of the working period
    }
}

// ==================================================================================================

TOVXBatchPermissions::TOVXBatchPermissions(TtvnNoFormOptions& options, const QString& userId, int staffSecurityLevel)
    : TBatchPermissions(options, userId), level_(staffSecurityLevel) {}

// Level 2 and above gets every right; levels 0 and 1 get only UserIsMultiple.
void TOVXBatchPermissions::SetUserBatchPermissionOptions(int, int) {
    const bool full = level_ > 1;
    SetBool(QStringLiteral("UserIsNonDefault"), full);
    SetBool(QStringLiteral("UserIsClosedBatch"), full);
    SetBool(QStringLiteral("UserIsNonOwnedBatch"), full);
    SetBool(QStringLiteral("UserIsClosedPeriodBatch"), full);
    SetBool(QStringLiteral("UserIsMultiple"), true);
    // The administrator's last open period stays as set: it is not moved to the current month.
    TtvnNoFormOptionItem* first = options_.OptionByName(QStringLiteral("FirstOpenPeriod"));
    TtvnNoFormOptionItem* working = options_.OptionByName(QStringLiteral("WorkingPeriod"));
    if (first && working && DateOf(first).isValid())
        working->SetAsDate(DateOf(first));
}

void TOVXBatchPermissions::SetBatchPermissionVariables(TPermissionRecord& record) {
    TBatchPermissions::SetBatchPermissionVariables(record);
    const bool ordinaryUser = !UserIsSysdba() && userId_.compare(DefaultStaffUserName(), Qt::CaseInsensitive) != 0;
    // Replaces the permission the base class worked out. An ordinary user of level 1 is held to
    // prOpen, but the same user in administrator mode gets prAny.
    record.UserPeriodPermission = !options_.IsAdmin && ordinaryUser && level_ < 2 ? prOpen : prAny;
    // The preference stays within the permission, as the screens that read the record expect.
    if (record.UserPeriodPreference > record.UserPeriodPermission)
        record.UserPeriodPreference = record.UserPeriodPermission;
}
