#pragma once
// TRequestGrid: a grid of the request screen whose column layout the person sets (a drag on a column
// title moves the column, a right click on the titles shows or hides one) and the screen's property
// saver keeps as `Columns`.
#include "referral/ReferralExport.h"

#include <QStringList>
#include <QTableWidget>

class QMenu;

class OSTRIVO_REFERRAL_EXPORT TRequestGrid : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList Columns READ Columns WRITE SetColumns)
public:
    TRequestGrid(const QStringList& titles, QWidget* parent = nullptr);

    // One entry per column in the order shown: "TITLE<tab>WIDTH<tab>T" for a column shown, "F" at the
    // end for one hidden.
    QStringList Columns() const;
    // Applies a stored layout: named columns take its order, widths and visibility; an entry naming
    // no column of the grid (a stored layout of an older grid) is skipped, and columns it does not
    // name keep their designed visibility after the named ones.
    void SetColumns(const QStringList& columns);
    // Shows or hides the column of the title, as the title menu does.
    void SetColumnShown(const QString& title, bool shown);
    bool ColumnShown(const QString& title) const;
    // The logical column of a title; -1 for none.
    int ColumnOfTitle(const QString& title) const;

    // The titles' right-click menu: one checkable item per column.
    QMenu* ColumnMenu;

private:
    void ShowColumnMenu(const QPoint& at);
};
