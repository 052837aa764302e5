/*
 * Runs the member screen from creation to save: it sets up the SSN edit as either a masked display
 * or a bound field, points the search dialog at this screen, and writes a member's changes
 * together with their audit. FormCreate empties the list of audited data sets and lets the derived
 * screen fill it; FormShow then hangs a hook on each listed data set. The hooks pass field changes
 * to the audit form only while SaveChanges has auditing_ set. FullSSNWanted holds the user's wish
 * and FullSSNisShowing what the edit currently displays, and RefreshSSNDisplay brings the two
 * together.
 */
#include "records/member/CustomOVMemberFormNew.h"

#include "db/crypto/SSNUtils.h"

#include <QAction>
#include <QLabel>

#include "components/audit/FieldAuditDisplay.h"
#include "framework/genutil/GenUtilPrinting.h"
#include "records/dialogs/GetMeAnSSN.h"
#include "records/documents/DocumentTypeChoice.h"
#include "records/documents/FileDropForwarder.h"
#include "records/documents/tvnDocumentManager.h"
#include "records/options/RecordsOptions.h"
#include "db/connection/ProgramDatabaseName.h"

#include "components/edits/DBPictureEdit.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/genutil/GenUtilSSN.h"
#include "platform/FlagScope.h"
#include "platform/StringListValues.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "components/assistants/HeldApply.h"
#include "records/entry/RecordScreenHost.h"
#include "records/features/QuickTransaction.h"
#include "records/member/MemberAuditHook.h"
#include "records/member/MemberRecord.h"
#include "shell/audit/OVAudit.h"
#include "shell/datamodule/data.h"

#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

TCustomOVMemberFormNew::TCustomOVMemberFormNew(QWidget* owner) : TCustomOVMainEntryForm(owner) {
    // The cast is unchecked: the base constructor must already have given Panel1 a QVBoxLayout.
    auto* buttons = static_cast<QVBoxLayout*>(Panel1->layout());
    TransButton = new QPushButton(QStringLiteral("Transaction"), Panel1);
    TransButton->setObjectName(QStringLiteral("TransButton"));
    PrintButton = new QPushButton(QStringLiteral("Print"), Panel1);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    buttons->addWidget(TransButton);
    connect(TransButton, &QPushButton::clicked, this, [this] { Guarded([this] { TransButtonClick(); }); });
    buttons->addWidget(PrintButton);
    // A picture of the page shown, on the printer of the job "Screen Prints".
    connect(PrintButton, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            if (RecordScreenHost().SelectPrinterJob(QStringLiteral("Screen Prints")))
                PrintControlImage(MainPageControl->currentWidget());
        });
    });
}

// The hooks' callbacks capture this, so they are dropped while the object is still whole. By now
// the members of a derived screen are already destroyed, which is why such a screen has to drop
// the hooks earlier if it owns the data sets.
TCustomOVMemberFormNew::~TCustomOVMemberFormNew() { RemoveAuditHooks(); }

int TCustomOVMemberFormNew::CurrentMemberTableID() const {
    // An empty data set still counts while it is inserting, because a new row can carry its key
    // before it is posted. A key that is still null gives kNoMemberShown.
    if (!PrimaryDataset || !PrimaryDataset->Active() || (PrimaryDataset->IsEmpty() && PrimaryDataset->State() != dsInsert))
        return MemberRecord::kNoMemberShown;
    TField* key = PrimaryDataset->FindField(QStringLiteral("MEMBER_TABLE_ID"));
    return key && !key->IsNull() ? key->AsInteger() : MemberRecord::kNoMemberShown;
}

