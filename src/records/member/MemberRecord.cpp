/*
 * Supplies SQL text and two small rules for the member screen. It opens no query and keeps no
 * state; callers bind the parameters.
 */
#include "records/member/MemberRecord.h"

namespace MemberRecord {

// COALESCE matters because a null part would make the whole name null; a full set gives "Smith, Jr
// John A". The charge code test belongs to the join: in a WHERE clause it would drop members
// without a "D" row, who now come with a null PAID_THRU_DATE.
QStringList MemberSelect() {
    return {QStringLiteral("Select Member.*, COALESCE(LAST_NAME,'') || ', ' || COALESCE(NAME_SUFFIX,'') || ' ' "
                           "||COALESCE(FIRST_NAME,'') ||' '||"),
            QStringLiteral("COALESCE(MI,'') as Full_Name, MPD.PAID_THRU_DATE"),
            QStringLiteral("from Member"),
            QStringLiteral("LEFT join MEMBER_PAYMENT_DATE MPD on MPD.MEMBER_TABLE_ID = MEMBER.MEMBER_TABLE_ID"),
            QStringLiteral("and MPD.CHARGE_CODE = 'D'")};
}

// Qualified: the joined paid-through table has a MEMBER_TABLE_ID of its own.
QString EmptyWhereLine() { return QStringLiteral("Where Member.Member_Table_ID = -1"); }

QStringList DetailSelect(const QString& table) {
    return {QStringLiteral("Select * from ") + table, QStringLiteral("where Member_Table_ID=:Member_Table_ID")};
}

// A row found means another member has this id. The key must be bound to a number even for a new
// member, since "<>" against null matches nothing.
QStringList SSNCheckSelect() {
    return {QStringLiteral("Select Last_name,First_Name,MI,Member_ID from Member"),
            QStringLiteral("where Member_ID=:Member_ID"), QStringLiteral("and Member_Table_id <> :Member_Table_ID")};
}

QString SequenceSelect() {
    return QStringLiteral("Select MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MI, MEMBER_ID, EMPLOYEE_ID from MEMBER");
}

QStringList ChargeStatusSelect() {
    return {QStringLiteral("Select * from GET_MEMBER_CHARGE_STATUS(:MEMBER_TABLE_ID)")};
}

QStringList PaymentHistorySelect() {
    return {QStringLiteral("Select * from GET_DUES_PAYMENT_HISTORY(:Member_Table_ID)")};
}

QStringList LastActivitySelect() {
    return {QStringLiteral("Select * from GET_LAST_MEMBERSHIP_ACTIVITY"), QStringLiteral("( :MEMBER_TABLE_ID)")};
}

QString ActivityCodeAndDate(const QString& activityCode, const QDate& activityDate) {
    QString text;
    if (!activityCode.isEmpty())
        text = activityCode + u' ';
    // Day zero, 12/30/1899, stands for an empty date: 01/09/1900 is 10 days on and left out,
    // 01/10/1900 is shown. Code "A" with 03/15/2024 gives "A 03/2024".
    if (activityDate.isValid() && QDate(1899, 12, 30).daysTo(activityDate) > 10)
        text += activityDate.toString(QStringLiteral("MM/yyyy"));
    return text;
}

// Ignores case and outer blanks, but the whole text must match: " temp " is shared, "TEMP1" is
// not.
bool IsSharedCardNumber(const QString& cardNumber) {
    const QString card = cardNumber.trimmed().toUpper();
    return card == QLatin1String("TEMP") || card == QLatin1String("IOCORR");
}

}  // namespace MemberRecord
