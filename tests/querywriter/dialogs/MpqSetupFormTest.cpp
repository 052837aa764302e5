// The page setup through its widgets: page sizes and orientation, the label layout and its check, the
// conversions between standard and label reports, and the label stock file.
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/controls/MpqPageControl.h"
#include "querywriter/controls/MpqSpinEdit.h"
#include "querywriter/dialogs/MpqSetupForm.h"
#include "querywriter/dialogs/MrwLabelForm.h"
#include "querywriter/dialogs/MrwLabelStock.h"
#include "SetupTestDocument.h"

#include <QComboBox>
#include <QGroupBox>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// One record as the test describes it. The values stand in file order: top margin, left margin,
// label height and label width come first. WriteStock turns each entry into bytes.
struct TStock {
    int category;
    QByteArray name;
    float values[6];
    int across, down;
};

// Writes a label stock file of 63-byte records.
void WriteStock(const QString& fileName, const std::vector<TStock>& stock) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const auto& s : stock) {
        // The record starts as zeros, so the bytes behind a short name are defined and every
        // record has the same length.
        QByteArray record(63, '\0');
        record[0] = static_cast<char>(s.category);
        // The name is stored with its length in front: the length in byte 1 and the characters
        // from byte 2. It has to end before byte 37, where the numbers begin, so 35 characters are
        // the limit.
        record[1] = static_cast<char>(s.name.size());
        std::memcpy(record.data() + 2, s.name.constData(), static_cast<std::size_t>(s.name.size()));
        for (int i = 0; i < 6; ++i) {
            quint32 raw;
            std::memcpy(&raw, &s.values[i], 4);
            // The float's bits are copied into an integer and written in little-endian order, so
            // the file is the same on any host. The six values fill bytes 37 to 60 (the last
            // starts at 37 + 4 * 5 = 57), and the two counts follow in 61 and 62.
            qToLittleEndian<quint32>(raw, record.data() + 37 + 4 * i);
        }
        record[61] = static_cast<char>(s.across);
        record[62] = static_cast<char>(s.down);
        file.write(record);
    }
}

// The record of category 1 stands between the two of category 0, so reading one category has to
// skip a record and carry on behind it.
const std::vector<TStock> kStock = {
    {0, "5160 Address", {0.5f, 0.1875f, 1.0f, 2.625f, 0.125f, 0.0f}, 3, 10},
    {1, "5267 Return Address", {0.5f, 0.3f, 0.5f, 1.75f, 0.3f, 0.0f}, 4, 20},
    {0, "5163 Shipping", {0.5f, 0.156f, 2.0f, 4.0f, 0.188f, 0.0f}, 2, 5},
};

// Gives each test a setup form, a stock file in a temporary folder and a scope for scripted
// message boxes. dialogs_ is declared before form_, so it is destroyed after the form.
class MpqSetup : public ::testing::Test {
protected:
    void SetUp() override {
        // Numbers are compared as text in these tests, so the decimal separator must not depend on
        // the machine.
        QLocale::setDefault(QLocale::c());
        // SearchFolders() returns a reference to a list that outlives the test. It is saved here
        // and put back in TearDown, or later tests would look in a deleted folder.
        savedFolders_ = TfrmMrwLabel::SearchFolders();
        TfrmMrwLabel::SearchFolders() = {folder_.path()};
        WriteStock(folder_.filePath("MrwLabel.mlf"), kStock);
    }
    void TearDown() override { TfrmMrwLabel::SearchFolders() = savedFolders_; }

    void Open(TSetupTestDocument& document) {
        // LoadValues reads from the document, so the pointer has to be set first.
        form_.PowerQuery = &document;
        form_.LoadValues();
    }
    void SelectTab(const QString& caption) {
        const int index = static_cast<int>(form_.pgcSetup->Pages().indexOf(caption));
        // indexOf gives -1 for a caption that is not there. The check stops that from reaching the
        // tab bar.
        ASSERT_GE(index, 0);
        form_.pgcSetup->TabStrip()->setCurrentIndex(index);  // as a click on the tab does
    }
    // Column 1 of the label grid holds the values. The row numbers used below are 2 for the
    // height, 3 for the width and 7 for the number down.
    void SetGrid(int row, const QString& text) { form_.grdLabel->item(row, 1)->setText(text); }

    TDialogTestScope dialogs_;
    QTemporaryDir folder_;
    QStringList savedFolders_;
    TfrmMpqSetup form_;
};

}  // namespace

