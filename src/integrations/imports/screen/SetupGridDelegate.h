#pragma once
// The cell editors of the setup grids. Logical columns are check boxes. A column given choices shows each stored code by its name and
// is edited in a drop-down of those names (read when the editor opens, so a staff member added
// meanwhile is offered); choosing a name stores its code. Every cell edit goes into the current
// record only: the row is written when the person posts it (navigator, another row, leaving the
// grid), so that a refused post leaves the row in edit with what was typed. A value the field
// refuses (too long, not a number) is named in a message and the field keeps its value.
#include "framework/controls/LogicalCheckBoxDelegate.h"
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/screen/GenericSetupData.h"

#include <QHash>
#include <QStringList>
#include <functional>

class TtvnDBGrid;

class OSTRIVO_INTEGRATIONS_EXPORT TSetupGridDelegate : public TLogicalCheckBoxDelegate {
    Q_OBJECT
public:
    // Installs itself as the grid's delegate.
    explicit TSetupGridDelegate(TtvnDBGrid* grid);

    using TChoicesOf = std::function<TSetupChoices()>;
    // `allowNone`: the list starts with an empty line that clears the field.
    void AddChoices(const QString& fieldName, TChoicesOf choices, bool allowNone = false);
    void AddChoices(const QString& fieldName, const TSetupChoices& choices);
    // A column shown but never edited in the grid (a key the data set fills in itself).
    void AddFixedField(const QString& fieldName) { fixed_ << fieldName.toUpper(); }
    // A logical column ("T" or "F"), shown as a check box that a click or the space bar flips.
    void AddLogicalField(const QString& fieldName) { logical_ << fieldName.toUpper(); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The text the cell shows: a coded column's name for the stored code, else the value's text.
    QString CellText(const QModelIndex& index) const;
    // The object name of the drop-down editors.
    static QString ChoiceEditorName() { return QStringLiteral("SetupChoiceEditor"); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool WriteFlip(QAbstractItemModel* model, const QModelIndex& index, const QVariant& value) override;

private:
    struct TColumnChoices {
        TChoicesOf Choices;
        bool AllowNone = false;
        // The list as last read: painting shows names from it, an opening editor reads it again.
        TSetupChoices Shown;
        bool Read = false;
    };
    TColumnChoices* ChoicesOf(const QModelIndex& index) const;
    const TSetupChoices& Read(TColumnChoices& column, bool again) const;
    // Writes the value into the current record of the cell's row, or names why it cannot.
    void WriteCell(const QModelIndex& index, const QVariant& value) const;

    TtvnDBGrid* grid_;
    mutable QHash<QString, TColumnChoices> choices_;
    QStringList fixed_;
    QStringList logical_;
};
