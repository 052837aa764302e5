/*
 * Provides the list screen for automatic verification definitions and runs the selected one with
 * dialogs and a progress window. The form lists rows through one data set and edits them through
 * another, sets the starting flags of new records and normalises the flags before each post. The
 * Verify button leads to RunAutoVerifyWithScreens, which gathers the corrector, the options and a
 * screen host for the run. Afterwards the list is read again so that it shows what the run
 * changed.
 */
#include "activities/verify/AutoVerifyChoice.h"

#include "activities/autocharge/AutoChargeScreenHost.h"
#include "activities/definitions/DefinitionList.h"
#include "components/progress/tvnProgressForm.h"
#include "db/connection/tvnDatabase.h"
#include "db/crypto/HashUtils.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "records/entry/RecordScreenHost.h"

#include <QApplication>
#include <QDesktopServices>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace activities {

namespace {

// FindOption's result is used directly, so the option's existence is tested first; an unknown
// option reads as empty text.
QString OptionText(const char* name) {
    const QString option = QString::fromLatin1(name);
    return OptionExists(option) ? FindOption(option)->AsString() : QString();
}

// The flag columns that a new definition starts with as "F".
const char* const kFlags[] = {"VERIFY_ADDRESS", "NAME_OPTION",  "ADDRESS_OPTION",   "ZIP_OPTION",  "STANDARDIZE_OPTION",
                              "VERIFY_DISTRICT", "CONG_OPTION", "STATE_LEG_OPTION", "FIPS_OPTION", "PRECINCT_OPTION"};

// A column the record does not have is skipped without an error.
void SetText(TDataSet& record, const char* name, const QString& value) {
    if (TField* f = record.FindField(QString::fromLatin1(name)))
        f->SetAsString(value);
}

// Only "T", with surrounding blanks ignored, counts as on. A missing column, an empty value or a
// lower case "t" is off.
bool Flag(TDataSet& record, const char* name) {
    TField* f = record.FindField(QString::fromLatin1(name));
    return f && f->AsString().trimmed() == QLatin1String("T");
}

// The flags a definition keeps when it is posted.
void NormaliseRecord(TDataSet& record) {
    // The record is copied into a plain definition so that NormaliseVerifyFlags can work on it
    // without a data set, and the dependent options are copied back. TARGET_TYPE, VERIFY_ADDRESS
    // and VERIFY_DISTRICT are input only and stay as the person entered them.
    TAutoVerifyDefinition d;
    TField* target = record.FindField(QStringLiteral("TARGET_TYPE"));
    d.TargetType = target ? target->AsString().trimmed() : QString();
    d.VerifyAddress = Flag(record, "VERIFY_ADDRESS");
    d.NameOption = Flag(record, "NAME_OPTION");
    d.AddressOption = Flag(record, "ADDRESS_OPTION");
    d.ZipOption = Flag(record, "ZIP_OPTION");
    d.StandardizeOption = Flag(record, "STANDARDIZE_OPTION");
    d.VerifyDistrict = Flag(record, "VERIFY_DISTRICT");
    d.CongOption = Flag(record, "CONG_OPTION");
    d.StateLegOption = Flag(record, "STATE_LEG_OPTION");
    d.FipsOption = Flag(record, "FIPS_OPTION");
    NormaliseVerifyFlags(d);
    auto tf = [](bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); };
    SetText(record, "NAME_OPTION", tf(d.NameOption));
    SetText(record, "ADDRESS_OPTION", tf(d.AddressOption));
    SetText(record, "ZIP_OPTION", tf(d.ZipOption));
    SetText(record, "STANDARDIZE_OPTION", tf(d.StandardizeOption));
    SetText(record, "CONG_OPTION", tf(d.CongOption));
    SetText(record, "STATE_LEG_OPTION", tf(d.StateLegOption));
    SetText(record, "FIPS_OPTION", tf(d.FipsOption));
}

}  // namespace

TAutoVerifyScreenHost::TAutoVerifyScreenHost(QWidget* owner) : owner_(owner) {}
TAutoVerifyScreenHost::~TAutoVerifyScreenHost() = default;

