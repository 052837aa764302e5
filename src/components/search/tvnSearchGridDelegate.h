#pragma once
// The cells of a search form's result grid: the active row in the highlight colour with white text,
// other rows in black text, and rows of inactive records (Inactive_Record "T") greyed.
#include "components/ComponentsExport.h"

#include <QStyledItemDelegate>

class TtvnSearchForm;
class TtvnDBGrid;

class OSTRIVO_COMPONENTS_EXPORT TtvnSearchGridDelegate : public QStyledItemDelegate {
public:
    TtvnSearchGridDelegate(TtvnSearchForm* form, TtvnDBGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // True when the row's record is marked inactive.
    bool IsInactiveRow(int row) const;

private:
    TtvnSearchForm* form_;
    TtvnDBGrid* grid_;
};
