// The member's ID photo stored under the member's own name in the one photo folder, the member photo
// document, and the link between a document and the member's last membership activity.
#include "records/documents/DocumentsFixture.h"

#include "components/grid/tvnDBGrid.h"
#include "records/entry/RecordScreenHost.h"
#include "records/helper/ORVUMemberHelperForm.h"
#include "records/photos/tvnImage.h"
#include "support/SecondAttachment.h"

#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

namespace {

// The photo folder is only named here, not created, so a test that needs a file in it beforehand
// makes the folder itself.
class MemberPhotos : public DocumentsFixture {
protected:
    void SetUp() override {
        DocumentsFixture::SetUp();
        options_["UsePhotoID"] = "True";
        photos_ = dir_.path() + "/photos";
        options_["PhotoStorageDirectory"] = photos_;
    }
    // Saves a one-colour picture of 30 by 40 pixels among the source files. QImage::save is given
    // no format, so the extension in the name decides it: "old.bmp" becomes a BMP, "a.jpg" a JPEG.
    // A failed save is reported, but the path is still returned.
    QString Picture(const QString& name, Qt::GlobalColor colour) {
        QImage picture(30, 40, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = sources_ + u'/' + name;
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    // QDir::Files leaves subfolders out, so the Temp working folder is not counted. A folder that
    // does not exist gives an empty list.
    QStringList PhotoFiles() const { return QDir(photos_).entryList(QDir::Files, QDir::Name); }
    QString photos_;
};

class EncipheringOffice : public TRecordScreenHost {
public:
    bool EncryptedSSN() override { return true; }
};

TEST_F(MemberPhotos, AJpgOverACardsBmpLeavesOneFile) {
    db_->Exec("update MEMBER set CARD_NUMBER = 'C77' where MEMBER_TABLE_ID = 11");
    QDir().mkpath(photos_);
    // The old photo has the same base name but another extension, so saving C77.jpg does not
    // overwrite it. Unless the add removes it, the member ends up with two photos.
    ASSERT_TRUE(QImage(Picture("old.bmp", Qt::red)).save(photos_ + "/C77.bmp"));
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    // The picked file's name has nothing of the member in it, so C77.jpg can only have come from
    // the card number.
    host_.Next = {Picture("any name.jpg", Qt::green)};
    screen->AddPhotoButton->click();
    EXPECT_EQ(PhotoFiles(), QStringList{"C77.jpg"});
    ASSERT_TRUE(screen->PhotoID->HasPicture());
    // The old picture was pure red, with a green part of 0, so 255 proves that the new picture is
    // the one shown.
    EXPECT_EQ(screen->PhotoID->Picture().pixelColor(0, 0).green(), 255);
    EXPECT_TRUE(QDir(photos_ + "/Temp").isEmpty()) << "nothing left in the working folder";
    screen->RemovePhotoButton->click();
    EXPECT_TRUE(PhotoFiles().isEmpty());
    EXPECT_FALSE(screen->PhotoID->HasPicture());
}

TEST_F(MemberPhotos, SharedCardNumbersAndMaskedIdsNeverNameAPhoto) {
    // Both members get the same card number. If it named the files, the second photo would be
    // stored as TEMP.jpg over the first.
    db_->Exec("update MEMBER set CARD_NUMBER = 'TEMP' where MEMBER_TABLE_ID in (11, 12)");
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    screen->Helper->AddPhoto(Picture("a.jpg", Qt::red));
    screen->GetMemberRecord("12");
    screen->Helper->AddPhoto(Picture("b.jpg", Qt::blue));
    EXPECT_EQ(PhotoFiles(), (QStringList{"123-45-6789.jpg", "234-56-7890.jpg"})) << "each by its own id, not TEMP";

    // An enciphering office's ids are masked and shared: with a shared card too, nothing names a photo.
    EncipheringOffice office;
    // The host is a local object, so its address has to be taken back before the test returns. The
    // reset therefore comes before the next ASSERT, which would leave the function early on
    // failure.
    SetRecordScreenHost(&office);
    screen->GetMemberRecord("11");
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(screen->Helper->AddPhoto(Picture("c.jpg", Qt::green)));
    SetRecordScreenHost(nullptr);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(Messages().first().contains("No photo was stored")) << Messages().first().toStdString();
    // These are the two photos stored earlier: the refused one neither added a file nor replaced
    // one.
    EXPECT_EQ(PhotoFiles().size(), 2);
}

TEST_F(MemberPhotos, WithoutAPhotoFolderOptionAddShowAndRemoveUseTheMainFoldersPhotos) {
    // Undoes what SetUp set. With an empty photo folder option, the path is built from the main
    // folder plus "Photos".
    options_["PhotoStorageDirectory"] = "";
    options_["OstrivoMainDir"] = dir_.path() + "/main";
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->Helper->AddPhoto(Picture("p.jpg", Qt::green)));
    const QString stored = dir_.path() + "/main/Photos/123-45-6789.jpg";
    EXPECT_TRUE(QFileInfo::exists(stored));
    // Going to another member and back makes the screen look for the photo again, so the check
    // below does not merely see the picture left over from adding it.
    screen->GetMemberRecord("12");
    screen->GetMemberRecord("11");
    EXPECT_TRUE(screen->PhotoID->HasPicture()) << "shown from the same folder";
    screen->RemovePhotoButton->click();
    EXPECT_FALSE(QFileInfo::exists(stored)) << "removed from the same folder";
}

TEST_F(MemberPhotos, ADroppedPhotoIsAlsoTheMemberPhotoDocument) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    const QString dropped = Picture("portrait.jpg", Qt::green);
    // One drop has two results: a file named after the member's id in the photo folder, and a
    // document row that keeps the file's own name.
    screen->Helper->IMHDragPhoto(dropped);
    EXPECT_TRUE(QFileInfo::exists(photos_ + "/123-45-6789.jpg"));
    EXPECT_EQ(Documents("DOCUMENT_TYPE_CODE = 'Member Photo' and FILE_NAME = 'portrait.jpg'"), 1);
    // A second one is refused: the member already has a photo document.
    TDialogTestHook::Push(mrOk);
    // The picture has an accepted extension, so only the existing photo document can be the reason
    // for the refusal.
    EXPECT_FALSE(screen->DocumentManager->AddMeAPhotoFile(Picture("second.jpg", Qt::red), photos_));
    EXPECT_TRUE(Messages().last().startsWith("A photo file for this member has already been recorded"));
    TDialogTestHook::Push(mrOk);
    // Both reasons for refusal apply here, as the member still has a photo document. The message
    // shows that the extension is checked first.
    EXPECT_FALSE(screen->DocumentManager->AddMeAPhotoFile(sources_ + "/notes.txt", photos_));
    EXPECT_EQ(Messages().last(), "Only image files with .JPG or .BMP extensions are excepted as photos");
}

// Gives member 11 one membership activity, transaction 77, for the tests to link documents to.
class DocumentLinks : public DocumentsFixture {
protected:
    void SetUp() override {
        DocumentsFixture::SetUp();
        db_->Exec("insert into ACTIVITY_TYPE (ACTIVITY_CODE, DESCRIPTION) values ('RI', 'Reinstatement')");
        db_->Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD, RECONCILED) "
                  "values (7, 'APR', '2024-04-30', 'F')");
        // The row is not voided and has a display code. The procedure tests for the last
        // membership activity pass over transactions that fail either condition.
        db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
                  "TRANSACTION_DATE, EFFECTIVE_DATE, ACTIVITY_CODE, DISPLAY_CODE, TRANSACTION_NUMBER, VOIDED) "
                  "values (77, 11, 7, '2024-04-02', '2024-04-30', 'RI', 'I', '1', 'F')");
    }
};

