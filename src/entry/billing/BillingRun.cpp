/*
 * Loads, stores and deletes billing definitions, and turns a definition into the work rows that
 * statements are made from. Build drives a run: it clears this object's previous rows, has
 * SelectMembers find the member keys, asks for confirmation, takes a report number and prices each
 * member's items in memory. Only then does it write AUTO_BILLING_TEMP_MASTER and
 * AUTO_BILLING_TEMP_DETAIL, in one transaction. The number in reportID_ ties the two tables
 * together and tells DeleteWorkRows what to remove. A selection that cannot be used raises
 * EBillingSelection, while a member who cannot be billed becomes an exception line in the result.
 */
#include "entry/billing/BillingRun.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/sql/SqlParsingService.h"
#include "entry/receipts/ReceiptMailer.h"
#include "platform/data/Field.h"

#include <map>

const QString TBillingRun::kNoMembers = QStringLiteral("Your selection does not include any members.");
const QString TBillingRun::kNoMemberKey = QStringLiteral("This query must contain the Member_Table_ID field");
const QString TBillingRun::kNotOneSelect =
        QStringLiteral("The SQL of this billing statement must be one SELECT statement; it was not run.");

namespace {

// Only the text "T" counts as set; anything else in the column reads as off.
bool Flag(TDataSet& set, const char* name) {
    return set.FieldByName(QString::fromLatin1(name))->AsString() == QStringLiteral("T");
}

// Goes to the first of the month, one month on and one day back, which handles months of different
// length: February 10, 2024 gives March 1 and then February 29.
QDate MonthEnd(const QDate& date) { return QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1); }

// Joins two name parts with a space; when either is empty, trimming removes the space left over.
QString Trimmed(const QString& a, const QString& b) { return (a + u' ' + b).trimmed(); }

// One open statement per kind, prepared once for the whole run.
class TReusedQuery {
public:
    TReusedQuery(TDatabase& database, const QString& sql) {
        query_.SetDatabaseName(database.DatabaseName);
        query_.SetSQLText(sql);
        query_.Prepare();
    }
    // Closes the previous result before binding new values. The returned reference is the one
    // shared query, so the next call on the same object ends the result a caller is still reading;
    // values needed later must be copied first.
    TQuery& Open(const std::vector<std::pair<const char*, QVariant>>& values) {
        query_.Close();
        for (const auto& [name, value] : values)
            query_.ParamByName(QString::fromLatin1(name)).SetValue(value);
        query_.Open();
        return query_;
    }
    // Reads the first column of the first row, so the statement must select the amount first. No
    // row at all counts as zero.
    TMoney Money(const std::vector<std::pair<const char*, QVariant>>& values) {
        TQuery& q = Open(values);
        const TMoney amount = q.Eof() ? TMoney() : q.Fields().Field(0)->AsCurrency();
        query_.Close();
        return amount;
    }
    bool Has(const std::vector<std::pair<const char*, QVariant>>& values) {
        const bool found = !Open(values).Eof();
        query_.Close();
        return found;
    }
    void Exec(const std::vector<std::pair<const char*, QVariant>>& values) {
        for (const auto& [name, value] : values)
            query_.ParamByName(QString::fromLatin1(name)).SetValue(value);
        query_.ExecSQL();
    }

private:
    TQuery query_;
};

// One line of a statement. An invalid period means that the line has none and is stored as null.
struct TItem {
    QString description;
    QDate period;
    TMoney amount;
};

}  // namespace

