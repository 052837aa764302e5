/*
 * Runs the payment generation for a payroll-deduction batch, from showing the wizard to reopening
 * the screen's rows. An accepted wizard is turned into a source data set, an ID column, a key
 * column and a kind, which are then handed to one generation object. The import and remittance
 * paths first adjust the batch's own flags, so these must be set before rows are generated. State
 * is shared through the screen: its import settings, amounts and member lookup are cleared before
 * the wizard opens and read again afterwards.
 */
#include "entry/payroll/generate/PayrollGenerateAction.h"

#include "db/access/NoBDE.h"
#include "db/connection/ProgramDatabaseName.h"
#include "entry/payroll/ORVUEXPPayrollDeductionForm.h"
#include "entry/payroll/generate/ORVUPayrollDeductGenPaymentsDlg.h"
#include "entry/payroll/generate/PayrollGeneratePayments.h"
#include "entry/payroll/generate/QeraStarErrorReport.h"
#include "framework/options/OptionLookup.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/data.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

namespace {

// The screen's gauge and questions.
class TScreenGenerateHost : public IPayrollGenerateHost {
public:
    // The gauge is shown for the lifetime of this object, so an early return or an exception hides
    // it again through the destructor.
    explicit TScreenGenerateHost(TORVUEXPPayrollDeductionForm& screen) : screen_(screen) {
        screen_.Timewaster->setValue(0);
        screen_.Timewaster->show();
    }
    ~TScreenGenerateHost() override { screen_.Timewaster->hide(); }
    void Progress(int percent) override {
        screen_.Timewaster->setValue(percent);
        // Generation runs on the GUI thread; without handling pending events here the gauge would
        // not repaint until the end.
        QApplication::processEvents();
    }
    bool ReviewErrorFile(const QString& message) override { return MessageDlg(message, mtError, mbYesNo) == mrYes; }
    void OpenFile(const QString& path) override { screen_.OpenErrorFile(path); }
    void ShowNotGenerated(const QString& message) override { MessageDlg(message, mtError, mbOK); }

private:
    TORVUEXPPayrollDeductionForm& screen_;
};

// Throws instead of returning null, so callers can use the reference unchecked. When it throws
// during generation setup, the host already exists and its destructor hides the gauge.
TDatabase& ProgramDatabase() {
    TDatabase* database = Session().FindDatabase(ProgramDatabaseName());
    if (!database)
        throw EDatabaseError(QStringLiteral("The database is not open."));
    return *database;
}

QString BatchText(TORVUEXPPayrollDeductionForm& screen, const char* column) {
    return screen.Data.PayrollBatchSDS.FieldByName(QString::fromLatin1(column))->AsString();
}

}  // namespace

void GeneratePaymentsFromWizard(TORVUEXPPayrollDeductionForm& screen) {
    // Leftovers of an earlier run must go before the wizard is built: an old IDFieldName would
    // override the MEMBER_ID fallback, and an old ImportAdjustCharge would survive an import where
    // no excess choice sets it.
    screen.Import.IDFieldName.clear();
    screen.Import.ErrorFileName.clear();
    screen.MemberLookup.RestrictToEmployer.clear();
    screen.Amounts.Import = TImportColumns{};
    screen.Amounts.ImportAdjustCharge.clear();
    TPayrollDeductGenPaymentsDlg wizard(screen);
    if (wizard.exec() != QDialog::Accepted)
        return;
    GenerateFromAcceptedWizard(screen, wizard);
}

