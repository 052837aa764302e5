// "Manage Users" through its widgets on a real database: a new user typed in lower case, the member
// access rule, the default staff user's row, passwords, and a login that is already taken.
#include "shell/administration/AdminFixture.h"
#include "support/EditKeys.h"
#include "db/crypto/HashUtils.h"
#include "db/crypto/StaffPasswordDigest.h"
#include "framework/controls/RadioGroup.h"
#include "shell/users/ChangePasswordForm.h"
#include "shell/users/StaffUsers.h"
#include "shell/users/UserForm.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// Drives the user administration form through its widgets and checks both what the screen shows
// and what the STAFF row then holds. UserScreen seeds two rows, connects and builds the form, so
// its tests start with the default user OVEXP and an ordinary user BEA. Message boxes are answered
// in advance: a test pushes a result to TDialogTestHook, acts, then reads the text that was shown.
// Edits travel through the form's dataset, while Column reads the table with a query of its own,
// so a value that reached the widgets but was not posted is told apart. OwnPassword covers the
// dialog in which the connected user changes the own password.
class UserScreen : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        // OVEXP gets member level 2 so that the default user's test can show, at its end, that a
        // password change left the level alone.
        db_->Exec(QStringLiteral("insert into STAFF (STAFF_CODE, USERNAME, LOGIN_PASSWORD, MEMBER_SECURITY_LEVEL) values "
                                 "('OVEXP', 'OVEXP', ?, 2)"),
                  {EncryptWithAppKey(QStringLiteral("QZRAN"))});
        // BEA's values each serve a test. Member level 1 beside grievance level 2 sets up the
        // access rule, system level 7 is outside the levels the form knows, and T is the flag's
        // second choice. The password is stored by EncryptWithAppKey, not as a digest, so a later
        // change of format is visible.
        db_->Exec(QStringLiteral("insert into STAFF (STAFF_CODE, STAFF_NAME, USERNAME, LOGIN_PASSWORD, MEMBER_SECURITY_LEVEL, "
                                 "GRIEVANCE_SECURITY_LEVEL, SYSTEM_SECURITY_LEVEL, UNRESTRICTEDSSN) values "
                                 "('BEA', 'Bea Ruiz', 'BEA', ?, 1, 2, 7, 'T')"),
                  {EncryptWithAppKey(QStringLiteral("bea-pw-1"))});
        Connect();
        // Built after the inserts and Connect, because the tests use the form's dataset at once
        // and expect both rows in it.
        form_ = std::make_unique<TUserForm>(context_);
        form_->show();
    }
    void TearDown() override {
        // The form works on the fixture's context and database, so it goes before the base fixture
        // is taken down. Tests that released the pointer leave it null, and then the reset does
        // nothing.
        form_.reset();
        AdminFixture::TearDown();
    }
    // Clicks the real button, so the form's reaction to a user's choice runs too. The index is the
    // button's position, and 0 is "None" in the member access group.
    void Click(TRadioGroup* group, int index) { group->Button(index)->click(); }
    void GoTo(const QString& login) {
        // Moves the form's own dataset, which the edits and level groups follow. ASSERT_TRUE
        // returns without a value on failure, so the helper has to be void.
        ASSERT_TRUE(form_->Users().Locate(QStringLiteral("STAFF_CODE"), login));
    }
    QString Column(const QString& login, const QString& column) {
        // The column name goes in as text because SQL takes no bound parameter for a name; the
        // login is bound. A missing row and a null column both come back as an empty string, which
        // the tests use to show that nothing was posted.
        return db_->Scalar(QStringLiteral("select %1 from STAFF where STAFF_CODE = ?").arg(column), {login}).toString();
    }

    // Owned here except in the tests that close the form. Closing frees it, so those call
    // release() first to avoid a second delete at TearDown.
    std::unique_ptr<TUserForm> form_;
};

}  // namespace

