// The road of automatic checks through the widgets: "Automatic Checks" from the main window's menu,
// "Create" on a definition, Prepare and Post in "Create Automatic Check Batch", then Export into
// "Edit/Export Automatic Checks": the checks are posted and marked, the file is the golden one, and
// both schedules of the definition move past today.
#include "activities/checks/AutoCheckChoice.h"
#include "support/TestPaths.h"
#include "activities/checks/AutoCheckScreens.h"
#include "framework/controls/tvnDBListView.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace activities::test {
namespace {

// Supplies a staff login, two members and one definition whose creation and export dates both lie
// in March 2024. With the definition's query selecting every member, one batch makes exactly two
// checks.
class AutoCheckRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the inserts below go through its db_.
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("pw"), {});
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, MI, NAME_SUFFIX, "
                                 "ADDRESS_1, ADDRESS_2, CITY, STATE, ZIP, PLUS_4, INACTIVE_RECORD) values (1, 'M1', 'Smith', "
                                 "'John', 'Q', 'Jr', '12 Main St', 'Apt 3', 'Springfield', 'IL', '62701', '1234', 'F')"));
        // This member has no ADDRESS_1 and a name outside ASCII, so the exported file also covers
        // a missing street line and character encoding. The name is bound as a parameter and is
        // not part of the SQL text.
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, ADDRESS_2, CITY, "
                                 "STATE, ZIP, INACTIVE_RECORD) values (2, 'M2', 'Brown', ?, 'PO Box 9', 'Dover', 'DE', "
                                 "'19901', 'F')"),
                  {QStringLiteral("Zo\u00eb")});
        db_->Exec(QStringLiteral(
            "insert into AUTO_CHECK (AUTO_CHECK_CODE, DESCRIPTION, CHECK_AMOUNT_TYPE, CHECK_AMOUNT, CHECKING_ACCOUNT, "
            "EXPENSE_ACCOUNT, USE_MEMBER_ADDRESS, CHECK_QUERY, METHOD, FREQUENCY, REMINDER_DAY, NEXT_CHECK_DATE, "
            "METHOD_EXPORT, FREQUENCY_EXPORT, DAY_EXPORT, NEXT_CHECK_DATE_EXPORT) values ('STIPEND', 'Committee stipend', "
            "'F', 25, 'Checking', 'Committee Stipends', 'T', 'select MEMBER_TABLE_ID from MEMBER', 'R', 'M', '15', '2024-03-15', 'R', 'M', 'Last', "
            "'2024-03-15')"));
        // Only stored here; it has to be in place before the test calls Start, which brings up the
        // main window.
        beforeShow_ = [](TMainForm& main) {
            // The edition hides the item; an office that pays checks shows it.
            main.Item(QStringLiteral("AutomaticChecks1"))->setVisible(true);
            main.Item(QStringLiteral("AutomaticChecks1"))->setEnabled(true);
        };
    }
    int Count(const QString& sql) { return db_->Scalar(sql).toInt(); }
};

