/*
 * Runs the grid, filters and action choice that the update-error dialogs share. A derived dialog
 * supplies the rows and calls SetColumns before the form is shown; showEvent then fills the grid,
 * and each click on a filter or an action rebuilds it from dataFields_. The grid is only a view:
 * typed text is copied back into dataFields_, so it survives a rebuild. Run writes the corrections
 * once the user has accepted.
 */
#include "components/reconcile/UpdateErrorForm.h"

#include "components/reconcile/ReconcileActionGroup.h"
#include "framework/controls/GridRows.h"
#include "platform/data/Field.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <vector>

namespace {

const QString NoRecords = QStringLiteral("<No Records>");
// Editing starts when the user types, presses F2 or double-clicks the cell; never merely because the
// selection moved onto it.
constexpr QAbstractItemView::EditTriggers TypingEditTriggers =
    QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
    QAbstractItemView::AnyKeyPressed;

// The four columns are provisional, as SetColumns sets the real count. Editing starts switched off
// and is allowed cell by cell in UpdateDataSelectCell.
QTableWidget* CreateUpdateDataGrid(QWidget* parent) {
    constexpr int DefaultColumnWidth = 119;
    auto* grid = new QTableWidget(1, 4, parent);
    grid->setObjectName(QStringLiteral("UpdateData"));
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(DefaultColumnWidth);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->setShowGrid(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    UseOneLineRows(grid);
    return grid;
}

// The width the columns may fill without scrolling sideways: the grid's inside, less the rows'
// scroll bar when the rows are more than the grid shows (the bar comes only after the columns are
// laid out, so the viewport's width does not yet count it).
int RoomForColumns(const QTableWidget* grid) {
    const QScrollBar* rows = grid->verticalScrollBar();
    const QScrollBar* sideways = grid->horizontalScrollBar();
    // Adding a visible bar back gives the same inside width whether or not the bar is up. With a
    // bar of 17, a viewport of 480 beside it and one of 497 without it both give 497, and 480
    // after the deduction below.
    const int insideWidth = grid->viewport()->width() + (rows->isVisibleTo(grid) ? rows->width() : 0);
    const int insideHeight = grid->viewport()->height() + (sideways->isVisibleTo(grid) ? sideways->height() : 0);
    if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && grid->verticalHeader()->length() > insideHeight)
        return insideWidth - rows->sizeHint().width();
    return insideWidth;
}

int ColumnsWidth(const QTableWidget* grid) {
    int total = 0;
    for (int column = 0; column < grid->columnCount(); ++column)
        total += grid->columnWidth(column);
    return total;
}

void FitUpdateDataColumns(QTableWidget* grid) {
    // Every column as wide as its title and longest value; the value columns narrower than an equal
    // share of the room the field names leave are widened to that share, the share taken from what
    // the wider ones leave, so that together they fill the grid (and scroll sideways only when their
    // contents alone are wider than it).
    grid->resizeColumnsToContents();
    std::vector<int> narrow;
    for (int column = 1; column < grid->columnCount(); ++column)
        narrow.push_back(column);
    // Column 0 keeps the width of its contents; only the value columns share the rest.
    int room = RoomForColumns(grid) - grid->columnWidth(0);
    // With room for 300 and widths of 180, 60 and 40 the share is 100, so the 180 column drops
    // out; the other two then share 120 and get 60 each. Each pass removes one column or ends the
    // loop.
    for (bool changed = true; changed && !narrow.empty();) {
        changed = false;
        const int share = room / int(narrow.size());
        for (auto it = narrow.begin(); it != narrow.end(); ++it)
            if (grid->columnWidth(*it) > share) {
                room -= grid->columnWidth(*it);
                narrow.erase(it);
                changed = true;
                // The erase invalidates the iterator and the share has changed, so the scan starts
                // again.
                break;
            }
    }
    // Guards the division below, and leaves the widths alone when the contents already use up the
    // room.
    if (narrow.empty() || room <= 0)
        return;
    const int share = room / int(narrow.size());
    for (int column : narrow)
        grid->setColumnWidth(column, share);
}

}  // namespace

const QString& TUpdateErrorForm::UnchangedText() {
    static const QString text = QStringLiteral("<Unchanged>");
    return text;
}

