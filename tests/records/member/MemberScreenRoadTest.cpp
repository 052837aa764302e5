// The member screen's road through its widgets: opened through the form registry, a member found by
// the sound of the name, opened, unlocked with "Edit", the address changed and saved. The save writes
// the member row, the AUTO_AUDIT rows of the audited fields and the hidden audit transaction in one
// database transaction; revert restores the screen; a save whose second write fails leaves nothing.
#include "records/fixtures/MemberScreenFixture.h"

#include "components/edits/tvnNoticeMemo.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "components/assistants/HeldApply.h"
#include "records/helper/ORVUMemberHelperForm.h"
#include "records/photos/tvnImage.h"

#include <QLabel>

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The folder for the saved pictures can be set through the environment; the system's temporary
// folder serves when the variable is not set.
QString GrabFolder() { return qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()); }

// Each test starts with clerk1 logged in and a screen open with no member on it.
class MemberScreenRoad : public MemberScreenFixture {
protected:
    void SetUp() override {
        MemberScreenFixture::SetUp();
        LoginAs("clerk1");
        screen = OpenScreen();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the screen
        // without checking it again.
        ASSERT_NE(screen, nullptr);
    }
    // The member found by the sound of "Smith" and chosen.
    void OpenSmith() {
        // The search reports the number of hits through this variable, and the hit named SMITH is
        // the one opened. A failed ASSERT leaves only this helper, which returns void for that
        // reason.
        int found = 0;
        ASSERT_TRUE(SearchBySound(screen, QStringLiteral("Smith"), QStringLiteral("SMITH"), &found));
        EXPECT_EQ(found, 2) << "SMITH and SMYTH sound alike";
        ASSERT_EQ(screen->MemberSDS->FieldByName("MEMBER_TABLE_ID")->AsInteger(), 11);
    }
    // Reads the text in the widget and not the field behind it, so a check through it covers what
    // the user sees.
    QString Shown(const char* edit) { return Control<TDBPictureEdit>(screen, edit)->text(); }

    // Set in SetUp and replaced by a test that closes the screen and opens another; the helpers
    // above work on whichever is current.
    TMemberForm* screen = nullptr;
};

TEST_F(MemberScreenRoad, AFreshScreenShowsNoMemberAndItsPagesAreDisabled) {
    EXPECT_FALSE(screen->FormActive);
    EXPECT_FALSE(screen->MainPageControl->isEnabled());
    EXPECT_FALSE(screen->SaveButton->isEnabled());
    EXPECT_TRUE(screen->FindButton->isEnabled());
    EXPECT_TRUE(screen->MemberSDS->SQL().join(" ").contains("Member_Table_ID = -1"));
}

TEST_F(MemberScreenRoad, SearchBySoundOpenChangeTheAddressAndSaveWithTheHiddenAudit) {
    OpenSmith();
    EXPECT_TRUE(screen->FormActive);
    EXPECT_EQ(Shown("LastNameEdit"), "Smith");
    EXPECT_EQ(Shown("Address1Edit"), "12 Main St");
    EXPECT_FALSE(screen->gbContact->isEnabled()) << "the Edit lock is closed after a search";

    screen->bbEdit->click();
    ASSERT_TRUE(screen->gbContact->isEnabled());
    Type(screen, "Address1Edit", "77 Pine Ct");
    Type(screen, "CityEdit", "Golden");
    EXPECT_TRUE(screen->SaveButton->isEnabled());
    screen->SaveButton->click();

    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "77 Pine Ct");
    EXPECT_EQ(MemberValue(11, "ADDRESS_1"), "77 PINE CT") << "the plain twin follows the mixed-case column";
    EXPECT_EQ(MemberValue(11, "CITY"), "GOLDEN");
    // The join drops an audit row that has no transaction, so the count of two also proves the
    // link. The order by field name puts the address at index 0 and the city at index 1; the
    // second index follows the select list, for example 3 for the member key.
    const auto audit = db_->Rows("select A.FIELD_NAME, A.OLD_VALUE, A.NEW_VALUE, T.MEMBER_TABLE_ID, T.ACTIVITY_CODE, "
                                 "T.TRANSACTION_NUMBER from AUTO_AUDIT A join MEMBER_TRANSACTION T "
                                 "on T.TRANSACTION_TABLE_ID = A.TRANSACTION_TABLE_ID order by A.FIELD_NAME");
    // The save also changed the plain columns ADDRESS_1 and CITY, yet only the two mixed-case
    // columns have audit rows.
    ASSERT_EQ(audit.size(), 2u) << "one row per audited field that changed";
    EXPECT_EQ(audit[0][0].toString(), "ADDRESS_1_MIXED");
    EXPECT_EQ(audit[0][1].toString(), "12 Main St");
    EXPECT_EQ(audit[0][2].toString(), "77 Pine Ct");
    EXPECT_EQ(audit[1][0].toString(), "CITY_MIXED");
    EXPECT_EQ(audit[1][3].toInt(), 11);
    EXPECT_EQ(audit[1][4].toString(), "CN");
    EXPECT_EQ(audit[1][5].toString(), "-999");
    // Both audit rows hang on one transaction, since they come from one save.
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 1);
    EXPECT_FALSE(screen->SaveButton->isEnabled());
    EXPECT_FALSE(screen->gbContact->isEnabled()) << "a save closes the Edit lock";
    EXPECT_EQ(Shown("Address1Edit"), "77 Pine Ct") << "the screen read the member again";
}

