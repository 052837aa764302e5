#pragma once
// The member screen's printed outputs, as report requests for the report viewer: the member
// information and notes reports, work history and hours, the annual statement of the previous year,
// the payment history for a date range and the payment summary, the registration detail, card and
// receipt; the mailing label's lines and the address that opens the mailer. Nothing here opens a
// window; the member's key, the registration and the dates travel as filters and parameters.
#include "records/RecordsExport.h"
#include "records/outputs/MemberReportViewer.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

// The registration a registration report is about.
struct OSTRIVO_RECORDS_EXPORT TReportedRegistration {
    int RegistrationTableID = 0;
    int MemberTableID = 0;
    QString BookName;
    int BookPriorityNumber = 0;
    QDateTime RegistrationDate;
    int RegistrationNumber = 0;
    QString Active;
    QDate InactiveDate;
};

// The name and address of the label, in upper case and mixed case.
struct OSTRIVO_RECORDS_EXPORT TLabelAddress {
    QString FirstName, MI, LastName, Suffix, Address1, Address2, City;            // upper case
    QString FirstNameMixed, LastNameMixed, SuffixMixed, Address1Mixed, Address2Mixed, CityMixed;
    QString State, Zip;
};

namespace MemberOutputs {

OSTRIVO_RECORDS_EXPORT TReportRequest MemberInformation(int memberTableID);
OSTRIVO_RECORDS_EXPORT TReportRequest MemberNotes(int memberTableID);
OSTRIVO_RECORDS_EXPORT TReportRequest WorkHistory(int memberTableID, const QString& localNumber);
OSTRIVO_RECORDS_EXPORT TReportRequest WorkHours();
// The statement of the transactions between `start` and `end` (January 1 of the previous year and
// of this year), with the local's address from its option lines.
OSTRIVO_RECORDS_EXPORT TReportRequest AnnualStatement(int memberTableID, const QDate& start, const QDate& end);
// Raises "This member has no registrations." without one.
OSTRIVO_RECORDS_EXPORT TReportRequest RegistrationDetail(const TReportedRegistration* registration, int memberTableID,
                                                         const QString& fullName, const QDate& today);
OSTRIVO_RECORDS_EXPORT TReportRequest RegistrationCard(int registrationTableID, const QString& localNumber);
// Local "0665" gets its banded receipt of the registration; every other local the quick report of
// the member's active registrations.
OSTRIVO_RECORDS_EXPORT TReportRequest RegistrationReceipt(int memberTableID, int registrationTableID,
                                                          const QString& localNumber);
// Either date may be invalid (no limit on that side).
OSTRIVO_RECORDS_EXPORT TReportRequest PaymentHistory(int memberTableID, const QDate& start, const QDate& end);
OSTRIVO_RECORDS_EXPORT TReportRequest PaymentSummary(int memberTableID);

// The label's lines: name (the middle initial followed by ". " when there is one), the two address
// lines and city, state and zip; the upper-case columns with "ForceUppercaseLabels".
OSTRIVO_RECORDS_EXPORT QStringList LabelLines(const TLabelAddress& address, bool forceUppercase);
// "mailto:" and the address, percent-encoded so that "+", "&" and the like stay part of it.
OSTRIVO_RECORDS_EXPORT QUrl MailTo(const QString& emailAddress);

// The payment history's last date range of the user (invalid dates: no limit).
OSTRIVO_RECORDS_EXPORT void SavePaymentHistoryRange(const QString& user, const QDate& start, const QDate& end);
OSTRIVO_RECORDS_EXPORT void ReadPaymentHistoryRange(const QString& user, QDate& start, QDate& end);

}  // namespace MemberOutputs
