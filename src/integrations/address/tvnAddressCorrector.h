#pragma once
// The address corrector: checks the postal address of a data set's current record with the
// postage-label service and writes the corrected parts back, into the bound record (interactive
// mode) or by one UPDATE by key into a table (batch mode). With auditing, every changed value of a
// member row becomes an AUTO_AUDIT row of one MEMBER_TRANSACTION; a record's audit rows and its
// transaction are written together in one transaction scope (joining the caller's), so a failure
// leaves neither. The corrector asks nobody anything: its two messages go to ShowMessage (none:
// batch callers drop them).
#include "integrations/IntegrationsExport.h"
#include "integrations/address/EwsLabelService.h"
#include "records/entry/AddressCorrector.h"
#include "shell/options/AddressCorrectorSetup.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class TDataSource;
class TField;
class TDatabase;

// An address the civic-information service rejected.
class OSTRIVO_INTEGRATIONS_EXPORT EInvalidAddress : public std::runtime_error {
public:
    explicit EInvalidAddress(const QString& message) : std::runtime_error(message.toStdString()) {}
};

enum TtvnVerifyOption { voAddress = 1, voDistrict = 2, voAudit = 4 };
enum TtvnAddressOption { aoName = 1, aoAddress = 2, aoStandardize = 4, aoZipCode = 8 };
enum TtvnAddressMode { amManual, amBatch };
enum TEndiciaStatus { esUnknown, esOK, esFailed };

struct OSTRIVO_INTEGRATIONS_EXPORT TtvnAddress {
    QString LastName, MI, FirstName, Organization, Address1, Address2, City, State, Country, County, ZipCode, Plus4,
        DPCode, CarrierRoute, BarCode, COA, LOT, AddressReturnCode, Address, Standardized, CongDist, StateLegDistrict;
    int UpdateType = 0;
    QString ReturnCode;
};

class OSTRIVO_INTEGRATIONS_EXPORT TtvnAddressCorrector : public ItvnAddressCorrector, public TtvnAddressCorrectorSetup {
public:
    explicit TtvnAddressCorrector(TDataSource* source = nullptr);
    ~TtvnAddressCorrector() override;

    // --- ItvnAddressCorrector
    bool Active() const override { return active_; }
    // Activation checks the account (with address verification in the options): an empty pass phrase
    // or a refused account shows "Endicia account is not active.  Please contact TVR Support.", sets
    // esFailed and leaves the corrector inactive. A transport or SOAP error reaches the caller.
    void SetActive(bool active) override;
    bool AddressOption() const override { return (ProcessOptionSet & voAddress) != 0; }
    bool DistrictOption(TtvnDistrictOption option) const override;
    bool DeleteDivisionIfNoMatch() const override { return DeleteDivisionIfNoMatchFlag; }
    bool LastServiceFailed() const override { return EndiciaStatus_ == esFailed; }
    bool HasServiceResult() const override { return EndiciaStatus_ != esUnknown; }
    int VerifyDatasetAddress() override;
    QString GetReturnDescription(int code) const override;
    bool DatasetAddressIsChanged() const override;
    bool GetUseGoogleAPI() const override { return UseGoogleAPI; }
    QString GetDistrictFromDatasetZip(const QString& kind) override;
    QString GetCounty() const override;

    // --- TtvnAddressCorrectorSetup (the option accessor's settings)
    void SetProcessOptions(int options) override;
    int ProcessOptions() const override;
    void SetUseGoogleAPI(bool use) override;
    void SetGoogleAPIKey(const QString& key) override;
    void SetEndiciaPassphrase(const QString& passphrase) override;
    void SetLibraryFolder(const QString& folder) override;

    // --- the rest of the corrector
    bool SetupAddressFields();
    // Validates InputAddress; 0 while verification is not available.
    int VerifyAddress();
    QString GetDistrictFromZip(const QString& officeCode, QString zip, QString plus4);
    TEndiciaStatus EndiciaStatus() const { return EndiciaStatus_; }
    int Status() const { return status_; }

    TDataSource* DataSource = nullptr;
    QString SourceLastNameFieldName = QStringLiteral("LAST_NAME");
    QString SourceFirstNameFieldName = QStringLiteral("FIRST_NAME");
    QString SourceMIFieldName = QStringLiteral("MI");
    QString SourceOrganizationFieldName;
    QString SourceAddress1FieldName = QStringLiteral("ADDRESS_1");
    QString SourceAddress2FieldName = QStringLiteral("ADDRESS_2");
    QString SourceCityFieldName = QStringLiteral("CITY");
    QString SourceStatusFieldName;
    QString SourceDateFieldName;
    QString SourceCRFieldName;
    QString SourceDPFieldName;
    QString SourceKeyFieldName = QStringLiteral("MEMBER_TABLE_ID");
    // The connection (alias) of the district table and the audit rows, and the batch writer's.
    QString DistrictDatabaseName;
    QString DistrictTableName = QStringLiteral("DISTRICT_LOOKUP");
    QString UpdateDatabaseName;
    QString UpdateTableName;
    int ProcessOptionSet = voAddress;  // TtvnVerifyOption bits
    QString DLLDirectory;  // kept for the callers; not used
    int AddressOptions = aoName | aoAddress | aoZipCode;
    TtvnAddressMode AddressMode = amManual;
    int DistrictOptions = (1 << doCongDist) | (1 << doStateHouse) | (1 << doStateSenate);
    QString AuditActivityCode;
    bool DeleteDivisionIfNoMatchFlag = true;
    bool UseGoogleAPI = false;
    QString GoogleAPIKey;
    // The label-service account's pass phrase (from the secret option; never stored elsewhere).
    QString EndiciaPassphrase;
    bool UseCountyLookupFromZip = false;
    TtvnAddress InputAddress;

    // The two messages of activation; none set drops them.
    std::function<void(const QString&)> ShowMessage;
    // The port of each call (a fresh one per call by default).
    std::function<std::unique_ptr<EwsLabelServiceSoap>()> LabelService;
    // The pause before a real web request (750 ms by default; tests count it).
    std::function<void()> WebPause;

private:
    struct TAuditValue {
        QString FieldName, OldValue, NewValue;
    };
    TField* Bound(const QString& name) const;
    QString Text(const QString& fieldName) const;
    // Puts one corrected value into the record or the batch row; false when nothing differed.
    bool Put(const QString& fieldName, QString value);
    bool Differs(const QString& fieldName, const QString& value) const;
    void WriteAudit(int memberTableID);
    void WriteBatchRow();
    TDatabase& Database(const QString& alias) const;
    bool AuditHasUserCode();
    QString WebDistrict(const QString& officeCode, bool internalAddress) const;
    void Notify(const QString& message) const;

    bool active_ = false;
    bool verificationAvailable_ = false;
    bool fieldsBound_ = false;
    TEndiciaStatus EndiciaStatus_ = esUnknown;
    int status_ = 0;
    std::vector<TAuditValue> audit_;
    std::vector<std::pair<QString, QString>> batchValues_;
    int auditUserCode_ = -1;  // unknown, 0, 1
    mutable QString webKey_;
    mutable bool webCached_ = false;
    mutable QString webDistricts_[10];
};

// The corrector the option accessor configures and the record screens use.
OSTRIVO_INTEGRATIONS_EXPORT std::unique_ptr<ItvnAddressCorrector> NewAddressCorrector(TDataSource* source);