TEST_F(UserScreen, ANewUserTypedInLowerCaseIsStoredInCapitalsWithNoAccess) {
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Manage Users"));
    form_->NewButton()->click();
    TypeKeys(form_->LoginEdit(), QStringLiteral("ann"));
    // The capitals must stand in the field while typing, before Post has run.
    EXPECT_EQ(form_->LoginEdit()->text(), QStringLiteral("ANN"));
    TypeKeys(form_->NameEdit(), QStringLiteral("Ann Lee"));
    form_->PostButton()->click();

    // The row is found by STAFF_CODE and USERNAME is compared, so the single login entry has to
    // fill both columns.
    EXPECT_EQ(Column(QStringLiteral("ANN"), QStringLiteral("USERNAME")), QStringLiteral("ANN"));
    EXPECT_EQ(Column(QStringLiteral("ANN"), QStringLiteral("STAFF_NAME")), QStringLiteral("Ann Lee"));
    // No access group was clicked, yet the new row must hold real values. A null would read as an
    // empty string and fail here and in the loop below.
    EXPECT_EQ(Column(QStringLiteral("ANN"), QStringLiteral("UNRESTRICTEDSSN")), QStringLiteral("F"));
    // Runs over StaffLevelColumns, so a level added to that list is checked here as well.
    for (const QString& column : StaffLevelColumns())
        EXPECT_EQ(Column(QStringLiteral("ANN"), column), QStringLiteral("0")) << column.toStdString();
    EXPECT_EQ(Column(QStringLiteral("ANN"), QStringLiteral("LOGIN_PASSWORD")), QString()) << "no usable password yet";
}

// A new user made with both password fields filled is stored with that password by Post (the user
// can log in); two fields that differ keep the row unposted.
TEST_F(UserScreen, PostStoresThePasswordTypedInBothFields) {
    form_->NewButton()->click();
    TypeKeys(form_->LoginEdit(), QStringLiteral("cal"));
    TypeKeys(form_->NameEdit(), QStringLiteral("Cal Berg"));
    form_->PasswordEdit()->setText(QStringLiteral("cal-Pass-21"));
    // Same length and same characters as the first entry, with the last two swapped, so a
    // comparison of lengths would not notice the difference.
    form_->ConfirmEdit()->setText(QStringLiteral("cal-Pass-12"));
    TDialogTestHook::Push(mrOk);
    form_->PostButton()->click();
    EXPECT_EQ(ShownTexts().back(), QStringLiteral("The two passwords entered are not the same. Please enter them again."));
    // The lookup by the new login finds no row and gives an empty string.
    EXPECT_EQ(Column(QStringLiteral("CAL"), QStringLiteral("USERNAME")), QString()) << "nothing posted";

    // The refused Post left the new row open with its login and name, so correcting the second
    // field and posting again is enough.
    form_->ConfirmEdit()->setText(QStringLiteral("cal-Pass-21"));
    form_->PostButton()->click();
    const QString stored = Column(QStringLiteral("CAL"), QStringLiteral("LOGIN_PASSWORD"));
    // A digest cannot be turned back into the password, so the stored text is judged by the check
    // function and not compared with an expected string.
    const TStaffPasswordCheck check = CheckStaffPassword(QStringLiteral("cal-Pass-21"), stored);
    EXPECT_TRUE(check.Matches) << stored.toStdString();
    EXPECT_TRUE(check.Initial) << "set for another user: that user chooses an own one at the first login";
}

