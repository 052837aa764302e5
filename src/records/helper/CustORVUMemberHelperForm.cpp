/*
 * Steers the member screen through its life: creation, show, search, editing, save, new member,
 * grid view and photo. The screen's events come in through the IMH methods, which work on the
 * screen's own controls and data sets through form_, set at creation and null after destroy. A
 * search runs in two halves: the first closes the dues and drops what belonged to the member
 * before, the second reopens them for the member found. Showing the screen reads the user's
 * rights, which the button and read-only rules then rest on. Field change overrides wait in
 * IOFields until a save, revert, cancel or new search ends them.
 */
#include "records/helper/CustORVUMemberHelperForm.h"
#include "db/connection/ProgramDatabaseName.h"

#include "components/edits/DBPictureEdit.h"
#include "components/edits/tvnNoticeMemo.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"
#include "components/assistants/tvnPageAssistant.h"
#include "records/controls/DBControls.h"
#include "records/documents/tvnDocumentManager.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/entry/AddressCorrector.h"
#include "records/entry/RecordScreenHost.h"
#include "records/iofields/MemberIOFieldHelper.h"
#include "records/member/MemberChargesPanel.h"
#include "records/member/MemberHistoryPage.h"
#include "records/member/MemberJobHistoryPage.h"
#include "records/member/MemberOutputsMenu.h"
#include "records/member/MemberReferralPage.h"
#include "records/member/MemberRecord.h"
#include "records/member/ORVUExpMemberForm.h"
#include "records/notes/tvnNotesHelper.h"
#include "records/options/RecordsOptions.h"
#include "records/photos/PhotoFileName.h"
#include "records/photos/tvnImage.h"
#include "shell/datamodule/data.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QUrl>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {
// A static inside a function is built on first use, so an entry can be installed during start-up
// whatever the order of initialisation. It starts empty, which IMHGetNewMember takes as the plain
// insert.
TNewMemberEntry& NewMemberEntryHook() {
    static TNewMemberEntry entry;
    return entry;
}

// A field the data set does not have is passed over without an error, so the same defaults can be
// given to queries that select fewer columns.
void SetText(TDataSet& dataSet, const char* name, const QString& value) {
    if (TField* field = dataSet.FindField(QString::fromLatin1(name)))
        field->SetAsString(value);
}
}  // namespace

void SetNewMemberEntry(TNewMemberEntry entry) { NewMemberEntryHook() = std::move(entry); }

TCustORVUMemberHelperForm::TCustORVUMemberHelperForm() {
    UseNewDBParticipantField = RecordsOptionIsOn(QStringLiteral("UseNewDBParticipantField"));
    AllowMultipleActiveRegistrations = RecordsOptionIsOn(QStringLiteral("AllowMultipleActiveRegistrations"));
    InReplicatingJob = false;
}

TCustORVUMemberHelperForm::~TCustORVUMemberHelperForm() = default;

// For Year 2024 the two dates are 1 January 2023 and 1 January 2024: the calendar year before,
// closed by the first day after it. Whether that last day still counts is up to the caller. The
// other two arguments have no effect.
QDate TCustORVUMemberHelperForm::AnnualStatementStartDate(int Year, int, int) { return QDate(Year - 1, 1, 1); }
QDate TCustORVUMemberHelperForm::AnnualStatementEndDate(int Year, int, int) { return QDate(Year, 1, 1); }

// --- creation ---------------------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHBeforeInheritedCreate(TORVUExpMemberForm& MemberForm) {
    form_ = &MemberForm;
    MemberFormShown = false;
    RefreshNeeded = false;
    InEmpHistoryEdit = false;
    // The height is fixed at 0 as well as the panel being hidden, so it takes no room even if
    // something shows it again.
    form_->BottomPanel->setFixedHeight(0);
    form_->BottomPanel->hide();
    DuesMonthsOwedHighlightCount = RecordsOptionInt(QStringLiteral("DuesMonthsOwedHighlight"));
    form_->LocalColumnsOnBasic = RecordsOptionInt(QStringLiteral("LocalColumnsOnBasic"));
    form_->LocalColumnsOnSecondary = RecordsOptionInt(QStringLiteral("LocalColumnsOnLocal"));
    form_->LastRegNumber = -99884;
    form_->UserInEdit = false;
    form_->TranSSelectedLoaded = false;
}

