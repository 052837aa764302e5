/*
 * Supplies the two edition dialogs by overriding MakeApplier, which decides both default rules and
 * run.
 */
#include "entry/applier/ApplyPayments.h"

#include "dues/posting/PaymentApplier.h"

std::unique_ptr<dues::TCustomPaymentApplier> TORVUApplyPaymentsForm::MakeApplier(TDatabase& database) {
    return std::make_unique<dues::TORVUPaymentApplier>(database);
}

TApplyPaymentsForm::TApplyPaymentsForm(QWidget* parent, TDatabase* database) : TORVUApplyPaymentsForm(parent, database) {
    setWindowTitle(QStringLiteral("Apply Payments"));
    // Build runs here because the virtual MakeApplier already resolves to this class.
    Build();
}

std::unique_ptr<dues::TCustomPaymentApplier> TApplyPaymentsForm::MakeApplier(TDatabase& database) {
    return std::make_unique<dues::TPaymentApplier>(database);
}
