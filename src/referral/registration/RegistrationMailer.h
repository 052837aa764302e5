#pragma once
// How the registration screen mails the applicant: the program installs the mail service's sender at
// start-up (the referral library cannot name it); without one the screen says that mailing is not in
// this build. A failure is raised with its message.
#include "referral/ReferralExport.h"

#include <QString>
#include <memory>

class OSTRIVO_REFERRAL_EXPORT IRegistrationMailer {
public:
    virtual ~IRegistrationMailer();
    virtual void Send(const QString& to, const QString& subject, const QString& body) = 0;
};

OSTRIVO_REFERRAL_EXPORT void InstallRegistrationMailer(std::shared_ptr<IRegistrationMailer> mailer);
OSTRIVO_REFERRAL_EXPORT std::shared_ptr<IRegistrationMailer> RegistrationMailer();