// Uses the page assistant, MemberUnionBDS and the photo page, so it can only run once the screen
// has made them; IMHBeforeInheritedCreate sets the plain values that must stand before that.
void TCustORVUMemberHelperForm::IMHAfterInheritedCreate(TORVUExpMemberForm& MemberForm) {
    form_ = &MemberForm;
    form_->HiddenAuditEnabled = true;
    form_->DoPhotos = RecordsOptionIsOn(QStringLiteral("UsePhotoID"));
    // Adding, showing and removing the photo use the one photo folder.
    form_->PhotoPath = form_->DoPhotos ? MemberPhotoFolder() : QString();
    form_->DoHotDuesNotes = RecordsOptionIsOn(QStringLiteral("HotDuesNotesEnabled"));
    // With hot dues notes on, IMHAfterSearchAfterInherited loads the notes itself at each search,
    // so the notes page is told not to manage its details.
    if (TtvnPageListItem* notes = IMHGetPageAssistantPageByName(form_->MainPageAssistant, QStringLiteral("NoteSheet")))
        notes->ManageDetails = !form_->DoHotDuesNotes;
    form_->DoHotReferralNotes = false;
    if (TtvnPageListItem* local = IMHGetPageAssistantPageByName(form_->MainPageAssistant, QStringLiteral("LocalTab")))
        local->DetailDatasets.push_back(form_->MemberUnionBDS.get());
    // Sends the page's resize, drag and drop events to eventFilter below.
    if (form_->PhotoIDTabSheet)
        form_->PhotoIDTabSheet->installEventFilter(this);
    IMHSetupDocumentManager();
    // IOFields is null up to here, which is why the save, cancel and search methods test it before
    // use.
    IOFields = std::make_unique<TMemberIOFieldHelper>(*this, MemberForm);
    IOFields->Wire();
}

// Resize and drag events are looked at and then passed on, so the page still handles them itself;
// a drop is consumed by returning true, whether or not it brought a usable file.
bool TCustORVUMemberHelperForm::eventFilter(QObject* watched, QEvent* event) {
    if (form_ && watched == form_->PhotoIDTabSheet && event->type() == QEvent::Resize)
        IMHFormResize();
    // Whatever is dragged in is accepted at this point; whether it is a local file is decided at
    // the drop.
    if (form_ && watched == form_->PhotoIDTabSheet && event->type() == QEvent::DragEnter)
        static_cast<QDragEnterEvent*>(event)->acceptProposedAction();
    if (form_ && watched == form_->PhotoIDTabSheet && event->type() == QEvent::Drop) {
        const QList<QUrl> urls = static_cast<QDropEvent*>(event)->mimeData()->urls();
        // Only the first item counts: of three files dropped together, the first is taken. A link
        // that is not a local file is ignored.
        if (!urls.isEmpty() && urls.first().isLocalFile())
            try {
                // Qt does not support exceptions leaving an event handler, so they end here.
                // EAbort means the user gave up and stays silent; other errors are shown.
                IMHDragPhoto(urls.first().toLocalFile());
            } catch (const EAbort&) {
            } catch (const std::exception& e) {
                MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
            }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// --- show and rights --------------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHFormShow(QObject*) {
    if (!form_)
        return;
    if (form_->MainPageControl->currentWidget() != form_->TabSheet1)
        form_->MainPageControl->setCurrentWidget(form_->TabSheet1);
    IMHFormResize();
    // isHidden() asks whether the button itself was hidden; isVisible() would also say no while
    // the screen around it is not on display yet. An edit already under way is not locked again.
    if (form_->bbEdit && !form_->bbEdit->isHidden() && !form_->UserInEdit)
        IMHSetAllowEditing(false);
    IMHMemberBDSProviderGetDataSetProperties();
    // Fills Rights, from which the document manager's read-only state below is taken, so it has to
    // come first.
    ApplyRights();
    AfterHelperFormShow();
    if (form_->DocumentManager) {
        form_->DocumentManager->SetReadOnly(Rights.ViewOnlyMember() || Rights.NoMemberAccess());
        form_->DocumentManager->SetActive(true);
    }
    if (form_->PhotoIDTabSheet) {
        const int index = form_->MainPageControl->indexOf(form_->PhotoIDTabSheet);
        // indexOf gives -1 when the page is not among the tabs, and then there is nothing to show
        // or hide.
        if (index >= 0)
            form_->MainPageControl->setTabVisible(index, form_->DoPhotos);
    }
    MemberFormShown = true;
}

void TCustORVUMemberHelperForm::ApplyRights() {
    if (!form_)
        return;
    Rights = TMemberRights::ForCurrentUser();
    // Must be set before the call of IMHUpdateButtonState at the end, which otherwise stops short
    // of the find and editing buttons.
    RightsRead = true;
    // The repair tool is the checked SYSDBA's; the spinner needs full member rights.
    if (form_->HistoryPage)
        form_->HistoryPage->TransMedicBtn->setVisible(Rights.IsSysdba());
    if (form_->ChargesPanel)
        form_->ChargesPanel->SetSpinnerEnabled(Rights.Full(TSecurityArea::Member));
    if (form_->EditReadOnlyFields1)
        form_->EditReadOnlyFields1->setVisible(Rights.Full(TSecurityArea::Member));
    for (TDBPictureEdit* phone : {form_->HomePhoneEdit, form_->MobilePhoneEdit, form_->WorkPhoneEdit})
        if (phone && Rights.ViewOnlyMember())
            phone->SetReadOnly(true);
    // The referral and job history pages write with full referral rights on open member records;
    // the reports need the reports area.
    const bool referral = Rights.Full(TSecurityArea::Referral) && !Rights.NoMemberAccess();
    // These two pages are set before the general lock further down. For a user who may only look
    // at members but has full referral rights, that lock comes last and also takes the data
    // controls of these pages that lie under the screen.
    if (form_->ReferralPage)
        form_->ReferralPage->SetWritable(referral);
    if (form_->JobHistoryPage)
        form_->JobHistoryPage->SetWritable(referral);
    if (form_->OutputsMenu)
        form_->OutputsMenu->ReportsButton->setEnabled(Rights.AtLeastView(TSecurityArea::Reports));
    // Looking only (level 1) or not at all (level 0): no data control takes an edit.
    if (Rights.ViewOnlyMember() || Rights.NoMemberAccess())
        SetDataControlsReadOnly(true);
    IMHUpdateButtonState();
}

// Locks on two levels, the controls and the data sets behind them. findChildren searches at any
// depth and finds derived classes too, so a subclass needs no loop of its own, but a new kind of
// data control does. Controls made after the call are not reached.
void TCustORVUMemberHelperForm::SetDataControlsReadOnly(bool ReadOnly) {
    if (!form_)
        return;
    for (TDBPictureEdit* edit : form_->findChildren<TDBPictureEdit*>())
        edit->SetReadOnly(ReadOnly);
    for (TDBCheckBox* box : form_->findChildren<TDBCheckBox*>())
        box->SetReadOnly(ReadOnly);
    for (TDBComboBox* combo : form_->findChildren<TDBComboBox*>())
        combo->SetReadOnly(ReadOnly);
    for (TDBMemo* memo : form_->findChildren<TDBMemo*>())
        memo->SetReadOnly(ReadOnly);
    for (TtvnDBGrid* grid : form_->findChildren<TtvnDBGrid*>())
        grid->SetReadOnly(ReadOnly);
    for (TtvnCustomSQLDataset* dataSet : form_->AllDataSets())
        dataSet->SetReadOnly(ReadOnly);
}

// --- buttons ----------------------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHUpdateButtonState() {
    if (!form_)
        return;
    const bool active = form_->FormActive;
    form_->LabelButton->setEnabled(active);
    form_->VerifyAddressButton->setEnabled(active);
    form_->PhotoButton->setEnabled(active);
    form_->TransButton->setEnabled(active && Rights.AtLeastView(TSecurityArea::Activity));
    const TAddressVerificationSettings& settings = AddressVerification();
    form_->VerifyAddressButton->setVisible(settings.AddressEnabled || settings.DivisionEnabled);
    // Before ApplyRights has run, Rights says nothing about the user, so the buttons below keep
    // the state they have.
    if (!RightsRead)
        return;
    if (form_->bbWrkHrsRpt)
        form_->bbWrkHrsRpt->setEnabled(Rights.Full(TSecurityArea::Reports));
    form_->FindButton->setEnabled(!Rights.NoMemberAccess());
    // This only switches off. For users with more rights the five buttons keep the state they had
    // before the call.
    if (Rights.NoMemberAccess() || Rights.ViewOnlyMember())
        for (QPushButton* button :
             {form_->InsertButton, form_->DeleteButton, form_->SaveButton, form_->CancelButton, form_->RevertButton})
            button->setEnabled(false);
}

