/*
 * Builds the base board first, then switches on UseExclusionList in its rules.
 */
#include "referral/dispatch/RegistOffer.h"

TRegListOfferForm::TRegListOfferForm(QWidget* owner, TShellContext* context) : TJRRegListOfferForm(owner, context) {
    setObjectName(QStringLiteral("RegListOfferForm"));
    Rules().Settings.UseExclusionList = true;
}
