#include "shell/users/UserForm.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "db/crypto/StaffPasswordDigest.h"
#include "framework/controls/RadioGroup.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/administration/AdminSql.h"
#include "shell/administration/AdministrationContext.h"
#include "shell/users/StaffUsers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kSsnColumn = QStringLiteral("UNRESTRICTEDSSN");

const TAccessLevelGroup& GroupOf(const QString& column) {
    for (const TAccessLevelGroup& group : StaffAccessLevelGroups())
        if (group.column == column)
            return group;
    return StaffAccessLevelGroups().front();
}

}  // namespace

TORVUEXPUserForm::TORVUEXPUserForm(TAdministrationContext& context, QWidget* owner)
    : TEntryForm(owner), context_(context), users_(std::make_unique<TQuery>()),
      source_(std::make_unique<TDataSource>(users_.get())) {
    setObjectName(QStringLiteral("UserForm"));
    setWindowTitle(QStringLiteral("Manage Users"));
    // A screen of the main window's work area, placed there like the program's other screens.
    SetMDIChildForm(this, true);
    users_->SetDatabaseName(context_.Database().DatabaseName);
    users_->SetSQL({QStringLiteral("Select * from Staff "), QStringLiteral("order by staff_code")});
    users_->SetRequestLive(true);
    AddDataSource(source_.get());

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("UserGrid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = new TDataSetModel(grid_);
    model_->SetDataSource(source_.get());
    grid_->setModel(model_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) { model_->SetCurrentRow(index.row()); });
    left->addWidget(grid_);
    auto* nav = new QHBoxLayout;
    newButton_ = new QPushButton(QStringLiteral("Insert"), this);
    editButton_ = new QPushButton(QStringLiteral("Edit"), this);
    deleteButton_ = new QPushButton(QStringLiteral("Delete"), this);
    postButton_ = new QPushButton(QStringLiteral("Post"), this);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* button : {newButton_, editButton_, deleteButton_, postButton_, cancelButton_})
        nav->addWidget(button);
    left->addLayout(nav);
    auto* names = new QFormLayout;
    login_ = new QLineEdit(this);
    login_->setObjectName(QStringLiteral("LoginEdit"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("NameEdit"));
    names->addRow(QStringLiteral("Login"), login_);
    names->addRow(QStringLiteral("Full Name"), name_);
    left->addLayout(names);
    adminLabel_ = new QLabel(this);
    left->addWidget(adminLabel_);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* levelsGrid = new QGridLayout;
    int index = 0;
    for (const TAccessLevelGroup& group : StaffAccessLevelGroups()) {
        auto* radio = new TRadioGroup(this);
        radio->setObjectName(group.column);
        radio->SetCaption(group.caption);
        QStringList captions;
        for (const auto& choice : group.choices)
            captions << choice.first;
        radio->SetItems(captions);
        radio->SetColumns(int(captions.size()));
        const QString column = group.column;
        radio->OnClick = [this, column](QObject*) { LevelClicked(column); };
        if (column == kSsnColumn) {
            ssnGroup_ = radio;
        } else {
            levelsGrid->addWidget(radio, index / 2, index % 2);
            ++index;
        }
        levels_ << qMakePair(column, radio);
    }
    right->addLayout(levelsGrid);
    right->addWidget(ssnGroup_);
    passwordGroup_ = new QGroupBox(QStringLiteral("Password"), this);
    auto* passwords = new QFormLayout(passwordGroup_);
    password_ = new QLineEdit(passwordGroup_);
    password_->setEchoMode(QLineEdit::Password);
    confirm_ = new QLineEdit(passwordGroup_);
    confirm_->setEchoMode(QLineEdit::Password);
    passwords->addRow(QStringLiteral("Enter Password"), password_);
    passwords->addRow(QStringLiteral("Confirm Password"), confirm_);
    auto* change = new QPushButton(QStringLiteral("Change Password"), passwordGroup_);
    passwords->addRow(change);
    right->addWidget(passwordGroup_);
    authenticationLabel_ = new QLabel(this);
    authenticationLabel_->hide();
    right->addWidget(authenticationLabel_);
    right->addStretch();
    layout->addLayout(right, 1);

    connect(newButton_, &QPushButton::clicked, this, [this] { NewUser(); });
    connect(editButton_, &QPushButton::clicked, this, [this] { EnsureEditing(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { DeleteUser(); });
    connect(postButton_, &QPushButton::clicked, this, [this] { PostUser(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        users_->Cancel();
        RecordMoved();
    });
    connect(change, &QPushButton::clicked, this, [this] { ChangePasswordClick(); });
    // The login is upper case as it is typed.
    connect(login_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int caret = login_->cursorPosition();
        login_->setText(text.toUpper());
        login_->setCursorPosition(caret);
        if (showingRecord_ || RefusedAsTooLong(QStringLiteral("STAFF_CODE"), login_))
            return;
        EnsureEditing();
        users_->FieldByName(QStringLiteral("STAFF_CODE"))->SetAsString(login_->text());
    });
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (showingRecord_ || RefusedAsTooLong(QStringLiteral("STAFF_NAME"), name_))
            return;
        EnsureEditing();
        users_->FieldByName(QStringLiteral("STAFF_NAME"))->SetAsString(text);
    });

    // The grid lists each user by login and name; the levels have their own groups, and the
    // enciphered password is never shown.
    users_->AfterOpen = [](TDataSet& set) {
        for (int i = 0; i < set.FieldCount(); ++i)
            set.Fields()[i]->SetVisible(false);
        if (TField* login = set.FindField(QStringLiteral("STAFF_CODE"))) {
            login->SetDisplayLabel(QStringLiteral("Login"));
            login->SetVisible(true);
        }
        if (TField* name = set.FindField(QStringLiteral("STAFF_NAME"))) {
            name->SetDisplayLabel(QStringLiteral("Full Name"));
            name->SetVisible(true);
        }
    };
    users_->BeforeScroll = [this](TDataSet&) { scrolling_ = true; };
    users_->AfterScroll = [this](TDataSet&) {
        scrolling_ = false;
        RecordMoved();
    };
    users_->OnNewRecord = [](TDataSet& set) {
        for (const QString& column : StaffLevelColumns())
            if (TField* field = set.FindField(column))
                field->SetAsInteger(0);
        if (TField* ssn = set.FindField(kSsnColumn))
            ssn->SetAsString(QStringLiteral("F"));
        // No usable password until the administrator sets one.
        set.FieldByName(QStringLiteral("LOGIN_PASSWORD"))->Clear();
    };
    users_->BeforePost = [](TDataSet& set) {
        set.FieldByName(QStringLiteral("USERNAME"))
            ->SetAsString(set.FieldByName(QStringLiteral("STAFF_CODE"))->AsString().trimmed().toUpper());
    };
}

