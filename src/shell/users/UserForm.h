#pragma once
// "Manage Users": the program's own staff users (STAFF), their access levels and passwords. The
// generic layer TORVUEXPUserForm holds everything; the leaf TUserForm adds nothing.
//
// The default staff user's row can be neither changed nor deleted here, except for its password.
#include "shell/ShellExport.h"
#include "framework/forms/Entry.h"

#include <QList>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TAdministrationContext;
class TDataSetModel;
class TDataSource;
class TQuery;
class TRadioGroup;

class OSTRIVO_SHELL_EXPORT TORVUEXPUserForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TORVUEXPUserForm(TAdministrationContext& context, QWidget* owner = nullptr);
    ~TORVUEXPUserForm() override;

    TQuery& Users() { return *users_; }
    QTableView* Grid() const { return grid_; }
    QLineEdit* LoginEdit() const { return login_; }
    QLineEdit* NameEdit() const { return name_; }
    // The level group of a STAFF column (UNRESTRICTEDSSN for the SSN group).
    TRadioGroup* LevelGroup(const QString& column) const;
    QGroupBox* SsnGroup() const { return ssnGroup_; }
    QGroupBox* PasswordGroup() const { return passwordGroup_; }
    QLineEdit* PasswordEdit() const { return password_; }
    QLineEdit* ConfirmEdit() const { return confirm_; }
    QLabel* AdminLabel() const { return adminLabel_; }
    QPushButton* NewButton() const { return newButton_; }
    QPushButton* EditButton() const { return editButton_; }
    QPushButton* DeleteButton() const { return deleteButton_; }
    QPushButton* PostButton() const { return postButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

    // The buttons' work.
    void NewUser();
    void DeleteUser();
    // Posts the row, with the password typed in the two password fields when there is one; a refused
    // post asks whether to go on editing (Yes) or cancel the changes.
    void PostUser();
    void ChangePasswordClick();

protected:
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RecordMoved();
    void ShowLevels();
    void LevelClicked(const QString& column);
    void MemberAccessRule();
    bool IsDefaultUser();
    void EnsureEditing();
    // The two password fields' password set on the row (in edit) as its digest; false, with the
    // reason said, when they differ, are empty or the password is refused.
    bool SetTypedPassword();
    // True when the edit holds more than the column takes: said, and the stored text shown again.
    bool RefusedAsTooLong(const QString& column, QLineEdit* edit);

    TAdministrationContext& context_;
    std::unique_ptr<TQuery> users_;
    std::unique_ptr<TDataSource> source_;
    TDataSetModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* login_ = nullptr;
    QLineEdit* name_ = nullptr;
    QList<QPair<QString, TRadioGroup*>> levels_;
    QGroupBox* ssnGroup_ = nullptr;
    QGroupBox* passwordGroup_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* confirm_ = nullptr;
    QLabel* adminLabel_ = nullptr;
    QLabel* authenticationLabel_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* postButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool scrolling_ = false;
    bool showingRecord_ = false;
};

class OSTRIVO_SHELL_EXPORT TUserForm : public TORVUEXPUserForm {
    Q_OBJECT
public:
    explicit TUserForm(TAdministrationContext& context, QWidget* owner = nullptr) : TORVUEXPUserForm(context, owner) {}
};
