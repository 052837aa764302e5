/*
 * Wires a notes grid's data set, a type combo and two check boxes together so that they share one
 * filter and one author rule. Activation checks the setup, fills the combo, installs the event
 * handlers and then treats a data set that is already open as if it had just opened. From then on
 * a combo change, a box click or a reopening leads to ApplyFilter, which rebuilds the whole filter
 * from the current switches. Moving to another row or starting a new one leads to
 * InternalAfterScroll, which sets what may be edited on that row.
 */
#include "records/notes/tvnNotesHelper.h"

#include "components/grid/tvnDBGrid.h"
#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnCustomClientDataset.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/DBControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>

namespace {
// This entry takes index 0 of the combo, and the code recognises it by that index, not by its
// text.
const QString kAll = QStringLiteral("(All)");
const QString kSecurityOff = QStringLiteral(". Note type security is off.");

// A value in single quotes for the notes' filter expression, embedded quotes doubled.
QString Quoted(const QString& value) {
    QString text = value;
    // For example, O'Neil becomes 'O''Neil', so the quote inside does not end the literal early.
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

// A missing column is skipped without error, so notes tables that lack some of the optional
// columns still work.
void SetIfPresent(TDataSet& dataSet, const char* name, const QVariant& value) {
    if (TField* field = dataSet.FindField(QString::fromLatin1(name)))
        field->SetValue(value);
}
}  // namespace

TtvnNotesHelper::TtvnNotesHelper(QObject* owner) : QObject(owner) {}

// The installed handlers capture this object, so they must be taken out before it goes.
TtvnNotesHelper::~TtvnNotesHelper() { Unhook(); }

void TtvnNotesHelper::SetFilterCombo(QComboBox* combo) {
    filterCombo_ = combo;
    if (combo) {
        UseFilter = true;
        // Activate throws when UseFilter is on without a combo, so the switch goes off together
        // with the combo.
        connect(combo, &QObject::destroyed, this, [this] { UseFilter = false; });
    }
    // The combo and the type data set may be set in either order; on an active helper, whichever
    // comes second triggers the fill. Before activation nothing is filled here, because Activate
    // does it.
    if (active_ && combo && typeDataset_)
        FillFilterCombo();
}

void TtvnNotesHelper::SetTypeDataset(TDataSet* dataSet) {
    typeDataset_ = dataSet;
    if (active_ && filterCombo_ && dataSet)
        FillFilterCombo();
}

void TtvnNotesHelper::SetPriorityCheckBox(QCheckBox* box) {
    priorityBox_ = box;
    if (box) {
        UsePriority = true;
        connect(box, &QObject::destroyed, this, [this] { UsePriority = false; });
    }
}

void TtvnNotesHelper::SetHotCheckBox(QCheckBox* box) {
    hotBox_ = box;
    if (box) {
        UseHot = true;
        connect(box, &QObject::destroyed, this, [this] { UseHot = false; });
    }
}

// Activate may throw on a wiring error; the assignment below is then not reached and the helper
// keeps its former state.
void TtvnNotesHelper::SetActive(bool active) {
    if (active)
        Activate();
    active_ = active;
}

// Looked up through the grid on each call, and null when the grid, its data source or the data set
// is missing.
TDataSet* TtvnNotesHelper::NotesDataSet() const {
    TDataSource* source = notesGrid_ ? notesGrid_->DataSource() : nullptr;
    return source ? source->DataSet() : nullptr;
}

// Also runs on the first activation, when nothing is wired yet; disconnecting an empty connection
// has no effect.
void TtvnNotesHelper::Unhook() {
    newRecordHook_.Remove();
    afterOpenHook_.Remove();
    beforeEditHook_.Remove();
    beforeDeleteHook_.Remove();
    afterScrollHook_.Remove();
    for (QMetaObject::Connection* connection : {&comboConnection_, &priorityConnection_, &hotConnection_})
        QObject::disconnect(*connection);
    hookedDataSet_ = nullptr;
    authorRuleWired_ = false;
}

void TtvnNotesHelper::Activate() {
    if (NoteSecurity) {
        if (NoteRoleTableName.isEmpty())
            NoteRoleTableName = QStringLiteral("NOTE_TYPE_ROLE");
        if (UserRoleFieldName.isEmpty())
            UserRoleFieldName = QStringLiteral("USER_ROLE");
        if (NoteTypeFieldName.isEmpty())
            NoteTypeFieldName = QStringLiteral("NOTE_TYPE_CODE");
        // The names above are defaulted first because the loading puts them into its statement.
        // The role types must be known before ApplyFilter runs at the end of the activation.
        LoadRoleSecurity();
    }
    TDataSet* notes = NotesDataSet();
    if (!notes)
        throw ENotesHelperError(QStringLiteral("Notes grid must have datasource and dataset"));
    if (UseFilter) {
        if (!filterCombo_ || !typeDataset_)
            throw ENotesHelperError(QStringLiteral("Filter must have FilterCombo and TypeDataset"));
        if (!typeDataset_->Active())
            typeDataset_->Open();
        if (!typeDataset_->FindField(QStringLiteral("Note_Type_Code")))
            throw ENotesHelperError(QStringLiteral("Filter must have FilterCombo and TypeDataset"));
        FillFilterCombo();
    }
    if (UsePriority && !priorityBox_)
        throw ENotesHelperError(QStringLiteral("Priority must have PriorityCheckBox"));
    // Ticking a box from code does not emit clicked, so no handler runs here; the filter at the
    // end picks up the switch.
    if (UsePriority)
        priorityBox_->setChecked(true);
    if (UseHot && !hotBox_)
        throw ENotesHelperError(QStringLiteral("Hot must have HotCheckBox"));
    if (UseHot)
        hotBox_->setChecked(true);

    // Earlier hooks go first, so activating twice does not run each handler twice. This comes
    // after the checks that throw, so a failed activation leaves the existing hooks in place.
    Unhook();
    hookedDataSet_ = notes;
    newRecordHook_.Install(notes->OnNewRecord, [this](TDataSet& ds) { InternalOnNewRecord(ds); });
    afterOpenHook_.Install(notes->AfterOpen, [this](TDataSet& ds) { InternalAfterOpen(ds); });
    if (filterCombo_)
        comboConnection_ = connect(filterCombo_, &QComboBox::currentIndexChanged, this, [this] { InternalOnChange(); });
    if (priorityBox_)
        priorityConnection_ = connect(priorityBox_, &QCheckBox::clicked, this, [this] { InternalPriorityOnClick(); });
    if (hotBox_)
        hotConnection_ = connect(hotBox_, &QCheckBox::clicked, this, [this] { InternalHotOnClick(); });

    // DefaultUser is the name that notes are compared with, so without it the author rule is not
    // wired.
    if (AuthorSecurity && !DefaultUser.isEmpty()) {
        // This kind of data set has its own switches for updates and deletes, which are set row by
        // row. Other data sets get handlers that refuse the edit or delete with an exception.
        if (auto* own = dynamic_cast<TtvnCustomClientDataset*>(notes)) {
            programClientDataSet_ = true;
            updatesWere_ = own->AllowUpdates();
            deletesWere_ = own->AllowDeletes();
        } else {
            programClientDataSet_ = false;
            beforeEditHook_.Install(notes->BeforeEdit, [this](TDataSet& ds) { InternalBeforeEdit(ds); });
            beforeDeleteHook_.Install(notes->BeforeDelete, [this](TDataSet& ds) { InternalBeforeDelete(ds); });
        }
        afterScrollHook_.Install(notes->AfterScroll, [this](TDataSet& ds) { InternalAfterScroll(ds); });
        memoWasReadOnly_ = memoEditor_ && memoEditor_->ReadOnly();
        authorRuleWired_ = true;
    }
    active_ = true;
    // A data set that is already open will not fire AfterOpen for this activation, so the same
    // three steps are done here.
    if (notes->Active()) {
        ShowNoteTexts(*notes);
        ApplyFilter();
        if (authorRuleWired_)
            InternalAfterScroll(*notes);
    }
}

void TtvnNotesHelper::FillFilterCombo() {
    if (!filterCombo_ || !typeDataset_)
        return;
    if (!typeDataset_->Active())
        typeDataset_->Open();
    // Clearing, adding and selecting would each signal an index change and run the filter on a
    // half-filled combo.
    const QSignalBlocker quiet(filterCombo_);
    filterCombo_->clear();
    filterCombo_->addItem(kAll, QString());
    TField* code = typeDataset_->FindField(QStringLiteral("Note_Type_Code"));
    TField* description = typeDataset_->FindField(QStringLiteral("Description"));
    // Without a Note_Type_Code column the loop does not start and only the first entry remains.
    for (typeDataset_->First(); code && !typeDataset_->Eof(); typeDataset_->Next()) {
        const QString value = code->AsString();
        if (FilterComboMapsValues && description)
            filterCombo_->addItem(value + QStringLiteral(" -- ") + description->AsString(), value);
        else
            filterCombo_->addItem(value, value);
    }
    int chosen = 0;
    if (!InitialFilterType.isEmpty()) {
        const int found = filterCombo_->findData(InitialFilterType);
        // findData gives -1 for an unknown type, and 0 is the entry for all types, so only higher
        // values count. With types A and B, an initial type of B is found at index 2.
        if (found > 0)
            chosen = found;
    }
    filterCombo_->setCurrentIndex(chosen);
}

void TtvnNotesHelper::Refresh() { ApplyFilter(); }

// Each active switch adds one bracketed condition, and all must hold. With priority on, type GEN
// chosen and roles allowing GEN and LTR, the result is (Priority = 'T') and (NOTE_TYPE_CODE =
// 'GEN') and ((NOTE_TYPE_CODE = 'GEN') or (NOTE_TYPE_CODE = 'LTR')). An unticked box adds no
// condition, so it lists notes of both kinds.
void TtvnNotesHelper::ApplyFilter() {
    TDataSet* notes = NotesDataSet();
    if (!notes)
        return;
    notes->SetFiltered(false);
    notes->SetFilter(QString());
    QStringList conditions;
    if (UsePriority)
        conditions << QStringLiteral("(Priority = ") + Quoted(QStringLiteral("T")) + u')';
    if (UseHot)
        conditions << QStringLiteral("(Hot = ") + Quoted(QStringLiteral("T")) + u')';
    // Index 0 stands for all types and -1 for an empty combo; neither restricts the list.
    if (UseFilter && filterCombo_ && filterCombo_->currentIndex() > 0)
        conditions << QStringLiteral("(NOTE_TYPE_CODE = ") + Quoted(filterCombo_->currentData().toString()) + u')';
    if (NoteSecurity && !roleTypes_.isEmpty()) {
        QStringList types;
        for (const QString& type : roleTypes_)
            types << QStringLiteral("(NOTE_TYPE_CODE = ") + Quoted(type) + u')';
        // The outer brackets keep the "or" list together; without them the joining "and" would
        // bind to its first type only.
        conditions << u'(' + types.join(QStringLiteral(" or ")) + u')';
    }
    const QString filter = conditions.join(QStringLiteral(" and "));
    // With no conditions the list stays unfiltered, as the two calls at the top left it.
    if (filter.isEmpty())
        return;
    notes->SetFilter(filter);
    notes->SetFiltered(true);
    if (notes->Active())
        notes->First();
}

void TtvnNotesHelper::InternalOnNewRecord(TDataSet& dataSet) {
    if (!DefaultType.isEmpty())
        SetIfPresent(dataSet, "Note_Type_Code", DefaultType);
    // Must come before the author check at the end, which reads Staff_Code to decide whether the
    // note is the user's own.
    if (!DefaultUser.isEmpty())
        SetIfPresent(dataSet, "Staff_Code", DefaultUser);
    if (UseTimeStamp)
        SetIfPresent(dataSet, "Note_Date", QDateTime::currentDateTime());
    // While the box filters the list, a new note gets the matching value and so meets that
    // condition.
    if (UsePriority)
        SetIfPresent(dataSet, "Priority", QStringLiteral("T"));
    // Runs after the time stamp, so both dates start out equal; without a time stamp it copies
    // whatever Note_Date holds by then.
    if (TField* original = dataSet.FindField(QStringLiteral("Orig_Date")))
        if (TField* date = dataSet.FindField(QStringLiteral("Note_Date")))
            original->SetValue(date->Value());
    if (UseHot)
        SetIfPresent(dataSet, "Hot", QStringLiteral("T"));
    // The writer of a new note may type its text whatever the note shown before.
    if (authorRuleWired_)
        InternalAfterScroll(dataSet);
}

void TtvnNotesHelper::ShowNoteTexts(TDataSet& dataSet) {
    // The grid shows what a note says; a memo field would show only a placeholder for it.
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (auto* memo = dynamic_cast<TMemoField*>(dataSet.Fields()[i]))
            memo->DisplayValueText = true;
}

void TtvnNotesHelper::InternalAfterOpen(TDataSet& dataSet) {
    ShowNoteTexts(dataSet);
    ApplyFilter();
    if (authorRuleWired_)
        InternalAfterScroll(dataSet);
}

// False when the data set is closed or empty or has no Staff_Code column. A row being inserted
// counts even in an empty list, so the first note can be written. The comparison is exact,
// including case.
bool TtvnNotesHelper::IsOwnNote(TDataSet& dataSet) const {
    TField* staff = dataSet.FindField(QStringLiteral("Staff_Code"));
    return staff && dataSet.Active() && (dataSet.State() == dsInsert || !dataSet.IsEmpty()) &&
           staff->AsString() == DefaultUser;
}

// Hooked only for data sets without their own update and delete switches, as is the delete handler
// below.
void TtvnNotesHelper::InternalBeforeEdit(TDataSet& dataSet) {
    if (!IsOwnNote(dataSet))
        throw EDatabaseError(QStringLiteral("You cannot edit a note created by another user"));
}

void TtvnNotesHelper::InternalBeforeDelete(TDataSet& dataSet) {
    if (!IsOwnNote(dataSet))
        throw EDatabaseError(QStringLiteral("You cannot delete a note created by another user"));
}

void TtvnNotesHelper::InternalAfterScroll(TDataSet& dataSet) {
    if (!authorRuleWired_)
        return;
    const bool own = IsOwnNote(dataSet);
    // The flag was set from the data set's type at wiring, so the reference cast below relies on
    // being given that same data set.
    if (programClientDataSet_) {
        auto& notes = dynamic_cast<TtvnCustomClientDataset&>(dataSet);
        // The rule only narrows rights: if updates were off when the rule was wired, they stay off
        // on the user's own notes too.
        notes.SetAllowUpdates(own && updatesWere_);
        notes.SetAllowDeletes(own && deletesWere_);
    }
    if (memoEditor_)
        memoEditor_->SetReadOnly(memoWasReadOnly_ || !own);
}

// Switching the helper off leaves the connections in place, so this handler and the two click
// handlers test active_ themselves.
void TtvnNotesHelper::InternalOnChange() {
    if (active_)
        ApplyFilter();
}

void TtvnNotesHelper::InternalPriorityOnClick() {
    // The switch follows the box, so unticking it also stops new notes from getting the priority
    // value.
    UsePriority = priorityBox_ && priorityBox_->isChecked();
    if (active_)
        ApplyFilter();
}

void TtvnNotesHelper::InternalHotOnClick() {
    UseHot = hotBox_ && hotBox_->isChecked();
    if (active_)
        ApplyFilter();
}

void TtvnNotesHelper::RoleSecurityOff(const QString& message) {
    NoteSecurity = false;
    roleTypes_.clear();
    MessageDlg(message + kSecurityOff, mtError, TMsgDlgButtons(mbOK));
}

void TtvnNotesHelper::LoadRoleSecurity() {
    roleTypes_.clear();
    if (DatabaseName.isEmpty()) {
        RoleSecurityOff(QStringLiteral("Databasename required"));
        return;
    }
    if (!IsPlainSqlIdentifier(NoteRoleTableName) || !IsPlainSqlIdentifier(UserRoleFieldName) ||
        !IsPlainSqlIdentifier(NoteTypeFieldName)) {
        RoleSecurityOff(QStringLiteral("The note type role table and its columns must be plain names"));
        return;
    }
    TQuery roles;
    roles.SetDatabaseName(DatabaseName);
    try {
        // Opening the table once shows whether it can be read at all; a failure goes to the
        // handler at the end.
        roles.SetSQLText(QStringLiteral("Select * from ") + NoteRoleTableName);
        roles.Open();
        roles.Close();
        // Roles set by the caller win. When UserRole is empty, both roles come from the
        // connection, which also replaces a MasterRole set earlier.
        if (UserRole.isEmpty())
            if (auto* application = dynamic_cast<TtvnDatabase*>(roles.Database())) {
                UserRole = application->CurrentRole();
                MasterRole = application->CurrentMasterRole();
            }
        roles.SetSQLText(QStringLiteral("Select * from ") + NoteRoleTableName + QStringLiteral(" Where ") +
                         UserRoleFieldName + QStringLiteral(" = :USER_ROLE OR ") + UserRoleFieldName +
                         QStringLiteral(" = :MASTER_ROLE Order by ") + NoteTypeFieldName);
        roles.ParamByName(QStringLiteral("USER_ROLE")).SetAsString(UserRole);
        roles.ParamByName(QStringLiteral("MASTER_ROLE")).SetAsString(MasterRole);
        roles.Open();
        TField* type = roles.FieldByName(NoteTypeFieldName);
        // Codes are trimmed so that padding does not get into the filter literals. A type listed
        // for both roles appears twice, which only repeats a condition.
        for (roles.First(); !roles.Eof(); roles.Next())
            roleTypes_ << type->AsString().trimmed();
        roles.Close();
    } catch (const std::exception& e) {
        RoleSecurityOff(ExceptionMessage(e));
    }
}