void TCustORVUMemberHelperForm::IMHPrimaryDataSourceStateChange(QObject*) {
    if (!form_)
        return;
    TDataSet* member = form_->MemberSDS.get();
    // While the first row is being inserted the data set can still count as empty, so the insert
    // state is tested as well; a new member then has its buttons too.
    const bool hasMember = member->Active() && (!member->IsEmpty() || member->State() == dsInsert);
    form_->LabelButton->setEnabled(hasMember);
    form_->TransButton->setEnabled(hasMember && Rights.AtLeastView(TSecurityArea::Activity));
    form_->VerifyAddressButton->setEnabled(hasMember && AddressVerification().AddressEnabled);
}

void TCustORVUMemberHelperForm::IMHDetailSourceStateChange(QObject*) {
    if (form_)
        form_->UpdateButtonState();
}

void TCustORVUMemberHelperForm::IMHDetailDelete() {
    if (form_)
        form_->UpdateButtonState();
}

// --- the editing lock -------------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHSetAllowEditing(bool Value) {
    // A screen whose edit button is missing or hidden has no editing lock: the call changes
    // nothing there, and UserInEdit keeps its value.
    if (!form_ || !form_->bbEdit || form_->bbEdit->isHidden())
        return;
    form_->UserInEdit = Value;
    // Disabling a group box disables all the controls inside it, so they need no handling one by
    // one. Controls outside these boxes are not touched by the lock.
    for (QGroupBox* box : {form_->gbContact, form_->gbBasic, form_->gbFinancial, form_->gbEmployment,
                           form_->gbEmploymentHistoryDetails, form_->gbORVU})
        if (box)
            box->setEnabled(Value);
}

void TCustORVUMemberHelperForm::IMHbbEditClick() { IMHSetAllowEditing(true); }

// --- search -----------------------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHAfterSearchBeforeInherited() {
    if (!form_)
        return;
    // Closed before the new member is loaded, so the dues of the member before never stand beside
    // the next one's name. IMHOpenChargeStatus opens them again after the load.
    form_->MemberChargeStatusBDS->Close();
    // Overrides waiting for a save of the member shown before go with it.
    if (IOFields)
        IOFields->SaveEnded();
    form_->NoticeMemo->AdditionalMemoNotices.clear();
    form_->NoticeMemo->AdditionalPopupNotices.clear();
}

