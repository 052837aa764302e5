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

// Lays out three processes, a catalogue of three fields and one field already set up for SRC, then
// lets the tests drive the add and copy dialogs and read the result back through Fields. The
// dialogs are modal, so each test arms its driver before the call that opens them.
class ProcessSetup : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        for (const char* sub : {"SRC", "T1", "T2"})
            db_->Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE) values ('GENERIC_UPDATE', ?)",
                      {QString::fromLatin1(sub)});
        // Each default destination is the field name with _X, such as ZIP_X. CITY in SRC goes to
        // TOWN instead, so a result shows whether the default or the process's own setting was
        // used.
        for (const char* name : {"CITY", "LAST_NAME", "ZIP"})
            db_->Exec("insert into PROCESS_FIELD_LOOKUP (SOURCE_FIELD_NAME, DESCRIPTION, DEFAULT_DESTINATION_TABLE, "
                      "DEFAULT_DESTINATION_FIELD) values (?, ?, 'MEMBER', ?)",
                      {QString::fromLatin1(name), QString::fromLatin1(name).toLower(), QString::fromLatin1(name) + QStringLiteral("_X")});
        db_->Exec("insert into PROCESS_FIELD (PROCESS_CODE, PROCESS_SUBCODE, SOURCE_FIELD_NAME, DESTINATION_TABLE, "
                  "DESTINATION_FIELD, UPDATE_ACTION) values ('GENERIC_UPDATE', 'SRC', 'CITY', 'MEMBER', 'TOWN', 2)");
    }
    // Gives name, destination, and then action, audit and report flags run together:
    // "CITY:TOWN:2TF" is action 2, audit T, report F. The set-up names neither flag in its insert,
    // so T and F there come from the table.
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
        // Column 2 carries the tick. Rows are sorted by name, so row 0 is CITY, row 1 LAST_NAME
        // and row 2 ZIP.
        EXPECT_EQ(d->FieldGrid->item(0, 2)->checkState(), Qt::Checked);
        EXPECT_EQ(d->FieldGrid->item(1, 2)->checkState(), Qt::Unchecked);
        d->FieldGrid->item(2, 2)->setCheckState(Qt::Checked);
        d->accept();
    });
    EXPECT_TRUE(RunAddFields(*database_, QStringLiteral("SRC")));
    // The present field keeps its own destination; the new one takes the catalogue's.
    EXPECT_EQ(Fields("SRC"), "CITY:TOWN:2TF,ZIP:ZIP_X:0TF");

    modal_dialogs::WhenModal<TSelectFieldsDialog>([](TSelectFieldsDialog* d) { d->reject(); });
    // A cancelled dialog returns false and leaves the process without fields.
    EXPECT_FALSE(RunAddFields(*database_, QStringLiteral("T1")));
    EXPECT_EQ(Fields("T1"), "");
}

TEST_F(ProcessSetup, AddingToAnUnknownProcessIsRefusedAndChangesNothing) {
    EXPECT_THROW(AddProcessFields(*database_, QStringLiteral("NOPE"), {QStringLiteral("ZIP")}), std::exception);
    EXPECT_EQ(Fields("NOPE"), "");
    // The result counts the rows added: ZIP makes 1, and the name the catalogue lacks is passed
    // over without an error.
    EXPECT_EQ(AddProcessFields(*database_, QStringLiteral("T1"), {QStringLiteral("ZIP"), QStringLiteral("NOT_IN_CATALOGUE")}), 1);
    EXPECT_EQ(Fields("T1"), "ZIP:ZIP_X:0TF");
}

TEST_F(ProcessSetup, CopySetupFieldsCopiesFromTheCurrentProcessToTheChosenOnes) {
    // Gives T2 a field the source lacks, so that its absence afterwards proves the deletion.
    db_->Exec("insert into PROCESS_FIELD (PROCESS_CODE, PROCESS_SUBCODE, SOURCE_FIELD_NAME) values ('GENERIC_UPDATE', 'T2', 'ZIP')");
    TDialogTestHook::Push(mrOk);
    modal_dialogs::WhenModal<TCopySetupFieldsDialog>([](TCopySetupFieldsDialog* d) {
        EXPECT_EQ(d->FromCombo->currentText(), QStringLiteral("SRC"));
        // Rows 1 and 2 are T1 and T2; row 0 is the source.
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
        // Deletion is ticked too, so a source accepted as its own target would put its fields at
        // stake; the last check finds them unchanged.
        d->DeleteExistingCheck->setChecked(true);
        d->accept();
        // A refused choice keeps the dialog open for another try. It must then be rejected here,
        // or RunCopyFields would never return.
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
