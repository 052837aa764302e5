/*
 * Runs the member screen: it creates the member data set and its satellite and detail sets, ties
 * the details to the member on display, and binds the laid-out controls to them. Most events run
 * the inherited handler and then the matching method of Helper, though a few put Helper first or
 * around it, so the order inside each override matters. The constructor builds data sets, event
 * hooks and then Helper; FormCreate binds pages and buttons, and FormShow fills in what needs a
 * database. Searching, saving, deleting and stepping through members come back to MemberSDS and
 * the member table ID it shows. The destructor takes the links apart in a fixed order, because
 * controls, sources and hooks point at data sets that go with the screen.
 */
#include "records/member/ORVUExpMemberForm.h"
#include "records/member/MemberLookupDisplay.h"
#include "records/member/MemberWebPage.h"

#include "records/features/MemberFormFeatures.h"
#include "framework/registry/FormClassRegistry.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include <QLayout>
#include <QTableWidget>
#include "db/access/NoBDE.h"
#include "records/dialogs/MPDFieldAuditHistoryDlg.h"
#include "records/dialogs/MemberAuditHistoryDlg.h"
#include "records/dialogs/MemberDialogs.h"
#include "records/dialogs/MemberReportCodeDlg.h"
#include "records/entry/RecordScreenHost.h"
#include "db/connection/ProgramDatabaseName.h"

#include "components/edits/DBPictureEdit.h"
#include "components/edits/tvnNoticeMemo.h"
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/forms/FormDataComponents.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "components/assistants/MasterParamsLink.h"
#include "records/controls/DBControls.h"
#include "records/deletion/MemberDelete.h"
#include "records/deletion/MemberDeletion.h"
#include "records/entry/AddressCorrector.h"
#include "records/entry/RecordScreenHost.h"
#include "records/helper/ORVUMemberHelperForm.h"
#include "records/member/MemberHoursPage.h"
#include "records/member/MemberJobHistoryPage.h"
#include "records/member/MemberOutputsMenu.h"
#include "records/outputs/MemberOutputs.h"
#include "records/member/MemberReferralPage.h"
#include "records/member/MemberEntryMasks.h"
#include "records/member/MemberRecord.h"
#include "records/controls/SpareFieldBoxes.h"
#include "records/helper/CustomFieldColumns.h"
#include "records/member/MemberOrganizingPage.h"
#include "records/districts/MemberDistricts.h"
#include "records/notes/tvnNotesHelper.h"
#include "records/options/RecordsOptions.h"
#include "shell/datamodule/data.h"
#include "shell/lookup/LookupDataModule.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {
// Evaluated once, during static initialization, so ProgramDatabaseName() has to be able to answer
// that early, and a name that changes later does not reach the data sets made with this one.
const QString kDatabase = ProgramDatabaseName();

// Returns a closed, writable set owned by the caller. Callers add SetReadOnly or SetAllowDeletes
// themselves. The name matters, since CreateDataSets registers each set from AllDataSets under it.
std::unique_ptr<TtvnBatchSQLDataset> MakeBatch(const QString& name, const QStringList& sql) {
    auto dataSet = std::make_unique<TtvnBatchSQLDataset>();
    dataSet->SetName(name);
    dataSet->SetDatabaseName(kDatabase);
    dataSet->SetSQL(sql);
    return dataSet;
}

// The result is a raw pointer held in a member of the screen, and the destructor deletes it. A
// source added here therefore needs a place in that deletion list, and in the registration list at
// the end of CreateDataSets.
TtvnDataSource* MakeSource(TDataSet* dataSet, const QString& name) {
    auto* source = new TtvnDataSource(dataSet);
    source->SetName(name);
    return source;
}
}  // namespace

// The event hooks are wired before Helper exists. That works because the lambdas reach Helper
// through this when they fire, but no data set may be opened or edited until the constructor has
// made Helper.
TORVUExpMemberForm::TORVUExpMemberForm(QWidget* owner) : TCustomOVMemberFormNew(owner) {
    CreateDataSets();
    WireDataSetEvents();
    Helper = std::make_unique<TORVUMemberHelperForm>();
    NotesHelper = new TtvnNotesHelper(this);
    NotesHelper->setObjectName(QStringLiteral("NotesHelper"));
}

TORVUExpMemberForm::~TORVUExpMemberForm() {
    // The portal account editor follows the member data source, which goes with this screen.
    delete WebUserEditor;
    // Cleared at once, because the teardown that follows can still run code of this class, and
    // MainPageControlChange tests this pointer.
    WebUserEditor = nullptr;
    // The audit hooks sit in front of this screen's data sets, which go with its members.
    RemoveAuditHooks();
    // Helper gets its closing call while the data sets, sources and controls are all still there.
    if (Helper)
        Helper->IMHFormDestroy();
    // Controls let go of their sources before the sources are deleted below. The notice memo holds
    // data sets directly, so it is switched off first and then loses both of them.
    DetachDataControls();
    NoticeMemo->SetActive(false);
    NoticeMemo->SetDataset(nullptr);
    NoticeMemo->SetNotesDataset(nullptr);
    // Each link refers to a detail set and to PrimaryDataSource, so the links go before any source
    // or data set does.
    detailLinks_.clear();
    for (TtvnDataSource* source : {MemberUnionSource, MemberOtherSource, MemberCustomSource, MemberPhoneSource,
                                   MemberRelationSource, MemberNoteSource, MemberCodeSource, MemberDivisionSource,
                                   MemberChargeStatusSource, MemberTransSource, LastActivitySource})
        delete source;
    // PrimaryDataSource is not in the deletion list above. It is unhooked from MemberSDS instead,
    // so that it does not point at a data set that is about to be destroyed.
    PrimaryDataSource->SetDataSet(nullptr);
}