TEST_F(MpqSetup, PageSizeAndOrientation) {
    TSetupTestDocument document(false);
    Open(document);
    EXPECT_EQ(form_.cmbPageSize->count(), 10);
    EXPECT_EQ(form_.cmbPageSize->itemText(1), "Letter 8.5\" x 11\"");
    EXPECT_EQ(form_.cmbPageSize->itemText(9), "US Envelope #10 4 1/8 x 9 1/2");
    EXPECT_FALSE(form_.speHeight->isEnabled());

    struct TCase {
        const char* name;
        int size;
        int orientation;
        double height, width;
    };
    const TCase cases[] = {
        {"letter landscape", mpqPageLetter, mpqLandscape, 8.5, 11},
        {"letter portrait", mpqPageLetter, mpqPortrait, 11, 8.5},
        {"A4 portrait", mpqPageA4, mpqPortrait, 11.693, 8.268},
        {"envelope landscape", mpqA10, mpqLandscape, 4.125, 9.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form_.cmbOrientation->setCurrentIndex(c.orientation);
        // The page constants serve directly as positions in the combo box, so the order of its
        // items must agree with them.
        form_.cmbPageSize->setCurrentIndex(c.size);
        // The tolerance leaves room for a value rounded to two decimals: 11.693 may read 11.69,
        // and 4.125 may read 4.13.
        EXPECT_NEAR(form_.speHeight->Value(), c.height, 0.006);
        EXPECT_NEAR(form_.speWidth->Value(), c.width, 0.006);
    }
    // Custom after Letter exchanges the two values shown, and enables them.
    form_.cmbOrientation->setCurrentIndex(mpqPortrait);
    form_.cmbPageSize->setCurrentIndex(mpqPageLetter);
    form_.cmbPageSize->setCurrentIndex(mpqPageCustom);
    EXPECT_TRUE(form_.speHeight->isEnabled());
    EXPECT_DOUBLE_EQ(form_.speHeight->Value(), 8.5);
    EXPECT_DOUBLE_EQ(form_.speWidth->Value(), 11);
    // A custom 5 by 7 page turned to landscape shows 7 by 5.
    form_.speHeight->SetValue(5);
    form_.speWidth->SetValue(7);
    form_.cmbOrientation->setCurrentIndex(mpqLandscape);
    EXPECT_DOUBLE_EQ(form_.speHeight->Value(), 7);
    EXPECT_DOUBLE_EQ(form_.speWidth->Value(), 5);
}

TEST_F(MpqSetup, LoadAndSaveMoveTheSettingsAndTheMarginShift) {
    TSetupTestDocument document(false);
    document.page.MarginTop = 0.5;
    document.page.MarginLeft = 0.3;
    document.page.TitleCaption = "Members by local";
    document.page.TitleFont = QFont("DejaVu Serif", 14);
    document.distinct = true;
    Open(document);
    EXPECT_EQ(form_.speTop->text(), "0.50");
    EXPECT_TRUE(form_.chkSuppressDuplicates->isChecked());
    EXPECT_EQ(form_.TitleFont.family(), "DejaVu Serif");
    form_.speTop->setText("0.75");
    form_.chkSuppressDuplicates->setChecked(false);
    // Stands in for the font dialog, which would otherwise wait for a user. Returning true means
    // the font was chosen.
    form_.ChooseFont = [](QFont& font) {
        font.setPointSize(20);
        return true;
    };
    QTest::mouseClick(form_.btnTitleFont, Qt::LeftButton);
    form_.SaveValues();
    EXPECT_DOUBLE_EQ(document.page.MarginTop, 0.75);
    // The shift is the new margin less the loaded one: 0.75 - 0.5 = 0.25. The left margin was not
    // edited, so its shift stays 0.
    EXPECT_DOUBLE_EQ(document.page.ChangeTop, 0.25);
    EXPECT_DOUBLE_EQ(document.page.ChangeLeft, 0);
    EXPECT_FALSE(document.distinct);
    EXPECT_EQ(document.page.TitleFont.pointSize(), 20);
    EXPECT_EQ(document.page.TitleCaption, "Members by local");
}

TEST_F(MpqSetup, LabelValuesThatDoNotReadKeepTheUserOnTheLabelsTab) {
    TSetupTestDocument document(true);
    document.labels.Active = true;
    document.page.MarginTop = 0.5;
    Open(document);
    EXPECT_TRUE(form_.rbLabel->isChecked());
    EXPECT_EQ(form_.grdLabel->item(3, 1)->text(), "2.625");
    EXPECT_EQ(form_.grdLabel->item(2, 1)->text(), "1.0");
    SelectTab("&Labels");
    SetGrid(3, "abc");
    // The answer is queued before the tab changes, because the message box opens during the change
    // itself.
    TDialogTestHook::Push(mrOk);
    SelectTab("&Page");
    // The move to the other tab is undone, so the user stays beside the value that does not read.
    EXPECT_EQ(form_.pgcSetup->ActivePage(), "&Labels");
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "Label Width error: 'abc' is not a valid floating point value");
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtError);
    // Row 7 is spoiled and row 3 repaired, so the check now gets past the width and must report
    // the count, this time as an integer error.
    SetGrid(7, "x");
    SetGrid(3, "2.625");
    TDialogTestHook::Push(mrOk);
    SelectTab("&Page");
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Number Down error: 'x' is not a valid integer value");
    // Values that read: the margins follow. 11-inch page, top 0.5, label height 1: bottom 9.5.
    SetGrid(7, "10");
    SelectTab("&Page");
    EXPECT_EQ(form_.pgcSetup->ActivePage(), "&Page");
    EXPECT_EQ(form_.speTop->text(), "0.5");
    EXPECT_EQ(form_.speBottom->text(), "9.5");
    // The exact result is 5.575, shown with two decimals as 5.58.
    EXPECT_EQ(form_.speRight->text(), "5.58");  // 8.5 − (0.3 + 2.625)
}

