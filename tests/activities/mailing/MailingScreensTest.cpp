// The mailing export and verification screens: the road from the main window's "Mailing Export..."
// through "Export" and "Update" (a table written, then its corrected records read back), and the
// layout check of both lists and both definition screens (see support/screens/ScreenLayoutCheck.h).
#include "activities/mailing/AutoExportChoice.h"
#include "activities/mailing/AutoExportEdit.h"
#include "activities/mailing/MailingRecords.h"
#include "activities/verify/AutoVerifyChoice.h"
#include "activities/verify/AutoVerifyEdit.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/dbase/DbaseTable.h"
#include "support/ModalDialogDriver.h"
#include "support/entry/PaymentMainWindowFixture.h"
#include "support/screens/FixtureScreenCase.h"
#include "support/shell/MainWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QToolButton>

namespace activities::test {
namespace {

// Holds the least a round trip needs: one clerk login, one member, one export definition and two
// reachable menu entries. Start is left to each test, so a test can still add rows or install its
// dialog handler before the main window opens.
class MailingRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("pw"), {});
        // Key 5 is what the corrected table later carries back to find this member. ZIP has five
        // digits and PLUS_4 is left unset, so the update has both a street to change and an
        // extension to fill in.
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, FIRST_NAME, LAST_NAME, ADDRESS_1, CITY, STATE, ZIP, "
                  "INACTIVE_RECORD) values (5, 'M5', 'Ann', 'Smith', '1 Main St', 'Springfield', 'IL', '62704', 'F')");
        // UPDATE_CODE 'CHG' has to stay the same text as the one put into r[14] of the corrected
        // record below.
        db_->Exec("insert into AUTO_EXPORT (AUTO_EXPORT_CODE, DESCRIPTION, SOURCE_TYPE, EXPORT_TYPE, SELECT_QUERY, UPDATE_CODE, "
                  "METHOD) values ('LETTERS', 'Members for the letters', 'M', 'E', 'select MEMBER_TABLE_ID, FIRST_NAME, "
                  "LAST_NAME, ADDRESS_1, CITY, STATE, ZIP from MEMBER', 'CHG', 'N')");
        // Both menu entries are forced visible and enabled, so opening the screens does not depend
        // on what this login would otherwise be shown.
        beforeShow_ = [](TMainForm& main) {
            for (const char* name : {"MailingExport1", "Verification1"}) {
                main.Item(QString::fromLatin1(name))->setVisible(true);
                main.Item(QString::fromLatin1(name))->setEnabled(true);
            }
        };
    }
    // Every test gets its own fixture object and so its own empty folder; the exported file cannot
    // be a leftover of another test, and the folder is removed with the fixture.
    QTemporaryDir dir;
};

