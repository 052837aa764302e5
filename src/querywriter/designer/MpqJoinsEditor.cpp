/*
 * Draws a schema's tables as movable windows on a scrollable surface and its joins as lines
 * between field rows, and turns mouse and menu actions into changes of that schema. The schema is
 * either the data model itself or a query step, and IsModelMode decides which dialogs and which
 * way of creating tables apply. Windows refer to their table by index and caption, while lines_
 * holds pointers into the schema's join fields, so CalcJoins must run after a change that moves
 * windows or alters joins. While loading_ is set, move and resize events are ignored, which keeps
 * building the diagram from counting as an edit. IsChanged records real edits.
 */
#include "querywriter/designer/MpqJoinsEditor.h"

#include "querywriter/controls/MpqGlyphs.h"
#include "querywriter/designer/MpqFieldDialog.h"
#include "querywriter/designer/MpqJoinDialogs.h"
#include "querywriter/designer/MpqSmallDialogs.h"
#include "querywriter/model/Model.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/schema/SchemaObjects.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Shared by the item size hints, the height of new windows and the line ends in CalcJoins; lines
// meet their rows only while these agree.
constexpr int kRowHeight = 16;
constexpr int kCaptionHeight = 18;

// The drawing surface inside the scroll area: the table windows are its children, the join lines
// are painted on it under them.
class JoinsCanvas : public QWidget {
public:
    explicit JoinsCanvas(TmpqJoinsEditor* editor) : QWidget(editor), editor_(editor) {
        setObjectName(QStringLiteral("JoinsCanvas"));
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const TmpqJoinsEditor::Line& line : editor_->Lines()) {
            painter.setPen(QPen(palette().color(QPalette::WindowText), line.field->IsSelected ? 2 : 1));
            painter.drawPolyline(line.p, 4);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Selecting comes before the menu, so that its join commands act on the line under the
        // pointer. A press on empty canvas clears the selection.
        editor_->SelectJoinAt(event->position().toPoint());
        if (event->button() == Qt::RightButton)
            if (QMenu* menu = editor_->PopupMenu())
                menu->popup(mapToGlobal(event->position().toPoint()));
    }
    // The press that began the double click has already selected the line. With false, a double
    // click on empty canvas shows no message.
    void mouseDoubleClickEvent(QMouseEvent*) override { editor_->ShowJoinsEditor(false); }

private:
    TmpqJoinsEditor* editor_;
};

// Climbs from the widget itself through its parents, so it does not depend on how deep the list
// sits in the window. Gives null when no table window is above it.
TmpqTableForm* FormOfList(QWidget* list) {
    for (QWidget* w = list; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TmpqTableForm*>(w))
            return form;
    return nullptr;
}

// Width of the sizing strip at the right and bottom edges. The layout leaves it free of children,
// so that its mouse events reach the window.
constexpr int kBorder = 4;

// A table list's row: the star glyph alone on row 0, the field's text 12 pixels in, the first field in
// bold, and the used glyph before every field a value of the query uses.
class TableListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        const int row = index.row();
        const QRect r = option.rect;
        if (row == 0) {
            painter->drawPixmap(r.left() + 12, r.top() + 4,
                                MpqGlyph(selected ? QStringLiteral("MPQ_TABLELIST_STAR2") : QStringLiteral("MPQ_TABLELIST_STAR1")));
            return;
        }
        // The delegate's parent is its list, as set in the list's constructor, and the window is
        // found from there. FieldStatus has no place for the star row: list row 1 reads position
        // 0, and the size test keeps row - 1 inside the string.
        const auto* form = FormOfList(qobject_cast<QWidget*>(parent()));
        if (form && row <= form->FieldStatus.size() && form->FieldStatus.at(row - 1) != QLatin1Char('0'))
            painter->drawPixmap(r.left() + 2, r.top() + 1,
                                MpqGlyph(selected ? QStringLiteral("MPQ_TABLELIST_ACTIVE2") : QStringLiteral("MPQ_TABLELIST_ACTIVE1")));
        QFont font = option.font;
        font.setBold(row == 1);
        painter->setFont(font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(r.adjusted(12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    }
};
}  // namespace

// --- the table list

TmpqTableList::TmpqTableList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("lstTable"));
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setItemDelegate(new TableListDelegate(this));
}

void TmpqTableList::mousePressEvent(QMouseEvent* event) {
    if (TmpqTableForm* form = FormOfList(this))
        form->raise();
    // The base class handles the press first, so currentRow() below is already the pressed row.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton && Editor) {
        setFocus();
        if (QMenu* menu = Editor->PopupMenu())
            menu->popup(mapToGlobal(event->position().toPoint()));
        return;
    }
    if (event->button() == Qt::LeftButton && Editor && !Editor->IsReadOnly && currentRow() >= 0) {
        // Qt's drag: the payload names the window and the row; the drop handlers read it.
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(kMpqFieldMimeType),
                      (FormOfList(this)->Caption() + QLatin1Char('\n') + QString::number(currentRow())).toUtf8());
        drag->setMimeData(mime);
        // On the offscreen platform no drag loop is run; the drag object is deleted by hand
        // instead, together with the payload it owns.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            drag->exec(Qt::CopyAction);
        else
            delete drag;
    }
}

