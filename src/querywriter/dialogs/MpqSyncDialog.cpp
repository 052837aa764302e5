/*
 * Lets a person pair each unmatched table or field alias of a query with a replacement. Setup
 * keeps a pointer to the caller's request and copies its rows into the grid; after that the grid's
 * current row decides where the single combo box lies and what it offers. A choice goes into the
 * grid cell only, and accept carries the cells over to the request. The request must therefore
 * outlive the dialog, and Setup has to run before exec for the list to appear.
 */
#include "querywriter/dialogs/MpqSyncDialog.h"

#include "querywriter/model/Model.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The least number of rows the grid has, blank ones included: 3 names still give 41 rows, 60 names
// give 60.
constexpr int kRows = 41;
constexpr int kColumnWidth = 150;

QString CellText(const QTableWidget* grid, int row, int column) {
    // Blank rows below the names have no items, so a missing item must read as empty text; HasName
    // relies on this.
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetCellText(QTableWidget* grid, int row, int column, const QString& text) {
    // Items are made on demand because clearContents in Setup deletes the earlier ones. The grid
    // owns each new item.
    auto* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}
}  // namespace

TfrmMpqSync::TfrmMpqSync(QWidget* parent) : TMrwScaledForm(parent) {
    setObjectName(QStringLiteral("frmMpqSync"));
    setWindowTitle(QStringLiteral(" Data Model Synchronization"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* layout = new QVBoxLayout(this);
    lblMismatch = new QLabel(QStringLiteral("Table aliases in the query do not match the Data Model."));
    lblMismatch->setObjectName(QStringLiteral("lblMismatch"));
    layout->addWidget(lblMismatch);
    layout->addWidget(new QLabel(QStringLiteral("The left column below displays the unmatched aliases.")));
    layout->addWidget(new QLabel(QStringLiteral("Use the right column to select their replacement.")));
    grdSync = new QTableWidget(kRows, 4);
    grdSync->setObjectName(QStringLiteral("grdSync"));
    grdSync->setHorizontalHeaderLabels({QString(), QString(), QString(), QString()});
    grdSync->horizontalHeader()->hide();
    grdSync->verticalHeader()->hide();
    grdSync->setColumnWidth(0, kColumnWidth);
    grdSync->setColumnWidth(1, kColumnWidth);
    grdSync->setColumnHidden(2, true);
    grdSync->setColumnHidden(3, true);
    grdSync->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSync->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSync->setMinimumWidth(2 * kColumnWidth + grdSync->verticalScrollBar()->sizeHint().width() + 4);
    layout->addWidget(grdSync, 1);
    // The list lives on the grid's viewport so that it scrolls away with its cell.
    cmbSync = new QComboBox(grdSync->viewport());
    cmbSync->setObjectName(QStringLiteral("cmbSync"));
    cmbSync->hide();
    connect(cmbSync, &QComboBox::activated, this, &TfrmMpqSync::ListChosen);
    connect(grdSync, &QTableWidget::currentCellChanged, this, &TfrmMpqSync::CellChanged);
    // Scrolling does not change the current cell, so CellChanged would not run and the list has to
    // be placed from here.
    connect(grdSync->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceList(); });
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* help = new QPushButton(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("cmdHelp"));
    connect(ok, &QPushButton::clicked, this, &TfrmMpqSync::accept);
    connect(cancel, &QPushButton::clicked, this, &TfrmMpqSync::reject);
    connect(help, &QPushButton::clicked, this, &TfrmMpqSync::ShowHelp);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    resize(grdSync->minimumWidth() + 24, 360);
}

void TfrmMpqSync::Setup(TmpqSyncRequest& request) {
    request_ = &request;
    const bool fields = request.Mode == TmpqSyncMode::Fields;
    lblMismatch->setText(fields ? QStringLiteral("Field aliases in the query do not match the Data Model.")
                                : QStringLiteral("Table aliases in the query do not match the Data Model."));
    // Names of an earlier, longer request would otherwise stay in the rows below the new ones.
    grdSync->clearContents();
    // More names than the grid's rows are never cut off.
    grdSync->setRowCount(std::max<int>(kRows, int(request.Rows.size())));
    for (size_t i = 0; i < request.Rows.size(); ++i) {
        const TmpqSyncRow& row = request.Rows[i];
        SetCellText(grdSync, int(i), 0, row.Name);
        SetCellText(grdSync, int(i), 1, row.Replacement);
        SetCellText(grdSync, int(i), 2, row.TableAlias);
        SetCellText(grdSync, int(i), 3, row.ValueAlias);
    }
    if (!request.Rows.empty())
        grdSync->setCurrentCell(0, 1);
    // Needed besides setCurrentCell: if cell (0, 1) is current already, no change is signalled,
    // and for a request without rows the list has to be hidden.
    PlaceList();
}

bool TfrmMpqSync::HasName(int row) const { return !CellText(grdSync, row, 0).trimmed().isEmpty(); }

// Steers the selection back to a usable cell. With row 2 named and current, a click on blank row
// 30 returns to (2, 1); a click on (1, 0) of a named row moves to (1, 1). When neither the new nor
// the previous row has a name, the target is -1, the selection stays where it is and PlaceList
// hides the list.
void TfrmMpqSync::CellChanged(int row, int column, int previousRow, int previousColumn) {
    Q_UNUSED(previousColumn);
    if (moving_)
        return;
    // Only rows with a name are chosen, and always in their replacement column.
    int target = row;
    if (row >= 0 && !HasName(row))
        target = previousRow >= 0 && HasName(previousRow) ? previousRow : -1;
    if (target >= 0 && (target != row || column != 1)) {
        // setCurrentCell signals currentCellChanged again and so re-enters this method; the flag
        // makes that inner call return at once.
        moving_ = true;
        grdSync->setCurrentCell(target, 1);
        moving_ = false;
    }
    PlaceList();
}

// Can be called at any time: without a request, a current row or a name in that row it just hides
// the list. Otherwise one combo box serves all rows and is refilled here, since the choices depend
// on the row.
void TfrmMpqSync::PlaceList() {
    const int row = grdSync->currentRow();
    if (!request_ || row < 0 || !HasName(row)) {
        cmbSync->hide();
        return;
    }
    cmbSync->blockSignals(true);
    cmbSync->clear();
    cmbSync->addItems(request_->Choices(row));
    // The match is on the whole text and ignores case. A replacement not among the choices gives
    // -1, which leaves the list without a selection while the cell keeps its text.
    cmbSync->setCurrentIndex(cmbSync->findText(CellText(grdSync, row, 1), Qt::MatchFixedString));
    cmbSync->blockSignals(false);
    const QRect cell = grdSync->visualRect(grdSync->model()->index(row, 1));
    cmbSync->setGeometry(cell);
    // A current row scrolled out of view has its rectangle outside the viewport, so the list is
    // hidden until the row comes back.
    cmbSync->setVisible(grdSync->viewport()->rect().intersects(cell));
    cmbSync->raise();
}

void TfrmMpqSync::ListChosen(int index) {
    const int row = grdSync->currentRow();
    if (row < 0 || index < 0 || !HasName(row))
        return;
    SetCellText(grdSync, row, 1, cmbSync->itemText(index));
}

void TfrmMpqSync::resizeEvent(QResizeEvent* event) {
    TMrwScaledForm::resizeEvent(event);
    PlaceList();
}

void TfrmMpqSync::accept() {
    // Without Setup there is nothing to write back, and OK simply closes the form.
    if (!request_) {
        TMrwScaledForm::accept();
        return;
    }
    // The replacements are copied before the check because Unassigned examines the request, not
    // the grid. Row i of the grid is row i of the request, an order Setup lays down.
    for (size_t i = 0; i < request_->Rows.size(); ++i)
        request_->Rows[i].Replacement = CellText(grdSync, int(i), 1).trimmed();
    int row = -1;
    const QString unassigned = request_->Unassigned(&row);
    if (!unassigned.isEmpty()) {
        MessageDlgOnTop(unassigned, mtError, TMsgDlgButtons(mbOK));
        // The form stays open on the row that still lacks its replacement, with the list placed
        // over it.
        grdSync->setCurrentCell(row, 1);
        return;
    }
    TMrwScaledForm::accept();
}

void TfrmMpqSync::ShowHelp() {
    if (request_ && request_->Model)
        request_->Model->ShowHelp(mpqHelpQuery, 59);
}

void TfrmMpqSync::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        return;
    }
    TMrwScaledForm::keyPressEvent(event);
}

bool SynchronizeInDialog(TmpqSyncRequest& request) {
    TfrmMpqSync dialog(QApplication::activeWindow());
    dialog.Setup(request);
    return dialog.exec() == QDialog::Accepted;
}
