/*
 * Checks a local's officers in two ways: whether each required office has the exact number of
 * holders, and whether each active officer is a member in good standing. ValidateOfficerInfo
 * empties OFFICER_PROBLEM and runs both checks, which add a row per finding and show one collected
 * message each. Each check can also run alone, with its message and its rows switched on or off
 * separately. GetOfficerEligibilityString judges a single member, and an empty result means
 * eligible.
 */
#include "shell/officers/OfficerValidation.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "framework/periods/Periods.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/options/ShellOptions.h"

#include <map>

namespace {

// One row of the office table, copied so that its query is closed before the holders are counted.
struct TOffice {
    QString code;
    QString description;
    // The exact number of holders wanted: both more and fewer are reported.
    int occupants = 0;
    bool required = false;
};

// One active member_office row. A member who holds two offices appears twice and is judged twice.
struct TOfficer {
    QString memberTableID;
    QString officeCode;
    QString description;
    // Empty when the left join finds no MEMBER row.
    QString memberID;
};

QString Text(TQuery& query, const char* field) { return query.FieldByName(QString::fromLatin1(field))->AsString(); }

// Built once, on the first call. Codes must match exactly, including letter case. A and M are
// absent because the eligibility check accepts them and does not look them up.
const std::map<QString, QString>& StatusTexts() {
    static const std::map<QString, QString> texts = {
        {QStringLiteral("C"), QStringLiteral("Invalid Status - PWC(C)")},
        {QStringLiteral("D"), QStringLiteral("Invalid Status - Deceased(D)")},
        {QStringLiteral("I"), QStringLiteral("Invalid Status - Inactive(I)")},
        {QStringLiteral("IP"), QStringLiteral("Invalid Status - Pre Initiation(IP)")},
        {QStringLiteral("N"), QStringLiteral("Invalid Status - Pension(N)")},
        {QStringLiteral("P"), QStringLiteral("Invalid Status - Probationary(D)")},
        {QStringLiteral("R"), QStringLiteral("Invalid Status - Retired(R)")},
        {QStringLiteral("T"), QStringLiteral("Invalid Status - TravelCard(T)")},
        {QStringLiteral("W"), QStringLiteral("Invalid Status - Withdrawal(W)")},
        {QStringLiteral("Z"), QStringLiteral("Invalid Status - Non Member(Z)")},
    };
    return texts;
}

}  // namespace

TOfficerValidation::TOfficerValidation(TShellContext& context) : context_(context) {}

// Ends with two line breaks because the entries that follow are joined with breaks only between
// them. OfficeCountMessageHead ends with one, since each office line there starts with its own.
QString TOfficerValidation::EligibilityMessageHead() {
    return QStringLiteral("In accordance with the ORVU Constitution, local union officers are required to be members in "
                          "good standing at all times, and dues are payable monthly or quarterly in advance. The "
                          "following persons are listed as officers but are currently ineligible to hold office for the "
                          "reasons listed:\r\r");
}

QString TOfficerValidation::OfficeCountMessageHead() {
    return QStringLiteral("The International Office requires each local union to designate officers for the following "
                          "positions: President, Vice President, Financial Secretary, Treasurer, Business Manager, and "
                          "Recording Secretary. The following problems have been detected with your designated "
                          "officers:\r");
}

// Deletes every row. Only ValidateOfficerInfo calls it here, so a check that is run alone with
// Monthend set adds to the rows already present.
void TOfficerValidation::ClearOfficerProblems() {
    TtvnDatabase& db = context_.Database();
    ExecOne(db, QStringLiteral("delete from OFFICER_PROBLEM"));
}

