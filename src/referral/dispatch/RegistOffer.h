#pragma once
// TRegListOfferForm, the dispatch board the program opens: the board with the employer "no rehire"
// check switched on.
#include "referral/ReferralExport.h"
#include "referral/dispatch/JRRegistOffer.h"

class OSTRIVO_REFERRAL_EXPORT TRegListOfferForm : public TJRRegListOfferForm {
    Q_OBJECT
public:
    explicit TRegListOfferForm(QWidget* owner = nullptr, TShellContext* context = nullptr);
};
