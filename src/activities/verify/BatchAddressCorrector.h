#pragma once
// What the batch address and district verification needs of an address corrector (the component
// that checks an address with the postage-label service and finds its political districts). The
// integrations provide it and install its factory; without one the verification says the corrector
// is not in this build.
#include "activities/ActivitiesExport.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>

namespace activities {

// One row of the verification's query, by column name (compared without regard to case). The
// corrector reads the address from it and may correct it; the run itself changes it only to split a
// ZIP+4 for the corrector.
class OSTRIVO_ACTIVITIES_EXPORT TVerifyRecord {
public:
    TVerifyRecord() = default;
    explicit TVerifyRecord(QStringList columns) : columns_(std::move(columns)), values_(columns_.size()) {}
    const QStringList& Columns() const { return columns_; }
    bool Has(const QString& column) const { return IndexOf(column) >= 0; }
    QString Value(const QString& column) const;
    void SetValue(const QString& column, const QString& value);  // a column the row lacks is ignored
    QVector<QString>& Values() { return values_; }

private:
    int IndexOf(const QString& column) const;
    QStringList columns_;
    QVector<QString> values_;
};

// The columns a target reads (empty: the target has none of that part).
struct OSTRIVO_ACTIVITIES_EXPORT TVerifyColumns {
    QString FirstName, MiddleInitial, LastName, Organization;
    QString Address1, Address2, City, State, Zip, Plus4, CarrierRoute, DeliveryPoint, Fips, County, Status;
    QString Key;
    QString UpdateTable;  // the table the corrector writes its corrections to
};

// The columns of a target type ("M", "A", "E", "D", "C", "O", "U"); with `fips` the county column of
// target M. False for another letter.
OSTRIVO_ACTIVITIES_EXPORT bool VerifyColumnsOf(const QString& targetType, bool fips, TVerifyColumns& columns);

struct OSTRIVO_ACTIVITIES_EXPORT TBatchCorrectorSetup {
    QString EndiciaPassphrase;  // in clear; never logged or shown
    bool UseCountyLookupFromZip = false;
    bool UseGoogleAPI = false;
    QString GoogleAPIKey;  // never logged or shown
    bool Audit = true;
    bool VerifyAddress = false;
    bool LookupDistricts = false;
    bool NameOption = false, AddressOption = false, ZipOption = false, StandardizeOption = false;
    bool BatchMode = false;
    bool CongressionalDistrict = false, StateHouseDistrict = false;
    TVerifyColumns Columns;
    QString DistrictTable = QStringLiteral("District_Lookup");
    QString AuditActivityCode = QStringLiteral("CN");
};

// The web service's transport failed; a message holding "handle" is worth one more try.
class OSTRIVO_ACTIVITIES_EXPORT ECorrectorTransportError : public std::runtime_error {
public:
    explicit ECorrectorTransportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
// The corrector found no districts for the row's address.
class OSTRIVO_ACTIVITIES_EXPORT EInvalidAddress : public std::runtime_error {
public:
    explicit EInvalidAddress(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class OSTRIVO_ACTIVITIES_EXPORT IBatchAddressCorrector {
public:
    virtual ~IBatchAddressCorrector();
    virtual void Configure(const TBatchCorrectorSetup& setup) = 0;
    // Activation checks the service account; a failure raises.
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // Verifies the row's address and writes what the options allow into the update table, inside the
    // run's transaction on the program's connection. False when the address was rejected.
    virtual bool VerifyDatasetAddress(TVerifyRecord& row) = 0;
    virtual int Status() const = 0;  // 1010: rejected without a message
    virtual QString ReturnDescription() const = 0;
    virtual bool UseGoogleAPI() const = 0;
    virtual bool DeleteDivisionIfNoMatch() const = 0;
    // The plus-4 code of the last correction; empty when it gave none.
    virtual QString UpdatePlus4() const = 0;
    // The district of kind "C", "H" or "S": of the last verified address, or of the row's ZIP and
    // plus-4. May raise EInvalidAddress.
    virtual QString DistrictFromVerifiedAddress(const QString& kind) = 0;
    virtual QString DistrictFromRowZip(const TVerifyRecord& row, const QString& kind) = 0;
};

using TBatchCorrectorFactory = std::function<std::unique_ptr<IBatchAddressCorrector>()>;
OSTRIVO_ACTIVITIES_EXPORT void SetBatchAddressCorrectorFactory(TBatchCorrectorFactory factory);
// Null when no corrector is installed.
OSTRIVO_ACTIVITIES_EXPORT std::unique_ptr<IBatchAddressCorrector> CreateBatchAddressCorrector();

}  // namespace activities
