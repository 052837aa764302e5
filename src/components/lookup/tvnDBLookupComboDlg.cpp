/*
 * Shows the ticked rows of a lookup table as one read-only text and lets the user change the ticks
 * in a modal dialog. The choice is held twice, in text_ and in the include field of holder_'s
 * table: SyncFromText carries the text to the ticks, IncludedText reads the ticks back as text,
 * and interactive_ marks the times when the ticks lead and must not be overwritten. DropDown opens
 * the table, runs the dialog and then settles which side wins. Two further methods set the ticks
 * from another data set's rows and write them back to it.
 */
#include "components/lookup/tvnDBLookupComboDlg.h"

#include "components/grid/tvnDBGrid.h"
#include "components/hooks/tvnSafeHookEvents.h"
#include "components/lookup/tvnLookupDialog.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/GridWidth.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>

namespace {

TField& SourceField(TDataSet& dataSet, const QString& name) {
    TField* field = dataSet.FindField(name);
    if (!field)
        throw EDatabaseError(name + QStringLiteral(" not found in Source Dataset"));
    return *field;
}

TField& LookupTableField(TDataSet& dataSet, const QString& name) {
    TField* field = dataSet.FindField(name);
    if (!field)
        throw EDatabaseError(name + QStringLiteral(" not found in Lookup Dataset"));
    return *field;
}

// Works on the table's current row, so the caller must have placed the cursor first.
void Tick(TDataSet& table, bool value) {
    table.Edit();
    table.FieldByName(IncludeFieldName())->SetAsBoolean(value);
    table.Post();
}

// A missing include field or a Null in it counts as not ticked.
bool Ticked(const TDataSet& table) {
    const TField* include = table.FindField(IncludeFieldName());
    return include && !include->IsNull() && include->AsBoolean();
}

// A data set that writes each change at once writes the whole update in one transaction.
std::optional<TTransactionScope> WriteScope(TDataSet& dataSet) {
    // The scope is built inside the optional, so it need not be copied or moved. Any other kind of
    // data set gives an empty optional, and the caller then has nothing to commit.
    if (auto* sql = dynamic_cast<TtvnSQLDataSet*>(&dataSet))
        return std::optional<TTransactionScope>(std::in_place, *sql->Database());
    return std::nullopt;
}

}  // namespace

TtvnDBLookupComboDlg::TtvnDBLookupComboDlg(QWidget* parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("LookupText"));
    edit_->setReadOnly(true);  // a drop-down list: the text comes from the ticks
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("LookupButton"));
    button_->setText(QStringLiteral("..."));
    button_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    // Focus and double clicks reach the inner edit, not this widget, so they are picked up through
    // eventFilter.
    edit_->installEventFilter(this);
    connect(button_, &QToolButton::clicked, this, [this] { DropDown(); });

    // The combo's own work on its events; the hooks go when the combo does.
    TEventHookMaster& hooks = EventHookMaster();
    // The handlers ask PriorHook with the same owner and event address as are given here; the two
    // must stay in step for an earlier handler to be found.
    hooks.HookProc(this, this, &OnUserButton1Click,
                   TUserButtonEvent([this](QObject* sender, TDataSet* table) { InternalOnUserButton1Click(sender, table); }));
    hooks.HookProc(this, this, &OnUserButton2Click,
                   TUserButtonEvent([this](QObject* sender, TDataSet* table) { InternalOnUserButton2Click(sender, table); }));
    hooks.HookProc(this, this, &OnInitDialog,
                   TDialogEvent([this](QObject* sender, TtvnLookupDialog* dialog) { InternalOnInitDialog(sender, dialog); }));
    hooks.HookProc(this, this, &OnCloseDialog,
                   TDialogEvent([this](QObject* sender, TtvnLookupDialog* dialog) { InternalOnCloseDialog(sender, dialog); }));
    hooks.HookProc(this, this, &OnEnter, std::function<void(QObject*)>([this](QObject* sender) { InternalOnEnter(sender); }));
}

TtvnDBLookupComboDlg::~TtvnDBLookupComboDlg() = default;

