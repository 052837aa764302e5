// The ZIP lookup dialog over a real city-state-ZIP data set: typing searches incrementally, a pause
// starts a new search, accelerators are not searched for, the chosen row is the data set's current
// row, a new row needs ZIP, city and state, and the island column appears only where the data has one.
#include "framework/dialogs/ZipLookupForm.h"

#include "support/NoBDEFixture.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/TestDatabaseName.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ZipLookupTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        const char* zips[] = {"1", "12", "123", "124", "4", "45", "96701"};
        for (const char* zip : zips)
            db_->Exec(QStringLiteral("insert into CITY_STATE_ZIP (ZIP, CITY, STATE, COUNTRY) values (?, ?, 'HI', 'USA')"),
                      {QString::fromLatin1(zip), QStringLiteral("City ") + QString::fromLatin1(zip)});
        Exec(QStringLiteral("insert into ISLAND (ISLAND_CODE, DESCRIPTION) values ('OA', 'Oahu')"));
    }
    void OpenCityStateZip(bool withIsland = false) {
        zips_.SetDatabaseName(TestDatabaseName());
        zips_.SetSQL({withIsland ? QStringLiteral("SELECT CITY, STATE, ZIP, COUNTRY, ZIP5, PLUS_4, "
                                                  "cast('OA' as varchar(35)) as ISLAND_CODE")
                                 : QStringLiteral("SELECT CITY, STATE, ZIP, COUNTRY, ZIP5, PLUS_4"),
                      QStringLiteral("FROM CITY_STATE_ZIP")});
        zips_.SetIndexFieldNames(QStringLiteral("ZIP;CITY"));
        zips_.Open();
    }
    static void Type(QTableView* grid, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, int(c.unicode()), modifiers, QString(c));
            QApplication::sendEvent(grid, &press);
            QKeyEvent release(QEvent::KeyRelease, int(c.unicode()), modifiers, QString(c));
            QApplication::sendEvent(grid, &release);
        }
    }
    QString CurrentZip() { return zips_.FieldByName(QStringLiteral("ZIP"))->AsString(); }

    TtvnSQLDataSet zips_;
    TDialogTestScope dialogs_;
};

TEST_F(ZipLookupTest, TypingSearchesUntilAPause) {
    OpenCityStateZip();
    TZipLookupDlg dlg(zips_);
    dlg.show();
    QTableView* grid = dlg.ZipLookupGrid();

    Type(grid, QStringLiteral("12"));
    EXPECT_EQ(CurrentZip(), QStringLiteral("12"));
    EXPECT_TRUE(dlg.Timer1()->isActive());
    Type(grid, QStringLiteral("3"));
    EXPECT_EQ(CurrentZip(), QStringLiteral("123"));
    EXPECT_EQ(grid->currentIndex().row(), 2);

    // The timer's run-out, 1.3 seconds after the last key: the next key starts a new search.
    dlg.Timer1Timer();
    EXPECT_FALSE(dlg.Timer1()->isActive());
    Type(grid, QStringLiteral("4"));
    EXPECT_EQ(CurrentZip(), QStringLiteral("4"));

    // A character typed with Alt held is an accelerator, not part of the search.
    Type(grid, QStringLiteral("9"), Qt::AltModifier);
    EXPECT_EQ(CurrentZip(), QStringLiteral("4"));
    Type(grid, QStringLiteral("5"));
    EXPECT_EQ(CurrentZip(), QStringLiteral("45"));
}

TEST_F(ZipLookupTest, OkChoosesTheGridsCurrentRow) {
    OpenCityStateZip();
    TZipLookupDlg dlg(zips_);
    dlg.show();
    QTableView* grid = dlg.ZipLookupGrid();
    grid->setCurrentIndex(grid->model()->index(6, 0));
    EXPECT_EQ(CurrentZip(), QStringLiteral("96701"));
    dlg.ZipLookupGridDblClick();
    EXPECT_EQ(dlg.result(), mrOk);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(zips_.FieldByName(QStringLiteral("CITY"))->AsString(), QStringLiteral("City 96701"));

    TZipLookupDlg again(zips_);
    again.show();
    again.bbCancel()->click();
    EXPECT_EQ(again.result(), mrCancel);
}

TEST_F(ZipLookupTest, ANewRowNeedsEveryField) {
    OpenCityStateZip();
    TZipLookupDlg dlg(zips_);
    dlg.show();
    dlg.bbNewZip()->click();
    EXPECT_EQ(dlg.PageControl1()->currentWidget(), dlg.NewZipTab());
    EXPECT_EQ(zips_.State(), dsInsert);

    dlg.ZipEdit()->setText(QStringLiteral("96813"));
    dlg.CityEdit()->setText(QStringLiteral("Honolulu"));
    EXPECT_THROW(dlg.bbOKNewZipClick(), EDatabaseError);
    TDialogTestHook::Push(mrOk);
    dlg.bbOKNewZip()->click();
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("All fields are required"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), mrNone);
    EXPECT_EQ(zips_.State(), dsInsert);

    dlg.StateEdit()->setText(QStringLiteral("hi"));
    EXPECT_EQ(dlg.StateEdit()->text(), QStringLiteral("HI"));
    dlg.bbOKNewZip()->click();
    EXPECT_EQ(dlg.result(), mrOk);
    // The shell posts the row on OK.
    zips_.Post();
    EXPECT_EQ(Scalar(QStringLiteral("select STATE from CITY_STATE_ZIP where ZIP = '96813' and CITY = 'Honolulu'")).toString(),
              QStringLiteral("HI"));
}

TEST_F(ZipLookupTest, IslandColumnOnlyWhereTheDataHasOne) {
    OpenCityStateZip();
    {
        TZipLookupDlg dlg(zips_);
        EXPECT_TRUE(dlg.IslandLabel()->isHidden());
        EXPECT_TRUE(dlg.IslandCombo()->isHidden());
        EXPECT_FALSE(dlg.IslandSDS()->Active());
        EXPECT_EQ(dlg.GridColumns(),
                  (QStringList{QStringLiteral("ZIP\t10\tZIP"), QStringLiteral("CITY\t17\tCITY"),
                               QStringLiteral("STATE\t5\tSTATE"), QStringLiteral("COUNTRY\t12\tCOUNTRY"),
                               QStringLiteral("ZIP5\t5\tZIP5"), QStringLiteral("PLUS_4\t6\tPLUS_4")}));
    }
    zips_.Close();
    OpenCityStateZip(true);
    TZipLookupDlg dlg(zips_);
    EXPECT_FALSE(dlg.IslandLabel()->isHidden());
    EXPECT_TRUE(dlg.IslandSDS()->Active());
    ASSERT_EQ(dlg.IslandCombo()->count(), 1);
    EXPECT_EQ(dlg.IslandCombo()->itemData(0).toString(), QStringLiteral("OA"));
    EXPECT_EQ(dlg.GridColumns(),
              (QStringList{QStringLiteral("ZIP\t10\tZIP"), QStringLiteral("CITY\t15\tCITY"),
                           QStringLiteral("STATE\t2\tSTATE"), QStringLiteral("COUNTRY\t8\tCOUNTRY"),
                           QStringLiteral("ISLAND_CODE\t5\tISLAND")}));
}

}  // namespace