// Answers false for an unknown code and leaves the caller's definition untouched; otherwise it
// replaces the whole definition, charges included.
bool LoadBillingDefinition(TDatabase& database, const QString& code, TBillingDefinition& d) {
    TQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(QStringLiteral("select * from AUTO_BILLING_STATEMENT where AUTO_BILLING_CODE = :C"));
    q.ParamByName(QStringLiteral("C")).SetAsString(code);
    q.Open();
    if (q.Eof())
        return false;
    // Holds the query by reference, so the same helper also reads the charge rows after the query
    // gets its second text.
    auto text = [&q](const char* name) { return q.FieldByName(QString::fromLatin1(name))->AsString(); };
    d = TBillingDefinition();
    d.Code = code;
    d.QueryMethod = text("QUERY_METHOD");
    d.PresetMethod = text("PRESET_METHOD");
    d.PresetMonths = q.FieldByName(QStringLiteral("PRESET_MONTHS"))->AsInteger();
    d.QueryFile = text("QUERY_FILE");
    d.SelectQuery = text("SELECT_QUERY");
    d.IncludeBasicDues = Flag(q, "INCLUDE_BASIC_DUES");
    d.IncludeReinstatement = Flag(q, "INCLUDE_REINSTATEMENT");
    d.IncludeWorkingDues = Flag(q, "INCLUDE_WORKING_DUES");
    d.IncludeDeathBenefit = Flag(q, "INCLUDE_DEATH_BENEFIT");
    d.CreateAllStatements = Flag(q, "CREATE_ALL_STATEMENTS");
    d.UseUnpaidCharges = Flag(q, "USE_UNPAID_CHARGES");
    d.SelectUnpaidCharges = Flag(q, "SELECT_UNPAID_CHARGES");
    // The codes are stored as one comma-separated text: "A, B,,C" gives A, B and C, because empty
    // parts are skipped and blanks around a code are removed.
    for (const QString& c : text("UNPAID_CHARGE_CODES").split(u',', Qt::SkipEmptyParts))
        d.UnpaidChargeCodes << c.trimmed();
    d.AlwaysShowWorkPtd = Flag(q, "ALWAYS_SHOW_WORK_PTD");
    d.IncludeCope = Flag(q, "INCLUDE_COPE");
    d.IncludeFinancialSecretary = Flag(q, "INCLUDE_FINANCIAL_SECRETARY");
    d.NameFormat = text("NAME_FORMAT");
    // Anything other than "L" becomes "F", so later code has to tell only two name formats apart.
    if (d.NameFormat != QStringLiteral("L"))
        d.NameFormat = QStringLiteral("F");
    d.LetterTitle = text("LETTER_TITLE");
    d.LetterText = text("LETTER_TEXT");
    q.Close();
    q.SetSQLText(QStringLiteral("select CHARGE_CODE, CHARGE_AMOUNT from AUTO_BILLING_DETAIL where AUTO_BILLING_CODE = "
                                ":C order by CHARGE_CODE"));
    q.ParamByName(QStringLiteral("C")).SetAsString(code);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        d.AdditionalCharges.push_back(
                {text("CHARGE_CODE"), q.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency()});
    return true;
}

// Stores the definition's own row and leaves its additional charges alone. Firebird's "update or
// insert ... matching" overwrites the row with this code or creates it, so the caller need not
// know whether the definition is new.
void SaveBillingDefinition(TDatabase& database, const TBillingDefinition& d) {
    auto flag = [](bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); };
    TTransactionScope scope(database);
    ExecOne(database,
            QStringLiteral("update or insert into AUTO_BILLING_STATEMENT (AUTO_BILLING_CODE, QUERY_METHOD, PRESET_METHOD, "
                           "PRESET_MONTHS, QUERY_FILE, SELECT_QUERY, INCLUDE_BASIC_DUES, INCLUDE_REINSTATEMENT, "
                           "INCLUDE_WORKING_DUES, INCLUDE_DEATH_BENEFIT, CREATE_ALL_STATEMENTS, USE_UNPAID_CHARGES, "
                           "SELECT_UNPAID_CHARGES, UNPAID_CHARGE_CODES, NAME_FORMAT, LETTER_TITLE, LETTER_TEXT, "
                           "ALWAYS_SHOW_WORK_PTD, INCLUDE_COPE, INCLUDE_FINANCIAL_SECRETARY) values (:CODE, :QM, "
                           ":PM, :PN, :QF, :SQ, :B, :R, :W, :DB, :ALL, :U, :SU, :UC, :NF, :LT, :LX, :WP, :CP, :FS) "
                           "matching (AUTO_BILLING_CODE)"),
            {{QStringLiteral("CODE"), d.Code},
             {QStringLiteral("QM"), d.QueryMethod},
             {QStringLiteral("PM"), d.PresetMethod},
             {QStringLiteral("PN"), d.PresetMonths},
             {QStringLiteral("QF"), d.QueryFile},
             {QStringLiteral("SQ"), d.SelectQuery},
             {QStringLiteral("B"), flag(d.IncludeBasicDues)},
             {QStringLiteral("R"), flag(d.IncludeReinstatement)},
             {QStringLiteral("W"), flag(d.IncludeWorkingDues)},
             {QStringLiteral("DB"), flag(d.IncludeDeathBenefit)},
             {QStringLiteral("ALL"), flag(d.CreateAllStatements)},
             {QStringLiteral("U"), flag(d.UseUnpaidCharges)},
             {QStringLiteral("SU"), flag(d.SelectUnpaidCharges)},
             {QStringLiteral("UC"), d.UnpaidChargeCodes.join(QStringLiteral(","))},
             {QStringLiteral("NF"), d.NameFormat},
             {QStringLiteral("LT"), d.LetterTitle},
             {QStringLiteral("LX"), d.LetterText},
             {QStringLiteral("WP"), flag(d.AlwaysShowWorkPtd)},
             {QStringLiteral("CP"), flag(d.IncludeCope)},
             {QStringLiteral("FS"), flag(d.IncludeFinancialSecretary)}});
    // A new definition starts with no months ahead; a stored one keeps its own.
    ExecOne(database,
            QStringLiteral("update AUTO_BILLING_STATEMENT set BASIC_DUES_MONTHS_AHEAD = coalesce(BASIC_DUES_MONTHS_AHEAD, 0), "
                           "REINSTATEMENT_MONTHS_AHEAD = coalesce(REINSTATEMENT_MONTHS_AHEAD, 0), "
                           "WORKING_DUES_MONTHS_AHEAD = coalesce(WORKING_DUES_MONTHS_AHEAD, 0) where AUTO_BILLING_CODE = :C"),
            {{QStringLiteral("C"), d.Code}});
    scope.Commit();
}

