/*
 * Finds one member by an identifier through a single prepared query that is kept open between
 * calls, so that a caller can read the row found. SwitchLookupKey builds and prepares that query
 * for a key column, and LocateMember does so itself when nothing is prepared yet. Each lookup
 * closes the query, sets its one parameter and opens it again. An employee id may be held by
 * several members, so that key goes through a further choice by employer.
 */
#include "entry/payroll/remittance/PayrollMemberLookup.h"

#include "db/access/NoBDE.h"
#include "db/crypto/SSNUtils.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

#include <tuple>
#include <vector>

namespace {

const QString kMemberTableID = QStringLiteral("MEMBER_TABLE_ID");

struct TKeyLine {
    const char* where;
    const char* parameter;
    bool integer;
};

// The parameter name has to match the one written in the WHERE text, because Lookup finds the
// parameter by that name. Enciphering changes only MEMBER_ID. A key not named here, the empty one
// included, falls through to the integer MEMBER_TABLE_ID line.
TKeyLine KeyLine(const QString& key, bool enciphered) {
    const QString upper = key.toUpper();
    if (upper == QLatin1String("MEMBER_ID"))
        return enciphered ? TKeyLine{"Where M.E_Member_ID = :E_Member_ID", "E_Member_ID", false}
                          : TKeyLine{"Where M.Member_ID = :Member_ID", "Member_ID", false};
    if (upper == QLatin1String("EMPLOYEE_ID"))
        return {"Where M.EMPLOYEE_ID = :Employee_ID", "Employee_ID", false};
    if (upper == QLatin1String("CARD_NUMBER"))
        return {"Where M.CARD_NUMBER = :CARD_NUMBER", "CARD_NUMBER", false};
    return {"Where M.Member_TABLE_ID = :Member_Table_ID", "Member_Table_ID", true};
}

}  // namespace

TPayrollMemberLookup::TPayrollMemberLookup(TDatabase& database)
    : database_(database), query_(std::make_unique<TLiteQuery>()) {
    query_->SetDatabaseName(database_.DatabaseName);
}

TPayrollMemberLookup::~TPayrollMemberLookup() = default;

QString TPayrollMemberLookup::MemberQueryText(const QString& key, bool enciphered) {
    // The payment dates are joined three times, once per charge code, so that they come back as
    // columns of one row. The joins are outer ones, so a member without such a date is still
    // found, with nulls in those columns.
    return QStringLiteral(
                   "Select M.Last_Name_MIXED, m.first_name_MIXED, M.NAME_SUFFIX_MIXED, m.Job_Class_Code,m.SYSTEM_COUNCIL_ID,\n"
                   "M.Member_Table_ID,M.MI,M.Member_ID,M.MEMBER_STATUS_CODE,M.LOCAL_CODE,M.MEMBER_TYPE_CODE,M.CARD_NUMBER,"
                   "M.EMPLOYEE_ID,\n"
                   "M.EMPLOYER_CODE, MPD.PAID_THRU_DATE DUES_PAID_THRU, MPW.PAID_THRU_DATE WORK_PAID_THRU, "
                   "MPDB.PAID_THRU_COUNT as PAID_DB_COUNT,\n"
                   "M.CREDIT_BALANCE, M.DB_PARTICIPANT\n"
                   "FROM MEMBER M\n"
                   "LEFT OUTER JOIN MEMBER_PAYMENT_DATE MPD on MPD.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID and MPD.CHARGE_CODE = 'D'\n"
                   "LEFT OUTER JOIN MEMBER_PAYMENT_DATE MPW on MPW.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID and MPW.CHARGE_CODE = 'W'\n"
                   "LEFT OUTER JOIN MEMBER_PAYMENT_DATE MPDB on MPDB.MEMBER_TABLE_ID = M.MEMBER_TABLE_ID and "
                   "MPDB.CHARGE_CODE = 'DB'\n"
                   "/* keep the where clause on line 11 (one-based index) */\n") +
           QString::fromLatin1(KeyLine(key, enciphered).where);
}

