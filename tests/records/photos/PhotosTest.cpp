// Photos: the picture file's name from a record's key (a key that reaches outside the photo folder
// is refused), fitting a picture to its box without distorting it, and the image display helper's
// choice of file, button and configuration errors.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/TypedFields.h"
#include "records/photos/PhotoDisplayForm.h"
#include "records/photos/PhotoFileName.h"
#include "records/photos/tvnImage.h"
#include "records/photos/tvnImageDisplayHelper.h"
#include "support/ModalDialogDriver.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// PhotoFileBaseName answers twice, by its result and by the name it writes, and both are checked
// for each key. Spaces at the ends are trimmed, so " 1234 " gives "1234". A slash of either kind
// refuses the key, as do "." and "..", and a key of blanks counts as empty.
TEST(PhotoFileName, AKeyThatCouldNameAFileElsewhereIsRefused) {
    struct Case {
        const char* key;
        const char* name;  // nullptr: refused
    } cases[] = {
        {"1234", "1234"},        {" 1234 ", "1234"},     {"000-00-1234", "000-00-1234"},
        {"../1234", nullptr},    {"..\\1234", nullptr},  {"a/b", nullptr},
        {"/etc/passwd", nullptr}, {".", nullptr},        {"..", nullptr},
        {"", nullptr},           {"   ", nullptr},
    };
    for (const Case& c : cases) {
        // The name starts out as "stale" so that a refusal which merely left it untouched would
        // fail: a refused key has to come back with an empty name as well as false.
        QString name = QStringLiteral("stale");
        const bool accepted = PhotoFileBaseName(QString::fromLatin1(c.key), name);
        EXPECT_EQ(accepted, c.name != nullptr) << c.key;
        EXPECT_EQ(name, c.name ? QString::fromLatin1(c.name) : QString()) << c.key;
    }
    // This key can't go in the table, because fromLatin1 on a char pointer stops at the first zero
    // character and would see a harmless "12".
    QString name;
    EXPECT_FALSE(PhotoFileBaseName(QStringLiteral("12") + QChar(0) + QStringLiteral("34"), name));
}

