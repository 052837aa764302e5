/*
 * Keeps a grievance procedure in five cached lists tied by master links: the current step picks
 * the events, the current event its details, the current article its sections. Open reads and
 * links the lists, ShowContract filters steps and articles to contract_, and the linked lists
 * follow. Handlers set by HookFields fill in texts from the type tables, while a posted step
 * writes its own event row under the copying_ flag, which holds the event type handler back. Edits
 * gather in the lists until ApplyPending writes them.
 */
#include "shell/options/GrievanceSetup.h"

#include "db/access/QuoteRepair.h"
#include "db/access/TransactionScope.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "shell/options/SetupColumns.h"

namespace {
// Keeps the order passed in. Callers name masters before details, which matters when posting: a
// posted step writes into events_.
QList<TtvnBatchSQLDataset*> Lists(TtvnBatchSQLDataset& a, TtvnBatchSQLDataset& b, TtvnBatchSQLDataset& c,
                                  TtvnBatchSQLDataset& d, TtvnBatchSQLDataset& e) {
    return {&a, &b, &c, &d, &e};
}
}  // namespace

TGrievanceSetup::TGrievanceSetup(TDatabase& database)
    : database_(database), stepSource_(&steps_), eventSource_(&events_), articleSource_(&articles_) {
    // A row shows when both named fields equal those of the master's current row. The links take
    // effect once Open attaches the master sources.
    events_.SetMasterFields(QStringLiteral("CONTRACT_CODE;STEP_NUMBER"));
    details_.SetMasterFields(QStringLiteral("CONTRACT_CODE;EVENT_CODE"));
    sections_.SetMasterFields(QStringLiteral("CONTRACT_CODE;ARTICLE_CODE"));

    // A new step comes after the contract's last one.
    steps_.BeforeInsert = [this](TDataSet&) {
        // Gaps are not filled: steps 1, 2 and 5 give 6, and an empty list gives 1. The search runs
        // before the insert, while the list holds just the existing rows, and nextStep_ carries
        // the result to OnNewRecord.
        int last = 0;
        TField* number = steps_.FieldByName(QStringLiteral("STEP_NUMBER"));
        for (int recNo = 1; recNo <= steps_.ViewCount(); ++recNo)
            steps_.PeekRecord(recNo, [&] { last = qMax(last, number->AsInteger()); });
        nextStep_ = last + 1;
    };
    steps_.OnNewRecord = [this](TDataSet& data) {
        data.FieldByName(QStringLiteral("CONTRACT_CODE"))->SetAsString(contract_);
        data.FieldByName(QStringLiteral("STEP_NUMBER"))->SetAsInteger(nextStep_);
    };
    steps_.AfterPost = [this](TDataSet&) { CopyStepIntoItsEvent(); };
    details_.OnNewRecord = [this](TDataSet& data) {
        // The link to events_ carries the contract and event code but not the step number, which
        // StepText needs when a detail code is chosen. Without an event the number is left alone.
        if (!events_.IsEmpty())
            data.FieldByName(QStringLiteral("STEP_NUMBER"))->SetValue(events_.FieldByName(QStringLiteral("STEP_NUMBER"))->Value());
    };
    articles_.OnNewRecord = [this](TDataSet& data) { data.FieldByName(QStringLiteral("CONTRACT_CODE"))->SetAsString(contract_); };
    // The grids show the rows of the contract chosen on the page and each detail those of its master:
    // the contract code and the master's keys stay out of them.
    steps_.AfterOpen = [this](TDataSet& data) {
        // HookFields tries the fields of three lists at each call and skips a list whose field is
        // not there yet, so the order in which the lists open does not matter.
        HookFields();
        ShowSetupColumns(data, {{"STEP_NUMBER", "Step"}, {"STEP_CODE", "Step Code"}, {"DESCRIPTION", "Description"}});
    };
    events_.AfterOpen = [this](TDataSet& data) {
        HookFields();
        ShowSetupColumns(data, {{"EVENT_CODE", "Event"},
                                {"EVENT_SEQUENCE_NUMBER", "Sequence"},
                                {"EVENT_TYPE_CODE", "Event Type"},
                                {"DESCRIPTION", "Description"},
                                {"DEADLINE_DAYS", "Deadline Days"}});
    };
    details_.AfterOpen = [this](TDataSet& data) {
        HookFields();
        ShowSetupColumns(data, {{"DETAIL_CODE", "Detail Code"},
                                {"DESCRIPTION", "Description"},
                                {"DATA_TYPE", "Data Type"},
                                {"FIELD_NAME", "Field Name"}});
    };
    articles_.AfterOpen = [this](TDataSet& data) {
        HookFields();
        ShowSetupColumns(data, {{"ARTICLE_CODE", "Article"}, {"DESCRIPTION", "Description"}});
    };
    sections_.AfterOpen = [this](TDataSet& data) {
        HookFields();
        ShowSetupColumns(data, {{"SECTION_CODE", "Section"}, {"DESCRIPTION", "Description"}});
    };
}