TEST_F(MemberScreenRoad, RevertBeforeSaveRestoresTheScreenAndWritesNothing) {
    OpenSmith();
    screen->bbEdit->click();
    Type(screen, "Address1Edit", "1 Other Way");
    ASSERT_TRUE(screen->RevertButton->isEnabled());
    screen->RevertButton->click();
    EXPECT_EQ(Shown("Address1Edit"), "12 Main St");
    // Nothing is pending after the revert, so there is nothing left to save.
    EXPECT_FALSE(screen->SaveButton->isEnabled());
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "12 Main St");
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 0);
}

TEST_F(MemberScreenRoad, ASaveWhoseSecondWriteFailsLeavesNothingWrittenAndTheChangesOnTheScreen) {
    // The terminator is switched to ^ so that the semicolons inside the trigger do not end the
    // statement early. The trigger refuses one value only, which lets the second try go through
    // with the trigger still in place.
    db_->ExecScript("SET TERM ^ ;\n"
                    "CREATE EXCEPTION E_UNION_REFUSED 'union row refused'^\n"
                    "CREATE TRIGGER REFUSE_UNION FOR MEMBER_UNION BEFORE UPDATE AS BEGIN "
                    "IF (NEW.PRIOR_LOCAL_CODE = '0099') THEN EXCEPTION E_UNION_REFUSED; END^\nSET TERM ; ^");
    OpenSmith();
    screen->bbEdit->click();
    Type(screen, "Address1Edit", "5 Failing Rd");
    // The prior local sits on another page, which has to be the current one before its edit can be
    // typed into.
    screen->MainPageControl->setCurrentWidget(screen->LocalTab);
    Type(screen, "PriorLocalEdit", "0099");
    // The failed save shows its error in a dialog, so an answer must be ready before the click.
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return TDialogAnswer{mrOk, {}}; });
    screen->SaveButton->click();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u) << "the error is shown once";
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains("union row refused"));
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "12 Main St") << "the member row written first was rolled back";
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 0) << "no orphan audit transaction";
    EXPECT_EQ(Count("AUTO_AUDIT"), 0);
    EXPECT_EQ(screen->MemberSDS->FieldByName("ADDRESS_1_MIXED")->AsString(), "5 Failing Rd");
    // The pending changes of both datasets may be cleared only once the whole save has succeeded.
    // Clearing the member's after its own write would lose the address when the union row is
    // refused.
    EXPECT_GT(screen->MemberSDS->ChangeCount(), 0) << "the changes wait for another try";
    EXPECT_GT(screen->MemberUnionBDS->ChangeCount(), 0);

    // Another try with a prior local the database takes.
    TDialogTestHook::Reset();
    // Only the prior local is typed again. The address still waits from the first try and has to
    // be written together with it.
    Type(screen, "PriorLocalEdit", "0077");
    screen->SaveButton->click();
    // A dialog here would be an unexpected error; its text becomes the failure message, and the
    // checks below still run.
    for (const TDialogRequest& shown : TDialogTestHook::Shown())
        ADD_FAILURE() << shown.text.toStdString();
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "5 Failing Rd");
    EXPECT_EQ(db_->Scalar("select PRIOR_LOCAL_CODE from MEMBER_UNION where MEMBER_TABLE_ID = 11").toString(), "0077");
    // One row and not two: the failed try left no audit behind.
    EXPECT_EQ(Count("AUTO_AUDIT where FIELD_NAME = 'ADDRESS_1_MIXED'"), 1);
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 1);
}