TEST_F(DocumentLinks, ADocumentLinksToTheLastActivityAndUnlinks) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    // Answers are queued before the call that asks. Adding a file already offers the link, so No
    // is needed to start with an unlinked document.
    TDialogTestHook::Push(mrNo);  // not related to the pending activity
    documents.AddFiles({Source("form.pdf")});
    ASSERT_EQ(Documents("TRANSACTION_TABLE_ID is null"), 1) << Messages().join("|").toStdString();
    EXPECT_TRUE(Messages().first().startsWith("Is this document related to the ORVU membership activity: Reinstatement"));

    TDialogTestHook::Push(mrYes);
    screen->LinkDocumentAction->trigger();
    EXPECT_EQ(Documents("TRANSACTION_TABLE_ID = 77"), 1) << Messages().join("|").toStdString();
    EXPECT_TRUE(Messages().last().startsWith("Last membership activity: Reinstatement"));
    // The database was checked above; this checks that the screen's own table shows the change
    // too.
    EXPECT_EQ(documents.DocumentTable()->FieldByName("ACTIVITY_LINK")->AsString(), "YES");
    TtvnDBGrid& grid = *documents.DocumentGrid;
    // The column is found by field name, so the test does not depend on column order. The check
    // that follows stops the test before a missing column is used as an index.
    const int linkColumn = grid.ColumnOfFieldName("ACTIVITY_LINK");
    ASSERT_GE(linkColumn, 0);
    EXPECT_EQ(grid.model()->index(0, linkColumn).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));

    // Linking again asks first, and No must leave the stored link to 77 as it was.
    TDialogTestHook::Push(mrNo);
    screen->LinkDocumentAction->trigger();
    EXPECT_TRUE(Messages().last().startsWith("This document is already linked to a Membership Activity."));
    EXPECT_EQ(Documents("TRANSACTION_TABLE_ID = 77"), 1);

    TDialogTestHook::Push(mrYes);
    screen->UnlinkDocumentAction->trigger();
    EXPECT_EQ(Messages().last(),
              "This will remove the link between this document and the associated membership activity, continue?");
    EXPECT_EQ(Documents("TRANSACTION_TABLE_ID is null"), 1);
    EXPECT_NE(grid.model()->index(0, linkColumn).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    // With no link left there is nothing to confirm, so the same action now shows only a notice,
    // answered with OK.
    TDialogTestHook::Push(mrOk);
    screen->UnlinkDocumentAction->trigger();
    EXPECT_EQ(Messages().last(), "This document is not currently linked to any activity");

    TDialogTestHook::Push(mrOk);
    screen->EmailDocumentAction->trigger();
    EXPECT_TRUE(Messages().last().contains("e-mail screen")) << Messages().last().toStdString();
    EXPECT_TRUE(Messages().last().endsWith("is not in this build yet."));
}

} // namespace

