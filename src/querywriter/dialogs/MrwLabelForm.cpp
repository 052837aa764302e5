/*
 * Shows the label stock of one category in a grid and hands the chosen record back as text. A
 * change of the category box leads to CategoryChanged, which finds the stock file, reads it and
 * refills the grid; CurrentRow then returns the cells of the selected row, hidden columns
 * included. The box's index doubles as the category number in the file, and the column order set
 * in CategoryChanged is the order callers of CurrentRow receive.
 */
#include "querywriter/dialogs/MrwLabelForm.h"

#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/dialogs/MrwLabelStock.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Measures shown with up to three decimals and none when whole.
QString Measure(float value) {
    // Three decimals are always written first, so there is a point at which the cutting of zeros
    // stops: 0.5 goes from "0.500" to "0.5", and 10 from "10.000" over "10." to "10", not to "1".
    QString text = QString::number(static_cast<double>(value), 'f', 3);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

}  // namespace

QStringList& TfrmMrwLabel::SearchFolders() {
    // Created at the first call, which must come after the application object exists, as
    // applicationDirPath needs it. The list is shared by all forms and returned by reference, so a
    // caller can add folders to it.
    static QStringList folders{QCoreApplication::applicationDirPath()};
    return folders;
}

TfrmMrwLabel::TfrmMrwLabel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMrwLabel"));
    setWindowTitle(QStringLiteral("Choose Label Format"));
    cmbCategory = new QComboBox(this);
    cmbCategory->setObjectName(QStringLiteral("cmbCategory"));
    cmbCategory->addItems(MrwLabelCategories());
    grdLabels = new QTableWidget(0, 10, this);
    grdLabels->setObjectName(QStringLiteral("grdLabels"));
    grdLabels->horizontalHeader()->hide();
    grdLabels->verticalHeader()->hide();
    grdLabels->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLabels->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLabels->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Column 0, the name, is the one left visible; the other nine only carry values for
    // CurrentRow.
    for (int column = 1; column < 10; ++column) grdLabels->setColumnHidden(column, true);
    grdLabels->horizontalHeader()->setStretchLastSection(false);
    grdLabels->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cmbCategory);
    layout->addWidget(grdLabels);
    layout->addLayout(buttons);
    resize(320, 360);

    // Connected after the box was filled, since adding the first items already changes its index.
    // The explicit call that follows does the first load.
    connect(cmbCategory, &QComboBox::currentIndexChanged, this, [this] { CategoryChanged(); });
    CategoryChanged();
}

int TfrmMrwLabel::Category() const { return cmbCategory->currentIndex(); }

void TfrmMrwLabel::SetCategory(int category) {
    // Setting the index it already has makes the box signal nothing, so the reload is called
    // directly; in the other case the signal triggers it.
    if (cmbCategory->currentIndex() == category)
        CategoryChanged();
    else
        cmbCategory->setCurrentIndex(category);
}

void TfrmMrwLabel::CategoryChanged() {
    const QString file = FindLabelStockFile(SearchFolders());
    if (file.isEmpty()) {
        MessageDlg(QStringLiteral("Error: Cannot find the %1 label format file").arg(QString::fromLatin1(kMrwLabelStockFile)),
                   mtError, mbOK);
        return;
    }
    try {
        // The file is read completely before the grid is emptied, so an exception leaves the rows
        // as they were.
        const auto stock = ReadLabelStock(file, Category());
        grdLabels->setRowCount(0);
        grdLabels->setRowCount(static_cast<int>(stock.size()));
        int row = 0;
        for (const auto& item : stock) {
            // Ten cells for the ten columns: the name, the category, six measures and two counts.
            // A change of order here also changes what CurrentRow returns.
            const QStringList cells = {item.Name,
                                       QString::number(item.Category),
                                       Measure(item.TopMargin),
                                       Measure(item.LeftMargin),
                                       Measure(item.LabelHeight),
                                       Measure(item.LabelWidth),
                                       Measure(item.GutterAcross),
                                       Measure(item.GutterDown),
                                       QString::number(item.NumberAcross),
                                       QString::number(item.NumberDown)};
            for (int column = 0; column < cells.size(); ++column)
                grdLabels->setItem(row, column, new QTableWidgetItem(cells[column]));
            ++row;
        }
        // The first stock is selected so that OK has a row to return; an empty category leaves no
        // current row.
        if (row > 0) grdLabels->setCurrentCell(0, 0);
    } catch (const EMrwLabelStockError& e) {
        MessageDlg(QStringLiteral("Error: ") + e.Message(), mtError, mbOK);
    }
}

QStringList TfrmMrwLabel::CurrentRow() const {
    const int row = grdLabels->currentRow();
    // Callers must test for the empty list before they index into it; any other result has exactly
    // ten entries.
    if (row < 0) return {};
    QStringList cells;
    for (int column = 0; column < 10; ++column) {
        const auto* item = grdLabels->item(row, column);
        cells << (item ? item->text() : QString());
    }
    return cells;
}

void TfrmMrwLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // F1 is consumed even when no help handler is set.
        if (OnHelp) OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmMrwLabel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    grdLabels->setColumnWidth(0, grdLabels->viewport()->width());
}
