/*
 * Answers the record screens from the open main window, which is looked up again on every call and
 * never kept here. When the lookup gives null, the methods that return a value pass the question
 * to TRecordScreenHost, and the two that return nothing do nothing. Some switches are members of
 * one edition's window class, so those methods cast further and treat another edition like no
 * window at all.
 */
#include "records/entry/MainWindowRecordHost.h"

#include "components/printing/tvnPrinter.h"
#include "shell/mainwindow/edition/ORVUEXPMain.h"
#include "shell/mainwindow/product/CustOVMAIN.h"

namespace {

// Gives null both when there is no instance and when the instance is of another class, so callers
// need a single test.
TCustomOVMainForm* MainWindow() { return qobject_cast<TCustomOVMainForm*>(TCustomMainForm::Instance()); }

}  // namespace

bool TMainWindowRecordHost::EncryptedSSN() {
    TCustomOVMainForm* main = MainWindow();
    return main ? main->EncryptedSSN : TRecordScreenHost::EncryptedSSN();
}

// The edition's switches, as the edition's main window read them from the options.
bool TMainWindowRecordHost::IsCanada() {
    // IsCanada is read through the TORVUEXPMainForm type; with any other main window the cast
    // gives null and the answer is the default, false.
    auto* main = qobject_cast<TORVUEXPMainForm*>(MainWindow());
    return main ? main->IsCanada : TRecordScreenHost::IsCanada();
}

bool TMainWindowRecordHost::DoSystemCouncil() {
    auto* main = qobject_cast<TORVUMainForm*>(MainWindow());
    return main ? main->DoSystemCouncil : TRecordScreenHost::DoSystemCouncil();
}

bool TMainWindowRecordHost::DeathBenefitEnabled() {
    auto* main = qobject_cast<TORVUEXPMainForm*>(MainWindow());
    return main ? main->DeathBenefitEnabled : TRecordScreenHost::DeathBenefitEnabled();
}

int TMainWindowRecordHost::PayRateSource() {
    auto* main = qobject_cast<TORVUMainForm*>(MainWindow());
    return main ? main->PayRateSource : TRecordScreenHost::PayRateSource();
}

QString TMainWindowRecordHost::LocalNumber() {
    TCustomOVMainForm* main = MainWindow();
    return main ? main->LocalNumber : TRecordScreenHost::LocalNumber();
}

QString TMainWindowRecordHost::ApplicationMsgName() {
    TCustomOVMainForm* main = MainWindow();
    // An empty name counts as not set and falls back to the program's name, so messages are not
    // left without one.
    return main && !main->ApplicationMsgName.isEmpty() ? main->ApplicationMsgName : TRecordScreenHost::ApplicationMsgName();
}

bool TMainWindowRecordHost::SelectPrinterJob(const QString& jobType) {
    TCustomOVMainForm* main = MainWindow();
    // A window without a PrinterControl is handled like no window: the base class returns true and
    // the default printer serves.
    if (main && main->PrinterControl)
        return main->PrinterControl->SetCurrentPrinter(jobType, false);
    return TRecordScreenHost::SelectPrinterJob(jobType);
}

bool TMainWindowRecordHost::FullSSNAuthorized() {
    TCustomOVMainForm* main = MainWindow();
    return main ? main->FullSSNAuthorized : TRecordScreenHost::FullSSNAuthorized();
}

bool TMainWindowRecordHost::ShowCanadaLast3SIN() {
    TCustomOVMainForm* main = MainWindow();
    return main ? main->ShowCanadaLast3SIN : TRecordScreenHost::ShowCanadaLast3SIN();
}

QString TMainWindowRecordHost::StaffCode() {
    TCustomOVMainForm* main = MainWindow();
    // While the window's staff code is empty, the base class works it out from the user's security
    // row.
    return main && !main->StaffCode.isEmpty() ? main->StaffCode : TRecordScreenHost::StaffCode();
}

void TMainWindowRecordHost::KeepMemberAndDuesReconciled(QWidget* form, bool saving, bool editing, int memberTableID) {
    // The window takes memberTableID before editing, the reverse of this method's order. Since int
    // and bool convert to each other silently, a mix-up here would still compile.
    if (TCustomOVMainForm* main = MainWindow())
        main->KeepMemberAndDuesReconciled(form, saving, memberTableID, editing);
}

void TMainWindowRecordHost::UnlockClientUpdates() {
    // The count is tested first so that no unlock is sent without a lock; a count of 2 still gets
    // one unlock per call.
    if (TCustomOVMainForm* main = MainWindow(); main && main->ClientWindowLockCount() > 0)
        main->UnlockClientWindowUpdate();
}

QString TMainWindowRecordHost::GetCountyFromLookupTable(const QString& fips, const QString& state) {
    TCustomOVMainForm* main = MainWindow();
    return main ? main->GetCountyFromLookupTable(fips, state) : TRecordScreenHost::GetCountyFromLookupTable(fips, state);
}

QString TMainWindowRecordHost::GetCountyFromZip(const QString& zip) {
    TCustomOVMainForm* main = MainWindow();
    return main ? main->GetCountyFromZip(zip) : TRecordScreenHost::GetCountyFromZip(zip);
}

bool TMainWindowRecordHost::UseCountyLookupFromZip() {
    TCustomOVMainForm* main = MainWindow();
    return main ? main->UseCountyLookupFromZip : TRecordScreenHost::UseCountyLookupFromZip();
}