void TCustomOVMemberFormNew::FormCreate(QObject* sender) {
    TCustomOVMainEntryForm::FormCreate(sender);
    FullSSNisShowing = false;
    TargetSSNEdit = findChild<TDBPictureEdit*>(QStringLiteral("SSNEdit"));
    if (RecordScreenHost().EncryptedSSN()) {
        if (!TargetSSNEdit) {
            ShowMessage(QStringLiteral("Encrypted SSN feature is enabled, but a required SSNEdit control is missing on "
                                       "this form."));
        } else {
            // Only the masked number is shown; the full one never reaches the edit here.
            TargetSSNEdit->SetDataSource(nullptr);
            // Typing is blocked because the edit has no field behind it in this mode; a new number
            // goes through EditSSN, which writes the enciphered and the masked field together.
            TargetSSNEdit->SetReadOnly(true);
            TargetSSNEdit->setVisible(true);
            auto* edit = new QAction(QStringLiteral("Edit SSN..."), TargetSSNEdit);
            connect(edit, &QAction::triggered, this, [this] { Guarded([this] { EditSSN(UseSINFormat()); }); });
            auto* full = new QAction(QStringLiteral("Show Full SSN"), TargetSSNEdit);
            full->setCheckable(true);
            // Without the authorisation the action stays hidden, and a stored wish for the full
            // number is then ignored below.
            full->setVisible(RecordScreenHost().FullSSNAuthorized());
            // The user's standing choice; it is ticked before the handler is connected, so opening
            // the screen does not write it back.
            FullSSNWanted = full->isVisible() && RecordsOptionIsOn(QStringLiteral("UserAlwaysWantsFullSSN"));
            full->setChecked(FullSSNWanted);
            connect(full, &QAction::toggled, this, [this](bool on) { Guarded([this, on] { SetShowFullSSN(on); }); });
            auto* what = new QAction(QStringLiteral("What is this Field?"), TargetSSNEdit);
            connect(what, &QAction::triggered, this, [] { ShowMessage(EncipheredSSNFieldDescription()); });
            auto* history = new QAction(QStringLiteral("Audit History"), TargetSSNEdit);
            connect(history, &QAction::triggered, this, [this] {
                Guarded([this] {
                    if (CurrentMemberTableID() != MemberRecord::kNoMemberShown)
                        ShowFieldAuditHistory(CurrentMemberTableID(), RecordScreenHost().FullSSNAuthorized(),
                                              ProgramDatabaseName());
                });
            });
            TargetSSNEdit->addAction(edit);
            TargetSSNEdit->addAction(full);
            TargetSSNEdit->addAction(what);
            TargetSSNEdit->addAction(history);
            TargetSSNEdit->setContextMenuPolicy(Qt::ActionsContextMenu);
        }
    } else if (TargetSSNEdit && !TargetSSNEdit->isHidden()) {
        // The test above uses isHidden because the form may not be on screen yet: isVisible would
        // be false for a child of an unshown window, while isHidden tells whether the edit itself
        // was hidden.
        TargetSSNEdit->SetDataSource(PrimaryDataSource);
        TargetSSNEdit->SetDataField(QStringLiteral("MEMBER_ID"));
    }
    InReconcile = false;
    // The line goes after the SQL the data set already has, so that SQL must be complete at this
    // point and able to take a further line at its end.
    if (auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(PrimaryDataset))
        sql->SetSQL(sql->SQL() + QStringList{MemberRecord::EmptyWhereLine()});
    PrimaryKeyField = QStringLiteral("Member_Table_ID");
    // Without a shared dialog the DefaultSearchDialog set earlier stays in use.
    if (TtvnDBLookupDlg* shared = RecordScreenHost().MemberSearchDlg())
        DefaultSearchDialog = shared;
    // Cleared before the virtual call so that a derived screen can fill the list in
    // AfterMemberFormCreate. Entries added before this line are lost.
    AuditedDataSetList.clear();
    AfterMemberFormCreate();
}

void TCustomOVMemberFormNew::FormShow(QObject* sender) {
    TCustomOVMainEntryForm::FormShow(sender);
    // The hooks come after the audit setup and need the filled list. Showing the form again is
    // harmless to them, since InstallAuditHooks first drops the old ones and so does not report a
    // change twice.
    if (HiddenAuditEnabled && DataForm()) {
        DataForm()->SetupHiddenAudit();
        InstallAuditHooks();
    }
    if (AutoHistoryEnabled)
        OpenAutoHistory();
    SetupPhotoDrop();
}

// --- document photos -------------------------------------------------------------------------------

void TCustomOVMemberFormNew::SetupPhotoDrop() {
    // photoDrop_ also serves as the mark that the forwarder exists, so showing the form again does
    // not add a second one.
    if (!DoDocumentPhotos || !PhotoDropWinControl || photoDrop_)
        return;
    photoDrop_ = new TFileDropForwarder(*PhotoDropWinControl, [this](const QString& fileName) {
        // The file name is captured by reference, so the action has to run before this callback
        // returns.
        RunDocumentAction([this, &fileName] { PhotoDropped(fileName); });
    });
}

