// The small dialogs through their widgets: the first-time choices, the issue report's checks, the
// new-features prompt and the about box.
#include "framework/registry/FormClassRegistry.h"
#include "shell/firsttime/FirstTimeForm.h"
#include "shell/support/AboutBox.h"
#include "shell/support/IssueReport.h"
#include "shell/support/NewFeaturesForm.h"
#include "shell/support/ServiceEndpoints.h"
#include "shell/version/VersionCheckClient.h"

#include "support/shell/ShellFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Drives the small dialogs as a user would, by clicking their buttons and then reading the action,
// the messages and the visible state. Answers to message boxes are queued before the click that
// raises them, because the click does not return until the box has been answered. Callbacks on the
// dialogs are replaced by counters or recorders, which show what a button set off without doing it
// for real. The server-name test stands apart and checks a plain text function.
TEST(ServerName, IsThePartBeforeTheFirstColonOrSlash) {
    // A port after a slash is cut off with the rest, and the colon of a Windows drive comes too
    // late to matter. A path that starts with a slash has nothing before it, and a bare file name
    // has no separator at all; both give an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"srv01:/data/ov.fdb", "srv01"},
        {"srv01/3050:/data/ov.fdb", "srv01"},
        {"localhost:C:\\data\\ov.fdb", "localhost"},
        {"/home/office/practice.fdb", ""},
        {"practice.fdb", ""},
    };
    for (const auto& [connection, server] : cases)
        EXPECT_EQ(DatabaseServerName(QString::fromLatin1(connection)), QString::fromLatin1(server)) << connection;
}

class FirstTime : public ShellFixture {};

TEST_F(FirstTime, ThePageFollowsThePracticeFlagAndCloseOrExistingSetTheAction) {
    TFirstTimeForm production(Station(), false);
    production.show();
    // The flag given to the constructor picks the page: false shows the live-data page and true
    // the sample-data page.
    EXPECT_EQ(production.PageControl->currentWidget(), production.NewLiveData);
    production.BitBtn1->click();
    EXPECT_EQ(production.FirstTimeAction(), "CLOSE_PROGRAM");
    EXPECT_FALSE(production.isVisible());

    TFirstTimeForm practice(Station(), true);
    practice.show();
    EXPECT_EQ(practice.PageControl->currentWidget(), practice.OldSampleData);
    practice.bbExistingSamples->click();
    EXPECT_EQ(practice.FirstTimeAction(), "NONE");
}

TEST_F(FirstTime, PracticeTogglesTheModeAndAsksForTheSwitch) {
    TFirstTimeForm dialog(Station(), false);
    int toggled = 0;
    // The dialog leaves the change of mode to this callback; the counter shows that it is called
    // exactly once.
    dialog.TogglePracticeMode = [&] { ++toggled; };
    dialog.show();
    TDialogTestHook::Push(mrOk);
    dialog.bbPractice->click();
    EXPECT_EQ(toggled, 1);
    EXPECT_EQ(dialog.FirstTimeAction(), "SWITCH_MODE");
}

TEST_F(FirstTime, TheImportOfThePredecessorIsNotAvailableAndTheDialogStaysOpen) {
    TFirstTimeForm dialog(Station(), false);
    dialog.show();
    TDialogTestHook::Push(mrOk);
    dialog.bbKDQImport->click();
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.contains("not available on this system"));
    EXPECT_TRUE(dialog.isVisible());
    // The refusal leaves the action at its starting value, so the caller sees no choice made.
    EXPECT_EQ(dialog.FirstTimeAction(), "NONE");
}

TEST_F(FirstTime, TheIOImportAsksBeforeItClearsTheDatabase) {
    // A marker row: it survives a No and is gone after a Yes, which shows whether the database was
    // cleared.
    Exec("insert into EMPLOYER (EMPLOYER_CODE) values ('KEEP')");
    TFirstTimeForm dialog(Station(), false);
    int loaded = 0;
    dialog.AfterDefaultDataLoaded = [&] { ++loaded; };
    dialog.show();
    TDialogTestHook::Push(mrNo);
    dialog.bbMasterFile->click();
    EXPECT_EQ(Count("EMPLOYER"), 1) << "No changes nothing";
    EXPECT_EQ(dialog.FirstTimeAction(), "NONE");
    EXPECT_TRUE(dialog.isVisible());

    // The same dialog is used again, so this also shows that a No leaves the button working.
    TDialogTestHook::Push(mrYes);
    dialog.bbMasterFile->click();
    EXPECT_EQ(Count("EMPLOYER"), 0);
    // The text after the table name becomes part of the count query, which is how the condition
    // gets in.
    EXPECT_EQ(Count("OFFICE where IO_REQUIRED = 'T'"), 6) << "the default data is loaded";
    // One call in total, so the earlier No did not trigger it.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(dialog.FirstTimeAction(), "MASTER_FILE");
    // The clearing and loading must not leave a transaction open behind them.
    EXPECT_FALSE(Db().InTransaction());
}

