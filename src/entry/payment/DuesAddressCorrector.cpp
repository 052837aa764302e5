/*
 * Adapts the records library's address corrector to the interface the dues engine calls. Questions
 * about the address row go to the wrapped corrector, the verification switches come from the
 * shared AddressVerification settings, and the county look-ups go to the record screen host.
 */
#include "entry/payment/DuesAddressCorrector.h"

#include "records/entry/AddressCorrector.h"
#include "records/entry/RecordScreenHost.h"

// Takes ownership of the corrector, which must not be null because the methods use it without a
// test. Create keeps to this by returning null instead of wrapping nothing.
TDuesAddressCorrector::TDuesAddressCorrector(std::unique_ptr<ItvnAddressCorrector> corrector)
    : corrector_(std::move(corrector)) {}

// Defined here because deleting through unique_ptr needs the full ItvnAddressCorrector type, which
// the header only forward-declares.
TDuesAddressCorrector::~TDuesAddressCorrector() = default;

std::unique_ptr<TDuesAddressCorrector> TDuesAddressCorrector::Create(TDataSource* memberSource) {
    std::unique_ptr<ItvnAddressCorrector> corrector = CreateAddressCorrector(memberSource);
    if (!corrector)
        return nullptr;
    // Setup comes before the move, which leaves the local pointer empty.
    SetupAddressCorrector(corrector.get());
    return std::make_unique<TDuesAddressCorrector>(std::move(corrector));
}

bool TDuesAddressCorrector::Active() const { return corrector_->Active(); }
bool TDuesAddressCorrector::AddressEnabled() const { return AddressVerification().AddressEnabled; }
int TDuesAddressCorrector::AddressMode() const { return AddressVerification().AddressMode; }
bool TDuesAddressCorrector::DivisionEnabled() const { return AddressVerification().DivisionEnabled; }
int TDuesAddressCorrector::DivisionMode() const { return AddressVerification().DivisionMode; }
bool TDuesAddressCorrector::AddressVerifiedOnce() const { return AddressVerification().AddressVerifiedOnce; }
// Sets the flag in the shared settings, not in this object, so it outlasts this corrector and is
// seen by everything else that reads them.
void TDuesAddressCorrector::SetAddressVerifiedOnce() { AddressVerification().AddressVerifiedOnce = true; }
bool TDuesAddressCorrector::AddressOption() const { return corrector_->AddressOption(); }

// Translates the engine's one-letter kind into the library's option. The match is exact and
// case-sensitive: "H" asks for doStateHouse, while "h" or an unknown letter gives false.
bool TDuesAddressCorrector::DistrictOption(const QString& kind) const {
    if (kind == QLatin1String("C"))
        return corrector_->DistrictOption(doCongDist);
    if (kind == QLatin1String("H"))
        return corrector_->DistrictOption(doStateHouse);
    if (kind == QLatin1String("S"))
        return corrector_->DistrictOption(doStateSenate);
    if (kind == QLatin1String("F"))
        return corrector_->DistrictOption(doFIPS);
    return false;
}

bool TDuesAddressCorrector::DeleteDivisionIfNoMatch() const { return corrector_->DeleteDivisionIfNoMatch(); }
int TDuesAddressCorrector::VerifyDatasetAddress() { return corrector_->VerifyDatasetAddress(); }
QString TDuesAddressCorrector::GetReturnDescription(int code) const { return corrector_->GetReturnDescription(code); }
bool TDuesAddressCorrector::DatasetAddressIsChanged() const { return corrector_->DatasetAddressIsChanged(); }
bool TDuesAddressCorrector::GetUseGoogleAPI() const { return corrector_->GetUseGoogleAPI(); }

// The records corrector reads the ZIP of its own row.
QString TDuesAddressCorrector::GetDistrictFromDatasetZip(const QString& kind, const QString& /*zip*/) {
    // The zip argument is ignored, so a ZIP that differs from the one in the row has no effect on
    // the result.
    return corrector_->GetDistrictFromDatasetZip(kind);
}

QString TDuesAddressCorrector::GetCounty() const { return corrector_->GetCounty(); }

QString TDuesAddressCorrector::CountyFromFips(const QString& fips, const QString& state) {
    return RecordScreenHost().GetCountyFromLookupTable(fips, state);
}

bool TDuesAddressCorrector::UseCountyLookupFromZip() const { return RecordScreenHost().UseCountyLookupFromZip(); }
QString TDuesAddressCorrector::CountyFromZip(const QString& zip) { return RecordScreenHost().GetCountyFromZip(zip); }
// The name comes from the corrector's own setting, so the engine and the corrector use the same
// state column.
QString TDuesAddressCorrector::StateFieldName() const { return corrector_->SourceStateFieldName; }
