// "Data Surgery" through the widgets, opened from the main window by the checked administrator: a
// query after line breaks fills the grid, a change is kept by Yes when closing, the history is saved
// in its owner-only file, the dump dialog's captions and the native table's message, a text dump,
// the member tab's tables; a clerk is refused.
#include "support/entry/PaymentMainWindowFixture.h"
#include "db/login/ServiceAccount.h"
#include "entry/maintenance/CustDataSurg.h"
#include "entry/maintenance/DumpDialog.h"
#include "platform/settings/SecretSettings.h"
#include "records/RecordsLibrary.h"
#include "support/FactorySecrets.h"
#include "support/ModalDialogDriver.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class DataSurgeryRoad : public PaymentMainWindowFixture {
protected:
    void SetUp() override {
        PaymentMainWindowFixture::SetUp();
        InstallRecordsLibrary();
        TCustDataSurgeryForm::SetHistoryPath(home_.filePath(QStringLiteral("settings/DSurg.cds")));
        db_->Exec("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, MEMBER_ID) values (7, 'KANE', '123-45-6789')");
        db_->Exec("insert into MEMBER_NOTE (NOTE_TABLE_ID, MEMBER_TABLE_ID) values (1, 7)");
    }
    void TearDown() override {
        TCustDataSurgeryForm::SetHistoryPath(QString());
        PaymentMainWindowFixture::TearDown();
    }
    bool StartAsAdministrator() {
        UseOfficeSecrets(QStringLiteral("Office-admin-1"));
        return Start(DatabaseAdminUserName(), TSecretSettings::Value(QStringLiteral("DatabaseAdminPassword")));
    }
};

TEST_F(DataSurgeryRoad, AQueryAndAChangeKeptByYesWhenClosing) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    bool opened = false;
    modal_dialogs::WhenModal<TDataSurgeryForm>([&](TDataSurgeryForm* surgery) {
        opened = true;
        EXPECT_EQ(surgery->SQLMemo->toPlainText(), "Write SQL HERE !");
        surgery->SQLMemo->setPlainText(QStringLiteral("\r\n\n   select MEMBER_ID from MEMBER"));
        surgery->SubmitBtn->click();
        EXPECT_EQ(surgery->DataGrid->rowCount(), 1);
        EXPECT_EQ(surgery->DataGrid->item(0, 0)->text(), "123-45-6789");
        EXPECT_TRUE(surgery->CommitBtn->isEnabled());
        surgery->SQLMemo->setPlainText(QStringLiteral("update MEMBER set LAST_NAME = 'O''KANE'"));
        surgery->SubmitBtn->click();
        EXPECT_TRUE(surgery->SessionOfSQL().ExecFlag());
        EXPECT_EQ(surgery->History().SavedCount(), 2);
        surgery->CloseBtn->click();  // the fixture answers Yes
    });
    Item("DataSurgery1")->trigger();
    Settle();
    EXPECT_TRUE(opened);
    const QStringList messages = TakeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith("Pending database changes exist; make them permanent?")) << messages.join(" | ").toStdString();
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "O'KANE");
    const QString history = home_.filePath(QStringLiteral("settings/DSurg.cds"));
    ASSERT_TRUE(QFile::exists(history));
    EXPECT_EQ(QFile::permissions(history) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                             QFileDevice::WriteOther),
              0);
}