TEST_F(MemberScreenRoad, AnAuditThatCannotBeWrittenTakesTheMemberRowsBackWithIt) {
    // Refuses the audit insert for one new value, so the failure comes after the member row has
    // already been written in the same transaction.
    db_->ExecScript("SET TERM ^ ;\n"
                    "CREATE EXCEPTION E_AUDIT_REFUSED 'audit refused'^\n"
                    "CREATE TRIGGER REFUSE_AUDIT FOR AUTO_AUDIT BEFORE INSERT AS BEGIN "
                    "IF (NEW.NEW_VALUE = '6 Audit Way') THEN EXCEPTION E_AUDIT_REFUSED; END^\nSET TERM ; ^");
    OpenSmith();
    screen->bbEdit->click();
    Type(screen, "Address1Edit", "6 Audit Way");
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return TDialogAnswer{mrOk, {}}; });
    screen->SaveButton->click();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains("audit refused"));
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "12 Main St") << "written before the audit, rolled back with it";
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 0);
    EXPECT_EQ(Count("TRANSACTION_BATCH"), 0) << "nor the hidden audit batch made for it";

    TDialogTestHook::Reset();
    // The trigger lets this value pass, so the same screen can save without being opened again.
    Type(screen, "Address1Edit", "7 Audit Way");
    screen->SaveButton->click();
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "7 Audit Way");
    // The old value is the one stored in the database. The address of the failed try was never
    // saved and must not appear as the old value.
    EXPECT_EQ(Count("AUTO_AUDIT where OLD_VALUE = '12 Main St' and NEW_VALUE = '7 Audit Way'"), 1);
    // The batch made during the failed save was rolled back. A screen that went on using that
    // batch's key would write a transaction without a batch, and the join would count 0.
    EXPECT_EQ(Count("MEMBER_TRANSACTION T join TRANSACTION_BATCH B on B.TRANSACTION_BATCH_TABLE_ID = "
                    "T.TRANSACTION_BATCH_TABLE_ID"),
              1)
        << "the next save makes its batch again";
}

TEST_F(MemberScreenRoad, ClosingWithUnsavedChangesAsks) {
    OpenSmith();
    screen->bbEdit->click();
    Type(screen, "Address1Edit", "3 Kept Ln");
    // The answer is queued before close(), because the question is asked and answered inside that
    // call.
    TDialogTestHook::Push(mrCancel);
    screen->close();
    EXPECT_TRUE(screen->isVisible()) << "Cancel keeps the screen open";
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "12 Main St");

    TDialogTestHook::Push(mrNo);
    QPointer<QWidget> guard(screen);
    screen->close();
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "12 Main St") << "No discards";
    // The list of dialogs grows through the test, so the last entry is the question of the latest
    // close.
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Save changes?");

    // The old screen has been closed, so a new one takes its place for the third answer.
    screen = OpenScreen();
    OpenSmith();
    screen->bbEdit->click();
    // A different street from the discarded one, so a match in the database can only come from
    // this save.
    Type(screen, "Address1Edit", "3 Saved Ln");
    TDialogTestHook::Push(mrYes);
    screen->close();
    EXPECT_EQ(MemberValue(11, "ADDRESS_1_MIXED"), "3 Saved Ln") << "Yes saves";
    EXPECT_EQ(Count("AUTO_AUDIT where NEW_VALUE = '3 Saved Ln'"), 1) << "with the hidden audit";
}

