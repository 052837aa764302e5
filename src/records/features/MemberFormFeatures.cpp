/*
 * Works directly on the row of the data set it is handed, so results are field values and the
 * row's state. The ZIP functions and InitializeNewRow leave the posting to the caller, while the
 * permit functions post the row themselves. SplitForVerification and JoinAfterVerification are a
 * pair to be called around an address check. The hours checks raise an exception instead of
 * returning a result, so they belong before the edit or delete they guard.
 */
#include "records/features/MemberFormFeatures.h"

#include "db/access/NoBDE.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <stdexcept>

namespace {
// Acts only in browse state, so a row already being edited or inserted keeps its state and its
// unsaved values.
void EnsureEditing(TDataSet& ds) {
    if (ds.State() == dsBrowse)
        ds.Edit();
}
}  // namespace

namespace ZipPlus4 {

bool SplitForVerification(TDataSet& member) {
    TField* zip = member.FindField(QStringLiteral("ZIP"));
    TField* plus4 = member.FindField(QStringLiteral("PLUS_4"));
    if (!zip || !plus4)
        return false;
    const QString text = zip->AsString().trimmed();
    // Returns before the row is put in edit, so a plain "80202" leaves it untouched. It also
    // guarantees that the sixth character read below exists.
    if (text.length() <= 5)
        return false;
    EnsureEditing(member);
    // "ddddd-dddd" keeps the four digits from the seventh character on; "ddddddddd" from the sixth.
    plus4->SetAsString(text.at(5) == u'-' || text.at(5) == u' ' ? text.mid(6, 4) : text.mid(5, 4));
    // Both parts come from the trimmed copy in text, so neither assignment affects the other.
    // "80202-" gives an empty PLUS_4, which the join later passes over, leaving the ZIP as
    // "80202".
    zip->SetAsString(text.left(5));
    return true;
}

void JoinAfterVerification(TDataSet& member) {
    TField* zip = member.FindField(QStringLiteral("ZIP"));
    TField* plus4 = member.FindField(QStringLiteral("PLUS_4"));
    if (!zip || !plus4 || plus4->AsString().trimmed().isEmpty())
        return;
    EnsureEditing(member);
    // Only the first five characters of the ZIP are kept, so a plus-4 already there is replaced,
    // not doubled: "80202-1111" with PLUS_4 "1234" becomes "80202-1234".
    zip->SetAsString(zip->AsString().trimmed().left(5) + u'-' + plus4->AsString().trimmed());
    plus4->Clear();
}

}  // namespace ZipPlus4

void TMemberHoursRules::InitializeNewRow(TDataSet& hours, int memberTableID, const QString& hoursChargeCode,
                                         const QString& jobClassCode, const QDateTime& now) {
    hours.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(memberTableID);
    // This mark is what IsHandEntered compares with; a row without it can be neither edited nor
    // deleted through these rules.
    hours.FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->SetAsInteger(kHandEntered);
    hours.FieldByName(QStringLiteral("CHARGE_CODE"))->SetAsString(hoursChargeCode);
    hours.FieldByName(QStringLiteral("CHARGE_DATE"))->SetAsDateTime(now);
    hours.FieldByName(QStringLiteral("APPLIED"))->SetAsString(QStringLiteral("T"));
    // The monthly period before today's ends on the last day of the previous month.
    const QDate firstOfMonth(now.date().year(), now.date().month(), 1);
    // Stepping back one day from the first handles month lengths and the year's turn: 15 March
    // 2024 gives 29 February 2024, and 10 January 2025 gives 31 December 2024.
    hours.FieldByName(QStringLiteral("PAID_THRU_DATE"))->SetAsDateTime(QDateTime(firstOfMonth.addDays(-1), QTime(0, 0), Qt::UTC));
    if (TField* job = hours.FindField(QStringLiteral("JOB_CLASS_CODE")); job && !jobClassCode.isEmpty())
        job->SetAsString(jobClassCode);
}

bool TMemberHoursRules::IsHandEntered(TDataSet& hours) {
    return hours.FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->AsInteger() == kHandEntered;
}