TGrievanceSetup::~TGrievanceSetup() {
    // The data sources are declared after the data sets and so are destroyed first; Close cuts the
    // links to them while both sides still exist.
    Close();
}

// Gives the prefix of event and detail texts with its closing space: step 2 gives "Step 2 ", to
// which a code or description is added directly.
QString TGrievanceSetup::StepText(TDataSet& data) {
    return QStringLiteral("Step ") + data.FieldByName(QStringLiteral("STEP_NUMBER"))->AsString() + u' ';
}

QVariant TGrievanceSetup::LookupValue(TQuery& lookup, const QString& key, const QVariant& value, const QString& result) {
    if (!lookup.Active())
        lookup.Open();
    return lookup.Lookup(key, value, result);
}

void TGrievanceSetup::HookFields() {
    // The fields are made anew at each open: their change handlers with them.
    if (TField* code = steps_.FindField(QStringLiteral("STEP_CODE")))
        code->OnChange = [this](TField& field) {
            const QVariant description =
                LookupValue(stepTypes_, QStringLiteral("STEP_CODE"), field.Value(), QStringLiteral("DESCRIPTION"));
            // An invalid result keeps the description the step already has, so a typed text
            // survives an unknown code.
            if (description.isValid())
                steps_.FieldByName(QStringLiteral("DESCRIPTION"))->SetValue(description);
        };
    if (TField* type = events_.FindField(QStringLiteral("EVENT_TYPE_CODE")))
        type->OnChange = [this](TField& field) {
            // CopyStepIntoItsEvent sets this same field. Without the return, the copied event's
            // code "2" would turn into "Step 2 " plus the type code, and a later post of the step
            // would no longer find it.
            if (copying_)
                return;
            const QString step = StepText(events_);
            const QVariant description =
                LookupValue(eventTypes_, QStringLiteral("EVENT_TYPE_CODE"), field.Value(), QStringLiteral("DESCRIPTION"));
            // Step 2 with type code HEAR gives event code "Step 2 HEAR" and the description "Step
            // 2 " plus that of the type. Unlike for a step, an invalid lookup result overwrites
            // here and leaves the bare prefix.
            events_.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(step + description.toString());
            events_.FieldByName(QStringLiteral("EVENT_CODE"))->SetAsString(step + field.AsString());
            events_.FieldByName(QStringLiteral("DEADLINE_DAYS"))
                ->SetValue(LookupValue(eventTypes_, QStringLiteral("EVENT_TYPE_CODE"), field.Value(), QStringLiteral("DEADLINE_DAYS")));
        };
    if (TField* detail = details_.FindField(QStringLiteral("DETAIL_CODE")))
        detail->OnChange = [this](TField& field) {
            const QVariant description =
                LookupValue(detailTypes_, QStringLiteral("DETAIL_CODE"), field.Value(), QStringLiteral("DESCRIPTION"));
            details_.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(StepText(details_) + description.toString());
            details_.FieldByName(QStringLiteral("DATA_TYPE"))
                ->SetValue(LookupValue(detailTypes_, QStringLiteral("DETAIL_CODE"), field.Value(), QStringLiteral("DATA_TYPE")));
            // Event "Step 2 HEAR" with detail code DATE gives the field name "Step 2 HEAR DATE".
            details_.FieldByName(QStringLiteral("FIELD_NAME"))
                ->SetAsString(details_.FieldByName(QStringLiteral("EVENT_CODE"))->AsString() + u' ' + field.AsString());
        };
}