// Office receives the office code, and MemberID is empty for a finding about an office rather than
// a person.
void TOfficerValidation::AddOfficerProblem(const QString& Office, const QString& MemberID, const QString& Problem) {
    // A text wider than its column is refused whole: a problem row that was cut would report less
    // than was found.
    const struct {
        const char* field;
        const QString& text;
        qsizetype width;
    } values[] = {{"OFFICE", Office, 35}, {"MEMBER_ID", MemberID, 11}, {"PROBLEM", Problem, 2000}};
    // All three widths are checked before the insert: an office of 35 characters passes, one of 36
    // is refused.
    for (const auto& v : values)
        if (v.text.size() > v.width)
            DatabaseError(QStringLiteral("The officer problem's %1 is %2 characters long; OFFICER_PROBLEM.%1 holds %3. "
                                         "Nothing was written.")
                              .arg(QLatin1String(v.field))
                              .arg(v.text.size())
                              .arg(v.width));
    TtvnDatabase& db = context_.Database();
    ExecOne(db, QStringLiteral("insert into OFFICER_PROBLEM (OFFICE, MEMBER_ID, PROBLEM) values (:OFFICE, :MEMBER_ID, :PROBLEM)"),
            {{QStringLiteral("OFFICE"), Office}, {QStringLiteral("MEMBER_ID"), MemberID}, {QStringLiteral("PROBLEM"), Problem}});
}

// Both checks run before their results are combined. Joining the calls themselves with && would
// skip the eligibility check, and its problem rows, whenever an office count is wrong. Eligibility
// comes second, so it also sees changes made in the setup screen that the first check may open.
bool TOfficerValidation::ValidateOfficerInfo(bool ShowSetupButton) {
    ClearOfficerProblems();
    const bool entered = ValidateOfficersEntered(ShowSetupButton, true, true);
    const bool eligible = ValidateOfficerEligibility(true, true);
    return entered && eligible;
}

// Returns true when every required office has its exact number of holders, or when the setup
// screen reports 0. ShowErrorMessage controls only the dialog; with it off, a wrong count still
// returns false and, with Monthend, still writes its row.
bool TOfficerValidation::ValidateOfficersEntered(bool ShowSetupButton, bool ShowErrorMessage, bool Monthend) {
    TtvnDatabase& db = context_.Database();
    std::vector<TOffice> offices;
    {
        TQuery office;
        office.SetDatabaseName(db.DatabaseName);
        office.SetSQLText(QStringLiteral("select * from office order by SORT_ORDER, OFFICE_CODE"));
        office.Open();
        for (; !office.Eof(); office.Next())
            offices.push_back({Text(office, "OFFICE_CODE"), Text(office, "DESCRIPTION"),
                               office.FieldByName(QStringLiteral("NO_OCCUPANTS"))->AsInteger(),
                               Text(office, "IO_REQUIRED") == QLatin1String("T")});
        office.Close();
    }
    bool result = true;
    QString message;
    int count = 0;
    for (const TOffice& office : offices) {
        if (!office.required)
            continue;
        // One count per required office. Only rows marked 'F' in INACTIVE_OFFICER count, so a null
        // there is not counted as active.
        TQuery officers;
        officers.SetDatabaseName(db.DatabaseName);
        officers.SetSQLText(QStringLiteral(
            "select count(*) as N from member_office where INACTIVE_OFFICER = 'F' and OFFICE_CODE = :OFFICE_CODE"));
        officers.ParamByName(QStringLiteral("OFFICE_CODE")).SetAsString(office.code);
        officers.Open();
        const int n = officers.FieldByName(QStringLiteral("N"))->AsInteger();
        officers.Close();
        if (n == office.occupants)
            continue;
        // The heading is added once, before the first problem.
        if (count == 0)
            message = OfficeCountMessageHead();
        // With one holder wanted, two give "Number entered (2) is higher than number allowed (1)."
        // and none gives "Number entered (0) is lower than number required (1)."
        const QString problem =
            QStringLiteral("Number entered (%1)").arg(n) +
            (n > office.occupants ? QStringLiteral(" is higher than number allowed (%1).").arg(office.occupants)
                                  : QStringLiteral(" is lower than number required (%1).").arg(office.occupants));
        message += QStringLiteral("\rOffice: ") + office.description + QStringLiteral(" - ") + problem;
        ++count;
        result = false;
        if (Monthend)
            AddOfficerProblem(office.code, QString(), problem);
    }
    if (count == 0)
        return result;
    const QString help = QStringLiteral("Please contact ") + ApplicationMsgName + QStringLiteral(" Help ") +
                         QStringLiteral("at ") + SupportPhone + QStringLiteral(" if you ") +
                         QStringLiteral("require assistance.");
    message += QStringLiteral("\r\r") + QStringLiteral("Any missing officer information ") +
               QStringLiteral("will be reported to the ORVU International Office at monthend. ");
    // Without the setup button the message only informs, and the result stays false.
    if (!ShowSetupButton) {
        message += QStringLiteral("\r\r") + help;
        if (ShowErrorMessage)
            MessageDlg(message, mtWarning, TMsgDlgButtons(mbOK));
        return result;
    }
    message += QStringLiteral("Local Union Officers can be set up using 'Other | Local Union Officers'") +
               QStringLiteral("\r\r") + help + QStringLiteral("\r\r") + QStringLiteral("Click 'Yes' to go to the ") +
               QStringLiteral("officers setup screen, 'No' to skip for now.");
    // The order of the tests matters: no question is asked when messages are off, and Yes without
    // an installed OpenIOOfficerForm leaves the result false. Otherwise the form's return value
    // decides, where 0 means true; the offices are not counted again here.
    if (ShowErrorMessage && MessageDlg(message, mtWarning, mbYesNo) == mrYes && OpenIOOfficerForm)
        result = OpenIOOfficerForm() == 0;
    return result;
}