void TCustORVUMemberHelperForm::IMHAfterSearchAfterInherited() {
    if (!form_)
        return;
    // A member just found starts locked, on screens that have the edit button; the user must press
    // it before typing.
    IMHSetAllowEditing(false);
    // Notes with unsaved changes stay open, since closing the data set would lose them.
    if (form_->MemberNoteBDS->Active() && form_->MemberNoteBDS->ChangeCount() == 0)
        form_->MemberNoteBDS->Close();
    TDataSet* member = form_->MemberSDS.get();
    if (!member->Active() || member->IsEmpty()) {
        // The panel is refreshed on this early way out as well; otherwise nothing here would make
        // it let go of the charges of the member before.
        if (form_->ChargesPanel)
            form_->ChargesPanel->IMHRefreshCurrentCharges();
        return;
    }
    // Three outcomes: with system councils on, a member's council "12" gives "12" and a blank one
    // gives "DEFAULT"; with them off the value is empty.
    if (RecordScreenHost().DoSystemCouncil()) {
        const QString council = member->FieldByName(QStringLiteral("SYSTEM_COUNCIL_ID"))->AsString();
        form_->MemberSystemCouncil = council.isEmpty() ? QStringLiteral("DEFAULT") : council;
    } else {
        form_->MemberSystemCouncil.clear();
    }
    // Opens for the new member what IMHAfterSearchBeforeInherited closed, before the charges panel
    // is refreshed.
    IMHOpenChargeStatus();
    if (form_->ChargesPanel)
        form_->ChargesPanel->IMHRefreshCurrentCharges();
    if (form_->DoHotDuesNotes) {
        // The filter goes first so that all the member's notes are loaded, and this happens before
        // the notice memo below, which takes its notes from this data set.
        form_->MemberNoteBDS->SetFiltered(false);
        IMHGetMeFreshData(*form_->MemberNoteBDS);
    }
    if (!form_->InReconcile) {
        TtvnNoticeMemo* memo = form_->NoticeMemo;
        // The first search connects the memo, which gets its database and data sets before it is
        // made active. Later searches find it active and only refresh it.
        if (!memo->Active()) {
            memo->DatabaseName = ProgramDatabaseName();
            memo->SetDataset(form_->MemberSDS.get());
            memo->SetNotesDataset(form_->MemberNoteBDS.get());
            memo->SetActive(true);
        } else {
            memo->Refresh();
        }
        if (form_->NotesHelper && form_->NotesHelper->Active())
            form_->NotesHelper->Refresh();
    }
    if (form_->MemberDivisionBDS->Active())
        form_->MemberDivisionBDS->Refresh();
    if (form_->DoPhotos)
        IMHLoadPhotoID();
    // The record has just been read, so a reload asked for earlier is no longer due at the next
    // IMHFormActivate.
    RefreshNeeded = false;
}

void TCustORVUMemberHelperForm::IMHSetFormInactive() {
    if (!form_)
        return;
    TtvnNoticeMemo* memo = form_->NoticeMemo;
    // Both lists are emptied before the refresh, so that the memo is rebuilt without them.
    memo->AdditionalMemoNotices.clear();
    memo->AdditionalPopupNotices.clear();
    if (memo->Active())
        memo->Refresh();
}

void TCustORVUMemberHelperForm::IMHAfterGetMainRecord() {
    // A load that found no member (a cleared or deleted one) leaves no member's dues on the screen.
    if (!form_)
        return;
    TDataSet* member = form_->MemberSDS.get();
    if (!member->Active() || member->IsEmpty())
        form_->MemberChargeStatusBDS->Close();
}

// --- the member's dues ------------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHOpenChargeStatus() {
    if (!form_)
        return;
    TtvnBatchSQLDataset& status = *form_->MemberChargeStatusBDS;
    // Closed before anything is tested, so a search that found no member leaves no dues open, and
    // the new key below takes effect at the next Open.
    status.Close();
    TDataSet* member = form_->MemberSDS.get();
    if (!member->Active() || member->IsEmpty())
        return;
    status.QueryParams().ParamByName(QStringLiteral("MEMBER_TABLE_ID"))
        .SetValue(member->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->Value());
    status.Open();
}

void TCustORVUMemberHelperForm::IMHLastActivityBDSCalcFields(TDataSet& DataSet) {
    DataSet.FieldByName(QStringLiteral("ActivityCodeAndDate"))
        ->SetAsString(MemberRecord::ActivityCodeAndDate(DataSet.FieldByName(QStringLiteral("ACTIVITY_CODE"))->AsString(),
                                                        DataSet.FieldByName(QStringLiteral("ACTIVITY_DATE"))->AsDate()));
}