void TMemberHoursRules::CheckCanEdit(TDataSet& hours) {
    // Tested before IsHandEntered, which needs a current row to read PAYMENT_TABLE_ID from.
    if (!hours.Active() || hours.IsEmpty())
        throw std::runtime_error("Nothing to edit.");
    if (!IsHandEntered(hours))
        throw std::runtime_error("This hours record was entered as part of a payment and cannot be edited here.");
}

void TMemberHoursRules::CheckCanDelete(TDataSet& hours) {
    if (!hours.Active() || hours.IsEmpty())
        throw std::runtime_error("Nothing to delete.");
    if (!IsHandEntered(hours))
        throw std::runtime_error("This hours record was entered as part of a payment and cannot be deleted.");
}

QString NextClassTypeCode(TDatabase& database, int memberTableID, const QString& classCode) {
    TQuery count;
    count.SetDatabaseName(database.DatabaseName);
    // "containing" matches anywhere in CLASS_CODE and ignores case, so a stored "ABC: 1" counts
    // for "ABC". With two matching rows the query gives 3 and the result is "ABC: 3".
    count.SetSQLText(QStringLiteral("select count(*) + 1 from MEMBER_CLASS where MEMBER_TABLE_ID = :MTID "
                                    "and CLASS_CODE containing :Code"));
    count.ParamByName(QStringLiteral("MTID")).SetAsInteger(memberTableID);
    count.ParamByName(QStringLiteral("Code")).SetAsString(classCode);
    count.Open();
    const int number = count.IsEmpty() ? 1 : std::max(1, count.Fields()[0]->AsInteger());
    count.Close();
    return classCode + QStringLiteral(": ") + QString::number(number);
}

namespace PortabilityPermit {

void PortabilityClicked(TDataSet& permit, const QDate& today) {
    TField* issued = permit.FieldByName(QStringLiteral("PERMIT_ISSUE_DATE"));
    TField* expires = permit.FieldByName(QStringLiteral("PERMIT_EXPIRE_DATE"));
    // The issue date alone decides the branch; the PORTABILITY field is not read.
    if (issued->IsNull()) {
        EnsureEditing(permit);
        issued->SetAsDateTime(QDateTime(today, QTime(0, 0), Qt::UTC));
        // addMonths falls back to the month's last day where needed: 30 November 2024 expires on
        // 28 February 2025.
        expires->SetAsDateTime(QDateTime(today.addMonths(3), QTime(0, 0), Qt::UTC));
        permit.Post();
    } else if (permit.State() == dsEdit || permit.State() == dsInsert) {
        // Reached only while the row is in edit or insert; a dated row in browse state is neither
        // cleared nor posted.
        issued->Clear();
        expires->Clear();
        permit.Post();
    }
}

void SetDateText(TDataSet& permit, const QString& fieldName, const QString& text) {
    TField* field = permit.FieldByName(fieldName);
    const QString trimmed = text.trimmed();
    QDate date;
    // The first format that fits wins, since later ones are skipped once the date is valid.
    // "3/7/2024" fails the two-digit format and is read by the second as March 7.
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"})
        if (!date.isValid())
            date = QDate::fromString(trimmed, QString::fromLatin1(format));
    // Raised before EnsureEditing, so a bad text leaves both the row's state and its stored date
    // as they were.
    if (!trimmed.isEmpty() && !date.isValid())
        throw std::runtime_error(QStringLiteral("'%1' is not a valid date.").arg(trimmed).toStdString());
    EnsureEditing(permit);
    if (trimmed.isEmpty())
        field->Clear();
    else
        field->SetAsDateTime(QDateTime(date, QTime(0, 0), Qt::UTC));
    permit.Post();
}

}  // namespace PortabilityPermit

QString OnlineFormDisplayValue(const QString& fieldValue, const QDate& dateValue) {
    QString shown = fieldValue;
    shown.replace(u'\n', u' ');
    // Tested after the replacement and without trimming, so a value of one line feed shows as a
    // blank and not as the date.
    if (shown.isEmpty() && dateValue.isValid())
        return dateValue.toString(QStringLiteral("MM/dd/yyyy"));
    return shown;
}
