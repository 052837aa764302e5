#pragma once
// The rules of the member fields that the international office (the "IO") keeps on its side: which
// changes of a save it must hear of, the uniqueness of a member's SSN, what an address change does to
// the bad-address flag, the country of a Canadian province and the IO trigger date. None of them opens
// a window; the member helper asks the person and writes.
#include "records/RecordsExport.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TDataSet;
class TDatabase;

namespace MemberIORules {

// STATUS bits of the hidden audit transaction that tell the monthly files what changed.
constexpr int kAddressChangedStatus = 0x10000;
constexpr int kSSNChangedStatus = 0x20000;

// The field of the member row changed since it was last read (a pending edit counts).
OSTRIVO_RECORDS_EXPORT bool FieldChanged(TDataSet& member, const QString& fieldName);

// What an audited save of the member row tells the international office.
struct OSTRIVO_RECORDS_EXPORT TIOSaveFacts {
    bool NameOrSSNChanged = false;   // LAST_NAME_MIXED, NAME_SUFFIX_MIXED, FIRST_NAME_MIXED, MI or MEMBER_ID
    bool SSNChanged = false;         // MEMBER_ID
    bool AddressChanged = false;     // ADDRESS_1_MIXED, ADDRESS_2_MIXED, STATE, CITY_MIXED, COUNTRY, ZIP, PLUS_4
    bool AddressBlanked = false;     // one of ADDRESS_1_MIXED, STATE, CITY_MIXED, ZIP emptied by the change
    // The audit transaction is reported ("F"): an active member (status "A"), not of type "FP", of the
    // office's own local, whose name or SSN changed.
    bool ReportToIO = false;
};
// Read from the member row's pending changes (nothing when it holds none, nor for a new member's row);
// `localNumber` is the
// option "LocalNumber".
OSTRIVO_RECORDS_EXPORT TIOSaveFacts ReadIOSaveFacts(TDataSet& member, const QString& localNumber);

// What an address change does to the bad-address flag: a flagged address that was changed but not
// blanked may be unflagged (the person is asked); an unflagged one that was blanked is flagged.
enum class TBadAddressStep { Keep, AskToUncheck, Flag };
OSTRIVO_RECORDS_EXPORT TBadAddressStep BadAddressStep(bool flagged, const TIOSaveFacts& facts);

// "SIN" for a Canadian local, else "SSN".
OSTRIVO_RECORDS_EXPORT QString SSNWord(bool canada);

// The member (other than `memberTableID`) that already holds the MEMBER_ID, or 0. The number travels
// as a parameter.
OSTRIVO_RECORDS_EXPORT int MemberHoldingSSN(TDatabase& database, const QString& ssn, int memberTableID);

// The check of a changed MEMBER_ID: empty when the value may stand, else the message that refuses it.
// `allowDuplicates` is the option "AllowDuplicateMemberID" other than "False".
struct OSTRIVO_RECORDS_EXPORT TSSNCheckInput {
    QString OldValue;
    QString NewValue;
    QString MemberTypeCode;
    int MemberTableID = 0;
    bool Canada = false;
    bool Encrypted = false;
    bool AllowDuplicates = false;
};
OSTRIVO_RECORDS_EXPORT QString SSNRefusal(TDatabase& database, const TSSNCheckInput& input);

// What the mock-number routine's answer means for the member: the number to put into MEMBER_ID, or
// (with an empty number) the message to show.
struct OSTRIVO_RECORDS_EXPORT TMockSSNOutcome {
    QString Number;
    QString Message;
};
OSTRIVO_RECORDS_EXPORT TMockSSNOutcome MockSSNOutcome(const QString& routineAnswer, bool canada,
                                                      const QString& applicationName);

// A Canadian province or territory code (two letters, any case).
OSTRIVO_RECORDS_EXPORT bool IsCanadianProvince(const QString& stateCode);
// The member's COUNTRY after choosing the state: "CANADA" for a province, else empty.
OSTRIVO_RECORDS_EXPORT QString CountryForState(const QString& stateCode);

// The date the international office's pension trigger falls on: five months before the pension's
// effective date while no application was requested; none otherwise (a date of ten days or less after
// 12/30/1899 is none).
OSTRIVO_RECORDS_EXPORT QDate IOTriggerDate(const QVariant& pensionAppRequestDate, const QVariant& pensionEffectiveDate);

}  // namespace MemberIORules
