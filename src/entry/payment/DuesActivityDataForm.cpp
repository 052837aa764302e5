#include "entry/payment/DuesActivityDataForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "db/login/ServiceAccount.h"
#include "dues/edition/ORVUEXPDuesActivityData.h"
#include "shell/mainwindow/edition/ORVUMain.h"
#include "entry/payment/DuesAddressCorrector.h"
#include "platform/data/Field.h"

TDuesActivityDataForm::TDuesActivityDataForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuesActivityDataForm"));
    if (!TCustDuesActivityDataForm::Instance()) {
        // The program runs the union edition's engine (its second layer).
        own_ = std::make_unique<TORVUEXPDuesActivityDataForm>();
        own_->Host = &host_;
        InstallMainWindowSettings(static_cast<TORVUEXPDuesActivityDataForm&>(*own_));
        corrector_ = TDuesAddressCorrector::Create(&own_->MemberSource);
        own_->AddressCorrector = corrector_.get();
    }
}

void TDuesActivityDataForm::InstallMainWindowSettings(TORVUEXPDuesActivityDataForm& engine) {
    auto mainWindow = [] { return dynamic_cast<TORVUMainForm*>(TCustomMainForm::Instance()); };
    engine.AtlSecurityOn = [mainWindow] {
        TORVUMainForm* main = mainWindow();
        return main && main->ATLSecurity;
    };
    // The right behind the main window's user-administration item; the name "SYSDBA" counts only
    // after the program's own checked login.
    engine.UserMayAdministerUsers = [mainWindow, &engine, rightsLayer = engine.UserMayAdministerUsers] {
        TORVUMainForm* main = mainWindow();
        if (!main)
            return rightsLayer && rightsLayer();
        const bool byName = IsDatabaseAdminUser(engine.CurrentUser ? engine.CurrentUser() : QString());
        return main->UserIsAdministrator() && (!byName || (engine.LoginChecked && engine.LoginChecked()));
    };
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
