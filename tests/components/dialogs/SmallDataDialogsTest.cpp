// The record picker, the date prompt, the table picker, the viewer and the field dialog as real
// dialogs: OK and a double-click both choose the record (and closing does not), the administrator's
// picker with a target report does not block, a missing report is an error or a question, the date
// comes back after OK and Cancel, and table names move with their objects.
#include "components/dialogs/CustomizeFieldDlg.h"
#include "components/dialogs/GetDBTableNames.h"
#include "components/dialogs/GetMeADate.h"
#include "components/dialogs/GetMeAGenericDatasetRecord.h"
#include "components/dialogs/Viewer.h"

#include "support/EditKeys.h"
#include "components/edits/TwoDigitYearDateEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnDataSource.h"
#include "framework/controls/RadioGroup.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"
#include "support/TestDatabaseName.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opens the small data dialogs, works their controls and checks what the caller gets back. For a
// blocking dialog the driver is handed to modal_dialogs::WhenModal first, and the call that opens
// the dialog then runs it. The picker has no output argument: its tests share one dataset, and the
// record chosen is the one that dataset stands on afterwards. The date prompt writes to the
// caller's variable instead, while the table chooser, the viewer and the field dialog are built
// directly and read through their members.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        codes_.FieldDefs().Add(QStringLiteral("CODE"), TFieldType::ftString, 5);
        codes_.FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 20);
        // The fields have to be defined before the dataset is created, and records can be added
        // only afterwards.
        codes_.CreateDataSet();
        codes_.AppendRecord({QStringLiteral("A"), QStringLiteral("First")});
        codes_.AppendRecord({QStringLiteral("B"), QStringLiteral("Second")});
        // Appending leaves the dataset on the last record, B. Going back to A makes choosing row 1
        // a real move.
        codes_.First();
    }
    TDialogTestScope dialogs_;
    TClientDataSet codes_;
};

TEST_F(PickerTest, OkAndADoubleClickBothChooseTheRecord) {
    modal_dialogs::WhenModal<TGetMeADatasetRecordDlg>([](TGetMeADatasetRecordDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a code"));
        EXPECT_FALSE(dialog->PromptLabel->isVisibleTo(dialog));  // no prompt given
        EXPECT_FALSE(dialog->bbCancel->isVisibleTo(dialog));
        EXPECT_EQ(dialog->size(), QSize(300, 250));
        // Row 1 is B; making it current in the grid also moves the dataset, which is how the
        // choice reaches the caller.
        dialog->wwDBGrid1->setCurrentIndex(dialog->wwDBGrid1->model()->index(1, 0));
        dialog->bbOK->click();
    });
    EXPECT_TRUE(GetMeADatasetRecord(QStringLiteral("Choose a code"), QString(), codes_, 300, 250));
    EXPECT_EQ(codes_.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("B"));

    modal_dialogs::WhenModal<TGetMeADatasetRecordDlg>([](TGetMeADatasetRecordDlg* dialog) {
        EXPECT_EQ(dialog->PromptLabel->text(), QStringLiteral("Pick one"));
        dialog->wwDBGrid1->setCurrentIndex(dialog->wwDBGrid1->model()->index(0, 0));
        // The signal is emitted by hand, so no mouse position is needed. The dataset stood on B
        // after the first choice, so reading A below shows that this one took effect.
        emit dialog->wwDBGrid1->doubleClicked(dialog->wwDBGrid1->currentIndex());
        EXPECT_TRUE(dialog->DoubleClicked);
    });
    EXPECT_TRUE(GetMeADatasetRecord(QString(), QStringLiteral("Pick one"), codes_, 0, 0));
    EXPECT_EQ(codes_.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("A"));

    modal_dialogs::WhenModal<TGetMeADatasetRecordDlg>([](TGetMeADatasetRecordDlg* dialog) { dialog->reject(); });
    EXPECT_FALSE(GetMeADatasetRecord(QString(), QString(), codes_, 0, 0));
}