TQueryPromptAnswers TAutoVerifyScreenHost::VerifyQuery(const QString& selectQuery, const QString& queryFile) {
    return PersonsMemberQuery(selectQuery, queryFile);
}
bool TAutoVerifyScreenHost::Confirm(const QString& text) { return MessageDlg(text, mtConfirmation, mbOKCancel) == mrOk; }
// Only Yes goes on; Cancel, or any other way of leaving the box, counts as a refusal.
bool TAutoVerifyScreenHost::AskContinue(const QString& text) {
    return MessageDlg(text, mtError, TMsgDlgButtons(mbYes) | mbCancel) == mrYes;
}
bool TAutoVerifyScreenHost::AskShowLog(const QString& text) { return MessageDlg(text, mtWarning, mbYesNo) == mrYes; }
void TAutoVerifyScreenHost::OpenLog(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
void TAutoVerifyScreenHost::ShowError(const QString& text) { MessageDlg(text, mtError, mbOK); }
void TAutoVerifyScreenHost::ShowInformation(const QString& text) {
    // The progress window is taken down first, so that it does not stay open behind the message.
    CloseProgress();
    MessageDlg(text, mtInformation, mbOK);
}
// The window is made on the first call, and maximum is used only then; a later call with another
// maximum keeps the old range until CloseProgress has dropped the window.
void TAutoVerifyScreenHost::Progress(const QString& caption, int position, int maximum) {
    if (!progress_) {
        progress_ = std::make_unique<TfrmProgress>(owner_ ? owner_->window() : nullptr);
        progress_->SetMax(maximum);
        progress_->show();
    }
    progress_->setWindowTitle(caption);
    progress_->SetPosition(position);
    // Lets the window repaint during the run but holds back mouse and keyboard input, so a click
    // cannot start a second run inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
void TAutoVerifyScreenHost::CloseProgress() { progress_.reset(); }

bool AutoVerifyExistsInProgram(const QString& code) { return AutoVerifyExists(RunScreenData().Database(), code); }

void RunAutoVerifyWithScreens(const QString& code, QWidget* owner) {
    // Checked before anything else, so a program without a corrector stops with a clear message
    // before a host or run exists. The run gets the corrector by dereferencing this pointer, which
    // therefore stays in scope until the run is over.
    std::unique_ptr<IBatchAddressCorrector> corrector = CreateBatchAddressCorrector();
    if (!corrector)
        throw std::runtime_error("The address corrector is not in this build: addresses and districts cannot be verified.");
    TAutoVerifyScreenHost host(owner);
    TAutoVerifyRun run(RunScreenData().Database(), host, *corrector);
    run.UseCountyLookupFromZip = RecordScreenHost().UseCountyLookupFromZip();
    // The existence test comes first and cuts the expression short, so a missing option means
    // false.
    run.UseGoogleAPI = OptionExists(QStringLiteral("VerifyWithGoogleAPI")) &&
                       FindOption(QStringLiteral("VerifyWithGoogleAPI"))->AsBoolean();
    run.GoogleAPIKey = OptionText("GoogleAPIKey");
    // The passphrase is stored enciphered. An empty option is not passed to the decryption, and
    // the run keeps its own default.
    const QString enciphered = OptionText("EndiciaPassphrase");
    if (!enciphered.isEmpty())
        run.EndiciaPassphrase = DecryptWithAppKey(enciphered);
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The catch block
    // does it for a failed run and rethrows; the line after the block does it for a normal end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        run.Run(code);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

}  // namespace activities

// The view data set reads the whole table for the list, while the edit data set reads the single
// row with the given code.
TCustomAutoVerifyChoiceForm::TCustomAutoVerifyChoiceForm(QWidget* owner)
    : TListChoiceEntryForm(owner), edit_(std::make_unique<TtvnSQLDataSet>()), view_(std::make_unique<TtvnSQLDataSet>()) {
    setObjectName(QStringLiteral("CustAutoVerifyChoiceForm"));
    setWindowTitle(QStringLiteral("Automatic Verification"));
    edit_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_VERIFY WHERE AUTO_VERIFY_CODE=:AUTO_VERIFY_CODE"));
    view_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_VERIFY ORDER BY AUTO_VERIFY_CODE"));
    edit_->OnNewRecord = [this](TDataSet& record) { NewDefinition(record); };
    // Runs before every post through this data set, so options that do not fit together are
    // settled whichever control changed them.
    edit_->BeforePost = [](TDataSet& record) { activities::NormaliseRecord(record); };
    TtvnDBListView* list = DBListViewer();
    list->DataSetDescription = QStringLiteral("Automatic Verification Process");
    list->IndexField = QStringLiteral("AUTO_VERIFY_CODE");
    list->DisplayFields = {QStringLiteral("DESCRIPTION"), QStringLiteral("TARGET_TYPE"), QStringLiteral("NEXT_VERIFY_DATE"),
                           QStringLiteral("VERIFY_ADDRESS"), QStringLiteral("VERIFY_DISTRICT")};
    // The list gets plain pointers; the form keeps ownership of both data sets through its unique
    // pointers.
    list->EditDataSet = edit_.get();
    list->ViewDataSet = view_.get();
    list->SetEditFormType(QStringLiteral("TAutoVerifyEditForm"));
    verifyTB_ = AddDefinitionListButton(*this, "VerifyTB", QStringLiteral("Verify"), QStringLiteral("Verify address in a table"));
    connect(verifyTB_, &QToolButton::clicked, this, [this] { VerifyTBClick(); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

// The detail form is deleted here because the data sets are members and are destroyed right after
// this body. Left to Qt's parent and child cleanup, it would go later and could still refer to a
// data set that is gone. Deleting a null pointer does nothing.
TCustomAutoVerifyChoiceForm::~TCustomAutoVerifyChoiceForm() { delete DBListViewer()->DetailForm(); }

void TCustomAutoVerifyChoiceForm::FormCreate(QObject* sender) {
    TListChoiceEntryForm::FormCreate(sender);
    OpenDefinitionList(*edit_, *view_, [this] { RefreshList(); });
    // Opening the list may change what is selected, so the button state is worked out again.
    UpdateButtons();
}

// Writes "F" to every flag, so that a new record has no empty ones.
void TCustomAutoVerifyChoiceForm::NewDefinition(TDataSet& record) {
    for (const char* flag : activities::kFlags)
        activities::SetText(record, flag, QStringLiteral("F"));
}

// The base version has to run first, as it sets all flags to "F" and would undo these values. A
// new definition thus starts with address checking and three of its options on, district checking
// off and the target type "M".
void TAutoVerifyChoiceForm::NewDefinition(TDataSet& record) {
    TCustomAutoVerifyChoiceForm::NewDefinition(record);
    for (const char* flag : {"VERIFY_ADDRESS", "ADDRESS_OPTION", "ZIP_OPTION", "STANDARDIZE_OPTION"})
        activities::SetText(record, flag, QStringLiteral("T"));
    activities::SetText(record, "TARGET_TYPE", QStringLiteral("M"));
}

// The button follows the selection, as the run needs a selected row to take its code from.
void TCustomAutoVerifyChoiceForm::UpdateButtons() { verifyTB_->setEnabled(DBListViewer()->Selected() != nullptr); }

void TCustomAutoVerifyChoiceForm::VerifyTBClick() {
    QTreeWidgetItem* item = DBListViewer()->Selected();
    if (!item)
        return;
    // The code is copied out of the first column, so the run does not depend on the list item
    // staying alive.
    const QString code = item->text(0);
    // The abort is caught inside the inner function, so a cancelled run ends quietly and is not
    // reported as an error.
    ShowingRunErrors([&] {
        try {
            activities::RunAutoVerifyWithScreens(code, this);
        } catch (const EAbort&) {
        }
    });
    // A separate step, so the list is also reloaded after a cancelled run, which may have changed
    // rows before it stopped. Closing and opening the view makes it fetch the rows again, and the
    // buttons come last because they depend on the refreshed selection.
    ShowingRunErrors([this] {
        view_->Close();
        view_->Open();
        RefreshList();
        UpdateButtons();
    });
}