TORVUEXPUserForm::~TORVUEXPUserForm() {
    model_->SetDataSource(nullptr);
    users_->Close();
}

TRadioGroup* TORVUEXPUserForm::LevelGroup(const QString& column) const {
    for (const auto& [name, radio] : levels_)
        if (name == column)
            return radio;
    return nullptr;
}

void TORVUEXPUserForm::FormShow(QObject* sender) {
    TEntryForm::FormShow(sender);
    if (users_->Active())
        return;
    TDatabase& db = context_.Database();
    const bool hasSsn = ColumnExistsIn(db, QStringLiteral("STAFF"), kSsnColumn);
    ssnGroup_->setVisible(hasSsn);
    users_->Open();
    grid_->resizeColumnsToContents();
    grid_->horizontalHeader()->setStretchLastSection(true);
    if (!hasSsn && context_.EncryptedSSN())
        ShowMessage(QStringLiteral("Missing field object needed for SSN Security. Please call support with this message"));
    if (context_.OptionIsOn(QStringLiteral("USE_NT_AUTHENTICATION")) || context_.OptionIsOn(QStringLiteral("USE_AZ_AUTHENTICATION"))) {
        passwordGroup_->hide();
        authenticationLabel_->setText(QStringLiteral("Cannot change password - Windows\\Azure authentication is enabled"));
        authenticationLabel_->show();
    }
    RecordMoved();
}