// The charge rows are replaced as a set: deleting them first also removes charges that are no
// longer in the definition. The definition's row is saved before its charges are inserted.
void SaveBillingDefinitionWithCharges(TDatabase& database, const TBillingDefinition& d) {
    TTransactionScope scope(database);
    SaveBillingDefinition(database, d);
    ExecOne(database, QStringLiteral("delete from AUTO_BILLING_DETAIL where AUTO_BILLING_CODE = :C"),
            {{QStringLiteral("C"), d.Code}});
    // A zero amount is written as null, which marks a charge without a fixed price; Build prices
    // such a charge for each member.
    for (const TBillingAdditionalCharge& charge : d.AdditionalCharges)
        ExecOne(database,
                QStringLiteral("insert into AUTO_BILLING_DETAIL (AUTO_BILLING_CODE, CHARGE_CODE, CHARGE_AMOUNT) values "
                               "(:C, :K, :A)"),
                {{QStringLiteral("C"), d.Code},
                 {QStringLiteral("K"), charge.ChargeCode},
                 {QStringLiteral("A"), charge.Amount == TMoney() ? QVariant() : QVariant::fromValue(charge.Amount)}});
    scope.Commit();
}

// The charge rows go first and the definition second, in one transaction, so no charges remain
// under a deleted code.
void DeleteBillingDefinition(TDatabase& database, const QString& code) {
    TTransactionScope scope(database);
    ExecOne(database, QStringLiteral("delete from AUTO_BILLING_DETAIL where AUTO_BILLING_CODE = :C"),
            {{QStringLiteral("C"), code}});
    ExecOne(database, QStringLiteral("delete from AUTO_BILLING_STATEMENT where AUTO_BILLING_CODE = :C"),
            {{QStringLiteral("C"), code}});
    scope.Commit();
}

QStringList BillingDefinitionCodes(TDatabase& database) {
    TQuery q;
    q.SetDatabaseName(database.DatabaseName);
    q.SetSQLText(QStringLiteral("select AUTO_BILLING_CODE from AUTO_BILLING_STATEMENT order by AUTO_BILLING_CODE"));
    q.Open();
    QStringList codes;
    for (q.First(); !q.Eof(); q.Next())
        codes << q.FieldByName(QStringLiteral("AUTO_BILLING_CODE"))->AsString();
    return codes;
}

TBillingRun::TBillingRun(TDatabase& database) : database_(database) {}

TBillingRun::~TBillingRun() = default;

// Advances the Firebird generator and returns its new value. A generator step is not undone by a
// rollback, and two workstations asking at once get different numbers; RDB$DATABASE serves as a
// table with exactly one row.
int TBillingRun::NewReportNumber() {
    return SelectOne(database_, QStringLiteral("select gen_id(AUTO_BILLING_REPORT_ID, 1) from RDB$DATABASE")).toInt();
}

// Counts calendar months and ignores the days. Paid through November 2023 with a target of
// February 2024 gives 24290 - 24287 = 3; a member paid beyond the target gives a negative number.
int TBillingRun::MonthsBetween(const QDate& paidThru, const QDate& target) {
    return (target.year() * 12 + target.month()) - (paidThru.year() * 12 + paidThru.month());
}

