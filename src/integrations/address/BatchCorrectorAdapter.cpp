/*
 * Puts the verification run's rows through the program's address corrector, which works on a data
 * set, by keeping a private one-record data set behind it. The run configures the adapter,
 * activates it and hands over row after row; each is loaded into the record, verified and read
 * back, with the return code, ZIP+4 and corrected address kept for the questions that follow. A
 * lookup from the verified address therefore answers for the row handled last. Transport failures
 * and invalid addresses are rethrown as the interface's own exception types; other exceptions pass
 * through unchanged.
 */
#include "integrations/address/BatchCorrectorAdapter.h"

#include "integrations/address/EwsLabelService.h"
#include "integrations/address/tvnAddressCorrector.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

namespace {

using namespace activities;

class TBatchCorrectorAdapter : public IBatchAddressCorrector {
public:
    explicit TBatchCorrectorAdapter(std::function<void(TtvnAddressCorrector&)> prepare)
        : prepare_(std::move(prepare)), source_(&row_), corrector_(&source_) {}

    // Has to come before Activate, which decides by the process options and the pass phrase set
    // here whether the account is checked.
    void Configure(const TBatchCorrectorSetup& setup) override {
        TtvnAddressCorrector& c = corrector_;
        c.SetEndiciaPassphrase(setup.EndiciaPassphrase);
        c.UseCountyLookupFromZip = setup.UseCountyLookupFromZip;
        c.SetUseGoogleAPI(setup.UseGoogleAPI);
        c.SetGoogleAPIKey(setup.GoogleAPIKey);
        c.SetProcessOptions((setup.VerifyAddress ? voAddress : 0) | (setup.LookupDistricts ? voDistrict : 0) |
                            (setup.Audit ? voAudit : 0));
        c.AddressOptions = (setup.NameOption ? aoName : 0) | (setup.AddressOption ? aoAddress : 0) |
                           (setup.StandardizeOption ? aoStandardize : 0) | (setup.ZipOption ? aoZipCode : 0);
        c.AddressMode = setup.BatchMode ? amBatch : amManual;
        // Each district kind is the bit at its enum value's position, the form the corrector's
        // DistrictOption tests; the one state flag switches on house and senate together.
        c.DistrictOptions = (setup.CongressionalDistrict ? 1 << doCongDist : 0) |
                            (setup.StateHouseDistrict ? (1 << doStateHouse) | (1 << doStateSenate) : 0);
        const TVerifyColumns& k = setup.Columns;
        c.SourceFirstNameFieldName = k.FirstName;
        c.SourceMIFieldName = k.MiddleInitial;
        c.SourceLastNameFieldName = k.LastName;
        c.SourceOrganizationFieldName = k.Organization;
        c.SourceAddress1FieldName = k.Address1;
        c.SourceAddress2FieldName = k.Address2;
        c.SourceCityFieldName = k.City;
        c.SourceStateFieldName = k.State;
        c.SourceZipFieldName = k.Zip;
        c.SourcePlus4Field = k.Plus4;
        c.SourceCRFieldName = k.CarrierRoute;
        c.SourceDPFieldName = k.DeliveryPoint;
        c.SourceCountyFieldName = k.County;
        c.SourceStatusFieldName = k.Status;
        c.SourceKeyFieldName = k.Key;
        c.UpdateTableName = k.UpdateTable;
        c.DistrictTableName = setup.DistrictTable;
        c.AuditActivityCode = setup.AuditActivityCode;
        // Runs last, so that prepare finds the finished configuration and can override any part of
        // it.
        if (prepare_) prepare_(c);
    }

    void Activate() override {
        corrector_.SetActive(true);
        // The corrector keeps a refused account to itself (its message goes to the screen); the run
        // must stop on it.
        if (!corrector_.Active())
            throw std::runtime_error("Endicia account is not active.  Please contact TVR Support.");
    }
    void Deactivate() override { corrector_.SetActive(false); }

