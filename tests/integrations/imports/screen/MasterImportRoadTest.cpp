// The road of the master import through the widgets of the running program: the clerk logs in, opens
// "IO Master File Import" from the main window, chooses "Master File" and a master file, presses
// "Process" and confirms; the members are in the database and "Import completed" follows. The web
// transfer runs the same road over a fake fetcher of the office's data. The screen joins the layout
// check in ScreenLayoutTest.cpp.
#include "integrations/imports/screen/OVImport.h"
#include "components/progress/tvnProgressPanel.h"
#include "framework/registry/Formutil.h"
#include "platform/data/ClientDataSet.h"
#include "querywriter/viewer/MarlViewer.h"
#include "support/shell/MainWindowFixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Notes the record count of the report viewer once it shows (modally) and closes it; gives up after a
// minute.
void WhenReportViewerShown(int* records) {
    // The timer lives on the heap because this function returns at once, while the ticks arrive
    // later in the event loop of the modal window. Call it before the step that opens the viewer,
    // since that step blocks until the viewer closes.
    auto* timer = new QTimer;
    // The count must survive from tick to tick, so the handler holds a pointer to it. At 10 ms a
    // tick, 6000 ticks make the minute.
    auto* waited = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, records] {
        TMarlViewerForm* viewer = MarlViewerForm();
        if ((!viewer || !viewer->isVisible()) && ++*waited < 6000)
            return;
        timer->stop();
        // The handler runs inside the timer's own signal, so the timer is deleted later, from the
        // event loop, and not on the spot.
        timer->deleteLater();
        delete waited;
        // After a timeout the caller's number stays untouched, so its starting value tells that no
        // viewer came.
        if (!viewer || !viewer->isVisible())
            return;
        *records = viewer->TotalCount;
        // Ends the modal loop, which lets the click that opened the report go on.
        viewer->reject();
    });
    timer->start();
}

// Runs `drive` on the import screen once the menu item has it up (modally); gives up after a minute.
void WhenImportScreenShown(std::function<void(TOVImportForm*)> drive) {
    auto* timer = new QTimer;
    auto* waited = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, drive] {
        auto* form = qobject_cast<TOVImportForm*>(TFormUtility::GetForm(QStringLiteral("TOVImportForm")));
        if ((!form || !form->isVisible()) && ++*waited < 6000)
            return;
        // Stopped before the drive, because the drive may open modal windows of its own. Their
        // event loops would otherwise deliver further ticks and start it a second time.
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (!form) {
            ADD_FAILURE() << "the import screen never came";
            return;
        }
        drive(form);
        // Closing ends the screen's modal loop, so the menu trigger in the test returns. A failed
        // ASSERT inside the drive leaves just that lambda, so this line is still reached.
        form->close();
    });
    timer->start();
}

// Prepares a logged-in main window over a database with one member and the office's local number,
// and can write a master file that suits it. The two using lines make the fixture's helpers
// public, next to MasterFile.
class MasterImportStage : public MainWindowFixture {
public:
    using MainWindowFixture::Item;
    using MainWindowFixture::Settle;

protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("pw"), {});
        // This ID comes back in the second data line of the master file, so the import meets a
        // member who is already there.
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME) values (900, '111-11-1111', 'OLDTIMER')");
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('LocalNumber', '0123')");
        // Logging in comes last, when the clerk and the rows are in place. The messages shown so
        // far explain a failed start.
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
    // The program is stopped before the base fixture takes down what it runs on.
    void TearDown() override {
        Stop();
        MainWindowFixture::TearDown();
    }

public:
    QString MasterFile() {
        const QString name = home_.filePath(QStringLiteral("KDQMaster.txt"));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Fills a record up to 30 values and joins them with bars. The header gives two names, so
        // 28 empty ones follow; the data lines already have all 30.
        auto line = [](QStringList values) {
            while (values.size() < 30)
                values << QString();
            return values.join(u'|').toUtf8() + "\r\n";
        };
        f.write(line({QStringLiteral("Local"), QStringLiteral("Card_Number")}));
        f.write(line({"77", "C1001", "A", "Rivera", "Ana", "M", "", "07/04/1980", "222-22-2222", "03/15/2020", "",
                      "", "", "", "12", "", "", "", "", "12 Main St", "", "Reno", "NV", "89501", "USA", "A", "True", "False",
                      "", "ana@example.org"}));
        f.write(line({"77", "C1002", "A", "Oldtimer", "Otto", "", "", "", "111-11-1111", "", "", "", "", "", "", "", "",
                      "", "", "", "", "Elko", "NV", "", "", "A", "False", "False", "", ""}));
        return name;
    }
};

