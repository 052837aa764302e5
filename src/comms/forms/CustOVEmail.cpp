#include "comms/forms/CustOVEmail.h"

#include "comms/forms/MailSettings.h"

TCustOVEmailForm::TCustOVEmailForm(QWidget* parent) : TCusttvnEmailForm(parent) {
    setObjectName(QStringLiteral("CustOVEmailForm"));
    UseBCCMode = true;
}

void TCustOVEmailForm::LoadSettings() {
    if (FGotDataFromStore)
        return;
    email_options::Load().ApplyTo(*tvnMailMsg);
    FGotDataFromStore = true;
}

void TCustOVEmailForm::SaveSettings() {
    ScreenToSettings();
    email_options::Save(TMailSettings::From(*tvnMailMsg));
    SettingsChanged();
}

void TCustOVEmailForm::OVSendEmail(const QString& SendTo, const QString& SendFrom, const QString& SendSubject,
                                   const QString& SendBody, const QString& SendCC, const QString& SendBCC,
                                   const QStringList* AttachmentList, TMailStatusEvent MailStatusEvent, bool AllowUserEdit,
                                   bool ReadReceipt, bool aDeliveryReceipt) {
    tvnSendEmail(SendTo, SendFrom, SendSubject, SendBody, SendCC, SendBCC, AttachmentList, std::move(MailStatusEvent),
                 AllowUserEdit, ReadReceipt, aDeliveryReceipt, false, {}, {}, -1);
}
