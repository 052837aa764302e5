/*
 * Shows code and description pairs in a read-only grid and gives back the code of the selected
 * row. The caller runs the dialog first and then asks Chosen, which depends on the dialog's
 * result.
 */
#include "entry/setup/jobclasses/SelectionLookupDlg.h"

#include "entry/setup/jobclasses/DialogButtons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TSelectionLookupDlg::TSelectionLookupDlg(const QString& caption, const QVector<QPair<QString, QString>>& rows, QWidget* parent)
    : TScaledForm(parent) {
    setObjectName(QStringLiteral("SelectionLookupDlg"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    // The rows must exist before setItem is called, so the count is fixed here from the list
    // passed in.
    Grid = new QTableWidget(int(rows.size()), 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description")});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < rows.size(); ++row) {
        Grid->setItem(row, 0, new QTableWidgetItem(rows[row].first));
        Grid->setItem(row, 1, new QTableWidgetItem(rows[row].second));
    }
    layout->addWidget(Grid, 1);
    setup_screens::AddOkCancelRow(this, layout, OKButton, CancelButton);
    // The first click of the pair has already selected the row, so Chosen finds it.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    resize(420, 320);
}

// A row selected before Cancel does not count, and OK without a selected row also gives an empty
// code, so the caller cannot tell the two apart.
QString TSelectionLookupDlg::Chosen() const {
    if (result() != QDialog::Accepted || Grid->selectionModel()->selectedRows().isEmpty())
        return {};
    return Grid->item(Grid->selectionModel()->selectedRows().first().row(), 0)->text();
}
