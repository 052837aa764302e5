/*
 * Holds the corrector factory and the verification switches in function-local statics, made at
 * first use and shared by all callers.
 */
#include "records/entry/AddressCorrector.h"

#include "records/options/RecordsOptions.h"

namespace {
TAddressCorrectorFactory& Factory() {
    static TAddressCorrectorFactory factory;
    return factory;
}
}  // namespace

void SetAddressCorrectorFactory(TAddressCorrectorFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<ItvnAddressCorrector> CreateAddressCorrector(TDataSource* source) {
    return Factory() ? Factory()(source) : nullptr;
}

TAddressVerificationSettings& AddressVerification() {
    static TAddressVerificationSettings settings;
    return settings;
}

// A null corrector turns both Enabled switches off whatever the options say, while the two modes
// are still read. AddressVerifiedOnce is left alone, so setting up another screen does not forget
// it.
void SetupAddressCorrector(ItvnAddressCorrector* corrector) {
    TAddressVerificationSettings& settings = AddressVerification();
    settings.AddressEnabled = corrector && RecordsOptionIsOn(QStringLiteral("InteractiveAddressEnabled"));
    settings.AddressMode = RecordsOptionInt(QStringLiteral("InteractiveAddressMode"));
    settings.DivisionEnabled = corrector && RecordsOptionIsOn(QStringLiteral("InteractiveDivisionEnabled"));
    settings.DivisionMode = RecordsOptionInt(QStringLiteral("InteractiveDivisionMode"));
}
