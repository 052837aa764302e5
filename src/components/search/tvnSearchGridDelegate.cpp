/*
 * Paints each result cell from colours settled per row, so all cells of a row look alike. The
 * paint step picks the form's own colours first, asking the query whether the row's record is
 * inactive. It then hands them to the form's CalcRowColors, which has the last word, and lets the
 * style draw the cell. Nothing is cached: the form, its query and the grid's current index are
 * read anew for every cell.
 */
#include "components/search/tvnSearchGridDelegate.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnGridModel.h"
#include "components/search/tvnSearchForm.h"
#include "db/sql/tvnQueryComponent.h"
#include "platform/data/Field.h"

#include <QApplication>
#include <QPainter>

TtvnSearchGridDelegate::TtvnSearchGridDelegate(TtvnSearchForm* form, TtvnDBGrid* grid)
    : QStyledItemDelegate(grid), form_(form), grid_(grid) {}

bool TtvnSearchGridDelegate::IsInactiveRow(int row) const {
    TField* field = form_->LocalSearchQuery->Active() ? form_->LocalSearchQuery->FindField(QStringLiteral("INACTIVE_RECORD")) : nullptr;
    if (!field || row < 0 || row >= form_->LocalSearchQuery->ViewCount())
        return false;
    // The flag is read from the row itself: the grid does not show it as a column.
    bool inactive = false;
    // Grid rows count from 0 and records from 1, so row 0 peeks at record 1. The field is read
    // inside the callback, while that record is the one in view.
    form_->LocalSearchQuery->PeekRecord(row + 1, [&] { inactive = field->AsString() == QLatin1String("T"); });
    return inactive;
}

void TtvnSearchGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // Only the row is compared, so the highlight spans the whole line and not just the current
    // cell.
    const bool active = index.row() == grid_->currentIndex().row();
    const bool inactive = !form_->DisableInactiveHighlight && IsInactiveRow(index.row());
    const QPalette palette = QApplication::palette();
    QColor text = Qt::black;
    if (active) {
        cell.backgroundBrush = palette.color(QPalette::Highlight);
        text = inactive ? (form_->InactiveFontColor.isValid() ? form_->InactiveFontColor : palette.color(QPalette::HighlightedText))
                        : QColor(Qt::white);
    } else if (inactive) {
        cell.backgroundBrush = form_->InactiveBackgroundColor.isValid() ? form_->InactiveBackgroundColor : QColor(0xC0, 0xC0, 0xC0);
        text = form_->InactiveFontColor.isValid() ? form_->InactiveFontColor : QColor(Qt::black);
    }
    QColor background = cell.backgroundBrush.color();
    const bool painted = cell.backgroundBrush.style() != Qt::NoBrush;
    // An invalid colour tells CalcRowColors that no background has been set. The brush is replaced
    // only when a valid colour comes back that differs from the one painted, so an untouched cell
    // keeps its own brush.
    QColor ownBackground = painted ? background : QColor();
    form_->CalcRowColors(index.row(), active, ownBackground, text);
    if (ownBackground.isValid() && (!painted || ownBackground != background))
        cell.backgroundBrush = ownBackground;
    // With these states left on, the style would draw its own selection and focus frame and take
    // the text from the highlighted role, not from the Text colour set next.
    cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    cell.palette.setColor(QPalette::Text, text);
    grid_->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, grid_);
}