// --- activation and close ---------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHFormActivate() {
    if (!form_)
        return;
    RecordScreenHost().KeepMemberAndDuesReconciled(form_, false, false, -1);
    // While the refresh button is disabled the flag stays set and the reload waits for a later
    // activation. It is cleared before the click, so an activation that happens during the reload
    // does not start a second one.
    if (RefreshNeeded && form_->RefreshButton->isEnabled()) {
        RefreshNeeded = false;
        form_->RefreshButtonClick();
    }
}

void TCustORVUMemberHelperForm::IMHMemberSDSBeforeEdit(TDataSet&) {
    if (form_)
        RecordScreenHost().KeepMemberAndDuesReconciled(form_, false, true, form_->CurrentMemberTableID());
}

void TCustORVUMemberHelperForm::IMHFormClose() {
    if (form_ && form_->MemberTransSDS->Active())
        form_->MemberTransSDS->Close();
}

// The helper can outlive the screen; the methods that test form_ do nothing from here on.
void TCustORVUMemberHelperForm::IMHFormDestroy() { form_ = nullptr; }

// Reached from the show as well as from the photo page's resize events. Without a picture there is
// nothing to fit.
void TCustORVUMemberHelperForm::IMHFormResize() {
    if (form_ && form_->DoPhotos && form_->PhotoID && form_->PhotoID->HasPicture())
        IMHAdjustBitmapSize();
}

// --- save -------------------------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHBeforeAllDatasetUpdates() {
    if (IOFields)
        IOFields->IMHBeforeAllDatasetUpdates();
}

void TCustORVUMemberHelperForm::IMHMakeIOCompatibleActivity() {
    if (IOFields)
        IOFields->IMHMakeIOCompatibleActivity();
}

// Belongs inside the save, ahead of IMHApplyAllDatasetUpdates, so that the overrides are committed
// together with the field changes they explain.
void TCustORVUMemberHelperForm::IMHWriteFieldChangeOverrides() {
    if (IOFields)
        IOFields->WritePendingOverrides();
}

void TCustORVUMemberHelperForm::IMHApplyAllDatasetUpdates() {
    // The save was committed, with the overrides that waited for it.
    if (IOFields)
        IOFields->SaveEnded();
    // A saved member is locked again; the next change needs another press of the edit button.
    IMHSetAllowEditing(false);
}

void TCustORVUMemberHelperForm::IMHSaveButtonClick() {
    IMHSaveNonDatasetAssistantChanges();
    if (form_)
        form_->UpdateButtonState();
}

void TCustORVUMemberHelperForm::IMHSaveNonDatasetAssistantChanges() {}

void TCustORVUMemberHelperForm::IMHRevertButtonClick() {
    // The waiting overrides belong to changes that are being thrown away; left in place, they
    // could be written with the next save. Cancel below does the same for the same reason.
    if (IOFields)
        IOFields->SaveEnded();
    if (form_)
        form_->UpdateButtonState();
}

void TCustORVUMemberHelperForm::IMHCancelButtonClick() {
    if (IOFields)
        IOFields->SaveEnded();
    if (form_)
        form_->UpdateButtonState();
}

void TCustORVUMemberHelperForm::IMHAddDatasetsToAuditedList() {
    if (!form_)
        return;
    // The list gets plain pointers, so its entries are good only as long as the screen's data sets
    // live. Nothing looks for entries already present: a second call would list each data set
    // twice.
    form_->AuditedDataSetList.append({QStringLiteral("MemberSDS"), form_->MemberSDS.get()});
    form_->AuditedDataSetList.append({QStringLiteral("MemberUnionBDS"), form_->MemberUnionBDS.get()});
    form_->AuditedDataSetList.append({QStringLiteral("MemberOtherBDS"), form_->MemberOtherBDS.get()});
}

// --- new member -------------------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHGetNewMember(int CurrentMTID) {
    if (!form_)
        return;
    TORVUExpMemberForm& screen = *form_;
    // The destructor runs on each way out of the method, also when the entry or a reload throws,
    // so the buttons are brought up to date and the grid view is left in every case.
    struct Always {
        TORVUExpMemberForm& screen;
        ~Always() {
            screen.UpdateButtonState();
            if (screen.cbGridView && screen.cbGridView->isChecked())
                screen.cbGridView->setChecked(false);
        }
    } always{screen};
    const TNewMemberEntry& entry = NewMemberEntryHook();
    if (!entry) {
        // The plain insert: the new row stays on the screen, open for typing, and its one-to-one
        // satellites are kept (their defaults alone would count as no change and be dropped).
        for (TDataSet* satellite : {static_cast<TDataSet*>(screen.MemberCustomBDS.get()),
                                    static_cast<TDataSet*>(screen.MemberUnionBDS.get()),
                                    static_cast<TDataSet*>(screen.MemberOtherBDS.get())})
            if (satellite->State() == dsInsert)
                satellite->Post();
        IMHSetAllowEditing(true);
        return;
    }
    // The entry fills in the new member's key through this reference; it is read only when the
    // entry was confirmed.
    int newMember = 0;
    bool confirmed = false;
    {
        // Keeps the bound controls from following the rows while the entry works. The block ends
        // before the post and the reload, so the controls are live again for them.
        TControlsDisabled quiet(*screen.MemberSDS);
        confirmed = entry(screen, newMember);
    }
    if (confirmed) {
        // The order matters: the edit is posted, then written to the database, and only then can
        // the member be read back by key. With newMember 5012, the record "5012" is loaded.
        screen.MainDatasetAssistant.Post();
        screen.MainDatasetAssistant.ApplyUpdates();
        screen.GetMemberRecord(QString::number(newMember));
        IMHSetAllowEditing(true);
        return;
    }
    // Drops the new rows and goes back to where the user was. If member 77 was shown and the
    // cancel left another row current, 77 is loaded again; if 77 is still current, the reload is
    // spared; if no member was shown, the screen is emptied with "NONE".
    screen.MainDatasetAssistant.Cancel();
    if (CurrentMTID == MemberRecord::kNoMemberShown)
        screen.GetMemberRecord(QStringLiteral("NONE"));
    else if (screen.CurrentMemberTableID() != CurrentMTID)
        screen.GetMemberRecord(QString::number(CurrentMTID));
    IMHSetAllowEditing(false);
}