// The same file path is used in both directions: "Export" writes it, the test replaces it with a
// corrected table, and "Update" reads it. The final query on MEMBER shows whether the correction
// arrived.
TEST_F(MailingRoad, ExportFromTheMainWindowAndReadTheCorrectionsBack) {
    QStringList shown;
    // Dialogs are answered here instead of by a person, and each text is kept both for the checks
    // and for the failure messages.
    TDialogTestHook::SetHandler([&](const TDialogRequest& request) {
        shown << request.text;
        TDialogAnswer answer;
        // A dialog that offers OK gets mrOk, one without it gets mrYes, so a confirmation of
        // either kind lets the action go on.
        answer.result = request.buttons.testFlag(mbOK) ? mrOk : mrYes;
        return std::optional<TDialogAnswer>(answer);
    });
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    auto* list = qobject_cast<TAutoExportChoiceForm*>(OpenScreen("MailingExport1", "TAutoExportChoiceForm"));
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* item = list->DBListViewer()->FindCaption(QStringLiteral("LETTERS"));
    ASSERT_NE(item, nullptr);
    // The row is made current and also selected, because these are two separate states in a Qt
    // tree; the buttons are checked only after both are set.
    list->DBListViewer()->setCurrentItem(item);
    item->setSelected(true);
    ASSERT_TRUE(list->CreateTB()->isEnabled());
    ASSERT_TRUE(list->UpdateTB()->isEnabled());
    const QString path = dir.filePath(QStringLiteral("letters.dbf"));
    // Stands in for the file dialog and must be set before the click. Whatever title, folder or
    // filter is passed in, the answer is the fixed path.
    list->ChooseSaveFile = [&](const QString&, const QString&, const QString&) { return path; };
    list->CreateTB()->click();
    Settle();
    // The collected dialog texts are printed on failure, so an error box shown instead of the
    // export can be read in the test log.
    ASSERT_TRUE(QFile::exists(path)) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("You are about to create an export file for 1 records. Continue?")));
    {
        // The block ends the reader's life before the same path is written again below. ADDRESS1
        // holds the name line, not the street: 'Ann' and 'Smith' from the query become "Ann
        // Smith".
        TDbaseReader table(path);
        ASSERT_EQ(table.RecordCount(), 1);
        EXPECT_EQ(table.Text(0, QStringLiteral("ADDRESS1")), QByteArray("Ann Smith"));
    }

    // The mailing program corrected the record and marked it.
    {
        // Writes a whole new table over the exported one. Values are placed by index, so the
        // numbers below depend on the field order of StandardMailingFields; fields not assigned
        // keep their default.
        TDbaseWriter corrected(path, StandardMailingFields());
        TDbaseRecord r(StandardMailingFields().size());
        r[0] = QByteArray("5");
        r[1] = QByteArray("Ann Smith");
        r[2] = QByteArray("100 Main Street");
        r[3] = QByteArray("Springfield, IL 62704-1111");
        // The same nine digits as in the city line, without the hyphen. They are expected back in
        // two columns: 62704 in ZIP and 1111 in PLUS_4.
        r[8] = QByteArray("627041111");
        r[14] = QByteArray("CHG");
        r[17] = QByteArray("A");
        corrected.Append(r);
        corrected.Finish();
    }
    list->ChooseOpenFile = [&](const QString&, const QString&, const QString&) { return path; };
    // The list was read again after the export.
    item = list->DBListViewer()->FindCaption(QStringLiteral("LETTERS"));
    // The item found before the export must not be used again, since rereading the list may have
    // replaced its rows; hence the second lookup and selection.
    ASSERT_NE(item, nullptr);
    list->DBListViewer()->setCurrentItem(item);
    item->setSelected(true);
    // Drops the texts of the export, so the message checked next can only come from the update.
    shown.clear();
    list->UpdateTB()->click();
    Settle();
    EXPECT_TRUE(shown.contains(QStringLiteral("Records have been updated"))) << shown.join(" | ").toStdString();
    // In SQL a null operand makes the whole concatenation null, so each column gets '-' as a
    // substitute and a failure shows which one stayed empty. No where clause is needed with a
    // single member.
    EXPECT_EQ(db_->Scalar("select coalesce(ADDRESS_1, '-') || '|' || coalesce(ZIP, '-') || '|' || coalesce(PLUS_4, '-') || '|' || "
                          "coalesce(ADDRESS_STATUS_CODE, '-') from MEMBER").toString(),
              QStringLiteral("100 Main Street|62704|1111|31"));
}

// The definition asks for address verification, so the click has to end in a message naming the
// absent corrector. Its row is added before Start, ahead of any screen being opened.
TEST_F(MailingRoad, VerificationWithoutACorrectorSaysSo) {
    db_->Exec("insert into AUTO_VERIFY (AUTO_VERIFY_CODE, DESCRIPTION, TARGET_TYPE, VERIFY_ADDRESS, SELECT_QUERY, METHOD) "
              "values ('HOMES', 'Home addresses', 'M', 'T', 'select MEMBER_TABLE_ID, ZIP from MEMBER', 'N')");
    QStringList shown;
    TDialogTestHook::SetHandler([&](const TDialogRequest& request) {
        shown << request.text;
        TDialogAnswer answer;
        answer.result = mrOk;
        return std::optional<TDialogAnswer>(answer);
    });
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    auto* list = qobject_cast<TAutoVerifyChoiceForm*>(OpenScreen("Verification1", "TAutoVerifyChoiceForm"));
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* item = list->DBListViewer()->FindCaption(QStringLiteral("HOMES"));
    ASSERT_NE(item, nullptr);
    list->DBListViewer()->setCurrentItem(item);
    item->setSelected(true);
    list->VerifyTB()->click();
    Settle();
    // The texts are joined first because this looks for a part of a message; contains on the list
    // itself would demand an entry equal to the whole text.
    EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("The address corrector is not in this build"))) << shown.join(" | ").toStdString();
}

