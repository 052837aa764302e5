#pragma once
// What the record entry screens need of an address corrector (the component that verifies a
// record's address with the postage-label service and finds its political districts): the record
// screens only call it. The integrations library provides the corrector and installs its factory;
// without one a screen has no corrector, and address and division verification stay off.
//
// Also the program-wide switches that the corrector's set-up reads from the options, and the flag
// that an address was verified since the program started.
#include "records/RecordsExport.h"

#include <QString>
#include <functional>
#include <memory>

class TDataSource;

enum TtvnDistrictOption { doCongDist, doStateHouse, doStateSenate, doFIPS };

class OSTRIVO_RECORDS_EXPORT ItvnAddressCorrector {
public:
    virtual ~ItvnAddressCorrector() = default;

    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    // Options bit 1: address verification; bit 2: district lookup.
    virtual bool AddressOption() const = 0;
    virtual bool DistrictOption(TtvnDistrictOption option) const = 0;
    virtual bool DeleteDivisionIfNoMatch() const = 0;
    // The last call of the service failed (esFailed), or has no result yet.
    virtual bool LastServiceFailed() const = 0;
    virtual bool HasServiceResult() const = 0;
    // Verifies and corrects the current row's address; returns the result code.
    virtual int VerifyDatasetAddress() = 0;
    virtual QString GetReturnDescription(int code) const = 0;
    // The address fields of the source row changed since it was read.
    virtual bool DatasetAddressIsChanged() const = 0;
    // Districts come from the civic-information service.
    virtual bool GetUseGoogleAPI() const = 0;
    // The district code of kind "C", "H" or "S" for the row's ZIP; empty when none.
    virtual QString GetDistrictFromDatasetZip(const QString& kind) = 0;
    // The county name or FIPS code of the last verification.
    virtual QString GetCounty() const = 0;

    QString SourceStateFieldName = QStringLiteral("STATE");
    QString SourceZipFieldName = QStringLiteral("ZIP");
    QString SourcePlus4Field = QStringLiteral("PLUS_4");
    QString SourceFIPSFieldName = QStringLiteral("FIPS");
    QString SourceCountyFieldName = QStringLiteral("COUNTY");
};

// Makes the corrector of a screen, bound to the screen's record. Installed by the integrations
// library; an empty factory (the default) gives no corrector.
using TAddressCorrectorFactory = std::function<std::unique_ptr<ItvnAddressCorrector>(TDataSource* source)>;
OSTRIVO_RECORDS_EXPORT void SetAddressCorrectorFactory(TAddressCorrectorFactory factory);
OSTRIVO_RECORDS_EXPORT std::unique_ptr<ItvnAddressCorrector> CreateAddressCorrector(TDataSource* source);

// The program-wide verification switches (from the options "InteractiveAddressEnabled",
// "InteractiveAddressMode", "InteractiveDivisionEnabled" and "InteractiveDivisionMode").
// Address mode: 0 "Always", 1 "If Modified", 2 "Never"; division mode: 0 "Always", 1 "If Address
// Modified", 2 "Never".
struct OSTRIVO_RECORDS_EXPORT TAddressVerificationSettings {
    bool AddressEnabled = false;
    int AddressMode = 2;
    bool DivisionEnabled = false;
    int DivisionMode = 2;
    // An address was verified since the program started (never cleared).
    bool AddressVerifiedOnce = false;
};
OSTRIVO_RECORDS_EXPORT TAddressVerificationSettings& AddressVerification();
// Reads the switches from the options (the corrector's set-up); a corrector present is configured.
OSTRIVO_RECORDS_EXPORT void SetupAddressCorrector(ItvnAddressCorrector* corrector);
