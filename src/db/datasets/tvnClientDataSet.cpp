/*
 * Implements a client data set that caches edits locally and forms a master-detail tree with
 * others of its kind. Applying and cancelling climb from any member to the top of the tree, then
 * walk down through details_, so one call covers the whole tree. The provider, found by name among
 * the owner's children, leads to the query and also serves as the resolver for changes. Posting
 * and closing can start an apply by themselves, and data events keep the colours of bound controls
 * in step with the current record's update status.
 */
#include "db/datasets/tvnClientDataSet.h"

#include "db/access/NoBDE.h"
#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnClientDS.h"
#include "db/datasets/tvnQueryProvider.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DataSource.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QMetaProperty>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <exception>

namespace {

const QString kCancelQuestion = QStringLiteral(
    "CHANGES WILL BE LOST\rAll changes made since last update will be lost\rContinue with Cancel?");
const QString kCloseQuestion = QStringLiteral(
    "DATA CHANGES NEED TO BE POSTED OR THEY WILL BE LOST\rChanges are in the cache and need to be saved to the "
    "server or they will be lost\rSave changes?");
const QString kLostMessage = QStringLiteral("Internal Error - Changes have been lost");
// InternalLast fills %1 with the record count.
const QString kSlowMoveQuestion = QStringLiteral(
    "POSSIBLE SLOW OPERATION AHEAD!\rYou have requested to move to the end of %1 records\rDepending on the network, "
    "this could take a long time (minutes to hours)\r    Rapid alternatives to this scroll include\r       1)  "
    "search for a specific record\r       2)  limit number of records you are browsing with a filter\r\r---  "
    "Continue with move to end of table?  ---");

// Published properties are looked up by name without regard to case, as the screens name them.
QMetaProperty PropertyNamed(const QObject* object, const char* name) {
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (qstricmp(meta->property(i).name(), name) == 0)
            return meta->property(i);
    // An invalid property stands for "not found"; callers test isValid() before reading or
    // writing.
    return {};
}

bool HasProperty(const QObject* object, const char* name) { return PropertyNamed(object, name).isValid(); }

// The data source a data-aware control publishes (a TDataSource* or TtvnDataSource* property).
TDataSource* ControlDataSource(const QObject* control) {
    QMetaProperty property = PropertyNamed(control, "DataSource");
    if (!property.isValid())
        return nullptr;
    QVariant value = property.read(control);
    // The type name has to match exactly, because the pointer is then read raw from the variant's
    // storage. Reading a TtvnDataSource* this way relies on its TDataSource part lying at the
    // start of the object.
    QByteArray type = value.metaType().name();
    if (type != "TDataSource*" && type != "TtvnDataSource*")
        return nullptr;
    return *static_cast<TDataSource* const*>(value.constData());
}

// Shows the wait cursor for the length of a scope. Qt stacks override cursors, so each set needs
// exactly one restore, which the destructor supplies even when an exception leaves the scope.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// Gives null for a missing source, a source without a data set, or a data set of another class.
TtvnClientDataSet* ClientDataSetOfSource(TDataSource* dataSource) {
    if (!dataSource)
        return nullptr;
    return dynamic_cast<TtvnClientDataSet*>(dataSource->DataSet());
}

TtvnClientDataSet::TtvnClientDataSet(QObject* owner) : QObject(owner) {}

TtvnClientDataSet::~TtvnClientDataSet() = default;

void TtvnClientDataSet::SetProviderName(const QString& name) {
    if (name == providerName_)
        return;
    providerName_ = name;
    // The cached query belongs to the old provider; clearing it makes TVNQuery look again under
    // the new name.
    query_ = nullptr;
}

// Looks at direct children only. A child with the right name but another class is passed over and
// the search goes on.
static TQueryProvider* FindProvider(const QObject* owner, const QString& name) {
    if (!owner || name.isEmpty())
        return nullptr;
    for (QObject* child : owner->children())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            if (auto* provider = qobject_cast<TQueryProvider*>(child))
                return provider;
    return nullptr;
}

// Only a successful lookup is cached, so a call made before the provider or its data set exists
// returns null and a later call tries again. A query counts only if it publishes a DoReset
// property.
TtvnQuery* TtvnClientDataSet::TVNQuery() {
    if (query_)
        return query_;
    TQueryProvider* provider = FindProvider(parent(), providerName_);
    if (!provider || !provider->DataSet())
        return nullptr;
    auto* object = dynamic_cast<QObject*>(provider->DataSet());
    if (object && HasProperty(object, "DoReset"))
        query_ = dynamic_cast<TtvnQuery*>(provider->DataSet());
    return query_;
}

ItvnSQLStatement* TtvnClientDataSet::SQLStatement() { return TVNQuery(); }

// --- the tree --------------------------------------------------------------------------------------

void TtvnClientDataSet::AddDetailDataSet(TtvnClientDataSet* detail) {
    // A detail listed twice would be visited twice by every walk of the tree, so repeats are
    // dropped along with null.
    if (detail && std::find(details_.begin(), details_.end(), detail) == details_.end())
        details_.push_back(detail);
}

void TtvnClientDataSet::RemoveDetailDataSet(TtvnClientDataSet* detail) {
    details_.erase(std::remove(details_.begin(), details_.end(), detail), details_.end());
}

// A data set without a data source is its own top. The result is null when a link in the chain has
// no data set or one of another class, so callers must check it.
TtvnClientDataSet* TtvnClientDataSet::TopOfTree() {
    TtvnClientDataSet* top = this;
    // A master chain that loops back would never end; the data sets it passes are counted.
    for (int guard = 0; top && top->DataSource() && guard < 1000; ++guard)
        top = ClientDataSetOfSource(top->DataSource());
    return top;
}

// Depth first, stopping at the first data set with changes. An inactive data set counts as
// unchanged, but its details are still searched.
bool TtvnClientDataSet::AnyChangedFrom(TtvnClientDataSet& dataSet) {
    if (dataSet.Active() && dataSet.ChangeCount() > 0)
        return true;
    for (TtvnClientDataSet* detail : dataSet.details_)
        if (AnyChangedFrom(*detail))
            return true;
    return false;
}

bool TtvnClientDataSet::AnyChanged() {
    TtvnClientDataSet* top = TopOfTree();
    return top && AnyChangedFrom(*top);
}

// Runs the operation on active data sets, each master before its details; an inactive one is
// skipped but its details are still walked. The changed-records view is left first, so the
// operation doesn't work through its status filter and read-only state.
void TtvnClientDataSet::WalkTree(TtvnClientDataSet& dataSet, const TTreeOperation& operation) {
    if (dataSet.Active()) {
        TControlsDisabled disabled(dataSet);
        if (dataSet.showingChanged_)
            dataSet.CancelShowChanged();
        operation(dataSet);
    }
    for (TtvnClientDataSet* detail : dataSet.details_)
        WalkTree(*detail, operation);
}

void TtvnClientDataSet::ResyncTree(TtvnClientDataSet& top) {
    WalkTree(top, [](TtvnClientDataSet& dataSet) { dataSet.Resync(); });
}

void TtvnClientDataSet::ApplyAllChanges(int maxErrors) {
    TtvnClientDataSet* top = TopOfTree();
    if (!top)
        return;
    // Edits still in the record buffer belong to the changes being applied.
    WalkTree(*top, [](TtvnClientDataSet& dataSet) { dataSet.CheckBrowseMode(); });
    // Tested after the walk above because posting can add changes. With updateOnPost_ set, a post
    // has already run a nested ApplyAllChanges through DoAfterPost, which can leave nothing to do
    // here.
    if (!AnyChangedFrom(*top))
        return;

    // Collected in walk order, so a master's new rows are sent before the detail rows that may
    // refer to them.
    std::vector<TtvnClientDataSet*> changed;
    WalkTree(*top, [&](TtvnClientDataSet& dataSet) {
        if (dataSet.ChangeCount() > 0)
            changed.push_back(&dataSet);
    });

    // One transaction per connection involved, ours only where the connection had none open (a second
    // data set on the same connection joins the first one's).
    std::deque<TTransactionScope> scopes;
    // All providers and connections are checked here, before the first change is sent, so a
    // missing one raises with nothing applied.
    for (TtvnClientDataSet* dataSet : changed) {
        auto* provider = dynamic_cast<TQueryProvider*>(dataSet->Resolver());
        if (!provider)
            DatabaseError(QStringLiteral("%1: no provider to apply the changes").arg(dataSet->Name()));
        TDatabase* db = provider->DataSet() ? provider->DataSet()->Database() : nullptr;
        if (!db)
            DatabaseError(QStringLiteral("%1: the query has no open connection").arg(dataSet->Name()));
        // A deque builds the new scope in place and doesn't move those already in it.
        scopes.emplace_back(*db);
    }
    for (TtvnClientDataSet* dataSet : changed) {
        TControlsDisabled disabled(*dataSet);
        auto* provider = dynamic_cast<TQueryProvider*>(dataSet->Resolver());
        // With the merge held, ApplyUpdates can report its result by throwing TApplyHeld, and the
        // change log stays as it is. Should a later data set fail, the earlier ones still have
        // their changes cached for another attempt.
        provider->HoldMerge = true;
        try {
            dataSet->ApplyUpdates(maxErrors);
            provider->HoldMerge = false;
        } catch (const TQueryProvider::TApplyHeld& held) {
            provider->HoldMerge = false;
            // TApplyHeld without errors or an abort is the normal outcome. Otherwise one error is
            // enough to stop, even with maxErrors at -1, and the provider's first exception is
            // preferred because it says more than the general message.
            if (held.Errors > 0 || held.Aborted) {
                if (std::exception_ptr first = provider->FirstError())
                    std::rethrow_exception(first);
                DatabaseError(QStringLiteral("%1: the changes could not be applied").arg(dataSet->Name()));
            }
        } catch (...) {
            provider->HoldMerge = false;
            throw;
        }
    }
    // Reached only when every changed data set went through; an exception above leaves before any
    // scope commits.
    for (TTransactionScope& scope : scopes)
        scope.Commit();

    // Every change is on the server now: the cached rows take them as their original values.
    for (TtvnClientDataSet* dataSet : changed)
        dataSet->MergeChangeLog();
    if (!AnyChangedFrom(*top))
        ResyncTree(*top);
}

void TtvnClientDataSet::CancelAllChanges(bool ask) {
    if (ask && MessageDlg(kCancelQuestion, mtWarning, mbYesNo) != mrYes)
        return;
    TtvnClientDataSet* top = TopOfTree();
    if (!top || !AnyChangedFrom(*top))
        return;
    WalkTree(*top, [](TtvnClientDataSet& dataSet) { dataSet.CancelUpdates(); });
    if (!AnyChangedFrom(*top))
        ResyncTree(*top);
}

// --- the changed-records view ---------------------------------------------------------------------

void TtvnClientDataSet::ShowChangedRecords() {
    // The view starts only from a data set without a master, and a second call changes nothing.
    if (DataSource() || showingChanged_)
        return;
    FetchOnDemand = false;
    SetStatusFilter(TUpdateStatusSet{usModified, usInserted, usDeleted});
    SetReadOnly(true);
    showingChanged_ = true;
    for (TtvnClientDataSet* detail : details_) {
        detail->SetReadOnly(true);
        if (detail->Active())
            detail->Resync();
    }
}

void TtvnClientDataSet::CancelShowChanged() {
    if (!showingChanged_)
        return;
    // Cleared first because the Resync calls below test this flag and would otherwise enter this
    // method again.
    showingChanged_ = false;
    SetStatusFilter(TUpdateStatusSet{});
    for (TtvnClientDataSet* detail : details_) {
        detail->SetReadOnly(false);
        if (detail->Active())
            detail->Resync();
    }
    FetchOnDemand = true;
    SetReadOnly(false);
    if (Active())
        Resync();
}

// Ends the changed-records view by itself once no changes are left to show. CancelShowChanged then
// resyncs once more, with the flag already off, so the nesting stops there.
void TtvnClientDataSet::Resync() {
    TDataSet::Resync();
    if (showingChanged_ && Active() && ChangeCount() == 0)
        CancelShowChanged();
}

// In the changed-records view the rows shown are the cached ones, so they are counted locally.
// Without a query the result is -1, which InternalLast treats as below any non-negative limit and
// so doesn't ask.
int TtvnClientDataSet::GetSQLRecordCount() {
    if (showingChanged_)
        return RecordCount();
    if (TtvnQuery* query = TVNQuery())
        return query->GetSQLRecordCount();
    return -1;
}

// --- colours --------------------------------------------------------------------------------------

void TtvnClientDataSet::RestoreColors(QWidget* form) {
    // Walks backwards so that erasing is harmless to the loop: erase returns the position after
    // the removed entry, and the decrement then reaches the next earlier one.
    for (auto it = controlsChanged_.end(); it != controlsChanged_.begin();) {
        --it;
        QObject* control = it->first.data();
        if (!control) {
            it = controlsChanged_.erase(it);
            continue;
        }
        auto* widget = qobject_cast<QWidget*>(control);
        // Controls outside this form keep their entries, so their colours can still be restored
        // when their own form is passed in.
        if (control != form && !(widget && form->isAncestorOf(widget)))
            continue;
        QMetaProperty color = PropertyNamed(control, "color");
        if (color.isValid())
            color.write(control, it->second);
        it = controlsChanged_.erase(it);
    }
}

// Picks a colour from the record's update status and applies it to the active window's controls
// bound to this data set. A status not enabled in HighlightStyle leaves the colour invalid, which
// means restoring the originals: a modified record without hsModify, for example, looks like an
// unmodified one.
void TtvnClientDataSet::UpdateStatusColors() {
    if (!Active())
        return;
    QColor color;
    // An empty data set has no record to rate, unless one is just being inserted.
    if (!IsEmpty() || State() == dsInsert) {
        switch (UpdateStatus()) {
        case usModified:
            if (HighlightStyle.Contains(hsModify))
                color = HighlightColorModify;
            break;
        case usInserted:
            if (HighlightStyle.Contains(hsInsert))
                color = HighlightColorInsert;
            break;
        case usDeleted:
            if (HighlightStyle.Contains(hsDelete))
                color = HighlightColorDelete;
            break;
        case usUnmodified:
            break;
        }
    }
    QWidget* form = QApplication::activeWindow();
    if (!form)
        return;
    if (!color.isValid()) {
        RestoreColors(form);
    } else {
        for (QWidget* control : form->findChildren<QWidget*>()) {
            if (!HasProperty(control, "DataField"))
                continue;
            TDataSource* source = ControlDataSource(control);
            if (!source || source->DataSet() != this)
                continue;
            QMetaProperty property = PropertyNamed(control, "Color");
            if (!property.isValid())
                continue;
            // The original colour is stored only the first time. When a control goes from the
            // insert colour to the modify colour, its present colour is already a highlight, and
            // storing that would lose the original.
            bool remembered = std::any_of(controlsChanged_.begin(), controlsChanged_.end(),
                                          [&](const auto& entry) { return entry.first.data() == control; });
            if (!remembered)
                controlsChanged_.emplace_back(control, property.read(control).value<QColor>());
            property.write(control, color);
        }
    }
    colorChecked_ = true;
}

void TtvnClientDataSet::DataEvent(TDataEvent event, TField* field, int info) {
    // The inherited handling comes first, so the colours are chosen from the state after the
    // event.
    TtvnCustomClientDataset::DataEvent(event, field, info);
    if ((event == deDataSetChange || event == deDataSetScroll || event == deUpdateState) && Active())
        UpdateStatusColors();
}

// --- event steps ----------------------------------------------------------------------------------

void TtvnClientDataSet::RemoveFieldsWithoutDefinition() {
    // Gathered in a separate list because removing from Fields() while iterating over it would
    // disturb the loop. Fields of other kinds, such as calculated ones, aren't expected in the
    // provider's definitions and stay.
    std::vector<TField*> persistent;
    for (TField* field : Fields())
        if (field->FieldKind() == fkData || field->FieldKind() == fkAggregate)
            persistent.push_back(field);
    auto* provider = FindProvider(parent(), providerName_);
    if (persistent.empty() || !provider)
        return;
    TFieldDefs defs;
    // The stream is opened only to fill the field definitions and is closed again at once.
    provider->OpenPacketStream(defs);
    provider->ClosePacketStream();
    for (auto it = persistent.rbegin(); it != persistent.rend(); ++it)
        if (defs.IndexOf((*it)->FieldName()) < 0)
            Fields().Remove(*it);
}

void TtvnClientDataSet::DoBeforeOpen() {
    TtvnQuery* query = TVNQuery();
    // Abort raises the silent exception, so the open stops here without an error message.
    if (query && query->DoNotOpen)
        Abort();
    // The same provider delivers rows and takes changes back; ApplyAllChanges relies on the
    // resolver being a TQueryProvider.
    if (TQueryProvider* provider = FindProvider(parent(), providerName_)) {
        SetProvider(provider);
        SetResolver(provider);
    }
    if (!CheckedFieldObjects) {
        RemoveFieldsWithoutDefinition();
        CheckedFieldObjects = true;
    }
    TtvnCustomClientDataset::DoBeforeOpen();
}

void TtvnClientDataSet::DoBeforeInsert() {
    // A record still being inserted is posted before the next one starts. That runs DoAfterPost,
    // which may send the changes to the server.
    if (State() == dsInsert)
        Post();
    TtvnCustomClientDataset::DoBeforeInsert();
}

void TtvnClientDataSet::DoAfterInsert() {
    if (autoIntKey_) {
        if (TtvnQuery* query = TVNQuery()) {
            const QStringList& unique = query->UniqueFieldNames();
            // A key is drawn only for a single-column unique key; with several columns none is
            // filled in. RandomKey does not look in the table, so the value isn't proved free at
            // this point.
            if (unique.size() == 1)
                if (TField* key = FindField(unique.first()))
                    key->SetAsInteger(RandomKey());
        }
    }
    TtvnCustomClientDataset::DoAfterInsert();
}

void TtvnClientDataSet::TellMaster() {
    TDataSource* source = DataSource();
    TDataSet* master = source ? source->DataSet() : nullptr;
    auto* object = dynamic_cast<QObject*>(master);
    // A published AutoIntKey property marks a master that wants to hear about detail changes. One
    // of this class gets a change event, which also refreshes its colours; any other is resynced.
    if (!object || !HasProperty(object, "AutoIntKey"))
        return;
    if (auto* ours = dynamic_cast<TtvnClientDataSet*>(master))
        ours->DataEvent(deDataSetChange);
    else
        master->Resync();
}

void TtvnClientDataSet::DoAfterPost() {
    TellMaster();
    TtvnCustomClientDataset::DoAfterPost();
    TtvnQuery* query = TVNQuery();
    // A search that left exactly one record is saved as soon as it is posted, even without
    // updateOnPost_. ApplyAllChanges works from the top, so pending changes elsewhere in the tree
    // go along.
    if (updateOnPost_ || (query && query->SearchOn() && RecordCount() == 1))
        ApplyAllChanges(-1);
}

void TtvnClientDataSet::DoAfterDelete() {
    TellMaster();
    TtvnCustomClientDataset::DoAfterDelete();
}

void TtvnClientDataSet::DoAfterCancel() {
    colorChecked_ = false;
    TtvnCustomClientDataset::DoAfterCancel();
}

void TtvnClientDataSet::DoBeforeClose() {
    if (ChangeCount() > 0) {
        // Non-null only while an exception is being handled, that is, when the close was called
        // from within a catch block. The user then gets an error instead of a choice, and the
        // close is aborted.
        if (std::current_exception()) {
            MessageDlg(kLostMessage, mtError, TMsgDlgButtons(mbOK));
            Abort();
        }
        // Cancel keeps the data set open, No closes it without applying, and Yes applies the whole
        // tree first. If applying raises, the exception leaves before the inherited step and the
        // close doesn't go on.
        TModalResult answer = MessageDlg(kCloseQuestion, mtWarning, mbYesNoCancel);
        if (answer == mrCancel)
            Abort();
        if (answer == mrYes && TVNQuery())
            ApplyAllChanges(-1);
    }
    TtvnCustomClientDataset::DoBeforeClose();
}

bool TtvnClientDataSet::InternalLast() {
    int count = GetSQLRecordCount();
    // Only a count above the limit asks: with a limit of 5000, 5000 records move at once and 5001
    // bring up the question. No is the default answer.
    if (count > scrollRecordLimit_ &&
        MessageDlgDefault(QStringLiteral("Warning"), kSlowMoveQuestion.arg(count), mtWarning, 0, mrNo, mbYesNo) !=
            mrYes) {
        // Declined: the move stays where it started; the scroll that ends it steps back there.
        cancelLastFlag_ = true;
        lastPos_ = GetBookmark();
        return InternalHasRecord();
    }
    TWaitCursor wait;
    if (QWidget* form = QApplication::activeWindow())
        form->repaint();
    // Lets the closed dialog's area repaint before the long fetch. Other queued events are
    // delivered too, so handlers may run in the middle of this move.
    QApplication::processEvents();
    return TtvnCustomClientDataset::InternalLast();
}

void TtvnClientDataSet::DoAfterScroll() {
    if (cancelLastFlag_) {
        // Flag and bookmark are cleared before moving, because Prior and GotoBookmark scroll as
        // well and would otherwise repeat this step.
        cancelLastFlag_ = false;
        TBookmark start = lastPos_;
        lastPos_ = {};
        TControlsDisabled disabled(*this);
        Prior();
        // When the bookmark is empty or no longer valid, the position reached by Prior stands.
        if (!start.IsNull() && BookmarkValid(start))
            GotoBookmark(start);
    }
    TtvnCustomClientDataset::DoAfterScroll();
}
