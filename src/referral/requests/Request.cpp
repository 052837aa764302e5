/*
 * Hands the owner and the context on unchanged to the TJRRequestForm constructor.
 */
#include "referral/requests/Request.h"

TRequestForm::TRequestForm(QWidget* owner, TShellContext* context) : TJRRequestForm(owner, context) {}