TEST_F(MpqSetup, ConvertingBetweenStandardAndLabelReports) {
    TSetupTestDocument standard(true);
    Open(standard);
    EXPECT_FALSE(form_.grdLabel->isEnabled());
    EXPECT_FALSE(form_.btnChooseLabel->isEnabled());
    QTest::mouseClick(form_.rbLabel, Qt::LeftButton);
    EXPECT_TRUE(form_.IsLabel);
    EXPECT_TRUE(form_.grdLabel->isEnabled());
    // Empty values cannot become a label report.
    TDialogTestHook::Push(mrOk);
    form_.OkClicked();
    // A QDialog starts with the result Rejected, so this shows that OkClicked did not accept the
    // form.
    EXPECT_EQ(form_.result(), QDialog::Rejected);
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Top Margin error: '' is not a valid floating point value");

    // Chosen from the stock: then the conversion question; No keeps the form open.
    form_.RunLabelForm = [](TfrmMrwLabel& labels) {
        labels.grdLabels->setCurrentCell(1, 0);
        return true;
    };
    QTest::mouseClick(form_.btnChooseLabel, Qt::LeftButton);
    EXPECT_EQ(form_.grdLabel->item(3, 1)->text(), "4");
    EXPECT_EQ(form_.cmbPageSize->currentIndex(), mpqPageLetter);
    // The stock has filled the grid, so the values now read and OK gets as far as the question
    // about converting.
    TDialogTestHook::Push(mrNo);
    form_.OkClicked();
    EXPECT_EQ(TDialogTestHook::Shown().back().text,
              "Convert this report to a label format?\n\nNote: This will delete all existing sections and objects.");
    EXPECT_FALSE(standard.labels.Active);
    TDialogTestHook::Push(mrYes);
    form_.OkClicked();
    EXPECT_EQ(form_.result(), QDialog::Accepted);
    // The document is looked at after SaveValues, which carries the accepted form's values into
    // it.
    form_.SaveValues();
    EXPECT_TRUE(standard.labels.Active);
    EXPECT_DOUBLE_EQ(standard.labels.LabelHeight, 2);
    EXPECT_EQ(standard.labels.NumberDown, 5);

    // Back to standard: declining keeps the form open with nothing saved.
    TfrmMpqSetup again;
    again.PowerQuery = &standard;
    again.LoadValues();
    QTest::mouseClick(again.rbStandard, Qt::LeftButton);
    // Choosing the standard format replaces the label's top margin of 0.5 with 0.3, before any
    // question is asked.
    EXPECT_EQ(again.speTop->text(), "0.3");
    EXPECT_EQ(again.cmbPageSize->currentIndex(), mpqPageLetter);
    TDialogTestHook::Push(mrNo);
    again.OkClicked();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Convert this report to a standard format?");
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_TRUE(standard.labels.Active);
}

