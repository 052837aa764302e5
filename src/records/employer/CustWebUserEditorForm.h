#pragma once
// TCustWebUserEditorForm: the editor of one web-portal account (WEB_USER) of an owner shown on a
// record screen: the account name, the override flags, the creation of the account with a default
// name and password, the password reset, and the account's sessions and requests. The descendants say
// whose account it is through the virtual operations. A stored password is never read back into the
// editor: a new or reset password is shown once, to be handed to its holder, and must be changed at
// the first login.
#include "records/RecordsExport.h"
#include "records/employer/EmployerWebAccounts.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDatabase;
class TDataSource;

class OSTRIVO_RECORDS_EXPORT TCustWebUserEditorForm : public QWidget {
    Q_OBJECT
public:
    TCustWebUserEditorForm(QWidget* owner, TDataSource* mainDataSource, TDatabase& database);
    ~TCustWebUserEditorForm() override;

    QLineEdit* UserNameEdit;
    QLabel* PasswordLabel;
    QCheckBox* DisabledCheck;
    QCheckBox* ChangePasswordCheck;
    QPushButton* CreateButton;
    QPushButton* ResetButton;
    QPushButton* SaveButton;
    QPushButton* RevertButton;
    QTableWidget* SessionGrid;
    QString WebURL;
    TDataSource* MainDataSource() const { return mainDataSource_; }
    // Called after an account was made.
    std::function<void()> OnAccountCreated;
    // Asked to show a new password once; by default a message box.
    std::function<void(const QString& userName, const QString& password)> ShowNewPassword;

    // --- the virtual operations the owners' editors override
    virtual void HookUpDetails();
    virtual QString GetMasterFieldName() const = 0;
    virtual QString GetDefaultUserName() = 0;
    virtual QString GetDefaultPassword() = 0;
    virtual void SetOwnerKeyField(TWebAccount& account) = 0;
    virtual QString ValidateWebUserChanges(const TWebAccount& account);
    virtual bool CanDisableBidding() const { return true; }
    virtual bool WebAccountButtonEnabled() const;
    virtual bool SaveButtonVisible() const { return true; }
    virtual bool RevertButtonVisible() const { return true; }
    virtual QVariant WebUserId() const = 0;
    virtual TWebAccountKind WebUserType() const = 0;

    // Reads the owner's account again.
    void Reload();
    bool HasAccount() const { return !userName_.isEmpty(); }
    const QString& AccountName() const { return userName_; }

    void CreateButtonClick();
    void ResetButtonClick();
    void SaveButtonClick();

protected:
    TDatabase& Database() const { return database_; }
    void UpdateButtons();

private:
    TDataSource* mainDataSource_;
    TDatabase& database_;
    QString userName_;
    int flags_ = 0;
};

// The account of an employer as a whole: named after the employer's code.
class OSTRIVO_RECORDS_EXPORT TCustEmployerWebUserEditorForm : public TCustWebUserEditorForm {
    Q_OBJECT
public:
    using TCustWebUserEditorForm::TCustWebUserEditorForm;
    QString GetMasterFieldName() const override { return QStringLiteral("EMPLOYER_CODE"); }
    QString GetDefaultUserName() override;
    QString GetDefaultPassword() override;
    void SetOwnerKeyField(TWebAccount& account) override;
    QVariant WebUserId() const override;
    TWebAccountKind WebUserType() const override { return TWebAccountKind::Employer; }
};

class OSTRIVO_RECORDS_EXPORT TEmployerWebUserEditorForm : public TCustEmployerWebUserEditorForm {
    Q_OBJECT
public:
    using TCustEmployerWebUserEditorForm::TCustEmployerWebUserEditorForm;
};

// The account of one primary contact of the employer, chosen in the screen's "Personnel" list.
class OSTRIVO_RECORDS_EXPORT TCustEmployerContactWebUserEditorForm : public TCustWebUserEditorForm {
    Q_OBJECT
public:
    using TCustWebUserEditorForm::TCustWebUserEditorForm;
    QVariant MasterEmployerContactTableID;
    bool FEmployerContactLocated = false;
    QString FEmail;

    // The contact chosen (an invalid id for none) and its e-mail for the default name.
    virtual void LoadEmployerContact(const QVariant& contactID, const QString& email);
    QString GetMasterFieldName() const override { return QStringLiteral("EMPLOYER_CONTACT_TABLE_ID"); }
    void SetOwnerKeyField(TWebAccount& account) override;
    QString ValidateWebUserChanges(const TWebAccount& account) override;
    bool CanDisableBidding() const override { return false; }
    bool WebAccountButtonEnabled() const override;
    QVariant WebUserId() const override { return MasterEmployerContactTableID; }
    TWebAccountKind WebUserType() const override { return TWebAccountKind::EmployerContact; }
};

class OSTRIVO_RECORDS_EXPORT TEmployerContactWebUserEditorForm : public TCustEmployerContactWebUserEditorForm {
    Q_OBJECT
public:
    using TCustEmployerContactWebUserEditorForm::TCustEmployerContactWebUserEditorForm;
    QString GetDefaultUserName() override { return DefaultContactUserName(FEmail); }
    QString GetDefaultPassword() override { return DefaultContactPassword(); }
    bool SaveButtonVisible() const override { return true; }
    bool RevertButtonVisible() const override { return true; }
};