// Common ground for the layout cases. OpenScreen is made public because the cases are lambdas
// outside the class that receive the stage by reference. The CLERK1 login is not added here, so it
// has to come from the base fixture.
class MailingScreenStage : public PaymentMainWindowFixture {
public:
    using PaymentMainWindowFixture::OpenScreen;

protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        // The long code and description give the layout check wide texts to fit. 'A' and 'X' are
        // read back from the combo boxes by the setup case, and the code is its lookup key, so
        // change them together.
        db_->Exec("insert into AUTO_EXPORT (AUTO_EXPORT_CODE, DESCRIPTION, SOURCE_TYPE, EXPORT_TYPE, UPDATE_CODE, METHOD, FREQUENCY, "
                  "REMINDER_DAY, NEXT_EXPORT_DATE) values ('QUARTERLY NEWSLETTER TO RETIREES', 'Newsletter to every retired member "
                  "by mail', 'A', 'X', 'CHANGED', 'R', 'M', 'First', '2024-07-01')");
        // With this row the setup case expects the address and congressional boxes to be checked,
        // and the latter to be enabled as well.
        db_->Exec("insert into AUTO_VERIFY (AUTO_VERIFY_CODE, DESCRIPTION, TARGET_TYPE, VERIFY_ADDRESS, ADDRESS_OPTION, ZIP_OPTION, "
                  "VERIFY_DISTRICT, CONG_OPTION, METHOD) values ('MONTHLY RESIDENCE AND DISTRICTS', 'Residence addresses and "
                  "congressional districts', 'M', 'T', 'T', 'T', 'T', 'T', 'N')");
        beforeShow_ = [](TMainForm& main) {
            for (const char* name : {"MailingExport1", "Verification1"}) {
                main.Item(QString::fromLatin1(name))->setVisible(true);
                main.Item(QString::fromLatin1(name))->setEnabled(true);
            }
        };
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no case works
        // on a window that did not start.
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
};

// Selects the row with the given code and opens its detail form. A null list or an unknown code
// gives null, so callers can pass a failed cast straight in and check once at the end. The form is
// obtained from the list view and is not the caller's to delete.
QWidget* OpenDefinition(TListChoiceEntryForm* list, const char* code) {
    if (!list)
        return nullptr;
    TtvnDBListView* view = list->DBListViewer();
    QTreeWidgetItem* item = view->FindCaption(QString::fromLatin1(code));
    if (!item)
        return nullptr;
    view->setCurrentItem(item);
    item->setSelected(true);
    view->OpenDetailForm();
    QApplication::processEvents();
    return view->DetailForm();
}

using TMailingScreenCase = TFixtureScreenCase<MailingScreenStage>;

// Each entry pairs a case name with the steps that bring its screen up and hand it to inspect. A
// new screen needs only a new entry here.
const TMailingScreenCase kMailingScreens[] = {
    {"MailingExportList",
     [](MailingScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("MailingExport1", "TAutoExportChoiceForm"))
             inspect(screen);
     }},
    {"MailingExportSetup",
     [](MailingScreenStage& stage, const TInspectScreen& inspect) {
         // The inner cast goes to the list base class that OpenDefinition works on; the outer one
         // gives null both when nothing opened and when a form of another class did. ASSERT_NE
         // then leaves only this lambda, before the pointer is used.
         auto* setup = qobject_cast<TAutoExportEditForm*>(OpenDefinition(
             qobject_cast<TListChoiceEntryForm*>(stage.OpenScreen("MailingExport1", "TAutoExportChoiceForm")),
             "QUARTERLY NEWSLETTER TO RETIREES"));
         ASSERT_NE(setup, nullptr);
         EXPECT_EQ(setup->SourceCombo->currentData().toString(), QStringLiteral("A"));
         EXPECT_EQ(setup->ExportFormatCombo->currentData().toString(), QStringLiteral("X"));
         // The designer is told the mailing address columns of the source.
         setup->ApplyQueryRequirements();
         // Checked only after ApplyQueryRequirements, the call that passes the required columns to
         // the query builder.
         EXPECT_TRUE(setup->QueryBuilder.RequiredFields.contains(QStringLiteral("MEMBER.MAILING_PLUS_4")));
         inspect(setup);
     }},
    {"VerificationList",
     [](MailingScreenStage& stage, const TInspectScreen& inspect) {
         if (QWidget* screen = stage.OpenScreen("Verification1", "TAutoVerifyChoiceForm"))
             inspect(screen);
     }},
    {"VerificationSetup",
     [](MailingScreenStage& stage, const TInspectScreen& inspect) {
         auto* setup = qobject_cast<TAutoVerifyEditForm*>(OpenDefinition(
             qobject_cast<TListChoiceEntryForm*>(stage.OpenScreen("Verification1", "TAutoVerifyChoiceForm")),
             "MONTHLY RESIDENCE AND DISTRICTS"));
         ASSERT_NE(setup, nullptr);
         EXPECT_EQ(setup->TargetCombo->count(), 1);
         EXPECT_TRUE(setup->VerifyAddressCheck->isChecked());
         EXPECT_TRUE(setup->CongCheck->isChecked());
         EXPECT_TRUE(setup->CongCheck->isEnabled());
         inspect(setup);
     }},
};

// Joins the stage with the case parameter, so every case gets a freshly started main window and
// its own rows.
class MailingScreens : public MailingScreenStage, public ::testing::WithParamInterface<TMailingScreenCase> {};

TEST_P(MailingScreens, FitTheirTextAndRights) { RunFixtureScreenCase<MailingScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, MailingScreens, ::testing::ValuesIn(kMailingScreens), ScreenCaseName());

}  // namespace
}  // namespace activities::test
