#include "entry/payment/DuesActivityDataForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/ORVUEXPDuesActivityData.h"
#include "platform/data/Field.h"

TDuesActivityDataForm::TDuesActivityDataForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuesActivityDataForm"));
    if (!TCustDuesActivityDataForm::Instance()) {
        // The program runs the union edition's engine (its second layer).
        own_ = std::make_unique<TORVUEXPDuesActivityDataForm>();
        own_->Host = &host_;
    }
}

TDuesActivityDataForm::~TDuesActivityDataForm() = default;

TCustDuesActivityDataForm* TDuesActivityDataForm::Engine() const { return TCustDuesActivityDataForm::Instance(); }

bool TDuesActivityDataForm::ChangesMade() const {
    TCustDuesActivityDataForm* engine = Engine();
    return engine && engine->TransactionBDS.Active() && !engine->TransactionBDS.IsEmpty() && engine->ChangesMade();
}

int TDuesActivityDataForm::MemberKey() const {
    TCustDuesActivityDataForm* engine = Engine();
    if (!engine || !engine->TransactionBDS.Active() || engine->TransactionBDS.IsEmpty())
        return 0;
    TField* member = engine->TransactionBDS.FieldByName(QStringLiteral("MEMBER_TABLE_ID"));
    return member->IsNull() ? 0 : member->AsInteger();
}

void TDuesActivityDataForm::OpenTransactionDetails() {
    TCustDuesActivityDataForm* engine = Engine();
    if (!engine || MemberKey() == 0)
        return;
    engine->OpenTransactionDetails();
    engine->OpenPaymentDetails();
    if (engine->PaymentScreen && engine->PaymentScreen->IsVisible())
        engine->PaymentScreen->TransactionDetailsOpened();
}

void TDuesActivityDataForm::InitializeGlobals() {
    if (TCustDuesActivityDataForm* engine = Engine())
        engine->InitializeGlobals();
}
