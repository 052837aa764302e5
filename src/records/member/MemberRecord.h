#pragma once
// The member row as the member screen reads it: every MEMBER column with the computed FULL_NAME
// (last name, comma, suffix, first name, middle initial) and the basic-dues paid-through date
// (the member's MEMBER_PAYMENT_DATE row of charge code "D"), and the statements of the member's
// satellites and detail rows, each read for one member.
#include "records/RecordsExport.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace MemberRecord {

// The screen's SELECT, to which the screen adds its WHERE clause.
OSTRIVO_RECORDS_EXPORT QStringList MemberSelect();
// The line that makes a fresh member screen open empty.
OSTRIVO_RECORDS_EXPORT QString EmptyWhereLine();
// "Select * from <table>" / "where Member_Table_ID=:Member_Table_ID".
OSTRIVO_RECORDS_EXPORT QStringList DetailSelect(const QString& table);
// The duplicate check of a member id.
OSTRIVO_RECORDS_EXPORT QStringList SSNCheckSelect();
// The members for the previous and next buttons.
OSTRIVO_RECORDS_EXPORT QString SequenceSelect();
// The member's dues standing, payment history and last membership activity, each a procedure of
// the database read for one member (parameter MEMBER_TABLE_ID).
OSTRIVO_RECORDS_EXPORT QStringList ChargeStatusSelect();
OSTRIVO_RECORDS_EXPORT QStringList PaymentHistorySelect();
OSTRIVO_RECORDS_EXPORT QStringList LastActivitySelect();
// The last activity as the history page shows it: the code, a blank, the date as "mm/yyyy"; either
// part left out when it is empty (a date of 10 days or less after 12/30/1899 is none).
OSTRIVO_RECORDS_EXPORT QString ActivityCodeAndDate(const QString& activityCode, const QDate& activityDate);
// The card numbers that any number of members may share.
OSTRIVO_RECORDS_EXPORT bool IsSharedCardNumber(const QString& cardNumber);

// The key a screen hands to the new-member entry when it showed no member.
constexpr int kNoMemberShown = -999888;

}  // namespace MemberRecord
