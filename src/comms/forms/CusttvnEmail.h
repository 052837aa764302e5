#pragma once
// The e-mail form: every screen that sends an e-mail does so through one, which owns the mail
// component and knows the mail settings. Shown, it is "Set Email Values", the settings screen with
// its test mail; tvnSendEmail sends one mail with those settings, after the user's last look at it in
// "Create EMail" when asked. This plain form keeps its settings in "tvnMailInfo.ini" (see
// MailSettings.h); the program's form (CustOVEmail.h) keeps them in the user's EMail options.
// Questions for a person go through the form's host (EmailFormHost.h); the default asks on screen.
#include "comms/CommsExport.h"
#include "comms/forms/EmailFormHost.h"
#include "comms/forms/MailMethodTexts.h"
#include "comms/mail/MailTypes.h"
#include "framework/forms/tvnScaledLibraryForm.h"

#include <QStringList>
#include <memory>
#include <optional>

class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TRadioGroup;
class TtvnMailMsg;

class OSTRIVO_COMMS_EXPORT TCusttvnEmailForm : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TCusttvnEmailForm(QWidget* parent = nullptr);
    ~TCusttvnEmailForm() override;

    TtvnMailMsg* tvnMailMsg;
    // Several To addresses go out as Bcc, addressed To the sender.
    bool UseBCCMode = false;
    // Never show the compose dialog.
    bool NoServerPreview = false;
    // Files attached to every mail sent through the form.
    QStringList AdditionalAttachmentList;
    // MailIt (desktop-client problems shown) rather than MailItEx (raised).
    bool HandleErrors = true;
    QString LastSendBody;

    // Not owned when given; the screen host when none is set.
    void SetHost(std::shared_ptr<IEmailFormHost> host) { host_ = std::move(host); }
    IEmailFormHost& Host() const { return *host_; }

    // Sends one mail; aEmailMethod -1 keeps the configured method. Settings that cannot be loaded offer
    // the settings screen, and a compose dialog the user cancels says "No message was sent."; both end
    // in EAbort (a silent abort). Failures of the mail component pass to the caller.
    void tvnSendEmail(const QString& SendTo, const QString& SendFrom, const QString& SendSubject, const QString& SendBody,
                      const QString& SendCC, const QString& SendBCC, const QStringList* AttachmentList,
                      TMailStatusEvent MailStatusEvent, bool AllowUserEdit, bool ReadReceipt, bool aDeliveryReceipt,
                      bool HTMLFormat = false, const QString& SendReplyToName = {}, const QString& SendReplyToEmail = {},
                      int aEmailMethod = -1);
    // The body stream as an HTML mail; the user may edit it.
    void tvnEmailHTML(const QString& SendTo, const QString& SendFrom, const QString& SendSubject, const QString& SendBody,
                      const QString& SendCC, const QString& SendBCC, const QString& SendBodyStream,
                      const QStringList* AttachmentList, TMailStatusEvent MailStatusEvent);

    // The settings into the component, once until they are saved again; raises EMailSettingsError.
    virtual void LoadSettings();
    virtual void SaveSettings();
    virtual QString GetStoreFileName() const;
    virtual void SettingsToScreen();
    // The screen into the component (only while the form is shown); raises EMailSettingsError
    // "Please enter a number only for port value." for a port that is no number.
    virtual void ScreenToSettings();

    // The first missing value of the chosen method, else empty.
    QString CheckScreenSettings() const;
    void ShowMailStatusError(const QString& recipientAddress, const QString& message, const QString& status,
                             const QString& recipientName);
    // Yes shows this form modally.
    void OfferSettingsDialog(const QString& message);
    void SendTestMailClick();
    void LookupClick();
    bool GotDataFromStore() const { return FGotDataFromStore; }

    TRadioGroup* MailMethodGroup;
    QPlainTextEdit* ExplanationMemo;
    QLineEdit* EmailFromEdit;
    QStackedWidget* MethodPages;
    QLineEdit* MailServerEdit;
    QLineEdit* PortEdit;
    QCheckBox* EncryptedCheck;
    QLineEdit* UserNameEdit;
    QLineEdit* PasswordEdit;
    QLineEdit* ReplyToNameEdit;
    QLineEdit* ReplyToAddressEdit;
    QCheckBox* UseOpenSslCheck;
    QLineEdit* InternetAddressEdit;
    QPushButton* LookupButton;
    QGroupBox* TestGroup;
    QLineEdit* TestToEdit;
    QPushButton* SendTestMailButton;
    QPushButton* OkButton;
    QPushButton* CancelButton;

protected:
    void FormShow() override;
    // The settings are to be read again at the next use.
    void SettingsChanged() { FGotDataFromStore = false; }
    void ShowInMemo(const QString& text);
    // Where the subclass puts rows of its own (the trigger times of the automatic form).
    void AddRowBelowPages(const QString& label, QWidget* field);
    // For a store that keeps neither a Reply-To nor the TLS switch: their rows are not shown, and
    // the screen leaves the process's TLS switch alone.
    void LeaveOutReplyToAndOpenSsl();
    // What the memo says before the reason when the settings cannot be read.
    virtual QString LoadFailureText() const { return QStringLiteral("The e-mail settings could not be read: "); }

    bool FGotDataFromStore = false;

private:
    void OkClick();
    // CheckScreenSettings, then ScreenToSettings; false with the reason in the memo.
    bool CheckedScreenToSettings();
    void MethodChosen(int method);
    int ChosenMethod() const { return method_; }

    std::shared_ptr<IEmailFormHost> host_;
    QFormLayout* belowPages_ = nullptr;
    QFormLayout* serverLayout_ = nullptr;
    bool offersOpenSsl_ = true;
    int method_ = kMailMethodServer;
};
