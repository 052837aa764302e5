// The member screen's notes page, the masked SSN of an office that enciphers its numbers, and a
// change made meanwhile on another workstation.
#include "records/fixtures/MemberScreenFixture.h"

#include "components/grid/tvnDBNav.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "records/entry/RecordScreenHost.h"
#include "records/notes/tvnNotesHelper.h"
#include "records/photos/tvnImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

class MemberScreenFeatures : public MemberScreenFixture {
protected:
    void SetUp() override {
        MemberScreenFixture::SetUp();
        // The staff code is made equal to the user name, so that notes marked CLERK1 count as the
        // logged-in user's own.
        db_->Exec("update STAFF set STAFF_CODE = 'CLERK1' where USERNAME = 'CLERK1'");
        // Member 11 gets two notes that differ in type, priority and author, so each filter leaves
        // exactly one of them. Note 903 belongs to member 12 and would raise the counts if the
        // page did not keep to the member shown.
        db_->Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE_TYPE_CODE, NOTE, PRIORITY, HOT, "
                  "STAFF_CODE) values (901, 11, 'GEN', 'called', 'T', 'F', 'OTHER')");
        db_->Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE_TYPE_CODE, NOTE, PRIORITY, HOT, "
                  "STAFF_CODE) values (902, 11, 'DUES', 'owes', 'F', 'F', 'CLERK1')");
        db_->Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE_TYPE_CODE, NOTE, PRIORITY, HOT, "
                  "STAFF_CODE) values (903, 12, 'GEN', 'not this member', 'T', 'F', 'CLERK1')");
    }
};

TEST_F(MemberScreenFeatures, TheNotesPageFiltersAndANewNoteIsSavedWithTheMember) {
    options_["NoteSecurity"] = "True";
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    screen->GetMemberRecord("11");
    screen->MainPageControl->setCurrentWidget(screen->NoteSheet);
    TDataSet& notes = *screen->MemberNoteBDS;
    ASSERT_TRUE(notes.Active());
    EXPECT_EQ(notes.RecordCount(), 2) << "the member's own notes";
    ASSERT_TRUE(screen->NotesHelper->Active());
    EXPECT_TRUE(screen->NotesHelper->AuthorSecurity) << "option NoteSecurity, no administrator role";
    EXPECT_EQ(screen->NotesFilterCombo->itemText(1), "DUES -- Dues");

    screen->cbPriorityNotes->click();
    EXPECT_EQ(notes.RecordCount(), 1);
    // The second click takes the priority filter off again. Left on, it would combine with the
    // type filter below, and note 902, which is DUES but not priority, would drop out.
    screen->cbPriorityNotes->click();
    screen->NotesFilterCombo->setCurrentIndex(screen->NotesFilterCombo->findData("DUES"));
    EXPECT_EQ(notes.RecordCount(), 1);
    // Back to the entry that filters nothing, so that both notes can be located.
    screen->NotesFilterCombo->setCurrentIndex(0);

    notes.Locate("NOTE_TABLE_ID", 901);
    EXPECT_TRUE(screen->NoteMemo->ReadOnly()) << "another user's note";
    notes.Locate("NOTE_TABLE_ID", 902);
    EXPECT_FALSE(screen->NoteMemo->ReadOnly());

    // The navigator's insert button is used so that the new row gets the defaults checked below
    // without anything being typed.
    screen->NotesNavigator->BtnClick(nbInsert);
    ASSERT_EQ(notes.State(), dsInsert);
    EXPECT_EQ(notes.FieldByName("STAFF_CODE")->AsString(), "CLERK1");
    EXPECT_EQ(notes.FieldByName("PRIORITY")->AsString(), "F");
    EXPECT_EQ(notes.FieldByName("HOT")->AsString(), "F");
    EXPECT_EQ(notes.FieldByName("MEMBER_TABLE_ID")->AsInteger(), 11);
    EXPECT_GT(notes.FieldByName("NOTE_TABLE_ID")->AsInteger(), 0) << "a key from the generator";
    notes.FieldByName("NOTE")->SetAsString("new note");
    // Post leaves the row with the dataset as a pending change; the Save button writes it to the
    // table, where Count finds it.
    notes.Post();
    ASSERT_TRUE(screen->SaveButton->isEnabled());
    screen->SaveButton->click();
    EXPECT_EQ(Count("MEMBER_NOTE where MEMBER_TABLE_ID = 11 and NOTE = 'new note' and STAFF_CODE = 'CLERK1'"), 1);
}

