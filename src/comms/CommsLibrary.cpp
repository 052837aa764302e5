#include "comms/CommsLibrary.h"

#include "comms/forms/CustOVAutoEmail.h"
#include "comms/forms/CustOVEmail.h"
#include "comms/framework/CommunicationsService.h"
#include "comms/framework/ProgramCommunications.h"
#include "comms/gateways/PushGateway.h"
#include "comms/gateways/SmsGateways.h"
#include "comms/gateways/SmtpGateways.h"
#include "comms/letters/merge/MergeProcess.h"
#include "comms/screens/CustTvnCommunicationsGateway.h"
#include "comms/screens/EmailSync.h"
#include "comms/screens/MessageHubContactSyncForm.h"
#include "comms/letters/pdfforms/pdfFormFiller.h"
#include "comms/screens/AutoLetterChoice.h"
#include "comms/screens/AutoLetterChoiceWizard.h"
#include "comms/screens/AutoLetterEdit.h"
#include "framework/registry/FormClassRegistry.h"
#include "shell/mainwindow/CommunicationsStart.h"

namespace {
void RegisterBulkSource(const char* name, TCommunicationsChannelType kind) {
    const QString sourceName = QString::fromLatin1(name);
    for (const auto& source : RegisteredCommunicationSources())
        if (source.SourceName == sourceName)
            return;
    RegisterCommunicationSource(sourceName, ChannelBit(kind));
}
}  // namespace

void InstallCommsLibrary() {
    // The option screen's "Auto E-mail Options" "Configure" opens it by this name.
    RegisterFormClass<TCustomOVAutoEmailForm>();
    // ... and "E-mail Options" "Configure" this one; the send routines make the leaf.
    RegisterFormClass<TCustOVEmailForm>();
    RegisterFormClass<TtvnEmailForm>();
    // ... and communications "Configure" (and "Gateways") the channel set-up.
    RegisterFormClass<TCustTvnCommunicationsGateway>();
    // The main window's "Push Notifications Contacts Sync".
    RegisterFormClass<TMessageHubContactSyncForm>();
    // ... and "Manage External Emails" the outside e-mail list sync.
    RegisterFormClass<TEmailSyncForm>();

    // The gateway classes a channel's settings may name, in the order the setup screen lists them.
    RegisterCommunicationsGateway<TPlivoGateway>();
    RegisterCommunicationsGateway<TTvnSmsGateway>();
    RegisterCommunicationsGateway<TExchangeGateway>();
    RegisterCommunicationsGateway<TGMailGateway>();
    RegisterCommunicationsGateway<TAwsSmtpGateway>();
    RegisterCommunicationsGateway<TTvrPushNotificationGateway>();

    // The jobs that send through the communications service.
    RegisterBulkSource("Bulk Text", TCommunicationsChannelType::cctSMS);
    RegisterBulkSource("Bulk Email", TCommunicationsChannelType::cctEmail);
    RegisterBulkSource("Bulk Push Notification", TCommunicationsChannelType::cctPushNotification);

    // The main window starts the one service when the office uses it.
    InstallCommunicationsStart([](TDebugFileLog* debugLog) { StartProgramCommunications(debugLog); });
    // The main window creates the one global merge form by this name.
    RegisterFormClass<TMergeProcessForm>();
    // The member screen's "Forms" opens "Create a PDF Form" by this name.
    RegisterFormClass<TPDFFormFillerForm>();
    // "&Auto Letters" opens the letter list by this name.
    RegisterFormClass<TAutoLetterChoiceForm>();
    RegisterFormClass<TAutoLetterEditForm>();
    // "Merge Documents", "Bulk Email", "Bulk Text" and "Bulk Push Notifications" open the bulk wizard.
    RegisterFormClass<TAutoLetterChoiceWizardForm>();
}
