// "Change Membership Information" on the member screen, driven through its widgets: what one run of
// the dialog writes (paid-through overrides under one hidden audit transaction, the member fields
// through the audited save), that a failed save writes neither, and that a cancelled reason prompt
// writes nothing; the dialog's own card number and local number rules.
#include "records/fixtures/MemberScreenFixture.h"

#include "components/prompts/ValidatedPopup.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"
#include "records/helper/ORVUMemberHelperForm.h"
#include "records/iofields/IOFieldChange.h"
#include "records/iofields/MemberIOFieldHelper.h"
#include "support/EditKeys.h"
#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Runs `drive` on the first modal widget of the kind that shows within five seconds. The poll stops
// when the returned timer is deleted.
template <class Form>
QTimer* WhenShown(std::function<void(Form*)> drive) {
    // The timer has no parent and frees itself with deleteLater, either once a matching form has
    // been driven or once the wait has run out. A caller keeps the pointer only if it wants to end
    // the wait early.
    auto* poll = new QTimer();
    // The count lives on the heap because the ticks go on after this function has returned, and
    // the lambda, not being mutable, could not change a plain int it had captured by value.
    auto started = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, drive, started] {
        // The cast gives null both when nothing modal is up and when the active modal widget is of
        // another kind, so an outer dialog merely uses up ticks until the expected one opens on
        // top of it.
        if (auto* form = qobject_cast<Form*>(QApplication::activeModalWidget())) {
            // Stopped before `drive` runs, since `drive` may open a nested event loop in which a
            // live timer would fire again and drive the same form twice. deleteLater rather than
            // delete, because the timer is still emitting its own signal here.
            poll->stop();
            poll->deleteLater();
            drive(form);
        } else if (++*started > 500) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "the expected dialog never showed";
        }
    });
    // A tick each 10 ms with a limit of 500 makes the five seconds; the failure is reported on
    // tick 501.
    poll->start(10);
    return poll;
}

// Common ground for the tests: member 11 is loaded on an open member screen before each test body
// starts. A derived fixture changes who is logged in by overriding User().
class IOFieldChange : public MemberScreenFixture {
protected:
    // The order matters. The base sets up the database first, the member's rows are changed before
    // the screen reads them, and the login comes before the screen is opened, so that the screen
    // is built under that user's rights.
    void SetUp() override {
        MemberScreenFixture::SetUp();
        // SMITH (11): an active "A" member whose dues are paid through March 2024.
        db_->Exec("update MEMBER set MEMBER_STATUS_CODE = 'A', MEMBER_TYPE_CODE = 'A', LOCAL_CODE = '0048', "
                  "CARD_NUMBER = 'C-11' where MEMBER_TABLE_ID = 11");
        // The one payment row gives the dialog its starting dues month: 2024-03-31 is shown as
        // 03/2024.
        db_->Exec("insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE) values (11, 'D', "
                  "'2024-03-31')");
        AddClerk("VIEWER", 1);
        // User() is virtual, so a derived fixture reaches this line with its own login and needs
        // no SetUp of its own.
        LoginAs(User());
        screen = OpenScreen();
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use `screen` without checking it for null.
        ASSERT_NE(screen, nullptr);
        screen->GetMemberRecord(QStringLiteral("11"));
        ASSERT_EQ(screen->CurrentMemberTableID(), 11);
    }
    virtual QString User() const { return QStringLiteral("clerk1"); }
    // Runs the dialog from "Edit Read-Only Fields", lets `fill` change it and presses OK.
    void ChangeInDialog(std::function<void(TIOFieldChangeDlg*)> fill) {
        // Registered before the action is triggered, because the trigger does not come back until
        // the modal dialog has closed; the lines after a call to this helper therefore see the
        // finished result. `fill` is captured by value as it runs later, from the event loop.
        modal_dialogs::WhenModal<TIOFieldChangeDlg>([fill](TIOFieldChangeDlg* dialog) {
            fill(dialog);
            dialog->OKButton->click();
        });
        screen->Helper->IOFields->EditReadOnlyFields1->trigger();
    }
    static void SetText(QLineEdit* edit, const QString& text) {
        // Replaces the text as a user would: insert() overwrites the selection and respects the
        // edit's validator, and an empty text just deletes what was selected. editingFinished is
        // emitted by hand because neither Enter nor a loss of focus follows, and rules tied to
        // leaving the field, such as padding the local number, would otherwise not run.
        edit->setFocus();
        edit->selectAll();
        edit->insert(text);
        emit edit->editingFinished();
    }
    int Overrides(const char* code) {
        return Count(QStringLiteral("MEMBER_PAYMENT_DATE_OVERRIDE where MEMBER_TABLE_ID = 11 and CHARGE_CODE = '%1'")
                         .arg(QString::fromLatin1(code)));
    }