// --- pages, grid view and search ------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHMainPageControlChange() {
    if (!form_)
        return;
    QWidget* page = form_->MainPageControl->currentWidget();
    // The column goes back to 490 pixels each time the notes page comes to the front, also when
    // the user had dragged it to another width.
    if (page == form_->NoteSheet && form_->NotesGrid)
        form_->NotesGrid->setColumnWidth(form_->NotesGrid->ColumnOfFieldName(QStringLiteral("NOTE")), 70 * 7);
}

void TCustORVUMemberHelperForm::IMHcbGridViewClick() {
    if (!form_ || !form_->cbGridView)
        return;
    TORVUExpMemberForm& screen = *form_;
    // Pending changes are saved first, since switching the view exchanges the rows in MemberSDS.
    if (screen.SaveButton->isEnabled())
        screen.SaveButtonClick(screen.SaveButton);
    // Taken after the save, and before QueryCBClick changes the rows on display, so it names the
    // member the user was on.
    const int remembered = screen.CurrentMemberTableID();
    const bool grid = screen.cbGridView->isChecked();
    // setChecked() does not emit clicked(), so the click handler is called by hand on the next
    // line.
    screen.QueryCB->setChecked(grid);
    screen.QueryCBClick();
    screen.NoticePanel->setVisible(!grid);
    screen.DeleteButton->setVisible(!grid);
    // Into the grid, the member is looked up among the rows already there; back to the single
    // view, the record is loaded by its key. If no member was shown, nothing is loaded.
    if (grid)
        screen.MemberSDS->Locate(QStringLiteral("MEMBER_TABLE_ID"), remembered);
    else if (remembered != MemberRecord::kNoMemberShown)
        screen.GetMemberRecord(QString::number(remembered));
}

void TCustORVUMemberHelperForm::IMHGridFind() {
    if (!form_)
        return;
    TtvnDBLookupDlg* dialog = form_->DefaultSearchDialog;
    if (!dialog)
        return;
    const TSearchAction action = dialog->SearchAction;
    const TAfterSearchEvent after = dialog->OnAfterRecordSelection;
    // The dialog is the screen's ordinary search dialog, borrowed here with other settings. The
    // destructor puts them back even when Execute throws; otherwise the next ordinary search would
    // only move within the grid.
    struct Restore {
        TtvnDBLookupDlg* dialog;
        TSearchAction action;
        TAfterSearchEvent after;
        ~Restore() {
            dialog->SearchAction = action;
            dialog->OnAfterRecordSelection = after;
        }
    } restore{dialog, action, after};
    // The dialog must not load the chosen member by itself, as that would replace the grid's rows;
    // the handler below moves to the row instead.
    dialog->SearchAction = saDoNothing;
    dialog->OnAfterRecordSelection = [this](QObject* sender, TDataSet& chosen) {
        IMHTableViewAfterRecordSelection(sender, chosen);
    };
    dialog->Execute();
}

void TCustORVUMemberHelperForm::IMHTableViewAfterRecordSelection(QObject*, TDataSet& DataSet) {
    if (!form_ || !form_->cbGridView || !form_->cbGridView->isChecked())
        return;
    // The dialog can find members that the grid's present selection leaves out. Locate looks only
    // in the grid's own rows, so such a member is reported instead of the cursor silently staying
    // put. A result without the key field is treated the same way.
    TField* key = DataSet.FindField(QStringLiteral("MEMBER_TABLE_ID"));
    if (!key || !form_->MemberSDS->Locate(QStringLiteral("MEMBER_TABLE_ID"), key->AsInteger()))
        throw EDatabaseError(QStringLiteral("This member is not part of the currently selected group of records. "
                                            "Please check any filters you may have set."));
}

void TCustORVUMemberHelperForm::IMHMainGridDblClick() {
    if (!form_ || !form_->cbGridView || !form_->MemberSDS->Active() || form_->MemberSDS->IsEmpty())
        return;
    // The box is cleared first because IMHcbGridViewClick reads it to learn which view to go to.
    // It then loads the member of the row that was double-clicked.
    form_->cbGridView->setChecked(false);
    IMHcbGridViewClick();
}

