#pragma once
// TRequestForm: the job request screen the program creates (menu "Job Requests", the employer
// screen's requests). It adds nothing to TJRRequestForm's behaviour.
#include "referral/ReferralExport.h"
#include "referral/requests/JRRequest.h"

class OSTRIVO_REFERRAL_EXPORT TRequestForm : public TJRRequestForm {
    Q_OBJECT
public:
    explicit TRequestForm(QWidget* owner = nullptr, TShellContext* context = nullptr);
};