// Runs after each post of a step. The event code is the step number as text, so posting step 3
// again finds event "3" and edits it instead of adding a second one.
void TGrievanceSetup::CopyStepIntoItsEvent() {
    const QString contract = steps_.FieldByName(QStringLiteral("CONTRACT_CODE"))->AsString();
    const QVariant number = steps_.FieldByName(QStringLiteral("STEP_NUMBER"))->Value();
    const QString eventCode = number.toString();
    // The events list follows the step just posted.
    copying_ = true;
    try {
        if (events_.Locate(QStringLiteral("EVENT_CODE"), eventCode))
            events_.Edit();
        else
            events_.Append();
        events_.FieldByName(QStringLiteral("EVENT_CODE"))->SetAsString(eventCode);
        events_.FieldByName(QStringLiteral("CONTRACT_CODE"))->SetAsString(contract);
        events_.FieldByName(QStringLiteral("STEP_NUMBER"))->SetValue(number);
        events_.FieldByName(QStringLiteral("EVENT_SEQUENCE_NUMBER"))->SetValue(number);
        events_.FieldByName(QStringLiteral("EVENT_TYPE_CODE"))->SetValue(steps_.FieldByName(QStringLiteral("STEP_CODE"))->Value());
        events_.FieldByName(QStringLiteral("DESCRIPTION"))->SetValue(steps_.FieldByName(QStringLiteral("DESCRIPTION"))->Value());
        events_.Post();
    } catch (...) {
        // The flag has to drop on failure too, or later choices of an event type would fill in
        // nothing. Cancel discards the half-filled row before the error goes on.
        copying_ = false;
        if (events_.State() == dsEdit || events_.State() == dsInsert)
            events_.Cancel();
        throw;
    }
    copying_ = false;
}

void TGrievanceSetup::Open(int mode) {
    Close();
    mode_ = mode == 1 ? 1 : 0;
    const QString alias = database_.DatabaseName;
    contracts_.SetDatabaseName(alias);
    contracts_.SetSQL({QStringLiteral("Select * from Contract order by Contract_Code")});
    stepTypes_.SetDatabaseName(alias);
    stepTypes_.SetSQL({QStringLiteral("Select * from Griev_Step_Type")});
    eventTypes_.SetDatabaseName(alias);
    eventTypes_.SetSQL({QStringLiteral("Select * from Griev_Event_Type")});
    detailTypes_.SetDatabaseName(alias);
    detailTypes_.SetSQL({QStringLiteral("Select * from Griev_Detail_Type")});
    contracts_.Open();
    stepTypes_.Open();
    eventTypes_.Open();
    detailTypes_.Open();
    // Mode 0 reads only the procedure of "*"; mode 1 holds every contract's procedure, so that a
    // contract's pending changes wait while another is shown.
    const QString only = mode_ == 0 ? QStringLiteral(" where Contract_Code='*'") : QString();
    const struct {
        TtvnBatchSQLDataset* list;
        const char* table;
        const char* order;
    } lists[] = {
        {&steps_, "Contr_Griev_Step_Type", "Contract_Code, Step_Number"},
        {&events_, "Contr_Griev_Event_Type", "Contract_Code, Step_Number, Event_Sequence_Number"},
        {&details_, "Contr_Griev_Detail_Structure", "Contract_Code, Event_Code, Detail_Code"},
        {&articles_, "Griev_Article_Code", "Contract_Code, Article_Code"},
        {&sections_, "Griev_Section_Code", "Contract_Code, Article_Code, Section_Code"},
    };
    for (const auto& entry : lists) {
        entry.list->SetDatabaseName(alias);
        entry.list->SetSQL({QStringLiteral("Select * from ") + QLatin1String(entry.table) + only +
                            QStringLiteral(" order by ") + QLatin1String(entry.order)});
        entry.list->Open();
    }
    // The links are made once the five lists are open, and before ShowContract places the masters
    // on a row.
    events_.SetMasterSource(&stepSource_);
    details_.SetMasterSource(&eventSource_);
    sections_.SetMasterSource(&articleSource_);
    contracts_.First();
    contract_ = mode_ == 0 || contracts_.IsEmpty() ? QStringLiteral("*")
                                                   : contracts_.FieldByName(QStringLiteral("CONTRACT_CODE"))->AsString();
    ShowContract();
}