class MasterImportRoad : public MasterImportStage {};

TEST_F(MasterImportRoad, TheMasterFileBringsNewMembersIn) {
    const QString file = MasterFile();
    QString png;
    // No viewer can report -1 records, so this value separates "never shown" from "shown empty".
    int reportRecords = -1;
    // The lambda captures the test's locals by reference. That holds because the trigger below
    // does not return before the screen has closed.
    WhenImportScreenShown([&](TOVImportForm* form) {
        EXPECT_EQ(form->ProcessList->CurrentProcess(), form->MasterItem);
        // The button may be enabled here, but not with the file option chosen while no file is
        // named.
        EXPECT_FALSE(form->ProcessButton->isEnabled() && form->MasterFileRadio->isChecked());
        form->MasterFileRadio->click();
        form->MasterFileEdit->setText(file);
        ASSERT_TRUE(form->ProcessButton->isEnabled());
        // Must be armed before the click, which returns only after the run and its modal report
        // are over.
        WhenReportViewerShown(&reportRecords);
        form->ProcessButton->click();
        png = home_.filePath(QStringLiteral("OVImportForm.png"));
        form->grab().save(png);
    });
    Item("IOMasterFileImport1")->trigger();
    Settle();
    const QStringList messages = TakeMessages();
    EXPECT_TRUE(messages.contains(QStringLiteral("You are about to start IO Master File Import. Continue?")))
        << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Import completed"))) << messages.join(" | ").toStdString();
    // The run's exception report (the existing member's exception 200) previews its one row.
    EXPECT_FALSE(messages.contains(QStringLiteral("Report is not available."))) << messages.join(" | ").toStdString();
    EXPECT_EQ(reportRecords, 1) << messages.join(" | ").toStdString();
    // The import changes what it stores: "Rivera" becomes RIVERA, and local 77 is padded to the
    // four digits 0077.
    EXPECT_EQ(db_->Scalar("select LAST_NAME || '/' || LOCAL_CODE || '/' || CREATED_BY from MEMBER where MEMBER_ID = "
                          "'222-22-2222'").toString(),
              QStringLiteral("RIVERA/0077/IO"));
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER where MEMBER_TABLE_ID = 900").toString(), QStringLiteral("OLDTIMER"));
    EXPECT_EQ(db_->Scalar("select BAD_ADDRESS from MEMBER_OTHER O join MEMBER M on M.MEMBER_TABLE_ID = O.MEMBER_TABLE_ID "
                          "where M.MEMBER_ID = '222-22-2222'").toString(),
              QStringLiteral("T"));
    EXPECT_TRUE(QFile::exists(png));
    EXPECT_FALSE(Item("IOMasterFileImport1")->isChecked());
}

// What the screen showed while the office's data came in.
struct TransferSeen {
    // The starting values all differ from what the test expects, so a fetcher that was never
    // called fails the checks.
    int local = -1;
    bool panelVisible = false;
    QString caption, comment;
    int max = -1, position = -1;
    bool busy = false;
};