TEST_F(MpqSetup, PlainQueryAndHelpTopics) {
    TSetupTestDocument query(false);
    Open(query);
    // Takes away what only a report needs: the "&Labels" tab and the layout group.
    form_.HideReportParts();
    EXPECT_EQ(form_.pgcSetup->Pages(), QStringList({"&Page", "&Titles", "&Options"}));
    EXPECT_TRUE(form_.grpLayout->isHidden());
    // Help is asked for in three ways: the F1 key, the button and a direct call. Each is used on a
    // different tab, and the topic must follow the active tab. The document records the calls in
    // order, which the list below compares.
    QTest::keyClick(&form_, Qt::Key_F1);
    SelectTab("&Titles");
    QTest::mouseClick(form_.btnHelp, Qt::LeftButton);
    SelectTab("&Options");
    form_.ShowHelp();
    EXPECT_EQ(query.help, (std::vector<std::pair<int, bool>>{{1025, false}, {46, false}, {47, false}}));
    form_.OkClicked();
    EXPECT_EQ(form_.result(), QDialog::Accepted);
}

TEST_F(MpqSetup, LabelStockFile) {
    // Only the records of the requested category come back, in file order, so the second entry is
    // the third record of the file.
    const auto standard = ReadLabelStock(folder_.filePath("MrwLabel.mlf"), 0);
    ASSERT_EQ(standard.size(), 2u);
    EXPECT_EQ(standard[0].Name, "5160 Address");
    EXPECT_EQ(standard[1].Name, "5163 Shipping");
    EXPECT_FLOAT_EQ(standard[0].LeftMargin, 0.1875f);
    EXPECT_EQ(standard[0].NumberAcross, 3);
    EXPECT_EQ(standard[1].NumberDown, 5);

    TfrmMrwLabel form;
    EXPECT_EQ(form.grdLabels->rowCount(), 2);
    EXPECT_TRUE(form.grdLabels->isColumnHidden(1));
    // The row is text: numbers are rounded to three decimals and lose their trailing zeros, so
    // 0.1875 reads "0.188" and 1.0 reads "1". The second entry is the category, whose column is
    // hidden.
    EXPECT_EQ(form.CurrentRow(), QStringList({"5160 Address", "0", "0.5", "0.188", "1", "2.625", "0.125", "0", "3", "10"}));
    form.SetCategory(1);
    EXPECT_EQ(form.grdLabels->rowCount(), 1);
    EXPECT_EQ(form.grdLabels->item(0, 0)->text(), "5267 Return Address");
    // A category without stock: an empty list.
    form.SetCategory(4);
    EXPECT_EQ(form.grdLabels->rowCount(), 0);
    EXPECT_TRUE(form.CurrentRow().isEmpty());

    // No file: the error, and the list left as it was.
    form.SetCategory(0);
    QFile::remove(folder_.filePath("MrwLabel.mlf"));
    TDialogTestHook::Push(mrOk);
    form.SetCategory(1);
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Error: Cannot find the MrwLabel.mlf label format file");
    EXPECT_EQ(form.grdLabels->rowCount(), 2);
    // A file cut inside a record: its read error.
    QFile cut(folder_.filePath("MrwLabel.mlf"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // 70 bytes make one whole record of 63 and 7 bytes of a second, so reading fails only after a
    // record that is complete.
    cut.write(QByteArray(70, '\0'));
    cut.close();
    TDialogTestHook::Push(mrOk);
    form.SetCategory(2);
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Error: MrwLabel.mlf ends inside a record");
}

TEST_F(MpqSetup, OkOnALabelReportRefusesValuesThatDoNotRead) {
    // Without the check, OK on a label report saved whatever the grid held (a label width of 0 for "abc").
    TSetupTestDocument labels(true);
    labels.labels.Active = true;
    Open(labels);
    // The form stays on the tab it opened with, so the refusal has to come from OkClicked and not
    // from leaving the labels tab.
    SetGrid(3, "abc");
    TDialogTestHook::Push(mrOk);
    form_.OkClicked();
    EXPECT_NE(form_.result(), QDialog::Accepted);
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Label Width error: 'abc' is not a valid floating point value");
    SetGrid(3, "3.5");
    // No answer is queued this time. The report is already a label report, so OK has nothing to
    // convert and is expected to accept at once.
    form_.OkClicked();
    EXPECT_EQ(form_.result(), QDialog::Accepted);
    form_.SaveValues();
    EXPECT_DOUBLE_EQ(labels.labels.LabelWidth, 3.5);
}
