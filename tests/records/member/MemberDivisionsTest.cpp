// The member's political districts from the address corrector: a district found is stored (inserted
// or changed), one not found is removed when the corrector says so and announced in the notice memo
// with the division type's description (read with the state and type as parameters), and districts
// updated before a save are written with the member.
#include "records/fixtures/MemberScreenFixture.h"

#include "components/edits/tvnNoticeMemo.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "records/entry/AddressCorrector.h"

#include <QTimer>

namespace {

// A fake address corrector answers district lookups from a map, and the fixture hands it to the
// member screen through the corrector factory. SetUp seeds member 11 so that each outcome occurs
// once: C has no row, S has an old value, and H has a row but no answer from the corrector. The
// tests run VerifyAddressAndApplyUpdates and read MEMBER_DIVISION back. The factory has to be set
// before the screen opens, and the rows written before the member is loaded.
class TFakeCorrector : public ItvnAddressCorrector {
public:
    std::map<QString, QString> Districts;
    bool DeleteWithoutMatch = true;
    bool Active() const override { return true; }
    void SetActive(bool) override {}
    bool AddressOption() const override { return false; }
    bool DistrictOption(TtvnDistrictOption option) const override { return option != doFIPS; }
    bool DeleteDivisionIfNoMatch() const override { return DeleteWithoutMatch; }
    bool LastServiceFailed() const override { return false; }
    bool HasServiceResult() const override { return true; }
    int VerifyDatasetAddress() override { return 0; }
    QString GetReturnDescription(int) const override { return QString(); }
    bool DatasetAddressIsChanged() const override { return false; }
    bool GetUseGoogleAPI() const override { return true; }
    // An empty string is the answer for a kind missing from the map; with C and S filled in,
    // asking for H gives the not-found case.
    QString GetDistrictFromDatasetZip(const QString& kind) override {
        const auto found = Districts.find(kind);
        return found == Districts.end() ? QString() : found->second;
    }
    QString GetCounty() const override { return QString(); }
};

class MemberDivisions : public MemberScreenFixture {
protected:
    void SetUp() override {
        MemberScreenFixture::SetUp();
        options_["InteractiveDivisionEnabled"] = "True";
        options_["InteractiveDivisionMode"] = "0";
        // The returned pointer takes ownership, so fake is only borrowed and must not be used once
        // the corrector is destroyed.
        SetAddressCorrectorFactory([this](TDataSource*) {
            auto corrector = std::make_unique<TFakeCorrector>();
            corrector->Districts = {{"C", "5"}, {"S", "31"}};
            fake = corrector.get();
            return corrector;
        });
        // The SQL literal 'O''' stores O followed by a quote, so a lookup that pasted the state
        // into its statement unescaped would break.
        db_->Exec("update MEMBER set STATE = 'O''' where MEMBER_TABLE_ID = 11");
        db_->Exec("insert into POLITICAL_DIVISION_TYPE (COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DESCRIPTION) "
                  "values ('USA', 'O''', 'H', 'State House')");
        db_->Exec("insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, "
                  "DIVISION_CODE) values (11, 'USA', 'O''', 'H', '12')");
        db_->Exec("insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, "
                  "DIVISION_CODE) values (11, 'USA', 'O''', 'S', '30')");
        LoginAs("clerk1");
        screen = OpenScreen();
        screen->GetMemberRecord("11");
    }
    void TearDown() override {
        // The factory's lambda captures this fixture, so it must not outlive it.
        SetAddressCorrectorFactory({});
        AddressVerification() = {};
        MemberScreenFixture::TearDown();
    }
    QString District(const char* type) {
        return db_->Scalar("select DIVISION_CODE from MEMBER_DIVISION where MEMBER_TABLE_ID = 11 and "
                           "DIVISION_TYPE_CODE = ?",
                           {QString::fromLatin1(type)})
            .toString();
    }

    TMemberForm* screen = nullptr;
    TFakeCorrector* fake = nullptr;
};

TEST_F(MemberDivisions, FoundDistrictsAreStoredAndAMissingOneIsAnnouncedAndRemoved) {
    ASSERT_NE(fake, nullptr);
    QString flashed;
    // The zero timer fires only if events are processed while the verification runs, so it catches
    // the memo's text during the flashing; otherwise flashed stays empty.
    QTimer::singleShot(0, screen, [&] { flashed = screen->NoticeMemo->toPlainText(); });
    screen->VerifyAddressAndApplyUpdates();
    EXPECT_EQ(flashed, "No political division info was found for Division H (State House)");
    EXPECT_EQ(District("C"), "5") << "inserted";
    // S was seeded as 30, so 31 shows the existing row was updated.
    EXPECT_EQ(District("S"), "31") << "changed";
    EXPECT_TRUE(District("H").isEmpty()) << "removed: the corrector deletes districts without a match";
    EXPECT_EQ(db_->Scalar("select COUNTRY_CODE from MEMBER_DIVISION where DIVISION_TYPE_CODE = 'C'").toString(), "USA");
    EXPECT_TRUE(screen->NoticeMemo->isVisible()) << "the memo shows its own lines again after the flashing";
}

TEST_F(MemberDivisions, WithoutTheDeleteSettingAMissingDistrictStays) {
    // The corrector reads this flag at each call, so it can be changed after the screen has
    // opened.
    fake->DeleteWithoutMatch = false;
    screen->VerifyAddressAndApplyUpdates();
    EXPECT_EQ(District("H"), "12");
    // C is still inserted, so the setting holds back only the removal.
    EXPECT_EQ(District("C"), "5");
}

}  // namespace
