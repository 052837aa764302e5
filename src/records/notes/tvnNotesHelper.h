#pragma once
// The notes helper: gives a notes grid its common behaviour without code in the screen. A note-type
// filter combo, "priority" and "hot" boxes that filter the list, default values for new notes,
// author-only editing and deleting, and an optional restriction of the listed note types by the
// user's role. It adds to the events of the notes data set, the combo and the boxes; the earlier
// handlers keep running first.
//
// The role restriction reads its table with the roles as parameters; the table and column names,
// which become statement text, must be plain identifiers.
#include "records/RecordsExport.h"
#include "components/grid/tvnDBGrid.h"
#include "platform/data/DataSet.h"
#include "records/controls/DBControls.h"
#include "components/hooks/EventHook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

// A wiring error found when the helper is activated.
class OSTRIVO_RECORDS_EXPORT ENotesHelperError : public std::runtime_error {
public:
    explicit ENotesHelperError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_RECORDS_EXPORT TtvnNotesHelper : public QObject {
    Q_OBJECT
public:
    explicit TtvnNotesHelper(QObject* owner = nullptr);
    ~TtvnNotesHelper() override;

    // --- the controls
    TtvnDBGrid* NotesGrid() const { return notesGrid_; }
    void SetNotesGrid(TtvnDBGrid* grid) { notesGrid_ = grid; }
    QComboBox* FilterCombo() const { return filterCombo_; }
    // Switches UseFilter on; on an active helper the combo is filled again.
    void SetFilterCombo(QComboBox* combo);
    TDataSet* TypeDataset() const { return typeDataset_; }
    void SetTypeDataset(TDataSet* dataSet);
    QCheckBox* PriorityCheckBox() const { return priorityBox_; }
    void SetPriorityCheckBox(QCheckBox* box);
    QCheckBox* HotCheckBox() const { return hotBox_; }
    void SetHotCheckBox(QCheckBox* box);
    // The editor of the notes' text, which the author rule makes view-only on other users' notes.
    TDBMemo* MemoEditor() const { return memoEditor_; }
    void SetMemoEditor(TDBMemo* memo) { memoEditor_ = memo; }
    // The combo shows "code -- description" and keeps the code as each entry's value.
    bool FilterComboMapsValues = true;

    // --- switches and values
    bool Active() const { return active_; }
    // Switching on validates and wires everything; switching off only records the value.
    void SetActive(bool active);
    bool UseFilter = false;
    bool UsePriority = false;
    bool UseHot = false;
    bool UseTimeStamp = false;
    QString DefaultType;
    QString DefaultUser;
    QString InitialFilterType;
    bool AuthorSecurity = false;
    bool NoteSecurity = false;
    QString DatabaseName;
    QString NoteRoleTableName;
    QString UserRoleFieldName;
    QString NoteTypeFieldName;
    QString UserRole;
    QString MasterRole;

    // Applies the filter again.
    void Refresh();
    // The notes data set (the grid's).
    TDataSet* NotesDataSet() const;
    // The note types the role restriction allows (empty when it is off or lists nothing).
    const QStringList& RoleNoteTypes() const { return roleTypes_; }

    // --- the hooked handlers
    void InternalOnNewRecord(TDataSet& dataSet);
    void InternalAfterOpen(TDataSet& dataSet);
    void InternalBeforeEdit(TDataSet& dataSet);
    void InternalBeforeDelete(TDataSet& dataSet);
    void InternalAfterScroll(TDataSet& dataSet);
    void InternalOnChange();
    void InternalPriorityOnClick();
    void InternalHotOnClick();

private:
    // The notes grid shows what each note says (its memo fields' text).
    void ShowNoteTexts(TDataSet& dataSet);
    void Activate();
    void FillFilterCombo();
    void ApplyFilter();
    void LoadRoleSecurity();
    void RoleSecurityOff(const QString& message);
    bool IsOwnNote(TDataSet& dataSet) const;
    void Unhook();

    bool active_ = false;
    QPointer<TtvnDBGrid> notesGrid_;
    QPointer<QComboBox> filterCombo_;
    QPointer<QCheckBox> priorityBox_;
    QPointer<QCheckBox> hotBox_;
    QPointer<TDBMemo> memoEditor_;
    TDataSet* typeDataset_ = nullptr;

    TDataSet* hookedDataSet_ = nullptr;
    TEventHook<TDataSet&> newRecordHook_, afterOpenHook_, beforeEditHook_, beforeDeleteHook_, afterScrollHook_;
    QMetaObject::Connection comboConnection_, priorityConnection_, hotConnection_;
    // The author rule's starting point.
    bool authorRuleWired_ = false;
    bool programClientDataSet_ = false;
    bool updatesWere_ = true;
    bool deletesWere_ = true;
    bool memoWasReadOnly_ = false;
    QStringList roleTypes_;
};
