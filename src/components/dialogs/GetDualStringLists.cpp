/*
 * Moves entries between a sorted source list and a destination list whose order the person
 * decides. The move handlers note a position, transfer copies of the items, and then reselect near
 * that position through SetItem, which ends in SetButtons. SetButtons is the one place that
 * derives button states and dragging from the lists' contents, focus and current row, so code that
 * changes the lists directly has to call it. Reordering by button and by drop both end in
 * Exchange. The dialog closes with the mr codes as its result.
 */
#include "components/dialogs/GetDualStringLists.h"

#include "components/grid/tvnDBGrid.h"
#include "platform/dialogs/ModalResult.h"

#include <QDropEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Copies just the text and the attached object; an icon, flags or check state would be lost. The
// copy belongs to no list until addItem takes ownership of it.
QListWidgetItem* CopyItem(const QListWidgetItem* item) {
    auto* copy = new QListWidgetItem(item->text());
    copy->setData(Qt::UserRole, item->data(Qt::UserRole));
    return copy;
}

QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

}  // namespace

TDualStringListDlg::TDualStringListDlg(QWidget* parent)
    : TScaledLibraryForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    SetUseSpecialScaling(true);
    setWindowTitle(QStringLiteral("Choices Dialog"));
    setModal(true);

    SrcLabel = new QLabel(QStringLiteral("Source List:"), this);
    DstLabel = new QLabel(QStringLiteral("Destination List:"), this);
    SrcList = new QListWidget(this);
    SrcList->setObjectName(QStringLiteral("SrcList"));
    SrcList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting applies to this list alone: an entry moved back here falls into alphabetical place,
    // while the destination keeps the order of insertion.
    SrcList->setSortingEnabled(true);
    DstList = new QListWidget(this);
    DstList->setObjectName(QStringLiteral("DstList"));
    DstList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DstList->setDragDropMode(QAbstractItemView::NoDragDrop);
    // Two filters are needed because drag and drop events arrive at the viewport, whereas focus
    // events arrive at the list itself.
    DstList->viewport()->installEventFilter(this);
    DstList->installEventFilter(this);

    auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this, a focused button would become the default one and take the Enter key; now
        // Enter goes to OK.
        b->setAutoDefault(false);
        return b;
    };
    IncludeBtn = button(QStringLiteral(">"), "IncludeBtn");
    IncAllBtn = button(QStringLiteral(">>"), "IncAllBtn");
    ExcludeBtn = button(QStringLiteral("<"), "ExcludeBtn");
    ExAllBtn = button(QStringLiteral("<<"), "ExAllBtn");
    UpBtn = button(QStringLiteral("Up"), "UpBtn");
    DownBtn = button(QStringLiteral("Down"), "DownBtn");
    OKBtn = button(QStringLiteral("OK"), "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = button(QStringLiteral("Cancel"), "CancelBtn");
    HelpBtn = button(QStringLiteral("Help"), "HelpBtn");
    DefaultButton = button(QStringLiteral("Default"), "DefaultButton");
    DefaultButton->setToolTip(QStringLiteral("Restore default fields and widths for grid"));
    ExcludeBtn->setEnabled(false);
    ExAllBtn->setEnabled(false);
    UpBtn->setEnabled(false);
    DownBtn->setEnabled(false);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn})
        middle->addWidget(b);
    middle->addStretch();
    auto* order = new QVBoxLayout;
    order->addStretch();
    order->addWidget(UpBtn);
    order->addWidget(DownBtn);
    order->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(SrcLabel, 0, 0);
    lists->addWidget(DstLabel, 0, 2);
    lists->addWidget(SrcList, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(DstList, 1, 2);
    lists->addLayout(order, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DefaultButton);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(lists);
    root->addLayout(buttons);
    resize(375, 255);

    connect(IncludeBtn, &QPushButton::clicked, this, &TDualStringListDlg::IncludeBtnClick);
    connect(ExcludeBtn, &QPushButton::clicked, this, &TDualStringListDlg::ExcludeBtnClick);
    connect(IncAllBtn, &QPushButton::clicked, this, &TDualStringListDlg::IncAllBtnClick);
    connect(ExAllBtn, &QPushButton::clicked, this, &TDualStringListDlg::ExAllBtnClick);
    connect(UpBtn, &QPushButton::clicked, this, &TDualStringListDlg::UpBtnClick);
    connect(DownBtn, &QPushButton::clicked, this, &TDualStringListDlg::DownBtnClick);
    connect(DefaultButton, &QPushButton::clicked, this, &TDualStringListDlg::DefaultButtonClick);
    // exec() therefore returns mrOk or mrCancel, or mrYes after Default, and callers should
    // compare with those.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { IncludeBtnClick(); });
    connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { ExcludeBtnClick(); });
    connect(DstList, &QListWidget::currentRowChanged, this, [this] { SetButtons(); });
    // Clicking the row that is already current emits no currentRowChanged, so clicks refresh the
    // buttons as well.
    connect(DstList, &QListWidget::itemClicked, this, [this] { SetButtons(); });
}

QStringList TDualStringListDlg::SrcItems() const { return Texts(SrcList); }
QStringList TDualStringListDlg::DstItems() const { return Texts(DstList); }

int TDualStringListDlg::GetFirstSelection(QListWidget* list) const {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            return i;
    return -1;
}