void TORVUEXPUserForm::FormClose(QObject* sender, TCloseAction& action) {
    TEntryForm::FormClose(sender, action);
    if (action != caNone)
        context_.ApplyRightsAgain();
}

void TORVUEXPUserForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        TEntryForm::keyPressEvent(event);
        return;
    }
    // Escape gives up the pending changes first, as the Cancel button does; with none it closes.
    event->accept();
    if (users_->IsEditing()) {
        users_->Cancel();
        RecordMoved();
        return;
    }
    close();
}

bool TORVUEXPUserForm::IsDefaultUser() {
    return users_->Active() && !users_->IsEmpty() &&
           users_->FieldByName(QStringLiteral("USERNAME"))->AsString().trimmed().toUpper() == DefaultStaffLogin();
}

void TORVUEXPUserForm::RecordMoved() {
    scrolling_ = false;
    const bool admin = IsDefaultUser();
    adminLabel_->setText(admin ? QStringLiteral("This is the admin account. Security settings cannot be deleted or changed..")
                               : QString());
    editButton_->setVisible(!admin);
    deleteButton_->setVisible(!admin);
    for (const auto& entry : levels_)
        entry.second->setEnabled(!admin);
    login_->setReadOnly(admin);
    name_->setReadOnly(admin);
    ShowLevels();
    MemberAccessRule();
    password_->clear();
    confirm_->clear();
}

void TORVUEXPUserForm::ShowLevels() {
    showingRecord_ = true;
    const bool hasRow = users_->Active() && !users_->IsEmpty();
    login_->setText(hasRow ? users_->FieldByName(QStringLiteral("STAFF_CODE"))->AsString() : QString());
    name_->setText(hasRow ? users_->FieldByName(QStringLiteral("STAFF_NAME"))->AsString() : QString());
    for (const auto& [column, radio] : levels_) {
        TField* field = users_->Active() ? users_->FindField(column) : nullptr;
        if (!hasRow || !field) {
            radio->SetItemIndex(-1);
            continue;
        }
        const TAccessLevelGroup& group = GroupOf(column);
        const QVariant level = ReadableLevel(group, field->Value());
        int index = 0;
        for (int i = 0; i < group.choices.size(); ++i)
            if (group.choices[i].second == level)
                index = i;
        radio->SetItemIndex(index);
    }
    showingRecord_ = false;
}

bool TORVUEXPUserForm::RefusedAsTooLong(const QString& column, QLineEdit* edit) {
    // The column's size is the limit: a longer paste is refused with a word, never cut, and the
    // edit shows the stored text again.
    const TField* field = users_->FieldByName(column);
    const qsizetype length = edit->text().size();
    if (field->TextLimit() == 0 || length <= field->TextLimit())
        return false;
    showingRecord_ = true;
    edit->setText(field->AsString());
    showingRecord_ = false;
    MessageDlg(TextTooLongMessage(field->DisplayName(), length, field->TextLimit()), mtError, mbOK);
    return true;
}

void TORVUEXPUserForm::EnsureEditing() {
    if (!users_->IsEditing()) {
        if (users_->IsEmpty())
            users_->Append();
        else
            users_->Edit();
    }
}

void TORVUEXPUserForm::LevelClicked(const QString& column) {
    TRadioGroup* radio = LevelGroup(column);
    if (!radio || radio->ItemIndex() < 0 || !users_->Active())
        return;
    const TAccessLevelGroup& group = GroupOf(column);
    EnsureEditing();
    TField* field = users_->FieldByName(column);
    const QVariant value = group.choices[radio->ItemIndex()].second;
    if (value.typeId() == QMetaType::QString)
        field->SetAsString(value.toString());
    else
        field->SetAsInteger(value.toInt());
    if (!scrolling_ && QStringList{QStringLiteral("MEMBER_SECURITY_LEVEL"), QStringLiteral("REFERRAL_SECURITY_LEVEL"),
                                   QStringLiteral("GRIEVANCE_SECURITY_LEVEL"), QStringLiteral("ACTIVITY_SECURITY_LEVEL")}
                           .contains(column))
        MemberAccessRule();
}