// Both left joins keep an officer whose office or member row is missing, so that such a row is
// judged and reported instead of dropping out. Returns true when no officer has a problem, which
// includes having no officers at all.
bool TOfficerValidation::ValidateOfficerEligibility(bool ShowErrorMessage, bool Monthend) {
    std::vector<TOfficer> officers;
    {
        TQuery query;
        query.SetDatabaseName(context_.Database().DatabaseName);
        query.SetSQLText(QStringLiteral("select mo.*, o.description, M.MEMBER_ID from member_office mo\n"
                                        "left join office o on mo.office_code = o.office_code\n"
                                        "LEFT JOIN MEMBER M ON MO.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID\n"
                                        "where mo.INACTIVE_OFFICER = 'F'\n"
                                        "order by mo.SORT_ORDER, mo.MEMBER_OFFICE_TABLE_ID"));
        query.Open();
        for (; !query.Eof(); query.Next())
            officers.push_back({Text(query, "MEMBER_TABLE_ID"), Text(query, "OFFICE_CODE"), Text(query, "DESCRIPTION"),
                                Text(query, "MEMBER_ID")});
        query.Close();
    }
    QStringList list;
    int n = 0;
    for (const TOfficer& officer : officers) {
        // GetOfficerEligibilityString takes no office argument; its month-end line reads the
        // description from this field, so it must be set before the call.
        officeDescriptionForEligibility_ = officer.description;
        const QString problems = GetOfficerEligibilityString(officer.memberTableID, false);
        if (problems.isEmpty())
            continue;
        list << officer.description + QStringLiteral(": ") + problems;
        ++n;
        if (Monthend) {
            // An officer without a member number gets a substitute built from the running count of
            // ineligible officers: the second one found becomes Missing(2). Missing(99) just fills
            // the 11 characters that AddOfficerProblem accepts.
            const QString memberID = officer.memberID.trimmed().isEmpty() ? QStringLiteral("Missing(%1)").arg(n) : officer.memberID;
            AddOfficerProblem(officer.officeCode, memberID, problems);
        }
    }
    if (n == 0)
        return true;
    if (ShowErrorMessage)
        MessageDlg(EligibilityMessageHead() + list.join(u'\r'), mtInformation, TMsgDlgButtons(mbOK));
    return false;
}

