// The road of a new member through the real widgets: Insert on the member screen opens "Add New
// Person Information to Database"; an SSN already on the roll is refused with the person's name; a
// new one opens the form; OK writes the member, its satellites, the new member's audit transaction
// and its paid-through override in one database transaction, and the screen shows the new member.
#include "records/newmember/NewMemberEntryFixture.h"

#include "platform/data/Field.h"

#include <QDir>
#include <QImage>

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class NewMemberRoad : public NewMemberEntryFixture {};

TEST_F(NewMemberRoad, InsertRefusesAnExistingSSNThenWritesTheNewMemberWhole) {
    TMemberForm* screen = OpenMemberScreen();
    ASSERT_NE(screen, nullptr);
    // Taken before the insert, because the check further down is on growth by one, not on an
    // absolute count.
    const int transactionsBefore = Count(QStringLiteral("MEMBER_TRANSACTION"));
    int newKey = 0;
    // The lambda runs inside the dialog's modal loop, started by the Insert click, so newKey is
    // settled when InsertWith returns.
    InsertWith(screen, [&](TNewMemberEnterForm* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Add New Person Information to Database");
        Type(dialog, "SSNEdit", QStringLiteral("123-45-6789"));
        EXPECT_EQ(dialog->MessageLabel->text(), "Another member with this SSN was found.");
        EXPECT_EQ(dialog->LastNameEdit->text(), "SMITH") << "the found member's name is copied";
        EXPECT_EQ(dialog->FirstNameEdit->text(), "JOHN");
        EXPECT_FALSE(dialog->OKButton->isEnabled());
        EXPECT_FALSE(dialog->LastNameEdit->isEnabled());

        // Typed into the same open dialog, so everything the refusal did (copied names, disabled
        // edits and OK) has to be undone by the new number.
        Type(dialog, "SSNEdit", QStringLiteral("555-44-3333"));
        EXPECT_TRUE(dialog->LastNameEdit->text().isEmpty()) << "another SSN drops the copied names";
        EXPECT_EQ(dialog->MessageLabel->text(), "Please fill in the remaining information.");
        EXPECT_TRUE(dialog->OKButton->isEnabled());
        FillPerson(dialog, QStringLiteral("Nguyen"), QStringLiteral("Lan"));
        // C77 differs from the C11 the fixture gives member 11, which is why the card check must
        // report CardFree.
        FillUnion(dialog, QStringLiteral("C77"));
        EXPECT_TRUE(dialog->StatusSet().Contains(NewMemberStatus::CardFree)) << dialog->StatusSet().ToString().toStdString();
        // FillUnion typed 48; leaving the edit pads it to the four-digit code, and 0048 is also
        // what the row must hold later.
        EXPECT_EQ(dialog->LocalEdit->text(), "0048");
        Type(dialog, "BasicPaidThruEdit", QStringLiteral("03/31/2024"));
        // The picture goes to the directory named in the environment, or else to the temporary
        // one, where it is removed again after the check.
        const QString grab = QDir(qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()))
                                 .filePath(QStringLiteral("ostrivo-new-member-entry.png"));
        // A failed ASSERT here leaves the lambda, not the test. InsertWith then cancels the
        // dialog, newKey stays 0 and the assertion after the call stops the test.
        ASSERT_TRUE(dialog->grab().save(grab));
        EXPECT_FALSE(QImage(grab).isNull());
        if (!qEnvironmentVariableIsSet("OSTRIVO_SCREEN_GRAB_DIR"))
            QFile::remove(grab);
        dialog->OKButton->click();
        EXPECT_FALSE(dialog->isVisible()) << MessagesShown().join(u'|').toStdString();
        newKey = dialog->NewMemberTableID();
    });
    ASSERT_GT(newKey, 0);
    EXPECT_EQ(screen->CurrentMemberTableID(), newKey) << "the screen shows the new member";
    // Read from the screen's own data set; the MemberValue checks below read the stored row, so a
    // difference between screen and database shows up.
    EXPECT_EQ(screen->MemberSDS->FieldByName("MEMBER_STATUS_CODE")->AsString(), "Z");
    EXPECT_EQ(MemberValue(newKey, "MEMBER_ID"), "555-44-3333");
    EXPECT_EQ(MemberValue(newKey, "LAST_NAME_MIXED"), "Nguyen");
    EXPECT_EQ(MemberValue(newKey, "MEMBER_STATUS_CODE"), "Z");
    EXPECT_EQ(MemberValue(newKey, "NO_MAIL"), "F");
    EXPECT_EQ(MemberValue(newKey, "LOCAL_CODE"), "0048");
    EXPECT_EQ(MemberValue(newKey, "CARD_NUMBER"), "C77");
    // FillPerson chose "No" in the organising list, which is stored as F.
    EXPECT_EQ(Count(QStringLiteral("MEMBER_UNION where MEMBER_TABLE_ID = %1 and ORGANIZED = 'F'").arg(newKey)), 1);
    EXPECT_EQ(Count(QStringLiteral("MEMBER_OTHER where MEMBER_TABLE_ID = %1 and BAD_ADDRESS = 'T'").arg(newKey)), 1)
        << "no address given";
    // The total grows by one and that one belongs to the new key, so no second transaction was
    // written for another member.
    EXPECT_EQ(Count(QStringLiteral("MEMBER_TRANSACTION")), transactionsBefore + 1);
    EXPECT_EQ(Count(QStringLiteral("MEMBER_TRANSACTION where MEMBER_TABLE_ID = %1").arg(newKey)), 1);
    EXPECT_EQ(Count(QStringLiteral("MEMBER_PAYMENT_DATE_OVERRIDE where MEMBER_TABLE_ID = %1 and CHARGE_CODE = 'D' "
                                   "and PAID_THRU_DATE = '2024-03-31'")
                        .arg(newKey)),
              1);
    // Together with the count above this rules out a further override: the one row is the D charge
    // paid through 2024-03-31.
    EXPECT_EQ(Count(QStringLiteral("MEMBER_PAYMENT_DATE_OVERRIDE where MEMBER_TABLE_ID = %1").arg(newKey)), 1)
        << "no working-dues date was given";
}

TEST_F(NewMemberRoad, CancelLeavesTheScreenAndTheRollAsTheyWere) {
    TMemberForm* screen = OpenMemberScreen();
    ASSERT_NE(screen, nullptr);
    const int members = Count(QStringLiteral("MEMBER"));
    // The dialog is filled completely before Cancel, so OK would have had a person to write.
    InsertWith(screen, [&](TNewMemberEnterForm* dialog) {
        Type(dialog, "SSNEdit", QStringLiteral("555-44-3333"));
        FillPerson(dialog, QStringLiteral("Nguyen"), QStringLiteral("Lan"));
        dialog->CancelButton->click();
    });
    EXPECT_EQ(Count(QStringLiteral("MEMBER")), members);
    // Insert may have put the member data set into insert state; after Cancel it must not be left
    // there.
    EXPECT_NE(screen->MemberSDS->State(), dsInsert);
}

}  // namespace
