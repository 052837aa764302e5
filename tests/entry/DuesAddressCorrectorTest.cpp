// The dues engine's address corrector: the records library's corrector when the program has one,
// none otherwise (the checks after a save stay off), with the program-wide switches.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/payment/DuesActivityDataForm.h"
#include "records/entry/AddressCorrector.h"
#include "support/NoBDEFixture.h"

#include <map>

namespace {

// Checks how the engine behind the payment form gets its address corrector from a replaceable
// factory. The stub gives fixed answers that can be recognised once they have passed through the
// engine's own corrector interface: state house districts, district 17 for kind H and result code
// 7. The test installs its factory before it builds the second form and then asks the engine's
// corrector the questions. Factory and switches outlive a form, so the fixture resets both after
// the test.
class TRecordsCorrector : public ItvnAddressCorrector {
public:
    bool Active() const override { return true; }
    void SetActive(bool) override {}
    bool AddressOption() const override { return true; }
    bool DistrictOption(TtvnDistrictOption option) const override { return option == doStateHouse; }
    bool DeleteDivisionIfNoMatch() const override { return false; }
    bool LastServiceFailed() const override { return false; }
    bool HasServiceResult() const override { return true; }
    int VerifyDatasetAddress() override { return 7; }
    QString GetReturnDescription(int code) const override { return QStringLiteral("code %1").arg(code); }
    bool DatasetAddressIsChanged() const override { return false; }
    bool GetUseGoogleAPI() const override { return false; }
    QString GetDistrictFromDatasetZip(const QString& kind) override { return kind == "H" ? "17" : QString(); }
    QString GetCounty() const override { return QString(); }
};

class DuesAddressCorrector : public NoBDEFixture {
protected:
    void TearDown() override {
        // The factory set by the test captures a local variable by reference; left in place, it
        // would write to a dead variable in a later test.
        SetAddressCorrectorFactory({});
        AddressVerification() = {};
        NoBDEFixture::TearDown();
    }
};

TEST_F(DuesAddressCorrector, TheEngineGetsTheRecordsCorrectorAndItsSwitches) {
    {
        // This form lives in its own scope, so it is gone before a factory exists.
        TDuesActivityDataForm form;
        EXPECT_EQ(form.Engine()->AddressCorrector, nullptr) << "no corrector in this build: the checks stay off";
    }
    TDataSource* boundTo = nullptr;
    SetAddressCorrectorFactory([&](TDataSource* source) -> std::unique_ptr<ItvnAddressCorrector> {
        boundTo = source;
        return std::make_unique<TRecordsCorrector>();
    });
    AddressVerification().AddressEnabled = true;
    AddressVerification().AddressMode = 1;
    TDuesActivityDataForm form;
    IDuesAddressCorrector* corrector = form.Engine()->AddressCorrector;
    ASSERT_NE(corrector, nullptr);
    EXPECT_EQ(boundTo, &form.Engine()->MemberSource) << "bound to the engine's member row";
    EXPECT_TRUE(corrector->DistrictOption("H"));
    // The stub grants doStateHouse alone: "H" is translated to it, "C" to some other option.
    EXPECT_FALSE(corrector->DistrictOption("C"));
    // The stub is handed the kind but no zip, so 17 comes back for "H" whatever zip is passed.
    EXPECT_EQ(corrector->GetDistrictFromDatasetZip("H", "94110").toStdString(), "17");
    EXPECT_EQ(corrector->GetReturnDescription(corrector->VerifyDatasetAddress()).toStdString(), "code 7");
    EXPECT_EQ(corrector->AddressMode(), AddressVerification().AddressMode);
    EXPECT_FALSE(corrector->AddressVerifiedOnce());
    corrector->SetAddressVerifiedOnce();
    EXPECT_TRUE(AddressVerification().AddressVerifiedOnce) << "the program-wide flag";
}

}  // namespace