    TMemberForm* screen = nullptr;
};

// Traces one date through the dialog: March 2024 is shown, 06/2024 is typed, and the override is
// stored as 2024-06-30, the last day of that month.
TEST_F(IOFieldChange, TheDuesDateAloneWritesOneAuditTransactionAndOneDuesOverrideWithoutSave) {
    TDialogTestScope dialogs;
    ChangeInDialog([](TIOFieldChangeDlg* dialog) {
        EXPECT_EQ(dialog->DuesPdThruEdit->text(), "03/2024") << "filled from the charge status";
        SetText(dialog->DuesPdThruEdit, QStringLiteral("06/2024"));
        SetText(dialog->CommentEdit, QStringLiteral("Paid at the hall"));
    });
    // No message is expected on this path, so whatever was shown is reported with its text, which
    // explains the failure better than a bare count.
    for (const TDialogRequest& shown : TDialogTestHook::Shown())
        ADD_FAILURE() << shown.text.toStdString();
    ASSERT_EQ(Count("MEMBER_TRANSACTION where MEMBER_TABLE_ID = 11"), 1);
    // The inner join also proves the link: an override whose TRANSACTION_TABLE_ID matched no
    // transaction would drop out and leave no row.
    const auto rows = db_->Rows("select O.CHARGE_CODE, O.PAID_THRU_DATE, O.OVERRIDE_COMMENT, T.TRANSACTION_NUMBER "
                                "from MEMBER_PAYMENT_DATE_OVERRIDE O join MEMBER_TRANSACTION T "
                                "on T.TRANSACTION_TABLE_ID = O.TRANSACTION_TABLE_ID");
    // Fatal, since the checks below index the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), "D");
    EXPECT_EQ(rows[0][1].toDate(), QDate(2024, 6, 30)) << "a paid-through period is paid to its month's end";
    EXPECT_TRUE(rows[0][2].toString().contains("Paid at the hall"));
    EXPECT_EQ(rows[0][3].toString(), "-999") << "the hidden audit transaction";
    EXPECT_EQ(Count("AUTO_AUDIT"), 0) << "no member field was saved";
    EXPECT_FALSE(screen->SaveButton->isEnabled()) << "Save was not pressed";
    EXPECT_EQ(screen->MemberChargeStatusBDS->FieldByName("DUES_PAID_THRU_DATE")->AsDate(), QDate(2024, 6, 30))
        << "the charge status was read again";
}

// With a member field changed as well, the override goes along with the member's save instead of
// making a transaction of its own: a second one would raise the count below to 2.
TEST_F(IOFieldChange, TheCardNumberAndTheDuesDateTogetherAreOneSaveWithOneAuditTransaction) {
    TDialogTestScope dialogs;
    ChangeInDialog([](TIOFieldChangeDlg* dialog) {
        SetText(dialog->CardNumberEdit, QStringLiteral("c-2024"));
        SetText(dialog->DuesPdThruEdit, QStringLiteral("05/2024"));
    });
    for (const TDialogRequest& shown : TDialogTestHook::Shown())
        ADD_FAILURE() << shown.text.toStdString();
    EXPECT_EQ(MemberValue(11, "CARD_NUMBER"), "C-2024") << "upper case, written by the save";
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 1);
    EXPECT_EQ(Count("MEMBER_PAYMENT_DATE_OVERRIDE O join MEMBER_TRANSACTION T on T.TRANSACTION_TABLE_ID = "
                    "O.TRANSACTION_TABLE_ID where O.CHARGE_CODE = 'D' and O.PAID_THRU_DATE = '2024-05-31'"),
              1);
    // The transaction's snapshot holds the new number, not C-11, so it was taken with the changed
    // card number already in place.
    EXPECT_EQ(db_->Scalar("select SNAP_CARD_NUMBER from MEMBER_TRANSACTION").toString(), "C-2024");
    // Once the save has succeeded nothing may stay queued, or a later save could write the same
    // override again.
    EXPECT_FALSE(screen->Helper->IOFields->HasPendingOverrides());
}

