#pragma once
// The member row as the member screen reads it: every MEMBER column with the computed FULL_NAME
// (last name, comma, suffix, first name, middle initial) and the basic-dues paid-through date
// (the member's MEMBER_PAYMENT_DATE row of charge code "D"), and the statements of the member's
// satellites and detail rows, each read for one member.
#include <QString>
#include <QStringList>

namespace MemberRecord {

// The screen's SELECT, to which the screen adds its WHERE clause.
QStringList MemberSelect();
// The line that makes a fresh member screen open empty.
QString EmptyWhereLine();
// "Select * from <table>" / "where Member_Table_ID=:Member_Table_ID".
QStringList DetailSelect(const QString& table);
// The duplicate check of a member id.
QStringList SSNCheckSelect();
// The members for the previous and next buttons.
QString SequenceSelect();
// The card numbers that any number of members may share.
bool IsSharedCardNumber(const QString& cardNumber);

// The key a screen hands to the new-member entry when it showed no member.
constexpr int kNoMemberShown = -999888;

}  // namespace MemberRecord
