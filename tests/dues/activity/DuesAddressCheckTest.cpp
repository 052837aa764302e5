// The member's address after each save: verified and its districts and county refreshed through the
// address corrector by the corrector's modes; a failure after the commit keeps the saved transaction.
#include "support/dues/DuesPayFixture.h"

#include <map>

namespace dues::test {
namespace {

// The corrector as the module uses it, recording what it was asked.
class RecordingCorrector : public IDuesAddressCorrector {
public:
    // These defaults describe a corrector with both halves switched on. A test switches off the
    // half it does not look at, so that a count, a dialog or a changed row can be put down to the
    // other half alone.
    bool active = true, addressEnabled = true, divisionEnabled = true, deleteIfNoMatch = false, web = false;
    int addressMode = 0, divisionMode = 0;
    bool changed = false, verifiedOnce = false;
    // A kind without an entry answers an empty string, which is how a test says that no district
    // was found.
    std::map<QString, QString> districts;  // by kind letter
    // DistrictOption is true for just these kinds. The county tests append "F" before the save and
    // set a code in county as well.
    QStringList options{"C", "H", "S"};
    QString county;
    bool failVerify = false;
    int verifications = 0;
    // Filled in the order of the calls and not cleared here, so a test that saves repeatedly has
    // to clear it before each save.
    QStringList zipsAsked;

