// The batch dialog on a fresh database: names made unique within the period, the owner's other open
// batch of the same name refused, OK only while the dialog is complete, and the sharing rows written
// with the batch or not at all.
#include "entry/batches/BatchNew.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/NoBDEFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace entry::test {
namespace {

// Messages show this period as 11/26, and it is the default period of every batch that AddBatch
// inserts.
const QDate kPeriod(2026, 11, 30);

// Drives the real dialog through its widgets against a test database and then reads the tables.
// Questions and messages go through TDialogTestHook: a test pushes the answer first and afterwards
// compares the texts that Shown() collects. The owner is set by hand on each new dialog, because
// the checks on open batch names depend on it.
class BatchDialog : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        dialog = std::make_unique<TBatchNewForm>(*database_);
        dialog->BatchOwner = QStringLiteral("CLERK");
    }
    void TearDown() override {
        // The dialog works on database_, so it goes before the base fixture takes that down.
        dialog.reset();
        NoBDEFixture::TearDown();
    }
    // reconciled is "F" for an open batch and "T" for a closed one.
    void AddBatch(int id, const QString& code, const QString& owner, const QString& reconciled,
                  const QDate& period = kPeriod) {
        db_->Exec(QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, "
                                 "BATCH_PERIOD, BATCH_OWNER, RECONCILED) values (?, ?, ?, ?, ?, ?)"),
                  {id, code, QDate(2026, 12, 1), period, owner, reconciled});
    }
    void OpenNew(const QString& name) {
        TBatchValues values;
        values.Code = name;
        values.Date = QDateTime(QDate(2026, 12, 29), QTime(9, 30));
        values.Period = kPeriod;
        dialog->NewBatch = true;
        dialog->LoadBatch(values, ptMonthly);
    }
    // Only the name is read from the stored row; date and period are fixed values. The batch must
    // therefore belong to kPeriod, or a save would move it to another period.
    void OpenExisting(int id) {
        TBatchValues values;
        values.ID = id;
        values.Code = db_->Scalar(QStringLiteral("select BATCH_CODE from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = %1")
                                      .arg(id))
                          .toString();
        values.Date = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        values.Period = kPeriod;
        dialog->NewBatch = false;
        dialog->LoadBatch(values, ptMonthly);
    }
    // Gives an empty string when no message was shown, so one comparison covers both the expected
    // text and the expected silence.
    QString Shown() {
        QStringList texts;
        for (const TDialogRequest& request : TDialogTestHook::Shown())
            texts << request.text;
        return texts.join(QStringLiteral(" | "));
    }
    int Count(const QString& sql) { return db_->Scalar(sql).toInt(); }

    TDialogTestScope dialogs;
    std::unique_ptr<TBatchNewForm> dialog;
};