TEST_F(DataSurgeryRoad, TheDumpDialogTheTablesAndTheMemberTab) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    surgery.TableCombo->setCurrentText(QStringLiteral("MEMBER"));
    EXPECT_EQ(surgery.DataGrid->rowCount(), 1);
    EXPECT_EQ(surgery.CountLabel->text(), "1 Recs");

    TDumpDlg dialog;
    QStringList captions;
    for (QAbstractButton* b : dialog.FormatRG->buttons())
        captions << b->text();
    EXPECT_EQ(captions, (QStringList{"Text File (Fixed Length)", "Text File (Delimited)", "Paradox Table", "Native Database Table",
                                     "MS Access Table", "Spreadsheet File", "HTML FIle"}));
    EXPECT_EQ(dialog.windowTitle(), "Save as ?");
    EXPECT_EQ(dialog.ChosenType(), dtNative);
    EXPECT_FALSE(dialog.DelimiterGroup->isEnabled());

    modal_dialogs::WhenModal<TDumpDlg>([](TDumpDlg* dump) { dump->OKBtn->click(); });
    surgery.DumpBtn->click();
    EXPECT_EQ(TakeMessages(), QStringList{"TBatchMove.Execute not implemented"});

    fileAnswer_ = home_.filePath(QStringLiteral("Tempwork.txt"));
    modal_dialogs::WhenModal<TDumpDlg>([](TDumpDlg* dump) {
        dump->Choose(dtDelimitedText);
        dump->DelimiterRG->button(1)->setChecked(true);
        dump->OKBtn->click();
    });
    surgery.DumpBtn->click();
    EXPECT_EQ(TakeMessages(), QStringList{"Dump complete!"});
    QFile dumped(fileAnswer_);
    ASSERT_TRUE(dumped.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(dumped.readAll());
    EXPECT_TRUE(text.contains("123-45-6789")) << text.toStdString();
    EXPECT_TRUE(text.startsWith("MEMBER_TABLE_ID,")) << text.toStdString();

    surgery.SetupForMember(7);
    EXPECT_EQ(surgery.SSNEdit->text(), "123-45-6789");
    EXPECT_GT(surgery.TableFieldList->count(), 5) << "every table with MEMBER_TABLE_ID while Other is ticked";
    surgery.ShowCountsBtn->click();
    surgery.RecsCB->click();
    QStringList listed;
    for (int i = 0; i < surgery.TableFieldList->count(); ++i)
        listed << surgery.TableFieldList->item(i)->data(Qt::UserRole).toString();
    EXPECT_EQ(listed, (QStringList{"MEMBER_NOTE", "MEMBER_OTHER", "MEMBER_PAYMENT_DATE", "MEMBER_UNION"}))
        << "only the tables with the member's rows";
    surgery.TableFieldList->setCurrentRow(0);
    surgery.RefreshDetailBtn->click();
    EXPECT_EQ(surgery.DetailCaption->text(), "Detail Data: MEMBER_NOTE");
    EXPECT_EQ(surgery.DataGrid->rowCount(), 1);
    surgery.close();
}

TEST_F(DataSurgeryRoad, ATableCellEditedIsWrittenByKeyInTheSessionsTransaction) {
    ASSERT_TRUE(StartAsAdministrator()) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    surgery.InitDatabase(QStringLiteral("Ostrivo32Q"));
    surgery.PageControl->setCurrentWidget(surgery.TablesSheet);
    surgery.TableCombo->setCurrentText(QStringLiteral("MEMBER"));
    ASSERT_EQ(surgery.DataGrid->rowCount(), 1);
    int lastName = -1;
    for (int c = 0; c < surgery.DataGrid->columnCount(); ++c)
        if (surgery.DataGrid->horizontalHeaderItem(c)->text() == "LAST_NAME")
            lastName = c;
    ASSERT_GE(lastName, 0);
    surgery.DataGrid->item(0, lastName)->setText(QStringLiteral("O'KANE"));
    EXPECT_TRUE(surgery.SessionOfSQL().ExecFlag());
    EXPECT_TRUE(surgery.CommitBtn->isEnabled());
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "KANE") << "not committed yet";
    surgery.CommitBtn->click();
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "O'KANE");
    EXPECT_FALSE(surgery.CommitBtn->isEnabled());

    // An edit rolled back by No when closing.
    surgery.DataGrid->item(0, lastName)->setText(QStringLiteral("ZED"));
    TDialogTestHook::Push(mrNo);
    surgery.close();
    EXPECT_EQ(db_->Scalar("select LAST_NAME from MEMBER").toString(), "O'KANE");
}

TEST_F(DataSurgeryRoad, AClerkIsRefused) {
    ASSERT_TRUE(Start(QStringLiteral("CLERK1"), QStringLiteral("pw"))) << TakeMessages().join(" | ").toStdString();
    TDataSurgeryForm surgery;
    EXPECT_ANY_THROW(surgery.InitDatabase(QStringLiteral("Ostrivo32Q")));
}

}  // namespace