TEST_F(IOFieldChange, TheCardNumberAndTheDuesDateWithAFailingSaveWriteNeither) {
    // The trigger raises only for C-BAD, so other updates of MEMBER still work and the failure
    // comes from the database in the middle of the save. SET TERM is needed because the trigger
    // body itself contains semicolons.
    db_->ExecScript("SET TERM ^ ;\n"
                    "CREATE EXCEPTION E_CARD_REFUSED 'card refused'^\n"
                    "CREATE TRIGGER REFUSE_CARD FOR MEMBER BEFORE UPDATE AS BEGIN "
                    "IF (NEW.CARD_NUMBER = 'C-BAD') THEN EXCEPTION E_CARD_REFUSED; END^\nSET TERM ; ^");
    TDialogTestScope dialogs;
    // Answers the error message the failed save brings up.
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return TDialogAnswer{mrOk, {}}; });
    ChangeInDialog([](TIOFieldChangeDlg* dialog) {
        SetText(dialog->CardNumberEdit, QStringLiteral("C-BAD"));
        SetText(dialog->DuesPdThruEdit, QStringLiteral("06/2024"));
    });
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains("card refused"));
    EXPECT_EQ(MemberValue(11, "CARD_NUMBER"), "C-11");
    EXPECT_EQ(Count("MEMBER_PAYMENT_DATE_OVERRIDE"), 0) << "no override beside the failed save";
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 0) << "nor its audit transaction";
    // The failure keeps the user's input: the override stays queued until the member's changes are
    // either saved or reverted.
    EXPECT_TRUE(screen->Helper->IOFields->HasPendingOverrides()) << "it waits with the screen's changes";

    // Revert drops the changes and the override that waited with them.
    screen->RevertButton->click();
    // Were the queue to survive Revert, the next save of this member would write a paid-through
    // date the user had given up.
    EXPECT_FALSE(screen->Helper->IOFields->HasPendingOverrides());
    EXPECT_EQ(Count("MEMBER_PAYMENT_DATE_OVERRIDE"), 0);
}

// Two modal windows are nested here: the change dialog, and the reason prompt its OK leads to. The
// dues date is changed too, so cancelling the prompt has to drop the override along with the
// status.
TEST_F(IOFieldChange, ActiveToInactiveWithTheReasonPromptCancelledWritesNothing) {
    TDialogTestScope dialogs;
    bool prompted = false;
    modal_dialogs::WhenModal<TIOFieldChangeDlg>([&prompted](TIOFieldChangeDlg* dialog) {
        // Looked up by the stored code rather than the displayed text, so the test does not depend
        // on the wording of the list.
        dialog->MemberStatusLookupCombo->setCurrentIndex(dialog->MemberStatusLookupCombo->findData(QStringLiteral("I")));
        SetText(dialog->DuesPdThruEdit, QStringLiteral("06/2024"));
        // Started before OK is clicked, because the test gets no turn of its own while the prompt
        // is up. Until then the active modal widget is the change dialog, which fails the cast and
        // is passed over.
        WhenShown<TfrmValidatedPopup>([&prompted](TfrmValidatedPopup* popup) {
            prompted = popup->windowTitle() == QLatin1String("Enter Inactive Reason");
            popup->reject();
        });
        dialog->OKButton->click();
    });
    screen->Helper->IOFields->EditReadOnlyFields1->trigger();
    // False if the prompt came up under another title, so this checks which reason was asked for
    // and not only that something opened.
    EXPECT_TRUE(prompted);
    EXPECT_EQ(MemberValue(11, "MEMBER_STATUS_CODE"), "A");
    // The row and the screen's dataset are checked separately: a status left in the dataset would
    // not show in the table but would go out with the next save.
    EXPECT_EQ(screen->MemberSDS->FieldByName("MEMBER_STATUS_CODE")->AsString(), "A") << "the screen keeps the old status";
    EXPECT_FALSE(screen->SaveButton->isEnabled());
    EXPECT_EQ(Count("MEMBER_PAYMENT_DATE_OVERRIDE"), 0);
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 0);
}

