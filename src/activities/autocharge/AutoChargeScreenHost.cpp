/*
 * Connects an automatic charge run to the screen: the run calls the host, which opens a dialog,
 * message box, progress form or error grid and hands back the answer. The windows take the owner's
 * top-level window as parent, or none without an owner. The progress form is the only state kept
 * between calls. RunAutoChargeWithScreens puts the data module, host and run together for one
 * definition code.
 */
#include "activities/autocharge/AutoChargeScreenHost.h"

#include "activities/autocharge/AutoChargeQuantityDate.h"
#include "activities/autocharge/AutoChargeRun.h"
#include "activities/autocharge/ErrorGrid.h"
#include "components/progress/tvnProgressForm.h"
#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QApplication>
#include <stdexcept>

namespace activities {

namespace {

TDataForm& Data() {
    TDataForm* data = DataForm();
    // Stops with a message when there is no data module, so callers can use the reference without
    // a check.
    if (!data)
        throw std::runtime_error("The data module is not open.");
    return *data;
}

}  // namespace

TAutoChargeScreenHost::TAutoChargeScreenHost(QWidget* owner) : owner_(owner) {}

TAutoChargeScreenHost::~TAutoChargeScreenHost() = default;

TQueryPromptAnswers TAutoChargeScreenHost::MemberQuery(const QString& chargeQuery, const QString& queryFile) {
    return PersonsMemberQuery(chargeQuery, queryFile);
}

TQueryPromptAnswers PersonsMemberQuery(const QString& queryText, const QString& queryFile) {
    return PersonsMemberQuery(queryText, queryFile, {});
}

TQueryPromptAnswers PersonsMemberQuery(const QString& queryText, const QString& queryFile, const TGivenPromptAnswers& given) {
    TQueryPromptAnswers answers;
    // A saved query file is read by the report writer, which answers its own questions.
    if (!queryFile.trimmed().isEmpty()) {
        TCustomMainForm* main = TCustomMainForm::Instance();
        // The file name is known not to be blank here, so this call ends in the refusal exception,
        // not in a query.
        if (!main)
            return AnswerlessMemberQuery(queryText, queryFile);
        // The report writer returns finished text, so both forms are the same and no parameters
        // are left to bind. The given answers are not used for a saved file.
        answers.sql = answers.parameterSql = main->GetSQLFromQueryFields(queryText, queryFile, true);
        return answers;
    }
    // The definition's own SQL: its bracketed questions are asked, the answers bound as parameters.
    try {
        // When the person cancels a question, the run is left through Abort and no query text is
        // returned.
        return AnswerQueryPrompts(queryText, given);
    } catch (const EQueryCanceled&) {
        Abort();
    }
}

bool TAutoChargeScreenHost::AskQuantityDate(TAutoChargeDialog& dialog) {
    TAutoChargeQuantityDateForm form(owner_ ? owner_->window() : nullptr);
    form.Load(dialog);
    // Read is reached only after acceptance, so a canceled dialog leaves the run's values as they
    // were.
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    form.Read(dialog);
    return true;
}

// Any result other than Yes, such as closing the box, counts as No.
bool TAutoChargeScreenHost::Confirm(const QString& text) { return MessageDlg(text, mtConfirmation, mbYesNo) == mrYes; }

void TAutoChargeScreenHost::ShowError(const QString& text) { MessageDlg(text, mtError, mbOK); }

void TAutoChargeScreenHost::ShowInformation(const QString& text) { MessageDlg(text, mtInformation, mbOK); }

void TAutoChargeScreenHost::ShowProgress(const QString& caption, int maximum) {
    // A form still there from an earlier call is destroyed when the new one takes its place. It is
    // shown without waiting, so the run carries on behind it.
    progress_ = std::make_unique<TfrmProgress>(owner_ ? owner_->window() : nullptr);
    progress_->setWindowTitle(caption);
    progress_->SetMax(maximum);
    progress_->SetPosition(0);
    progress_->show();
}

void TAutoChargeScreenHost::MoveProgress(const QString& caption, int position) {
    // Moves that come before ShowProgress or after HideProgress do nothing.
    if (!progress_)
        return;
    progress_->setWindowTitle(caption);
    progress_->SetPosition(position);
}

void TAutoChargeScreenHost::HideProgress() { progress_.reset(); }

// Lets the windows repaint during a long run; waiting clicks and keys are handled here too, in the
// middle of the run.
void TAutoChargeScreenHost::GroupWritten(int) { QApplication::processEvents(); }

void TAutoChargeScreenHost::ShowErrorRows(const std::vector<TAutoChargeError>& errors) {
    TErrorForm grid(owner_ ? owner_->window() : nullptr);
    grid.SetErrors(errors);
    grid.ShowModal();
}

bool AutoChargeExists(const QString& code) {
    // count(*) gives one row even when no definition has the code, so there is a number to read in
    // either case.
    return SelectOne(Data().Database(), QStringLiteral("select count(*) from AUTO_CHARGE where AUTO_CHARGE_CODE = :C"),
                     {{QStringLiteral("C"), code}})
               .toInt() > 0;
}

void RunAutoChargeWithScreens(const QString& code, QWidget* owner) {
    TDataForm& data = Data();
    // The host is declared before the run that uses it, so it is destroyed after it.
    TAutoChargeScreenHost host(owner);
    TAutoChargeRun run(data.Database(), host);
    // The batch owner is set before Run starts, from the user currently signed on to the data
    // module.
    run.BatchOwner = data.CurrentUserID();
    run.Run(code);
}

}  // namespace activities
