#pragma once
// The dues module's address corrector: the records library's corrector bound to the module's member
// row, with the program-wide verification switches and the main window's county look-ups.
#include "dues/activity/DuesActivityHost.h"
#include "entry/EntryExport.h"

#include <memory>

class ItvnAddressCorrector;
class TDataSource;

class OSTRIVO_ENTRY_EXPORT TDuesAddressCorrector : public IDuesAddressCorrector {
public:
    explicit TDuesAddressCorrector(std::unique_ptr<ItvnAddressCorrector> corrector);
    ~TDuesAddressCorrector() override;
    // The corrector of the member row; none when the program has no corrector (no factory installed).
    static std::unique_ptr<TDuesAddressCorrector> Create(TDataSource* memberSource);

    bool Active() const override;
    bool AddressEnabled() const override;
    int AddressMode() const override;
    bool DivisionEnabled() const override;
    int DivisionMode() const override;
    bool AddressVerifiedOnce() const override;
    void SetAddressVerifiedOnce() override;
    bool AddressOption() const override;
    bool DistrictOption(const QString& kind) const override;
    bool DeleteDivisionIfNoMatch() const override;
    int VerifyDatasetAddress() override;
    QString GetReturnDescription(int code) const override;
    bool DatasetAddressIsChanged() const override;
    bool GetUseGoogleAPI() const override;
    QString GetDistrictFromDatasetZip(const QString& kind, const QString& zip) override;
    QString GetCounty() const override;
    QString CountyFromFips(const QString& fips, const QString& state) override;
    bool UseCountyLookupFromZip() const override;
    QString CountyFromZip(const QString& zip) override;
    QString StateFieldName() const override;

private:
    std::unique_ptr<ItvnAddressCorrector> corrector_;
};
