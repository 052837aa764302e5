#include "entry/payment/DuesActivityDataForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/payment/DuesAddressCorrector.h"
#include "platform/data/Field.h"

TDuesActivityDataForm::TDuesActivityDataForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuesActivityDataForm"));
    if (!TCustDuesActivityDataForm::Instance()) {
        own_ = std::make_unique<TCustDuesActivityDataForm>();
        own_->Host = &host_;
        corrector_ = TDuesAddressCorrector::Create(&own_->MemberSource);
        own_->AddressCorrector = corrector_.get();
    }
}

TDuesActivityDataForm::~TDuesActivityDataForm() {
    if (own_)
        own_->AddressCorrector = nullptr;
}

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
