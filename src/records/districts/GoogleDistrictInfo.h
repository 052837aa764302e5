#pragma once
// The political districts of a postal address, asked of the civic-information web service for the
// address corrector. The service's address is the setting CivicInformationRoot of the data settings
// file's [Services] section; the API key is the corrector's option and travels only in the request
// (never in a message or a log line). Certificates are checked by the program's HTTP client.
#include "records/RecordsExport.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

// The districts of one address, all text. KeyFieldID is the caller's: the record the lookup was for.
struct OSTRIVO_RECORDS_EXPORT TGoogleDistrictInfo {
    QString KeyFieldID;
    QString Country;
    QString State;
    QString CongDist;
    QString County;
    QString Council;
    QString School;
    QString Place;
    QString Senate;
    QString House;
};

// Division kinds, numbered as the address corrector asks for them.
enum TDivisionKind {
    dkCountry = 0, dkState = 1, dkCongDist = 2, dkCounty = 3, dkCouncil = 4, dkSchool = 5,
    dkPlace = 6, dkSenate = 7, dkHouse = 8, dkNone = 9
};

// A lookup that did not give districts: the transfer failed, the service refused the request (its
// status text), or the reply was not the service's.
class OSTRIVO_RECORDS_EXPORT EDistrictLookupError : public std::runtime_error {
public:
    explicit EDistrictLookupError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The kind a division-identifier type key fills ("cd" → dkCongDist); keys compare exactly. No key
// fills dkPlace; an unknown key gives dkNone.
OSTRIVO_RECORDS_EXPORT TDivisionKind DivisionKindOfKey(const QString& typeKey);
// The field of a kind (empty for dkNone).
OSTRIVO_RECORDS_EXPORT QString DistrictOfKind(const TGoogleDistrictInfo& info, TDivisionKind kind);

// The address as a form-encoded query value of its UTF-8 bytes: a blank becomes "+", letters, digits
// and ! $ ' ( ) * - . @ _ stay, every other byte becomes "%" and two lower-case hexadecimal digits.
OSTRIVO_RECORDS_EXPORT QByteArray EncodeDistrictAddress(const QString& address);

// The resource asked: the service root with "/civicinfo/v2/representatives" and the query keys
// address, key and includeOffices=False, in that order.
OSTRIVO_RECORDS_EXPORT QString DistrictRequestUrl(const QString& serviceRoot, const QString& address,
                                                  const QString& apiKey);

// Reads the districts of a reply body; raises "Invalid data returned from Google: " and the
// parser's text when it is not JSON or has no "divisions" object.
OSTRIVO_RECORDS_EXPORT TGoogleDistrictInfo ParseDistrictReply(const QByteArray& body);

// Asks the service at the configured address. Raises EDistrictLookupError when the address is not
// set, the request fails, the status is not 200 (its status text), or the reply is malformed; no
// partial record is returned.
OSTRIVO_RECORDS_EXPORT std::unique_ptr<TGoogleDistrictInfo> GetGoogleDistrictInfo(const QString& address,
                                                                                  const QString& apiKey);

// The routine through which the address corrector asks for districts (GetGoogleDistrictInfo once
// the records library is installed).
using TGoogleDistrictLookup = std::function<std::unique_ptr<TGoogleDistrictInfo>(const QString& address,
                                                                                 const QString& apiKey)>;
OSTRIVO_RECORDS_EXPORT TGoogleDistrictLookup& GoogleDistrictLookup();
