#pragma once
// The query-by-example panel: the value grid of the current query step. Each grid column from 1 on is
// one value (an output column); the rows hold its header, table, field, show mode, sort and filters,
// and hidden rows keep its numbers and raw filter texts. Fields dropped on the grid become values at
// once; every other value setting lives in the grid until SaveQuery writes it into the step.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"
#include "platform/data/FieldType.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QTableWidget;
class TmpqJoinsEditor;
class TmpqPowerQuery;
class TmpqQuery;

// The grid's row numbers.
namespace mpq_grid {
constexpr int Header = 0, Table = 1, Field = 2, Show = 3, Sort = 4, FirstFilter = 5, Index = 25, ShowNo = 26,
              SortNo = 27, Align = 28, Type = 29, Format = 30, Width = 31, Pos = 32, FirstRawFilter = 33,
              RowCount = 53, FilterCount = 20;
}

class TmpqQueryEditor;

// The value editor window of a query editor (a column's header, table, field, show mode, sort and
// filters, read from and written into the grid). The writer's value editor installs its factory; with
// none installed the editor offers no value editor.
class OSTRIVO_QUERYWRITER_EXPORT TmpqValueEditorLink {
public:
    virtual ~TmpqValueEditorLink() = default;
    // Shown in front on its "&Value" (page 0) or "&Filter" (page 1) page, its property grid at `propertyRow`.
    virtual void Show(int page, int propertyRow) = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    // Offers the show mode "List" (queries on the program's own server of version 2.0 or later).
    virtual void AddListShowMode() = 0;
    // The grid's headers in column order, and the tables of the step.
    virtual void LoadNames(const QStringList& headers) = 0;
    // One grid column, with its value's index (-1 for a column without a value).
    virtual void LoadCell(int column, int valueIndex) = 0;
};
using TmpqValueEditorFactory = std::function<std::unique_ptr<TmpqValueEditorLink>(TmpqQueryEditor& editor)>;

class OSTRIVO_QUERYWRITER_EXPORT TmpqQueryEditor : public QWidget {
    Q_OBJECT
public:
    explicit TmpqQueryEditor(QWidget* parent = nullptr);

    TmpqPowerQuery* PowerQuery() const { return document_; }
    // Setting the working document loads its first step into the grid.
    void SetPowerQuery(TmpqPowerQuery* document);
    // The caller's document that a save by the form method writes into.
    TmpqPowerQuery* SourceQuery = nullptr;
    TmpqSaveMethod SaveMethod = mpqSaveFile;
    QString FileName;
    bool EnableSave = true, EnableExport = true, EnablePrint = true;

    // Takes the canvas's changes into the editor's flag.
    bool IsChanged() const;
    void SetChanged(bool changed);

    QTableWidget* Grid() const { return grdValues; }
    TmpqJoinsEditor* Joins() const { return mpqJoins; }
    // The current step's values into the grid; clears the changed flag.
    void LoadQuery();
    // The grid into the step's values; false when a duplicate header was not resolved.
    bool SaveQuery();
    void InsertValue();
    void DeleteValue();
    // A drop of a table window's field at a point of the grid (viewport coordinates): `fieldRow` 0 is
    // the "*" row (every field), 1 on the table's fields. Also run at (0, 0) for a double click.
    void grdValuesDragDrop(const QPoint& at, const QString& tableAlias, int fieldRow);
    // Saves the working document by the save method; without EnableSave true at once. With `confirm`
    // an unchanged design needs no save, and a changed one asks "Save changes to ...?": No answers true
    // without saving, Cancel false. Save As always asks for the file.
    bool FileSave(bool saveAs = false, bool confirm = false);
    // Empties the design: with `confirm` a changed design is saved first (false when that is cancelled
    // or fails), with `clear` the file name is forgotten too.
    bool FileNew(bool confirm, bool clear);
    // Saves a changed design first, then takes the document the caller's open handler gives, or one
    // chosen from a file; false when cancelled.
    bool FileOpen();
    // The value editor: Show creates it once (through the installed factory) and shows it at the
    // current cell, Hide hides it, Close frees it.
    static void InstallValueEditor(TmpqValueEditorFactory factory);
    static bool HasValueEditor();
    TmpqDialogStatus ValueEditorStatus() const;
    void SetValueEditorStatus(TmpqDialogStatus status);
    TmpqValueEditorLink* ValueEditor() const { return valueEditor_.get(); }
    // The open value editor gets the grid's headers again and the current cell.
    void LoadValueEditorNames();
    // Fired whenever the file name or the saved state changes.
    std::function<void(QObject* sender)> OnUpdateCaption;
    // Bit 0 tells a save handler that the person chose Save As.
    int Tag = 0;
    // The joins canvas above the grid is shown or hidden.
    bool ShowJoins() const;
    void SetShowJoins(bool show);

    // The operator of a raw filter text ("0|a|b|") and its items.
    // The expression with every whole identifier `oldAlias` (case-sensitive) outside quoted text
    // replaced by `newAlias`.
    static QString RenameAliasInExpression(const QString& expression, const QString& oldAlias, const QString& newAlias);
    static TmpqFilterOper ParseFilter(const QString& filter, QStringList* items);
    // The display text of a raw filter text for a value of that type.
    QString ShowFilter(const QString& filter, TFieldType type) const;

private:
    TmpqQuery* Step() const;
    int FirstEmptyColumn() const;
    // The column of another value with the same header (case-insensitive), or -1.
    int DuplicateHeaderColumn(int column) const;
    void DeleteColumn(int column);
    void KeepMinimumColumns();

    // A removed table takes its columns with it.
    void TableDeleted(const QString& alias);
    // A renamed table alias follows into the columns of its table and into expressions.
    void TableRenamed(const QString& oldAlias, const QString& newAlias);

    TmpqJoinsEditor* mpqJoins = nullptr;
    QTableWidget* grdValues = nullptr;
    // The folder and the extension the file dialogs offer.
    QString DefaultFolder() const;
    QString DefaultExtension() const;
    // The save dialog; false when cancelled or the file could not be written.
    bool SaveToChosenFile(const QString& proposed);
    void UpdateCaption();

    TmpqPowerQuery* document_ = nullptr;
    bool changed_ = false;
    // A file opened while saving into the caller's form: the next save asks where to save.
    bool askSaveMethod_ = false;
    std::unique_ptr<TmpqValueEditorLink> valueEditor_;
    void LoadValueEditorCell();
};