// Tests dues, status, member type and local in turn and collects every problem instead of stopping
// at the first. A member who is not found goes through the same tests with empty values, and so is
// reported.
QString TOfficerValidation::GetOfficerEligibilityString(const QString& OfficerMTID, bool ForMonthEnd) {
    TShellOptions& options = context_.Options();
    // The installed OpenPerCapitaPeriod comes first; the FirstOpenPeriod option is used when there
    // is none or it gives no valid date.
    QDate reference = OpenPerCapitaPeriod ? OpenPerCapitaPeriod() : QDate();
    if (!reference.isValid())
        reference = options.DateValue(QStringLiteral("FirstOpenPeriod"));
    // Three months of grace: with a reference of June 1 the limit is March 1. Dues paid through
    // March 1 pass, while the last day of February is delinquent. An invalid reference gives an
    // invalid limit, which the tests below do not reach.
    const QDate limit = reference.addMonths(-3);
    const QString localNumber = options.Value(QStringLiteral("LocalNumber"));

    TQuery query;
    query.SetDatabaseName(context_.Database().DatabaseName);
    // The charge code is tested in the join, not in the where clause, so a member without a dues
    // row is still found, with a null paid-through date.
    query.SetSQLText(QStringLiteral("select m.MEMBER_TABLE_ID, m.MEMBER_status_code, P.PAID_THRU_DATE, m.last_name, "
                                    "m.first_name, m.member_type_CODE, m.local_CODE, m.card_number\n"
                                    "from member m\n"
                                    "LEFT JOIN MEMBER_PAYMENT_DATE P\n"
                                    "ON M.MEMBER_TABLE_ID = P.MEMBER_TABLE_ID\n"
                                    "AND P.CHARGE_CODE = 'D'\n"
                                    "where m.member_table_id =:OfficerMTID"));
    // Text that is not a number becomes 0 here.
    query.ParamByName(QStringLiteral("OfficerMTID")).SetAsInteger(OfficerMTID.toInt());
    query.Open();
    const bool found = !query.Eof();
    // Gives empty text when no member was found, so no field is read from an empty result. All
    // values are copied before the query closes.
    const auto text = [&](const char* field) { return found ? Text(query, field).trimmed() : QString(); };
    const QString status = text("MEMBER_STATUS_CODE");
    const QString type = text("MEMBER_TYPE_CODE");
    const QString local = text("LOCAL_CODE");
    const QString first = text("FIRST_NAME");
    const QString last = text("LAST_NAME");
    const QString card = text("CARD_NUMBER");
    TField* paidField = found ? query.FieldByName(QStringLiteral("PAID_THRU_DATE")) : nullptr;
    const QDate paidThru = paidField && !paidField->IsNull() ? paidField->AsDateTime().date() : QDate();
    query.Close();

    QString problems;
    int count = 0;
    // Puts a comma before every problem but the first.
    const auto add = [&](const QString& problem) {
        if (count > 0)
            problems += QStringLiteral(", ");
        problems += problem;
        ++count;
    };
    // The missing date is tested first, because the later branches compare or count from it.
    // Setting count to 1 makes the next problem start with a comma: "No Valid Paid Thru Date,
    // Invalid Status - Inactive(I)". Status M is exempt from the delinquency test, but not from
    // this one.
    if (!paidThru.isValid()) {
        count = 1;
        problems = QStringLiteral("No Valid Paid Thru Date");
    } else if (!reference.isValid()) {
        // No reference period (none set, or one that cannot be read): the dues cannot be measured,
        // and the period count says so rather than letting the officer pass.
        PeriodCount(ptMonthly, paidThru, reference);
    } else if (paidThru < limit && status != QLatin1String("M")) {
        add(QStringLiteral("Delinquent in Dues (%1 months in arrears)").arg(PeriodCount(ptMonthly, paidThru, reference)));
    }
    if (status != QLatin1String("A") && status != QLatin1String("M")) {
        const auto found = StatusTexts().find(status);
        // A code without an entry adds empty text but still raises the count, so the officer is
        // not taken as eligible.
        add(found == StatusTexts().end() ? QString() : found->second);
    }
    if (type != QLatin1String("A") && type != QLatin1String("BA"))
        add(type + QStringLiteral(" member type not eligible for union office"));
    if (local != localNumber)
        add(type + QStringLiteral(" not a member of ORVU Local ") + localNumber);

    // The count decides, not the text, since a counted problem may have no words.
    if (count == 0)
        return {};
    if (ForMonthEnd)
        return officeDescriptionForEligibility_ + u',' + first + u' ' + last + u',' + card + u',' + problems;
    // The form for people to read; the caller puts the office description in front. The month-end
    // form above carries the office itself and separates its parts with commas.
    return first + u' ' + last + QStringLiteral(" (") + card + QStringLiteral(") - ") + problems;
}
