#pragma once
// The payroll-deduction screen's member lookup: one member query whose WHERE line (line 11 of its
// text) follows the lookup key, the MEMBER column by which remitted lines are matched. The statement
// is prepared once per key, so a long remittance looks its members up without preparing again.
//
// Keys: "MEMBER_TABLE_ID" (the default), "MEMBER_ID" (by E_MEMBER_ID when the installation keeps the
// numbers enciphered), "EMPLOYEE_ID" and "CARD_NUMBER". Identifiers always travel as parameters.
#include "entry/EntryExport.h"

#include <QString>
#include <functional>
#include <memory>

class TDatabase;
class TLiteQuery;

class OSTRIVO_ENTRY_EXPORT TPayrollMemberLookup {
public:
    explicit TPayrollMemberLookup(TDatabase& database);
    ~TPayrollMemberLookup();
    TPayrollMemberLookup(const TPayrollMemberLookup&) = delete;
    TPayrollMemberLookup& operator=(const TPayrollMemberLookup&) = delete;

    // A Canadian local whose option ForceSINSpacesInPRD is on writes SINs with blanks: an identifier
    // of 11 characters with "-" is then looked up with blanks instead.
    bool Canada = false;
    bool ForceNoDashSINFormat = false;

    // Puts the WHERE line of the key in place; nothing when it is the key already (any case).
    void SwitchLookupKey(const QString& key);
    const QString& LookupKey() const { return key_; }
    // The member query's text for a key.
    static QString MemberQueryText(const QString& key, bool enciphered);

    // The employer of the batch, and the employer the wizard restricts an employee-id match to
    // ("Match both Employee ID and Employer"). By employee id, the member employed by the target
    // employer is chosen; with a restriction only such a member counts. Without one, a member of
    // another employer counts only when no other member holds the id, so that one employer's
    // remittance never goes to another employer's employee.
    QString BatchEmployer;
    QString RestrictToEmployer;
    // Asked when no member has the identifier (set only while rows are generated from a file
    // import that may create members): true when a member was made, which is then looked up again.
    std::function<bool(const QString& id)> CreateMissingMember;

    // True when a member has the identifier in the key's column; the query is then on that member.
    // A blank identifier is never found.
    bool LocateMember(const QString& id);
    // The member query, on the member last found.
    TLiteQuery& MemberQuery() { return *query_; }

private:
    bool Lookup(const QString& value);
    bool ChooseByEmployer();
    TDatabase& database_;
    std::unique_ptr<TLiteQuery> query_;
    QString key_;
    bool enciphered_ = false;
};