// The wizard must stay alive until this returns, because for the member choices the source is its
// own AutoGenQuery.
void GenerateFromAcceptedWizard(TORVUEXPPayrollDeductionForm& screen, TORVUPayrollDeductGenPaymentsDlg& wizard) {
    TDataSet& batch = screen.Data.PayrollBatchSDS;
    TPayrollBatchRules& rules = screen.BatchRules;
    TScreenGenerateHost host(screen);
    TPayrollGeneratePayments generation(ProgramDatabase(), screen.Data, screen.Amounts, screen.MemberLookup, host);
    generation.CreateMemberRecordIfMissing = GetBooleanOption(QStringLiteral("PRDCreateMemberRecordIfMissing"), false);
    generation.UseNewDBParticipantField = GetBooleanOption(QStringLiteral("UseNewDBParticipantField"), false);
    generation.SkipBasicOnPRDImportWhenNoMoney =
            GetBooleanOption(QStringLiteral("SkipBasicOnPRDImportWhenNoMoney"), false);
    generation.CurrentUser = screen.UserCode;
    generation.DefaultImportWorkingDuesQty = wizard.DefaultImportWorkingDuesQty;
    // Without a data form both the rate and the gross are default TMoney values. The day is looked
    // up as of midnight, since Qt replaces an invalid time by the start of the day.
    generation.CurrentRateAndGross = [](int member, const QString& jobClass, const QDate& day) {
        TDataForm* data = DataForm();
        if (!data)
            return std::make_pair(TMoney(), TMoney());
        const TRateAndGrossRec current =
                data->PayRates.GetCurrentPayRateAndGross(member, jobClass, QDateTime(day, QTime()), false);
        return std::make_pair(current.MyRate, current.MyGross);
    };

    // Declared after the host and the generation, so it is destroyed first and the rows reopen
    // while the gauge is still visible. It also runs on the early return and on exceptions; its
    // own errors are caught because one leaving a destructor would end the program.
    struct TFinally {
        TORVUEXPPayrollDeductionForm& screen;
        ~TFinally() {
            try {
                screen.OpenPaymentRows(true);
                screen.UpdateTotals();
                screen.SetBatchButtonStates(false);
            } catch (const std::exception&) {
                // The rows show again at the next opening.
            }
        }
    } finally{screen};

    TGenerationSource kind = TGenerationSource::AllMembers;
    TDataSet* source = &wizard.AutoGenQuery;
    QString idColumn, key;
    if (wizard.rbImport->isChecked()) {
        kind = TGenerationSource::ImportFile;
        screen.PrepareImportCDS(wizard.ImportFileEdit->text(), false, BatchText(screen, "USE_EMPLOYEE_ID"));
        // Excess money needs a dues type to go to, so the matching flag is switched on if the
        // batch lacks it. With neither button checked, ImportAdjustCharge and the flags stay as
        // they are.
        if (wizard.rbApplyExcessWorking->isChecked()) {
            screen.Amounts.ImportAdjustCharge = QStringLiteral("W");
            if (BatchText(screen, "INCLUDE_WORKING_DUES") != QLatin1String("T"))
                rules.UpdateBatchField(QStringLiteral("INCLUDE_WORKING_DUES"), QStringLiteral("T"));
        } else if (wizard.rbApplyExcessBasic->isChecked()) {
            rules.UpdateBatchField(QStringLiteral("LOCAL_DUES_ADJUSTMENT"), QStringLiteral("T"));
            // BASIC_MONTHS becomes 1 only when basic dues were off; a batch that already includes
            // them with 3 months keeps 3.
            if (BatchText(screen, "INCLUDE_BASIC_DUES") != QLatin1String("T")) {
                rules.UpdateBatchField(QStringLiteral("INCLUDE_BASIC_DUES"), QStringLiteral("T"));
                rules.UpdateBatchField(QStringLiteral("BASIC_MONTHS"), QStringLiteral("1"));
            }
            screen.Amounts.ImportAdjustCharge = QStringLiteral("D");
        }
        // Pending edits of the batch row are posted before generation starts.
        if (batch.IsEditing())
            batch.Post();
        source = &screen.Import.ImportCDS;
        idColumn = QStringLiteral("MemberID");
        key = screen.Import.IDFieldName;
        generation.ErrorFileName = screen.Import.ErrorFileName;
    } else if (wizard.rbQeraStar->isChecked()) {
        kind = TGenerationSource::QeraStar;
        TClientDataSet& records = screen.QeraStarCDS;
        records.First();
        // The first record decides for the whole batch, and any non-blank text counts: "25.00"
        // gives "T", as does "0", while spaces give "F".
        auto given = [&](const char* column) {
            return records.FieldByName(QString::fromLatin1(column))->AsString().trimmed().isEmpty() ? QStringLiteral("F")
                                                                                                      : QStringLiteral("T");
        };
        rules.UpdateBatchField(QStringLiteral("INCLUDE_BASIC_DUES"), given("dues"));
        rules.UpdateBatchField(QStringLiteral("INCLUDE_WORKING_DUES"), given("work_dues"));
        rules.UpdateBatchField(QStringLiteral("INCLUDE_DBS"), given("death_fund"));
        screen.Amounts.ImportAdjustCharge = QStringLiteral("W");
        // On errors nothing is generated and the batch is not posted here; the report is optional,
        // and the return still reopens the rows.
        if (!generation.ValidateRemittance(records, screen.Import)) {
            if (MessageDlg(QStringLiteral("There are errors in the Qera Star data, show report?"), mtError, mbYesNo) ==
                mrYes)
                PreviewQeraStarErrorReport(records, &screen);
            return;
        }
        if (batch.IsEditing())
            batch.Post();
        screen.PrepareImportCDS(QString(), true, QStringLiteral("F"));
        source = &screen.Import.ImportCDS;
        idColumn = QStringLiteral("MemberID");
        key = screen.Import.IDFieldName.isEmpty() ? QStringLiteral("MEMBER_ID") : screen.Import.IDFieldName;
    } else {
        // The last branch also covers the case that no button is checked.
        kind = wizard.rbCurrentEmployees->isChecked() ? TGenerationSource::CurrentEmployees
               : wizard.rbLastBatch->isChecked()      ? TGenerationSource::LastBatch
               : wizard.rbBankCode->isChecked()       ? TGenerationSource::BankCode
               : wizard.rbCustomQuery->isChecked()    ? TGenerationSource::CustomQuery
                                                      : TGenerationSource::AllMembers;
        // A member list is identified and matched by the same column, unlike an import, where the
        // key can differ from MemberID.
        idColumn = key = TPayrollGeneratePayments::SourceIDColumn(wizard.AutoGenQuery);
    }
    generation.GeneratePaymentRows(*source, idColumn, key, kind);
    // Recorded after generation, so an exception there leaves the method unrecorded. The combo's
    // bank code is passed whatever the kind.
    generation.RecordAutogenMethod(kind, wizard.BankCodeLookupCombo->currentData().toString());
}