TEST_F(PickerTest, PrintRunsTheCallersHandlersOrAsksForAMissingReport) {
    int before = 0, own = 0;
    modal_dialogs::WhenModal<TGetMeADatasetRecordDlg>([](TGetMeADatasetRecordDlg* dialog) {
        dialog->PrintButton->click();
        // Printing leaves the picker open, so the driver has to close it.
        dialog->accept();
    });
    GetMeADatasetRecord(QString(), QString(), codes_, 0, 0, QString(), [&](QObject*) { ++own; },
                        [&](QObject*) { ++before; });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(own, 1);

    QTemporaryDir folder;
    TPickerReportService service;
    service.StandardReportFolder = [&] { return folder.path(); };
    QString designed;
    // Stands in for the report designer and notes the path it was given, with " new" added when a
    // report is to be created.
    service.Design = [&](const QString& path, bool create, const QString&, const QString&) {
        designed = path + (create ? QStringLiteral(" new") : QString());
    };
    SetPickerReportService(service);
    // Nothing puts this file into the temporary folder, so every lookup of the report fails.
    const QString missing = folder.filePath(QStringLiteral("Codes.rtm"));

    // An ordinary user is told that the report is missing.
    TDialogTestHook::Push(mrOk);
    modal_dialogs::WhenModal<TGetMeADatasetRecordDlg>([](TGetMeADatasetRecordDlg* dialog) {
        dialog->PrintButton->click();
        dialog->accept();
    });
    GetMeADatasetRecord(QString(), QString(), codes_, 0, 0, QStringLiteral("Codes.rtm"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Cannot locate report file: ") + missing);

    // The administrator's picker does not block; it offers to create the report.
    QObject owner;
    // While a database with the user name SYSDBA exists, the same call as above takes the
    // administrator's path.
    TtvnDatabase administrator(&owner);
    administrator.DatabaseName = TestDatabaseName();
    administrator.Params << QStringLiteral("User_Name=SYSDBA");
    // No driver is set up because this call returns at once. Its false means that nothing has been
    // chosen yet, not that the picker was cancelled; the picker is still open.
    EXPECT_FALSE(GetMeADatasetRecord(QString(), QString(), codes_, 0, 0, QStringLiteral("Codes.rtm")));
    // The call hands back no pointer, so the picker is looked for among the top-level windows. The
    // visibility check passes over earlier pickers that are closed but may not be deleted yet.
    auto* picker = qobject_cast<TGetMeADatasetRecordDlg*>(
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TGetMeADatasetRecordDlg*>(w) && w->isVisible())
                    return w;
            return static_cast<QWidget*>(nullptr);
        }());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsSysDBA);
    // Drops the message recorded for the ordinary user, so that entry 0 below is the
    // administrator's question. The Yes must be queued before the click, which asks at once.
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrYes);
    picker->PrintButton->click();
    EXPECT_EQ(designed, missing + QStringLiteral(" new"));
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(QStringLiteral("No report by this name exists (")));
    // This picker has no modal loop to end it, and it shows the fixture's dataset, so it is closed
    // before that dataset goes.
    picker->close();
    // The service's functions refer to the local folder and string, so an empty service replaces
    // it before those go out of scope.
    SetPickerReportService({});
}

