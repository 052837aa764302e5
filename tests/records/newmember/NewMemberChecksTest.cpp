// What the new-member entry's checks decide, on a fixture roll: the state set after an SSN, names and
// a birth date with duplicates allowed or not, and where the confirmation at OK appears; the writes
// that must leave nothing (a failing statement, a mock number for a type "A" member, another
// workstation taking the SSN or card meanwhile).
#include "records/newmember/NewMemberEntryFixture.h"

#include "components/edits/tvnDBPhoneEdit.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/Field.h"
#include "shell/datamodule/data.h"
#include "support/SecondAttachment.h"

#include <QAbstractItemModel>
#include <QCompleter>
#include <QLineEdit>

namespace {

using namespace NewMemberStatus;

// Opens the new-member dialog, types a person into it and compares its status set, messages and
// database rows with what is expected. NewMemberChecks shows the dialog on its own, after setting
// the option for duplicate member numbers. NewMemberWrites, built on it, goes through the member
// screen's insert; its write tests cause a refusal at OK and then compare row counts, so that a
// half-written member would show. A callback just before OK lets a test break a write or let
// another workstation get in first.
class NewMemberChecks : public NewMemberEntryFixture {
protected:
    // A dialog on its own (no caller's data sets), shown.
    std::unique_ptr<TNewMemberEnterForm> ShowDialog(bool duplicatesAllowed) {
        options_[QStringLiteral("AllowDuplicateMemberID")] = duplicatesAllowed ? QStringLiteral("True") : QString();
        auto dialog = std::make_unique<TNewMemberEnterForm>(DataForm()->Database());
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
};

// A null text means that the field is not typed into. The expected set must match exactly, so a
// state too many fails a case just as one too few does.
struct StateCase {
    const char* name;
    bool duplicatesAllowed;
    const char* ssn;
    const char* last;
    const char* first;
    const char* birth;
    TStatusSet expected;
    bool confirmation;
};

// With duplicates allowed, 000-00-6789 gives SSNMatch though it shares just the last four digits
// with John Smith's number; with duplicates not allowed, the match shown is the full number. Names
// match on their beginning, "Smi" for SMITH and "Joh" for JOHN. Confirmation needs the key and the
// last name together with the first name or the birth date; key and first name alone are not
// enough. In the last case the names are alike but the key is not, and both names are reported as
// not matching.
TEST_F(NewMemberChecks, StateSetAndConfirmationFollowTheChecks) {
    // SMITH JOHN holds 123-45-6789, born 05/01/1970.
    const StateCase cases[] = {
        {"exact match, duplicates not allowed", false, "123-45-6789", nullptr, nullptr, nullptr, {SSNMatch}, false},
        {"new SSN, duplicates not allowed", false, "555-44-3333", nullptr, nullptr, nullptr, {SSNAccepted}, false},
        {"key alone", true, "000-00-6789", "Ngu", "Lan", nullptr, {SSNMatch, LastNameNoMatch, FirstNameNoMatch}, false},
        {"key, last name and birth date", true, "000-00-6789", "Smi", "Lan", "05/01/1970",
         {SSNMatch, LastNameMatch, FirstNameNoMatch, BirthDateMatch}, true},
        {"key, both names", true, "000-00-6789", "Smi", "Joh", nullptr, {SSNMatch, LastNameMatch, FirstNameMatch}, true},
        {"key and first name only", true, "000-00-6789", "Ngu", "Joh", "01/01/1980",
         {SSNMatch, LastNameNoMatch, FirstNameMatch, BirthDateNoMatch}, false},
        {"no key match, names alike", true, "000-00-1234", "Smi", "Joh", nullptr,
         {SSNAccepted, LastNameNoMatch, FirstNameNoMatch}, false},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so that no state or typing is left from the one before.
        auto dialog = ShowDialog(c.duplicatesAllowed);
        if (c.last)
            Type(dialog.get(), "LastNameEdit", QString::fromLatin1(c.last));
        if (c.first)
            Type(dialog.get(), "FirstNameEdit", QString::fromLatin1(c.first));
        if (c.birth)
            Type(dialog.get(), "BirthDateEdit", QString::fromLatin1(c.birth));
        // The SSN is typed last, so the names and the birth date are already in place when the
        // number is checked.
        Type(dialog.get(), "SSNEdit", QString::fromLatin1(c.ssn));
        EXPECT_EQ(dialog->StatusSet(), c.expected) << dialog->StatusSet().ToString().toStdString();
        EXPECT_EQ(dialog->NeedsDuplicateConfirmation(), c.confirmation);
        // The label must agree with NeedsDuplicateConfirmation() both ways: it warns when a
        // confirmation is due and does not when none is.
        EXPECT_EQ(dialog->MessageLabel->text().startsWith(QStringLiteral("Possible duplicate member found.")),
                  c.confirmation);
    }
}

TEST_F(NewMemberChecks, AnSSNThatOnlyPassesThePatternIsAccepted) {
    auto dialog = ShowDialog(false);
    // The value goes straight into the dialog's data set and not through the SSN edit. A field can
    // only be set while its data set is in edit state, hence Edit before and Post after.
    dialog->BlankMemberCDS.Edit();
    dialog->BlankMemberCDS.FieldByName(QStringLiteral("MEMBER_ID"))->SetAsString(QStringLiteral("777-66-5555"));
    dialog->BlankMemberCDS.Post();
    // No typing took place that could start the checks, so the state is worked out by an explicit
    // call.
    dialog->SetStatus();
    EXPECT_TRUE(dialog->StatusSet().Contains(SSNAccepted));
    EXPECT_TRUE(dialog->OKButton->isEnabled());
}

TEST_F(NewMemberChecks, ThePossibleDuplicateIsAskedAboutAtOKAndCancelKeepsTheDialogOpen) {
    auto dialog = ShowDialog(true);
    dialog->LocalMemberBDS = nullptr;
    Type(dialog.get(), "LastNameEdit", QStringLiteral("Smi"));
    Type(dialog.get(), "FirstNameEdit", QStringLiteral("Joh"));
    Type(dialog.get(), "SSNEdit", QStringLiteral("000-00-6789"));
    // With the job class and the Organized choice filled in, the first message at OK is the
    // question about the duplicate, which front() reads below.
    Type(dialog.get(), "JobClassEdit", QStringLiteral("LINEMAN-2"));
    Choose(dialog->OrganizedCombo, QStringLiteral("No"));
    TDialogTestHook::Reset();
    // The answer is queued before the click, because the question is asked and answered within it.
    TDialogTestHook::Push(mrCancel);
    dialog->OKButton->click();
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    const QString asked = TDialogTestHook::Shown().front().text;
    EXPECT_TRUE(asked.startsWith(QStringLiteral("It appears that the member you are attempting to add may already exist")));
    // The question shows the stored record, SMITH with card C11, and not the "Smi" that was typed.
    EXPECT_TRUE(asked.contains(QStringLiteral("Last Name: SMITH"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("Card Number: C11")));
    EXPECT_TRUE(dialog->isVisible());
}

// The member screen's insert with a full new person; `beforeOK` runs just before OK is pressed.
class NewMemberWrites : public NewMemberChecks {
protected:
    // Fills in a complete person with the given SSN, card and type, presses OK and keeps the last
    // message. It expects the dialog to stay open, so it suits only entries that are to be
    // refused. An empty type leaves the dialog's own choice alone.
    void EnterAndPressOK(TMemberForm* screen, const QString& ssn, const QString& card, const QString& type,
                         const std::function<void(TNewMemberEnterForm*)>& beforeOK) {
        InsertWith(screen, [&](TNewMemberEnterForm* dialog) {
            Type(dialog, "SSNEdit", ssn);
            FillPerson(dialog, QStringLiteral("Nguyen"), QStringLiteral("Lan"));
            FillUnion(dialog, card);
            if (!type.isEmpty())
                Choose(dialog->MemberTypeCombo, type);
            Type(dialog, "BasicPaidThruEdit", QStringLiteral("03/31/2024"));
            Type(dialog, "WorkPaidThruEdit", QStringLiteral("03/31/2024"));
            // Runs after the last field is typed, so the checks made during entry have already
            // passed or failed on the data as it was then.
            if (beforeOK)
                beforeOK(dialog);
            // Drops the messages shown during entry, so that the one kept below comes from OK. The
            // queued answer closes that message.
            TDialogTestHook::Reset();
            TDialogTestHook::Push(mrOk);
            dialog->OKButton->click();
            EXPECT_TRUE(dialog->isVisible()) << "a refusal keeps the dialog open";
            // back() on an empty list is undefined, so no message at all gives an empty text,
            // which then fails the caller's comparison.
            lastMessage = TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text;
        });
    }
    // The caller passes the totals it counted before the save, which catch rows written under any
    // name. The last two counts must be 0 and not merely unchanged, so the fixture may hold no
    // override row and no union row with ORGANIZED 'F'.
    void ExpectNothingWritten(int members, int transactions) {
        EXPECT_EQ(Count(QStringLiteral("MEMBER where LAST_NAME_MIXED = 'Nguyen'")), 0);
        EXPECT_EQ(Count(QStringLiteral("MEMBER")), members);
        EXPECT_EQ(Count(QStringLiteral("MEMBER_TRANSACTION")), transactions);
        EXPECT_EQ(Count(QStringLiteral("MEMBER_PAYMENT_DATE_OVERRIDE")), 0);
        EXPECT_EQ(Count(QStringLiteral("MEMBER_UNION where ORGANIZED = 'F'")), 0);
    }
    QString lastMessage;
};

TEST_F(NewMemberWrites, AFailingOverrideLeavesNeitherMemberNorSatellitesNorAudit) {
    TMemberForm* screen = OpenMemberScreen();
    ASSERT_NE(screen, nullptr);
    // Counted before the insert begins, so a row left over by the failed save shows as a
    // difference.
    const int members = Count(QStringLiteral("MEMBER"));
    const int transactions = Count(QStringLiteral("MEMBER_TRANSACTION"));
    EnterAndPressOK(screen, QStringLiteral("555-44-3333"), QStringLiteral("C77"), {}, [](TNewMemberEnterForm* dialog) {
        // The member and its satellites are written, the audit transaction too; the override fails.
        dialog->AuditWriter.OverridePaidThru = [](int, int, const QString&, const QString&, const QDateTime&) {
            // Stands in for a lock conflict in the database. The text must reach the user's
            // message, and the rows written before it must be rolled back.
            throw std::runtime_error("lock conflict on no wait transaction");
        };
    });
    EXPECT_TRUE(lastMessage.contains(QStringLiteral("lock conflict"))) << lastMessage.toStdString();
    ExpectNothingWritten(members, transactions);
}

TEST_F(NewMemberWrites, AMockNumberForATypeAMemberIsRefusedBeforeAnythingIsPrepared) {
    TMemberForm* screen = OpenMemberScreen();
    ASSERT_NE(screen, nullptr);
    const int members = Count(QStringLiteral("MEMBER"));
    const int transactions = Count(QStringLiteral("MEMBER_TRANSACTION"));
    // The callback does nothing here; the number 999-99-0001 together with type A is enough for
    // the refusal.
    EnterAndPressOK(screen, QStringLiteral("999-99-0001"), QStringLiteral("C77"), QStringLiteral("A"),
                    [](TNewMemberEnterForm* dialog) {
                        (void)dialog;
                    });
    EXPECT_EQ(lastMessage, "Mock SSN not allowed for 'A' members. Please enter a valid SSN or select a different member type.");
    ExpectNothingWritten(members, transactions);
    EXPECT_TRUE(screen->MemberSDS->FieldByName("MEMBER_ID")->AsString().isEmpty())
        << "the refusal came before the screen's row was filled";
}

// The clerk types both the SSN and the card, and the other workstation takes one of the two. The
// refusal is compared as a whole, so each case must be refused for its own reason.
struct TakenMeanwhile {
    const char* name;
    const char* ssn;
    const char* card;
    const char* refusal;
};

TEST_F(NewMemberWrites, AnSSNOrCardTakenOnAnotherWorkstationMeanwhileIsRefusedAndNothingWritten) {
    const TakenMeanwhile cases[] = {
        {"the same SSN", "555-44-3333", "C88", "Another member with this SSN was found."},
        {"the same card", "555-44-4444", "C77", "This card number is in use by another member."},
    };
    // Raised before use, so the other members get ids 701 and 702. It lives outside the loop
    // because the member added in the first case stays in the database during the second.
    int other = 700;
    for (const TakenMeanwhile& c : cases) {
        SCOPED_TRACE(c.name);
        TMemberForm* screen = OpenMemberScreen();
        ASSERT_NE(screen, nullptr);
        const int transactions = Count(QStringLiteral("MEMBER_TRANSACTION"));
        int members = 0;
        EnterAndPressOK(screen, QString::fromLatin1(c.ssn), QString::fromLatin1(c.card), {}, [&](TNewMemberEnterForm*) {
            // Both checks passed here; the other workstation writes its new member now.
            SecondAttachment second(db_->Path());
            // Only one value clashes in each case. The first inserts SSN 555-44-3333 with card
            // C99, the second SSN 555-44-9999 with card C77. The string_view makes the comparison
            // go by content, where two plain char pointers would be compared by address.
            second.Rows("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, CARD_NUMBER, LAST_NAME, LAST_NAME_MIXED) "
                        "values (?, ?, ?, 'OTHER', 'Other')",
                        {++other, QString::fromLatin1(c.ssn == std::string_view("555-44-3333") ? c.ssn : "555-44-9999"),
                         QString::fromLatin1(c.card == std::string_view("C77") ? c.card : "C99")});
            // Counted after the other workstation's insert, so its member is part of the expected
            // total and only the clerk's own would be one too many.
            members = Count(QStringLiteral("MEMBER"));
        });
        EXPECT_EQ(lastMessage, QString::fromLatin1(c.refusal));
        ExpectNothingWritten(members, transactions);
    }
}

// "How Organized" offers the choices of the job class's industry: opened without a job class it says
// what is missing and stays closed; with one it opens.
TEST_F(NewMemberWrites, HowOrganizedAsksForAJobClassFirst) {
    TMemberForm* screen = OpenMemberScreen();
    ASSERT_NE(screen, nullptr);
    // Both start with the opposite of what is expected, so the test fails if the callback never
    // runs.
    bool openedWithout = true, openedWith = false;
    InsertWith(screen, [&](TNewMemberEnterForm* dialog) {
        Type(dialog, "SSNEdit", QStringLiteral("555-66-7777"));
        Choose(dialog->OrganizedCombo, QStringLiteral("Yes"));
        // Earlier messages are left out by remembering how many there were; only what showPopup()
        // brings up is compared.
        const qsizetype before = MessagesShown().size();
        dialog->HowOrganizedCombo->showPopup();
        openedWithout = dialog->HowOrganizedCombo->view()->isVisible();
        EXPECT_EQ(MessagesShown().mid(before), QStringList{"You must select a job class before filling this out."});
        Type(dialog, "JobClassEdit", QStringLiteral("LINEMAN-2"));
        dialog->HowOrganizedCombo->showPopup();
        openedWith = dialog->HowOrganizedCombo->view()->isVisible();
        dialog->HowOrganizedCombo->hidePopup();
        // Still one message more than at the start, the one from the first attempt, so opening
        // with a job class was silent.
        EXPECT_EQ(MessagesShown().size(), before + 1) << "no second message";
    });
    EXPECT_FALSE(openedWithout);
    EXPECT_TRUE(openedWith);
}

// The dialog offers the codes of the look-up tables on their edits, the employers and known
// contractors on the contractor choice, and sets its phone edits up from the phone options; a
// contractor is added only when its name is new.
TEST_F(NewMemberChecks, LookupsAndPhonesAreSetUpFromTheTablesAndOptions) {
    // The look-up rows and the options are put in place before the dialog is built, so that it
    // finds them when it sets itself up.
    db_->Exec("insert into STATE (STATE_CODE) values ('CO')");
    db_->Exec("insert into ETHNIC_CODE (ETHNIC_CODE, DESCRIPTION) values ('H', 'Hispanic')");
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, INACTIVE_RECORD) values ('ACME', 'Acme Electric', 'F')");
    // An inactive employer, there to show that it is left out of the offered codes.
    db_->Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, INACTIVE_RECORD) values ('OLD', 'Old Works', 'T')");
    db_->Exec("insert into JOB_CLASS_CODE (JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION, INACTIVE_CLASS) "
              "values ('LINEMAN-2', 'Lineman second class', 'F')");
    db_->Exec("insert into ORGANIZED_CONTRACTOR (CONTRACTOR_NAME) values ('Bolt Bros')");
    // Mode "1" is the one that the phone edits report below as amAutoDefault.
    options_[QStringLiteral("AreaCodeMode")] = QStringLiteral("1");
    options_[QStringLiteral("DefaultAreaCode")] = QStringLiteral("303");
    auto dialog = ShowDialog(false);
    // Reads the completer's whole model, so the list does not depend on anything typed. An edit
    // that is not found or has no completer gives an empty list, and the comparison fails without
    // a crash.
    auto offered = [&](const char* editName) {
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(editName));
        EXPECT_NE(edit, nullptr) << editName;
        if (!edit || !edit->completer())
            return QStringList{};
        auto* model = edit->completer()->model();
        QStringList codes;
        for (int row = 0; row < model->rowCount(); ++row)
            codes << model->index(row, 0).data().toString();
        return codes;
    };
    EXPECT_EQ(offered("StateEdit"), QStringList{"CO"});
    EXPECT_EQ(offered("EthnicEdit"), QStringList{"H"});
    EXPECT_EQ(offered("EmployerEdit"), QStringList{"ACME"}) << "an inactive employer is not offered";
    EXPECT_EQ(offered("JobClassEdit"), QStringList{"LINEMAN-2"});
    QStringList contractors;
    for (int i = 0; i < dialog->ContractorCombo->count(); ++i)
        contractors << dialog->ContractorCombo->itemText(i);
    // Acme Electric comes from EMPLOYER and Bolt Bros from ORGANIZED_CONTRACTOR, so the two
    // together show that the choice draws on both tables.
    EXPECT_TRUE(contractors.contains("Acme Electric")) << contractors.join(", ").toStdString();
    EXPECT_TRUE(contractors.contains("Bolt Bros")) << contractors.join(", ").toStdString();
    for (TtvnDBPhoneMaskEdit* phone : {dialog->HomePhoneEdit, dialog->MobilePhoneEdit}) {
        EXPECT_EQ(phone->AreaCodeMode(), amAutoDefault);
        EXPECT_EQ(phone->DefaultAreaCode(), "303");
    }

    // Choosing an employer's name adds no contractor; a new name is added once.
    dialog->ContractorCombo->setEnabled(true);
    // The first name is already known as an employer, the second is new, and the third repeats it
    // to show that a contractor just added is recognised.
    for (const char* name : {"Acme Electric", "Volt & Sons", "Volt & Sons"}) {
        QLineEdit* typed = dialog->ContractorCombo->lineEdit();
        typed->setFocus();
        // Selecting the old text makes the typing replace it; otherwise the second name would be
        // added to the first.
        typed->selectAll();
        TypeKeys(typed, QString::fromLatin1(name));
        PressKey(typed, Qt::Key_Return);
    }
    EXPECT_EQ(Count("ORGANIZED_CONTRACTOR where CONTRACTOR_NAME = 'Acme Electric'"), 0);
    // Two entries of the same new name must leave a single row.
    EXPECT_EQ(Count("ORGANIZED_CONTRACTOR where CONTRACTOR_NAME = 'Volt & Sons'"), 1) << MessagesShown().join(" | ").toStdString();
}

}  // namespace
