// The generic update's process setup: adding catalogue fields to a process and the "Copy Setup
// Fields" pop-up, on a fixture database with the dialogs driven offscreen.
#include "integrations/imports/screen/ProcessSetup.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"
#include "support/NoBDEFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class ProcessSetup : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        for (const char* sub : {"SRC", "T1", "T2"})
            db_->Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE) values ('GENERIC_UPDATE', ?)",
                      {QString::fromLatin1(sub)});
        for (const char* name : {"CITY", "LAST_NAME", "ZIP"})
            db_->Exec("insert into PROCESS_FIELD_LOOKUP (SOURCE_FIELD_NAME, DESCRIPTION, DEFAULT_DESTINATION_TABLE, "
                      "DEFAULT_DESTINATION_FIELD) values (?, ?, 'MEMBER', ?)",
                      {QString::fromLatin1(name), QString::fromLatin1(name).toLower(), QString::fromLatin1(name) + QStringLiteral("_X")});
        db_->Exec("insert into PROCESS_FIELD (PROCESS_CODE, PROCESS_SUBCODE, SOURCE_FIELD_NAME, DESTINATION_TABLE, "
                  "DESTINATION_FIELD, UPDATE_ACTION) values ('GENERIC_UPDATE', 'SRC', 'CITY', 'MEMBER', 'TOWN', 2)");
    }
    std::string Fields(const char* sub) {
        QStringList names;
        for (const auto& row : db_->Rows("select SOURCE_FIELD_NAME || ':' || DESTINATION_FIELD || ':' || UPDATE_ACTION "
                                         "|| DO_AUDIT || REPORT_CHANGES from PROCESS_FIELD where PROCESS_SUBCODE = ? "
                                         "order by SOURCE_FIELD_NAME",
                                         {QString::fromLatin1(sub)}))
            names << row[0].toString();
        return names.join(u',').toStdString();
    }
    TDialogTestScope dialogs;
};

TEST_F(ProcessSetup, AddFieldsTicksThePresentOnesAndInsertsOnlyTheMissingWithTheirDefaults) {
    modal_dialogs::WhenModal<TSelectFieldsDialog>([](TSelectFieldsDialog* d) {
        ASSERT_EQ(d->FieldGrid->rowCount(), 3);
        EXPECT_EQ(d->FieldGrid->item(0, 0)->text(), QStringLiteral("CITY"));
        EXPECT_EQ(d->FieldGrid->item(0, 2)->checkState(), Qt::Checked);
        EXPECT_EQ(d->FieldGrid->item(1, 2)->checkState(), Qt::Unchecked);
        d->FieldGrid->item(2, 2)->setCheckState(Qt::Checked);
        d->accept();
    });
    EXPECT_TRUE(RunAddFields(*database_, QStringLiteral("SRC")));
    // The present field keeps its own destination; the new one takes the catalogue's.
    EXPECT_EQ(Fields("SRC"), "CITY:TOWN:2TF,ZIP:ZIP_X:0TF");

    modal_dialogs::WhenModal<TSelectFieldsDialog>([](TSelectFieldsDialog* d) { d->reject(); });
    EXPECT_FALSE(RunAddFields(*database_, QStringLiteral("T1")));
    EXPECT_EQ(Fields("T1"), "");
}

TEST_F(ProcessSetup, AddingToAnUnknownProcessIsRefusedAndChangesNothing) {
    EXPECT_THROW(AddProcessFields(*database_, QStringLiteral("NOPE"), {QStringLiteral("ZIP")}), std::exception);
    EXPECT_EQ(Fields("NOPE"), "");
    EXPECT_EQ(AddProcessFields(*database_, QStringLiteral("T1"), {QStringLiteral("ZIP"), QStringLiteral("NOT_IN_CATALOGUE")}), 1);
    EXPECT_EQ(Fields("T1"), "ZIP:ZIP_X:0TF");
}