void TCustomOVMemberFormNew::PhotoDropped(const QString& fileName) {
    // The pictures are reloaded only when the manager reports that the file was added.
    if (PhotoDocumentManager && PhotoDocumentManager->AddMeAPhotoFile(fileName, PhotoPath))
        RefreshDocumentPhotos();
}

void TCustomOVMemberFormNew::RefreshDocumentPhotos() {
    if (!DoDocumentPhotos || !PhotoDocumentManager)
        return;
    // An open manager is read again; a closed one is opened, which is the case on the first call.
    if (PhotoDocumentManager->Active())
        PhotoDocumentManager->RefreshDataSet();
    else
        PhotoDocumentManager->SetActive(true);
    // The box is the label's parent, not the label, whose own size can follow the picture in it. A
    // missing label or parent gives QSize(), that is -1 by -1.
    auto size = [](QLabel* image) {
        QWidget* parent = image ? image->parentWidget() : nullptr;
        return parent ? parent->size() : QSize();
    };
    const QSize box1 = size(DocPhotoImage1), box2 = size(DocPhotoImage2);
    LoadMemberPhoto(DocPhotoImage1, DocPhotoImage2, PhotoErrorMessageLabel1, PhotoErrorMessageLabel2, PhotoDocumentManager,
                    box1.width(), box1.height(), box2.width(), box2.height());
}

void TCustomOVMemberFormNew::RemoveAuditHooks() { auditHooks_.clear(); }

void TCustomOVMemberFormNew::InstallAuditHooks() {
    auditHooks_.clear();
    for (const TAuditedDataSet& entry : AuditedDataSetList) {
        if (!entry.DataSet)
            continue;
        auditHooks_.push_back(std::make_unique<TMemberAuditHook>(
            *entry.DataSet, [this](const QString& table, const QString& field, const QString& oldValue,
                                   const QString& newValue) {
                // The hooks stay on the data sets for as long as the form lives, so this test
                // keeps changes outside an audited save from reaching the audit form.
                if (auditing_ && DataForm())
                    DataForm()->AuditMeThis(table, field, oldValue, newValue, false);
            }));
    }
}

void TCustomOVMemberFormNew::changeEvent(QEvent* event) {
    TCustomOVMainEntryForm::changeEvent(event);
    // Qt sends ActivationChange both when a window gains and when it loses activation;
    // isActiveWindow lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guarded([this] { FormActivate(); });
}

void TCustomOVMemberFormNew::FormActivate() {
    InReconcile = true;
    // The destructor resets the flag even when the reconciling throws; otherwise InReconcile would
    // stay true for the rest of the form's life.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{InReconcile};
    RecordScreenHost().KeepMemberAndDuesReconciled(this, false, false, -1);
}

void TCustomOVMemberFormNew::EditSSN(bool UseSIN) {
    if (!SSNEditAllowed() || !PrimaryDataset || !PrimaryDataset->Active() || PrimaryDataset->IsEmpty())
        return;
    // Pending edits are saved first, so the new number is entered on a row without other unsaved
    // changes.
    if (SaveButton->isEnabled())
        SaveButtonClick(SaveButton);
    TField* enciphered = PrimaryDataset->FindField(QStringLiteral("E_MEMBER_ID"));
    if (!enciphered) {
        ShowMessage(QStringLiteral("Encrypted SSN feature is enabled, but the Encrypted field is missing."));
        return;
    }
    QString ssn = SSNHelper().CoderGetSSN(enciphered->AsString());
    const bool last3 = RecordScreenHost().ShowCanadaLast3SIN();
    // The dialog works on ssn itself: it starts with the deciphered number and leaves the new one
    // there. When it returns false, nothing has been written to the row.
    if (!GetMeAnSSN(ssn, RecordsOptionIsOn(QStringLiteral("AllowDuplicateMemberID")), true, last3,
                    RecordsOption(QStringLiteral("MemberIDMask")), UseSIN, ProgramDatabaseName()))
        return;
    // A row that is already being edited or inserted keeps its state.
    if (PrimaryDataset->State() == dsBrowse)
        PrimaryDataset->Edit();
    // Both fields change in one edit. Setting only one would leave the masked MEMBER_ID and the
    // enciphered number describing different values.
    enciphered->SetAsString(SSNHelper().CoderSetSSN(ssn));
    PrimaryDataset->FieldByName(QStringLiteral("MEMBER_ID"))->SetAsString(MaskedMemberID(ssn, UseSIN, last3));
    // Called before Post with the plain number, so an override can still set further fields in the
    // same edit.
    AfterSSNChange(ssn);
    PrimaryDataset->Post();
    // The buttons are brought up to date first, because the save below depends on SaveButton being
    // enabled.
    UpdateButtonState();
    if (SaveButton->isEnabled())
        SaveButtonClick(SaveButton);
    // Forced, since a full number already on display would otherwise stay as it was before the
    // edit.
    RefreshSSNDisplay(true);
}