TEST(IssueDialog, AReportWithoutAContactNameStaysOpenWithTheFieldRed) {
    UseFactorySecrets();
    TServiceEndpoints none;
    // Registers the address of a local object, which is why the test ends by setting the current
    // endpoints back to null.
    TServiceEndpoints::SetCurrent(&none);
    TDialogTestScope dialogs;
    TMakeJiraIssueForm dialog("2401");
    dialog.show();
    EXPECT_EQ(dialog.IssueTypeCombo->count(), 2);
    // Type, summary and description are filled in, so the contact name is the one field left to
    // complain about.
    dialog.IssueTypeCombo->setCurrentIndex(0);
    dialog.SummaryEdit->setText("Summary");
    dialog.DescriptionMemo->setPlainText("What happened");
    TDialogTestHook::Push(mrOk);
    dialog.ReportButton->click();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Contact Name must be filled in");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.ContactNameEdit->styleSheet().contains("red"));
    EXPECT_TRUE(dialog.IssueKey().isEmpty());

    // Now summary and contact name are both empty. The message names the summary, so the fields
    // are checked in that order and the first gap ends the check.
    dialog.SummaryEdit->clear();
    TDialogTestHook::Push(mrOk);
    dialog.ReportButton->click();
    EXPECT_EQ(TDialogTestHook::Shown().back().text, "Summary must be filled in") << "the first missing one is named";
    TServiceEndpoints::SetCurrent(nullptr);
}

TEST(NewFeatures, BeforeAnUpdateCheckNoPageOpens) {
    TServiceEndpoints site;
    site.WebSite = "https://example.org/";
    TServiceEndpoints::SetCurrent(&site);
    struct Case {
        int tag;
        const char* opened;
        const char* button;
    };
    // The product name becomes lower case with a hyphen in the address, and spaces in the query
    // are written as %20. Tags 1 and 3 differ in the campaign they report, tag 0 opens the plain
    // page, and tag 2 opens none.
    const Case cases[] = {
        {1, "https://example.org/new-features-ostrivo-express?utm_source=OV%20Express&utm_campaign=During%20Backup",
         "See What's New"},
        {2, "", "Check for Updates"},
        {3, "https://example.org/new-features-ostrivo-express?utm_source=OV%20Express&utm_campaign=After%20Reload",
         "See What's New"},
        {0, "https://example.org/new-features-ostrivo-express/", "See What's New"},
    };
    for (const Case& c : cases) {
        TNewFeaturesForm form("Ostrivo Express");
        QStringList opened;
        // The comma operator records the address and then returns true, telling the form that the
        // page was opened.
        form.OpenUrl = [&](const QString& url) { return opened << url, true; };
        form.SetOccasion(c.tag);
        form.show();
        EXPECT_EQ(form.SeeWhatsNewButton->text(), c.button) << c.tag;
        form.SeeWhatsNewButton->click();
        // The button closes the form with the same result for each tag, also for tag 2, where no
        // page is opened.
        EXPECT_EQ(form.result(), 6) << c.tag;
        // Joining an empty list gives an empty text, so the empty entry of tag 2 means that
        // nothing was opened.
        EXPECT_EQ(opened.join(""), QString::fromLatin1(c.opened)) << c.tag;
    }
    TNewFeaturesForm form("Ostrivo Express");
    form.SetOccasion(2);
    form.show();
    EXPECT_EQ(form.MessageLabel->text(), "Do you want to check for a newer version of Ostrivo Express?");
    EXPECT_TRUE(form.ShowMeLink->isVisible());
    int cleared = 0;
    // Replaced so that the click starts no browser.
    form.OpenUrl = [](const QString&) { return true; };
    form.ClearPrompt = [&] { ++cleared; };
    form.WhatsNewInReleaseButton->click();
    EXPECT_EQ(cleared, 1);
    TServiceEndpoints::SetCurrent(nullptr);
}

TEST(AboutBox, ShowsTheBuildsOwnVersionAndHelpAboutOpensIt) {
    // Help › About opens the box by its class name.
    ASSERT_TRUE(IsFormClassRegistered(QStringLiteral("TAboutForm")));
    // The registry returns a plain pointer, which the test takes over and deletes. The cast gives
    // null if the name led to another class.
    std::unique_ptr<QWidget> made(CreateRegisteredForm(QStringLiteral("TAboutForm")));
    EXPECT_NE(qobject_cast<TAboutForm*>(made.get()), nullptr);
    TAboutForm about;
    about.show();
    EXPECT_EQ(about.VersionLabel->text(), ProgramVersionText());
    // The tool tip carries the full path of the running program.
    EXPECT_EQ(about.FileNameLabel->toolTip(), QCoreApplication::applicationFilePath());
}

}  // namespace
