/*
 * Reads form submissions stored as one row per field and turns one of them into a member.
 * OpenSubmissions lists the submissions, Fields loads the rows of one, FillDataContainer sorts
 * their values into named members, and CreateMember writes these to the member tables. Reading and
 * deciphering come before the transaction, so a missing required field ends the call before
 * anything is written. The column member_table_id carries the state: null means open, a key means
 * that a member was made.
 */
#include "integrations/imports/formstack/FormStackSubmissions.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "framework/genutil/GenUtilSSN.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QStringList>

namespace {

// Compares the whole name, case included, and takes the first field that has it. The pointer leads
// into `fields` and holds as long as that vector is unchanged; null means the field is missing.
const TFormStackField* Find(const std::vector<TFormStackField>& fields, const char* name) {
    for (const TFormStackField& field : fields)
        if (field.Name == QLatin1String(name))
            return &field;
    return nullptr;
}

// DatabaseError throws, so the dereference at the end is reached with a field in hand. A field
// that is present but empty passes.
const TFormStackField& Required(const std::vector<TFormStackField>& fields, const char* name) {
    const TFormStackField* field = Find(fields, name);
    if (!field)
        DatabaseError(QStringLiteral("Cannot locate ") + QString::fromLatin1(name) + QStringLiteral(" in Formstack data"));
    return *field;
}

// The sub-fields of a compound value, by the labels in the order they are tried.
std::vector<QString> SplitCompound(const QString& value, const std::vector<const char*>& labels) {
    // parts[i] belongs to labels[i], and a label that no line contains leaves its part empty. With
    // the name labels, the line "last = Lee" misses "first = ", matches "last = " at position 0
    // and puts "Lee" into parts[1].
    std::vector<QString> parts(labels.size());
    for (const QString& line : value.split(u'\n')) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QString label = QString::fromLatin1(labels[i]);
            const qsizetype at = line.indexOf(label);
            if (at < 0)
                continue;
            parts[i] = QString(line).remove(at, label.size()).trimmed();
            break;
        }
    }
    return parts;
}

// An invalid QVariant stands for null, so an unanswered field is stored as null rather than as
// empty text.
QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

TFormStackDataContainer FillDataContainer(const std::vector<TFormStackField>& fields) {
    TFormStackDataContainer data;
    const TFormStackField& name = Required(fields, "member_name");
    data.FullName = name.Value;
    // The indexes below follow the order of these labels; a label added or moved here shifts them.
    const auto names = SplitCompound(name.Value, {"first = ", "last = ", "prefix = ", "suffix = ", "initial = "});
    data.FirstName = names[0];
    data.LastName = names[1];
    data.Prefix = names[2];
    data.Suffix = names[3];
    data.MidInitial = names[4];
    // The date comes from the field's date column, not its text, and is invalid when that column
    // was null; CreateMember then stores null.
    data.DOB = Required(fields, "member_date_of_birth").DateValue;
    data.EncryptedSSN = Required(fields, "member_social_security_number").Value.trimmed();
    const TFormStackField& address = Required(fields, "member_address");
    data.FullAddress = address.Value;
    // "address = " is tried first yet does not catch "address2 = 5B", because the 2 stands between
    // the word and the blank.
    const auto lines = SplitCompound(address.Value, {"address = ", "address2 = ", "city = ", "state = ", "zip = "});
    data.Address = lines[0];
    data.Address2 = lines[1];
    data.City = lines[2];
    data.State = lines[3];
    data.Zip = lines[4];
    data.Email = Required(fields, "member_email").Value.trimmed();
    const QString gender = Required(fields, "member_gender").Value.trimmed();
    // Answers other than these two, spelled exactly so, pass through unchanged.
    data.Gender = gender == QLatin1String("Male") ? QStringLiteral("M")
                  : gender == QLatin1String("Female") ? QStringLiteral("F")
                                                      : gender;
    if (const TFormStackField* race = Find(fields, "member_race__select_all_that_apply"))
        data.Ethnicity = race->Value.trimmed();
    if (const TFormStackField* phone = Find(fields, "member_phone"))
        data.Phone = phone->Value.trimmed();
    return data;
}

std::vector<TFormStackSubmission> TFormStackSubmissions::OpenSubmissions() {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    // The distinct folds the field rows of a submission into one, as long as they agree on form
    // name and timestamp.
    query.SetSQLText(QStringLiteral("select distinct formstack_id, form_name, submission_timestamp from formstack_Data\n"
                                    "where member_table_id is null order by submission_timestamp, formstack_id"));
    query.Open();
    std::vector<TFormStackSubmission> list;
    for (; !query.Eof(); query.Next())
        list.push_back({query.Fields()[0]->AsString(), query.Fields()[1]->AsString(),
                        query.Fields()[2]->IsNull() ? QDateTime() : query.Fields()[2]->AsDateTime()});
    return list;
}

std::vector<TFormStackField> TFormStackSubmissions::Fields(const QString& submissionId) {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    // Ordering by the table id gives the fields a fixed order, on which Find's choice among equal
    // names depends.
    query.SetSQLText(QStringLiteral("select field_name, field_value, field_date_value from formstack_data\n"
                                    "where formstack_id = :formstack_id order by formstack_data_table_id"));
    query.ParamByName(QStringLiteral("formstack_id")).SetValue(submissionId);
    query.Open();
    std::vector<TFormStackField> fields;
    for (; !query.Eof(); query.Next())
        fields.push_back({query.Fields()[0]->AsString(), query.Fields()[1]->AsString(),
                          query.Fields()[2]->IsNull() ? QDate() : query.Fields()[2]->AsDateTime().date()});
    return fields;
}