    bool Active() const override { return active; }
    bool AddressEnabled() const override { return addressEnabled; }
    int AddressMode() const override { return addressMode; }
    bool DivisionEnabled() const override { return divisionEnabled; }
    int DivisionMode() const override { return divisionMode; }
    bool AddressVerifiedOnce() const override { return verifiedOnce; }
    void SetAddressVerifiedOnce() override { verifiedOnce = true; }
    bool AddressOption() const override { return true; }
    bool DistrictOption(const QString& kind) const override { return options.contains(kind); }
    bool DeleteDivisionIfNoMatch() const override { return deleteIfNoMatch; }
    // The call is counted before it can throw, so a failed verification counts too. The 31
    // returned comes back through GetReturnDescription as "Verified (31)", the text the modes test
    // looks for in the last dialog.
    int VerifyDatasetAddress() override {
        ++verifications;
        if (failVerify)
            throw std::runtime_error("The address service did not answer");
        return 31;
    }
    QString GetReturnDescription(int code) const override { return QStringLiteral("Verified (%1)").arg(code); }
    bool DatasetAddressIsChanged() const override { return changed; }
    bool GetUseGoogleAPI() const override { return web; }
    QString GetDistrictFromDatasetZip(const QString& kind, const QString& zip) override {
        // Noted before the lookup, so a request that finds nothing is recorded as well.
        zipsAsked << zip;
        auto it = districts.find(kind);
        return it == districts.end() ? QString() : it->second;
    }
    QString GetCounty() const override { return county; }
    // A name is given only for this one pair. The county test can therefore pass only if the
    // module hands over the member's state, set to CA in SetUp, along with the code.
    QString CountyFromFips(const QString& fips, const QString& state) override {
        return fips == "06075" && state == "CA" ? QStringLiteral("SAN FRANCISCO") : QString();
    }
};

class DuesAddressCheck : public DuesPayFixture {
protected:
    void SetUp() override {
        DuesPayFixture::SetUp();
        // The extended ZIP matters: with PLUS_4 empty the districts take another path, as the
        // cases further down show.
        Exec("update MEMBER set STATE = 'CA', ZIP = '94110', PLUS_4 = '1234' where MEMBER_TABLE_ID = 7");
        Exec("insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE) "
             "values (7, 'USA', 'CA', 'C', '12')");
        Exec("insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, DIVISION_CODE) "
             "values (7, 'USA', 'CA', 'H', '17')");
        // The module gets the address of the fixture's own member, so a test changes the
        // corrector's answers between saves by setting its fields.
        module->AddressCorrector = &corrector;
    }
    // Makes and pays a W charge and saves.
    void SaveACharge() {
        // PayCharge takes no charge as argument and works from the list's current row. The loop
        // therefore stops on the first W row, so that the new charge is paid and not one of the
        // dues charges that stand in the same list.
        module->SimplyMakeACharge("W", 1);
        TClientDataSet& list = module->UnpaidChargeBDS;
        for (list.First(); !list.Eof(); list.Next())
            if (list.FieldByName("CHARGE_CODE")->AsString() == "W")
                break;
        // A failed ASSERT leaves only this helper; the calling test runs on and reports its own
        // expectations too.
        ASSERT_TRUE(module->PayCharge());
        module->VerifyEdit(module->PaymentBDS);
        // 25 is the price of one W charge, so the payment covers exactly what was paid.
        module->PaymentBDS.FieldByName("PAYMENT_AMOUNT")->SetAsCurrency(Money("25"));
        module->PaymentBDS.Post();
        module->Recalc();
        module->SyncCreditBalances();
        // This call is the save. The address work under test happens within it, so a test sets up
        // the corrector and the dialog answers before it calls SaveACharge.
        module->ValidatePayment(true);
    }
    std::string StoredDivisions() {
        // The rows are sorted in the inner select so that the text has a fixed order: the two rows
        // from SetUp read "C:12 H:17". With no rows LIST gives null, which ends up as the empty
        // text that one district case expects.
        return Scalar("select list(DIVISION_TYPE_CODE || ':' || DIVISION_CODE, ' ') from (select * from MEMBER_DIVISION "
                      "where MEMBER_TABLE_ID = 7 order by DIVISION_TYPE_CODE)")
            .toString()
            .toStdString();
    }
    RecordingCorrector corrector;
};

TEST_F(DuesAddressCheck, TheAddressIsVerifiedByTheModes) {
    struct Case {
        const char* what;
        int mode;
        bool changed, verifiedBefore;
        // Used twice: as the expected count and as the number of dialog answers to queue, since a
        // verification shows its result in a dialog.
        int verifications;
    };
    // The first two cases differ only in verifiedBefore, which shows that mode 0 goes by the
    // corrector's mark for an unchanged address. The third shows that a changed address is
    // verified in spite of the mark.
    const Case cases[] = {
        {"mode 0: an unchanged address once after start-up", 0, false, false, 1},
        {"mode 0: an unchanged address verified since start-up is not verified again", 0, false, true, 0},
        {"mode 0: a changed address always", 0, true, true, 1},
        {"mode 1: never an unchanged address", 1, false, false, 0},
        {"mode 1: a changed address", 1, true, true, 1},
        {"mode 2: never", 2, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        corrector.addressMode = c.mode;
        corrector.changed = c.changed;
        // A verification in an earlier round leaves the mark set, so it is put back to what the
        // case needs.
        corrector.verifiedOnce = c.verifiedBefore;
        corrector.verifications = 0;
        // With the districts off, the dialogs and the outcome come from the address half alone.
        corrector.divisionEnabled = false;
        // Drops the dialogs of earlier rounds; otherwise back() below could find an older
        // "Verified (31)".
        TDialogTestHook::Reset();
        for (int i = 0; i < c.verifications; ++i)
            TDialogTestHook::Push(mrOk);
        Open();
        SaveACharge();
        EXPECT_EQ(corrector.verifications, c.verifications);
        if (c.verifications) {
            // The first case is the one that proves the module sets the mark, as the other
            // verified cases start with it set.
            EXPECT_TRUE(corrector.verifiedOnce);
            ASSERT_FALSE(TDialogTestHook::Shown().empty());
            EXPECT_EQ(TDialogTestHook::Shown().back().text.toStdString(), "Verified (31)");
        }
    }
    // Without a corrector, nothing is checked.
    module->AddressCorrector = nullptr;
    corrector.verifications = 0;
    corrector.verifiedOnce = false;
    Open();
    SaveACharge();
    EXPECT_EQ(corrector.verifications, 0);
}

TEST_F(DuesAddressCheck, DistrictsAreRefreshedFromTheAddress) {
    struct Case {
        const char* what;
        const char* plus4;
        const char* zip;
        bool web, deleteIfNoMatch;
        std::map<QString, QString> districts;
        const char* stored;
        // nullptr means that the corrector must not be asked for a district at all.
        const char* zipAsked;
    };
    // In the first case C goes from 12 to 13, H is found unchanged and S gets a new row, giving
    // "C:13 H:17 S:11". The ZIP asked for is built from both columns as 94110-1234; without PLUS_4
    // it is the bare ZIP, and a ZIP that already has nine digits gets nothing appended.
    const Case cases[] = {
        {"found districts change and add rows", "1234", "94110", false, false, {{"C", "13"}, {"H", "17"}, {"S", "11"}},
         "C:13 H:17 S:11", "94110-1234"},
        {"a district not found keeps its row", "1234", "94110", false, false, {{"C", "13"}}, "C:13 H:17", "94110-1234"},
        {"unless DeleteDivisionIfNoMatch", "1234", "94110", false, true, {{"C", "13"}}, "C:13", "94110-1234"},
        {"no PLUS_4 and no web districts delete every division", "", "94110", false, false, {{"C", "13"}}, "", nullptr},
        {"no PLUS_4 with web districts looks them up", "", "94110", true, false, {{"C", "13"}}, "C:13 H:17", "94110"},
        {"a 9-character ZIP goes unchanged", "1234", "941101234", false, false, {{"C", "13"}}, "C:13 H:17", "941101234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The saves of earlier rounds are committed, so the starting rows C:12 and H:17 have to be
        // rebuilt. This removes the S row that the first case adds.
        Exec("delete from MEMBER_DIVISION where MEMBER_TABLE_ID = 7 and DIVISION_TYPE_CODE not in ('C', 'H')");
        Exec("update MEMBER_DIVISION set DIVISION_CODE = '12' where DIVISION_TYPE_CODE = 'C'");
        // Update or insert, because a case may have deleted the row: the one without PLUS_4 and
        // web districts deletes both, and the one with deleteIfNoMatch deletes H.
        Exec("update or insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, "
             "DIVISION_CODE) values (7, 'USA', 'CA', 'C', '12') matching (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE)");
        Exec("update or insert into MEMBER_DIVISION (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE, "
             "DIVISION_CODE) values (7, 'USA', 'CA', 'H', '17') matching (MEMBER_TABLE_ID, COUNTRY_CODE, STATE_CODE, DIVISION_TYPE_CODE)");
        // An empty plus4 is stored as NULL and not as an empty string.
        Exec(QStringLiteral("update MEMBER set ZIP = '%1', PLUS_4 = %2 where MEMBER_TABLE_ID = 7")
                 .arg(QString::fromLatin1(c.zip),
                      *c.plus4 ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.plus4)) : QStringLiteral("NULL")));
        module->MemberDivisionBDS.Close();  // the rows were reset under it
        // With address verification off no result dialog appears, so no answers need to be queued
        // here.
        corrector.addressEnabled = false;
        corrector.divisionMode = 0;
        corrector.web = c.web;
        corrector.deleteIfNoMatch = c.deleteIfNoMatch;
        corrector.districts = c.districts;
        corrector.zipsAsked.clear();
        Open();
        SaveACharge();
        EXPECT_EQ(StoredDivisions(), c.stored);
        if (c.zipAsked) {
            ASSERT_FALSE(corrector.zipsAsked.empty());
            // Only the first request is compared, whichever kind it was made for.
            EXPECT_EQ(corrector.zipsAsked.front().toStdString(), c.zipAsked);
        } else {
            EXPECT_TRUE(corrector.zipsAsked.empty());
        }
        // The stored rows were read from the database above; this adds that the dataset holds
        // nothing back for a later save. The county in the next test behaves the other way.
        EXPECT_EQ(module->MemberDivisionBDS.ChangeCount(), 0) << "written at once";
    }
}

TEST_F(DuesAddressCheck, AFipsCodeBecomesTheCountyNameOnTheMemberRow) {
    corrector.addressEnabled = false;
    // "F" lets the county through, and the corrector then answers with a code instead of a name.
    // CountyFromFips turns 06075 into the name, and the member row receives both.
    corrector.options << "F";
    corrector.county = QStringLiteral("06075");
    Open();
    SaveACharge();
    EXPECT_EQ(module->MemberBDS.FieldByName("COUNTY")->AsString().toStdString(), "SAN FRANCISCO");
    EXPECT_EQ(module->MemberBDS.FieldByName("FIPS")->AsString().toStdString(), "06075");
    EXPECT_GT(module->MemberBDS.ChangeCount(), 0) << "a pending change of the member row, for the next save";
}

TEST_F(DuesAddressCheck, AFailureAfterTheCommitKeepsTheTransactionSavedAndIsAWarning) {
    corrector.failVerify = true;
    // In mode 0 a changed address is verified regardless of the mark, so the failing call is
    // certain to be reached.
    corrector.changed = true;
    // A county is on offer too. In the test above it leaves a pending change on the member row;
    // here the expectations want no change left after the failed verification.
    corrector.options << "F";
    corrector.county = QStringLiteral("06075");
    TDialogTestHook::Push(mrOk);
    Open();
    SaveACharge();
    const int trans = module->TransactionBDS.FieldByName("TRANSACTION_TABLE_ID")->AsInteger();
    // The charge is counted in the database under the key of the transaction just saved, which
    // shows that the commit stood.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where TRANSACTION_TABLE_ID = %1").arg(trans)), 1);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    // The warning is a fixed sentence followed by the text of the exception that the corrector
    // threw.
    EXPECT_EQ(TDialogTestHook::Shown()[0].text.toStdString(),
              "The transaction was saved, but the member's address could not be checked: The address service did not "
              "answer");
    // Had the cache still treated the transaction as new or changed, the next save would write the
    // same rows a second time.
    EXPECT_FALSE(module->IsNewTransaction()) << "the cache holds the transaction as saved";
    EXPECT_FALSE(module->ChangesMadeSomeWhere(false));
    EXPECT_EQ(module->PaidChargeBDS.ChangeCount(), 0);

    // A second save writes nothing again.
    module->ValidatePayment(true);
    // LastSaveWrites lists what the latest save wrote; if the test fails, its entries are printed.
    EXPECT_TRUE(module->LastSaveWrites.isEmpty()) << module->LastSaveWrites.join(' ').toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CHARGE where TRANSACTION_TABLE_ID = %1").arg(trans)), 1);
}

}  // namespace
}  // namespace dues::test