TEST_F(MemberScreenRoad, SearchActionsAreTheFourOrAKey) {
    // A plain number is taken as the member's key, here the key of SMYTH.
    screen->GetMemberRecord("12");
    EXPECT_EQ(screen->MemberSDS->FieldByName("LAST_NAME")->AsString(), "SMYTH");
    screen->GetMemberRecord("NONE");
    EXPECT_FALSE(screen->HasRecords());
    // Anything that is not a key or a known action raises an error instead of becoming part of a
    // query. Two of these begin with a valid key, so the whole text has to be examined and not
    // just its start.
    for (const char* refused : {"12 or 1=1", "LAST_NAME=SMITH", "abc", "12;13"}) {
        EXPECT_THROW(screen->GetMemberRecord(refused), EDatabaseError) << refused;
        EXPECT_FALSE(screen->HasRecords()) << refused;
    }
    // The action is accepted in lower case here and in capitals below. The member key is a field
    // the search knows.
    screen->GetFormRecord("search", {"MEMBER_TABLE_ID=13"});
    EXPECT_EQ(screen->MemberSDS->FieldByName("LAST_NAME")->AsString(), "JONES");
    TDialogTestHook::Push(mrOk);
    // An unknown field is reported in a dialog and not as an exception, hence the answer queued
    // just above.
    screen->GetFormRecord("SEARCH", {"OTHER=1"});
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Missing correct search field information.");
}

TEST_F(MemberScreenRoad, PrevAndNextWalkTheMembersInNameOrder) {
    // The walk goes by name and not by key: JONES is 13, SMITH 11 and SMYTH 12.
    screen->NextButton->click();
    EXPECT_EQ(screen->MemberSDS->FieldByName("LAST_NAME")->AsString(), "JONES") << "no member: the first in order";
    screen->NextButton->click();
    EXPECT_EQ(screen->MemberSDS->FieldByName("LAST_NAME")->AsString(), "SMITH");
    screen->NextButton->click();
    // This press finds no further member. The single step back below reaches SMITH, so the extra
    // press did not move past the end.
    screen->NextButton->click();
    EXPECT_EQ(screen->MemberSDS->FieldByName("LAST_NAME")->AsString(), "SMYTH") << "the last stays the last";
    screen->PrevButton->click();
    EXPECT_EQ(screen->MemberSDS->FieldByName("LAST_NAME")->AsString(), "SMITH");
}

TEST_F(MemberScreenRoad, PlainInsertWritesTheNewMemberWithItsSatellites) {
    screen->InsertButton->click();
    ASSERT_EQ(screen->MemberSDS->State(), dsInsert);
    // The key is already known while the row is still being inserted. It is read here because the
    // checks after the save look up the new member's rows by it.
    const int key = screen->MemberSDS->FieldByName("MEMBER_TABLE_ID")->AsInteger();
    EXPECT_GT(key, 0) << "the key comes from the generator";
    EXPECT_EQ(screen->MemberSDS->FieldByName("INACTIVE_RECORD")->AsString(), "F");
    EXPECT_TRUE(screen->gbBasic->isEnabled()) << "the new row is open for typing";
    // Typed without pressing Edit first, unlike a change to an existing member.
    Type(screen, "LastNameEdit", "Nguyen");
    Type(screen, "FirstNameEdit", "Lan");
    screen->SaveButton->click();
    EXPECT_EQ(MemberValue(key, "LAST_NAME"), "NGUYEN");
    // One save has to create the row in each of the three side tables as well, although nothing
    // was typed for them.
    EXPECT_EQ(Count(QStringLiteral("MEMBER_UNION where MEMBER_TABLE_ID = %1").arg(key)), 1);
    EXPECT_EQ(Count(QStringLiteral("MEMBER_OTHER where MEMBER_TABLE_ID = %1 and BAD_ADDRESS = 'F'").arg(key)), 1);
    EXPECT_EQ(Count(QStringLiteral("MEMBER_CUSTOM where MEMBER_TABLE_ID = %1").arg(key)), 1);
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 0) << "an insert is not audited as a change";
}

