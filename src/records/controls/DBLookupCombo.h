#pragma once
// A field looked up in a code table: an editable combo whose edit is the data-aware edit of the field
// (so typing, the length limit and writing on leaving work as in any edit) and whose drop-down is a
// grid of the table's columns, read when the list drops down. Choosing a row writes its code into the
// field at once; a typed value is kept as typed. The screen's lookup-value editor finds the table
// through ItvnLookupCombo. The list may instead come from a statement of its own, and a value typed
// that is not in it may be handed on (to add it to a table, say).
#include "records/RecordsExport.h"
#include "components/edits/DBPictureEdit.h"
#include "components/prompts/LookupCombo.h"

#include <QComboBox>
#include <QStringList>
#include <functional>
#include <memory>

class QStandardItemModel;
class TtvnSQLDataSet;

// The combo's edit: a bound edit that takes a chosen value as if typed.
class OSTRIVO_RECORDS_EXPORT TDBLookupEdit : public TDBPictureEdit {
    Q_OBJECT
public:
    using TDBPictureEdit::TDBPictureEdit;
    // Puts the record into edit and writes the value; false (and nothing changed) when it may not.
    bool Choose(const QString& value);
};

class OSTRIVO_RECORDS_EXPORT TDBLookupCombo : public QComboBox, public ItvnLookupCombo {
    Q_OBJECT
public:
    // The list reads `table` in `codeField` order; its columns are `codeField` (and
    // `descriptionField`, when given) until SetColumns chooses others.
    TDBLookupCombo(const QString& table, const QString& codeField, const QString& descriptionField,
                   QWidget* parent = nullptr);
    ~TDBLookupCombo() override;

    TDBLookupEdit* Edit() const { return edit_; }
    // The drop-down's columns, in order, as "FIELD<tab>WIDTH<tab>TITLE[<tab>...]"; the code column
    // may stand anywhere. The list is read again when it was read before.
    void SetColumns(const QStringList& columns);
    // The list is read by this statement (its code column named as the code field) instead of the
    // table; e.g. a union of two tables' names.
    void SetListStatement(const QString& sql);
    // The order of the table's rows in the list (the code field until set); plain column names.
    void SetListOrder(const QString& orderBy);
    // A value typed that is not among the list's codes (whatever the case), checked against a list
    // read afresh when the person leaves the edit after typing; the list is read again after it. What it raises
    // is shown to the person, and the field keeps the value.
    std::function<void(const QString& value)> OnNotInList;
    // Whether `value` is one of the list's codes, whatever its case, in the list as last read.
    bool InList(const QString& value) const;
    // Reads the table (done on each drop-down); the edit keeps its text.
    void RefreshList();
    void showPopup() override;
    // The code of a row of the list.
    QString RowCode(int row) const;

    // Null until the list was first read.
    TDataSet* LookupTable() const override;
    QStringList Selected() const override { return selected_; }

private:
    void Chosen(int row);
    void EditLeft();
    QString table_, codeField_, listStatement_, listOrder_;
    QStringList selected_;
    bool typed_ = false;
    QStandardItemModel* model_;
    std::unique_ptr<TtvnSQLDataSet> lookup_;
    TDBLookupEdit* edit_;
};