void TCustORVUMemberHelperForm::IMHcbMultiSelectClick() {
    if (form_ && form_->cbMultiSelect)
        form_->MainGrid->setSelectionMode(form_->cbMultiSelect->isChecked() ? QAbstractItemView::ExtendedSelection
                                                                             : QAbstractItemView::SingleSelection);
}

// The result can be null when the screen has no page of that name, so callers test it.
TtvnPageListItem* TCustORVUMemberHelperForm::IMHGetPageAssistantPageByName(TtvnPageAssistant& Assistant,
                                                                           const QString& TabSheetName) {
    return Assistant.PageItemByName(TabSheetName);
}

void TCustORVUMemberHelperForm::IMHGetMeFreshData(TDataSet& DataSet) {
    // Set before the open or refresh, so that it already applies to the rows fetched by it. Other
    // kinds of data set have no such switch and go straight on.
    if (auto* client = dynamic_cast<TClientDataSet*>(&DataSet))
        client->FetchOnDemand = true;
    if (DataSet.Active())
        DataSet.Refresh();
    else
        DataSet.Open();
}

void TCustORVUMemberHelperForm::MemberSearchDlgAfterRecordSelection(QObject*, TDataSet& DataSet) {
    auto text = [&](const char* name) {
        TField* field = DataSet.FindField(QString::fromLatin1(name));
        return field ? field->AsString() : QString();
    };
    // 0 stands for a search result without the key field. The text made below reads like "Last,
    // First M (123)"; a field that is missing counts as empty, and the separators around it stay.
    TargetMTID = DataSet.FindField(QStringLiteral("MEMBER_TABLE_ID"))
                     ? DataSet.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger()
                     : 0;
    TargetNameSSN = text("Last_Name") + QStringLiteral(", ") + text("First_Name") + u' ' + text("MI") +
                    QStringLiteral(" (") + text("MEMBER_ID") + u')';
}

void TCustORVUMemberHelperForm::IMHMemberBDSProviderGetDataSetProperties() {
    if (!form_)
        return;
    // Changes of the member row are written to MEMBER only (not to the joined paid-through row).
    TTableList& tables = form_->MemberSDS->TableList();
    // The table list must be set up before the loop, which can only mark entries that exist.
    // "MEMBER" and "member" both stay writable; a table of any other name is ignored on writing.
    form_->MemberSDS->InitTables();
    for (int i = 0; i < tables.Count(); ++i)
        tables.Items(i)->IgnoreTable = tables.Items(i)->TableName.compare(QLatin1String("MEMBER"), Qt::CaseInsensitive) != 0;
}

// --- new rows ---------------------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHMemberSDSNewRecord(TDataSet& DataSet) {
    // These flags start as "F" and not blank; a column the query does not select is skipped by
    // SetText.
    for (const char* name : {"INACTIVE_RECORD", "NO_MAIL", "PAYROLL_DEDUCTION"})
        SetText(DataSet, name, QStringLiteral("F"));
}

void TCustORVUMemberHelperForm::IMHMemberSDSAfterInsert(TDataSet& DataSet) {
    SetText(DataSet, "PAYROLL_DEDUCTION", QStringLiteral("F"));
}

void TCustORVUMemberHelperForm::IMHMemberOtherBDSNewRecord(TDataSet& DataSet) {
    SetText(DataSet, "BAD_ADDRESS", QStringLiteral("F"));
}

void TCustORVUMemberHelperForm::IMHMemberPhoneBDSAfterInsert(TDataSet& DataSet) {
    // Ties the new phone row to the member shown. With no member shown the key is left unset.
    if (form_ && form_->CurrentMemberTableID() != MemberRecord::kNoMemberShown)
        DataSet.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(form_->CurrentMemberTableID());
}

void TCustORVUMemberHelperForm::IMHMemberPhoneBDSBeforePost(TDataSet& DataSet) {
    TField* type = DataSet.FieldByName(QStringLiteral("PHONE_TYPE"));
    TField* number = DataSet.FieldByName(QStringLiteral("PHONE_NUMBER"));
    // Trimmed before the test, so a number made only of blanks counts as missing. The exception is
    // raised before the post, so an incomplete row is not stored.
    type->SetAsString(type->AsString().trimmed());
    number->SetAsString(number->AsString().trimmed());
    if (type->AsString().isEmpty() || number->AsString().isEmpty())
        throw EDatabaseError(QStringLiteral("Phone type and phone number are required fields."));
}

void TCustORVUMemberHelperForm::IMHMemberRelationBDSAfterInsert(TDataSet& DataSet) {
    auto* relations = dynamic_cast<TtvnCustomSQLDataset*>(&DataSet);
    // When the data set's first table has a generator, the key comes from there, and a number
    // drawn here would be a second one. Only without one is the next number taken from the data
    // module; if that is absent too, the key stays unset.
    if (relations && relations->TableList().Count() > 0 && relations->EffectiveTableGeneratorType(0) != gtNoGenerator)
        return;
    if (TDataForm* data = DataForm())
        DataSet.FieldByName(QStringLiteral("MEMBER_RELATION_TABLE_ID"))
            ->SetAsInteger(data->GenerateNextTableID(QStringLiteral("MEMBER_RELATION_TABLE_ID"), 1));
}