// Builds every set closed, with its SQL, then the sources, then registers both by name. The order
// is fixed: a source needs its data set, and registration reads the names given earlier.
void TORVUExpMemberForm::CreateDataSets() {
    MemberSDS = MakeBatch(QStringLiteral("MemberSDS"), MemberRecord::MemberSelect());
    // A member is not deleted as a row of this set. DeleteButtonClick goes through TMemberDeletion
    // instead.
    MemberSDS->SetAllowDeletes(false);
    MemberUnionBDS = MakeBatch(QStringLiteral("MemberUnionBDS"), MemberRecord::DetailSelect(QStringLiteral("MEMBER_UNION")));
    MemberOtherBDS = MakeBatch(QStringLiteral("MemberOtherBDS"), MemberRecord::DetailSelect(QStringLiteral("MEMBER_OTHER")));
    MemberCustomBDS =
        MakeBatch(QStringLiteral("MemberCustomBDS"), MemberRecord::DetailSelect(QStringLiteral("MEMBER_CUSTOM")));
    MemberPhoneBDS = MakeBatch(QStringLiteral("MemberPhoneBDS"), MemberRecord::DetailSelect(QStringLiteral("MEMBER_PHONE")));
    MemberRelationBDS =
        MakeBatch(QStringLiteral("MemberRelationBDS"), MemberRecord::DetailSelect(QStringLiteral("MEMBER_RELATION")));
    MemberNoteBDS = MakeBatch(QStringLiteral("MemberNoteBDS"), MemberRecord::DetailSelect(QStringLiteral("MEMBER_NOTE")));
    MemberCodeSDS = std::make_unique<TtvnSQLDataSet>();
    MemberCodeSDS->SetName(QStringLiteral("MemberCodeSDS"));
    MemberCodeSDS->SetDatabaseName(kDatabase);
    MemberCodeSDS->SetSQL(MemberRecord::DetailSelect(QStringLiteral("MEMBER_CODE")));
    // Report codes are written by their own dialog, never through this screen.
    MemberCodeSDS->SetReadOnly(true);
    // Holds the order used by the previous and next buttons. It has no data source and is not in
    // AllDataSets, so it is neither registered nor linked to the member shown; MoveInSequence
    // opens it on first use.
    MemberSequenceBDS = MakeBatch(QStringLiteral("MemberSequenceBDS"), {MemberRecord::SequenceSelect()});
    MemberSequenceBDS->SetReadOnly(true);
    // The dues data sets read procedures: nothing of them is written from this screen.
    MemberChargeStatusBDS = MakeBatch(QStringLiteral("MemberChargeStatusBDS"), MemberRecord::ChargeStatusSelect());
    MemberChargeStatusBDS->SetReadOnly(true);
    // Periods as "mm/yyyy" and fees as money, also in the (read-only) edits.
    MemberChargeStatusBDS->AfterOpen = [](TDataSet& ds) {
        // Names the result set lacks are passed over, so a procedure returning fewer columns does
        // not fail here. A date in March 2024 reads 03/2024 and a fee of 125.5 reads $125.50.
        auto format = [&ds](std::initializer_list<const char*> names, const QString& pattern) {
            for (const char* name : names)
                if (TField* field = ds.FindField(QString::fromLatin1(name))) {
                    field->SetDisplayFormat(pattern);
                    field->SetEditFormat(pattern);
                }
        };
        format({"DUES_PAID_THRU_DATE", "WORK_PAID_THRU_DATE"}, QStringLiteral("mm/yyyy"));
        format({"INIT_OWED", "INIT_PAID", "DIFF_OWED", "DIFF_PAID", "PRIOR_INIT_PAID"}, QStringLiteral("$0.00"));
        // The controls took their text when the data set opened, before these formats.
        ds.Resync();
    };
    MemberTransSDS = std::make_unique<TtvnSQLDataSet>();
    MemberTransSDS->SetName(QStringLiteral("MemberTransSDS"));
    MemberTransSDS->SetDatabaseName(kDatabase);
    MemberTransSDS->SetSQL(MemberRecord::PaymentHistorySelect());
    MemberTransSDS->SetReadOnly(true);
    // The history lists the day of each transaction and its amount in money.
    MemberTransSDS->AfterOpen = [](TDataSet& ds) {
        // Both fields are looked up with FindField, so a missing column leaves the rest working.
        // An amount of 1234.5 shows as 1,234.50.
        if (TField* day = ds.FindField(QStringLiteral("TRANSACTION_DATE")))
            day->SetDisplayFormat(QStringLiteral("mm/dd/yyyy"));
        if (TField* amount = ds.FindField(QStringLiteral("PAYMENT_AMOUNT")))
            amount->SetDisplayFormat(QStringLiteral("#,##0.00"));
        // Makes the controls read their text again, now with the formats set above.
        ds.Resync();
    };
    LastActivityBDS = MakeBatch(QStringLiteral("LastActivityBDS"), MemberRecord::LastActivitySelect());
    LastActivityBDS->SetReadOnly(true);
    // This field is not read from the query. The OnCalcFields hook set in WireDataSetEvents fills
    // it through Helper, with room for 50 characters, and it has to be added before the set opens.
    LastActivityBDS->AddField<TStringField>(QStringLiteral("ActivityCodeAndDate"), fkCalculated)->SetSize(50);

    // PrimaryDataSource already exists at this point, unlike the eleven sources made below, and
    // takes MemberSDS as its data set.
    PrimaryDataSource->SetDataSet(MemberSDS.get());
    MemberUnionSource = MakeSource(MemberUnionBDS.get(), QStringLiteral("MemberUnionSource"));
    MemberOtherSource = MakeSource(MemberOtherBDS.get(), QStringLiteral("MemberOtherSource"));
    MemberCustomSource = MakeSource(MemberCustomBDS.get(), QStringLiteral("MemberCustomSource"));
    MemberPhoneSource = MakeSource(MemberPhoneBDS.get(), QStringLiteral("MemberPhoneSource"));
    MemberRelationSource = MakeSource(MemberRelationBDS.get(), QStringLiteral("MemberRelationSource"));
    MemberNoteSource = MakeSource(MemberNoteBDS.get(), QStringLiteral("MemberNoteSource"));
    MemberCodeSource = MakeSource(MemberCodeSDS.get(), QStringLiteral("MemberCodeSource"));
    MemberDivisionSource = MakeSource(MemberDivisionBDS.get(), QStringLiteral("MemberDivisionSource"));
    MemberChargeStatusSource = MakeSource(MemberChargeStatusBDS.get(), QStringLiteral("MemberChargeStatusSource"));
    MemberTransSource = MakeSource(MemberTransSDS.get(), QStringLiteral("MemberTransSource"));
    LastActivitySource = MakeSource(LastActivityBDS.get(), QStringLiteral("LastActivitySource"));

    TFormDataComponents& components = TFormDataComponents::Of(this);
    // Registers each set under the name it was given above, so that it can be found by that name;
    // two sets with one name would clash here.
    for (TtvnCustomSQLDataset* dataSet : AllDataSets())
        components.AddDataSet(dataSet->Name(), dataSet);
    for (TtvnDataSource* source : {PrimaryDataSource, MemberUnionSource, MemberOtherSource, MemberCustomSource,
                                   MemberPhoneSource, MemberRelationSource, MemberNoteSource, MemberCodeSource,
                                   MemberDivisionSource, MemberChargeStatusSource, MemberTransSource,
                                   LastActivitySource}) {
        // Each source is recorded twice: by name among the form's components, and through
        // AddDataSource with the form itself.
        components.AddDataSource(source->Name(), source);
        AddDataSource(source);
    }
}

// Hands out plain pointers; the screen keeps ownership, so a caller must not hold them past its
// lifetime. MemberSequenceBDS is left out, so whatever walks this list does not touch the previous
// and next order.
std::vector<TtvnCustomSQLDataset*> TORVUExpMemberForm::AllDataSets() const {
    return {MemberSDS.get(),      MemberUnionBDS.get(), MemberOtherBDS.get(),    MemberCustomBDS.get(),
            MemberPhoneBDS.get(), MemberRelationBDS.get(), MemberNoteBDS.get(), MemberCodeSDS.get(),
            MemberDivisionBDS.get(), MemberChargeStatusBDS.get(), MemberTransSDS.get(), LastActivityBDS.get()};
}