// A pasted login or name longer than its column is refused with a word and nothing is cut; a text that
// fits is taken whole.
TEST_F(UserScreen, ALoginOrNameLongerThanItsColumnIsRefusedNotCut) {
    // The label is the field name the message must quote. The size is the longest text accepted:
    // size + 1 letters are refused and size letters are taken.
    struct Case {
        QLineEdit* edit;
        const char* column;
        const char* label;
        int size;
    };
    form_->NewButton()->click();
    // Both cases work on the same new row, where login and name are still empty, so an empty field
    // after the refusal means that nothing of the paste got in.
    for (const Case& c : {Case{form_->LoginEdit(), "STAFF_CODE", "Login", 35},
                          Case{form_->NameEdit(), "STAFF_NAME", "Full Name", 50}}) {
        SCOPED_TRACE(c.column);
        TField* field = form_->Users().FieldByName(QString::fromLatin1(c.column));
        // Clears the texts of the previous case, so that the counts below start from zero.
        TDialogTestHook::Reset();
        TDialogTestHook::Push(mrOk);
        c.edit->setFocus();
        // 36 letters for the login and 51 for the name, one more than fits. Capital letters are
        // used because the login field changes small ones, and the accepted text is later compared
        // exactly.
        QApplication::clipboard()->setText(QString(c.size + 1, u'Q'));
        PressKey(c.edit, Qt::Key_V, QString(), Qt::ControlModifier);
        ASSERT_EQ(ShownTexts().size(), 1);
        EXPECT_TRUE(ShownTexts()[0].contains(QStringLiteral("'%1'").arg(QString::fromLatin1(c.label))) &&
                    ShownTexts()[0].contains(QStringLiteral("too long")))
            << ShownTexts()[0].toStdString();
        // Field and edit are both checked: a paste cut to 35 letters would show up in one of them.
        EXPECT_EQ(field->AsString(), QString());
        EXPECT_EQ(c.edit->text(), QString());

        QApplication::clipboard()->setText(QString(c.size, u'Q'));
        PressKey(c.edit, Qt::Key_V, QString(), Qt::ControlModifier);
        // The count is still 1 from the refused paste, so the text of exactly the permitted length
        // brought up no second message.
        EXPECT_EQ(ShownTexts().size(), 1);
        EXPECT_EQ(field->AsString(), QString(c.size, u'Q'));
    }
}

TEST_F(UserScreen, NoMemberAccessBesideGrievanceBecomesReadOnly) {
    GoTo(QStringLiteral("BEA"));
    // A stored level the program cannot read (7) shows as no access.
    EXPECT_EQ(form_->LevelGroup(QStringLiteral("SYSTEM_SECURITY_LEVEL"))->ItemIndex(), 0);
    // This column holds a letter, not a number: BEA's T selects the second button.
    EXPECT_EQ(form_->LevelGroup(QStringLiteral("UNRESTRICTEDSSN"))->ItemIndex(), 1);
    // The answer is queued before the click because the message comes up while the click is still
    // being handled.
    TDialogTestHook::Push(mrOk);
    // BEA has grievance level 2, which needs at least read-only member access. Choosing 0 is
    // therefore answered with a message and the group is put back to 1.
    Click(form_->LevelGroup(QStringLiteral("MEMBER_SECURITY_LEVEL")), 0);
    ASSERT_EQ(ShownTexts().size(), 1);
    EXPECT_EQ(ShownTexts()[0], QStringLiteral("Reset member access from \"None\" to \"Read-Only\".  Cannot combine no member "
                                         "access with Grievance access"));
    EXPECT_EQ(form_->LevelGroup(QStringLiteral("MEMBER_SECURITY_LEVEL"))->ItemIndex(), 1);
    // The member level ends at 1, where it began, so it cannot prove that Post wrote the row. The
    // employer level is changed to 2 for that.
    Click(form_->LevelGroup(QStringLiteral("EMPLOYER_SECURITY_LEVEL")), 2);
    form_->PostButton()->click();
    EXPECT_EQ(Column(QStringLiteral("BEA"), QStringLiteral("MEMBER_SECURITY_LEVEL")), QStringLiteral("1"));
    EXPECT_EQ(Column(QStringLiteral("BEA"), QStringLiteral("EMPLOYER_SECURITY_LEVEL")), QStringLiteral("2"));
}