TEST_F(ProcessSetup, CopySetupFieldsCopiesFromTheCurrentProcessToTheChosenOnes) {
    db_->Exec("insert into PROCESS_FIELD (PROCESS_CODE, PROCESS_SUBCODE, SOURCE_FIELD_NAME) values ('GENERIC_UPDATE', 'T2', 'ZIP')");
    TDialogTestHook::Push(mrOk);
    modal_dialogs::WhenModal<TCopySetupFieldsDialog>([](TCopySetupFieldsDialog* d) {
        EXPECT_EQ(d->FromCombo->currentText(), QStringLiteral("SRC"));
        d->ToList->item(1)->setSelected(true);
        d->ToList->item(2)->setSelected(true);
        d->DeleteExistingCheck->setChecked(true);
        d->accept();
    });
    EXPECT_TRUE(RunCopyFields(*database_, QStringLiteral("SRC")));
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(TDialogTestHook::Shown().back().text, QStringLiteral("Fields were copied."));
    EXPECT_EQ(Fields("T1"), "CITY:TOWN:2TF");
    EXPECT_EQ(Fields("T2"), "CITY:TOWN:2TF");
    EXPECT_EQ(Fields("SRC"), "CITY:TOWN:2TF");
}

TEST_F(ProcessSetup, CopySetupFieldsWithoutATargetIsRefusedAndTheSourceIsNeverItsOwnTarget) {
    TDialogTestHook::Push(mrOk);
    modal_dialogs::WhenModal<TCopySetupFieldsDialog>([](TCopySetupFieldsDialog* d) {
        d->ToList->item(0)->setSelected(true);  // the source itself
        d->DeleteExistingCheck->setChecked(true);
        d->accept();
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    EXPECT_FALSE(RunCopyFields(*database_, QStringLiteral("SRC")));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("Choose a process to copy from and one or more processes to copy to."));
    EXPECT_EQ(Fields("SRC"), "CITY:TOWN:2TF");
}

}  // namespace

#include "integrations/imports/screen/CustomOVImportForm.h"
#include "support/shell/ShellFixture.h"

#include <QPushButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>

namespace {

class SetupPages : public ShellFixture {};

TEST_F(SetupPages, TheProcessSetupPageListsTheProcessesAndAddsFieldsToTheChosenOne) {
    TDialogTestScope dialogs;
    Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE, DESCRIPTION, INSERT_RULE) values "
         "('GENERIC_UPDATE', 'B', 'Second', 1)");
    Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE, DESCRIPTION) values ('GENERIC_UPDATE', 'A', 'First')");
    Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE) values ('OTHER', 'C')");
    Exec("insert into PROCESS_FIELD_LOOKUP (SOURCE_FIELD_NAME, DESCRIPTION, DEFAULT_DESTINATION_TABLE, "
         "DEFAULT_DESTINATION_FIELD, DO_AUDIT) values ('ZIP', 'Zip code', 'MEMBER', 'ZIP_CODE', 'F')");
    TCustomOVImportForm form;
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("GenericPageControl"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Process Setup"));
    tabs->setCurrentIndex(1);
    ASSERT_EQ(form.ProcessSetupGrid->rowCount(), 2);
    EXPECT_EQ(form.ProcessSetupGrid->item(0, 2)->text(), QStringLiteral("First"));
    EXPECT_EQ(form.ProcessSetupGrid->item(1, 9)->text(), QStringLiteral("1"));
    form.ProcessSetupGrid->setCurrentCell(1, 1);
    modal_dialogs::WhenModal<TSelectFieldsDialog>([](TSelectFieldsDialog* d) {
        d->FieldGrid->item(0, 2)->setCheckState(Qt::Checked);
        d->accept();
    });
    form.AddFieldsButton->click();
    ASSERT_EQ(form.ProcessFieldGrid->rowCount(), 1);  // the current process's rows, shown again
    EXPECT_EQ(form.ProcessFieldGrid->item(0, 4)->text(), QStringLiteral("ZIP_CODE"));
    form.ProcessSetupGrid->setCurrentCell(0, 1);
    EXPECT_EQ(form.ProcessFieldGrid->rowCount(), 0);
    EXPECT_EQ(Scalar("select PROCESS_SUBCODE || ':' || DESTINATION_FIELD || ':' || DO_AUDIT from PROCESS_FIELD").toString(),
              QStringLiteral("B:ZIP_CODE:T"));

    tabs->setCurrentIndex(2);
    ASSERT_EQ(form.FieldSetupGrid->rowCount(), 1);
    EXPECT_EQ(form.FieldSetupGrid->item(0, 1)->text(), QStringLiteral("Zip code"));
    EXPECT_EQ(form.FieldSetupGrid->item(0, 6)->text(), QStringLiteral("F"));
}

