#include "records/member/MemberRecord.h"

namespace MemberRecord {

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

QStringList SSNCheckSelect() {
    return {QStringLiteral("Select Last_name,First_Name,MI,Member_ID from Member"),
            QStringLiteral("where Member_ID=:Member_ID"), QStringLiteral("and Member_Table_id <> :Member_Table_ID")};
}

QString SequenceSelect() {
    return QStringLiteral("Select MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, MI, MEMBER_ID, EMPLOYEE_ID from MEMBER");
}

bool IsSharedCardNumber(const QString& cardNumber) {
    const QString card = cardNumber.trimmed().toUpper();
    return card == QLatin1String("TEMP") || card == QLatin1String("IOCORR");
}

}  // namespace MemberRecord
