// The new-member entry where the office keeps SSNs enciphered: the number typed is looked up by its
// enciphered form, and the new member gets it enciphered in E_MEMBER_ID and masked in MEMBER_ID.
#include "records/newmember/NewMemberEntryFixture.h"

#include "db/connection/tvnDatabase.h"
#include "db/crypto/SSNUtils.h"
#include "records/entry/RecordScreenHost.h"
#include "shell/datamodule/data.h"
#include "support/FactorySecrets.h"

namespace {

// Stands in for the office setting: with this host installed, the entry dialog must search and
// store the number in its enciphered form.
class EncipheringHost : public TRecordScreenHost {
public:
    bool EncryptedSSN() override { return true; }
};

class NewMemberEnciphered : public NewMemberEntryFixture {
protected:
    void SetUp() override {
        UseFactorySecrets();
        NewMemberEntryFixture::SetUp();
        // Has to precede the update below, which already calls CoderSetSSN.
        SSNHelper().Initialize(QStringLiteral("IUOE"), QStringLiteral("42"), &DataForm()->Database());
        // Member 11 keeps just the masked number in MEMBER_ID, so a search for the plain
        // 123-45-6789 can succeed only through E_MEMBER_ID.
        db_->Exec("update MEMBER set MEMBER_ID = '000-00-6789', E_MEMBER_ID = ? where MEMBER_TABLE_ID = 11",
                  {SSNHelper().CoderSetSSN(QStringLiteral("123-45-6789"))});
        SetRecordScreenHost(&host);
    }
    void TearDown() override {
        NewMemberEntryFixture::TearDown();
        // The host is registered by address and is a member of this fixture, so it is unregistered
        // before the fixture is destroyed.
        SetRecordScreenHost(nullptr);
    }
    EncipheringHost host;
};

TEST_F(NewMemberEnciphered, TheNumberIsLookedUpAndStoredEnciphered) {
    TMemberForm* screen = OpenMemberScreen();
    ASSERT_NE(screen, nullptr);
    int newKey = 0;
    InsertWith(screen, [&](TNewMemberEnterForm* dialog) {
        Type(dialog, "SSNEdit", QStringLiteral("123-45-6789"));
        EXPECT_EQ(dialog->MessageLabel->text(), "Another member with this SSN was found.");
        EXPECT_EQ(dialog->LastNameEdit->text(), "SMITH");
        Type(dialog, "SSNEdit", QStringLiteral("555-44-3333"));
        FillPerson(dialog, QStringLiteral("Nguyen"), QStringLiteral("Lan"));
        dialog->OKButton->click();
        EXPECT_FALSE(dialog->isVisible()) << MessagesShown().join(u'|').toStdString();
        newKey = dialog->NewMemberTableID();
    });
    ASSERT_GT(newKey, 0);
    // The mask keeps the last four digits: 555-44-3333 becomes 000-00-3333.
    EXPECT_EQ(MemberValue(newKey, "MEMBER_ID"), "000-00-3333");
    const QString stored = MemberValue(newKey, "E_MEMBER_ID");
    // Two checks belong together: the column must not hold the plain number, and deciphering it
    // must give that number back.
    EXPECT_NE(stored, "555-44-3333");
    EXPECT_EQ(SSNHelper().CoderGetSSN(stored), "555-44-3333");
}

}  // namespace
