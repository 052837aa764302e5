#pragma once
// The records of the mailing program's tables: their two layouts, a record made from one address
// row of a definition's query, and the corrected address read back from a record.
#include "activities/ActivitiesExport.h"
#include "platform/dbase/DbaseTable.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace activities {

// The 25 fields of the standard table and the 103 of the extended one (the standard 25 first).
OSTRIVO_ACTIVITIES_EXPORT const std::vector<TDbaseField>& StandardMailingFields();
OSTRIVO_ACTIVITIES_EXPORT const std::vector<TDbaseField>& ExtendedMailingFields();

// One address row of the query, read by the column names of its source type.
struct OSTRIVO_ACTIVITIES_EXPORT TMailingAddress {
    QString Key;
    QString FirstName, MiddleInitial, LastName, Suffix;
    QString Address1, Address2, City, State, Zip, Plus4, CarrierRoute, DeliveryPoint;
    QString Comment;
};

// The query's column names for a source type ("M", "A", "E", "D"), in the order of TMailingAddress's
// members; an empty name is a part the source type does not have. Empty for an unknown type.
OSTRIVO_ACTIVITIES_EXPORT QStringList MailingSourceColumns(const QString& sourceType);

// "first mi last suffix", each part after the first only when not empty and after a blank.
OSTRIVO_ACTIVITIES_EXPORT QString MailingNameLine(const TMailingAddress& a);
// "city, state zip-plus4", each part only when not empty.
OSTRIVO_ACTIVITIES_EXPORT QString MailingCityLine(const TMailingAddress& a);

// The record's texts by field name: SEARCHNAME, ADDRESS1 to ADDRESS4, ZIPCODE, EMCOMMENT, CARRIER;
// every other field is empty.
struct OSTRIVO_ACTIVITIES_EXPORT TMailingRecord {
    QString SearchName;
    QString Address[4];
    QString ZipCode;
    QString Comment;
    QString Carrier;
};
OSTRIVO_ACTIVITIES_EXPORT TMailingRecord MakeMailingRecord(const TMailingAddress& a);

// The city and state of a city line: the city ends at the first comma, or without one before the
// second blank from the end; the state runs from there to the last blank after it.
OSTRIVO_ACTIVITIES_EXPORT void ParseMailingCityLine(const QString& line, QString& city, QString& state);

// The member's address status of a ZIPVALID mark; empty for a mark without one.
OSTRIVO_ACTIVITIES_EXPORT QString AddressStatusOfZipValid(const QString& zipValid);

// A member's corrected address read from a record of the standard table.
struct OSTRIVO_ACTIVITIES_EXPORT TMailingCorrection {
    QString MemberKey;
    QString Address1, Address2, City, State, Zip, Plus4, DeliveryPoint, CarrierRoute;
    QString Status;  // empty: the stored status stays
};
OSTRIVO_ACTIVITIES_EXPORT TMailingCorrection ReadMailingCorrection(const TDbaseReader& table, int record);

}  // namespace activities
