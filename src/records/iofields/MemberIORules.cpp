/*
 * Compares the old and current values of the open member row and condenses the differences into
 * save facts, from which BadAddressStep picks what happens to the bad-address flag. The other
 * functions decide on numbers, provinces and dates from their arguments alone, apart from the
 * duplicate search, which runs one query. Nothing here writes: callers get flags, texts or dates
 * back and act on them. ReadIOSaveFacts needs the edit still pending, because it relies on the old
 * values.
 */
#include "records/iofields/MemberIORules.h"

#include "db/access/OneStatement.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QStringList>

namespace MemberIORules {

namespace {
// Null and empty text come out the same, so a field going from null to an empty string does not
// count as changed.
QString Text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

bool AnyChanged(TDataSet& member, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (FieldChanged(member, QString::fromLatin1(name)))
            return true;
    return false;
}

// True only when the pending change left the field blank: an untouched blank field gives false,
// and so does a missing one. Spaces alone count as blank.
bool Emptied(TDataSet& member, const char* name) {
    TField* field = member.FindField(QString::fromLatin1(name));
    return field && FieldChanged(member, field->FieldName()) && field->AsString().trimmed().isEmpty();
}

// 1/9/1900 lies exactly 10 days after 12/30/1899 and is still no date; 1/10/1900 is 11 days after
// it and passes.
bool IsDate(const QVariant& value) {
    const QDate date = value.toDate();
    return !value.isNull() && date.isValid() && QDate(1899, 12, 30).daysTo(date) > 10;
}
}  // namespace

bool FieldChanged(TDataSet& member, const QString& fieldName) {
    TField* field = member.FindField(fieldName);
    if (!field || !member.Active() || member.IsEmpty())
        return false;
    return Text(field->OldValue()) != Text(field->Value());
}

TIOSaveFacts ReadIOSaveFacts(TDataSet& member, const QString& localNumber) {
    TIOSaveFacts facts;
    if (!member.Active() || member.IsEmpty())
        return facts;
    // A new member's row is no change of a member the international office knows.
    if (auto* rows = dynamic_cast<TClientDataSet*>(&member); rows && rows->UpdateStatus() == usInserted)
        return facts;
    facts.SSNChanged = FieldChanged(member, QStringLiteral("MEMBER_ID"));
    facts.NameOrSSNChanged =
        facts.SSNChanged || AnyChanged(member, {"LAST_NAME_MIXED", "NAME_SUFFIX_MIXED", "FIRST_NAME_MIXED", "MI"});
    facts.AddressChanged =
        AnyChanged(member, {"ADDRESS_1_MIXED", "ADDRESS_2_MIXED", "STATE", "CITY_MIXED", "COUNTRY", "ZIP", "PLUS_4"});
    // Clearing ZIP sets both address flags; clearing ADDRESS_2_MIXED sets AddressChanged alone,
    // since it is not among the four fields tested here.
    facts.AddressBlanked = facts.AddressChanged && (Emptied(member, "ADDRESS_1_MIXED") || Emptied(member, "STATE") ||
                                                    Emptied(member, "CITY_MIXED") || Emptied(member, "ZIP"));
    auto value = [&member](const char* name) {
        TField* field = member.FindField(QString::fromLatin1(name));
        return field ? field->AsString() : QString();
    };
    // The current values decide, so a member set to status "A" in the same save qualifies. An
    // address change on its own leads to no report.
    facts.ReportToIO = facts.NameOrSSNChanged && value("MEMBER_STATUS_CODE") == QLatin1String("A") &&
                       value("MEMBER_TYPE_CODE") != QLatin1String("FP") && value("LOCAL_CODE") == localNumber;
    return facts;
}

TBadAddressStep BadAddressStep(bool flagged, const TIOSaveFacts& facts) {
    if (!facts.AddressChanged)
        return TBadAddressStep::Keep;
    if (flagged && !facts.AddressBlanked)
        return TBadAddressStep::AskToUncheck;
    if (!flagged && facts.AddressBlanked)
        return TBadAddressStep::Flag;
    return TBadAddressStep::Keep;
}

QString SSNWord(bool canada) { return canada ? QStringLiteral("SIN") : QStringLiteral("SSN"); }

// The member's own row is left out, so storing the same number again finds no holder.
int MemberHoldingSSN(TDatabase& database, const QString& ssn, int memberTableID) {
    const QVariant holder = SelectOne(database,
                                      QStringLiteral("select first 1 MEMBER_TABLE_ID from MEMBER where MEMBER_ID = :MEMBER_ID "
                                                     "and MEMBER_TABLE_ID <> :MEMBER_TABLE_ID"),
                                      {{QStringLiteral("MEMBER_ID"), ssn}, {QStringLiteral("MEMBER_TABLE_ID"), memberTableID}});
    return holder.isValid() ? holder.toInt() : 0;
}

QString SSNRefusal(TDatabase& database, const TSSNCheckInput& input) {
    // An unchanged value passes before the other tests, even an empty one, so a record that
    // already lacks a number is not refused.
    if (input.NewValue == input.OldValue)
        return {};
    const QString word = SSNWord(input.Canada);
    if (!input.NewValue.trimmed().isEmpty()) {
        // Under encryption the member form stores a masked number in MEMBER_ID, which different
        // members can share, so a search for a holder would prove nothing.
        if (input.Encrypted || input.AllowDuplicates)
            return {};
        if (MemberHoldingSSN(database, input.NewValue, input.MemberTableID) == 0)
            return {};
        return QStringLiteral("The ") + word +
               QStringLiteral(" entered already exists in the member database.  Please enter a different value.");
    }
    // Neither encryption nor allowed duplicates excuses a blank value. Type "A" gets a text
    // without the mock-number hint, in line with MockSSNOutcome.
    if (input.MemberTypeCode != QLatin1String("A"))
        return QStringLiteral("The ") + word + QStringLiteral(" is a required field.  If no ") + word +
               QStringLiteral(" is available for this person, please use the right-click option to generate a temporary "
                              "one (Mock ") +
               word + QStringLiteral(").");
    return QStringLiteral("A valid ") + word + QStringLiteral(" is a required for \"A\" type members.");
}

// The answer is either a code word or the number itself, so the words are tested first; what
// remains and is not empty is handed on as it stands.
TMockSSNOutcome MockSSNOutcome(const QString& routineAnswer, bool canada, const QString& applicationName) {
    const QString word = SSNWord(canada);
    if (routineAnswer.compare(QLatin1String("AMEMBER"), Qt::CaseInsensitive) == 0)
        return {{}, QStringLiteral("'Mock' ") + word + QStringLiteral(" not allowed for 'A' members.")};
    if (routineAnswer.compare(QLatin1String("ERROR"), Qt::CaseInsensitive) == 0)
        return {{},
                QStringLiteral("All available 'mock' ") + word + QStringLiteral("s have been used in ") +
                    QStringLiteral("your ") + applicationName + QStringLiteral(" Member database. Please contact ") +
                    applicationName + QStringLiteral(" Support ") + QStringLiteral("if you need to issue more of them")};
    if (routineAnswer.isEmpty())
        return {{}, QStringLiteral("Could not generate mock ") + word + QStringLiteral(". Please contact support.")};
    return {routineAnswer, {}};
}

bool IsCanadianProvince(const QString& stateCode) {
    // NF and NL, like PQ and QC, are two codes for one province, and either is recognised.
    static const QStringList provinces{"AB", "BC", "MB", "NB", "NF", "NL", "NT", "NU", "NS", "ON", "PE", "PQ", "QC", "SK", "YT"};
    return provinces.contains(stateCode.trimmed().toUpper());
}

QString CountryForState(const QString& stateCode) {
    return IsCanadianProvince(stateCode) ? QStringLiteral("CANADA") : QString();
}

QDate IOTriggerDate(const QVariant& pensionAppRequestDate, const QVariant& pensionEffectiveDate) {
    if (IsDate(pensionAppRequestDate) || !IsDate(pensionEffectiveDate))
        return {};
    // QDate falls back to the last day of a shorter month: 7/31/2024 less five months gives
    // 2/29/2024.
    return pensionEffectiveDate.toDate().addMonths(-5);
}

}  // namespace MemberIORules