QString TCustomOVMemberFormNew::EncipheredSSNFieldDescription() {
    return QStringLiteral("This object is connected to a database field:\n\nTable: \tMEMBER\nField: \tMEMBER_ID\n\n"
                          "Please note: This field contains partial SSN data only.  Full SSN data is stored in a "
                          "separate encrypted field and is not available for user reports or queries without "
                          "assistance from Tessaline.");
}

void TCustomOVMemberFormNew::SetShowFullSSN(bool show) {
    // Set before the refresh, which reads it. The wish alone does not reveal the number:
    // RefreshSSNDisplay checks the authorisation again.
    FullSSNWanted = show;
    SetRecordsOption(QStringLiteral("UserAlwaysWantsFullSSN"), show ? QStringLiteral("True") : QStringLiteral("False"));
    RefreshSSNDisplay(true);
}

// --- opening a member -------------------------------------------------------------------------------

void TCustomOVMemberFormNew::FindButtonClick() {
    BindSearchDialog();
    TCustomOVMainEntryForm::FindButtonClick();
}

void TCustomOVMemberFormNew::GetMemberRecord(const QString& TargetID) {
    BindSearchDialog();
    GetMainRecord(DefaultSearchDialog, QStringLiteral("MEMBER.Member_Table_ID"), TargetID);
}

// The dialog can be shared with other screens, so both ways of searching bind it again just before
// use. The screen that bound it last receives its rows and its new-filter click.
void TCustomOVMemberFormNew::BindSearchDialog() {
    if (TtvnDBLookupDlg* dialog = DefaultSearchDialog) {
        dialog->SetDataSource(PrimaryDataSource);
        dialog->DataField = QStringLiteral("Member_Table_ID");
        // A database name that is already set is kept.
        if (dialog->DataBaseName.isEmpty())
            dialog->DataBaseName = ProgramDatabaseName();
        dialog->OnNewFilterBtnClick = [this](QObject*) {
            QueryCB->setChecked(true);
            // Called by hand because setChecked does not emit clicked in Qt.
            QueryCBClick();
            SetFilterButtonClick();
        };
    }
}