// The focus event goes on to the edit after OnEnter has run, while the double click is used up
// here and opens the dialog.
bool TtvnDBLookupComboDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::FocusIn && OnEnter)
        OnEnter(this);
    if (watched == edit_ && event->type() == QEvent::MouseButtonDblClick) {
        DropDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TtvnDBLookupComboDlg::Active() const { return holder_.Table() && holder_.Table()->Active(); }

void TtvnDBLookupComboDlg::SetActive(bool active) {
    if (active) {
        OpenLookupTable();
        return;
    }
    // Only a table that the holder created is freed; one supplied from elsewhere is just closed
    // and stays with the holder.
    if (holder_.WeCreatedLookupTable())
        holder_.CloseAndFree();
    else if (TDataSet* table = holder_.Table())
        table->Close();
}

// Many methods call this before they use the table. The set-up below runs only when Open reports
// through `created` that it made the table, and a caption other than the default "Lookup" is kept.
void TtvnDBLookupComboDlg::OpenLookupTable() {
    bool created = false;
    holder_.Open(&created);
    if (created) {
        LookupField = KeyFieldName();
        if (Caption == QStringLiteral("Lookup"))
            Caption = LookupCaption(TableName());
        // A text set before the table existed ticks its rows now.
        SyncFromText();
    }
}

// Changes the text without going through Change, so the ticks are not set from it again. This is
// the way to store a text that was itself read from the ticks.
void TtvnDBLookupComboDlg::SetTextQuietly(const QString& text) {
    text_ = text;
    edit_->setText(text);
}

void TtvnDBLookupComboDlg::SetText(const QString& text) {
    if (text == text_)
        return;
    SetTextQuietly(text);
    Change();
}

// The order matters: while interactive_ is set the sync does nothing, and only afterwards is the
// flag cleared for the next change.
void TtvnDBLookupComboDlg::Change() {
    SyncFromText();
    interactive_ = false;
}

void TtvnDBLookupComboDlg::CloseUp(bool) { SyncFromText(); }

// Does nothing while the table is closed. The comparison spares writing to the table when its
// ticks already give this text.
void TtvnDBLookupComboDlg::SyncFromText() {
    if (interactive_ || !Active())
        return;
    if (text_ != holder_.IncludedText())
        SetDatasetFromList(*holder_.Table(), IncludeFieldName(), holder_.DisplayFieldName(), text_);
}

QString TtvnDBLookupComboDlg::IncludedText() {
    // Called for its side effect of opening a closed table; the returned value is not used.
    Texts();
    return holder_.IncludedText();
}

TtvnLookupTexts TtvnDBLookupComboDlg::Texts() {
    if (!Active())
        OpenLookupTable();
    return holder_.Texts();
}

QString TtvnDBLookupComboDlg::WhereCondition(TtvnConditionPrefix prefix) {
    // An empty text answers at once, without opening the lookup table; the next four methods do
    // the same. SelectedCount has no such test and opens the table if need be.
    return text_.isEmpty() ? QString() : Texts().WhereCondition(prefix);
}

QString TtvnDBLookupComboDlg::InParameter() { return text_.isEmpty() ? QString() : Texts().InParameter(); }

QString TtvnDBLookupComboDlg::ReportBuilderList() {
    return text_.isEmpty() ? QString() : Texts().ReportBuilderList();
}

QString TtvnDBLookupComboDlg::MarloxFilterString() {
    return text_.isEmpty() ? QString() : Texts().MarloxFilterString();
}

TtvnMarlArray TtvnDBLookupComboDlg::MarloxFilterArray() {
    return text_.isEmpty() ? TtvnMarlArray() : Texts().MarloxFilterArray();
}

int TtvnDBLookupComboDlg::SelectedCount() { return Texts().SelectedCount(); }

void TtvnDBLookupComboDlg::SelectAll() {
    if (Active()) {
        SetIncludeForAll(*holder_.Table(), IncludeFieldName(), true);
        // With interactive_ set, SyncFromText returns at once, so the old text cannot undo the new
        // ticks before it is replaced.
        interactive_ = true;
        SetTextQuietly(IncludedText());
        interactive_ = false;
    }
}

// The text is emptied even when the table is closed, whereas SelectAll then does nothing.
void TtvnDBLookupComboDlg::ClearAll() {
    if (Active())
        SetIncludeForAll(*holder_.Table(), IncludeFieldName(), false);
    SetTextQuietly(QString());
}

// Sets the ticks from newText and leaves text_ as it is; the overload without a parameter also
// reads the text back from the ticks.
void TtvnDBLookupComboDlg::SetLookupTableFromText(const QString& newText) {
    if (!Active())
        OpenLookupTable();
    if (TDataSet* table = holder_.Table())
        SetDatasetFromList(*table, IncludeFieldName(), holder_.DisplayFieldName(), newText);
}

void TtvnDBLookupComboDlg::SetLookupTableFromText() {
    SetLookupTableFromText(text_);
    SetTextQuietly(IncludedText());
}

void TtvnDBLookupComboDlg::SetLookupTableFromDataset(TDataSet& sourceDataset, const QString& sourceKeyFieldName) {
    SetActive(true);
    TDataSet* table = holder_.Table();
    if (!table)
        throw EDatabaseError(QStringLiteral("GetListFromDataset requires an active dataset."));
    sourceDataset.Open();
    SetIncludeForAll(*table, IncludeFieldName(), false);
    TField& sourceKey = SourceField(sourceDataset, sourceKeyFieldName);
    // The result is not needed; the call raises a clear error before the loop when the lookup
    // table has no key field.
    LookupTableField(*table, KeyFieldName());
    const TBookmark at = sourceDataset.GetBookmark();
    {
        TControlsDisabled off(sourceDataset);
        TControlsDisabled lookupOff(table);
        // sourceKey is fetched once and gives the value of whichever row the source stands on. A
        // source key with no row in the lookup table is passed over.
        for (sourceDataset.First(); !sourceDataset.Eof(); sourceDataset.Next())
            if (table->Locate(KeyFieldName(), sourceKey.Value()))
                Tick(*table, true);
        // The loop leaves the source at its end, so it is put back on the row where the caller had
        // it, provided that the bookmark still holds.
        if (!at.IsNull() && sourceDataset.BookmarkValid(at))
            sourceDataset.GotoBookmark(at);
    }
    table->First();
}

void TtvnDBLookupComboDlg::UpdateDatasetFromDlg(TDataSet& sourceDataset, const QString& sourceKeyFieldName,
                                                const QString& sourceDescriptionFieldName) {
    OpenLookupTable();
    TDataSet* table = holder_.Table();
    if (!table)
        throw EDatabaseError(QStringLiteral("GetListFromDataset requires an active dataset."));
    sourceDataset.Open();
    TField& sourceKey = SourceField(sourceDataset, sourceKeyFieldName);
    TField& lookupKey = LookupTableField(*table, KeyFieldName());
    // The description is optional: when either field is not named or not found, new rows get the
    // key alone.
    TField* lookupDescription = DescriptionFieldName().isEmpty() ? nullptr : table->FindField(DescriptionFieldName());
    TField* sourceDescription =
        sourceDescriptionFieldName.isEmpty() ? nullptr : sourceDataset.FindField(sourceDescriptionFieldName);
    std::optional<TTransactionScope> scope = WriteScope(sourceDataset);
    {
        TControlsDisabled off(sourceDataset);
        TControlsDisabled lookupOff(table);
        // Walks the lookup rows, not the source. With A and B ticked, C unticked and B, C and X in
        // the source, A is appended, B is left alone and C is deleted; X stays if the lookup table
        // has no such key, because it is never visited.
        for (table->First(); !table->Eof(); table->Next()) {
            const QVariant key = lookupKey.Value();
            const bool held = sourceDataset.Locate(sourceKeyFieldName, key);
            if (Ticked(*table) && !held) {
                sourceDataset.Append();
                sourceKey.SetValue(key);
                if (lookupDescription && sourceDescription)
                    sourceDescription->SetAsString(lookupDescription->AsString());
                sourceDataset.Post();
            } else if (!Ticked(*table) && held) {
                sourceDataset.Delete();
            }
        }
        sourceDataset.First();
        table->First();
    }
    // Reached only when the whole loop has succeeded; an exception leaves before the commit.
    if (scope)
        scope->Commit();
}

void TtvnDBLookupComboDlg::DropDown() {
    OpenLookupTable();
    TDataSet* table = holder_.Table();
    if (!table)
        return;
    TtvnLookupDialog dialog(window(), table);
    // The dialog lives on the stack, so dialog_ is valid only until it is reset below.
    dialog_ = &dialog;
    dialog.setWindowTitle(Caption);
    dialog.UserButton1()->setText(UserButton1Caption);
    dialog.UserButton2()->setText(UserButton2Caption);
    // The dialog is the context object of the connection, so the lambda cannot outlive the dialog
    // it refers to. The event is tested at each click, not when connecting.
    connect(dialog.UserButton1(), &QPushButton::clicked, &dialog, [this, &dialog] {
        if (OnUserButton1Click)
            OnUserButton1Click(this, dialog.Table());
    });
    connect(dialog.UserButton2(), &QPushButton::clicked, &dialog, [this, &dialog] {
        if (OnUserButton2Click)
            OnUserButton2Click(this, dialog.Table());
    });
    if (OnInitDialog)
        OnInitDialog(this, &dialog);
    // The init handlers have laid out the columns; the dialog opens as wide as they need.
    WidenToShowAllColumns(&dialog, dialog.Grid());
    dialog.exec();
    // Must run before canceled_ is read, because InternalOnCloseDialog sets it from the dialog's
    // result.
    if (OnCloseDialog)
        OnCloseDialog(this, &dialog);
    dialog_ = nullptr;
    if (canceled_) {
        // The ticks made in the dialog are taken back: they follow the unchanged text again.
        interactive_ = false;
        SetLookupTableFromText(text_);
    } else {
        interactive_ = true;
        SetTextQuietly(IncludedText());
        interactive_ = false;
    }
    // Both branches have cleared interactive_, so the sync in CloseUp can act; it writes ticks
    // only if they still differ from the text.
    CloseUp(!canceled_);
}

// The earlier handler runs first and the combo then ticks every row, so ticks set by that handler
// do not last. The second button clears them in the same order.
void TtvnDBLookupComboDlg::InternalOnUserButton1Click(QObject* sender, TDataSet* table) {
    if (auto prior = EventHookMaster().PriorHook(this, this, &OnUserButton1Click))
        prior(sender, table);
    SetIncludeForAll(*table, IncludeFieldName(), true);
}

void TtvnDBLookupComboDlg::InternalOnUserButton2Click(QObject* sender, TDataSet* table) {
    if (auto prior = EventHookMaster().PriorHook(this, this, &OnUserButton2Click))
        prior(sender, table);
    SetIncludeForAll(*table, IncludeFieldName(), false);
}

void TtvnDBLookupComboDlg::InternalOnInitDialog(QObject* sender, TtvnLookupDialog* dialog) {
    if (auto prior = EventHookMaster().PriorHook(this, this, &OnInitDialog))
        prior(sender, dialog);
    // From here the ticks lead: a sync during the dialog would set them back to the old text.
    // DropDown clears the flag once the dialog has closed.
    interactive_ = true;
    TtvnDBGrid* grid = dialog->Grid();
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Applied after the earlier handler, so a column list set on the combo has the last word; an
    // empty one leaves that handler's columns alone.
    if (!holder_.Selected.isEmpty())
        grid->SetSelected(holder_.Selected);
}

void TtvnDBLookupComboDlg::InternalOnCloseDialog(QObject* sender, TtvnLookupDialog* dialog) {
    if (auto prior = EventHookMaster().PriorHook(this, this, &OnCloseDialog))
        prior(sender, dialog);
    // Read after the earlier handler, which may still change the result. Anything but Accepted
    // counts as cancelled.
    canceled_ = dialog->result() != QDialog::Accepted;
}

void TtvnDBLookupComboDlg::InternalOnEnter(QObject* sender) {
    if (auto prior = EventHookMaster().PriorHook(this, this, &OnEnter))
        prior(sender);
    // Opening on focus means that a newly created table has its rows ticked from the text before
    // the user drops the list down.
    OpenLookupTable();
}