TEST(FitImageToBox, KeepsSmallPicturesAndShrinksLargeOnesInProportion) {
    // A picture that fits keeps its size and is centred: 200x100 in 400x400 leaves 200 and 300
    // over, hence left 100 and top 150. Otherwise the tighter side sets the scale: 1000x500 in
    // 300x200 allows 0.3 across and 0.4 down, so 0.3 gives 300x150 with top 25. For 399x600 just
    // the height is too large; 400/600 gives 266x400 with left 67.
    struct Case {
        int pictureW, pictureH, boxW, boxH;
        QRect expected;
    } cases[] = {
        {200, 100, 400, 400, QRect(100, 150, 200, 100)},  // smaller both ways: own size, centred
        {800, 400, 400, 400, QRect(0, 100, 400, 200)},    // wide
        {400, 800, 400, 400, QRect(100, 0, 200, 400)},    // tall
        {400, 400, 400, 400, QRect(0, 0, 400, 400)},      // exactly the box
        {1000, 500, 300, 200, QRect(0, 25, 300, 150)},    // wider than the box's shape
        {399, 600, 400, 400, QRect(67, 0, 266, 400)},     // one side too large
    };
    QWidget box;
    for (const Case& c : cases) {
        // The image is a child of the box but lives on the stack, so it must be destroyed before
        // its parent; otherwise the box would delete it a second time.
        TtvnImage image(&box);
        QImage picture(c.pictureW, c.pictureH, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        image.SetPicture(picture);
        FitImageToBox(c.boxW, c.boxH, &image);
        EXPECT_EQ(image.geometry(), c.expected) << c.pictureW << "x" << c.pictureH << " in " << c.boxW << "x" << c.boxH;
        EXPECT_TRUE(image.Stretch());
        const double pictureAspect = double(c.pictureW) / c.pictureH;
        // The rows above divide out exactly (399/600 and 266/400 are both 0.665); the tolerance
        // leaves room for sizes rounded to whole pixels.
        EXPECT_NEAR(double(image.width()) / image.height(), pictureAspect, 0.01) << "the aspect is kept";
    }
}

// Wires a helper to three member rows and leaves it inactive, with the cursor on 1234. A test
// writes the picture files it needs first, then either asks for the file name directly or calls
// SetActive and watches the button.
class ImageDisplayHelper : public ::testing::Test {
protected:
    void SetUp() override {
        members.AddField<TStringField>(QStringLiteral("MEMBER_ID"))->SetSize(11);
        members.CreateDataSet();
        for (const char* id : {"1234", "../1234", "5678"})
            members.AppendRecord({QString::fromLatin1(id)});
        // Appending leaves the cursor on the last row, and the tests count on starting at 1234.
        members.First();
        source.SetDataSet(&members);
        helper.DataSource = &source;
        helper.DataField = QStringLiteral("MEMBER_ID");
        helper.Caption = QStringLiteral("Member Photo");
        helper.DefaultExtension = QStringLiteral("bmp");
        helper.AdjustCaption = true;
        helper.SetDisplayButton(&button);
        // The photo folder sits one level below the temporary folder, so that "../1234" can point
        // at a real file outside it.
        folder = dir.filePath(QStringLiteral("photos"));
        QDir().mkpath(folder);
        helper.Folder = folder;
    }
    // The height is fixed and the width differs from file to file, so a loaded picture can be
    // recognised by its width. A failed save ends this function but not the calling test.
    void Picture(const QString& name, int width, const char* format = nullptr) {
        QImage picture(width, 50, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(name, format)) << name.toStdString();
    }
    QString InFolder(const char* name) { return folder + u'/' + QLatin1String(name); }

    QTemporaryDir dir;
    QString folder;
    // The helper holds pointers to the source and the button, and the source to the dataset.
    // Members are destroyed in reverse order, so each user has to stay declared after what it
    // uses.
    TClientDataSet members;
    TDataSource source;
    QPushButton button;
    TtvnImageDisplayHelper helper;
};

TEST_F(ImageDisplayHelper, TheDefaultExtensionFirstThenTheOthersInTurn) {
    Picture(InFolder("1234.jpg"), 30, "JPG");
    Picture(InFolder("1234.bmp"), 40, "BMP");
    // The lookup works without SetActive and goes by the files present at the time of the call,
    // which is why removing the bmp below changes the answer.
    EXPECT_EQ(helper.GetFullFilename(), InFolder("1234.bmp"));
    QFile::remove(InFolder("1234.bmp"));
    Picture(InFolder("1234.jpeg"), 50, "JPG");
    EXPECT_EQ(helper.GetFullFilename(), InFolder("1234.jpg")) << "jpg comes before jpeg";
    helper.LoadPicture();
    EXPECT_EQ(helper.Picture().width(), 30);
    helper.Folder = folder + u'/';
    EXPECT_EQ(helper.GetFullFilename(), InFolder("1234.jpg")) << "a trailing separator is not doubled";
}

TEST_F(ImageDisplayHelper, TheButtonSaysWhetherThereIsAPhoto) {
    Picture(InFolder("1234.bmp"), 40, "BMP");
    helper.SetActive(true);
    EXPECT_EQ(button.text(), "Show Member Photo");
    EXPECT_TRUE(button.isEnabled());
    // Moving the cursor is enough to update the button; the helper hears of it through the data
    // source.
    members.Last();
    EXPECT_EQ(button.text(), "No Member Photo") << "5678 has no file";
    EXPECT_FALSE(button.isEnabled());
    // Back on 1234 the button is enabled again but keeps the text of the row before, which shows
    // that the caption was left alone.
    helper.AdjustCaption = false;
    members.First();
    EXPECT_EQ(button.text(), "No Member Photo") << "without AdjustCaption only the enabled state follows";
    EXPECT_TRUE(button.isEnabled());
}

TEST_F(ImageDisplayHelper, AKeyHoldingAParentFolderNamesNoPicture) {
    // With this file in place, joining folder and key would find a picture, so an empty file name
    // can come only from the key being refused.
    Picture(dir.filePath(QStringLiteral("1234.bmp")), 40, "BMP");  // beside the photo folder, not in it
    members.Next();
    ASSERT_EQ(members.FieldByName(QStringLiteral("MEMBER_ID"))->AsString(), "../1234");
    EXPECT_TRUE(helper.GetFullFilename().isEmpty());
    helper.SetActive(true);
    EXPECT_FALSE(button.isEnabled());
}

TEST_F(ImageDisplayHelper, MetafilesAreNotShownAndSaySo) {
    QFile metafile(InFolder("1234.emf"));
    ASSERT_TRUE(metafile.open(QIODevice::WriteOnly));
    metafile.write("not a picture Qt can read");
    metafile.close();
    // The lookup returns no name, just as for a missing file; LastProblem is what tells the two
    // apart, and the button passes the reason on in its tooltip.
    EXPECT_TRUE(helper.GetFullFilename().isEmpty());
    EXPECT_TRUE(helper.LastProblem().contains(".emf"));
    helper.SetActive(true);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(button.toolTip().contains("cannot be shown on this system"));
    EXPECT_FALSE(TPhotoDisplayForm::OpenDialogFilter().contains("emf"));
    EXPECT_FALSE(TPhotoDisplayForm::OpenDialogFilter().contains("wmf"));
}

TEST_F(ImageDisplayHelper, ConfigurationErrorsAreRaisedWhenActivated) {
    TDataSource empty;
    // Every case spoils one setting of a helper that is otherwise complete. The change is made
    // outside the try block, so the error has to come from SetActive and not from the assignment.
    struct Case {
        std::function<void(TtvnImageDisplayHelper&)> setUp;
        const char* message;
    } cases[] = {
        {[](TtvnImageDisplayHelper& h) { h.DataSource = nullptr; }, "TtvnImageDisplayHelper must have a datasource"},
        {[&](TtvnImageDisplayHelper& h) { h.DataSource = &empty; },
         "TtvnImageDisplayHelper must have a dataset connected to the datasource"},
        {[](TtvnImageDisplayHelper& h) { h.DataField.clear(); }, "TtvnImageDisplayHelper must have a datafield"},
        {[](TtvnImageDisplayHelper& h) { h.DataField = QStringLiteral("NO_SUCH"); },
         "TtvnImageDisplayHelper Datafield is not an actual field name"},
        {[](TtvnImageDisplayHelper& h) { h.SetDisplayMode(dmAuto); }, "TtvnImageDisplayHelper needs Image for Auto mode."},
    };
    for (const Case& c : cases) {
        TtvnImageDisplayHelper other;
        other.DataSource = &source;
        other.DataField = QStringLiteral("MEMBER_ID");
        c.setUp(other);
        try {
            other.SetActive(true);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const EImageDisplayHelperError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
}

TEST_F(ImageDisplayHelper, AutomaticModeKeepsThePictureOfTheCurrentRow) {
    Picture(InFolder("5678.jpg"), 70, "JPG");
    TtvnImage image;
    // The image is set before activation because automatic mode without one is a configuration
    // error. The first row, 1234, has no file here, so the image stays empty until the cursor
    // reaches 5678.
    helper.SetImage(&image);
    helper.SetDisplayMode(dmAuto);
    helper.SetActive(true);
    EXPECT_FALSE(image.HasPicture());
    EXPECT_TRUE(button.isHidden());
    members.Last();
    ASSERT_TRUE(image.HasPicture());
    EXPECT_EQ(image.Picture().width(), 70);
}

TEST_F(ImageDisplayHelper, TheButtonShowsThePictureFittedInItsWindow) {
    Picture(InFolder("1234.bmp"), 120, "BMP");
    helper.SetActive(true);
    bool shown = false;
    // The callback is registered before the click, since the click doesn't return while the dialog
    // is open; the callback has to close it. The flag catches the case where no dialog appears and
    // the checks inside never run.
    modal_dialogs::WhenModal<TPhotoDisplayForm>([&](TPhotoDisplayForm* form) {
        shown = true;
        EXPECT_EQ(form->windowTitle(), "Member Photo");
        EXPECT_EQ(form->PhotoMode(), pmImage);
        EXPECT_FALSE(form->PasteButton->isVisible());
        EXPECT_TRUE(form->LoadButton->isVisible());
        EXPECT_EQ(form->Image->size(), QSize(120, 50)) << "a small picture keeps its size";
        form->CloseButton->click();
    });
    button.click();
    EXPECT_TRUE(shown);
}

}  // namespace