// Unlike the change to "I", no reason prompt is driven here; status "R" brings its own reason,
// which is stored in MEMBER_UNION and not in MEMBER.
TEST_F(IOFieldChange, RetiringSetsTheInactiveReason) {
    TDialogTestScope dialogs;
    ChangeInDialog([](TIOFieldChangeDlg* dialog) {
        dialog->MemberStatusLookupCombo->setCurrentIndex(dialog->MemberStatusLookupCombo->findData(QStringLiteral("R")));
    });
    EXPECT_EQ(MemberValue(11, "MEMBER_STATUS_CODE"), "R");
    EXPECT_EQ(db_->Scalar("select INACTIVE_REASON from MEMBER_UNION where MEMBER_TABLE_ID = 11").toString(), "Retired");
}

TEST_F(IOFieldChange, AKeyInTheCardNumberOpensTheDialogAndTypesNothing) {
    auto* card = Control<TDBPictureEdit>(screen, "CardNumberEdit");
    // The precondition of the test: the edit refuses input by itself, and the key press serves
    // only as a way into the dialog.
    ASSERT_TRUE(card->ReadOnly());
    bool opened = false;
    modal_dialogs::WhenModal<TIOFieldChangeDlg>([&opened](TIOFieldChangeDlg* dialog) {
        // Set only if the dialog opened and already held the member's number, so one flag covers
        // both.
        opened = dialog->CardNumberEdit->text() == QLatin1String("C-11");
        dialog->CancelButton->click();
    });
    card->setFocus();
    PressKey(card, Qt::Key_9);
    EXPECT_TRUE(opened);
    EXPECT_EQ(card->text(), "C-11");
    EXPECT_FALSE(screen->SaveButton->isEnabled()) << "a cancelled dialog changes nothing";
}

TEST_F(IOFieldChange, TheCreditBalanceAndTheActivityHandOverExplainThemselves) {
    TDialogTestScope dialogs;
    // Says Yes wherever a Yes button is offered and OK otherwise, which carries the hand-over past
    // its question to the message after it.
    TDialogTestHook::SetHandler([](const TDialogRequest& shown) {
        return TDialogAnswer{shown.buttons.testFlag(mbYes) ? mrYes : mrOk, {}};
    });
    screen->Helper->IOFields->IMHEditReadOnlyFields1Click(true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith("Account balance is calculated by the sum of all credit/debits"));

    screen->Helper->IOFields->ChangeMemberInfoToPaidThru->trigger();
    // Shown() keeps adding up within one scope: one message from the credit balance, then the
    // question and its follow-up make three.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 3u);
    EXPECT_EQ(TDialogTestHook::Shown()[1].text,
              "Changes to this field must be audited and transmitted to the IO using the Activity screen, Continue?");
    EXPECT_TRUE(TDialogTestHook::Shown()[2].text.endsWith("is not in this build yet.")) << TDialogTestHook::Shown()[2].text.toStdString();
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 0);
}

