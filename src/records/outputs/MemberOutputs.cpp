/*
 * Turns a member's keys, dates and option texts into report requests that a report viewer runs
 * later. Small helpers fill in a quick report's file and filters, and the builders add labels and
 * fields on top; the payment reports and one local's receipt are banded templates that take named
 * parameters instead. The label lines and the mail link are plain text work. The payment date
 * range is kept per user in the registry by a save and read pair that must agree on key, value
 * names and date format.
 */
#include "records/outputs/MemberOutputs.h"

#include "platform/data/DatabaseError.h"
#include "platform/registry/RegistryStore.h"
#include "records/options/RecordsOptions.h"

namespace MemberOutputs {

namespace {

// Leaves the request's defaults in place: labels, errors and printer choice on, action
// PreviewOrPrint. Builders switch off what they do not want.
TReportRequest Quick(const QString& file) {
    TReportRequest request;
    request.ReportFile = file;
    return request;
}

// Kind stays at its default, Equal. The query number matters only for reports with two queries.
TReportFilter Equal(const QString& field, const QVariant& value, int query = 1) {
    TReportFilter filter;
    filter.Field = field;
    filter.Value = value;
    filter.Query = query;
    return filter;
}

// Starts from an Equal filter, so the lower end sits in Value, and then changes the kind and adds
// the upper end.
TReportFilter Between(const QString& field, const QVariant& from, const QVariant& upTo, int query = 1) {
    TReportFilter filter = Equal(field, from, query);
    filter.Kind = TReportFilter::TKind::Between;
    filter.UpTo = upTo;
    return filter;
}

// Carries no value, because the viewer uses just the field name for this kind.
TReportFilter Removed(const QString& field) {
    TReportFilter filter;
    filter.Field = field;
    filter.Kind = TReportFilter::TKind::Remove;
    return filter;
}

// Keeps the last digit: "0665" becomes "665", "000" becomes "0", and empty text stays empty.
QString WithoutLeadingZeros(QString number) {
    while (number.size() > 1 && number.startsWith(u'0'))
        number.remove(0, 1);
    return number;
}

// One key per user; a separator in the user's name cannot reach another key.
QString RangeKey(QString user) {
    // A user "a\b" gets the key part "a_b". Saving and reading both go through here, so a change
    // to this mapping loses the ranges already stored.
    user.replace(u'\\', u'_').replace(u'/', u'_');
    return QStringLiteral("Software\\TVN\\Ostrivo\\MemberForm\\") + user;
}

}  // namespace

TReportRequest MemberInformation(int memberTableID) {
    TReportRequest request = Quick(QStringLiteral("MembInfo.mrw"));
    // The member is chosen by key, so the report's own filter on SSN is taken off.
    request.Filters = {Equal(QStringLiteral("MEMBER_TABLE_ID"), memberTableID), Removed(QStringLiteral("SSN"))};
    return request;
}

TReportRequest MemberNotes(int memberTableID) {
    TReportRequest request = Quick(QStringLiteral("MemNotes.mrw"));
    // The filter below names the field by this alias, so the two texts must stay the same.
    request.AddedFields = {{QStringLiteral("MEMBER_1.MEMBER_TABLE_ID"), QStringLiteral("MEMBER_TABLE_ID")}};
    request.Filters = {Equal(QStringLiteral("MEMBER_TABLE_ID"), memberTableID)};
    return request;
}

TReportRequest WorkHistory(int memberTableID, const QString& localNumber) {
    TReportRequest request = Quick(QStringLiteral("MemberHist.mrw"));
    request.Filters = {Equal(QStringLiteral("MEMBER_TABLE_ID"), memberTableID)};
    request.Labels = {{QStringLiteral("JurisdictionLabel"),
                       QStringLiteral("FOR WORK IN THE JURISDICTION OF ORVU LOCAL #") + WithoutLeadingZeros(localNumber)}};
    return request;
}

// Takes no member key and adds no filter of its own.
TReportRequest WorkHours() { return Quick(QStringLiteral("MemberHours.mrw")); }

// Both dates should be valid: they go unchecked into the filter and into the RangeLabel text. The
// address, in contrast, is read from the options on each call, so a changed option shows in the
// next statement.
TReportRequest AnnualStatement(int memberTableID, const QDate& start, const QDate& end) {
    TReportRequest request = Quick(QStringLiteral("MemFin.mrw"));
    QString address = RecordsOption(QStringLiteral("Line1Info")) + u'\n' + RecordsOption(QStringLiteral("Address1")) + u'\n';
    // Without this check an empty second line would leave a blank row in the middle of the
    // address.
    if (!RecordsOption(QStringLiteral("Address2")).isEmpty())
        address += RecordsOption(QStringLiteral("Address2")) + u'\n';
    address += RecordsOption(QStringLiteral("City")) + QStringLiteral(", ") + RecordsOption(QStringLiteral("State")) + u' ' +
               RecordsOption(QStringLiteral("Zip"));
    request.Filters = {Equal(QStringLiteral("MEMBER_TABLE_ID"), memberTableID),
                       Between(QStringLiteral("Transaction_Date"), start, end)};
    request.Labels = {{QStringLiteral("AddressLabel"), address},
                      {QStringLiteral("RangeLabel"), QStringLiteral("Includes all transactions between ") +
                                                         start.toString(QStringLiteral("MM/dd/yyyy")) +
                                                         QStringLiteral(" and ") + end.toString(QStringLiteral("MM/dd/yyyy"))},
                      {QStringLiteral("SecretaryLabel"), RecordsOption(QStringLiteral("FinancialSecretary"))}};
    return request;
}

// Needs the registration for its dates, book and number, while memberTableID goes into the second
// query on its own. `today` is passed in, so the result does not depend on the clock.
TReportRequest RegistrationDetail(const TReportedRegistration* registration, int memberTableID, const QString& fullName,
                                  const QDate& today) {
    // Must stay ahead of the first use of the pointer below.
    if (!registration)
        throw EDatabaseError(QStringLiteral("This member has no registrations."));
    TReportRequest request = Quick(QStringLiteral("MemberRegDetail.mrw"));
    request.AddLabels = false;
    request.AskForPrinter = false;
    // Dropping the time makes the range begin with the whole registration day. For an Active of
    // "F" and an inactive date of March 5 the range ends on March 6; for an active registration
    // seen on March 5 it also ends on March 6, whatever its inactive date says.
    const QDate from = registration->RegistrationDate.date();
    // An active registration, or one without an inactive date, runs to tomorrow; else to the day
    // after it became inactive.
    const QDate upTo = registration->Active != QLatin1String("F") || !registration->InactiveDate.isValid()
                           ? today.addDays(1)
                           : registration->InactiveDate.addDays(1);
    // The first two filters pick the registration in query 1; those ending in 2 narrow query 2 by
    // member and activity date. The same field may appear once for each query, so a lookup must
    // give the query number too.
    request.Filters = {Equal(QStringLiteral("REGISTRATION_TABLE_ID"), registration->RegistrationTableID),
                       Equal(QStringLiteral("MEMBER_TABLE_ID"), registration->MemberTableID),
                       Equal(QStringLiteral("MEMBER_TABLE_ID"), memberTableID, 2),
                       Between(QStringLiteral("ACTIVITY_DATE"), from, upTo, 2),
                       Equal(QStringLiteral("REGISTRATION_TABLE_ID"), QStringLiteral("BLANK"), 2)};
    request.Labels = {
        {QStringLiteral("NameLabel"), QStringLiteral("Registration Detail for ") + fullName},
        {QStringLiteral("LocalLabel"), QStringLiteral("ORVU Local# ") + RecordsOption(QStringLiteral("LocalNumber"))},
        {QStringLiteral("Registration_Number Caption"),
         QStringLiteral("Registered on: ") + registration->RegistrationDate.toString(QStringLiteral("M/d/yyyy h:m")) +
             QStringLiteral(" (#") + QString::number(registration->RegistrationNumber) + u')'},
        {QStringLiteral("Book_Name Caption"), QStringLiteral("Book Name # : ") + registration->BookName + QStringLiteral(" (") +
                                                  QString::number(registration->BookPriorityNumber) + QStringLiteral(") ")}};
    return request;
}

TReportRequest RegistrationCard(int registrationTableID, const QString& localNumber) {
    TReportRequest request = Quick(QStringLiteral("JRCard.mrw"));
    // Replaces the default job type "Reports", which the viewer hands over when it loads the file.
    request.JobType = QStringLiteral("Registration Card");
    request.Labels = {{QStringLiteral("LocalLabel"), QStringLiteral("Local ") + localNumber}};
    request.Filters = {Equal(QStringLiteral("Registration_Table_Id"), registrationTableID)};
    return request;
}

TReportRequest RegistrationReceipt(int memberTableID, int registrationTableID, const QString& localNumber) {
    // The comparison is on the exact text, so "665" without its zero takes the quick report below.
    // This branch starts from a bare request because a banded template takes its key as a
    // parameter and not as a filter.
    if (localNumber == QLatin1String("0665")) {
        TReportRequest request;
        request.ReportFile = QStringLiteral("Registration_Receipt.rtm");
        request.Banded = true;
        request.Action = TReportRequest::TAction::Preview;
        request.Parameters = {{QStringLiteral("REGISTRATION_TABLE_ID"), registrationTableID}};
        return request;
    }
    TReportRequest request = Quick(QStringLiteral("REGISTRATION_RECEIPT.mrw"));
    request.AddLabels = false;
    request.ShowErrors = false;
    request.AskForPrinter = false;
    request.Labels = {{QStringLiteral("Label1"), QStringLiteral("ORVU Local ") + RecordsOption(QStringLiteral("LocalNumber"))}};
    request.AddedFields = {{QStringLiteral("JOB_REFERRAL_REGISTRATION.ACTIVE_REGISTRATION"), QStringLiteral("ACTIVE_REGISTRATION")}};
    // The quick report selects by member and active state, so registrationTableID plays no part in
    // it. ACTIVE_REGISTRATION is the alias added just above.
    request.Filters = {Equal(QStringLiteral("MEMBER_TABLE_ID"), memberTableID), Removed(QStringLiteral("BOOK_NAME")),
                       Equal(QStringLiteral("ACTIVE_REGISTRATION"), QStringLiteral("T"))};
    return request;
}

// Shares its template with PaymentSummary but asks for a preview. An invalid date adds no
// parameter at all, so looking it up in the request gives an invalid QVariant.
TReportRequest PaymentHistory(int memberTableID, const QDate& start, const QDate& end) {
    TReportRequest request;
    request.ReportFile = QStringLiteral("Activity Payment History.rtm");
    request.Banded = true;
    request.Action = TReportRequest::TAction::Preview;
    request.Parameters = {{QStringLiteral("MTID"), memberTableID}};
    // The range narrows the transactions by TRANSACTION_DATE; an open side has no limit.
    if (start.isValid())
        request.Parameters.push_back({QStringLiteral("StartDate"), start});
    if (end.isValid())
        request.Parameters.push_back({QStringLiteral("EndDate"), end});
    return request;
}

// Same template as the payment history, but sent to print and without dates, so it covers the
// member's whole history.
TReportRequest PaymentSummary(int memberTableID) {
    TReportRequest request;
    request.ReportFile = QStringLiteral("Activity Payment History.rtm");
    request.Banded = true;
    request.Action = TReportRequest::TAction::Print;
    request.Parameters = {{QStringLiteral("MTID"), memberTableID}};
    return request;
}

// Gives four lines in both cases; an empty second address line stays in the list, so the positions
// are fixed. An initial of " J " turns into "J. ", and an empty one adds nothing between first and
// last name. State and Zip have a single form, used for both cases.
QStringList LabelLines(const TLabelAddress& a, bool forceUppercase) {
    QString initial = a.MI.trimmed();
    if (!initial.isEmpty())
        initial += QStringLiteral(". ");
    if (forceUppercase)
        return {a.FirstName + u' ' + initial + a.LastName + u' ' + a.Suffix, a.Address1, a.Address2,
                a.City + u' ' + a.State + u' ' + a.Zip};
    return {a.FirstNameMixed + u' ' + initial + a.LastNameMixed + u' ' + a.SuffixMixed, a.Address1Mixed, a.Address2Mixed,
            a.CityMixed + u' ' + a.State + u' ' + a.Zip};
}

QUrl MailTo(const QString& emailAddress) {
    // "@" is excluded from the encoding so that the address keeps its shape, while "+" becomes
    // "%2B" and "&" becomes "%26". The text is already encoded here, so strict mode parses it as
    // it stands without trying to correct it.
    return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(emailAddress.trimmed(), "@")),
                QUrl::StrictMode);
}

// Writes both values each time, an open side as empty text, so an earlier limit does not survive
// when the user clears it.
void SavePaymentHistoryRange(const QString& user, const QDate& start, const QDate& end) {
    TRegistry registry;
    registry.OpenKey(RangeKey(user), true);
    registry.WriteString(QStringLiteral("StartDateLabel"), start.isValid() ? start.toString(QStringLiteral("MM/dd/yyyy")) : QString());
    registry.WriteString(QStringLiteral("EndDateLabel"), end.isValid() ? end.toString(QStringLiteral("MM/dd/yyyy")) : QString());
}

void ReadPaymentHistoryRange(const QString& user, QDate& start, QDate& end) {
    TRegistry registry;
    // Reset before the key is opened, so a user without a stored range gets two open sides instead
    // of the caller's old values.
    start = end = QDate();
    if (!registry.OpenKeyReadOnly(RangeKey(user)))
        return;
    // Text that is no date is ignored.
    start = QDate::fromString(registry.ReadString(QStringLiteral("StartDateLabel")), QStringLiteral("MM/dd/yyyy"));
    end = QDate::fromString(registry.ReadString(QStringLiteral("EndDateLabel")), QStringLiteral("MM/dd/yyyy"));
}

}  // namespace MemberOutputs