void TmpqTableList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (Editor && Editor->OnDblClickField)
        Editor->OnDblClickField(*this);
}

void TmpqTableList::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(kMpqFieldMimeType)))
        event->acceptProposedAction();
}

void TmpqTableList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(kMpqFieldMimeType)))
        event->acceptProposedAction();
}

void TmpqTableList::dropEvent(QDropEvent* event) {
    // The source is null for a drag from another program, and the cast drops other widgets, so
    // only a table list of this process can start a join.
    auto* source = qobject_cast<TmpqTableList*>(event->source());
    if (!source || !Editor)
        return;
    const QStringList payload = QString::fromUtf8(event->mimeData()->data(QString::fromLatin1(kMpqFieldMimeType))).split(QLatin1Char('\n'));
    const QModelIndex at = indexAt(event->position().toPoint());
    // Only the row part of the payload is used, since the source list is already known. A missing
    // part reads as 0, the star row, which FieldDragDrop refuses, as it does the -1 for a drop
    // below the last row.
    Editor->FieldDragDrop(*source, payload.value(1).toInt(), *this, at.isValid() ? at.row() : -1);
    event->acceptProposedAction();
}

void TmpqTableList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && Editor && !Editor->IsReadOnly) {
        if (TmpqTableForm* form = FormOfList(this))
            Editor->CloseTableForm(*form);
        return;
    }
    QListWidget::keyPressEvent(event);
}

// --- the table window

TmpqTableForm::TmpqTableForm(TmpqJoinsEditor* editor, QWidget* canvas, const QString& caption)
    : QFrame(canvas), editor_(editor) {
    setObjectName(QStringLiteral("TmpqTableForm"));
    setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(this);
    // The margin is the sizing border.
    layout->setContentsMargins(kBorder, 1, kBorder, kBorder);
    layout->setSpacing(0);
    // Without tracking, move events would come only with a button held, and the sizing cursors
    // would not appear on hover.
    setMouseTracking(true);
    captionBar_ = new QLabel(caption, this);
    captionBar_->setObjectName(QStringLiteral("captionBar"));
    captionBar_->setFixedHeight(kCaptionHeight);
    captionBar_->setAutoFillBackground(true);
    captionBar_->setBackgroundRole(QPalette::Highlight);
    captionBar_->setForegroundRole(QPalette::HighlightedText);
    // The caption is a child label and receives the mouse itself, so dragging the window needs a
    // filter on it.
    captionBar_->installEventFilter(this);
    lstTable = new TmpqTableList(this);
    lstTable->Editor = editor;
    QFont font(QStringLiteral("Segoe UI"), 9);
    lstTable->setFont(font);
    layout->addWidget(captionBar_);
    layout->addWidget(lstTable, 1);
}

QString TmpqTableForm::Caption() const { return captionBar_->text(); }
void TmpqTableForm::SetCaption(const QString& caption) { captionBar_->setText(caption); }
// Also the smallest height a window can be sized to: 18 + 2 = 20 pixels, which leaves just the
// caption.
int TmpqTableForm::BorderHeight() const { return kCaptionHeight + 2; }

bool TmpqTableForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != captionBar_)
        return false;
    // Only mouse events are cast: the caption bar also gets paint, resize and other events.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        raise();
        dragging_ = mouse->button() == Qt::LeftButton;
        dragOffset_ = mouse->position().toPoint();
        // Consuming the press keeps it from passing through the label to the window's own handler,
        // which deals with sizing.
        return true;
    case QEvent::MouseMove:
        if (dragging_)
            move(mapToParent(captionBar_->mapTo(this, mouse->position().toPoint()) - dragOffset_));
        return true;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
    default:
        return false;
    }
}

// Only the right and bottom edges can be pulled. In a window 180 wide, x from 176 on is the right
// edge; in the lower right corner both flags are set and both dimensions change together.
Qt::Edges TmpqTableForm::EdgesAt(const QPoint& at) const {
    Qt::Edges edges;
    if (at.x() >= width() - kBorder)
        edges |= Qt::RightEdge;
    if (at.y() >= height() - kBorder)
        edges |= Qt::BottomEdge;
    return edges;
}