TEST_F(AutoCheckRoad, CreatePreparePostAndExportFromTheMainWindow) {
    QStringList shown;
    // Answers in place of a person and keeps the texts for the checks below. OK is preferred, then
    // Yes, and a dialog offering neither is cancelled, so each confirmation on this road is
    // accepted.
    TDialogTestHook::SetHandler([&](const TDialogRequest& request) {
        shown << request.text;
        TDialogAnswer answer;
        answer.result = request.buttons.testFlag(mbOK) ? mrOk : request.buttons.testFlag(mbYes) ? mrYes : mrCancel;
        return std::optional<TDialogAnswer>(answer);
    });
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    auto* list = qobject_cast<TAutoCheckChoiceForm*>(OpenScreen("AutomaticChecks1", "TAutoCheckChoiceForm"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Automatic Checks"));
    // The selection is cleared explicitly, so the check does not depend on whether the list opens
    // with a row selected.
    list->DBListViewer()->clearSelection();
    EXPECT_FALSE(list->CreateTB()->isEnabled()) << "nothing selected";
    QTreeWidgetItem* item = list->DBListViewer()->FindCaption(QStringLiteral("STIPEND"));
    ASSERT_NE(item, nullptr);
    // In a Qt tree the current item and the selected items are separate things, so both are set.
    list->DBListViewer()->setCurrentItem(item);
    item->setSelected(true);
    ASSERT_TRUE(list->CreateTB()->isEnabled());

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("march.iif"));
    // The expectations inside the callbacks run only if their dialogs really open. These flags
    // make the test fail when one does not.
    bool created = false, exported = false;
    // The hooks are nested the way the screens are. Each modal callback is armed before its dialog
    // opens, because the click that opens a modal dialog does not return until the dialog has been
    // closed.
    list->PrepareCreateForm = [&](TCustomAutoCheckCreateForm& form) {
        form.PrepareExportForm = [&](TCustomAutoCheckExportForm& exportForm) {
            exportForm.AskFileName = [&] { return file; };
            modal_dialogs::WhenModal<TAutoCheckExportForm>([&](TAutoCheckExportForm* shownForm) {
                exported = true;
                EXPECT_EQ(shownForm->Grid->rowCount(), 2);
                // The click does its whole work before returning, so the result and the emptied
                // grid can be read on the next lines.
                shownForm->ExportButton->click();
                EXPECT_EQ(shownForm->ProcessResult, 1);
                EXPECT_EQ(shownForm->Grid->rowCount(), 0) << "the exported checks leave the list";
                shownForm->CloseButton->click();
            });
        };
        modal_dialogs::WhenModal<TAutoCheckCreateForm>([&](TAutoCheckCreateForm* shownForm) {
            created = true;
            EXPECT_EQ(shownForm->CodeLabel->text(), QStringLiteral("STIPEND"));
            EXPECT_EQ(shownForm->CheckDatePicker->date(), QDate(2024, 3, 15)) << "the reminder's next date";
            // The buttons enforce the order of work: Post opens up only after Prepare, and Export
            // only after Post.
            EXPECT_FALSE(shownForm->PostButton->isEnabled());
            shownForm->PrepareButton->click();
            EXPECT_EQ(shownForm->Grid->rowCount(), 2);
            EXPECT_TRUE(shownForm->PostButton->isEnabled());
            EXPECT_FALSE(shownForm->ExportButton->isEnabled());
            // The memo of Smith's check, typed into the grid's Notes column.
            for (int row = 0; row < shownForm->Grid->rowCount(); ++row)
                if (shownForm->Grid->item(row, 6)->text() == QStringLiteral("Smith"))
                    shownForm->Grid->item(row, 16)->setText(QStringLiteral("March meeting"));
            // Keeps a picture of the prepared batch in the folder named by the environment
            // variable, or in the temporary folder without one.
            const QImage picture = shownForm->grab().toImage();
            EXPECT_TRUE(picture.save(qEnvironmentVariable("OSTRIVO_SCREEN_GRAB_DIR", QDir::tempPath()) +
                                     QStringLiteral("/AutoCheckCreate.png")));
            shownForm->PostButton->click();
            EXPECT_TRUE(shownForm->ExportButton->isEnabled());
            // This opens the export screen on top of this one, and its callback runs inside the
            // click. The grid is therefore looked at after the export has finished.
            shownForm->ExportButton->click();
            EXPECT_EQ(shownForm->Grid->rowCount(), 0) << "the screen is reset after the export";
            shownForm->CloseButton->click();
        });
    };
    list->CreateTB()->click();
    Settle();
    EXPECT_TRUE(created);
    EXPECT_TRUE(exported);
    EXPECT_TRUE(shown.contains(QStringLiteral("You are about to create 2 check records. Continue?"))) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Check records have been posted.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Export is complete.")));
    EXPECT_EQ(Count("select count(*) from MEMBER_CHECK where EXPORTED = 'T' and AUTO_CHECK_CODE = 'STIPEND'"), 2);
    QFile got(file), golden(TestDataDir() + QStringLiteral("/checks_export.iif"));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a change in line ends, encoding or order of the checks fails as
    // well.
    EXPECT_EQ(got.readAll(), golden.readAll());
    // Compared with the real date of the run. Moving the stored 2024-03-15 on by a single month
    // would give only 2024-04-15, so the schedule has to catch up over all the periods gone by.
    EXPECT_GT(db_->Scalar("select NEXT_CHECK_DATE from AUTO_CHECK").toDate(), QDate::currentDate());
    EXPECT_GT(db_->Scalar("select NEXT_CHECK_DATE_EXPORT from AUTO_CHECK").toDate(), QDate::currentDate());

    // "Export/Edit Checks" finds nothing more to export in the range and says so.
    shown.clear();
    list->PrepareExportForm = [&](TCustomAutoCheckExportForm& exportForm) {
        // Both posted checks are dated inside this range; they are left out because they are
        // already marked as exported.
        exportForm.SetDates(QDate(2024, 3, 1), QDate(2024, 3, 31));
        exportForm.AskFileName = [] { return QString(); };
        modal_dialogs::WhenModal<TAutoCheckExportForm>([](TAutoCheckExportForm* shownForm) {
            shownForm->ExportButton->click();
            shownForm->CancelButton->click();
        });
    };
    list->ExportButton()->click();
    Settle();
    // Comparing the whole list also rules out a second message, such as the one that reports a
    // complete export.
    EXPECT_EQ(shown, QStringList{QStringLiteral("No check records meet these conditions.")});
}

}  // namespace
}  // namespace activities::test