// A click on the credit/debit or the initiation edit hands the change to the financial page of the
// "CN" activity; the right button only opens the menu; typing into the credit edit types nothing.
TEST_F(IOFieldChange, ClicksOnTheCreditAndInitiationEditsHandOverAndTypingExplainsTheCredit) {
    // Sends press and release straight to the widget, at its centre. The release passes NoButton
    // as the held buttons, since Qt reports the state after the event, when the button is already
    // up.
    const auto click = [](QWidget* edit, Qt::MouseButton button) {
        const QPointF at(edit->width() / 2.0, edit->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, edit->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, edit->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(edit, &release);
    };
    struct Case {
        const char* edit;
        Qt::MouseButton button;
        bool answerYes;
        // Expected endings of the messages, in order; an empty list means that the click must show
        // nothing.
        std::vector<QString> shown;
    };
    const QString handOver =
        QStringLiteral("Changes to this field must be audited and transmitted to the IO using the Activity screen, Continue?");
    // Answering No ends the hand-over at the question, hence one message in the third row against
    // two in the first two. The right button gets no question at all, so its answer is never used.
    const Case cases[] = {
        {"CreditBalanceEdit", Qt::LeftButton, true, {handOver, QStringLiteral("not in this build yet.")}},
        {"InitiationEdit", Qt::LeftButton, true, {handOver, QStringLiteral("not in this build yet.")}},
        {"InitiationEdit", Qt::LeftButton, false, {handOver}},
        {"CreditBalanceEdit", Qt::RightButton, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + (c.button == Qt::LeftButton ? " left" : " right") + (c.answerYes ? " yes" : " no"));
        // A new scope for each row starts with an empty list of messages, so the counts do not
        // carry over from one case to the next.
        TDialogTestScope dialogs;
        const bool yes = c.answerYes;
        TDialogTestHook::SetHandler([yes](const TDialogRequest& shown) {
            return TDialogAnswer{shown.buttons.testFlag(mbYes) ? (yes ? mrYes : mrNo) : mrOk, {}};
        });
        click(Control<TDBPictureEdit>(screen, c.edit), c.button);
        const auto& shown = TDialogTestHook::Shown();
        // Sizes are compared first and fatally, as the loop below uses one index for both lists.
        ASSERT_EQ(shown.size(), c.shown.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].text.endsWith(c.shown[i])) << shown[i].text.toStdString();
    }

    TDialogTestScope dialogs;
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return TDialogAnswer{mrOk, {}}; });
    auto* credit = Control<TDBPictureEdit>(screen, "CreditBalanceEdit");
    // Compared with the text found beforehand, so the test does not depend on what balance the
    // member happens to have.
    const QString before = credit->text();
    credit->setFocus();
    TypeKeys(credit, QStringLiteral("5"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith("Account balance is calculated by the sum of all credit/debits"));
    EXPECT_EQ(credit->text(), before);
    EXPECT_FALSE(screen->SaveButton->isEnabled());
    EXPECT_EQ(Count("MEMBER_TRANSACTION"), 0);
}

// Runs the same SetUp under the login added there with AddClerk; only the tests declared on this
// fixture use it, as TEST_F does not repeat those of the base.
class IOFieldChangeViewOnly : public IOFieldChange {
protected:
    QString User() const override { return QStringLiteral("viewer"); }
};

TEST_F(IOFieldChangeViewOnly, AUserWithoutFullMemberRightsGetsNoDialog) {
    bool shown = false;
    // Waits for QDialog itself, so a dialog of whatever class would be caught, and rejects it so
    // that a wrongly opened one cannot block the test.
    QTimer* guard = WhenShown<QDialog>([&shown](QDialog* dialog) {
        shown = true;
        dialog->reject();
    });
    screen->Helper->IOFields->EditReadOnlyFields1->trigger();
    // Here the expected outcome is that nothing shows, so the poll is still running; deleting it
    // keeps it from reporting a missing dialog five seconds later or catching one that belongs to
    // another test.
    delete guard;
    EXPECT_FALSE(shown);
}

// The dialog is built directly and never executed, so its rules are tested without the screen's
// save. Member 12 is given C-12, then the same number is typed for member 11.
TEST_F(IOFieldChange, TheCardNumberOfAnotherMemberIsRefusedAndTheOldNumberComesBack) {
    db_->Exec("update MEMBER set CARD_NUMBER = 'C-12' where MEMBER_TABLE_ID = 12");
    TDatabase& database = *screen->MainDatasetAssistant.Connection();
    TIOFieldChangeDlg dialog(database, 11, QStringLiteral("0048"), screen);
    // Hands the dialog its starting values. C-11 is the number it compares the typed one with and
    // puts back after a refusal.
    dialog.SetSpecialFields({{QStringLiteral("CARD_NUMBER"), QStringLiteral("C-11")}});
    TDialogTestScope dialogs;
    // Queues a single answer, enough for the one refusal expected.
    TDialogTestHook::Push(mrOk);
    SetText(dialog.CardNumberEdit, QStringLiteral("C-12"));
    dialog.OKButton->click();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains("(C-12) is currently assigned to another individual"));
    EXPECT_EQ(dialog.CardNumberEdit->text(), "C-11");
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    SetText(dialog.CardNumberEdit, QString());
    EXPECT_TRUE(dialog.CardNumberCheck(QString())) << "clearing the number passes";
    // Leaving the field pads the number to four digits, 48 to 0048, and the types on offer are
    // those of that local.
    SetText(dialog.LocalEdit, QStringLiteral("48"));
    EXPECT_EQ(dialog.LocalEdit->text(), "0048");
    EXPECT_GE(dialog.TypeComboBox->findText(QStringLiteral("ASSOC")), 0) << "local 0048 offers ASSOC";
}