TEST_F(UserScreen, TheDefaultUserKeepsItsSettingsAndNeedsAGoodPassword) {
    GoTo(QStringLiteral("OVEXP"));
    EXPECT_EQ(form_->AdminLabel()->text(),
              QStringLiteral("This is the admin account. Security settings cannot be deleted or changed.."));
    // isVisibleTo asks whether the button itself is hidden within the form, whatever the state of
    // the form's window.
    EXPECT_FALSE(form_->DeleteButton()->isVisibleTo(form_.get()));
    EXPECT_FALSE(form_->EditButton()->isVisibleTo(form_.get()));
    EXPECT_FALSE(form_->LevelGroup(QStringLiteral("MEMBER_SECURITY_LEVEL"))->isEnabled());

    struct Case {
        QString password;
        QString message;
    };
    // The order matters, as the last case changes the stored password. The first entry has 7
    // characters, one too few. The second has only 5 but gets the default-password message, so
    // that test comes before the length test, and it matches although SetUp seeded the word in
    // capitals. The third has exactly 8 and is saved.
    const std::vector<Case> cases = {
        {QStringLiteral("seven77"), QStringLiteral("The new OVEXP password must be a minimum of 8 characters. Please try again.")},
        {QStringLiteral("qzran"), QStringLiteral("The password entered cannot be saved; it is the default password. Please try again.")},
        {QStringLiteral("Eight888"), QStringLiteral("Password saved.")},
    };
    for (const Case& c : cases) {
        TDialogTestHook::Reset();
        TDialogTestHook::Push(mrOk);
        form_->PasswordEdit()->setText(c.password);
        form_->ConfirmEdit()->setText(c.password);
        form_->ChangePasswordClick();
        ASSERT_EQ(ShownTexts().size(), 1);
        EXPECT_EQ(ShownTexts()[0], c.message);
    }
    EXPECT_TRUE(CheckStaffPassword(QStringLiteral("Eight888"), Column(QStringLiteral("OVEXP"), QStringLiteral("LOGIN_PASSWORD"))).Matches);
    // Still the seeded 2: saving the password wrote nothing to the level.
    EXPECT_EQ(Column(QStringLiteral("OVEXP"), QStringLiteral("MEMBER_SECURITY_LEVEL")), QStringLiteral("2"));
}

// The administrator gives another user an initial password: never an empty one, and it is stored as
// a digest that the user must replace at the first login.
TEST_F(UserScreen, AnotherUserGetsAnInitialPasswordNeverAnEmptyOne) {
    GoTo(QStringLiteral("BEA"));
    form_->PasswordEdit()->setText(QStringLiteral("abc"));
    form_->ConfirmEdit()->setText(QStringLiteral("abd"));
    TDialogTestHook::Push(mrOk);
    form_->ChangePasswordClick();
    EXPECT_EQ(ShownTexts().back(), QStringLiteral("The two passwords entered are not the same. Please enter them again."));

    form_->PasswordEdit()->clear();
    // Two empty fields are equal, so the comparison that stopped the previous attempt lets them
    // through. A check of its own has to refuse them.
    form_->ConfirmEdit()->clear();
    TDialogTestHook::Push(mrOk);
    form_->ChangePasswordClick();
    EXPECT_EQ(ShownTexts().back(), QStringLiteral("Please enter a password for this user."));
    // Encrypting the same text again gives the same result, so equality shows that both refusals
    // left the stored password untouched.
    EXPECT_EQ(Column(QStringLiteral("BEA"), QStringLiteral("LOGIN_PASSWORD")), EncryptWithAppKey(QStringLiteral("bea-pw-1")));

    form_->PasswordEdit()->setText(QStringLiteral("given-Pass-11"));
    form_->ConfirmEdit()->setText(QStringLiteral("given-Pass-11"));
    TDialogTestHook::Push(mrOk);
    form_->ChangePasswordClick();
    EXPECT_EQ(ShownTexts().back(), QStringLiteral("Password saved."));
    const QString stored = Column(QStringLiteral("BEA"), QStringLiteral("LOGIN_PASSWORD"));
    // The word in front of the digest's own name marks a password set by somebody else. The check
    // below reports that mark as Initial and still matches the password behind it.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("initial$pbkdf2-sha256$"))) << stored.toStdString();
    const TStaffPasswordCheck check = CheckStaffPassword(QStringLiteral("given-Pass-11"), stored);
    EXPECT_TRUE(check.Matches);
    EXPECT_TRUE(check.Initial);
}