TEST(GetMeADateTest, TheDateComesBackAfterOkAndCancel) {
    QDate date(2024, 3, 15);
    modal_dialogs::WhenModal<TGetMeADateDlg>([](TGetMeADateDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Period end"));
        EXPECT_EQ(dialog->PromptLabel->text(), QStringLiteral("Last day:"));
        EXPECT_EQ(dialog->DatePicker->date(), QDate(2024, 3, 15));
        dialog->DatePicker->setDate(QDate(2024, 4, 30));
        dialog->OKButton->click();
    });
    EXPECT_TRUE(GetMeADate(date, QStringLiteral("Last day:"), QStringLiteral("Period end"), QString()));
    EXPECT_EQ(date, QDate(2024, 4, 30));
    modal_dialogs::WhenModal<TGetMeADateDlg>([](TGetMeADateDlg* dialog) {
        // An empty caption falls back to this text.
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Enter a Date...."));
        dialog->DatePicker->setDate(QDate(2025, 1, 1));
        dialog->CancelButton->click();
    });
    // Cancel returns false but still writes the picker's date, 1 January 2025, to the variable. A
    // caller that needs the old date must keep its own copy.
    EXPECT_FALSE(GetMeADate(date, QString(), QString(), QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(date, QDate(2025, 1, 1));
}

// The prompt opens around its rows: it once opened at the library form's 635 by 337, the prompt
// floating far above a picker stretched across the window.
TEST(GetMeADateTest, ThePromptOpensAroundItsRows) {
    QDate date(2024, 3, 15);
    // The size checks sit inside the driver and would pass unnoticed if it never ran; this flag
    // proves that it did.
    bool shown = false;
    modal_dialogs::WhenModal<TGetMeADateDlg>([&](TGetMeADateDlg* dialog) {
        shown = true;
        // The limits are taken from the size hints plus a little room, so they follow the font and
        // the length of the prompt.
        EXPECT_LE(dialog->height(), dialog->sizeHint().height() + 2);
        EXPECT_LE(dialog->width(), dialog->PromptLabel->sizeHint().width() + 120)
            << "the prompt is a small window, " << dialog->width() << " wide";
        EXPECT_TRUE(dialog->rect().contains(dialog->CancelButton->geometry()));
        dialog->CancelButton->click();
    });
    GetMeADate(date, QStringLiteral("Required information: the date the deductions were received"),
               QStringLiteral("Required information"), QString());
    EXPECT_TRUE(shown);
}

// A year typed with two digits reads by the program's one window, whether the picker shows two or
// four digits; on its own the picker dropped a short year typed into four digits and read two-digit
// years as 2000 to 2099.
TEST(GetMeADateTest, TypedTwoDigitYearsReadByTheProgramsWindow) {
    // The window reaches 20 years ahead of the current year, so its edge is worked out at run
    // time. In 2030, "50" would read as 2050 and "51" as 1951.
    const int thisYear = QDate::currentDate().year();
    // Pads to two digits, so 2005 gives "05" and not "5".
    auto yy = [](int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')); };
    const struct {
        QString format, typed;
        QDate expected;
    } cases[] = {
        {QString(), "24", QDate(2024, 3, 15)},
        {QString(), "75", QDate(1975, 3, 15)},
        {QString(), yy(thisYear + 20), QDate(thisYear + 20, 3, 15)},
        {QString(), yy(thisYear + 21), QDate(thisYear + 21 - 100, 3, 15)},
        {QString(), "2031", QDate(2031, 3, 15)},
        {"dd MMM yyyy", "88", QDate(1988, 3, 15)},
        {"M/d/yy", "75", QDate(1975, 3, 15)},
        {"M/d/yy", yy(thisYear + 20), QDate(thisYear + 20, 3, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.format + u' ' + c.typed).toStdString());
        QDate date(2020, 3, 15);
        modal_dialogs::WhenModal<TGetMeADateDlg>([&](TGetMeADateDlg* dialog) {
            // With only the year section selected, the typed digits replace the year and leave 15
            // March alone.
            dialog->DatePicker->setSelectedSection(QDateTimeEdit::YearSection);
            TypeKeys(dialog->DatePicker, c.typed);
            // OK follows the last digit directly, with no Enter and no change of focus, so a short
            // year has to be settled by the time the date is read.
            dialog->OKButton->click();
        });
        EXPECT_TRUE(GetMeADate(date, QString(), QString(), c.format));
        EXPECT_EQ(date, c.expected) << date.toString(Qt::ISODate).toStdString();
    }

    // Enter finishes the typing at once; the 29th of February of 2000 is found although the year read
    // on its own would have been 1900, which has none.
    TTwoDigitYearDateEdit picker;
    picker.setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker.setDate(QDate(2024, 2, 29));
    picker.setSelectedSection(QDateTimeEdit::YearSection);
    TypeKeys(&picker, QStringLiteral("00"));
    PressKey(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.date(), QDate(2000, 2, 29));
}

TEST(GetMeADateTest, TheShortYearIsFoundWhereTheFormatPutsIt) {
    using Digits = std::pair<int, int>;
    // The expected pair is the start and length of the year's digits in the text, and {0, 0} means
    // there is no short year to complete. In "Year 24, 3/5" the quoted word and the space take
    // positions 0 to 4, so the year is {5, 2}.
    const struct {
        const char* format;
        const char* text;
        Digits expected;
    } cases[] = {
        {"MM/dd/yyyy", "03/05/24", {6, 2}},
        {"M/d/yyyy", "3/5/7", {4, 1}},
        {"yyyy-MM-dd", "24-03-05", {0, 2}},
        {"dd MMM yyyy", "05 Mar 24", {7, 2}},
        {"'Year' yyyy, M/d", "Year 24, 3/5", {5, 2}},
        {"MM/dd/yyyy", "03/05/0024", {6, 4}},  // the picker pads a short year now and then
        {"MM/dd/yyyy", "03/05/2024", {0, 0}},  // a full year stands as typed
        {"MM/dd/yyyy", "03/05/202", {0, 0}},
        {"MM/dd/yyyy", "03/05/24111", {0, 0}},  // the year's four digits are 2411
        {"M/d/yy", "3/5/24", {0, 0}},  // two-digit years are read when the text is read
        {"MM/dd/yyyy", "03-05-24", {0, 0}},  // not in the format's shape
    };
    for (const auto& c : cases)
        EXPECT_EQ(TTwoDigitYearDateEdit::ShortYearDigits(QString::fromLatin1(c.format), QString::fromLatin1(c.text)),
                  c.expected)
            << c.format << " " << c.text;
}

TEST(TableNamesTest, NamesMoveWithTheirObjectsAndTheButtonsFollow) {
    // The dialog is never shown, so isVisible would be false for all its controls; isVisibleTo
    // tells whether a button was hidden on purpose.
    TGetTableNamesDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choices Dialog"));
    for (const char* name : {"MEMBER", "EMPLOYER", "ACTIVITY_TYPE"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(name));
        // The length of the name serves as a marker on the item: EMPLOYER carries 8, and finding 8
        // after the move shows that the data came along.
        item->setData(Qt::UserRole, QString::fromLatin1(name).size());
        dialog.SrcList->addItem(item);
    }
    dialog.SetButtons();
    EXPECT_EQ(dialog.SrcItems(), (QStringList{"ACTIVITY_TYPE", "EMPLOYER", "MEMBER"}));
    EXPECT_FALSE(dialog.ExcludeBtn->isEnabled());
    // Sorted, the list is ACTIVITY_TYPE, EMPLOYER, MEMBER, so item 1 is EMPLOYER.
    dialog.SrcList->item(1)->setSelected(true);
    dialog.IncludeBtn->click();
    EXPECT_EQ(dialog.DstItems(), (QStringList{"EMPLOYER"}));
    EXPECT_EQ(dialog.DstList->item(0)->data(Qt::UserRole).toInt(), 8);
    EXPECT_EQ(dialog.SrcList->currentRow(), 1);  // the position moved from stays chosen
    EXPECT_FALSE(dialog.UpBtn->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.ExcludeBtn->isEnabled());
    dialog.IncAllBtn->click();
    EXPECT_TRUE(dialog.SrcItems().isEmpty());
    EXPECT_FALSE(dialog.IncludeBtn->isEnabled());
    dialog.ExAllBtn->click();
    EXPECT_EQ(dialog.SrcItems(), (QStringList{"ACTIVITY_TYPE", "EMPLOYER", "MEMBER"}));
    EXPECT_FALSE(dialog.ExAllBtn->isEnabled());
}

TEST(ViewerAndFieldDialogTest, TheyShowWhatTheCallerReads) {
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("CODE"), TFieldType::ftString, 5);
    rows.CreateDataSet();
    rows.AppendRecord({QStringLiteral("A")});
    // A QPointer turns null when its object is destroyed, which lets the test see the viewer
    // delete itself. The test must not delete it as well.
    QPointer<TViewForm> viewer = new TViewForm;
    viewer->DataSource1->SetDataSet(&rows);
    viewer->show();
    EXPECT_EQ(viewer->Grid->model()->rowCount(), 1);
    EXPECT_EQ(viewer->PrintButton->text(), QStringLiteral("Print"));
    // The viewer's data source lets go of the dataset while both still exist.
    viewer->DataSource1->SetDataSet(nullptr);
    viewer->close();
    // A deferred delete waits for an event loop, and none runs here, so the pending deletes are
    // carried out by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viewer.isNull());  // it frees itself when closed

    TCustomFieldDlg field;
    EXPECT_EQ(field.windowTitle(), QStringLiteral("Customize Field Display"));
    EXPECT_EQ(field.AlignmentGroup->Items(),
              (QStringList{"Left Justified", "Centered", "Right Justified"}));
    EXPECT_TRUE(field.MilitaryTimeCheck->isChecked());
    // The box is hidden yet checked, so code that reads it gets true even though the user never
    // sees it.
    EXPECT_FALSE(field.MilitaryTimeCheck->isVisibleTo(&field));
}

}  // namespace
