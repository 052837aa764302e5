/*
 * Searches MEMBER for people who may already be the one being entered. Each search joins the
 * shared column list with a condition, binds its values and goes through Run, which returns the
 * first row or nothing. The looser searches compare only the last digits of the number, cut by
 * SSNKey from the entry and by KeyExpression from the stored column; the two must change together.
 */
#include "records/newmember/NewMemberLookups.h"

#include "db/access/NoBDE.h"
#include "platform/data/Field.h"

namespace {
// The trailing space lets a where clause be appended directly. A column that Read is to fill must
// be listed here.
const QString kColumns = QStringLiteral(
    "Select Member_Table_ID, Last_name, First_Name, MI, Member_ID, birthdate, card_number, Address_1_mixed from Member ");

TFoundMember Read(TDataSet& query) {
    TFoundMember found;
    found.MemberTableID = query.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    found.LastName = query.FieldByName(QStringLiteral("LAST_NAME"))->AsString();
    found.FirstName = query.FieldByName(QStringLiteral("FIRST_NAME"))->AsString();
    found.MI = query.FieldByName(QStringLiteral("MI"))->AsString();
    found.MemberID = query.FieldByName(QStringLiteral("MEMBER_ID"))->AsString();
    // A missing or null birth date leaves BirthDate at its default; card number and address
    // likewise tolerate a missing column.
    if (TField* birth = query.FindField(QStringLiteral("BIRTHDATE")); birth && !birth->IsNull())
        found.BirthDate = birth->AsDateTime().date();
    if (TField* card = query.FindField(QStringLiteral("CARD_NUMBER")))
        found.CardNumber = card->AsString();
    if (TField* address = query.FindField(QStringLiteral("ADDRESS_1_MIXED")))
        found.Address = address->AsString();
    return found;
}
}  // namespace

QString TNewMemberLookups::KeyExpression() const {
    // The offset is 8 for "ddd-dd-dddd" and 7 for a SIN; see the expression indexes on MEMBER.
    return canada_ ? QStringLiteral("replace(substring(Member_ID from 7 for 5), ' ', '')")
                   : QStringLiteral("replace(substring(Member_ID from 8 for 5), ' ', '')");
}

// Expects the number with its separators: "123-45-6789" gives "6789", and a SIN "123 456 789"
// gives "6 789", then "6789". Text shorter than that is returned whole, and empty text gives an
// empty key.
QString TNewMemberLookups::SSNKey(const QString& ssn) const {
    const QString text = ssn.trimmed();
    if (canada_)
        return text.right(5).remove(u' ');
    return text.right(4);
}

// " Smith" becomes "SMI%" and "Li" becomes "LI%". An empty name becomes "%", which matches any
// name that is not null, so the key alone then decides.
QString TNewMemberLookups::NamePrefix(const QString& name) { return name.trimmed().left(3).toUpper() + u'%'; }

std::optional<TFoundMember> TNewMemberLookups::Run(const QString& sql, const std::function<void(TQuery&)>& bind) {
    TQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(sql);
    // The values are bound after the text is set, which names the parameters, and before the query
    // opens.
    bind(query);
    query.Open();
    std::optional<TFoundMember> found;
    // Only the first row is used, and the statements ask for no order, so among several matches
    // the database decides which one is reported. Errors are not caught here, so a failed search
    // is not taken for "nobody found".
    if (!query.IsEmpty())
        found = Read(query);
    query.Close();
    return found;
}

std::optional<TFoundMember> TNewMemberLookups::First(const QString& sql, const QString& key, const QString& name,
                                                     const QVariant& value) {
    return Run(sql, [&](TQuery& query) {
        // Despite its name, this parameter takes the short key from SSNKey, not the whole number.
        // An empty `name` means that the statement has no second parameter.
        query.ParamByName(QStringLiteral("Member_ID")).SetAsString(key);
        if (!name.isEmpty())
            query.ParamByName(name).SetValue(value);
    });
}

std::optional<TFoundMember> TNewMemberLookups::ExactSSN(const QString& value, bool enciphered, int exceptMember) {
    // The value is compared as given, so it must already have the form of the chosen column:
    // enciphered for E_Member_ID, otherwise written as Member_ID stores it. The exception keeps a
    // member from being found as its own duplicate.
    return Run(kColumns + (enciphered ? QStringLiteral("where E_Member_ID = :Member_ID") : QStringLiteral("where Member_ID = :Member_ID")) +
                   QStringLiteral(" and Member_Table_ID <> :Except_ID"),
               [&](TQuery& query) {
                   query.ParamByName(QStringLiteral("Member_ID")).SetAsString(value);
                   query.ParamByName(QStringLiteral("Except_ID")).SetAsInteger(exceptMember);
               });
}

QString TNewMemberLookups::KeyStatement() const {
    return kColumns + QStringLiteral("where ") + KeyExpression() + QStringLiteral(" = :Member_ID");
}
QString TNewMemberLookups::LastNameStatement() const {
    return kColumns + QStringLiteral("where last_name like :last_name and ") + KeyExpression() +
           QStringLiteral(" = :Member_ID");
}
QString TNewMemberLookups::BirthDateStatement() const {
    // The key of the birth-date check takes four characters from the offset, as the others' does
    // after removing spaces: for an SSN the two agree.
    return kColumns + QStringLiteral("where birthdate = :birthdate and ") + KeyExpression() +
           QStringLiteral(" = :Member_ID");
}

std::optional<TFoundMember> TNewMemberLookups::ByKey(const QString& key) { return First(KeyStatement(), key, {}, {}); }

std::optional<TFoundMember> TNewMemberLookups::ByKeyAndLastName(const QString& key, const QString& lastName) {
    return First(LastNameStatement(), key, QStringLiteral("last_name"), NamePrefix(lastName));
}

std::optional<TFoundMember> TNewMemberLookups::ByKeyAndFirstName(const QString& key, const QString& firstName) {
    return First(kColumns + QStringLiteral("where first_name like :first_name and ") + KeyExpression() +
                     QStringLiteral(" = :Member_ID"),
                 key, QStringLiteral("first_name"), NamePrefix(firstName));
}

std::optional<TFoundMember> TNewMemberLookups::ByKeyAndBirthDate(const QString& key, const QDate& birthDate) {
    // The date must match exactly; members without a stored birth date are not found.
    return First(BirthDateStatement(), key, QStringLiteral("birthdate"), QVariant(birthDate));
}

std::optional<TFoundMember> TNewMemberLookups::CardOwner(const QString& cardNumber, int exceptMember) {
    return Run(kColumns + QStringLiteral("where Card_Number = :Card_Number and Member_Table_ID <> :Except_ID"),
               [&](TQuery& query) {
                   // " ab12 " is searched as "AB12". Blank input is not refused here but searched
                   // as an empty card number.
                   query.ParamByName(QStringLiteral("Card_Number")).SetAsString(cardNumber.trimmed().toUpper());
                   query.ParamByName(QStringLiteral("Except_ID")).SetAsInteger(exceptMember);
               });
}