struct GenericScreen : TCustomOVImportForm {
    using TCustomOVImportForm::FormCreate;
    using TCustomOVImportForm::ReadGenericOptions;
};

TEST_F(SetupPages, BatchInformationStartsFromTodayAndTheUserAndReachesTheRun) {
    TDialogTestScope dialogs;
    Exec("insert into STAFF (STAFF_CODE, STAFF_NAME) values ('AARON', 'Aaron First')");
    Exec("insert into STAFF (STAFF_CODE, STAFF_NAME) values ('CLERK1', 'Clerk One')");
    Exec("insert into TRANSACTION_BATCH_TYPE (BATCH_TYPE_CODE, DESCRIPTION) values ('IMP', 'Imported')");
    Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE) values ('GENERIC_UPDATE', 'JAN')");
    Exec("insert into IMPORT_RECORD (IMPORT_KEY, PROCESS_CODE, PROCESS_SUBCODE) values (1, 'GENERIC_UPDATE', 'JAN')");
    Db().UseNewLogin = true;
    Db().SetCurrentLogin(QStringLiteral("clerk1"), QString());  // the staff code is matched in upper case
    GenericScreen form;
    auto* item = new TtvnProcessItem(&form);
    item->Description = QStringLiteral("Member update");
    item->SetProcessController(form.GenericUpdateProcessController);
    item->SetTabSheet(form.GenericUpdatePage);
    item->SetShepherd(form.ProcessList);
    form.FormCreate(nullptr);
    form.ProcessListBox->setCurrentRow(0);

    const QDate today = QDate::currentDate();
    EXPECT_EQ(form.BatchDateEdit->date(), today);
    EXPECT_EQ(form.BatchPeriodEdit->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(form.ChargePeriodEdit->date(), QDate(today.year(), today.month(), 1).addMonths(-1));
    EXPECT_EQ(form.BatchOwnerCombo->currentText(), QStringLiteral("Clerk One"));
    ASSERT_EQ(form.BatchGrid->rowCount(), 1);
    form.BatchGrid->item(0, 4)->setCheckState(Qt::Checked);
    EXPECT_EQ(form.BatchNameEdit->text(), today.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" Member update JAN"));

    form.BatchNameEdit->setText(QStringLiteral("January dues"));
    form.BatchOwnerCombo->setCurrentIndex(form.BatchOwnerCombo->findData(QStringLiteral("AARON")));
    form.BatchTypeCombo->setCurrentIndex(form.BatchTypeCombo->findData(QStringLiteral("IMP")));
    form.ReadGenericOptions();
    const TGenericBatchInfo& batch = form.GenericUpdate()->Batch;
    EXPECT_EQ(batch.BatchName, QStringLiteral("January dues"));
    EXPECT_EQ(batch.Owner, QStringLiteral("AARON"));
    EXPECT_EQ(batch.BatchTypeCode, QStringLiteral("IMP"));
    EXPECT_EQ(batch.ChargePeriod, QDate(today.year(), today.month(), 1).addMonths(-1));
    ASSERT_EQ(form.GenericUpdate()->Selection.size(), 1u);
}

}  // namespace