int TFormStackSubmissions::CreateMember(const QString& submissionId, const TFormStackSettings& settings,
                                        TFormStackDataContainer* made) {
    TFormStackDataContainer data = FillDataContainer(Fields(submissionId));
    const QString ssn = settings.Decipher ? settings.Decipher(data.EncryptedSSN) : data.EncryptedSSN;
    // Characters 5 to 8, counted from 0, are the last four of nine undashed digits: 123456789
    // gives 000-00-6789.
    data.PublicSSN = QStringLiteral("000-00-") + ssn.mid(5, 4);
    const QString memberId = settings.EncipheredIds ? data.PublicSSN : FormatSSNText(ssn, false, false, false, false, 7);

    TTransactionScope scope(database_);
    // A generator is not rolled back with the transaction, so a failed attempt leaves a gap in the
    // keys.
    const int key = SelectOne(database_, QStringLiteral("select gen_id(MEMBER_TABLE_ID, 1) from RDB$DATABASE")).toInt();
    TSqlParamValues member{{QStringLiteral("KEY"), key},
                           {QStringLiteral("FIRST_NAME"), data.FirstName.toUpper()},
                           {QStringLiteral("LAST_NAME"), data.LastName.toUpper()},
                           {QStringLiteral("NAME_PREFIX"), TextOrNull(data.Prefix.toUpper())},
                           {QStringLiteral("NAME_SUFFIX"), TextOrNull(data.Suffix.toUpper())},
                           {QStringLiteral("MI"), TextOrNull(data.MidInitial.toUpper())},
                           {QStringLiteral("BIRTHDATE"), data.DOB.isValid() ? QVariant(data.DOB) : QVariant()},
                           {QStringLiteral("MEMBER_ID"), memberId},
                           {QStringLiteral("HOME_E_MAIL"), TextOrNull(data.Email)},
                           {QStringLiteral("GENDER"), TextOrNull(data.Gender)},
                           {QStringLiteral("ETHNIC_CODE"), TextOrNull(data.Ethnicity)},
                           {QStringLiteral("ADDRESS_1"), TextOrNull(data.Address)},
                           {QStringLiteral("ADDRESS_2"), TextOrNull(data.Address2)},
                           {QStringLiteral("CITY"), TextOrNull(data.City)},
                           {QStringLiteral("STATE"), TextOrNull(data.State)},
                           {QStringLiteral("ZIP"), TextOrNull(data.Zip)},
                           {QStringLiteral("HOME_PHONE"), TextOrNull(data.Phone)},
                           {QStringLiteral("CREATED_BY"), TextOrNull(settings.UserId)}};
    // Columns and values are two lists matched by position, and each parameter name must also
    // occur in `member`; a new column needs all three.
    QString columns = QStringLiteral("MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, NAME_PREFIX, NAME_SUFFIX, MI, BIRTHDATE, "
                                     "MEMBER_ID, HOME_E_MAIL, GENDER, ETHNIC_CODE, ADDRESS_1, ADDRESS_2, CITY, STATE, ZIP, "
                                     "HOME_PHONE, CREATED_BY, MEMBER_STATUS_CODE");
    QString values = QStringLiteral(":KEY, :FIRST_NAME, :LAST_NAME, :NAME_PREFIX, :NAME_SUFFIX, :MI, :BIRTHDATE, "
                                    ":MEMBER_ID, :HOME_E_MAIL, :GENDER, :ETHNIC_CODE, :ADDRESS_1, :ADDRESS_2, :CITY, :STATE, "
                                    ":ZIP, :HOME_PHONE, :CREATED_BY, 'Z'");
    if (settings.EncipheredIds) {
        columns += QStringLiteral(", E_MEMBER_ID");
        values += QStringLiteral(", :E_MEMBER_ID");
        member.emplace_back(QStringLiteral("E_MEMBER_ID"), data.EncryptedSSN);
    }
    ExecOne(database_, QStringLiteral("insert into MEMBER (") + columns + QStringLiteral(") values (") + values + u')', member);
    const TSqlParamValues byKey{{QStringLiteral("KEY"), key}};
    ExecOne(database_, QStringLiteral("insert into MEMBER_OTHER (MEMBER_TABLE_ID) values (:KEY)"), byKey);
    ExecOne(database_, QStringLiteral("insert into MEMBER_UNION (MEMBER_TABLE_ID) values (:KEY)"), byKey);
    ExecOne(database_,
            QStringLiteral("insert into JOB_APPLICANT (MEMBER_TABLE_ID, REFERRAL_STATUS_CODE) values (:KEY, 'UNEMPLOYED')"),
            byKey);
    // The condition on null makes the mark a test as well: when another workstation has set it
    // already, no row changes and the count is 0.
    const int marked = ExecOne(database_,
                               QStringLiteral("update formstack_data set member_table_id = :KEY where formstack_id = :ID "
                                              "and member_table_id is null"),
                               {{QStringLiteral("KEY"), key}, {QStringLiteral("ID"), submissionId}});
    // Throwing here skips Commit, and the member rows inserted above are taken back with the
    // scope.
    if (marked == 0)
        DatabaseError(QStringLiteral("A member was already created from this submission."));
    scope.Commit();
    // Filled after the commit, so the caller's container stays as it was when the call fails.
    if (made)
        *made = data;
    return key;
}

void TFormStackSubmissions::DeleteSubmission(const QString& submissionId) {
    TTransactionScope scope(database_);
    // Removes every field row of the submission and leaves the member tables alone.
    ExecOne(database_, QStringLiteral("delete from formstack_data where formstack_id = :ID"),
            {{QStringLiteral("ID"), submissionId}});
    scope.Commit();
}