    bool VerifyDatasetAddress(TVerifyRecord& row) override {
        Load(row);
        try {
            status_ = corrector_.VerifyDatasetAddress();
        } catch (const ESOAPHTTPException& e) {
            // The run tries a lost handle again; it knows the transport failure by this type.
            throw ECorrectorTransportError(QString::fromUtf8(e.what()));
        }
        // These are the two codes for which the corrector writes corrections. For any other code
        // the kept ZIP+4 and address are blanked, so that a former row's values do not answer for
        // this one.
        const bool verified = status_ == 31 || status_ == 32;
        plus4_ = verified ? corrector_.InputAddress.Plus4 : QString();
        verified_ = verified ? corrector_.InputAddress : TtvnAddress{};
        // In manual mode the corrector leaves the record in edit state; it is posted before its
        // values are read back.
        if (row_.State() == dsEdit || row_.State() == dsInsert) row_.Post();
        // What the corrector wrote into the row (not in batch mode, where it wrote the table).
        for (int i = 0; i < row.Columns().size(); ++i)
            row.Values()[i] = row_.Fields().Field(i)->AsString();
        return verified;
    }
    int Status() const override { return status_; }
    QString ReturnDescription() const override { return corrector_.GetReturnDescription(status_); }
    bool UseGoogleAPI() const override { return corrector_.GetUseGoogleAPI(); }
    bool DeleteDivisionIfNoMatch() const override { return corrector_.DeleteDivisionIfNoMatch(); }
    QString UpdatePlus4() const override { return plus4_; }

    QString DistrictFromVerifiedAddress(const QString& kind) override {
        try {
            if (corrector_.GetUseGoogleAPI()) return corrector_.GetDistrictFromDatasetZip(kind);
            // After a row that failed verification both ZIP parts are blank here.
            return corrector_.GetDistrictFromZip(kind, verified_.ZipCode, verified_.Plus4);
        } catch (const ::EInvalidAddress& e) {
            // The corrector's exception and the interface's share one name, hence the full
            // qualification on both sides.
            throw activities::EInvalidAddress(QString::fromUtf8(e.what()));
        }
    }
    QString DistrictFromRowZip(const TVerifyRecord& row, const QString& kind) override {
        Load(row);
        try {
            return corrector_.GetDistrictFromDatasetZip(kind);
        } catch (const ::EInvalidAddress& e) {
            throw activities::EInvalidAddress(QString::fromUtf8(e.what()));
        }
    }

private:
    // The run's row as the one record of the corrector's data set.
    void Load(const TVerifyRecord& row) {
        // The data set is rebuilt only when the column list changes; rows of the same shape reuse
        // it. Columns are created in the list's order, which is why fields and row values can be
        // matched by index.
        if (row.Columns() != columns_) {
            if (row_.Active()) row_.Close();
            row_.FieldDefs().Clear();
            for (const QString& name : row.Columns()) row_.FieldDefs().Add(name, TFieldType::ftString, 255);
            row_.CreateDataSet();
            columns_ = row.Columns();
            corrector_.SetupAddressFields();
        }
        // Emptying first keeps the new row the only record, and posting leaves the data set in
        // browse state, from which the corrector starts its own edit.
        row_.EmptyDataSet();
        row_.Append();
        for (int i = 0; i < columns_.size(); ++i) row_.Fields().Field(i)->SetAsString(row.Value(columns_[i]));
        row_.Post();
    }

    std::function<void(TtvnAddressCorrector&)> prepare_;
    // The order of these three matters: source_ is built on row_ and corrector_ on source_, and
    // destruction runs the other way round.
    TClientDataSet row_;
    TDataSource source_;
    TtvnAddressCorrector corrector_;
    QStringList columns_;
    int status_ = 0;
    QString plus4_;
    TtvnAddress verified_;
};

}  // namespace

std::unique_ptr<IBatchAddressCorrector> NewBatchAddressCorrector(std::function<void(TtvnAddressCorrector&)> prepare) {
    return std::make_unique<TBatchCorrectorAdapter>(std::move(prepare));
}