void TORVUEXPUserForm::MemberAccessRule() {
    if (!users_->Active() || users_->IsEmpty())
        return;
    auto level = [this](const QString& column) {
        return ReadableLevel(GroupOf(column), users_->FieldByName(column)->Value()).toInt();
    };
    const QString message =
        MemberAccessConflict(level(QStringLiteral("MEMBER_SECURITY_LEVEL")), level(QStringLiteral("REFERRAL_SECURITY_LEVEL")),
                             level(QStringLiteral("GRIEVANCE_SECURITY_LEVEL")), level(QStringLiteral("ACTIVITY_SECURITY_LEVEL")));
    if (message.isEmpty())
        return;
    ShowMessage(message);
    EnsureEditing();
    users_->FieldByName(QStringLiteral("MEMBER_SECURITY_LEVEL"))->SetAsInteger(1);
    showingRecord_ = true;
    LevelGroup(QStringLiteral("MEMBER_SECURITY_LEVEL"))->SetItemIndex(1);
    showingRecord_ = false;
}

void TORVUEXPUserForm::NewUser() {
    users_->Append();
    RecordMoved();
    login_->setFocus();
}

void TORVUEXPUserForm::DeleteUser() {
    if (users_->IsEmpty() || IsDefaultUser())
        return;
    users_->Delete();
    RecordMoved();
}

void TORVUEXPUserForm::PostUser() {
    if (!users_->IsEditing())
        return;
    // A password typed in the two fields is the user's password from this Post on; one that is
    // refused keeps the row unposted, with what was typed.
    if (passwordGroup_->isVisibleTo(this) && (!password_->text().isEmpty() || !confirm_->text().isEmpty()) &&
        !SetTypedPassword())
        return;
    const QString login = users_->FieldByName(QStringLiteral("STAFF_CODE"))->AsString();
    const bool inserting = users_->State() == dsInsert;
    QList<QPair<TField*, QVariant>> typed;
    for (int i = 0; i < users_->FieldCount(); ++i)
        typed << qMakePair(users_->Fields()[i], users_->Fields()[i]->Value());
    try {
        users_->Post();
    } catch (const EDatabaseError& e) {
        const QString question = StaffPostErrorQuestion(e.Message(), login);
        if (question.isEmpty())
            throw;
        if (MessageDlg(question, mtError, TMsgDlgButtons(mbYes) | mbCancel) == mrYes) {
            // The refused row is given back for editing with what was typed.
            if (!users_->IsEditing()) {
                if (inserting)
                    users_->Append();
                else
                    users_->Edit();
                for (const auto& [field, value] : typed)
                    field->SetValue(value);
            }
            login_->setFocus();
            return;
        }
        if (users_->IsEditing())
            users_->Cancel();
        RecordMoved();
        return;
    }
    RecordMoved();
}

bool TORVUEXPUserForm::SetTypedPassword() {
    const QString password = password_->text();
    if (password != confirm_->text()) {
        ShowMessage(QStringLiteral("The two passwords entered are not the same. Please enter them again."));
        return false;
    }
    if (password.isEmpty()) {
        ShowMessage(QStringLiteral("Please enter a password for this user."));
        password_->setFocus();
        return false;
    }
    const QString user = users_->FieldByName(QStringLiteral("USERNAME"))->AsString().isEmpty()
                             ? users_->FieldByName(QStringLiteral("STAFF_CODE"))->AsString()
                             : users_->FieldByName(QStringLiteral("USERNAME"))->AsString();
    const QString refusal = StaffPasswordRefusal(user, password, context_.DeveloperMachine());
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        password_->setFocus();
        password_->selectAll();
        return false;
    }
    EnsureEditing();
    // Set for another user, the password lets that user in once, to choose an own one.
    const bool ownRow = user.trimmed().compare(context_.Database().CurrentUserID().trimmed(), Qt::CaseInsensitive) == 0;
    users_->FieldByName(QStringLiteral("LOGIN_PASSWORD"))->SetAsString(StaffPasswordDigest(password, !ownRow));
    return true;
}

void TORVUEXPUserForm::ChangePasswordClick() {
    if (!users_->Active() || users_->IsEmpty())
        return;
    if (!SetTypedPassword())
        return;
    users_->Post();
    ShowMessage(QStringLiteral("Password saved."));
    RecordMoved();
}