// Whether numbers are enciphered is read here and kept in enciphered_, so that the statement and
// the value Lookup later gives it agree. A change of that state counts as a change of key and
// prepares the query again.
void TPayrollMemberLookup::SwitchLookupKey(const QString& key) {
    const bool enciphered = SSNHelper().Initialized();
    if (query_->Prepared() && key.compare(key_, Qt::CaseInsensitive) == 0 && enciphered == enciphered_)
        return;
    query_->Close();
    key_ = key.toUpper();
    enciphered_ = enciphered;
    // The columns become fields of the query's own once, so that a long run of lookups does not make
    // them again at each one.
    query_ = std::make_unique<TLiteQuery>();
    query_->SetDatabaseName(database_.DatabaseName);
    query_->SetSQLText(MemberQueryText(key_, enciphered_));
    query_->Prepare();
    // The parameter is null for this opening. An equality with null matches no row, so the columns
    // can be read without fetching a member.
    query_->Params()[0].Clear();
    query_->Open();
    // Name, type and size are copied out, so the list does not depend on the field objects after
    // the query is closed.
    std::vector<std::tuple<QString, TFieldType, int>> columns;
    for (TField* field : query_->Fields())
        columns.emplace_back(field->FieldName(), field->DataType(), field->Size());
    query_->Close();
    for (const auto& [name, type, size] : columns) {
        std::unique_ptr<TField> field = CreateFieldOfType(type);
        field->SetFieldName(name);
        if (size > 0)
            field->SetSize(size);
        query_->AdoptField(std::move(field));
    }
}

bool TPayrollMemberLookup::LocateMember(const QString& id) {
    QString value = id.trimmed();
    if (value.isEmpty())
        return false;
    // The first lookup may come before any switch, and an empty key_ then means the default key.
    if (!query_->Prepared())
        SwitchLookupKey(key_.isEmpty() ? kMemberTableID : key_);
    // With both options on, "123-456-789" (11 characters) is looked up as "123 456 789"; text of
    // another length keeps its dashes.
    if (Canada && ForceNoDashSINFormat && value.size() == 11 && value.contains(u'-'))
        value.replace(u'-', u' ');
    bool found = Lookup(value);
    // This comes before the choice by employer, so an employee id held only at another employer
    // counts as found here and creates no member.
    if (!found && CreateMissingMember && CreateMissingMember(value))
        found = Lookup(value);
    // key_ is stored in upper case, so an exact comparison is enough. With no employer given at
    // all, the first holder of the id stands.
    if (found && key_ == QLatin1String("EMPLOYEE_ID") &&
        !(BatchEmployer.trimmed().isEmpty() && RestrictToEmployer.trimmed().isEmpty()))
        found = ChooseByEmployer();
    return found;
}

bool TPayrollMemberLookup::Lookup(const QString& value) {
    const TKeyLine line = KeyLine(key_, enciphered_);
    TParam& parameter = query_->ParamByName(QString::fromLatin1(line.parameter));
    query_->Close();
    if (line.integer) {
        bool ok = false;
        const int key = value.toInt(&ok);
        // Text such as "12A" is no table id and counts as not found; the query stays closed.
        if (!ok)
            return false;
        parameter.SetAsInteger(key);
    } else if (key_ == QLatin1String("MEMBER_ID") && enciphered_) {
        parameter.SetAsString(SSNHelper().CoderSetSSN(value));
    } else {
        parameter.SetAsString(value);
    }
    query_->Open();
    return !query_->Eof();
}

bool TPayrollMemberLookup::ChooseByEmployer() {
    const bool restricted = !RestrictToEmployer.trimmed().isEmpty();
    const QString target = (restricted ? RestrictToEmployer : BatchEmployer).trimmed();
    int holders = 0;
    // The loop stops on the matching row, which leaves the query on the member chosen.
    for (; !query_->Eof(); query_->Next()) {
        ++holders;
        if (query_->FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString().trimmed() == target)
            return true;
    }
    // One holder at employer B with target C is accepted without a restriction and refused with
    // one; two holders at A and B are refused either way.
    if (restricted || holders != 1)
        return false;
    // The one holder of the id, employed elsewhere: the query goes back to it.
    query_->Close();
    query_->Open();
    return !query_->Eof();
}