void TmpqTableForm::mousePressEvent(QMouseEvent* event) {
    // A read-only diagram or another button gives no edges, and the move handler then only chooses
    // a cursor.
    sizing_ = editor_->IsReadOnly || event->button() != Qt::LeftButton ? Qt::Edges() : EdgesAt(event->position().toPoint());
    sizeStart_ = event->globalPosition().toPoint();
    startSize_ = size();
    raise();
    QFrame::mousePressEvent(event);
}

void TmpqTableForm::mouseMoveEvent(QMouseEvent* event) {
    if (!sizing_) {
        const Qt::Edges edges = EdgesAt(event->position().toPoint());
        setCursor(edges == (Qt::RightEdge | Qt::BottomEdge) ? Qt::SizeFDiagCursor
                  : edges == Qt::RightEdge                   ? Qt::SizeHorCursor
                  : edges == Qt::BottomEdge                  ? Qt::SizeVerCursor
                                                             : Qt::ArrowCursor);
        return;
    }
    // The size is worked out from the press, not from the last move, so limits hit on the way
    // leave no error behind. From a start width of 180, a pull of +30 gives 210, and a pull of
    // -150 stops at 60.
    const QPoint moved = event->globalPosition().toPoint() - sizeStart_;
    QSize sized = startSize_;
    if (sizing_ & Qt::RightEdge)
        sized.setWidth(qMax(60, startSize_.width() + moved.x()));
    if (sizing_ & Qt::BottomEdge)
        sized.setHeight(qMax(BorderHeight(), startSize_.height() + moved.y()));
    resize(sized);
}

void TmpqTableForm::mouseReleaseEvent(QMouseEvent* event) {
    sizing_ = Qt::Edges();
    QFrame::mouseReleaseEvent(event);
}

void TmpqTableForm::moveEvent(QMoveEvent* event) {
    QFrame::moveEvent(event);
    // Also reached from setGeometry and show, not just from dragging; the editor sorts these out
    // through loading_ and by comparing with the stored place.
    editor_->TableFormMoved(*this);
}

void TmpqTableForm::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    editor_->TableFormResized(*this);
}

// --- the canvas

TmpqJoinsEditor::TmpqJoinsEditor(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("mpqJoins"));
    setFrameShape(QFrame::NoFrame);
    // The canvas keeps its own size instead of following the viewport, so the scroll bars can
    // reach tables placed outside the view.
    setWidgetResizable(false);
    auto* canvas = new JoinsCanvas(this);
    canvas->resize(1000, 1000);
    setWidget(canvas);
    resize(600, 250);
}

TmpqJoinsEditor::~TmpqJoinsEditor() {
    // The table windows are destroyed after this body; with the flag set, a move or resize handled
    // from here on leaves the schema alone.
    loading_ = true;
}

// True when the canvas shows the data model itself and not a query step built on it. The cast
// brings both pointers to the same base type for the comparison.
bool TmpqJoinsEditor::IsModelMode() const {
    return schema_ && DataModel && schema_ == static_cast<TmpqSchema*>(DataModel);
}

// The old windows and lines go before the schema changes, since the lines point into the old
// schema's join fields. A null schema leaves an empty canvas.
void TmpqJoinsEditor::SetSchema(TmpqSchema* schema) {
    ClearTables();
    schema_ = schema;
    if (schema_)
        LoadSchema();
}

void TmpqJoinsEditor::ClearTables() {
    loading_ = true;
    for (TmpqTableForm* form : forms_)
        delete form;
    forms_.clear();
    lines_.clear();
    loading_ = false;
    Canvas()->update();
}

// Row 0 is the star even when the table is not found. Deleted fields are skipped and sorting may
// reorder the rest, so a row number is not the field's index in the table; other code finds rows
// by their text.
void TmpqJoinsEditor::FillList(TmpqTableForm& form, bool sorted) {
    form.lstTable->clear();
    form.lstTable->addItem(QStringLiteral("*"));
    TmpqTable* table = schema_ ? schema_->Table(form.TableIndex) : nullptr;
    if (!table)
        return;
    QStringList fields;
    for (int i = 0; i < table->GetFieldCount(); ++i)
        if (TmpqField* field = table->FieldAt(i); field && !field->IsDeleted)
            fields << field->FieldAlias();
    if (sorted)
        fields.sort(Qt::CaseInsensitive);
    for (const QString& field : fields)
        form.lstTable->addItem(field);
    for (int row = 0; row < form.lstTable->count(); ++row)
        form.lstTable->item(row)->setSizeHint(QSize(0, kRowHeight));
}