TUpdateErrorForm::TUpdateErrorForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Update Error"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    IconImage = new QLabel(this);
    IconImage->setObjectName(QStringLiteral("IconImage"));
    int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    IconImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
    Label1 = new QLabel(QStringLiteral("Update Type:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    UpdateType = new QLabel(this);
    UpdateType->setObjectName(QStringLiteral("UpdateType"));
    ErrorLabel = new QLabel(QStringLiteral("Error Message:"), this);
    ErrorMsg = new QPlainTextEdit(this);
    ErrorMsg->setObjectName(QStringLiteral("ErrorMsg"));
    ErrorMsg->setReadOnly(true);
    ActionGroup = new TReconcileActionGroup(QStringLiteral(" Reconcile Action "), this);
    ActionGroup->setObjectName(QStringLiteral("ActionGroup"));
    UpdateData = CreateUpdateDataGrid(this);
    ConflictsOnly = new QCheckBox(QStringLiteral("Show conflicting fields only"), this);
    ConflictsOnly->setObjectName(QStringLiteral("ConflictsOnly"));
    ChangedOnly = new QCheckBox(QStringLiteral("Show changed fields only"), this);
    ChangedOnly->setObjectName(QStringLiteral("ChangedOnly"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ActionGroup, &TReconcileActionGroup::Clicked, this, &TUpdateErrorForm::DisplayFieldValues);
    connect(ConflictsOnly, &QCheckBox::clicked, this, &TUpdateErrorForm::DisplayFieldValues);
    connect(ChangedOnly, &QCheckBox::clicked, this, &TUpdateErrorForm::DisplayFieldValues);
    connect(UpdateData, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { UpdateDataSelectCell(row, column); });
    // Also reports cells set by code, which is why the handler checks filling_.
    connect(UpdateData, &QTableWidget::itemChanged, this, &TUpdateErrorForm::UpdateDataSetEditText);
}

TUpdateErrorForm::~TUpdateErrorForm() = default;

// Columns are given by index, and 0 means the column is absent, because column 0 holds the field
// names.
void TUpdateErrorForm::SetColumns(const QStringList& titles, int newColumn, int curColumn, int oldColumn) {
    newColIdx_ = newColumn;
    curColIdx_ = curColumn;
    oldColIdx_ = oldColumn;
    UpdateData->setColumnCount(int(titles.size()));
    UpdateData->setHorizontalHeaderLabels(titles);
    // The sample text has both tall letters and descenders, so the row height fits either.
    UpdateData->verticalHeader()->setDefaultSectionSize(
        UpdateData->fontMetrics().boundingRect(QStringLiteral("SWgjp")).height() + 7);
}

QHBoxLayout* TUpdateErrorForm::UpdateTypeRow() {
    auto* row = new QHBoxLayout;
    row->addWidget(IconImage);
    row->addWidget(Label1);
    row->addWidget(UpdateType);
    row->addStretch();
    return row;
}

TReconcileAction TUpdateErrorForm::SelectedAction() const { return ActionGroup->SelectedAction(); }

// Anything but OK gives raAbort. Corrections are written only when raCorrect is selected at that
// moment; text typed before switching to another action is dropped.
TReconcileAction TUpdateErrorForm::Run() {
    if (exec() != QDialog::Accepted)
        return raAbort;
    TReconcileAction action = SelectedAction();
    if (action == raCorrect)
        WriteCorrections();
    return action;
}

void TUpdateErrorForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Must come before WidenToColumns, which measures the columns this call lays out.
    DisplayFieldValues();
    // Done on the first show only, so a later show keeps the size the user chose.
    if (!widened_) {
        widened_ = true;
        WidenToColumns();
    }
}

// Values wider than their share widen the dialog, up to the screen's width, so that every column
// shows whole; past that the grid scrolls sideways.
void TUpdateErrorForm::WidenToColumns() {
    const int missing = ColumnsWidth(UpdateData) - RoomForColumns(UpdateData);
    if (missing <= 0)
        return;
    const QScreen* shownOn = screen();
    // Without a screen the fallback area is exactly as wide as wanted, so the dialog grows to the
    // right and keeps its left edge.
    const QRect available = shownOn ? shownOn->availableGeometry() : QRect(x(), y(), width() + missing, height());
    const int wider = qMin(width() + missing, available.width());
    // Half of the growth goes to each side, then the position is clamped to the screen: going from
    // 527 to 647 moves the left edge by 60. right() is the last pixel inside, hence the + 1.
    const int left = qBound(available.left(), x() - (wider - width()) / 2, available.right() + 1 - wider);
    setGeometry(left, y(), wider, height());
    // Forces the layout now, so that the grid already has its new width when the columns are
    // fitted to it.
    layout()->activate();
    FitUpdateDataColumns(UpdateData);
}

// dataIndex ties the cell to its entry in dataFields_. The row number cannot do that, since
// filtered fields are skipped: if fields 0 and 2 are shown, row 1 carries index 2.
void TUpdateErrorForm::SetCell(int row, int column, const QString& text, int dataIndex) {
    auto* item = new QTableWidgetItem(text);
    if (dataIndex >= 0)
        item->setData(Qt::UserRole, dataIndex);
    UpdateData->setItem(row, column, item);
}

void TUpdateErrorForm::DisplayFieldValues() {
    if (!isVisible())
        return;
    // Stays set until the grid is complete, so that cells written here are not taken for the
    // user's edits.
    filling_ = true;
    TReconcileAction action = SelectedAction();
    UpdateData->clearContents();
    // Starts from one placeholder row, which the first field shown overwrites; it remains when no
    // field passes Shows.
    UpdateData->setRowCount(1);
    SetCell(0, 0, NoRecords);
    for (int column = 1; column < UpdateData->columnCount(); ++column)
        SetCell(0, column, QString());

    int row = 0;
    for (size_t i = 0; i < dataFields_.size(); ++i) {
        const TUpdateErrorFieldData& data = dataFields_[i];
        if (!Shows(data))
            continue;
        if (row >= UpdateData->rowCount())
            UpdateData->setRowCount(row + 1);
        SetCell(row, 0, data.Field->DisplayName());
        if (newColIdx_ > 0) {
            QString shown;
            // Cancel and Refresh do not use the user's value, so it is not shown. Text typed under
            // Correct gives way to the user's value under Merge and comes back when Correct is
            // chosen again.
            if (action == raCancel || action == raRefresh)
                shown = UnchangedText();
            else if (action == raCorrect)
                shown = data.Edited ? data.EditValue : data.NewValue;
            else
                shown = data.NewValue;
            SetCell(row, newColIdx_, shown, int(i));
        }
        if (curColIdx_ > 0)
            SetCell(row, curColIdx_, data.CurValue);
        if (oldColIdx_ > 0)
            SetCell(row, oldColIdx_, OldCellText(action, data));
        ++row;
    }
    UpdateData->setCurrentCell(0, 1);

    FitUpdateDataColumns(UpdateData);
    filling_ = false;
    // Called directly because the current cell may be the same as before the rebuild, in which
    // case the grid sends no change signal though the action may have changed.
    UpdateDataSelectCell(UpdateData->currentRow(), UpdateData->currentColumn());
}

// The triggers apply to the whole grid, so they are set again for each current cell: only the
// user's column under raCorrect can be edited.
void TUpdateErrorForm::UpdateDataSelectCell(int, int column) {
    bool editable = newColIdx_ > 0 && column == newColIdx_ && SelectedAction() == raCorrect;
    UpdateData->setEditTriggers(editable ? TypingEditTriggers : QAbstractItemView::NoEditTriggers);
}

void TUpdateErrorForm::UpdateDataSetEditText(QTableWidgetItem* item) {
    if (filling_ || !item)
        return;
    QVariant index = item->data(Qt::UserRole);
    // Cells without an index, such as the placeholder row and the server columns, have no entry to
    // update.
    if (!index.isValid())
        return;
    TUpdateErrorFieldData& data = dataFields_.at(size_t(index.toInt()));
    data.EditValue = item->text();
    // Set even if the text is empty or the same as before, so such an entry is written as well.
    data.Edited = true;
}

// Goes through dataFields_ and not the grid, so an edited field is written even if a filter hides
// it now.
void TUpdateErrorForm::WriteCorrections() {
    for (TUpdateErrorFieldData& data : dataFields_)
        if (data.Edited)
            WriteCorrection(data);
}
