// The road of the master import through the widgets of the running program: the clerk logs in, opens
// "IO Master File Import" from the main window, chooses "Master File" and a master file, presses
// "Process" and confirms; the members are in the database and "Import completed" follows. The screen
// joins the layout check in ScreenLayoutTest.cpp.
#include "integrations/imports/screen/OVImport.h"
#include "framework/registry/Formutil.h"
#include "platform/data/ClientDataSet.h"
#include "querywriter/viewer/MarlViewer.h"
#include "support/shell/MainWindowFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Notes the record count of the report viewer once it shows (modally) and closes it; gives up after a
// minute.
void WhenReportViewerShown(int* records) {
    auto* timer = new QTimer;
    auto* waited = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, records] {
        TMarlViewerForm* viewer = MarlViewerForm();
        if ((!viewer || !viewer->isVisible()) && ++*waited < 6000)
            return;
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (!viewer || !viewer->isVisible())
            return;
        *records = viewer->TotalCount;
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
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (!form) {
            ADD_FAILURE() << "the import screen never came";
            return;
        }
        drive(form);
        form->close();
    });
    timer->start();
}

class MasterImportStage : public MainWindowFixture {
public:
    using MainWindowFixture::Item;
    using MainWindowFixture::Settle;

protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("CLERK1"), QStringLiteral("pw"), {});
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME) values (900, '111-11-1111', 'OLDTIMER')");
        ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    }
    void TearDown() override {
        Stop();
        MainWindowFixture::TearDown();
    }

public:
    QString MasterFile() {
        const QString name = home_.filePath(QStringLiteral("KDQMaster.txt"));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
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
    int reportRecords = -1;
    WhenImportScreenShown([&](TOVImportForm* form) {
        EXPECT_EQ(form->ProcessList->CurrentProcess(), form->MasterItem);
        EXPECT_FALSE(form->ProcessButton->isEnabled() && form->MasterFileRadio->isChecked());
        form->MasterFileRadio->click();
        form->MasterFileEdit->setText(file);
        ASSERT_TRUE(form->ProcessButton->isEnabled());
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

}  // namespace
