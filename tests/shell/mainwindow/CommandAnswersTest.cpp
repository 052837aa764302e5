// Menu commands of the running main window that have no screen of their own: each says what it did
// (a message of its own, or the status bar), and none ends in an error where it has done its work or
// there was nothing to do.
#include "support/shell/MainWindowFixture.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Adds scripted answers and message kinds to the main window fixture. messages_ and kinds_ grow
// together, one entry for each dialog, so the same index in both means the same dialog; a test
// that empties one before another command empties the other too.
class CommandAnswersTest : public MainWindowFixture {
protected:
    // The handler is set after the base set-up, so that it is the one in force when the test runs.
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The fixture's recorder, keeping each message's kind as well.
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            messages_ << request.text;
            kinds_ << request.type;
            TDialogAnswer answer;
            // Queued answers are used up first, in order. With none left the dialog gets OK if it
            // has that button, else Yes, else Cancel, so a test that wants a refusal must queue
            // mrNo.
            answer.result = !answers_.isEmpty()                     ? answers_.takeFirst()
                            : request.buttons.testFlag(mbOK)  ? mrOk
                            : request.buttons.testFlag(mbYes) ? mrYes
                                                              : mrCancel;
            return std::optional<TDialogAnswer>(answer);
        });
    }
    // The option and the staff row go in before the start, which logs in with them. Messages of
    // the start itself are dropped, so that index 0 is the first dialog of the command under test.
    void StartAdministrator() {
        db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('ReferralEnabled', 'True')"));
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
        ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
        TakeMessages();
        kinds_.clear();
    }
    // Triggers the item as the menu does: its menu opens first.
    void Choose(const char* name) {
        // Handlers of aboutToShow may set the state of the menu's items, so the signal has to come
        // before the check that the item is enabled.
        for (QMenu* menu : Main().findChildren<QMenu*>())
            if (menu->actions().contains(Item(name)))
                emit menu->aboutToShow();
        ASSERT_TRUE(Item(name)->isEnabled()) << name;
        // Clears older text, so that StatusText() afterwards can only show what this command
        // wrote.
        Main().fcStatusBar->clearMessage();
        Item(name)->trigger();
        Settle();
    }
    QString StatusText() { return Main().fcStatusBar->currentMessage(); }
    QList<TMsgDlgType> kinds_;
    QList<TModalResult> answers_;
};

TEST_F(CommandAnswersTest, UpdatePositionsAsksFirstAndReordersOnlyOnYes) {
    StartAdministrator();
    // A fixed old time serves as the marker: the books count as reordered once this value has
    // changed.
    db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LastBookReorder', '01/02/2024 03:04:05')"));
    auto lastReorder = [this] {
        return db_->Scalar(QStringLiteral("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'LastBookReorder'")).toString();
    };

    // One answer for one dialog. The second run below finds the queue empty and gets the handler's
    // own consent.
    answers_ << mrNo;
    Choose("UpdatePositions1");
    ASSERT_EQ(messages_.size(), 1) << messages_.join(" | ").toStdString();
    EXPECT_EQ(kinds_.value(0), mtConfirmation);
    EXPECT_TRUE(messages_.value(0).endsWith(QStringLiteral("Continue?"))) << messages_.value(0).toStdString();
    EXPECT_EQ(lastReorder(), QStringLiteral("01/02/2024 03:04:05")) << "No leaves the books as they were";

    TakeMessages();
    kinds_.clear();
    Choose("UpdatePositions1");
    // Entry 0 is the question and entry 1 the report. value() gives an empty string when the entry
    // is missing, so a lost message fails the comparison and does not crash the test.
    EXPECT_EQ(TakeMessages().value(1), QStringLiteral("Registration Information Updated."));
    EXPECT_NE(lastReorder(), QStringLiteral("01/02/2024 03:04:05"));
}

TEST_F(CommandAnswersTest, RefreshLookupTablesSaysItRefreshedThem) {
    StartAdministrator();
    Choose("RefreshLookupTables1");
    EXPECT_TRUE(TakeMessages().isEmpty()) << "no dialog for a refresh";
    EXPECT_EQ(StatusText(), QStringLiteral("Lookup tables refreshed."));
}

TEST_F(CommandAnswersTest, RestoreSplittersSaysWhatItRestoredOrThatNoScreenIsOpen) {
    StartAdministrator();
    // No sub-window has been opened yet, which is the case the first status text answers.
    Choose("RestoreSplitters1");
    EXPECT_EQ(StatusText(), QStringLiteral("No screen is open: there are no splitters to restore."));

    // A screen whose splitter squeezed its lower pane to nothing.
    auto* screen = new QWidget;
    // The status text quotes this title at the end of the test.
    screen->setWindowTitle(QStringLiteral("Panes"));
    auto* layout = new QVBoxLayout(screen);
    auto* splitter = new QSplitter(Qt::Vertical, screen);
    splitter->addWidget(new QLabel(QStringLiteral("upper")));
    splitter->addWidget(new QLabel(QStringLiteral("lower")));
    layout->addWidget(splitter);
    // The area owns the sub-window and the sub-window owns the screen, so nothing is deleted here.
    QMdiSubWindow* window = Main().ClientArea->addSubWindow(screen);
    // The window needs a real size and must be shown before the panes are set, because the sizes
    // below are worked out from the splitter's height.
    window->resize(400, 300);
    window->show();
    Main().ClientArea->setActiveSubWindow(window);
    Settle();
    splitter->setSizes({splitter->height(), 0});
    // Proves that the lower pane is really closed; without it the check for a height above 0 would
    // say nothing about the command.
    ASSERT_EQ(splitter->sizes().value(1), 0);

    Choose("RestoreSplitters1");
    EXPECT_GT(splitter->sizes().value(1), 0);
    EXPECT_EQ(StatusText(), QStringLiteral("Splitters restored on \"Panes\"."));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// Covers both states of the custom file. Without one, a single message that is not an error; with
// one, a question, the deletion and a report.
TEST_F(CommandAnswersTest, ReloadDefaultDataModelNeverEndsInAnError) {
    StartAdministrator();
    // No custom data model in this build: it says so plainly.
    Choose("ReloadDefaultDataModel1");
    ASSERT_EQ(messages_.size(), 1) << messages_.join(" | ").toStdString();
    EXPECT_NE(kinds_.value(0), mtError) << messages_.value(0).toStdString();
    EXPECT_EQ(messages_.value(0), QStringLiteral("No custom data model file exists. No changes were made."));

    // A custom file that an office keeps: the question, then the file goes.
    TakeMessages();
    kinds_.clear();
    // The path comes from the main window itself, so the file lies exactly where the command
    // looks. Its folder may not exist yet, and opening a file does not create it.
    const QString file = Main().DataModelFileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath())) << file.toStdString();
    {
        // The inner block ends the QFile, which writes out and closes the file before the command
        // has to delete it.
        QFile model(file);
        ASSERT_TRUE(model.open(QIODevice::WriteOnly));
        model.write("tables\n");
    }
    Choose("ReloadDefaultDataModel1");
    // No answer is queued, so the handler agrees to the question and the deletion goes ahead.
    EXPECT_EQ(TakeMessages(), (QStringList{QStringLiteral("Deleting custom data model. Continue?"),
                                           QStringLiteral("Data model file has been deleted")}));
    EXPECT_FALSE(QFileInfo::exists(file));
    // TakeMessages() leaves kinds_ alone, so the kinds of both dialogs are still here to check.
    EXPECT_FALSE(kinds_.contains(mtError));
}

}  // namespace