// The batch period equals the first open period, 03/31/2024, so its official transaction still
// counts as waiting. It carries C-11, and C-99 would contradict it.
TEST_F(IOFieldChange, ACardNumberDifferentFromAnOfficialTransactionWaitingForTheMonthEndIsRefused) {
    options_[QStringLiteral("FirstOpenPeriod")] = QStringLiteral("03/31/2024");
    db_->Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD) values (7, 'MAR', "
              "'2024-03-31')");
    // Official and not voided, with the member's present number in the snapshot, which is the
    // value the check compares with the typed one.
    db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
              "OFFICIAL_RECEIPT, VOIDED, SNAP_CARD_NUMBER) values (70, 11, 7, 'T', 'F', 'C-11')");
    TIOFieldChangeDlg dialog(*screen->MainDatasetAssistant.Connection(), 11, QString(), screen);
    dialog.SetSpecialFields({{QStringLiteral("CARD_NUMBER"), QStringLiteral("C-11")}});
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(dialog.CardNumberCheck(QStringLiteral("C-99")));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.contains("pending transmission to the international office"));
    // Moves the batch to February, before the first open period. The same dialog object now
    // accepts C-99, so the check reads the batches anew on each call and keeps no earlier verdict.
    db_->Exec("update TRANSACTION_BATCH set BATCH_PERIOD = '2024-02-29'");
    EXPECT_TRUE(dialog.CardNumberCheck(QStringLiteral("C-99"))) << "sent with an earlier month-end";
}

}  // namespace

namespace {

// The card number check lets an unchanged or cleared number through before it looks anything up: the
// member keeps a number another record also carries, and may clear it while an official transaction
// under the old number waits for the month-end.
TEST_F(IOFieldChange, AnUnchangedOrBlankCardNumberPassesBeforeAnyLookUp) {
    options_[QStringLiteral("FirstOpenPeriod")] = QStringLiteral("03/31/2024");
    // Member 13 gets the same number as member 11, so looking for other holders of C-11 would find
    // one and refuse even the unchanged number.
    db_->Exec("update MEMBER set CARD_NUMBER = 'C-11' where MEMBER_TABLE_ID = 13");
    db_->Exec("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_PERIOD) values (7, 'MAR', "
              "'2024-03-31')");
    db_->Exec("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_BATCH_TABLE_ID, "
              "OFFICIAL_RECEIPT, VOIDED, SNAP_CARD_NUMBER) values (70, 11, 7, 'T', 'F', 'C-11')");
    struct Case {
        const char* name;
        const char* typed;
    };
    // Blanks at either end do not count: " C-11 " is taken as the unchanged number, and a text of
    // blanks only as a cleared one.
    const Case cases[] = {
        {"unchanged, though another member carries it too", "C-11"},
        {"unchanged but for blanks around it", " C-11 "},
        {"cleared", ""},
        {"blanks only", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each row, because result() would otherwise still say Accepted from the
        // row before.
        TIOFieldChangeDlg dialog(*screen->MainDatasetAssistant.Connection(), 11, QStringLiteral("0048"), screen);
        dialog.SetSpecialFields({{QStringLiteral("CARD_NUMBER"), QStringLiteral("C-11")}});
        TDialogTestScope dialogs;
        TDialogTestHook::SetHandler([](const TDialogRequest&) -> std::optional<TDialogAnswer> { return TDialogAnswer{mrOk, {}}; });
        SetText(dialog.CardNumberEdit, QString::fromLatin1(c.typed));
        dialog.OKButton->click();
        // The streamed part is evaluated only when the check fails, that is when the list has an
        // entry, so front() is not called on an empty list.
        EXPECT_TRUE(TDialogTestHook::Shown().empty()) << TDialogTestHook::Shown().front().text.toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

}  // namespace