// Routes data set events to Helper and makes nine detail sets follow the member. The dues status
// and division sets are not among the nine, so they do not get their Member_Table_ID from a link
// made here.
void TORVUExpMemberForm::WireDataSetEvents() {
    MemberSDS->OnNewRecord = [this](TDataSet& ds) { Helper->IMHMemberSDSNewRecord(ds); };
    MemberSDS->AfterInsert = [this](TDataSet& ds) { Helper->IMHMemberSDSAfterInsert(ds); };
    MemberSDS->BeforeEdit = [this](TDataSet& ds) { Helper->IMHMemberSDSBeforeEdit(ds); };
    MemberOtherBDS->OnNewRecord = [this](TDataSet& ds) { Helper->IMHMemberOtherBDSNewRecord(ds); };
    MemberPhoneBDS->AfterInsert = [this](TDataSet& ds) { Helper->IMHMemberPhoneBDSAfterInsert(ds); };
    MemberPhoneBDS->BeforePost = [this](TDataSet& ds) { Helper->IMHMemberPhoneBDSBeforePost(ds); };
    MemberRelationBDS->AfterInsert = [this](TDataSet& ds) { Helper->IMHMemberRelationBDSAfterInsert(ds); };
    MemberNoteBDS->OnNewRecord = [this](TDataSet& ds) { Helper->IMHMemberNoteBDSOnNewRecord(ds); };
    LastActivityBDS->OnCalcFields = [this](TDataSet& ds) { Helper->IMHLastActivityBDSCalcFields(ds); };
    // The buttons are brought up to date before Helper hears of the change, so Helper can still
    // adjust them afterwards. UpdateButtonState also calls Helper, which means one state change
    // reaches it by two routes.
    PrimaryDataSource->OnStateChange = [this](TDataSource&) {
        UpdateButtonState();
        Helper->IMHPrimaryDataSourceStateChange(nullptr);
    };
    // The six sources whose sets can be edited here report their state. The sources for codes,
    // dues, payment history and last activity read from read-only sets and have no hook.
    for (TtvnDataSource* source :
         {MemberUnionSource, MemberOtherSource, MemberCustomSource, MemberPhoneSource, MemberRelationSource, MemberNoteSource})
        source->OnStateChange = [this](TDataSource&) { Helper->IMHDetailSourceStateChange(nullptr); };
    // The satellites and detail rows follow the member shown.
    for (TtvnCustomSQLDataset* detail : {static_cast<TtvnCustomSQLDataset*>(MemberUnionBDS.get()),
                                         static_cast<TtvnCustomSQLDataset*>(MemberOtherBDS.get()),
                                         static_cast<TtvnCustomSQLDataset*>(MemberCustomBDS.get()),
                                         static_cast<TtvnCustomSQLDataset*>(MemberPhoneBDS.get()),
                                         static_cast<TtvnCustomSQLDataset*>(MemberRelationBDS.get()),
                                         static_cast<TtvnCustomSQLDataset*>(MemberNoteBDS.get()),
                                         static_cast<TtvnCustomSQLDataset*>(MemberCodeSDS.get()),
                                         static_cast<TtvnCustomSQLDataset*>(MemberTransSDS.get()),
                                         static_cast<TtvnCustomSQLDataset*>(LastActivityBDS.get())})
        detailLinks_.push_back(
            std::make_unique<TMasterParamsLink>(*detail, PrimaryDataSource, QStringList{QStringLiteral("Member_Table_ID")}));
}

// --- creation and show -----------------------------------------------------------------------------

void TORVUExpMemberForm::BindLayout() {
    // The table list is filled by InitTables and has to exist before the loop. MEMBER, in any
    // letter case, gets a generator for new keys; each other table in the query is ignored, so
    // saving writes MEMBER alone from this set.
    MemberSDS->InitTables();
    for (int i = 0; i < MemberSDS->TableList().Count(); ++i) {
        TTableListItem& item = *MemberSDS->TableList().Items(i);
        if (item.TableName.compare(QLatin1String("MEMBER"), Qt::CaseInsensitive) == 0)
            item.SetGeneratorType(gtPositiveGenerator);
        else
            item.IgnoreTable = true;
    }
    // The first table in the relation query gets a generator for new rows. The count test keeps an
    // empty list from being indexed.
    MemberRelationBDS->InitTables();
    if (MemberRelationBDS->TableList().Count() > 0)
        MemberRelationBDS->TableList().Items(0)->SetGeneratorType(gtPositiveGenerator);

    // Makes MemberSDS the master and lists the details that are saved and canceled with it. A set
    // that is not added here takes no part when the assistant posts, applies or cancels.
    MainDatasetAssistant.SetDataset(MemberSDS.get());
    // The four actions shared by all the details. The custom, union and other sets add daInsert,
    // so they take part in inserting a member as well; notes, phones and relations do not get a
    // row merely because a member is inserted.
    const TtvnDatasetActions writes{daPost, daCancel, daApplyUpdates, daCancelUpdates};
    MainDatasetAssistant.AddDetail(MemberNoteBDS.get(), writes);
    MainDatasetAssistant.AddDetail(MemberCustomBDS.get(), writes | daInsert);
    MainDatasetAssistant.AddDetail(MemberUnionBDS.get(), writes | daInsert);
    MainDatasetAssistant.AddDetail(MemberOtherBDS.get(), writes | daInsert);
    MainDatasetAssistant.AddDetail(MemberPhoneBDS.get(), writes);
    MainDatasetAssistant.AddDetail(MemberRelationBDS.get(), writes);

    // Each page names the data sets it needs. A set can belong to several pages, as
    // MemberCustomBDS does on the basic, spare and local pages, so a control moved to another page
    // may need its set added to that page too.
    MainPageAssistant.SetPageControl(MainPageControl);
    TtvnPageListItem& basic = MainPageAssistant.AddPage(TabSheet1);
    basic.DefaultPage = true;
    basic.DetailDatasets = {MemberPhoneBDS.get(), MemberCustomBDS.get(), MemberOtherBDS.get(), MemberUnionBDS.get()};
    // Tabs other than the basic one may be absent from the layout, so each is tested before its
    // page is added.
    if (Sparetab)
        MainPageAssistant.AddPage(Sparetab).DetailDatasets = {MemberCustomBDS.get()};
    if (LocalTab)
        MainPageAssistant.AddPage(LocalTab).DetailDatasets = {MemberRelationBDS.get(), MemberCodeSDS.get(),
                                                               MemberCustomBDS.get(), MemberDivisionBDS.get()};
    if (NoteSheet) {
        TtvnPageListItem& notes = MainPageAssistant.AddPage(NoteSheet);
        notes.DetailDatasets = {MemberNoteBDS.get()};
        // The lookup module may not exist. The notes page is then registered without its type
        // list, and SetupNotesHelper switches the type filter off in the same case.
        if (TDMLookup* lookups = TDMLookup::Instance())
            notes.LookupDatasets = {&lookups->Lookup(QStringLiteral("NoteTypeLookupSDS"))};
    }
    if (HistorySheet)
        MainPageAssistant.AddPage(HistorySheet).DetailDatasets = {MemberTransSDS.get(), LastActivityBDS.get()};
    if (OrgTab)
        MainPageAssistant.AddPage(OrgTab).DetailDatasets = {MemberUnionBDS.get()};
    // The data sets belong to the page object rather than to this form, so both the tab and the
    // object have to exist. The same holds for the job history page below.
    if (ReferralSheet && ReferralPage)
        MainPageAssistant.AddPage(ReferralSheet).DetailDatasets = {ReferralPage->AppRegSDS.get(),
                                                                    ReferralPage->RegistrationActivitySDS.get(),
                                                                    ReferralPage->QualifiedBookSDS.get(),
                                                                    ReferralPage->ApplicantNoteSDS.get()};
    if (JobHistorySheet && JobHistoryPage)
        MainPageAssistant.AddPage(JobHistorySheet).DetailDatasets = {JobHistoryPage->MemberEmplHistorySDS.get(),
                                                                      JobHistoryPage->JobApplicantSDS.get()};
    DefaultActivePage = TabSheet1;

    // The button handlers run inside Guarded, and each control is tested first because a layout
    // may lack it.
    if (bbEdit)
        connect(bbEdit, &QPushButton::clicked, this, [this] { Guarded([this] { Helper->IMHbbEditClick(); }); });
    if (PrevButton)
        connect(PrevButton, &QPushButton::clicked, this, [this] { Guarded([this] { PrevButtonClick(); }); });
    if (NextButton)
        connect(NextButton, &QPushButton::clicked, this, [this] { Guarded([this] { NextButtonClick(); }); });
    if (cbGridView)
        connect(cbGridView, &QCheckBox::clicked, this, [this] { Guarded([this] { Helper->IMHcbGridViewClick(); }); });
    if (cbMultiSelect)
        connect(cbMultiSelect, &QCheckBox::clicked, this, [this] { Guarded([this] { Helper->IMHcbMultiSelectClick(); }); });
    // The action is captured by value, so ChooseSequence knows which of the three orders was
    // picked.
    for (QAction* item : {SortLastName, SortSSN, SortEmployeeID})
        if (item)
            connect(item, &QAction::triggered, this, [this, item] { Guarded([this, item] { ChooseSequence(item); }); });
    // Connects the data-bound check boxes that exist at this moment; one created later has to be
    // connected where it is made. Unlike the handlers above, this one is not wrapped in Guarded.
    for (TDBCheckBox* box : findChildren<TDBCheckBox*>())
        connect(box, &QCheckBox::clicked, this, [this, box] { Helper->IMHGenericHandleNoValueCheckboxClick(box); });
}