TEST_F(MemberScreenRoad, APhoneWithoutTypeOrNumberIsRefused) {
    OpenSmith();
    screen->bbEdit->click();
    TDataSet& phones = *screen->MemberPhoneBDS;
    phones.Insert();
    EXPECT_EQ(phones.FieldByName("MEMBER_TABLE_ID")->AsInteger(), 11);
    // Two blanks count as no type at all, so the check cannot be passed by typing spaces.
    phones.FieldByName("PHONE_TYPE")->SetAsString("  ");
    phones.FieldByName("PHONE_NUMBER")->SetAsString("(303) 555-0101");
    // Caught by hand and not with EXPECT_THROW, because the message is checked too. FAIL() ends
    // the test if Post is accepted.
    try {
        phones.Post();
        FAIL() << "posted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Phone type and phone number are required fields.");
    }
    // The refused row is still in insert state, so the field is corrected and the same row is
    // posted again. The blanks around CELL are gone in the stored value.
    phones.FieldByName("PHONE_TYPE")->SetAsString(" CELL ");
    phones.Post();
    ASSERT_TRUE(screen->SaveButton->isEnabled());
    screen->SaveButton->click();
    EXPECT_EQ(db_->Scalar("select PHONE_TYPE from MEMBER_PHONE where MEMBER_TABLE_ID = 11").toString(), "CELL");
}

TEST_F(MemberScreenRoad, TheScreenGrabbedToAPicture) {
    OpenSmith();
    screen->bbEdit->click();
    screen->resize(1100, 760);
    // Lets the pending resize and layout events run, so that the picture shows the screen at its
    // new size.
    QApplication::processEvents();
    const QImage picture = screen->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // Only the saving is checked; the picture itself is there to be looked at.
    EXPECT_TRUE(picture.save(GrabFolder() + "/member-screen.png"));
}

// The photo page shows the member's photo from the photo folder, fitted to the page.
class MemberScreenPhoto : public MemberScreenFixture {
protected:
    void SetUp() override {
        MemberScreenFixture::SetUp();
        options_["UsePhotoID"] = "True";
        options_["PhotoStorageDirectory"] = photos.path();
        // Twice as wide as high, the shape that the test below expects to find again after the
        // fitting.
        QImage photo(1200, 600, QImage::Format_RGB32);
        photo.fill(QColor(40, 90, 160));
        QPainter painter(&photo);
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("Sans"), 60));
        painter.drawText(photo.rect(), Qt::AlignCenter, QStringLiteral("John Smith"));
        // Painting is ended before the image is saved, so that the file holds the finished
        // drawing.
        painter.end();
        // The office does not encipher its numbers here, so member 11's photo file is named by the
        // member number.
        ASSERT_TRUE(photo.save(photos.filePath("123-45-6789.jpg")));
        LoginAs("clerk1");
    }
    // Deletes its folder when destroyed; as a member of the fixture it lasts for the whole test.
    QTemporaryDir photos;
};

TEST_F(MemberScreenPhoto, ThePhotoShowsFittedToItsPage) {
    TMemberForm* screen = OpenScreen();
    screen->resize(1100, 760);
    screen->GetMemberRecord("11");
    screen->MainPageControl->setCurrentWidget(screen->PhotoIDTabSheet);
    QApplication::processEvents();
    // Called once the events have run, because the fitting depends on the final size of the page.
    screen->Helper->IMHAdjustBitmapSize();
    ASSERT_TRUE(screen->PhotoID->HasPicture());
    EXPECT_TRUE(screen->NoValidPhotoLabel->isHidden());
    const QRect fitted = screen->PhotoID->geometry();
    const QSize page = screen->PhotoIDTabSheet->size();
    // At least 50 pixels stay free in each direction. On a page of 1000 by 700, for example, the
    // limits are 950 by 650, and a photo of this shape could be at most 950 by 475.
    EXPECT_LE(fitted.width(), page.width() - 50);
    EXPECT_LE(fitted.height(), page.height() - 50);
    // The cast avoids integer division, and the tolerance allows for whole pixels: 901 by 450
    // gives 2.002.
    EXPECT_NEAR(double(fitted.width()) / fitted.height(), 2.0, 0.02) << "the photo keeps its shape";
    const QImage picture = screen->grab().toImage();
    EXPECT_TRUE(picture.save(GrabFolder() + "/member-photo-page.png"));

    // Moving on to a member without a photo must clear the one just shown, so that it is not taken
    // for the new member's.
    screen->GetMemberRecord("12");
    EXPECT_FALSE(screen->PhotoID->HasPicture()) << "a member without a photo file";
    EXPECT_FALSE(screen->NoValidPhotoLabel->isHidden());
}

}  // namespace