void TDualStringListDlg::MoveSelected(QListWidget* list, QListWidget* items) {
    // Runs backwards so that taking a row does not shift those still to be visited. With B and D
    // selected in A B C D E, D is taken first and then B, so the destination receives D, B; the
    // source list would sort them.
    for (int i = list->count() - 1; i >= 0; --i) {
        if (!list->item(i)->isSelected())
            continue;
        // takeItem hands over ownership, and the unique_ptr deletes the original once its copy is
        // in the other list.
        std::unique_ptr<QListWidgetItem> item(list->takeItem(i));
        items->addItem(CopyItem(item.get()));
    }
}

void TDualStringListDlg::SetItem(QListWidget* list, int index) {
    list->setFocus();
    list->clearSelection();
    int count = list->count();
    if (count > 0) {
        // Clamps to the rows that are left: with 3 remaining, index 3 becomes 2, and -1 (nothing
        // was selected) becomes 0. An empty list only gets the focus.
        if (index < 0)
            index = 0;
        if (index >= count)
            index = count - 1;
        list->setCurrentRow(index);
        list->item(index)->setSelected(true);
    }
    SetButtons();
}

void TDualStringListDlg::IncludeBtnClick() {
    // Read before the move, because the selection leaves with the items. With rows 2 and 4 of five
    // selected, index is 2, and afterwards row 2 is the former row 3.
    int index = GetFirstSelection(SrcList);
    MoveSelected(SrcList, DstList);
    SetItem(SrcList, index);
}

void TDualStringListDlg::ExcludeBtnClick() {
    int index = GetFirstSelection(DstList);
    MoveSelected(DstList, SrcList);
    SetItem(DstList, index);
}

void TDualStringListDlg::MoveAll(QListWidget* from, QListWidget* to) {
    // Taking the first row each time keeps the entries in order, unlike MoveSelected.
    while (from->count() > 0) {
        std::unique_ptr<QListWidgetItem> item(from->takeItem(0));
        to->addItem(CopyItem(item.get()));
    }
}

void TDualStringListDlg::IncAllBtnClick() {
    MoveAll(SrcList, DstList);
    SetItem(SrcList, 0);
}

void TDualStringListDlg::ExAllBtnClick() {
    MoveAll(DstList, SrcList);
    SetItem(DstList, 0);
}

void TDualStringListDlg::Exchange(int from, int to) {
    // Callers rely on this check instead of testing bounds themselves: Up on the first row passes
    // -1, Down on the last passes the count, and a list without a current row gives -1 as `from`.
    if (from < 0 || to < 0 || from >= DstList->count() || to >= DstList->count() || from == to)
        return;
    // Moves one entry rather than swapping two: in A B C D, from 0 to 2 gives B C A D. The same
    // item object is reinserted, so all its data survives.
    QListWidgetItem* item = DstList->takeItem(from);
    DstList->insertItem(to, item);
    DstList->clearSelection();
    DstList->setCurrentRow(to);
    item->setSelected(true);
}

void TDualStringListDlg::UpBtnClick() {
    int current = DstList->currentRow();
    Exchange(current, current - 1);
    SetButtons();
}

void TDualStringListDlg::DownBtnClick() {
    int current = DstList->currentRow();
    Exchange(current, current + 1);
    SetButtons();
}

void TDualStringListDlg::DropOnEntry(int target) {
    Exchange(DstList->currentRow(), target);
    SetButtons();
}

void TDualStringListDlg::DefaultButtonClick() {
    // Everything is moved to the destination before the grid is asked for its defaults. With no
    // SelectedGrid, that full list stands and the dialog still closes with mrYes.
    IncAllBtnClick();
    if (SelectedGrid)
        SelectedGrid->GetDefaultFields(this);
    done(mrYes);
}

void TDualStringListDlg::SetButtons() {
    bool srcEmpty = SrcList->count() == 0;
    bool dstEmpty = DstList->count() == 0;
    IncludeBtn->setEnabled(!srcEmpty);
    IncAllBtn->setEnabled(!srcEmpty);
    ExcludeBtn->setEnabled(!dstEmpty);
    ExAllBtn->setEnabled(!dstEmpty);
    // focusWidget() also covers the time when the window is inactive, since it names the child
    // that would regain the focus.
    bool dstFocused = DstList->hasFocus() || focusWidget() == DstList;
    int current = DstList->currentRow();
    // With the focus there and three entries, row 0 enables only Down, row 1 both, and row 2 only
    // Up; no current row enables neither.
    UpBtn->setEnabled(dstFocused && current > 0);
    DownBtn->setEnabled(dstFocused && current >= 0 && current < DstList->count() - 1);
    // Reordering by dragging while the chosen list has the focus and entries.
    DstList->setDragDropMode(dstFocused && !dstEmpty ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    DstList->setDefaultDropAction(Qt::MoveAction);
}

bool TDualStringListDlg::eventFilter(QObject* watched, QEvent* event) {
    // Focus events only trigger the refresh and then go on to the base class; the drag events
    // below are consumed by returning true.
    if (watched == DstList && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        SetButtons();
    } else if (watched == DstList->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Drag enter and drag move events both derive from QDropEvent, so the cast holds for
            // either.
            auto* drag = static_cast<QDropEvent*>(event);
            // Accepted only over one of the chosen entries.
            if (drag->source() == DstList && DstList->itemAt(drag->position().toPoint()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // Gives -1 when no entry lies under the pointer, which Exchange rejects.
            int target = DstList->row(DstList->itemAt(drop->position().toPoint()));
            // After a drag that ends as a move, the item view removes the dragged rows itself.
            // Reporting IgnoreAction prevents that, because DropOnEntry has already moved the
            // entry.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            DropOnEntry(target);
            return true;
        }
    }
    return TScaledLibraryForm::eventFilter(watched, event);
}