// The scroll box setting and the bindings come before the inherited step, which works with a form
// already bound. Helper is called on either side of that step, so moving a line here changes what
// each call finds.
void TORVUExpMemberForm::FormCreate(QObject* sender) {
    AutoAddScrollBoxes = true;
    BindLayout();
    Helper->IMHBeforeInheritedCreate(*this);
    TCustomOVMemberFormNew::FormCreate(sender);
    Helper->IMHAfterInheritedCreate(*this);
    // The filter is what lets eventFilter see double-clicks on the top panel and the notice memo.
    for (QWidget* target : {TopPanel, static_cast<QWidget*>(NoticeMemo)})
        if (target)
            target->installEventFilter(this);
}

void TORVUExpMemberForm::AfterMemberFormCreate() { Helper->IMHAddDatasetsToAuditedList(); }

// Called on every show, and it does nothing without a notes grid. Filters, default user and author
// rule are all set first and the helper is made active last, so it starts with its full setup.
void TORVUExpMemberForm::SetupNotesHelper() {
    if (!NotesGrid)
        return;
    // A failure while setting up notes is shown as a message and goes no further, so FormShow
    // carries on with the rest of the screen.
    try {
        NotesHelper->SetNotesGrid(NotesGrid);
        NotesHelper->SetMemoEditor(NoteMemo);
        if (NotesFilterCombo)
            NotesHelper->SetFilterCombo(NotesFilterCombo);
        if (TDMLookup* lookups = TDMLookup::Instance())
            NotesHelper->SetTypeDataset(&lookups->Lookup(QStringLiteral("NoteTypeLookupSDS")));
        else
            NotesHelper->UseFilter = false;
        if (cbPriorityNotes)
            NotesHelper->SetPriorityCheckBox(cbPriorityNotes);
        if (cbHotNoteFilter)
            NotesHelper->SetHotCheckBox(cbHotNoteFilter);
        // The boxes start unticked: the list shows every note until the person filters it.
        NotesHelper->UsePriority = false;
        NotesHelper->UseHot = false;
        NotesHelper->DefaultUser = RecordScreenHost().StaffCode();
        // Without a data form or its database both role tests come out false, so author security
        // then depends on the NoteSecurity option alone.
        TDataForm* data = DataForm();
        const bool adminRole = data && data->DatabaseOV() && data->DatabaseOV()->IsAdminRole();
        const bool override = data && data->DatabaseOV() &&
                              data->DatabaseOV()->GetRoleProps(QStringLiteral("OPTION"),
                                                               QStringLiteral("$NOTE_AUTHOR_OVERRIDE")) > 0;
        // Author security needs the option on, no admin role and no override. With NoteSecurity
        // on, an ordinary user gets it; the same user with a $NOTE_AUTHOR_OVERRIDE value of 1 does
        // not, and neither does an administrator.
        NotesHelper->AuthorSecurity = !adminRole && RecordsOptionIsOn(QStringLiteral("NoteSecurity")) && !override;
        NotesHelper->SetActive(true);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

// Builds the custom field boxes when needed, asks PlaceCustomFieldColumns which page and column
// each belongs to, and moves the boxes there. Entries in the result match the boxes by position.
void TORVUExpMemberForm::PlaceLocalColumns() {
    if (!CustomFields)
        return;
    // Building is skipped once there are controls. Without a data form nothing is built, and the
    // next FormShow tries again.
    if (CustomFields->Controls().empty())
        if (TDataForm* data = DataForm())
            CustomFields->Build(*data, font());
    // A field is a label and its control.
    std::vector<int> controls;
    // Counts labels directly inside the box and doubles them: a box with 4 labels counts as 8
    // controls. A field without a label of its own would not be counted.
    for (QGroupBox* box : CustomFields->Boxes)
        controls.push_back(int(box->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size()) * 2);
    const std::vector<TCustomFieldPlace> places =
        PlaceCustomFieldColumns(controls, LocalColumnsOnBasic, LocalColumnsOnSecondary, 0, 0);
    // Stops at the shorter of the two lists, so neither is indexed past its end.
    for (size_t i = 0; i < places.size() && i < CustomFields->Boxes.size(); ++i) {
        QGroupBox* box = CustomFields->Boxes[i];
        // Anything other than Basic or Local falls to the spare tab here, Hidden included; the
        // test below catches Hidden before the page is used.
        QWidget* page = places[i].Page == TCustomFieldPage::Basic   ? TabSheet1
                        : places[i].Page == TCustomFieldPage::Local ? LocalTab
                                                                    : Sparetab;
        // A box is also hidden when its page is absent from this layout, since there is nowhere to
        // put it.
        if (places[i].Page == TCustomFieldPage::Hidden || !page) {
            box->hide();
            continue;
        }
        // Boxes on one page share a single strip, found again by its object name. The search looks
        // at direct children, so the strip has to be made with the page as its parent.
        QWidget* strip = page->findChild<QWidget*>(QStringLiteral("CustomFieldColumns"), Qt::FindDirectChildrenOnly);
        if (!strip) {
            strip = new QWidget(page);
            strip->setObjectName(QStringLiteral("CustomFieldColumns"));
            auto* row = new QHBoxLayout(strip);
            row->setContentsMargins(6, 0, 6, 0);
            // The stretch stays the last item in the row and pushes the boxes to the left. The
            // insert position further down relies on it being there.
            row->addStretch(1);
            // In a grid the strip takes a new row under the existing ones and spans every column;
            // qMax keeps the span at 1 or more. In a box layout it is appended and takes the spare
            // room.
            if (auto* grid = qobject_cast<QGridLayout*>(page->layout()))
                grid->addWidget(strip, grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
            else if (auto* line = qobject_cast<QBoxLayout*>(page->layout()))
                line->addWidget(strip, 1);
        }
        auto* row = static_cast<QHBoxLayout*>(strip->layout());
        // The index is capped so that a box lands before the stretch. With one box already placed
        // the row holds 2 items, so column 2 becomes min(2, 1) = 1, just after that box.
        row->insertWidget(qMin(places[i].Column, row->count() - 1), box, 0, Qt::AlignTop);
        box->setFixedWidth(180);
        box->show();
    }
}

// The inherited show runs first, then the custom columns, the notes and Helper, and the lookup
// display follows them. Custom security comes last, so it acts on controls whose state has already
// been set.
void TORVUExpMemberForm::FormShow(QObject* sender) {
    TCustomOVMemberFormNew::FormShow(sender);
    if (CustomFields && CustomFields->Controls().empty())
        Guarded([this] { PlaceLocalColumns(); });
    SetupNotesHelper();
    Helper->IMHFormShow(this);
    if (LookupDisplay)
        LookupDisplay->Shown();
    // Disabling is enough to hide the button as well, since the next statement shows it only while
    // it is enabled and at least one kind of verification is switched on.
    if (MemberSDS->ReadOnly())
        VerifyAddressButton->setEnabled(false);
    VerifyAddressButton->setVisible(VerifyAddressButton->isEnabled() &&
                                    (AddressVerification().AddressEnabled || AddressVerification().DivisionEnabled));
    if (TDataForm* data = DataForm())
        data->OVXCustomSecurity(this);
}

// The inherited handler can change action, which is passed by reference. If it comes back as
// caNone the screen stays open, so Helper and the merge form are left alone.
void TORVUExpMemberForm::FormClose(QObject* sender, TCloseAction& action) {
    TCustomOVMemberFormNew::FormClose(sender, action);
    if (action != caNone) {
        Helper->IMHFormClose();
        if (OutputsMenu)
            OutputsMenu->FreeMergeFormWeMade();
    }
}

void TORVUExpMemberForm::PrintLetter() {
    if (OutputsMenu)
        OutputsMenu->IMHPrintLetter();
}

void TORVUExpMemberForm::FormActivate() {
    TCustomOVMemberFormNew::FormActivate();
    Helper->IMHFormActivate();
}

void TORVUExpMemberForm::AfterGetMainRecord() {
    TCustomOVMemberFormNew::AfterGetMainRecord();
    Helper->IMHAfterGetMainRecord();
}

// Helper is tested because a resize can arrive when it does not exist, for instance while the form
// is still being built.
void TORVUExpMemberForm::resizeEvent(QResizeEvent* event) {
    TCustomOVMemberFormNew::resizeEvent(event);
    if (Helper)
        Helper->IMHFormResize();
}

// --- the forwarded handlers ---------------------------------------------------------------------------

void TORVUExpMemberForm::GetMainRecord(TtvnDBLookupDlg* SearchDialog, const QString& FieldName,
                                       const QString& SearchAction) {
    // Uses the rights Helper has already read, or reads those of the current user if a search
    // comes before that.
    const TMemberRights rights = Helper->RightsRead ? Helper->Rights : TMemberRights::ForCurrentUser();
    // The check stands before the inherited search, so a refused user gets an exception and no
    // record is fetched. NONE is let through in any letter case and with blanks around it, because
    // it asks for no member; DeleteButtonClick uses it to empty the screen.
    if (rights.NoMemberAccess() && SearchAction.trimmed().toUpper() != QLatin1String("NONE"))
        throw EDatabaseError(QStringLiteral("You have no access to member records."));
    TCustomOVMemberFormNew::GetMainRecord(SearchDialog, FieldName, SearchAction);
}

// The inherited state is worked out first and Helper then adjusts it. Helper may be missing, since
// this also runs from outside the normal life of the form, such as during creation.
void TORVUExpMemberForm::UpdateButtonState() {
    TCustomOVMemberFormNew::UpdateButtonState();
    if (Helper)
        Helper->IMHUpdateButtonState();
}

void TORVUExpMemberForm::SetFormInactive() {
    TCustomOVMemberFormNew::SetFormInactive();
    if (Helper)
        Helper->IMHSetFormInactive();
}

// Helper is called on both sides of the inherited step. The online forms and hours are refreshed
// last, when the member found is the current one.
void TORVUExpMemberForm::AfterSearch() {
    Helper->IMHAfterSearchBeforeInherited();
    TCustomOVMemberFormNew::AfterSearch();
    Helper->IMHAfterSearchAfterInherited();
    RefreshOnlineForms();
    RefreshMemberHours();
}

void TORVUExpMemberForm::SetupHoursPage(QVBoxLayout& layout) {
    // The page gets a function instead of a connection, so it asks the assistant for the
    // connection when it needs one. The connection need not exist yet when the page is set up.
    HoursPage = std::make_unique<TMemberHoursPage>(*HoursTab, layout, kDatabase);
    HoursPage->Connection = [this] { return MainDatasetAssistant.Connection(); };
}

void TORVUExpMemberForm::RefreshMemberHours() {
    if (!HoursPage)
        return;
    // The option is read on every refresh, so a changed charge code takes effect with the next
    // search. A blank code, or one made of spaces, hides the tab and ends the work here.
    HoursTrackingChargeCode = RecordsOption(QStringLiteral("HoursTrackingChargeCode")).trimmed();
    MainPageControl->setTabVisible(MainPageControl->indexOf(HoursTab), !HoursTrackingChargeCode.isEmpty());
    if (HoursTrackingChargeCode.isEmpty())
        return;
    const int member = CurrentMemberTableID();
    // FindField is used on an open set only; with the set closed or the column absent, the page
    // gets an empty job class.
    TField* jobClass = MemberSDS->Active() ? MemberSDS->FindField(QStringLiteral("JOB_CLASS_CODE")) : nullptr;
    // With no member shown the page is still refreshed, with 0 as the member, so it does not go on
    // showing the hours of the previous one.
    HoursPage->Refresh(member == MemberRecord::kNoMemberShown ? 0 : member, HoursTrackingChargeCode,
                       jobClass ? jobClass->AsString() : QString());
}

void TORVUExpMemberForm::RefreshOnlineForms() {
    if (!FormStackSheet || !FormStackGrid)
        return;
    const bool enabled = RecordsOptionIsOn(QStringLiteral("FormStackEnabled"));
    MainPageControl->setTabVisible(MainPageControl->indexOf(FormStackSheet), enabled);
    // The grid is emptied before the early return below. With no member, no connection or the
    // option off, it stays empty instead of keeping the rows of the member shown before.
    FormStackGrid->setRowCount(0);
    const int member = CurrentMemberTableID();
    TDatabase* connection = MainDatasetAssistant.Connection();
    if (!enabled || member == MemberRecord::kNoMemberShown || !connection)
        return;
    TQuery forms;
    forms.SetDatabaseName(connection->DatabaseName);
    // The member goes in as a parameter. The newest submissions come first, and the table ID
    // settles the order of rows with the same timestamp, so the list does not shuffle between
    // refreshes.
    forms.SetSQLText(QStringLiteral("select * from formstack_data \nwhere member_table_id = :Member_Table_ID\n"
                                    "order by SUBMISSION_TIMESTAMP desc, FORMSTACK_DATA_TABLE_ID"));
    forms.ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(member);
    forms.Open();
    for (forms.First(); !forms.Eof(); forms.Next()) {
        TField* date = forms.FieldByName(QStringLiteral("FIELD_DATE_VALUE"));
        TField* submitted = forms.FieldByName(QStringLiteral("SUBMISSION_TIMESTAMP"));
        // The cells are listed in the order of the grid's columns: form, field, value, time. A
        // null date is passed on as an invalid QDate and a null timestamp becomes empty text.
        const QStringList cells{
            forms.FieldByName(QStringLiteral("FORM_NAME"))->AsString(),
            forms.FieldByName(QStringLiteral("FIELD_NAME"))->AsString(),
            OnlineFormDisplayValue(forms.FieldByName(QStringLiteral("FIELD_VALUE"))->AsString(),
                                   date->IsNull() ? QDate() : date->AsDateTime().date()),
            submitted->IsNull() ? QString() : submitted->AsDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm"))};
        // The row count before the insert is the index of the new row: 0 for the first record, 1
        // for the second. The grid takes ownership of the items put into it.
        const int row = FormStackGrid->rowCount();
        FormStackGrid->insertRow(row);
        for (int column = 0; column < cells.size(); ++column)
            FormStackGrid->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    forms.Close();
}

void TORVUExpMemberForm::BeforeApplyMemberChanges() { Helper->IMHBeforeAllDatasetUpdates(); }

void TORVUExpMemberForm::AfterAuditedSave() { Helper->IMHMakeIOCompatibleActivity(); }

void TORVUExpMemberForm::AfterMemberChangesWritten() { Helper->IMHWriteFieldChangeOverrides(); }

// The inherited save comes first; if it throws, Helper's own updates are not applied.
void TORVUExpMemberForm::SaveChanges() {
    TCustomOVMemberFormNew::SaveChanges();
    Helper->IMHApplyAllDatasetUpdates();
}

void TORVUExpMemberForm::SaveButtonClick(QObject* sender) {
    TCustomOVMemberFormNew::SaveButtonClick(sender);
    Helper->IMHSaveButtonClick();
}

void TORVUExpMemberForm::CancelButtonClick() {
    TCustomOVMemberFormNew::CancelButtonClick();
    Helper->IMHCancelButtonClick();
}

void TORVUExpMemberForm::RevertButtonClick() {
    TCustomOVMemberFormNew::RevertButtonClick();
    Helper->IMHRevertButtonClick();
}

// Here Helper goes first: changes the assistant does not track are saved before the inherited
// refresh reads the data again, or they would be lost.
void TORVUExpMemberForm::RefreshButtonClick() {
    Helper->IMHSaveNonDatasetAssistantChanges();
    TCustomOVMemberFormNew::RefreshButtonClick();
}

// In grid view the search is made by Helper within the grid; otherwise the usual member lookup
// opens. A layout without the check box counts as not being in grid view.
void TORVUExpMemberForm::FindButtonClick() {
    if (cbGridView && cbGridView->isChecked())
        Helper->IMHGridFind();
    else
        TCustomOVMemberFormNew::FindButtonClick();
}

void TORVUExpMemberForm::MainPageControlChange() {
    TCustomOVMemberFormNew::MainPageControlChange();
    if (Helper)
        Helper->IMHMainPageControlChange();
    // The editor is made once, when the Web page is current and a factory is installed. A factory
    // that throws or returns null leaves WebUserEditor null, so the next visit to the page tries
    // again.
    if (WebSheet && MainPageControl->currentWidget() == WebSheet && !WebUserEditor && MemberWebPageFactory())
        Guarded([this] {
            WebUserEditor = MemberWebPageFactory()(*this, *WebSheet);
            if (WebUserEditor && WebSheet->layout())
                WebSheet->layout()->addWidget(WebUserEditor);
        });
    // The organising choices follow the member's job class as it stands when the page shows.
    if (OrganizingPage && MainPageControl->currentWidget() == OrgTab)
        Guarded([this] { OrganizingPage->IMHLoadOrganizedCombo(); });
}

void TORVUExpMemberForm::MainGridDblClick() { Helper->IMHMainGridDblClick(); }

// --- the member's dialogs ----------------------------------------------------------------------------

namespace {
// Gives empty text for a closed set, a set without rows or a missing column, so callers need no
// tests of their own.
QString DivisionText(TDataSet& ds, const char* name) {
    TField* field = ds.Active() && !ds.IsEmpty() ? ds.FindField(QString::fromLatin1(name)) : nullptr;
    return field ? field->AsString() : QString();
}
}  // namespace

// Lets the user pick a district of the same type as the selected row and stores it for the member.
// When there are no rows, or no districts of that type, it offers the division editor and stops
// there, whatever the answer.
void TORVUExpMemberForm::IMHEditMemberDivision() {
    const int member = CurrentMemberTableID();
    if (member == MemberRecord::kNoMemberShown || !DataForm())
        return;
    // Stands in when no host was installed, so the calls below go to the default behavior of
    // IDistrictHost instead of through a null pointer.
    IDistrictHost fallback;
    IDistrictHost& host = DistrictHost ? *DistrictHost : fallback;
    TDataSet& rows = *MemberDivisionBDS;
    if (!rows.Active() || rows.IsEmpty()) {
        if (host.Ask(QStringLiteral("No Political Divisions have been created.  Do you want to enter/edit Political Divisions now?")))
            host.EditDivisions();
        return;
    }
    const QString type = DivisionText(rows, "DIVISION_TYPE_CODE");
    TMemberDistricts districts(DataForm()->Database());
    const std::vector<TDistrictChoice> offered = districts.DistrictsOfType(type);
    if (offered.empty()) {
        if (host.Ask(QStringLiteral("No lookup values have been created for political divison: ") + type + QStringLiteral(".  ") +
                     QStringLiteral("Do you want to enter/edit these values now?")))
            host.EditDivisions();
        return;
    }
    // Starts as the member's present division, so the chooser can open on it, and comes back
    // holding the choice. A false result means nothing is written.
    QString chosen = DivisionText(rows, "DIVISION_CODE");
    if (!host.ChooseDistrict(this, offered, chosen))
        return;
    // The chooser returns a code, while SetDistrict needs the whole entry, so the entry is looked
    // up again. If no entry matches, nothing is stored.
    for (const TDistrictChoice& district : offered)
        if (district.Division == chosen) {
            districts.SetDistrict(member, district);
            break;
        }
    // The change was written through TMemberDistricts and not through this set, which has to be
    // reopened to show it.
    rows.Close();
    rows.Open();
}

void TORVUExpMemberForm::IMHClearPoliticalDivision() {
    const int member = CurrentMemberTableID();
    TDataSet& rows = *MemberDivisionBDS;
    if (member == MemberRecord::kNoMemberShown || !DataForm() || !rows.Active() || rows.IsEmpty())
        return;
    // The row is identified by member, country, state and division type, each read from the
    // selected row while the set is still open. The division code itself is not needed.
    TMemberDistricts(DataForm()->Database())
        .ClearDistrict(member, DivisionText(rows, "COUNTRY_CODE"), DivisionText(rows, "STATE_CODE"),
                       DivisionText(rows, "DIVISION_TYPE_CODE"));
    rows.Close();
    rows.Open();
}

void TORVUExpMemberForm::EditCodesButtonClick() {
    Guarded([this] {
        const int member = CurrentMemberTableID();
        TDatabase* connection = MainDatasetAssistant.Connection();
        if (member == MemberRecord::kNoMemberShown || !connection)
            return;
        // Trimming drops the joining space when either part is empty, so a member with only a last
        // name gets no leading blank in the dialog.
        const QString name = MemberSDS->FieldByName(QStringLiteral("FIRST_NAME_MIXED"))->AsString() + u' ' +
                             MemberSDS->FieldByName(QStringLiteral("LAST_NAME_MIXED"))->AsString();
        // A true result means the codes may have changed. MemberCodeSDS is read-only and knows
        // nothing of what the dialog wrote, so it is reopened.
        if (EditMemberReportCodes(*connection, member, name.trimmed(), this)) {
            MemberCodeSDS->Close();
            MemberCodeSDS->Open();
        }
    });
}

void TORVUExpMemberForm::FieldChangesClick() {
    Guarded([this] {
        const int member = CurrentMemberTableID();
        TDatabase* connection = MainDatasetAssistant.Connection();
        if (member == MemberRecord::kNoMemberShown || !connection)
            return;
        // The member and both SSN settings are given to the dialog before OpenChanges loads the
        // list, and the list is loaded before the dialog appears.
        TMemberAuditHistoryDlg dialog(*connection, this);
        dialog.MTID = member;
        dialog.UseEncryptedSSN = RecordScreenHost().EncryptedSSN();
        dialog.FullSSNAuthorized = RecordScreenHost().FullSSNAuthorized();
        dialog.OpenChanges();
        dialog.exec();
    });
}

void TORVUExpMemberForm::PaidThruHistoryClick(const QString& chargeCode, const QString& displayName) {
    Guarded([&] {
        const int member = CurrentMemberTableID();
        if (member != MemberRecord::kNoMemberShown)
            ShowMPDFieldAuditHistory(member, chargeCode, displayName, ProgramDatabaseName());
    });
}

void TORVUExpMemberForm::PaymentCodesClick() {
    Guarded([] { ShowSelectCodesDialog(); });
}

// Reached by double-clicking the top panel or the notice memo. For anyone but the system
// administrator it does nothing and shows no message, so an ordinary double-click goes unnoticed.
void TORVUExpMemberForm::DataSurgeryShortcut() {
    if (!Helper || !Helper->Rights.IsSysdba())
        return;
    TCustomMainForm* main = TCustomMainForm::Instance();
    // The screen is opened by class name, so it has to be registered by whoever provides it.
    // Without that, or without a main form, the user is told so instead.
    if (!main || !IsFormClassRegistered(QStringLiteral("TDataSurgeryForm"))) {
        MessageDlg(NotInThisBuildText(QStringLiteral("The data-surgery tool")), mtInformation, mbOK);
        return;
    }
    const int member = MemberSDS->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    // The callback prepares the new form: the database is bound first, then the member is passed.
    // SetupForMember is called by name through the meta-object system, so that form must declare
    // it as invokable with one int.
    main->ShowModalScreen(QStringLiteral("TDataSurgeryForm"), QStringLiteral("Data Surgery"), [member](QWidget* form) {
        if (auto* bound = ScreenInterface<IDatabaseBoundScreen>(form))
            bound->InitDatabase(QStringLiteral("Ostrivo32Q"));
        QMetaObject::invokeMethod(form, "SetupForMember", Q_ARG(int, member));
    });
}

void TORVUExpMemberForm::GrievanceFormClick() {
    MessageDlg(ScreenNotInThisBuildText(QStringLiteral("Grievance Form"), QStringLiteral("TGrievanceForm")), mtInformation,
               mbOK);
}

void TORVUExpMemberForm::NewGrievanceClick() {
    MessageDlg(ScreenNotInThisBuildText(QStringLiteral("New Grievance"), QStringLiteral("TGrievanceForm")), mtInformation,
               mbOK);
}

void TORVUExpMemberForm::LabelButtonClick() {
    // Asks for an ID above zero, so neither a missing member nor a record without a positive ID
    // reaches the label output.
    if (OutputsMenu && CurrentMemberTableID() > 0)
        OutputsMenu->IMHLabelButtonClick();
}

void TORVUExpMemberForm::WorkHoursReportClick() { MemberReportViewer().Run(MemberOutputs::WorkHours()); }

// The double-click is not swallowed: after the shortcut it goes on to the inherited filter, so the
// memo still handles it as usual.
bool TORVUExpMemberForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && (watched == TopPanel || watched == NoticeMemo))
        DataSurgeryShortcut();
    return TCustomOVMemberFormNew::eventFilter(watched, event);
}

// --- address -------------------------------------------------------------------------------------------

void TORVUExpMemberForm::VerifyAddressButtonClick() {
    // Pending edits are saved first, so verification works on the stored record. An enabled save
    // button is taken as the sign that there is something to save.
    if (SaveButton->isEnabled())
        SaveButtonClick(SaveButton);
    if (!PrimaryDataset || !PrimaryDataset->Active() || PrimaryDataset->IsEmpty())
        return;
    // The zip code is split for the inherited verification and joined again right after it. The
    // two calls belong together, with the verification between them.
    ZipPlus4::SplitForVerification(*PrimaryDataset);
    TCustomOVMemberFormNew::VerifyAddressButtonClick();
    ZipPlus4::JoinAfterVerification(*PrimaryDataset);
    // Splitting, verifying or joining may have changed the record, so it is saved once more before
    // the refresh reads it again.
    if (SaveButton->isEnabled())
        SaveButtonClick(SaveButton);
    RefreshButtonClick();
}

void TORVUExpMemberForm::EnforceAddressFormatToggled(bool enforce) {
    // An empty picture removes the entry mask. The warning below appears only when the mask is
    // being switched off.
    const QString picture = enforce ? MemberEntryMasks::kAddressLine : QString();
    for (TDBPictureEdit* line : {Address1Edit, Address2Edit})
        if (line)
            line->SetPicture(picture);
    if (!enforce)
        MessageDlg(QStringLiteral("This will remove all format restrictions on address data entry.  Please be aware "
                                  "that addresses  are required to be mixed case."),
                   mtInformation, mbOK);
}

QMenu* TORVUExpMemberForm::AddressLineMenu(TDBPictureEdit* edit) {
    QMenu* menu = edit->createStandardContextMenu();
    // The menu gets the edit as its parent, so it is freed with the edit at the latest. The window
    // flags are passed along because setParent without them would turn the popup into an embedded
    // child widget.
    menu->setParent(edit, menu->windowFlags());
    menu->setObjectName(QStringLiteral("AddressLineMenu"));
    menu->addSeparator();
    // The same action is added to the menu of each address line, so its check mark agrees between
    // them and one click applies to both lines.
    menu->addAction(EnforceAddressFormat);
    return menu;
}

// --- insert and delete -------------------------------------------------------------------------------

void TORVUExpMemberForm::InsertButtonClick() {
    // Taken before the inherited insert, which moves the screen to a new record. Helper still
    // needs to know which member was showing.
    const int shown = CurrentMemberTableID();
    TCustomOVMemberFormNew::InsertButtonClick();
    IsInserting = true;
    Helper->IMHGetNewMember(shown);
}

void TORVUExpMemberForm::DeleteButtonClick() {
    const int member = CurrentMemberTableID();
    if (member == MemberRecord::kNoMemberShown)
        return;
    // May be null if the query lacks the column. The dialog then treats the member as active, and
    // the doInactive case below reports that the field is not available.
    TField* inactive = MemberSDS->FindField(QStringLiteral("INACTIVE_RECORD"));
    TMemberDeleteForm dialog(this);
    dialog.MTID = member;
    dialog.Inactive = inactive && inactive->AsString() == QLatin1String("T");
    dialog.UserChoice = doNothing;
    dialog.ShowModal();
    switch (dialog.UserChoice) {
    case doNothing:
        ShowMessage(QStringLiteral("Delete was canceled."));
        break;
    case doDelete: {
        // Pending edits are dropped before the delete, so that a later save does not try to write
        // to a member who is gone.
        MainDatasetAssistant.CancelUpdates();
        TDatabase* connection = MainDatasetAssistant.Connection();
        TMemberDeletion(*connection).DeleteMember(member);
        // NONE loads no member, which clears the deleted one from the screen before the form is
        // set inactive.
        GetMemberRecord(QStringLiteral("NONE"));
        SetFormInactive();
        ShowMessage(QStringLiteral("Record was deleted."));
        break;
    }
    case doInactive:
        if (!inactive) {
            ShowMessage(QStringLiteral("Inactive field not available."));
            break;
        }
        // A field can be assigned only while its set is being edited. If the user was already
        // editing, that edit goes on and Edit is not called again.
        if (!MemberSDS->IsEditing())
            MemberSDS->Edit();
        inactive->SetAsString(QStringLiteral("T"));
        ShowMessage(QStringLiteral("Record is now inactive."));
        break;
    }
    UpdateButtonState();
}

// --- previous and next -------------------------------------------------------------------------------

void TORVUExpMemberForm::ChooseSequence(QAction* item) {
    // Choices made before Helper has finished showing the form are ignored, so actions triggered
    // during setup do not change the order.
    if (!item || !isVisible() || !Helper->MemberFormShown)
        return;
    // Anything other than the two ID actions means name order: last name, then first name, then
    // middle initial.
    if (item == SortSSN)
        sequenceIndex_ = QStringLiteral("MEMBER_ID");
    else if (item == SortEmployeeID)
        sequenceIndex_ = QStringLiteral("EMPLOYEE_ID");
    else
        sequenceIndex_ = QStringLiteral("LAST_NAME;FIRST_NAME;MI");
    // Makes the three actions behave as a group with one ticked. Calling setChecked does not emit
    // triggered, so this does not call the method again.
    for (QAction* each : {SortLastName, SortSSN, SortEmployeeID})
        if (each)
            each->setChecked(each == item);
    // A closed set is left alone, since MoveInSequence applies sequenceIndex_ after opening it.
    if (MemberSequenceBDS->Active())
        MemberSequenceBDS->SetIndexFieldNames(sequenceIndex_);
}

// Moves by step places from the member shown, in the chosen order, and loads the member found
// there. A step of 1 from the fifth row loads the sixth; a step of -1 loads the fourth.
void TORVUExpMemberForm::MoveInSequence(int step) {
    // Edits are saved before leaving the member, since loading another would replace the record
    // being edited.
    if (SaveButton->isEnabled())
        SaveButtonClick(SaveButton);
    if (!MemberSequenceBDS->Active())
        MemberSequenceBDS->Open();
    MemberSequenceBDS->SetIndexFieldNames(sequenceIndex_);
    const int shown = CurrentMemberTableID();
    // The position comes from the member on display and not from where the sequence last stood, so
    // a search in between does no harm. If no member is shown, or the list does not hold this one,
    // the first row is used whichever way the step goes.
    if (shown != MemberRecord::kNoMemberShown &&
        MemberSequenceBDS->Locate(QStringLiteral("MEMBER_TABLE_ID"), shown))
        MemberSequenceBDS->MoveBy(step);
    else
        MemberSequenceBDS->First();
    // With no members in the sequence there is no ID to read, and the screen stays as it is.
    if (MemberSequenceBDS->IsEmpty())
        return;
    GetMemberRecord(MemberSequenceBDS->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsString());
}