namespace {

TEST_F(MemberPhotos, ADocumentPhotoDroppedOnItsControlIsRecordedAndShown) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    // The boxes own the labels created on them and delete them at the end of the test. The second
    // box is half the size of the first, so each image has its own limit to fit.
    QWidget box1, box2;
    box1.resize(60, 80);
    box2.resize(30, 40);
    auto* image1 = new QLabel(&box1);
    auto* image2 = new QLabel(&box2);
    auto* problem1 = new QLabel(&box1);
    auto* problem2 = new QLabel(&box2);
    QLabel dropOn;
    // The flag, manager and controls are assigned before SetupPhotoDrop, which prepares the drop
    // control for them.
    screen->DoDocumentPhotos = true;
    screen->PhotoDocumentManager = screen->DocumentManager;
    screen->PhotoDropWinControl = &dropOn;
    screen->DocPhotoImage1 = image1;
    screen->DocPhotoImage2 = image2;
    screen->PhotoErrorMessageLabel1 = problem1;
    screen->PhotoErrorMessageLabel2 = problem2;
    screen->SetupPhotoDrop();
    EXPECT_TRUE(dropOn.acceptDrops());
    // Calls the drop's handler directly, without a real drag.
    screen->PhotoDropped(Picture("badge.jpg", Qt::green));
    EXPECT_EQ(Documents("DOCUMENT_TYPE_CODE = 'Member Photo' and FILE_NAME = 'badge.jpg'"), 1);
    // Here the stored file keeps its own name, unlike a photo stored under the member's id.
    EXPECT_TRUE(QFileInfo::exists(photos_ + "/badge.jpg"));
    EXPECT_FALSE(image1->pixmap().isNull()) << problem1->text().toStdString();
    EXPECT_FALSE(image2->pixmap().isNull());
    EXPECT_LE(image2->width(), 30) << "fitted to its own box";
    // The boxes are never shown, so isVisible would be false in any case. isVisibleTo tells
    // whether the label itself was hidden within its box.
    EXPECT_FALSE(problem1->isVisibleTo(&box1));
    // Turned off while the local boxes and labels still exist, because the screen holds their
    // addresses.
    screen->DoDocumentPhotos = false;
}

} // namespace

namespace {

TEST_F(DocumentLinks, AnActivityLinkedElsewhereWhileTheUserWasAskedIsNotLinkedTwice) {
    // A second, unlinked document of the same member, there for the other workstation to link
    // during the test.
    db_->Exec("insert into DOCUMENT (DOCUMENT_TABLE_ID, MEMBER_TABLE_ID, DOCUMENT_PATH, FILE_NAME) values (5, 11, 'x/', 'other.pdf')");
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    TDialogTestHook::Push(mrNo);
    documents.AddFiles({Source("mine.pdf")});
    // The member now has two documents, and the link action works on the current row, so the right
    // one must be selected first.
    ASSERT_TRUE(documents.DocumentTable()->Locate("FILE_NAME", "mine.pdf"));
    // The handler runs while the question is open, which puts the competing change exactly between
    // asking and answering.
    TDialogTestHook::SetHandler([this](const TDialogRequest& request) -> std::optional<TDialogAnswer> {
        if (request.text.startsWith("Last membership activity")) {
            // The other workstation links its document while this user reads the question.
            SecondAttachment second(db_->Path());
            second.Rows("update DOCUMENT set TRANSACTION_TABLE_ID = 77 where DOCUMENT_TABLE_ID = 5");
            // The user agrees only after the other link is stored, so a check made before the
            // question is out of date. The action has to look again before it writes.
            return TDialogAnswer{mrYes, {}};
        }
        // Answers the other dialogs, including the refusal that follows.
        return TDialogAnswer{mrOk, {}};
    });
    screen->LinkDocumentAction->trigger();
    EXPECT_TRUE(Messages().last().startsWith("A pending membership activity has already been linked to a different "
                                             "document."))
        << Messages().join("|").toStdString();
    EXPECT_EQ(Documents("TRANSACTION_TABLE_ID = 77"), 1) << "only the other workstation's";
    EXPECT_EQ(Documents("FILE_NAME = 'mine.pdf' and TRANSACTION_TABLE_ID is null"), 1);
}

} // namespace
