/*
 * Makes the union edition's dues engine when none is alive yet, and fills its callbacks with what
 * it needs from the main window, the data module and the record screens. The callbacks look those
 * objects up when they are called, so the engine can be built before they exist. The remaining
 * methods reach the engine through its global instance and answer with a neutral value while there
 * is no engine or no open transaction.
 */
#include "entry/payment/DuesActivityDataForm.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "db/login/ServiceAccount.h"
#include "dues/edition/ORVUEXPDuesActivityData.h"
#include "entry/payment/QuickTransactionOpener.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/edition/ORVUMain.h"
#include "entry/payment/DuesAddressCorrector.h"
#include "dues/pricing/ORVUChargeCalcForm.h"
#include "framework/options/OptionLookup.h"
#include "records/entry/RecordScreenHost.h"
#include "shell/datamodule/MainFormSettings.h"
#include "platform/data/Field.h"

// An engine that is already alive is left as it stands: own_ stays empty, and no host, callback or
// address corrector is installed on it.
TDuesActivityDataForm::TDuesActivityDataForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuesActivityDataForm"));
    if (!TCustDuesActivityDataForm::Instance()) {
        // The program runs the union edition's engine (its second layer).
        own_ = std::make_unique<TORVUEXPDuesActivityDataForm>();
        // The engine keeps a bare pointer to host_, which is declared before own_ and so is
        // destroyed after the engine.
        own_->Host = &host_;
        auto& engine = static_cast<TORVUEXPDuesActivityDataForm&>(*own_);
        InstallMainWindowSettings(engine);
        InstallProgramServices(engine);
        // The corrector works on the engine's own member row. Create may return null, and the
        // engine then runs with a null AddressCorrector.
        corrector_ = TDuesAddressCorrector::Create(&own_->MemberSource);
        own_->AddressCorrector = corrector_.get();
    }
}

void TDuesActivityDataForm::InstallProgramServices(TORVUEXPDuesActivityDataForm& engine) {
    // The payment screen a new member's chosen activity needs is opened as the main window's
    // payments item opens it.
    engine.OpenPaymentScreen = [] { OpenPaymentScreen(); };
    // Reads the flag at call time, so the engine sees each change made through
    // SetRefreshingDetailsFromMemberFormChanges.
    engine.RefreshingDetailsFromMemberFormChanges = [this] { return refreshing_; };
    engine.UserDataFolder = [] {
        TDataForm* data = DataForm();
        return data ? data->NetworkIniFilePath() : QString();
    };
    engine.ChargeDependsOnFormula = [](const QString& chargeCode) {
        TDataForm* data = DataForm();
        return data && data->ChargeTests.ChargeDependsOnFormula(chargeCode);
    };
    engine.CurrentPayRateAndGross = [](int memberTableId, const QString& jobClass, const QDate& day) {
        TORVUEXPDuesActivityDataForm::TPayRateAndGross result;
        if (TDataForm* data = DataForm()) {
            // An empty QTime with a valid date makes Qt use midnight, so the rate is looked up as
            // of the start of the day.
            const TRateAndGrossRec current =
                data->PayRates.GetCurrentPayRateAndGross(memberTableId, jobClass, QDateTime(day, QTime()), false);
            result.Rate = current.MyRate;
            result.Gross = current.MyGross;
        }
        return result;
    };
    // The calculator reads the main window's switches, as the member screen's does.
    engine.SetUpChargeCalculator = [](dues::TORVUChargeCalcForm& calc) {
        TRecordScreenHost& host = RecordScreenHost();
        calc.LocalNumber = host.LocalNumber();
        calc.DoSystemCouncil = host.DoSystemCouncil();
        calc.PayRateSourceLetter = PayRateSourceLetter(host.PayRateSource());
        calc.QuarterlyBasicDues = GetBooleanOption(QStringLiteral("QuarterlyBasicDues"), false);
    };
    engine.CreateValidDBCountForMember = [](int memberTableId) {
        TDataForm* data = DataForm();
        // The count becomes a yes or no: 0, or no data module, gives false, and any other number
        // gives true.
        return data && data->CreateValidDBCountForMember(memberTableId) != 0;
    };
}

void TDuesActivityDataForm::InstallMainWindowSettings(TORVUEXPDuesActivityDataForm& engine) {
    // The cast gives null when there is no main window or it is of another class, so both callers
    // must test the result. Copying this lambda into the callbacks repeats the lookup on each
    // call.
    auto mainWindow = [] { return dynamic_cast<TORVUMainForm*>(TCustomMainForm::Instance()); };
    engine.AtlSecurityOn = [mainWindow] {
        TORVUMainForm* main = mainWindow();
        return main && main->ATLSecurity;
    };
    // The right behind the main window's user-administration item; the name "SYSDBA" counts only
    // after the program's own checked login.
    engine.UserMayAdministerUsers = [mainWindow, &engine] {
        TORVUMainForm* main = mainWindow();
        if (!main)
            return engine.RightsLayerAllowsUserAdministration();
        // An administrator under an ordinary name passes at once. One whose name is the database
        // administrator's passes only if LoginChecked is set and returns true; an unset callback
        // counts as unchecked.
        const bool byName = IsDatabaseAdminUser(engine.CurrentUser ? engine.CurrentUser() : QString());
        return main->UserIsAdministrator() && (!byName || (engine.LoginChecked && engine.LoginChecked()));
    };
}

TDuesActivityDataForm::~TDuesActivityDataForm() {
    // Members are destroyed in reverse order, corrector_ before own_, so without this the engine
    // would hold a pointer to a freed corrector during its own destruction.
    if (own_)
        own_->AddressCorrector = nullptr;
}

// Returns the global instance rather than own_, which is null when another engine was alive first.
TCustDuesActivityDataForm* TDuesActivityDataForm::Engine() const { return TCustDuesActivityDataForm::Instance(); }

bool TDuesActivityDataForm::ChangesMade() const {
    TCustDuesActivityDataForm* engine = Engine();
    // The engine is asked only when the transaction dataset is open and has a row; otherwise there
    // is nothing to lose and the answer is false.
    return engine && engine->TransactionBDS.Active() && !engine->TransactionBDS.IsEmpty() && engine->ChangesMade();
}

// 0 stands for no member: no engine, a closed or empty transaction, or a null MEMBER_TABLE_ID.
// OpenTransactionDetails relies on this to do nothing.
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
    // The screen is told last, once both detail sets have been reopened, and a hidden screen is
    // not told at all.
    if (engine->PaymentScreen && engine->PaymentScreen->IsVisible())
        engine->PaymentScreen->TransactionDetailsOpened();
}

void TDuesActivityDataForm::InitializeGlobals() {
    if (TCustDuesActivityDataForm* engine = Engine())
        engine->InitializeGlobals();
}