TEST_F(UserScreen, ALoginThatIsTakenAsksWhetherToGoOnEditing) {
    form_->NewButton()->click();
    // Typed in small letters and turned into capitals by the field, so it collides with the seeded
    // BEA.
    TypeKeys(form_->LoginEdit(), QStringLiteral("bea"));
    TDialogTestHook::Push(mrYes);
    form_->PostButton()->click();
    ASSERT_EQ(ShownTexts().size(), 1);
    EXPECT_TRUE(ShownTexts()[0].startsWith(QStringLiteral("You must choose a unigue login name for this record. There is already a "
                                                     "user with login name \"BEA\". Continue editing?\n\nChoose Yes")))
        << ShownTexts()[0].toStdString();
    // Yes keeps the unsaved row open, which lets the next click on Post raise the same question
    // again without retyping.
    EXPECT_TRUE(form_->Users().IsEditing());
    // Cancel gives the changes up.
    TDialogTestHook::Push(mrCancel);
    form_->PostButton()->click();
    EXPECT_FALSE(form_->Users().IsEditing());
    // Only the two seeded rows are left, so the abandoned one did not reach the table.
    EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from STAFF")).toInt(), 2);

    // A row without a login.
    form_->NewButton()->click();
    TDialogTestHook::Push(mrCancel);
    // Nothing was typed, so Post stops at the empty login with a question of its own. Cancel drops
    // this row too.
    form_->PostButton()->click();
    EXPECT_TRUE(ShownTexts().back().startsWith(QStringLiteral("You must fill in a login name for this record. Continue editing?")))
        << ShownTexts().back().toStdString();
}

TEST_F(UserScreen, TheGridListsEachUserByLoginAndFullNameAndNeverThePassword) {
    QAbstractItemModel* model = form_->Grid()->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Login"), QStringLiteral("Full Name")}));
    ASSERT_EQ(model->rowCount(), 2);
    // BEA was inserted after OVEXP but stands first, so the grid does not simply follow the order
    // of insertion.
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("BEA"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("Bea Ruiz"));
    // Each heading is read whole.
    const QFontMetrics metrics(form_->Grid()->horizontalHeader()->font());
    // A section narrower than the text drawn in the header's own font would cut the heading.
    for (int column = 0; column < model->columnCount(); ++column)
        EXPECT_GE(form_->Grid()->horizontalHeader()->sectionSize(column), metrics.horizontalAdvance(headers[column]))
            << headers[column].toStdString();
    // Opened again (as after a refresh) the grid still keeps the password out.
    form_->Users().Close();
    form_->Users().Open();
    for (int column = 0; column < model->columnCount(); ++column)
        EXPECT_NE(model->headerData(column, Qt::Horizontal).toString(), QStringLiteral("LOGIN_PASSWORD"));
    EXPECT_EQ(model->columnCount(), 2);
}

TEST_F(UserScreen, TheCommunicationsGroupShowsItsAmpersand) {
    // A group title takes a single ampersand for a shortcut mark and shows the doubled one as itself.
    QString shown = form_->LevelGroup(QStringLiteral("COMMUNICATIONS_SECURITY_LEVEL"))->title();
    // The order of the three steps matters. "Email && Text" first has its pair parked as a control
    // character, then single shortcut marks are removed, then the parked character becomes "&".
    // Removing single ampersands first would take the pair away as well.
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    EXPECT_EQ(shown, QStringLiteral("Bulk Email & Text"));
}

TEST_F(UserScreen, EscapeGivesUpAnEditAndThenClosesTheScreen) {
    GoTo(QStringLiteral("BEA"));
    // Typing into the field is what puts the dataset into editing, without a click on Edit.
    TypeKeys(form_->NameEdit(), QStringLiteral(" Jr"));
    ASSERT_TRUE(form_->Users().IsEditing());
    // With an edit open, Escape cancels it and the form stays. The next Escape finds nothing to
    // cancel and closes the form.
    PressKey(form_->NameEdit(), Qt::Key_Escape);
    EXPECT_FALSE(form_->Users().IsEditing());
    EXPECT_EQ(form_->NameEdit()->text(), QStringLiteral("Bea Ruiz"));
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(Column(QStringLiteral("BEA"), QStringLiteral("STAFF_NAME")), QStringLiteral("Bea Ruiz"));

    QPointer<TUserForm> form = form_.release();   // freed by the close
    PressKey(form->Grid(), Qt::Key_Escape);
    // No event loop runs in the test, so a delete left for later is delivered here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    // One call in total: cancelling the edit did not apply the rights, closing the form did.
    EXPECT_EQ(context_.rightsApplied, 1);
    // A QPointer turns null when its object is destroyed, so this deletes a form that survived and
    // does nothing otherwise.
    delete form.data();
}