void TCustORVUMemberHelperForm::IMHMemberNoteBDSOnNewRecord(TDataSet& DataSet) {
    SetText(DataSet, "PRIORITY", QStringLiteral("F"));
    SetText(DataSet, "HOT", QStringLiteral("F"));
    if (TField* date = DataSet.FindField(QStringLiteral("NOTE_DATE")))
        date->SetAsDateTime(QDateTime::currentDateTime());
    TDataForm* data = DataForm();
    // The key and the staff code both come from the data module. Without it the note keeps its
    // flags and date but gets neither.
    if (data) {
        DataSet.FieldByName(QStringLiteral("NOTE_TABLE_ID"))
            ->SetAsInteger(data->GenerateNextTableID(QStringLiteral("NOTE_TABLE_ID"), 1));
        SetText(DataSet, "STAFF_CODE", data->CurrentUserID());
    }
    if (form_ && form_->CurrentMemberTableID() != MemberRecord::kNoMemberShown)
        DataSet.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(form_->CurrentMemberTableID());
}

// --- check boxes ------------------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHGenericHandleNoValueCheckboxClick(QObject* Sender) {
    // A sender that is null or not a check box gives null here and is ignored. A box standing in
    // the third state, neither on nor off, is set to off.
    auto* box = qobject_cast<QCheckBox*>(Sender);
    if (box && box->checkState() == Qt::PartiallyChecked)
        box->setCheckState(Qt::Unchecked);
}

void TCustORVUMemberHelperForm::IMHAnyDBCheckBox4Click(QObject* Sender) { IMHGenericHandleNoValueCheckboxClick(Sender); }

// --- the photo page ---------------------------------------------------------------------------------

void TCustORVUMemberHelperForm::IMHLoadPhotoID() {
    if (!form_ || !form_->PhotoID)
        return;
    Thumb = form_->SmallImage;
    TDataSet& member = *form_->MemberSDS;
    // The order is the order of preference. Member ID 123 with card 456 gives 123.jpg, 123.bmp,
    // 456.bmp, 456.jpg, and the first file that exists is used.
    QStringList names;
    // An enciphered office keeps only masked numbers, which many members share: they name no photo.
    if (!RecordScreenHost().EncryptedSSN())
        names << member.FieldByName(QStringLiteral("MEMBER_ID"))->AsString() + QStringLiteral(".jpg")
              << member.FieldByName(QStringLiteral("MEMBER_ID"))->AsString() + QStringLiteral(".bmp");
    const QString card = member.FieldByName(QStringLiteral("CARD_NUMBER"))->AsString();
    if (!MemberRecord::IsSharedCardNumber(card))
        names << card + QStringLiteral(".bmp") << card + QStringLiteral(".jpg");
    QImage picture;
    for (const QString& name : names) {
        QString baseName;
        // A blank member ID or card number would give the bare name ".jpg" or ".bmp", which
        // belongs to nobody; the test for a leading dot skips it.
        if (!PhotoFileBaseName(name, baseName) || baseName.startsWith(u'.'))
            continue;
        const QString path = form_->PhotoPath + u'/' + baseName;
        if (!QFileInfo::exists(path))
            continue;
        // The search ends at the first file that exists, even if it cannot be read as an image.
        // The picture is then null, and the label for a missing photo is shown.
        picture = QImageReader(path).read();
        break;
    }
    // Set even when no file was found: the null picture removes the photo of the member shown
    // before.
    form_->PhotoID->SetPicture(picture);
    if (Thumb)
        Thumb->SetPicture(picture);
    if (form_->NoValidPhotoLabel)
        form_->NoValidPhotoLabel->setVisible(picture.isNull());
    // The box is fitted again only when the picture's size differs from the last one; changes of
    // the page's own size come in through IMHFormResize.
    if (!picture.isNull() && (picture.width() != form_->LastPicWidth || picture.height() != form_->LastPicHeight)) {
        IMHAdjustBitmapSize();
        form_->LastPicWidth = picture.width();
        form_->LastPicHeight = picture.height();
    }
}

void TCustORVUMemberHelperForm::IMHAdjustBitmapSize() {
    if (!form_ || !form_->PhotoID || !form_->PhotoIDTabSheet)
        return;
    // 50 pixels at 96 dots per inch, scaled to the screen: 75 at 144, and 62.5 rounded to 63 at
    // 120.
    const int margin = qRound(50.0 * form_->PixelsPerInch() / 96);
    // On a page narrower than the margin the difference would be negative, for example 40 - 50 =
    // -10; the lower bound of 1 keeps the box a valid size.
    FitImageToBox(qMax(1, form_->PhotoIDTabSheet->width() - margin), qMax(1, form_->PhotoIDTabSheet->height() - margin),
                  form_->PhotoID);
    // The box lies in the middle of the page, the margin shared on both sides.
    form_->PhotoID->move(form_->PhotoID->pos() + QPoint(margin / 2, margin / 2));
}