void TCustomOVMemberFormNew::GetFormRecord(const QString& action, const QStringList& valueList) {
    // Other actions are ignored without a message. "search" in any case with MEMBER_TABLE_ID=1234
    // ends in GetMemberRecord("1234").
    if (action.toUpper() != QLatin1String("SEARCH"))
        return;
    const QString key = ValueOfName(valueList, QStringLiteral("MEMBER_TABLE_ID")).trimmed();
    if (key.isEmpty()) {
        MessageDlg(QStringLiteral("Missing correct search field information."), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    GetMemberRecord(key);
}

void TCustomOVMemberFormNew::AfterSearch() {
    TCustomOVMainEntryForm::AfterSearch();
    RefreshSSNDisplay();
    RefreshDocumentPhotos();
}

void TCustomOVMemberFormNew::RefreshSSNDisplay(bool force) {
    if (!TargetSSNEdit || !RecordScreenHost().EncryptedSSN())
        return;
    const bool full = FullSSNWanted && RecordScreenHost().FullSSNAuthorized();
    // A refresh that is not forced leaves a full number that is showing as it is.
    if (!force && full && FullSSNisShowing)
        return;
    const bool open = PrimaryDataset && PrimaryDataset->Active() && !PrimaryDataset->IsEmpty();
    TField* id = open ? PrimaryDataset->FindField(QStringLiteral("MEMBER_ID")) : nullptr;
    TField* enciphered = open ? PrimaryDataset->FindField(QStringLiteral("E_MEMBER_ID")) : nullptr;
    // A member without an enciphered number falls through to the masked display, even for a user
    // who may see the full one.
    if (full && enciphered && !enciphered->AsString().isEmpty()) {
        TargetSSNEdit->setText(SSNHelper().CoderGetSSN(enciphered->AsString()));
        FullSSNisShowing = true;
        return;
    }
    const QString stored = id ? id->AsString() : QString();
    TargetSSNEdit->setText(stored.isEmpty() ? QString() : MaskedMemberID(stored, RecordScreenHost().IsCanada(), RecordScreenHost().ShowCanadaLast3SIN()));
    FullSSNisShowing = false;
}

// --- saving -----------------------------------------------------------------------------------------

bool TCustomOVMemberFormNew::ChangesMadeSomewhere() {
    // More than a question: CheckBrowseMode ends a pending edit, so that its changes are counted.
    // The loop stops at the first data set with changes and leaves the later ones untouched.
    for (const TAuditedDataSet& entry : AuditedDataSetList) {
        TtvnBatchSQLDataset* dataSet = entry.DataSet;
        if (!dataSet || !dataSet->Active())
            continue;
        dataSet->CheckBrowseMode();
        if (dataSet->ChangeCount() > 0)
            return true;
    }
    return false;
}

void TCustomOVMemberFormNew::TransButtonClick() {
    if (FTransBtnAntiRecursion)
        return;
    TFlagScope running(FTransBtnAntiRecursion);
    if (SaveButton->isEnabled()) {
        SaveButtonClick(SaveButton);
        // A save that was refused keeps the changes here; the payment screen must not start on the
        // member as stored before them.
        if (ChangesMadeSomewhere())
            Abort();
    }
    // A layout without the key column is a mistake in the form and raises an error, while having
    // no member on screen merely ends the click.
    if (!PrimaryDataset || !PrimaryDataset->FindField(QStringLiteral("MEMBER_TABLE_ID")))
        throw std::runtime_error("A quick trans needs Member_Table_ID field");
    const int member = CurrentMemberTableID();
    if (member == MemberRecord::kNoMemberShown)
        Abort();
    QuickTransactionOpener()(member);
}

void TCustomOVMemberFormNew::SaveButtonClick(QObject* sender) {
    // Read before the base class saves, because the save itself can change the answer.
    const bool couldApply = MainDatasetAssistant.CanApplyUpdates();
    TCustomOVMainEntryForm::SaveButtonClick(sender);
    RecordScreenHost().KeepMemberAndDuesReconciled(this, couldApply, false, CurrentMemberTableID());
}

void TCustomOVMemberFormNew::SaveChanges() {
    TDataForm* data = DataForm();
    // ChangesMadeSomewhere comes last in the condition, so it runs, and ends pending edits, only
    // when the audit is switched on and a data form exists.
    const bool audit = HiddenAuditEnabled && data && ChangesMadeSomewhere();
    TDatabase* connection = MainDatasetAssistant.Connection();
    // Without a connection the rows are applied plainly, with no shared transaction, no audit and
    // no AfterMemberChangesWritten.
    if (!connection) {
        BeforeApplyMemberChanges();
        ApplyPrimaryChanges(nullptr);
        return;
    }
    // The audit transaction and the member's rows: one database transaction.
    THeldApply written;
    try {
        // Declared inside the try block, so on an exception the scope is already gone when the
        // catch block resets the audit.
        TTransactionScope scope(*connection);
        // The audit transaction is prepared before the rows are applied, so it stands ready when
        // the hooks report changes.
        if (audit)
            data->PrepareAuditTransaction(CurrentMemberTableID());
        BeforeApplyMemberChanges();
        auditing_ = audit;
        // Ends the gathering on success and on failure alike, so a later save without audit does
        // not report into an old one.
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{auditing_};
        ApplyPrimaryChanges(&written);
        if (AutoHistoryEnabled)
            ApplyAutoHistory();
        if (audit) {
            // An override runs before the audit is finished and can still add to it.
            AfterAuditedSave();
            data->FinishAuditTransaction();
        }
        // Runs for saves without audit too. An exception thrown here skips the commit and so fails
        // the whole save.
        AfterMemberChangesWritten();
        scope.Commit();
    } catch (...) {
        if (audit) {
            // What the audit gathered for the failed save was never written: it is dropped, and the
            // batch and field rows are read again at the next save.
            TOstrivoAuditForm& form = data->AuditForm();
            form.OVResetHiddenAudit();
            form.AutoAuditBDS.Close();
            form.HiddenAuditBatchID = 0;
        }
        // Passed on so that the caller learns of the failure; Accept below is then not reached.
        throw;
    }
    // Accepted only after the commit. Until then the changes count as pending, which is what lets
    // a failed save be tried again.
    written.Accept();
}