// Accepts a single statement that begins with "select" and that the parser can read. Semicolons at
// the very end are dropped before the test, and one left anywhere else is refused, even inside a
// quoted text. A statement opening with a "with" clause is refused too.
void TBillingRun::CheckStoredSelect(const QString& sql) {
    QString text = sql.trimmed();
    while (text.endsWith(u';'))
        text.chop(1);
    if (!text.startsWith(QStringLiteral("select"), Qt::CaseInsensitive) || text.contains(u';'))
        throw EBillingSelection(kNotOneSelect);
    try {
        TSqlParsingService parser;
        parser.SetSql(text);
    } catch (const std::exception&) {
        throw EBillingSelection(kNotOneSelect);
    }
}

// Counts back from the dues period to the end of an earlier month: a period in May 2024 and 3
// months give February 29, 2024. Starting from the first of the month keeps a day such as the 31st
// from affecting the step.
QDate TBillingRun::PresetDate(const TBillingDefinition& d, const QDate& basicDuesPeriod) {
    return MonthEnd(QDate(basicDuesPeriod.year(), basicDuesPeriod.month(), 1).addMonths(-d.PresetMonths));
}

// "R" selects members paid through exactly the preset date, "O" those paid through that date or
// earlier. Both drop members without a basic dues date, since a comparison with null is not true.
// With another method there is no date condition, and the outer join keeps those members.
QString TBillingRun::PresetSql(const TBillingDefinition& d) {
    QString sql = QStringLiteral("Select M.* From Member M LEFT OUTER JOIN Member_Payment_Date MPD "
                                 "on MPD.Member_Table_ID = M.Member_Table_ID and MPD.Charge_Code = 'D' "
                                 "Where M.Member_Status_Code = 'A'");
    if (d.PresetMethod == QStringLiteral("R"))
        sql += QStringLiteral(" and MPD.Paid_Thru_Date = :PresetDate");
    else if (d.PresetMethod == QStringLiteral("O"))
        sql += QStringLiteral(" and MPD.Paid_Thru_Date <= :PresetDate");
    return sql;
}

// Finds the members by the stored select or by a preset, and returns their keys in the order of
// the query. An empty result is an error, so a caller that gets a list can rely on at least one
// key.
std::vector<int> TBillingRun::SelectMembers(const TBillingDefinition& d, const TBillingRunSettings& settings) {
    TQuery list;
    list.SetDatabaseName(database_.DatabaseName);
    if (d.QueryMethod == QStringLiteral("S")) {
        // The check must come before the text reaches the query, which is opened further down.
        CheckStoredSelect(d.SelectQuery);
        // The stored text is the definition's, not the user's: it runs where it can change nothing.
        list.LiteQuery().OwnReadOnlyTransaction = true;
        // No values are bound for the stored text, so it is not searched for parameters.
        list.SetParamCheck(false);
        list.SetSQLText(d.SelectQuery.trimmed());
    } else if (d.QueryMethod == QStringLiteral("Q")) {
        throw EBillingSelection(QStringLiteral("The query writer is not in this build yet."));
    } else {
        // Zero months would put the preset date at the end of the dues period itself, so at least
        // one month is required.
        if ((d.PresetMethod == QStringLiteral("R") || d.PresetMethod == QStringLiteral("O")) && d.PresetMonths < 1)
            throw EBillingSelection(QStringLiteral("The number of months in Arrears must be higher than 0"));
        list.SetSQLText(PresetSql(d));
        // The parameter is in the SQL only for these two methods, so the condition has to match
        // the one in PresetSql.
        if (d.PresetMethod == QStringLiteral("R") || d.PresetMethod == QStringLiteral("O"))
            list.ParamByName(QStringLiteral("PresetDate")).SetAsDate(PresetDate(d, settings.BasicDuesPeriod));
    }
    list.Open();
    // The stored select may return other columns as well, but the key must be among them. It is
    // looked up once, before the rows are read.
    TField* key = list.FindField(QStringLiteral("MEMBER_TABLE_ID"));
    if (!key)
        throw EBillingSelection(kNoMemberKey);
    std::vector<int> members;
    for (list.First(); !list.Eof(); list.Next())
        members.push_back(key->AsInteger());
    if (members.empty())
        throw EBillingSelection(kNoMembers);
    return members;
}