// Changes one answer of the host and inherits the others. It is installed by address, so each test
// that makes one removes it before the local object ends.
class EncipheringOffice : public TRecordScreenHost {
public:
    bool EncryptedSSN() override { return true; }
};

TEST_F(MemberScreenFeatures, AnEncipheringOfficeSeesOnlyTheMaskedNumberAndCannotTypeIt) {
    db_->Exec("update MEMBER set MEMBER_ID = '000-00-6789', E_MEMBER_ID = 'enciphered' where MEMBER_TABLE_ID = 11");
    EncipheringOffice office;
    // Installed before the screen is opened, so that the screen is set up for an enciphering
    // office from the start.
    SetRecordScreenHost(&office);
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    screen->GetMemberRecord("11");
    EXPECT_EQ(screen->SSNEdit->text(), "000-00-6789");
    EXPECT_TRUE(screen->SSNEdit->ReadOnly());
    EXPECT_EQ(screen->SSNEdit->DataSource(), nullptr) << "never bound to the enciphered column";
    screen->bbEdit->click();
    // The Edit lock is open by now, so the key is refused because of the SSN field's own state and
    // not because its group is closed.
    TypeKeys(screen->SSNEdit, "1");
    EXPECT_EQ(screen->MemberSDS->FieldByName("MEMBER_ID")->AsString(), "000-00-6789");
    EXPECT_FALSE(screen->SaveButton->isEnabled());
    SetRecordScreenHost(nullptr);
}

TEST_F(MemberScreenFeatures, AnEncipheringOfficeNamesPhotosByCardNumberNeverByTheSharedMaskedNumber) {
    QTemporaryDir photos;
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(photos.filePath("000-00-6789.jpg")));
    // The image is filled again only after the red file has been written, so one object serves for
    // both photos.
    photo.fill(Qt::green);
    ASSERT_TRUE(photo.save(photos.filePath("C77.jpg")));
    // Both members get the same masked number, and a red photo carries that number as its name. A
    // lookup by the number would show red for either member.
    db_->Exec("update MEMBER set MEMBER_ID = '000-00-6789' where MEMBER_TABLE_ID in (11, 12)");
    db_->Exec("update MEMBER set CARD_NUMBER = 'C77' where MEMBER_TABLE_ID = 12");
    options_["UsePhotoID"] = "True";
    options_["PhotoStorageDirectory"] = photos.path();
    EncipheringOffice office;
    SetRecordScreenHost(&office);
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    screen->GetMemberRecord("11");
    EXPECT_FALSE(screen->PhotoID->HasPicture()) << "the masked number is another member's too";
    screen->GetMemberRecord("12");
    ASSERT_TRUE(screen->PhotoID->HasPicture());
    const QColor corner = screen->PhotoID->Picture().pixelColor(0, 0);
    // JPEG is lossy, so the corner is compared with limits instead of the exact colour.
    EXPECT_TRUE(corner.green() > 200 && corner.red() < 50) << "the card number's (green) photo, not the red one";
    SetRecordScreenHost(nullptr);
}

TEST_F(MemberScreenFeatures, AChangeMadeMeanwhileOnAnotherWorkstationIsKept) {
    LoginAs("clerk1");
    TMemberForm* screen = OpenScreen();
    screen->GetMemberRecord("11");
    screen->bbEdit->click();
    Type(screen, "Address1Edit", "40 Own Change Rd");
    // Written after the screen has read the member and before it saves, so the screen still holds
    // the old phone number. A save that wrote all columns back would undo this update.
    db_->Exec("update MEMBER set HOME_PHONE = '(303) 555-0199' where MEMBER_TABLE_ID = 11");  // the other one
    screen->SaveButton->click();
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "40 Own Change Rd");
    EXPECT_EQ(MemberValue(11, "HOME_PHONE"), "(303) 555-0199") << "only the fields this screen changed are written";
    EXPECT_EQ(Control<TDBPictureEdit>(screen, "HomePhoneEdit")->text(), "(303) 555-0199") << "read again after the save";
}

}  // namespace