// Typing a name with ForceUniqueBatchName: the first free "_n" within the period, or the name itself.
TEST_F(BatchDialog, ForcedUniqueNamesWithinThePeriod) {
    // DUES is closed and both DUES batches belong to another owner, yet both names count as taken:
    // uniqueness within the period looks at neither owner nor state. With DUES and DUES_1 gone,
    // the first free name is DUES_2.
    AddBatch(1, QStringLiteral("DUES"), QStringLiteral("OTHER"), QStringLiteral("T"));
    AddBatch(2, QStringLiteral("DUES_1"), QStringLiteral("OTHER"), QStringLiteral("F"));
    // The apostrophe and the double quotes check that such a name survives both the lookup and the
    // message unchanged.
    AddBatch(3, QStringLiteral("O'BRIEN \"X\""), QStringLiteral("OTHER"), QStringLiteral("F"));
    AddBatch(4, QStringLiteral("LATER"), QStringLiteral("OTHER"), QStringLiteral("F"), QDate(2026, 12, 31));
    struct Case {
        QString typed, expected, message;
    } cases[] = {
        {"DUES", "DUES_2", "Batch DUES already exists in period 11/26. Batch Name is being changed to DUES_2."},
        {"O'BRIEN \"X\"", "O'BRIEN \"X\"_1",
         "Batch O'BRIEN \"X\" already exists in period 11/26. Batch Name is being changed to O'BRIEN \"X\"_1."},
        {"LATER", "LATER", ""},  // another period's batch does not count
        {"FRESH", "FRESH", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TDialogTestHook::Reset();
        dialog->ForceUniqueBatchName = true;
        OpenNew(QString());
        // An answer is queued only where a message is expected.
        if (!c.message.isEmpty())
            TDialogTestHook::Push(mrOk);
        dialog->BatchNameEDT->setText(c.typed);
        // Setting the text from code moves no focus, so the step that runs when the user leaves
        // the field is called directly.
        dialog->BatchNameExit();
        EXPECT_EQ(dialog->BatchNameEDT->text(), c.expected);
        EXPECT_EQ(Shown(), c.message);
    }
    // Without the option the name is left as typed.
    TDialogTestHook::Reset();
    // DUES is still taken in this period, so the missing option is the only reason why the name
    // stays.
    dialog->ForceUniqueBatchName = false;
    dialog->BatchNameEDT->setText(QStringLiteral("DUES"));
    dialog->BatchNameExit();
    EXPECT_EQ(dialog->BatchNameEDT->text(), QStringLiteral("DUES"));
    EXPECT_EQ(Shown(), QString());
}

// OK on a name: another open batch of the owner refuses it and keeps the dialog open; a closed
// batch, another owner's batch and the edited batch's own name do not.
TEST_F(BatchDialog, OwnersOpenBatchNamesAreRefused) {
    AddBatch(10, QStringLiteral("OPEN ONE"), QStringLiteral("CLERK"), QStringLiteral("F"));
    AddBatch(11, QStringLiteral("CLOSED ONE"), QStringLiteral("CLERK"), QStringLiteral("T"));
    AddBatch(12, QStringLiteral("THEIRS"), QStringLiteral("OTHER"), QStringLiteral("F"));
    AddBatch(13, QStringLiteral("MINE"), QStringLiteral("CLERK"), QStringLiteral("F"));
    // Each name is tried once for a new batch and once while editing batch 13. Editing adds the
    // case of MINE, which is open and belongs to the owner but is the edited batch itself.
    struct Case {
        int editing;  // 0: a new batch
        QString name;
        bool accepted;
    } cases[] = {
        {0, "OPEN ONE", false}, {0, "CLOSED ONE", true}, {0, "THEIRS", true},
        {13, "OPEN ONE", false}, {13, "CLOSED ONE", true}, {13, "MINE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::number(c.editing) + u' ' + c.name).toStdString());
        TDialogTestHook::Reset();
        // A fresh dialog for each case, so that neither the result nor the saved id of the case
        // before can be taken for this one's.
        dialog = std::make_unique<TBatchNewForm>(*database_);
        dialog->BatchOwner = QStringLiteral("CLERK");
        if (c.editing)
            OpenExisting(c.editing);
        else
            OpenNew(QString());
        dialog->BatchNameEDT->setText(c.name);
        const int before = Count(QStringLiteral("select count(*) from TRANSACTION_BATCH"));
        if (!c.accepted)
            TDialogTestHook::Push(mrOk);
        dialog->OKBtn->click();
        // A refused dialog never gets the result Accepted, so this one comparison covers both
        // outcomes.
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(Shown(), QString());
            EXPECT_EQ(db_->Scalar(QStringLiteral("select BATCH_CODE from TRANSACTION_BATCH where "
                                                 "TRANSACTION_BATCH_TABLE_ID = %1")
                                      .arg(dialog->SavedBatchID()))
                          .toString(),
                      c.name);
            if (c.editing) {
                // An edit must update its own row; a different id would mean that a second batch
                // had been inserted.
                EXPECT_EQ(dialog->SavedBatchID(), c.editing);
                // Put the name back for the next case.
                db_->Exec(QStringLiteral("update TRANSACTION_BATCH set BATCH_CODE = 'MINE' where TRANSACTION_BATCH_TABLE_ID = 13"));
            } else {
                // The new batch is removed so that the cases stay independent. A CLOSED ONE left
                // over from the second case would be another batch of CLERK's by that name and
                // could get the later edit to CLOSED ONE refused.
                db_->Exec(QStringLiteral("delete from TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = %1")
                              .arg(dialog->SavedBatchID()));
            }
        } else {
            EXPECT_EQ(Shown(), QStringLiteral("This batch name is already in use. Try again"));
            EXPECT_EQ(Count(QStringLiteral("select count(*) from TRANSACTION_BATCH")), before);
            // The row count can't show a rename, so this checks that the refused edit did not turn
            // batch 13 into a second OPEN ONE.
            EXPECT_EQ(Count(QStringLiteral("select count(*) from TRANSACTION_BATCH where BATCH_CODE = 'OPEN ONE'")), 1);
        }
    }
}

TEST_F(BatchDialog, OKOnlyWhileNameDateAndPeriodAreFilledIn) {
    OpenNew(QStringLiteral("DUES"));
    EXPECT_TRUE(dialog->OKBtn->isEnabled());
    dialog->BatchNameEDT->clear();
    EXPECT_FALSE(dialog->OKBtn->isEnabled());
    dialog->BatchNameEDT->setText(QStringLiteral("DUES"));
    // The date field can't be blank, so its minimum value stands for "no date".
    dialog->BatchDateDTP->setDateTime(dialog->BatchDateDTP->minimumDateTime());
    EXPECT_FALSE(dialog->OKBtn->isEnabled());
    // The date is put back first and OK is seen enabled again, so that the last check depends on
    // the period alone.
    dialog->BatchDateDTP->setDateTime(QDateTime(QDate(2026, 12, 29), QTime(8, 0)));
    EXPECT_TRUE(dialog->OKBtn->isEnabled());
    dialog->PeriodDTP->clear();
    EXPECT_FALSE(dialog->OKBtn->isEnabled());
}

// A name too long for its field is refused with a word, never cut.
TEST_F(BatchDialog, TooLongReferenceIsRefusedNotCut) {
    OpenNew(QStringLiteral("DUES"));
    // A name or reference pasted into the dialog stays whole, for the save to refuse.
    dialog->BatchNameEDT->setText(QString(51, u'N'));
    dialog->RefEdit->setText(QString(36, u'9'));
    // A maximum length set on the field would have cut the text without a word, and the batch
    // would have been saved under a shortened name.
    EXPECT_EQ(dialog->BatchNameEDT->text().size(), 51);
    EXPECT_EQ(dialog->RefEdit->text().size(), 36);
    EXPECT_THROW(TBatchStore(*database_).Save(dialog->Values()), std::exception);
    // With a valid name again, the second save can fail only because of the reference. The first
    // attempt had both too long and could not tell them apart.
    dialog->BatchNameEDT->setText(QStringLiteral("DUES"));
    TBatchValues values = dialog->Values();
    values.CheckNumber = QString(36, u'9');
    EXPECT_THROW(TBatchStore(*database_).Save(values), std::exception);
    // Neither refused save may leave a row behind.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TRANSACTION_BATCH")), 0);
}

// The users a batch is shared with go with the batch on OK and are dropped on Cancel.
TEST_F(BatchDialog, SharingRowsAreWrittenWithTheBatchOnly) {
    OpenNew(QStringLiteral("SHARED"));
    // The user list is filled by hand, so the test doesn't depend on which users the database
    // holds.
    dialog->UserLookupCombo->addItems({QStringLiteral("ANNA"), QStringLiteral("BEN")});
    dialog->UserLookupCombo->setCurrentText(QStringLiteral("ANNA"));
    dialog->InsertUserBtn->click();
    dialog->UserLookupCombo->setCurrentText(QStringLiteral("BEN"));
    dialog->InsertUserBtn->click();
    // Both users were added to the dialog's list before Cancel, so the empty tables show that the
    // insert button alone writes nothing to the database.
    dialog->CancelBtn->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from USER_TRANSACTION_BATCH")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TRANSACTION_BATCH")), 0);

    // The cancelled dialog is replaced and not reopened, so the users added to it can't carry over
    // into the batch that is saved.
    dialog = std::make_unique<TBatchNewForm>(*database_);
    dialog->BatchOwner = QStringLiteral("CLERK");
    OpenNew(QStringLiteral("SHARED"));
    dialog->UserLookupCombo->addItems({QStringLiteral("ANNA"), QStringLiteral("BEN")});
    for (const QString user : {QStringLiteral("ANNA"), QStringLiteral("BEN")}) {
        dialog->UserLookupCombo->setCurrentText(user);
        dialog->InsertUserBtn->click();
    }
    dialog->OKBtn->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    const int id = dialog->SavedBatchID();
    EXPECT_EQ(TBatchStore(*database_).SharedWith(id, QStringLiteral("CLERK")),
              QStringList({QStringLiteral("ANNA"), QStringLiteral("BEN")}));

    // Editing: one user removed, the other kept.
    dialog = std::make_unique<TBatchNewForm>(*database_);
    dialog->BatchOwner = QStringLiteral("CLERK");
    OpenExisting(id);
    // The next step selects row 0, so a wrong row count has to stop the test here.
    ASSERT_EQ(dialog->SharingGRD->rowCount(), 2);
    // Row 0 is ANNA, as in the order read back above, which is why BEN is the one who remains.
    dialog->SharingGRD->setCurrentCell(0, 0);
    dialog->DeleteUserBtn->click();
    dialog->OKBtn->click();
    EXPECT_EQ(TBatchStore(*database_).SharedWith(id, QStringLiteral("CLERK")), QStringList({QStringLiteral("BEN")}));
}

}  // namespace
}  // namespace entry::test
