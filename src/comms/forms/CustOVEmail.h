#pragma once
// The program's e-mail form: its settings are the user's EMail options (see MailSettings.h), and
// several recipients go out as Bcc. The option screen's "E-mail Options" "Configure" shows it by class
// name; TtvnEmailForm is the form the send routines make for one mail.
#include "comms/CommsExport.h"
#include "comms/forms/CusttvnEmail.h"

class OSTRIVO_COMMS_EXPORT TCustOVEmailForm : public TCusttvnEmailForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TCustOVEmailForm(QWidget* parent = nullptr);

    void LoadSettings() override;
    void SaveSettings() override;

    // tvnSendEmail without HTML and Reply-To, with the configured method.
    void OVSendEmail(const QString& SendTo, const QString& SendFrom, const QString& SendSubject, const QString& SendBody,
                     const QString& SendCC, const QString& SendBCC, const QStringList* AttachmentList,
                     TMailStatusEvent MailStatusEvent, bool AllowUserEdit, bool ReadReceipt, bool aDeliveryReceipt);
};

class OSTRIVO_COMMS_EXPORT TtvnEmailForm : public TCustOVEmailForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnEmailForm(QWidget* parent = nullptr) : TCustOVEmailForm(parent) {
        setObjectName(QStringLiteral("tvnEmailForm"));
        setWindowTitle(QStringLiteral("tvnEmailForm"));
    }
};