TEST_F(MasterImportRoad, TheWebTransferSaysWhatItDoesWhileTheOfficesDataComesIn) {
    TransferSeen seen;
    // Set by the drive before it clicks, because the fetcher below reads the progress panel
    // through it.
    TOVImportForm* screen = nullptr;
    // Stands in for the office and is called in the middle of the click, which makes it the place
    // to record what the clerk sees during the transfer.
    SetLocalUnionFetcher([&](TClientDataSet& target, int local) {
        seen.local = local;
        TtvnProgressPanel* panel = screen->ImportProgressPanel;
        seen.panelVisible = panel->isVisible();
        seen.caption = panel->Caption();
        seen.comment = panel->Comment();
        seen.max = panel->Max();
        seen.position = panel->Position();
        seen.busy = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // The field definitions must be complete before the dataset is created from them, and
        // records can be added only after that.
        target.FieldDefs().Clear();
        for (const char* name : {"LOCAL", "CARD_NUMBER", "LAST_NAME", "FIRST_NAME", "SSN"})
            target.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 20);
        target.CreateDataSet();
        target.AppendRecord({QStringLiteral("123"), QStringLiteral("C2001"), QStringLiteral("Webb"), QStringLiteral("Wanda"),
                             QStringLiteral("333-33-3333")});
    });
    bool cursorBefore = true, cursorAfter = true;  // an override cursor is set
    WhenImportScreenShown([&](TOVImportForm* form) {
        screen = form;
        ASSERT_TRUE(form->WebTransferRadio->isChecked());
        ASSERT_TRUE(form->ProcessButton->isEnabled());
        // The state before the click is noted, so the check asks for its return and does not
        // assume that no override cursor was set.
        cursorBefore = QGuiApplication::overrideCursor() != nullptr;
        form->ProcessButton->click();
        cursorAfter = QGuiApplication::overrideCursor() != nullptr;
    });
    Item("IOMasterFileImport1")->trigger();
    Settle();
    // The fetcher refers to locals of this test, so it is taken out before they go.
    SetLocalUnionFetcher({});
    const QStringList messages = TakeMessages();
    EXPECT_EQ(seen.local, 123);
    EXPECT_TRUE(seen.panelVisible);
    EXPECT_EQ(seen.caption, QStringLiteral("IO Data transfer"));
    EXPECT_EQ(seen.comment, QStringLiteral("Transferring Data from IO..."));
    // One step in all and none done yet, because the panel was read while the data was still on
    // its way.
    EXPECT_EQ(seen.max, 1);
    EXPECT_EQ(seen.position, 0);
    EXPECT_TRUE(seen.busy);
    EXPECT_EQ(cursorAfter, cursorBefore) << "the cursor comes back";
    EXPECT_TRUE(messages.contains(QStringLiteral("Import completed"))) << messages.join(" | ").toStdString();
    // The office sent "123" and "Webb"; stored are the four-digit local and the name in capitals.
    EXPECT_EQ(db_->Scalar("select LAST_NAME || '/' || LOCAL_CODE from MEMBER where MEMBER_ID = '333-33-3333'").toString(),
              QStringLiteral("WEBB/0123"));
}

TEST_F(MasterImportRoad, AFailedWebTransferSaysWhyAndGivesTheCursorBack) {
    TOVImportForm* screen = nullptr;
    QString commentAfter;
    // The exception leaves the fetcher in the middle of the transfer, and its text must reach the
    // clerk as a message.
    SetLocalUnionFetcher([](TClientDataSet&, int) { throw EDatabaseError(QStringLiteral("The office did not answer.")); });
    bool cursorBefore = true, cursorAfter = true;  // an override cursor is set
    WhenImportScreenShown([&](TOVImportForm* form) {
        screen = form;
        cursorBefore = QGuiApplication::overrideCursor() != nullptr;
        form->ProcessButton->click();
        cursorAfter = QGuiApplication::overrideCursor() != nullptr;
        commentAfter = form->ImportProgressPanel->Comment();
    });
    Item("IOMasterFileImport1")->trigger();
    Settle();
    SetLocalUnionFetcher({});
    const QStringList messages = TakeMessages();
    // Shows that the drive ran. Without it the cursor flags, both true from the start, would match
    // and the empty comment would pass as well.
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(messages.contains(QStringLiteral("The office did not answer."))) << messages.join(" | ").toStdString();
    EXPECT_FALSE(messages.contains(QStringLiteral("Import completed"))) << messages.join(" | ").toStdString();
    EXPECT_NE(commentAfter, QStringLiteral("IO Data transfer is Complete"));
    EXPECT_EQ(cursorAfter, cursorBefore);
    // The one member is the row from the set-up, so the failed transfer added nobody.
    EXPECT_EQ(db_->Scalar("select count(*) from MEMBER").toInt(), 1);
}

}  // namespace
