#pragma once
// The member's portal account on the member screen's "Web" tab: the account's name, its password
// (never shown: "[hidden]"), "Create Web Account", "Login" (the desktop login as the owner),
// "Reset Password", the "Web User Control" flags, and below the account's activity.
//
// The rules are TWebUserAccounts' and TWebLoginHelper's; this screen asks them, shows their answers
// and re-reads the account. A flag box writes its bit at once. A new or reset password goes to the
// owner only in the account mail; the messages here never contain it.
#include "integrations/IntegrationsExport.h"
#include "integrations/portal/OptionsAdapter.h"
#include "integrations/portal/WebUserType.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class IEmailFormHost;
class TDatabase;
class TDataSource;
class TWebActivityView;
class TWebLoginHelper;
class TWebLoginProgress;
class TWebRequestTranslator;

class OSTRIVO_INTEGRATIONS_EXPORT TWebUserEditorForm : public QWidget {
    Q_OBJECT
public:
    // `options` defaults to the program's global options.
    TWebUserEditorForm(QWidget* parent, TDataSource* memberSource, TDatabase& database,
                       std::shared_ptr<IOptionsAdapter> options = nullptr);
    ~TWebUserEditorForm() override;

    QLineEdit* UserNameEdit;
    QLineEdit* PasswordEdit;
    QPushButton* WebAccountBtn;
    QPushButton* LoginBitBtn;
    QPushButton* ResetPasswordBtn;
    QPushButton* SaveButton;
    QPushButton* RevertButton;
    QGroupBox* WebUserControlGroupBox;
    QCheckBox* WebEnableCBX;
    QCheckBox* AdminViewCBX;
    QCheckBox* ChangePasswordCBX;
    QCheckBox* BidDisableCBX;
    QCheckBox* DuesDisableCBX;
    QCheckBox* OfficeStaffCBX;
    QCheckBox* BusinessRepCBX;
    QCheckBox* EarlyAccessCBX;
    QLabel* MemberWebStatusLabel;
    QPlainTextEdit* MemberWebStatusMemo;
    TWebActivityView* Activity;

    // Who answers the mail form's questions (the screen's compose dialog when null).
    std::shared_ptr<IEmailFormHost> MailHost;
    // Called after an account was made.
    std::function<void()> OnAccountCreated;
    // The wait dialog of a running login (null otherwise), for the tests that press its Cancel.
    TWebLoginProgress* LoginProgress() const { return progress_; }

    TWebUserType WebUserType() const { return TWebUserType::wutMember; }
    QVariant WebUserId() const;
    QString WebUserName() const { return userName_; }
    bool WebUserRecordExists() const { return !userName_.isEmpty(); }
    int OverrideFlags() const { return flags_; }
    int OverrideFlagOfCheckBox(const QObject* control) const;
    bool CheckBoxOffered(const QCheckBox* box) const;
    // The portal's base address (option "WebURL"), with "/" at its end.
    QString WebUrl() const;
    // The owner's first e-mail address of HOME_E_MAIL, EMAIL_ADDRESS, EMAIL, E_MAIL, REP_E_MAIL, WORK_E_MAIL.
    QString GetAccountEmailAddress() const;
    // The edition's default user name: the member's card number.
    QString GetDefaultUserName() const;

    // Reads the current member's account again.
    void Reload();
    void WebAccountBtnClick();
    void ResetPasswordBtnClick();
    void LoginBitBtnClick();
    void WebEnableCBXClick(QCheckBox* box);

private:
    class MemberLink;
    QString Option(const QString& name, const QString& defaultValue = QString()) const;
    bool OptionIsTrue(const QString& name) const;
    int OptionSeconds(const QString& name, int defaultValue) const;
    bool CaseSensitive() const;
    int MemberTableID() const;
    void BuildWebUserControlGroupBox();
    void SyncOverrideCheckBoxes();
    void UpdateControls();
    // Mails the account details; false with the reason (empty without an address).
    bool MailAccountDetails(bool newAccount, const QString& password, QString& error);
    void Inform(const QString& text);
    void Warn(const QString& text);

    TDataSource* memberSource_;
    TDatabase& database_;
    std::shared_ptr<IOptionsAdapter> options_;
    std::unique_ptr<MemberLink> link_;
    std::unique_ptr<TWebLoginHelper> loginHelper_;
    std::unique_ptr<TWebRequestTranslator> translator_;
    std::vector<QCheckBox*> boxes_;
    TWebLoginProgress* progress_ = nullptr;
    int memberShown_ = -1;
    QString userName_;
    QVariant storedPassword_;
    int flags_ = 0;
    bool programmerChangingCBX_ = false;
};