// With isNew the table is first created in the schema and given its place; otherwise tableName is
// the alias of a table already there, and only a window is made. A width or height of 0 stands for
// 180 or 250. Returns null, with no window made, when the table cannot be created or found.
TmpqTableForm* TmpqJoinsEditor::AddTable(const QString& tableName, bool isNew, int left, int top, int height,
                                         int width, bool sorted) {
    if (!DataModel || !schema_)
        return nullptr;
    width = width ? width : 180;
    height = height ? height : 250;
    int index = -1;
    TmpqTable* table = nullptr;
    if (isNew) {
        try {
            if (IsModelMode()) {
                // A table of the database, read with its fields.
                index = DataModel->AddTable(DropDatabase, tableName, false);
            } else {
                const QString database = DataModel->DatabaseType() == mpqParadox ? QStringLiteral("PARADOX") : QString();
                index = schema_->CreateTable(database, tableName, QString(), false);
            }
        } catch (const EmpqError& e) {
            MessageDlgOnTop(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
            return nullptr;
        }
        table = schema_->Table(index);
        if (!table)
            return nullptr;
        // Places new tables in diagonals of eight. Index 3 goes to (70, 70); index 8 starts the
        // next diagonal at 20 * 8 + 180 + 10 = 350 across and 160 - 160 + 10 = 10 down. Any other
        // drop point is kept.
        if (left == 10 && top == 10) {
            left = 20 * index + 180 * (index / 8) + 10;
            top = 20 * index - 160 * (index / 8) + 10;
        }
        // Replaces the height passed in. The extra row is the star and the 30 covers caption and
        // borders: 5 fields give 6 * 16 + 30 = 126, and 13 fields would give 254 and are cut to
        // 250.
        height = qMin((table->GetFieldCount() + 1) * kRowHeight + 30, 250);
        table->Left = left;
        table->Top = top;
        table->Width = width;
        table->Height = height;
        table->Sorted = sorted;
        IsChanged = true;
    } else {
        for (int i = 0; i < schema_->GetTableCount(); ++i)
            if (TmpqTable* t = schema_->Table(i); t && !t->IsDeleted && t->TableAlias().compare(tableName, Qt::CaseInsensitive) == 0) {
                index = i;
                table = t;
                break;
            }
        if (!table)
            return nullptr;
    }
    // setGeometry and show raise move and resize events that must not count as edits. The earlier
    // value is put back instead of false, because LoadSchema calls this with loading_ already set.
    const bool wasLoading = loading_;
    loading_ = true;
    auto* form = new TmpqTableForm(this, Canvas(), table->TableAlias());
    form->TableIndex = index;
    form->setGeometry(left, top, width, height);
    FillList(*form, sorted);
    forms_.push_back(form);
    form->show();
    loading_ = wasLoading;
    AdjustWorkspace(left + width, top + height);
    // Only a query step joins a new table to the others by itself. This comes before CalcJoins so
    // that joins made here are drawn at once.
    if (isNew)
        if (auto* step = dynamic_cast<TmpqQuery*>(schema_))
            step->AutoJoinTables(tableName, table->TableAlias());
    // While a schema loads, the partner windows of a join may not exist yet; LoadSchema computes
    // all lines once at its end.
    if (!loading_)
        CalcJoins();
    return form;
}

void TmpqJoinsEditor::LoadSchema() {
    loading_ = true;
    // In the data-model window, a table never placed on the canvas (at its corner: a model loaded
    // from the database has no places, and the designer places its tables 10 pixels in) gets a place
    // of its own in rows across the canvas, so that no table hides another. A query step keeps its
    // tables as they were saved.
    constexpr int kPerRow = 6, kColumnWidth = 190, kRowSpacing = 260;
    // Counts only the tables placed here, so they fill the grid without gaps. The steps of 190 and
    // 260 exceed the largest size given, 180 by 250, which leaves at least 10 pixels between them.
    int unplaced = 0;
    for (int i = 0; i < schema_->GetTableCount(); ++i)
        if (TmpqTable* t = schema_->Table(i); t && !t->IsDeleted) {
            if (IsModelMode() && t->Left == 0 && t->Top == 0) {
                // The place is the table's own from now on: showing it there is no change of the design.
                t->Left = 10 + (unplaced % kPerRow) * kColumnWidth;
                // The seventh unplaced table (count 6) starts the second row: left 10 + 0 * 190 =
                // 10, top 10 + 1 * 260 = 270.
                t->Top = 10 + (unplaced / kPerRow) * kRowSpacing;
                t->Width = 180;
                t->Height = qMin((t->GetFieldCount() + 1) * kRowHeight + 30, 250);
                ++unplaced;
            }
            AddTable(t->TableAlias(), false, t->Left, t->Top, t->Height, t->Width, t->Sorted);
        }
    loading_ = false;
    CalcJoins();
    // Last, so that nothing done while loading leaves the diagram marked as changed.
    IsChanged = false;
}

// The canvas only grows: moving a table back does not shrink it.
void TmpqJoinsEditor::AdjustWorkspace(int width, int height) {
    QWidget* canvas = Canvas();
    canvas->resize(qMax(canvas->width(), width), qMax(canvas->height(), height));
}

// Captions hold the table aliases, and joins name their tables by alias, so a window's caption has
// to change whenever its alias does.
TmpqTableForm* TmpqJoinsEditor::GetTableForm(const QString& alias) const {
    for (TmpqTableForm* form : forms_)
        if (form->Caption().compare(alias, Qt::CaseInsensitive) == 0)
            return form;
    return nullptr;
}

// A window counts as selected when its list has a selected row; raising it or pressing its caption
// is not enough. If several lists have one, the window that comes first in forms_ is taken.
TmpqTableForm* TmpqJoinsEditor::GetSelectedTableForm() const {
    for (TmpqTableForm* form : forms_)
        if (!form->lstTable->selectedItems().isEmpty())
            return form;
    return nullptr;
}

// Gives the canvas height at which a join line meets a field's row, or -1 when the list does not
// show that field. A window no taller than its border has no visible rows, so its middle is used
// without looking for the field.
int TmpqJoinsEditor::FieldRowY(TmpqTableForm& form, const QString& fieldAlias, int itemHeight, int border) const {
    if (form.height() <= border)
        return form.y() + border / 2;
    int row = -1;
    for (int r = 1; r < form.lstTable->count(); ++r)
        if (form.lstTable->item(r)->text().compare(fieldAlias, Qt::CaseInsensitive) == 0) {
            row = r;
            break;
        }
    if (row < 0)
        return -1;
    // The row under the list's top corner is the first visible one, which takes scrolling into
    // account.
    const QModelIndex topIndex = form.lstTable->indexAt(QPoint(1, 1));
    const int topRow = topIndex.isValid() ? topIndex.row() : 0;
    const int listHeight = form.lstTable->height();
    const int d = qMax(row - topRow, 0) * itemHeight;
    // For row 3 of an unscrolled list with 16-pixel rows, d is 48 and y is 52; a window at 100
    // with a border of 24 then gives 176. Rows below the visible part end 2 pixels above the
    // list's bottom.
    int y = d < listHeight - itemHeight / 4 ? d + itemHeight / 4 : listHeight - 2;
    y += form.y();
    // A row scrolled off the top has d = 0, and the smaller offset puts its line end up beside the
    // caption.
    y += row >= topRow ? border : border / 3;
    return y;
}

void TmpqJoinsEditor::CalcJoins() {
    lines_.clear();
    if (!schema_) {
        Canvas()->update();
        return;
    }
    int itemHeight = -1, border = -1;
    for (int j = 0; j < schema_->GetJoinCount(); ++j) {
        TmpqJoin* join = schema_->Join(j);
        if (!join || join->IsDeleted)
            continue;
        TmpqTableForm* leftForm = GetTableForm(join->LeftTableAlias);
        TmpqTableForm* rightForm = GetTableForm(join->RightTableAlias);
        if (!leftForm || !rightForm)
            continue;
        // Measured once, on the first join that can be drawn, and used for all windows, since they
        // share one layout.
        if (itemHeight < 0) {
            itemHeight = kRowHeight;
            border = leftForm->height() - leftForm->lstTable->height();
        }
        // Lines run from the right edge of the window further left to the left edge of the other.
        // The field names are swapped along with the windows, so each name is looked up in its own
        // table.
        const bool reversed = rightForm->x() < leftForm->x();
        TmpqTableForm* start = reversed ? rightForm : leftForm;
        TmpqTableForm* end = reversed ? leftForm : rightForm;
        const int xs = start->x() + start->width();
        const int xe = end->x();
        for (int k = 0; k < join->GetFieldCount(); ++k) {
            TmpqJoinField* field = join->Field(k);
            if (!field || field->IsDeleted)
                continue;
            // Recomputing drops the selection, so SelectedJoinField() is null after each run of
            // this method. ShowJoinsEditor relies on that.
            field->IsSelected = false;
            const QString& startField = reversed ? field->RightFieldAlias : field->LeftFieldAlias;
            const QString& endField = reversed ? field->LeftFieldAlias : field->RightFieldAlias;
            const int ys = FieldRowY(*start, startField, itemHeight, border);
            const int ye = FieldRowY(*end, endField, itemHeight, border);
            if (ys < 0 || ye < 0)
                continue;
            // Level stubs of 10 pixels leave each window before the slanted part begins. A window
            // at x 10 and 180 wide, joined to one at x 300, gives x values of 190, 200, 290 and
            // 300.
            lines_.push_back(Line{field, {QPoint(xs, ys), QPoint(xs + 10, ys), QPoint(xe - 10, ye), QPoint(xe, ye)}});
        }
    }
    Canvas()->update();
}

void TmpqJoinsEditor::TableFormMoved(TmpqTableForm& form) {
    if (loading_ || !schema_)
        return;
    if (TmpqTable* table = schema_->Table(form.TableIndex)) {
        // The move events a window gets when it is first shown leave it where it was: no change.
        if (table->Left == form.x() && table->Top == form.y())
            return;
        table->Left = form.x();
        table->Top = form.y();
    }
    CalcJoins();
    IsChanged = true;
    // A window dragged past the canvas's right or bottom edge widens the canvas, so that it can
    // still be scrolled to.
    AdjustWorkspace(form.x() + form.width(), form.y() + form.height());
}

void TmpqJoinsEditor::TableFormResized(TmpqTableForm& form) {
    if (loading_ || !schema_)
        return;
    if (TmpqTable* table = schema_->Table(form.TableIndex)) {
        // An event that reports the stored size is no edit and must not set IsChanged.
        if (table->Width == form.width() && table->Height == form.height())
            return;
        table->Width = form.width();
        table->Height = form.height();
    }
    CalcJoins();
    IsChanged = true;
}

void TmpqJoinsEditor::DragDropEvent(const QString& modelTable, const QPoint& at) {
    if (!DataModel || !schema_ || modelTable.isEmpty())
        return;
    if (AddTable(modelTable, true, at.x(), at.y()))
        IsChanged = true;
}

// Joins two fields, reusing the join between their tables if there is one, so several drops add
// pairs to a single join. Drops within one window, on the star row or outside the rows do nothing.
void TmpqJoinsEditor::FieldDragDrop(TmpqTableList& source, int sourceRow, TmpqTableList& target, int targetRow) {
    TmpqTableForm* sourceForm = FormOfList(&source);
    TmpqTableForm* targetForm = FormOfList(&target);
    if (!schema_ || !sourceForm || !targetForm || sourceForm == targetForm)
        return;
    if (targetRow < 1 || targetRow >= target.count() || sourceRow < 1 || sourceRow >= source.count())
        return;
    target.setCurrentRow(targetRow);
    const QString leftAlias = sourceForm->Caption();
    const QString rightAlias = targetForm->Caption();
    // Finding no join here is an ordinary answer and not an error, so ShowError is off during the
    // lookup and then put back to what it was. The field lookup below does the same.
    const bool show = schema_->ShowError;
    schema_->ShowError = false;
    int index = schema_->GetJoinIndex(leftAlias, rightAlias);
    schema_->ShowError = show;
    if (index < 0)
        index = schema_->AddJoin(leftAlias, mpqJoinInner, rightAlias, 0, QString(), false);
    TmpqJoin* join = schema_->Join(index);
    if (!join)
        return;
    QString left = source.item(sourceRow)->text();
    QString right = target.item(targetRow)->text();
    // Each field stays on the side of the join that holds its table.
    if (join->LeftTableAlias.compare(rightAlias, Qt::CaseInsensitive) == 0)
        std::swap(left, right);
    const bool showJoin = join->ShowError;
    join->ShowError = false;
    // A pair already in the join is not added a second time.
    const bool exists = join->GetFieldIndex(left, right) >= 0;
    join->ShowError = showJoin;
    if (!exists)
        join->AddField(left, mpqJoinEqual, right);
    CalcJoins();
    IsChanged = true;
}

TmpqJoinField* TmpqJoinsEditor::SelectedJoinField() const {
    for (const Line& line : lines_)
        if (line.field->IsSelected)
            return line.field;
    return nullptr;
}

// Clears the old selection first and stops at the first line hit, so at most one pair is selected
// even where lines cross. Returns null when no line is near the point.
TmpqJoinField* TmpqJoinsEditor::SelectJoinAt(const QPoint& at) {
    for (const Line& line : lines_)
        line.field->IsSelected = false;
    TmpqJoinField* hit = nullptr;
    const int x = at.x(), y = at.y();
    for (const Line& line : lines_) {
        const QPoint* p = line.p;
        // Both points of a stub have the same y, so this accepts one pixel above or below it.
        const bool onStart = x >= qMin(p[0].x(), p[1].x()) && x <= qMax(p[0].x(), p[1].x()) && y >= p[0].y() - 1 &&
                             y <= p[1].y() + 1;
        const bool onEnd = x >= qMin(p[2].x(), p[3].x()) && x <= qMax(p[2].x(), p[3].x()) && y >= p[2].y() - 1 &&
                           y <= p[3].y() + 1;
        bool near = onStart || onEnd;
        if (!near && x >= qMin(p[1].x(), p[2].x()) && x <= qMax(p[1].x(), p[2].x()) &&
            y >= qMin(p[1].y(), p[2].y()) && y <= qMax(p[1].y(), p[2].y())) {
            double distance;
            // A vertical middle part has no slope; it is measured apart to avoid dividing by zero.
            if (p[1].x() == p[2].x()) {
                distance = std::abs(p[1].x() - x);
            } else {
                const double m = double(p[2].y() - p[1].y()) / double(p[2].x() - p[1].x());
                // Distance from the point to the line through p[1] and p[2]. From (200, 40) to
                // (300, 140) the slope is 1: the point (250, 93) is 3 / 1.41 = 2.1 pixels away and
                // hits, while (250, 95) is 3.5 away and misses.
                distance = std::abs(m * (x - p[1].x()) - (y - p[1].y())) / std::sqrt(m * m + 1);
            }
            near = distance <= 3.0;
        }
        if (near) {
            hit = line.field;
            hit->IsSelected = true;
            break;
        }
    }
    Canvas()->update();
    return hit;
}

bool TmpqJoinsEditor::CloseTableForm(TmpqTableForm& form) {
    if (MessageDlgOnTop(QStringLiteral("Delete the [") + form.Caption() + QStringLiteral("] table?"), mtConfirmation,
                        TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return false;
    // The schema loses the table first, then forms_ loses the window, and only then are the lines
    // computed, so none is drawn to a window about to go.
    schema_->RemoveTable(form.Caption());
    forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
    CalcJoins();
    IsChanged = true;
    // The window still exists and keeps its caption here, so the handler can read which table was
    // deleted.
    if (OnDeleteTable)
        OnDeleteTable(form);
    form.hide();
    // Deletion waits for the event loop, because the Delete key reaches this from a handler of the
    // window's own list, which must outlive the call.
    form.deleteLater();
    return true;
}

bool TmpqJoinsEditor::RemoveTable() {
    if (!schema_)
        return false;
    TmpqTableForm* form = GetSelectedTableForm();
    if (!form) {
        MessageDlgOnTop(QStringLiteral("Select a table to remove"), mtInformation, TMsgDlgButtons(mbOK));
        return false;
    }
    // A table the person keeps is no removal.
    return CloseTableForm(*form);
}

// Removes the one field pair behind the selected line and not the whole join: a join of two pairs
// keeps the other. The pair's index is found by comparing pointers, and CalcJoins then drops the
// line that pointed to it.
bool TmpqJoinsEditor::RemoveJoin() {
    TmpqJoinField* field = SelectedJoinField();
    if (!field) {
        MessageDlgOnTop(QStringLiteral("Select a join to remove"), mtInformation, TMsgDlgButtons(mbOK));
        return false;
    }
    if (MessageDlgOnTop(QStringLiteral("Remove the selected join?"), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return false;
    TmpqJoin* join = field->Parent;
    for (int k = 0; join && k < join->GetFieldCount(); ++k)
        if (join->Field(k) == field)
            join->RemoveJoinField(k);
    CalcJoins();
    IsChanged = true;
    return true;
}

bool TmpqJoinsEditor::ShowJoinsEditor(bool showMessage) {
    TmpqJoinField* field = SelectedJoinField();
    if (!field) {
        if (showMessage)
            MessageDlgOnTop(QStringLiteral("Select a join to edit"), mtInformation, TMsgDlgButtons(mbOK));
        return false;
    }
    TmpqJoin* join = field->Parent;
    TfrmMpqJoin dialog(this);
    dialog.DataModel = DataModel;
    dialog.Canvas = this;
    dialog.Fill(*join, *field);
    // The dialog's Delete button removes the pair, and the recomputed lines have no selection. The
    // second test therefore keeps the lines below from writing through a pointer to a removed
    // pair.
    if (dialog.exec() != QDialog::Accepted || !SelectedJoinField())
        return false;
    // The join type and the added condition belong to the whole join and so affect all its pairs;
    // the operator below belongs to the edited pair alone.
    join->JoinType = TmpqJoinType(dialog.JoinType);
    field->JoinOper = TmpqJoinOper(dialog.cmbJoinOper->currentIndex());
    join->AddedJoinCondition = dialog.AddedJoinConditionMemo->toPlainText();
    join->NoDefaultJoinCondition = dialog.chkNoDefault->isChecked();
    IsChanged = true;
    return true;
}

void TmpqJoinsEditor::ShowAddTableDialog() {
    if (!DataModel)
        return;
    TfrmMpqAddTable dialog(this);
    dialog.Canvas = this;
    // A model takes new tables from its databases, while a query step chooses among the tables of
    // the model.
    if (IsModelMode())
        dialog.FillForModel(*DataModel);
    else
        dialog.FillForQuery(*DataModel);
    dialog.exec();
}

void TmpqJoinsEditor::SetFieldStatus(const QString& tableAlias, const QString& fieldAlias, bool used) {
    if (tableAlias.isEmpty() || fieldAlias.isEmpty())
        return;
    TmpqTableForm* form = GetTableForm(tableAlias);
    if (!form)
        return;
    // Starts after the star row, so the field in row 3 uses position 2 of FieldStatus. The bound
    // of 255 keeps the position at 254 or less; later rows are not marked.
    for (int row = 1; row < form->lstTable->count() && row <= 255; ++row)
        if (form->lstTable->item(row)->text().compare(fieldAlias, Qt::CaseInsensitive) == 0) {
            form->FieldStatus[row - 1] = used ? QLatin1Char('1') : QLatin1Char('0');
            // The delegate reads FieldStatus only when it paints, so the list has to be repainted
            // for the glyph to appear or go.
            form->lstTable->viewport()->update();
            return;
        }
}

bool TmpqJoinsEditor::ShowFieldsEditor() {
    TmpqTableForm* form = GetSelectedTableForm();
    if (!IsModelMode() || !form) {
        MessageDlgOnTop(QStringLiteral("Select a table to edit"), mtInformation, TMsgDlgButtons(mbOK));
        return false;
    }
    TfrmMpqField dialog(this);
    dialog.DataModel = DataModel;
    dialog.TableIndex = form->TableIndex;
    dialog.TableList = form->lstTable;
    dialog.OnFieldsSaved = [this] {
        CalcJoins();
        IsChanged = true;
    };
    dialog.OnRenameTable = [this] { ShowRenameEditor(); };
    // Comes after the model and table index are set, since the dialog needs both to find the
    // fields it loads.
    dialog.LoadFields();
    dialog.exec();
    return true;
}

// Returns an empty string when the dialog is cancelled, which callers must tell from an alias.
QString TmpqJoinsEditor::ChooseTable() {
    TfrmMpqChooseTable dialog(this);
    QStringList captions;
    for (TmpqTableForm* form : forms_)
        captions << form->Caption();
    captions.sort(Qt::CaseInsensitive);
    dialog.TableNameCombo->addItems(captions);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.TableNameCombo->currentText();
}

// Null for a read-only diagram, so callers test the result. The menu is built on first use and
// then kept; its commands look up the selected table or join when chosen, so one menu serves every
// window.
QMenu* TmpqJoinsEditor::PopupMenu() {
    if (IsReadOnly)
        return nullptr;
    if (!popup_) {
        popup_ = new QMenu(this);
        popup_->setObjectName(QStringLiteral("popupJoins"));
        popup_->addAction(QStringLiteral("&Add Table"), this, [this] { ShowAddTableDialog(); });
        popup_->addAction(QStringLiteral("&Remove Table"), this, [this] { RemoveTable(); });
        popup_->addAction(QStringLiteral("Rename &Table"), this, [this] { ShowRenameEditor(); });
        popup_->addSeparator();
        popup_->addAction(QStringLiteral("&Edit Join"), this, [this] { ShowJoinsEditor(true); });
        popup_->addAction(QStringLiteral("Remove &Join"), this, [this] { RemoveJoin(); });
    }
    return popup_;
}

// A query step changes only the alias; a model also edits the table's real name and database.
// Cancelling either dialog changes nothing.
bool TmpqJoinsEditor::ShowRenameEditor() {
    TmpqTableForm* form = GetSelectedTableForm();
    if (!form || !schema_) {
        MessageDlgOnTop(QStringLiteral("Select a table to rename"), mtInformation, TMsgDlgButtons(mbOK));
        return false;
    }
    QString alias = form->Caption();
    QString tableName, database;
    TmpqTable* table = schema_->Table(form->TableIndex);
    if (IsModelMode() && table) {
        TfrmMpqRename dialog(this);
        dialog.edtAlias->setText(alias);
        dialog.edtName->setText(table->TableName());
        dialog.edtDatabase->setText(table->GetDatabaseName());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        alias = dialog.edtAlias->text().trimmed();
        tableName = dialog.edtName->text().trimmed();
        database = dialog.edtDatabase->text().trimmed();
    } else if (!InputQueryOnTop(QStringLiteral("Rename Table"), QStringLiteral("Enter new table name"), alias)) {
        return false;
    }
    try {
        // The comparison heeds case, so changing only capitals still renames, while an untouched
        // alias skips the call. A refused rename ends here, before the name and database are
        // written.
        if (alias.compare(form->Caption(), Qt::CaseSensitive) != 0 && !schema_->RenameTable(form->TableIndex, alias))
            return false;
        if (IsModelMode() && table) {
            table->SetTableName(tableName);
            table->SetDatabaseName(database);
        }
    } catch (const EmpqError& e) {
        MessageDlgOnTop(QString::fromUtf8(e.what()), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    // The caption still holds the old alias at this point, so the handler gets old and new;
    // setting the caption first would pass the new one twice.
    if (OnRenameTable)
        OnRenameTable(form->Caption(), alias);
    form->SetCaption(alias);
    IsChanged = true;
    return true;
}