void TGrievanceSetup::Close() {
    // The links go first, so that closing a master no longer drives its details. Pending rows are
    // not written here; a caller who wants them kept runs ApplyPending beforehand.
    events_.SetMasterSource(nullptr);
    details_.SetMasterSource(nullptr);
    sections_.SetMasterSource(nullptr);
    for (TtvnBatchSQLDataset* list : Lists(steps_, events_, details_, articles_, sections_))
        list->Close();
    for (TQuery* lookup : {&contracts_, &stepTypes_, &eventTypes_, &detailTypes_})
        lookup->Close();
}

void TGrievanceSetup::ShowContract() {
    const QString filter = QStringLiteral("CONTRACT_CODE = ") + QuotedSqlText(contract_);
    // Just the two top lists are filtered; events, details and sections follow through their
    // master links. First puts the masters on a row, which decides what their details show.
    for (TtvnBatchSQLDataset* list : {&steps_, &articles_}) {
        // The code is matched as it stands: "*" is a contract code here, not "starts with".
        list->SetFilterOptions(TFilterOptions{foNoPartialCompare});
        list->SetFilter(filter);
        list->SetFiltered(true);
        list->First();
    }
}

void TGrievanceSetup::SetContract(const QString& code) {
    if (mode_ == 0 || code.isEmpty() || code == contract_)
        return;
    for (TtvnBatchSQLDataset* list : Lists(steps_, events_, details_, articles_, sections_))
        if (list->State() == dsEdit || list->State() == dsInsert)
            list->Post();
    contract_ = code;
    ShowContract();
}

bool TGrievanceSetup::HasPendingRows() const {
    // A row still being edited counts even when ChangeCount is 0, so an unposted entry is not
    // missed. A closed list counts as having nothing pending.
    for (const TtvnBatchSQLDataset* list : {&steps_, &events_, &details_, &articles_, &sections_})
        if (list->Active() && (list->ChangeCount() > 0 || list->State() == dsEdit || list->State() == dsInsert))
            return true;
    return false;
}

void TGrievanceSetup::ApplyPending() {
    if (!Active())
        return;
    // Posting happens before the transaction opens, so a row refused at Post stops the work before
    // anything is written. Posting a step may also add an event, through the steps_ handler.
    for (TtvnBatchSQLDataset* list : Lists(steps_, events_, details_, articles_, sections_))
        if (list->State() == dsEdit || list->State() == dsInsert)
            list->Post();
    TTransactionScope scope(database_);
    // Masters are written before their details. An error in one list skips Commit, so the earlier
    // lists are not committed by this call.
    for (TtvnBatchSQLDataset* list : Lists(steps_, events_, details_, articles_, sections_))
        list->ApplyChanges(0, false);
    scope.Commit();
}