TEST_F(UserScreen, ClosingAppliesTheMenuRightsAgain) {
    QPointer<TUserForm> form = form_.release();   // freed by the close
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // close() is called directly here, without the Escape key, and must lead to the same single
    // call.
    EXPECT_EQ(context_.rightsApplied, 1);
    delete form.data();
}

// Seeds the default user and an ordinary one with the same password, because the dialog holds them
// to different rules. No form is built here: a test first connects as the user whose password is
// to change and then creates the dialog.
class OwnPassword : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        for (const QString& user : {QStringLiteral("OVEXP"), QStringLiteral("ANN")})
            db_->Exec(QStringLiteral("insert into STAFF (STAFF_CODE, USERNAME, LOGIN_PASSWORD) values (?, ?, ?)"),
                      {user, user, EncryptWithAppKey(QStringLiteral("old-pass"))});
    }
    // Whether the user's stored password is `password`, as the login checks it.
    bool StoredIs(const QString& user, const QString& password) {
        // Asks the check function, so it answers the same way whether the password is stored
        // encrypted or as a digest.
        return CheckStaffPassword(password,
                                  db_->Scalar(QStringLiteral("select LOGIN_PASSWORD from STAFF where USERNAME = ?"), {user}).toString())
            .Matches;
    }
};

TEST_F(OwnPassword, TheNoteStandsRightUnderTheEntries) {
    // The last argument is the user who logs in. It is given in small letters although the rows
    // hold capitals.
    Connect(QStringLiteral("SYSDBA"), {}, QStringLiteral("OVTEST"), QStringLiteral("ann"));
    TChangePasswordForm form(context_);
    form.show();
    // Lets the layout place the widgets; before that their positions mean nothing.
    QApplication::processEvents();
    QLabel* note = nullptr;
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Minimum of 8 characters"))
            note = label;
    ASSERT_NE(note, nullptr);
    // The text is drawn in the middle of its label.
    const int textTop = note->y() + (note->height() - note->fontMetrics().height()) / 2;
    EXPECT_LE(textTop - form.ConfirmEdit()->geometry().bottom(), 16) << "a note far below the entries";
    form.reject();
}

TEST_F(OwnPassword, TheDialogRefusesShortAndQuotedPasswordsAndSavesAGoodOne) {
    struct Case {
        QString user, password;
        QString message;
    };
    // The same entry with a quote is refused for OVEXP and saved for ANN, so the quote rule
    // belongs to the default user. ANN's first entry has 7 characters, one below the minimum.
    const std::vector<Case> cases = {
        {QStringLiteral("ANN"), QStringLiteral("short77"), QStringLiteral("Password must be at least 8 characters")},
        {QStringLiteral("OVEXP"), QStringLiteral("quote'd-pw"), QStringLiteral("The new password cannot contain any quote characters.")},
        {QStringLiteral("ANN"), QStringLiteral("quote'd-pw"), QStringLiteral("new password saved.")},
        {QStringLiteral("OVEXP"), QStringLiteral("Better-pw"), QStringLiteral("new password saved.")},
    };
    for (const Case& c : cases) {
        // Connected again before the dialog is built, so that it works for this case's user.
        Connect(QStringLiteral("SYSDBA"), {}, QStringLiteral("OVTEST"), c.user.toLower());
        TDialogTestHook::Reset();
        TDialogTestHook::Push(mrOk);
        TChangePasswordForm form(context_);
        EXPECT_EQ(form.PasswordEdit()->maxLength(), 20);
        form.PasswordEdit()->setText(c.password);
        form.ConfirmEdit()->setText(c.password);
        form.OKClick();
        // Saving is confirmed by a message just as a refusal is, so exactly one is expected either
        // way.
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown()[0].text, c.message);
    }
    // Read after the loop, so these are the passwords left by the last successful case of each
    // user.
    EXPECT_TRUE(StoredIs(QStringLiteral("ANN"), QStringLiteral("quote'd-pw")));
    EXPECT_TRUE(StoredIs(QStringLiteral("OVEXP"), QStringLiteral("Better-pw")));
}