// Removes the rows of this object's last report number from both tables in one transaction. A
// negative number means that no run has been numbered yet.
void TBillingRun::DeleteWorkRows() {
    if (reportID_ < 0)
        return;
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("Delete from Auto_Billing_Temp_Master where Report_ID = :Report_ID"),
            {{QStringLiteral("Report_ID"), reportID_}});
    ExecOne(database_, QStringLiteral("Delete from Auto_Billing_Temp_Detail where Report_ID = :Report_ID"),
            {{QStringLiteral("Report_ID"), reportID_}});
    scope.Commit();
}

// Produces the statements of one run. A member with a problem is listed under Exceptions and gets
// no statement, even when other items could be priced.
TBillingResult TBillingRun::Build(const TBillingDefinition& d, const TBillingRunSettings& s) {
    // The previous rows go before the new selection is tried, so they are gone even when that
    // selection fails or is declined.
    DeleteWorkRows();
    const std::vector<int> members = SelectMembers(d, s);
    TBillingResult result;
    // Declining ends the run before a report number is taken or a row is written. With no callback
    // set, the run goes ahead.
    if (ConfirmMembers && !ConfirmMembers(int(members.size())))
        return result;
    result.ReportID = reportID_ = NewReportNumber();
    result.Members = int(members.size());

    TReusedQuery info(database_, QStringLiteral(
            "select MEMBER_ID, JOB_CLASS_CODE, MEMBER_TYPE_CODE, LAST_NAME, FIRST_NAME, NAME_SUFFIX, MI, CARD_NUMBER, "
            "ADDRESS_1, ADDRESS_2, CITY, STATE, ZIP, PLUS_4, CREDIT_BALANCE, SYSTEM_COUNCIL_ID, HOME_E_MAIL "
            "from MEMBER where MEMBER_TABLE_ID = :M"));
    TReusedQuery dates(database_, QStringLiteral("select CHARGE_CODE, PAID_THRU_DATE, PAID_THRU_COUNT from "
                                                 "MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = :M"));
    // In the pricing queries below, D is the starting date or pricing period, N the number of
    // months, T the member type, J the job class, M the member and P the pay rate source. The
    // charge query adds K for the code and also uses J for the number of a death benefit.
    TReusedQuery io(database_, QStringLiteral("select IO_DUES_AMOUNT from GET_IO_DUES(:D, :T, :N)"));
    TReusedQuery lu(database_, QStringLiteral("select LU_DUES_AMOUNT from GET_LU_DUES(:D, :J, null, null, null, :N, "
                                              ":M, :P, :T)"));
    TReusedQuery sc(database_, QStringLiteral("select SC_DUES_AMOUNT from GET_SC_DUES(:D, :C, null, null, null, :N, :M)"));
    TReusedQuery work(database_, QStringLiteral("select WORK_DUES_AMOUNT from GET_WORK_DUES(:D, 'W', :T, :C, :J, null, "
                                                "null, :M, :P, :N)"));
    TReusedQuery charge(database_, QStringLiteral("select CHARGE_AMOUNT from GET_CHARGE_AMOUNT(:K, :T, :C, :J, :D, "
                                                  "null, null, null, :M, :P)"));
    TReusedQuery unpaid(database_, QStringLiteral(
            "Select C.CHARGE_CODE, CT.Description, C.CHARGE_AMOUNT, C.PAID_THRU_DATE from Charge C Left Outer Join "
            "Charge_Type CT On CT.Charge_Code = C.Charge_Code Where C.Member_Table_ID = :M and C.Applied = 'F' "
            "order by C.CHARGE_DATE, C.CHARGE_TABLE_ID"));
    TReusedQuery participant(database_, QStringLiteral("select 1 from MEMBER where MEMBER_TABLE_ID = :M and "
                                                       "DB_PARTICIPANT = 'T'"));
    TReusedQuery noEmail(database_, QStringLiteral("select 1 from MEMBER_CODE where MEMBER_TABLE_ID = :M and "
                                                   "CATEGORY_CODE = 'NO EMAIL BILLING'"));
    // A check supplied by the caller is preferred. Otherwise the receipt mailer decides, and
    // without a mailer each address counts as invalid, so none is stored.
    const std::function<bool(const QString&)> emailIsValid =
            EmailAddressIsValid ? EmailAddressIsValid : [](const QString& address) {
                IReceiptMailer* mailer = ReceiptMailer();
                return mailer && mailer->EmailAddressIsValid(address);
            };
    // The descriptions are the same for each member, so they are fetched once per code before the
    // loop.
    std::map<QString, QString> descriptions;
    for (const auto& a : d.AdditionalCharges)
        descriptions[a.ChargeCode] = SelectOne(database_, QStringLiteral("select DESCRIPTION from CHARGE_TYPE where "
                                                                         "CHARGE_CODE = :C"),
                                               {{QStringLiteral("C"), a.ChargeCode}})
                                             .toString();

    // A statement is held in memory until all members are done. The map keeps one item per charge
    // code and puts the items in code order.
    struct TStatement {
        int member;
        QString fullName, address, sort, email;
        QDate basicPtd, workPtd;
        TMoney total;
        std::map<QString, TItem> items;
    };
    std::vector<TStatement> statements;
    for (const int mtid : members) {
        TQuery& m = info.Open({{"M", mtid}});
        // A selected key without a row in MEMBER is passed over without an exception line, though
        // it is included in the Members count.
        if (m.Eof())
            continue;
        auto text = [&m](const char* name) { return m.FieldByName(QString::fromLatin1(name))->AsString(); };
        const QString lastName = text("LAST_NAME"), firstName = text("FIRST_NAME"), suffix = text("NAME_SUFFIX"),
                      mi = text("MI"), card = text("CARD_NUMBER"), jobClass = text("JOB_CLASS_CODE"),
                      type = text("MEMBER_TYPE_CODE"), memberID = text("MEMBER_ID"), zip = text("ZIP"),
                      plus4 = text("PLUS_4");
        const QString council = s.DoSystemCouncil ? text("SYSTEM_COUNCIL_ID") : QString();
        // Last name and suffix, a comma, then first name and initial. It serves the exception
        // list, the default sorting and the "L" name format.
        const QString exceptionName = Trimmed(lastName, suffix) + QStringLiteral(", ") + Trimmed(firstName, mi);
        TStatement st;
        st.member = mtid;
        st.fullName = d.NameFormat == QStringLiteral("L")
                              ? exceptionName
                              : (Trimmed(firstName, mi) + u' ' + lastName + u' ' + suffix).trimmed();
        st.address = text("ADDRESS_1") + u' ' + text("ADDRESS_2") + QStringLiteral("\r\n") + text("CITY") +
                     QStringLiteral("  ") + text("STATE") + u' ' + zip +
                     (plus4.isEmpty() ? QString() : QStringLiteral("-") + plus4);
        const TMoney credit = m.FieldByName(QStringLiteral("CREDIT_BALANCE"))->AsCurrency();
        const QString homeEmail = text("HOME_E_MAIL").trimmed();
        // Everything needed from the member's row has been copied by now; the text helper must not
        // be used after this.
        m.Close();
        // The address is kept only when letters are to be e-mailed, the address is valid and the
        // member has no "NO EMAIL BILLING" code. Otherwise it is stored as null, which the letter
        // mailer's query leaves out.
        if (s.EmailLetters && !homeEmail.isEmpty() && emailIsValid(homeEmail)) {
            TQuery& coded = noEmail.Open({{"M", mtid}});
            if (coded.Eof())
                st.email = homeEmail;
            coded.Close();
        }
        if (s.Sort == QStringLiteral("SSN"))
            st.sort = memberID;
        else if (s.Sort == QStringLiteral("Card Number"))
            st.sort = card;
        else if (s.Sort == QStringLiteral("Zip Code"))
            st.sort = zip + exceptionName + QString::number(mtid);
        else
            st.sort = exceptionName + QString::number(mtid);

        std::map<QString, QDate> paidThru;
        int dbCount = 0;
        bool hasDB = false;
        TQuery& dq = dates.Open({{"M", mtid}});
        for (dq.First(); !dq.Eof(); dq.Next()) {
            const QString code = dq.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
            // A null date is not entered, so such a row counts below as having no paid-thru date.
            // The benefit count is read either way.
            if (!dq.FieldByName(QStringLiteral("PAID_THRU_DATE"))->IsNull())
                paidThru[code] = dq.FieldByName(QStringLiteral("PAID_THRU_DATE"))->AsDateTime().date();
            if (code == QStringLiteral("DB")) {
                hasDB = true;
                dbCount = dq.FieldByName(QStringLiteral("PAID_THRU_COUNT"))->AsInteger();
            }
        }
        dq.Close();
        QStringList problems;
        // Items under one code are added up, while description and period come from the latest
        // one: two unpaid charges of 10.00 and 15.00 with the same code become one line of 25.00.
        auto add = [&st](const QString& code, const QString& description, const QDate& period, TMoney amount) {
            auto [it, fresh] = st.items.try_emplace(code, TItem{description, period, TMoney()});
            it->second.description = description;
            it->second.period = period;
            it->second.amount = it->second.amount + amount;
        };
        const auto basic = paidThru.find(QStringLiteral("D"));
        if (d.IncludeBasicDues) {
            if (basic == paidThru.end())
                problems << QStringLiteral("No Basic Dues Paid-thru date");
            else if (const int months = MonthsBetween(basic->second, s.BasicDuesPeriod); months > 0) {
                const QVariant from = basic->second;
                const TMoney luAmount = lu.Money({{"D", from}, {"J", jobClass}, {"N", months}, {"M", mtid},
                                                  {"P", s.PayRateSourceLetter}, {"T", type}});
                const TMoney scAmount = s.DoSystemCouncil
                                                ? sc.Money({{"D", from}, {"C", QStringLiteral("DEFAULT")},
                                                            {"N", months}, {"M", mtid}})
                                                : TMoney();
                const TMoney ioAmount = io.Money({{"D", from}, {"T", type}, {"N", months}});
                // Paid through March with a June period gives " (3 months)"; a single month gives
                // " (1 month)".
                const QString span = QStringLiteral(" (%1 %2)").arg(months).arg(months == 1 ? "month" : "months");
                // Once the three shares together exceed zero, the IO line is added even if its own
                // share is zero. The LU and SC lines need more than half a cent: 0.005 adds none,
                // 0.01 does.
                if (ioAmount + luAmount + scAmount > TMoney()) {
                    add(QStringLiteral("D"), QStringLiteral("Basic Dues IO") + span, s.BasicDuesPeriod, ioAmount);
                    const TMoney halfCent = *TMoney::Parse(QStringLiteral("0.005"));
                    if (luAmount > halfCent)
                        add(QStringLiteral("D3"), QStringLiteral("Basic Dues LU") + span, s.BasicDuesPeriod, luAmount);
                    if (scAmount > halfCent)
                        add(QStringLiteral("D4"), QStringLiteral("Basic Dues SC") + span, s.BasicDuesPeriod, scAmount);
                }
            }
        }
        // Prices a charge for this member as of the working period. The category is the job class
        // for ordinary charges and a benefit number for death benefits.
        auto chargeAmount = [&](const QString& code, const QString& category) {
            return charge.Money({{"K", code}, {"T", type}, {"C", council}, {"J", category}, {"D", s.WorkingPeriod},
                                 {"M", mtid}, {"P", s.PayRateSourceLetter}});
        };
        if (d.IncludeReinstatement) {
            if (basic == paidThru.end())
                problems << QStringLiteral("No Basic Dues Paid-thru date");
            else if (MonthsBetween(basic->second, s.ReinstatementPeriod) > 3) {
                for (const auto& [code, word] : {std::pair{"R-IO", "Reinstatement IO"}, std::pair{"R-LU", "Reinstatement LU"}})
                    if (const TMoney amount = chargeAmount(QString::fromLatin1(code), jobClass); amount > TMoney())
                        add(QString::fromLatin1(code), QString::fromLatin1(word), s.ReinstatementPeriod, amount);
            }
        }
        if (d.IncludeWorkingDues) {
            const auto w = paidThru.find(QStringLiteral("W"));
            if (w == paidThru.end())
                problems << QStringLiteral("No Working Dues Paid-thru date");
            else {
                // Set before the months are compared, so the statement carries the date even when
                // no working dues are owed.
                st.workPtd = w->second;
                if (const int months = MonthsBetween(w->second, s.WorkingDuesPeriod); months > 0)
                    if (const TMoney amount = work.Money({{"D", QVariant(w->second)}, {"T", type}, {"C", council},
                                                          {"J", jobClass}, {"M", mtid}, {"P", s.PayRateSourceLetter},
                                                          {"N", months}});
                        amount > TMoney())
                        add(QStringLiteral("W"), QStringLiteral("Working Dues"), s.WorkingDuesPeriod, amount);
            }
        } else if (const auto w = paidThru.find(QStringLiteral("W")); w != paidThru.end())
            st.workPtd = w->second;
        // Either the member's own field decides, or the stored count does: a member without a DB
        // row then counts as a participant, and a count of -999 rules the member out.
        const bool dbParticipant = s.UseNewDBParticipantField ? participant.Has({{"M", mtid}})
                                                              : (!hasDB || dbCount != -999);
        // Bills each benefit after the member's last paid one as a single sum. With a count of 199
        // and a current count of 201, the rates "0200" and "0201" are added together.
        if (d.IncludeDeathBenefit && dbParticipant && dbCount < s.CurrentDBCount) {
            TMoney sum;
            // A benefit's rate is kept under its number written with four digits ("0201").
            for (int n = dbCount + 1; n <= s.CurrentDBCount; ++n)
                sum = sum + chargeAmount(QStringLiteral("DB"), QString::number(n).rightJustified(4, u'0'));
            if (sum > TMoney())
                add(QStringLiteral("DB"), QStringLiteral("Death Benefit"), s.WorkingPeriod, sum);
        }
        if (d.UseUnpaidCharges) {
            TQuery& u = unpaid.Open({{"M", mtid}});
            for (u.First(); !u.Eof(); u.Next()) {
                const QString code = u.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
                // The list of codes matters only when the definition selects among unpaid charges;
                // otherwise each unapplied charge of the member is taken.
                if (d.SelectUnpaidCharges && !d.UnpaidChargeCodes.contains(code))
                    continue;
                add(code, u.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                    u.FieldByName(QStringLiteral("PAID_THRU_DATE"))->AsDateTime().date(),
                    u.FieldByName(QStringLiteral("CHARGE_AMOUNT"))->AsCurrency());
            }
            u.Close();
        }
        // A fixed amount is the same for everyone, and zero means the member's own rate. The item
        // is added even when that rate is zero, so a definition with additional charges leaves no
        // statement empty.
        for (const auto& a : d.AdditionalCharges)
            add(a.ChargeCode, descriptions[a.ChargeCode], QDate(),
                a.Amount != TMoney() ? a.Amount : chargeAmount(a.ChargeCode, jobClass));

        if (basic != paidThru.end())
            st.basicPtd = basic->second;
        // Basic dues and reinstatement can both report the same missing date; the member should be
        // listed for it once.
        problems.removeDuplicates();
        for (const QString& problem : problems)
            result.Exceptions.push_back({exceptionName, card, problem});
        // Without problems, a statement that has no items is kept only if the definition asks for
        // all statements.
        if (!problems.isEmpty() || (st.items.empty() && !d.CreateAllStatements))
            continue;
        for (const auto& [code, item] : st.items)
            st.total = st.total + item.amount;
        // The credit is taken off the sum, and the total may fall below zero: items of 50.00 with
        // a credit of 60.00 give -10.00.
        st.total = st.total - credit;
        statements.push_back(std::move(st));
    }

    // The transaction starts only now, so it does not span the reading and pricing of the members.
    TTransactionScope scope(database_);
    TReusedQuery master(database_, QStringLiteral(
            "insert into AUTO_BILLING_TEMP_MASTER (REPORT_ID, MEMBER_TABLE_ID, FULL_NAME, ADDRESS, BASIC_DUES_PAID_THRU, "
            "WORKING_DUES_PAID_THRU, TOTAL_OWED, SORT_FIELD, EMAIL_ADDRESS) values (:R, :M, :N, :A, :B, :W, :T, :S, :E)"));
    TReusedQuery detail(database_, QStringLiteral(
            "insert into AUTO_BILLING_TEMP_DETAIL (REPORT_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DESCRIPTION, "
            "CHARGE_PERIOD, CHARGE_AMOUNT) values (:R, :M, :C, :D, :P, :A)"));
    for (const TStatement& st : statements) {
        // Missing dates and addresses are bound as null rather than as empty values. The sort text
        // goes in as well, because the letters are later read back in its order.
        master.Exec({{"R", reportID_}, {"M", st.member}, {"N", st.fullName}, {"A", st.address},
                     {"B", st.basicPtd.isValid() ? QVariant(st.basicPtd) : QVariant()},
                     {"W", st.workPtd.isValid() ? QVariant(st.workPtd) : QVariant()},
                     {"T", QVariant::fromValue(st.total)}, {"S", st.sort},
                     {"E", st.email.isEmpty() ? QVariant() : QVariant(st.email)}});
        // The detail rows repeat the report number and member key of their master row; these two
        // columns are what connects them.
        for (const auto& [code, item] : st.items)
            detail.Exec({{"R", reportID_}, {"M", st.member}, {"C", code}, {"D", item.description},
                         {"P", item.period.isValid() ? QVariant(item.period) : QVariant()},
                         {"A", QVariant::fromValue(item.amount)}});
    }
    scope.Commit();
    result.Statements = int(statements.size());
    return result;
}
