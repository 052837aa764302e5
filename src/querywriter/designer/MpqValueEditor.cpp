/*
 * Shows one column of the query editor's grid as two property grids and an expression memo, and
 * writes the edits back into that column. LoadValue fills the window from the host grid and
 * SaveValue is the way back; changing the name, the filter number or the column, leaving the
 * window and closing it go through SaveValue first. A failed save keeps the window on the old
 * value. IsLoading marks changes made by the program, so they don't count as edits, and saving_
 * keeps the host's reload from coming back in while the host grid is being written. Captions are
 * turned into numbers by their place in fixed lists.
 */
#include "querywriter/designer/MpqValueEditor.h"

#include "framework/scaling/DPIUtil.h"

#include "querywriter/controls/MpqTableTree.h"
#include "querywriter/dialogs/MpqEditFilterDlg.h"
#include "querywriter/model/Model.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/params/ParamSpec.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/sql/Tokenizer.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The place in this list is the operator's code in a raw filter text, from 0 for "Is Equal To" to
// 16 for "Custom". Moving or inserting a caption would change the meaning of stored filters.
const QStringList& OperatorCaptions() {
    static const QStringList captions = {
        QStringLiteral("Is Equal To"), QStringLiteral("Is Between"), QStringLiteral("Is Greater Than"),
        QStringLiteral("Is Greater or Equal To"), QStringLiteral("Is Less Than"), QStringLiteral("Is Less or Equal To"),
        QStringLiteral("Starting With"), QStringLiteral("Containing"), QStringLiteral("Is Not Equal To"),
        QStringLiteral("Is Not Between"), QStringLiteral("Is Like"), QStringLiteral("Is Similar To"),
        QStringLiteral("Not Starting With"), QStringLiteral("Not Containing"), QStringLiteral("Is Not Like"),
        QStringLiteral("Is Not Similar To"), QStringLiteral("Custom")};
    return captions;
}

// Code 17 lies just past the last caption, so the window can't show it; LoadValue turns it into
// code 8, "Is Not Equal To".
constexpr int DistinctFromCode = 17, NotEqualCode = 8;

// How many value rows an operator shows: two for the "between" pair (1 and 9), one for the
// comparisons (2 to 5) and "Custom" (16), and otherwise 20, which is the number of operand rows in
// the filter grid.
int OperandCount(int code) {
    if (code == 1 || code == 9)
        return 2;
    if ((code >= 2 && code <= 5) || code == 16)
        return 1;
    return 20;
}

// Built once, in enum order, so a name's index is the number of its field type and the two can be
// converted with at() and indexOf(). The first two characters of each name are dropped for
// display. Types after ftGraphic are not offered.
const QStringList& TypeNames() {
    static const QStringList names = [] {
        QStringList list;
        for (int type = 0; type <= int(TFieldType::ftGraphic); ++type)
            list << FieldTypeName(TFieldType(type)).mid(2);
        return list;
    }();
    return names;
}

// The index is the number kept in the host grid's SortNo row.
const QStringList& SortCaptions() {
    static const QStringList captions = {QStringLiteral("Unsorted"), QStringLiteral("Ascending"),
                                         QStringLiteral("Descending")};
    return captions;
}

// The index is the number kept in the host grid's Align row.
const QStringList& AlignCaptions() {
    static const QStringList captions = {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")};
    return captions;
}

// A question as a filter operand: its name in brackets, then the rest of its parameter line.
QString FilterElement(TtvnParamStructure& question) {
    // A question without a name is a plain value and goes into the operand as it is.
    if (question.ParamName.isEmpty())
        return question.FilterValue;
    const QString line = BuildParamSpec(question);
    // The parameter line is taken to begin with the bare name. That many characters are cut off
    // and the name is put back in brackets, so for a name of 4 characters the rest starts at the
    // fifth.
    return QLatin1Char('[') + question.ParamName + QLatin1Char(']') + line.mid(question.ParamName.size());
}

// Decides whether the "Ignore Times" box is shown for a value.
bool IsDateType(TFieldType type) {
    return type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime ||
           type == TFieldType::ftTimeStamp;
}

// A cell that was never filled has no item and reads as empty text.
QString Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Creates the item on first use, after which the grid owns it. Only column 1 can be selected, so
// the captions never become the current selection. Setting text or flags emits itemChanged, which
// is why the pages connect that signal after their cells are filled.
void SetCell(QTableWidget* grid, int row, int column, const QString& text, bool editable) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (column == 1)
        flags |= Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
}

// A title row is one that takes no input: its value cell is blank and not editable, and its
// caption is bold and blue.
void MakeTitle(QTableWidget* grid, int row, const QString& caption) {
    SetCell(grid, row, 0, caption, false);
    SetCell(grid, row, 1, QString(), false);
    SetCell(grid, row, 2, QStringLiteral("-1"), false);
    QFont bold = grid->font();
    bold.setBold(true);
    grid->item(row, 0)->setFont(bold);
    grid->item(row, 0)->setForeground(QColor(Qt::darkBlue));
}

// The operators from "Is Like" on are for advanced users: in italics, below a line.
constexpr int FirstAdvancedOperator = 10;

class TOperatorItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The item is painted first and the line over it, along the top edge of row 10, so neither the
    // highlight nor the background covers the line.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.row() != FirstAdvancedOperator)
            return;
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::WindowText), 1));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->restore();
    }
};

// The font goes into the item data for rows 10 and up, while the line needs a delegate. A combo
// box does not take ownership of its delegate, so the list is made its parent.
void MarkAdvancedOperators(QComboBox* list) {
    QFont italic = list->font();
    italic.setItalic(true);
    for (int i = FirstAdvancedOperator; i < list->count(); ++i)
        list->setItemData(i, italic, Qt::FontRole);
    list->setItemDelegate(new TOperatorItems(list));
    list->setToolTip(QStringLiteral("Scroll down to see items below the line and in italics; these are for advanced users only."));
}

// Runs an action once the focus has left a widget and everything inside it.
class TFocusLeft : public QObject {
public:
    // Made a child of the watched widget, so nobody has to keep or delete it.
    TFocusLeft(QWidget* watched, std::function<void()> action) : QObject(watched), watched_(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // While FocusOut is being handled the new focus widget may not be set yet, so the question
        // where the focus went waits for the next turn of the event loop. With no focus widget at
        // all, as when another program comes to the front, nothing runs. Passing this as context
        // drops the call if the object is gone by then.
        if (object == watched_ && event->type() == QEvent::FocusOut)
            QTimer::singleShot(0, this, [this] {
                QWidget* now = QApplication::focusWidget();
                if (now && now != watched_ && !watched_->isAncestorOf(now))
                    action_();
            });
        return QObject::eventFilter(object, event);
    }

private:
    QWidget* watched_;
    std::function<void()> action_;
};

// The lists and the spin edit laid over the selected cell; they write their text back into it.
class TCellEditors : public QStyledItemDelegate {
public:
    // The choices are asked for by row each time an editor opens, so a list that grows later, such
    // as the show modes, is up to date. A spinRow of -1 matches no row and means the grid has no
    // spin edit.
    TCellEditors(std::function<QStringList(int row)> choices, int spinRow, QObject* parent)
        : QStyledItemDelegate(parent), choices_(std::move(choices)), spinRow_(spinRow) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.row() == spinRow_) {
            auto* spin = new QSpinBox(parent);
            spin->setRange(1, 32767);
            return spin;
        }
        const QStringList choices = choices_(index.row());
        // No choices means free text, edited in the usual line edit.
        if (choices.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* list = new QComboBox(parent);
        list->addItems(choices);
        // The operator list is known by its content, as the delegate has no knowledge of which row
        // holds the command.
        if (choices == OperatorCaptions())
            MarkAdvancedOperators(list);
        // createEditor is const but the delegate's signals are not, hence the cast. Emitting them
        // on a pick writes the choice into the cell at once; otherwise it would wait until the
        // list loses the focus.
        auto* self = const_cast<TCellEditors*>(this);
        connect(list, &QComboBox::activated, self, [self, list] {
            emit self->commitData(list);
            emit self->closeEditor(list);
        });
        return list;
    }
    // A text that is not in the list selects its first entry, because findText gives -1 and qMax
    // lifts it to 0.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(qMax(1, text.toInt()));  // a blank width first becomes 1
        else if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentIndex(qMax(0, list->findText(text)));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    // The data goes into the cell as text, even for the spin edit, since the window reads its
    // properties back as strings. This write is what raises itemChanged for an edit made by the
    // person.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            model->setData(index, QString::number(spin->value()));
        else if (auto* list = qobject_cast<QComboBox*>(editor))
            model->setData(index, list->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::function<QStringList(int row)> choices_;
    int spinRow_;
};

// Column 0 holds the caption, column 1 the value and column 2 is hidden. All edit triggers are on,
// so making a value cell current is enough to open its editor.
QTableWidget* MakePropertyGrid(int rows, QWidget* parent) {
    auto* grid = new QTableWidget(rows, 3, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setColumnHidden(2, true);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setColumnWidth(0, 110);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int row = 0; row < rows; ++row)
        grid->setRowHeight(row, 20);
    return grid;
}

}  // namespace

// As a tool window with the query editor as its parent it floats above the editor yet is still a
// window of its own.
TfrmMpqValueEditor::TfrmMpqValueEditor(TmpqQueryEditor& host) : QWidget(&host, Qt::Tool | Qt::WindowStaysOnTopHint), host_(&host) {
    setObjectName(QStringLiteral("frmMpqValueEditor"));
    setWindowTitle(QStringLiteral("Value Editor"));
    resize(300, 460);
    // The index in this list is the number stored in the host grid's ShowNo row, so new modes may
    // only be added at the end.
    showModes_ = {QStringLiteral("Show"), QStringLiteral("Group"), QStringLiteral("Sum"), QStringLiteral("Count"),
                  QStringLiteral("Min"), QStringLiteral("Max"), QStringLiteral("Average"), QStringLiteral("Hide"),
                  QStringLiteral("Group (Hide)"), QStringLiteral("Sum (Hide)"), QStringLiteral("Count (Hide)"),
                  QStringLiteral("Min (Hide)"), QStringLiteral("Max (Hide)"), QStringLiteral("Average (Hide)")};
    auto* layout = new QVBoxLayout(this);
    cmbNames = new QComboBox(this);
    cmbNames->setObjectName(QStringLiteral("cmbNames"));
    layout->addWidget(cmbNames);
    tabPages = new QTabWidget(this);
    tabPages->setObjectName(QStringLiteral("tabPages"));
    layout->addWidget(tabPages, 1);
    BuildValuePage();
    BuildFilterPage();
    BuildExpressionPage();
    // Connected only when all three pages exist: adding the first tab already emits
    // currentChanged, and PageChanged works with widgets of the last page.
    connect(cmbNames, &QComboBox::activated, this, &TfrmMpqValueEditor::NameChosen);
    connect(tabPages, &QTabWidget::currentChanged, this, &TfrmMpqValueEditor::PageChanged);
    // Starts on a new, unnamed expression, so every property has a text before the host sends a
    // real column.
    LoadValue(1, mpq_grid::FirstFilter, -1);
    // Designed at 96 pixels per inch and created scaled to the zoom.
    SetFormPixelsPerInch(this, 96);
    ScaleFormToZoom(this);
}

TfrmMpqValueEditor::~TfrmMpqValueEditor() = default;

// Null without a host, so callers check the result before they touch the grid.
QTableWidget* TfrmMpqValueEditor::HostGrid() const { return host_ ? host_->Grid() : nullptr; }

void TfrmMpqValueEditor::BuildValuePage() {
    grdValue = MakePropertyGrid(ValueRowCount, tabPages);
    grdValue->setObjectName(QStringLiteral("grdValue"));
    MakeTitle(grdValue, rowQuery, QStringLiteral(" Query"));
    MakeTitle(grdValue, rowValue, QStringLiteral(" Value"));
    MakeTitle(grdValue, rowDisplay, QStringLiteral(" Display"));
    const std::pair<int, const char*> rows[] = {
        {rowDistinct, "   Distinct"}, {rowHeader, "   Header"}, {rowTable, "   Table"}, {rowField, "   Field"},
        {rowType, "   Type"}, {rowShow, "   Show"}, {rowSort, "   Sort"}, {rowFormat, "   Format"},
        {rowWidth, "   Width"}, {rowAlignment, "   Alignment"}};
    for (const auto& [row, caption] : rows) {
        SetCell(grdValue, row, 0, QString::fromLatin1(caption), false);
        // Table and Field can't be typed here. They change through the expression page, where
        // ApplyExpression sets both together.
        SetCell(grdValue, row, 1, QString(), row != rowTable && row != rowField);
    }
    // The delegate does not become the grid's own by setItemDelegate, so the grid is given as its
    // parent.
    grdValue->setItemDelegate(new TCellEditors([this](int row) { return RowChoices(grdValue, row); }, rowWidth, grdValue));
    // Any changed cell counts as an edit; MarkChanged ignores those written during loading.
    connect(grdValue, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) { MarkChanged(); });
    tabPages->addTab(grdValue, QStringLiteral("&Value"));
}

void TfrmMpqValueEditor::BuildFilterPage() {
    auto* page = new QWidget(tabPages);
    auto* layout = new QVBoxLayout(page);
    grdFilter = MakePropertyGrid(FilterRowCount, page);
    grdFilter->setObjectName(QStringLiteral("grdFilter"));
    MakeTitle(grdFilter, rowFilterTitle, QStringLiteral(" Filter"));
    SetCell(grdFilter, rowNumber, 0, QStringLiteral("   Number"), false);
    SetCell(grdFilter, rowNumber, 1, QString(), true);
    SetCell(grdFilter, rowCommand, 0, QStringLiteral("   Command"), false);
    SetCell(grdFilter, rowCommand, 1, QString(), true);
    // All the operand rows exist from the start. SetOperator later names and shows as many as the
    // operator needs, so no row is ever added or removed.
    for (int row = rowFirstOperand; row < FilterRowCount; ++row) {
        SetCell(grdFilter, row, 0, QString(), false);
        SetCell(grdFilter, row, 1, QString(), true);
    }
    grdFilter->setItemDelegate(new TCellEditors([this](int row) { return RowChoices(grdFilter, row); }, -1, grdFilter));
    // The hidden Check also runs when the person leaves the filter grid.
    new TFocusLeft(grdFilter, [this] {
        if (isVisible() && !IsLoading && !IsClosing)
            CheckFilter();
    });
    // Texts written by the program while loading or saving pass through here too and are turned
    // away first, as are the captions in column 0.
    connect(grdFilter, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (IsLoading || saving_ || item->column() != 1)
            return;
        if (item->row() == rowCommand) {
            const int code = OperatorCaptions().indexOf(item->text());
            // Writing the command cell inside SetOperator doesn't come back here, because it sets
            // IsLoading. A text that is no known caption leaves the operator as it was.
            if (code >= 0 && code != operator_) {
                SetOperator(code, true);
                DropSeveralValuesMarks();
            }
        } else if (item->row() == rowNumber) {
            // Going to another filter is not an edit, so this returns before MarkChanged.
            // FilterNumberChosen has saved the old filter and loaded the new one, and marking it
            // now would make an untouched filter look changed.
            FilterNumberChosen();
            return;
        }
        MarkChanged();
    });
    layout->addWidget(grdFilter, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(QString::fromLatin1(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(hint));
        buttons->addWidget(b);
        return b;
    };
    btnEdit = button("btnEdit", "Edit", "Edit the filter and use special features");
    btnClear = button("btnClear", "Clear", "Clear the filter");
    btnRestore = button("btnRestore", "Restore", "Restore previous filter");
    btnCheck = button("btnCheck", "Check", "Check the filter value or default value");
    btnCheck->hide();
    layout->addLayout(buttons);
    chkIgnoreTimes = new QCheckBox(QStringLiteral("Ignore Times"), page);
    chkIgnoreTimes->setObjectName(QStringLiteral("chkIgnoreTimes"));
    chkIgnoreTimes->setToolTip(
        QStringLiteral("When checked, use only date portion of timestamp fields; filter will ignore times."));
    layout->addWidget(chkIgnoreTimes);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmMpqValueEditor::EditFilterButtonClick);
    connect(btnClear, &QPushButton::clicked, this, &TfrmMpqValueEditor::ClearFilter);
    connect(btnRestore, &QPushButton::clicked, this, &TfrmMpqValueEditor::RestoreFilter);
    connect(btnCheck, &QPushButton::clicked, this, &TfrmMpqValueEditor::CheckFilter);
    connect(chkIgnoreTimes, &QCheckBox::toggled, this, &TfrmMpqValueEditor::MarkChanged);
    tabPages->addTab(page, QStringLiteral("&Filter"));
}

void TfrmMpqValueEditor::BuildExpressionPage() {
    auto* page = new QWidget(tabPages);
    auto* layout = new QVBoxLayout(page);
    memExpression = new QPlainTextEdit(page);
    memExpression->setObjectName(QStringLiteral("memExpression"));
    layout->addWidget(memExpression, 1);
    tabLists = new QTabBar(page);
    tabLists->setObjectName(QStringLiteral("tabLists"));
    // These tabs and the pages added to the stack below are matched by index alone, so both must
    // keep the order tables, functions, operators, parameters.
    for (const char* caption : {"&Tables", "&Functions", "&Operators", "&Parameters"})
        tabLists->addTab(QString::fromLatin1(caption));
    layout->addWidget(tabLists);
    lists = new QStackedWidget(page);
    outTables = new TmpqTableTree(lists);
    outTables->setObjectName(QStringLiteral("outTables"));
    lstFunctions = new QListWidget(lists);
    lstFunctions->setObjectName(QStringLiteral("lstFunctions"));
    lstFunctions->addItems(
        {QStringLiteral("COUNT(Table.Field)"), QStringLiteral("SUM(Table.Field)"), QStringLiteral("AVG(Table.Field)"),
         QStringLiteral("MIN(Table.Field)"), QStringLiteral("MAX(Table.Field)"),
         QStringLiteral("LIST(Table.Field, OptionalDelimiter)"), QStringLiteral("UPPER(Table.Field)"),
         QStringLiteral("LOWER(Table.Field)"), QStringLiteral("SUBSTRING(Table.Field FROM start FOR length)"),
         QStringLiteral("TRIM(LEADING \" \" FROM Table.Field)"), QStringLiteral("TRIM(TRAILING \" \" FROM Table.Field)"),
         QStringLiteral("TRIM(BOTH \" \" FROM Table.Field)"), QStringLiteral("EXTRACT(YEAR FROM Table.DateTime)"),
         QStringLiteral("EXTRACT(MONTH FROM Table.DateTime)"), QStringLiteral("EXTRACT(DAY FROM Table.DateTime)"),
         QStringLiteral("EXTRACT(HOUR FROM Table.DateTime)"), QStringLiteral("EXTRACT(MINUTE FROM Table.DateTime)"),
         QStringLiteral("EXTRACT(SECOND FROM Table.DateTime)"), QStringLiteral("COALESCE(Table.Field, DefaultValue)"),
         QStringLiteral("DATEADD(NoOfPeriods PeriodType TO DateTime)"),
         QStringLiteral("DATEDIFF(PeriodType FROM StartDateTime TO EndDateTime)"),
         QStringLiteral("REPLACE(StringToSearch, FindString, ReplaceString)"),
         QStringLiteral("RIGHT(String, NumberOfCharacters)"), QStringLiteral("LEFT(String, NumberOfCharacters)"),
         QStringLiteral("LPAD(StartString, FinalLength, PadString)"),
         QStringLiteral("POSITION(FindString IN StringToSearch)")});
    lstOperators = new QListWidget(lists);
    lstOperators->setObjectName(QStringLiteral("lstOperators"));
    lstOperators->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
                            QStringLiteral("( "), QStringLiteral(")"), QStringLiteral("||")});
    lstParams = new QListWidget(lists);
    lstParams->setObjectName(QStringLiteral("lstParams"));
    for (QWidget* list : {static_cast<QWidget*>(outTables), static_cast<QWidget*>(lstFunctions),
                          static_cast<QWidget*>(lstOperators), static_cast<QWidget*>(lstParams)})
        lists->addWidget(list);
    layout->addWidget(lists, 1);
    connect(tabLists, &QTabBar::currentChanged, lists, &QStackedWidget::setCurrentIndex);
    // The top level of the tree holds tables and the next level fields. A double click on a table
    // has nothing to insert and only opens or closes it.
    connect(outTables, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!item->parent())
            return;
        // Alias and field are quoted separately, so the dot between them stays a separator even if
        // a name contains one.
        InsertIntoExpression(QuoteName(item->parent()->text(0), mpqQuoteDouble) + QLatin1Char('.') +
                             QuoteName(item->text(0), mpqQuoteDouble));
    });
    for (QListWidget* list : {lstFunctions, lstOperators, lstParams})
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { InsertIntoExpression(item->text()); });
    connect(memExpression, &QPlainTextEdit::textChanged, this, &TfrmMpqValueEditor::MarkChanged);
    tabPages->addTab(page, QStringLiteral("&Expression"));
}

// An empty result tells TCellEditors to offer a plain text editor, which is what Header, Format
// and the operand rows get. Width has no list either, but its row number is caught earlier for the
// spin edit.
QStringList TfrmMpqValueEditor::RowChoices(QTableWidget* grid, int row) const {
    if (grid == grdValue) {
        switch (row) {
        case rowDistinct: return {QStringLiteral("False"), QStringLiteral("True")};
        case rowType: return TypeNames();
        case rowShow: return showModes_;
        case rowSort: return SortCaptions();
        case rowAlignment: return AlignCaptions();
        default: return {};
        }
    }
    if (row == rowNumber) {
        QStringList numbers;
        for (int n = 1; n <= mpq_grid::FilterCount; ++n)
            numbers << QStringLiteral("Filter %1").arg(n);
        return numbers;
    }
    if (row == rowCommand)
        return OperatorCaptions();
    return {};
}

// The property row counts only for the value page. On the other pages the current cell stays where
// it was.
void TfrmMpqValueEditor::Show(int page, int propertyRow) {
    tabPages->setCurrentIndex(page);
    if (page == PageValue)
        grdValue->setCurrentCell(propertyRow, 1);
    show();
    raise();
}

void TfrmMpqValueEditor::Hide() { hide(); }

bool TfrmMpqValueEditor::IsVisible() const { return isVisible(); }

void TfrmMpqValueEditor::AddListShowMode() {
    // May be called again without adding a second entry. With the 14 built-in modes before it,
    // "List" gets the number 14.
    if (!showModes_.contains(QStringLiteral("List")))
        showModes_ << QStringLiteral("List");
}

// The chosen name is read before clear() wipes it and is looked up again afterwards; if it no
// longer exists, findText gives -1 and nothing is selected. The old IsLoading is put back rather
// than set to false, since a caller may itself be loading.
void TfrmMpqValueEditor::LoadNames(const QStringList& headers) {
    const bool loading = IsLoading;
    IsLoading = true;
    const QString current = cmbNames->currentText();
    QStringList sorted = headers;
    sorted.sort(Qt::CaseInsensitive);
    cmbNames->clear();
    cmbNames->addItems(sorted);
    cmbNames->setCurrentIndex(cmbNames->findText(current));
    IsLoading = loading;
}

// Called by the host when its current cell moves. During a save the window moves that cell itself
// and then loads what it needs, so the call is ignored. When the pending edits can't be saved, the
// window stays on its old column.
void TfrmMpqValueEditor::LoadCell(int column, int valueIndex) {
    if (saving_ || !HostGrid())
        return;
    // The window's edits go into the column it showed before another is shown.
    if (IsChanged && !SaveValue())
        return;
    LoadValue(column, HostGrid()->currentRow(), valueIndex);
}

QString TfrmMpqValueEditor::Property(int row) const { return Cell(grdValue, row, 1); }

// Needs the item to exist, which BuildValuePage has seen to for each property row.
void TfrmMpqValueEditor::SetProperty(int row, const QString& text) { grdValue->item(row, 1)->setText(text); }

// The index counts from 0, while the caption beside the row counts from 1.
QString TfrmMpqValueEditor::Operand(int index) const { return Cell(grdFilter, rowFirstOperand + index, 1); }

void TfrmMpqValueEditor::SetOperand(int index, const QString& text) {
    grdFilter->item(rowFirstOperand + index, 1)->setText(text);
}

// Everything that alters a value ends here, so setting IsLoading around a block is enough to keep
// it from being taken for an edit.
void TfrmMpqValueEditor::MarkChanged() {
    if (!IsLoading)
        IsChanged = true;
}

// Fills all three pages from column grid of the host, showing the filter in host row filter. Edits
// still in the window are lost, so callers save first if they want to keep them. It remembers
// column, filter row and value index, which SaveValue later writes to. The value index matters
// mainly as -1 or not: -1 shows the defaults of a new expression.
void TfrmMpqValueEditor::LoadValue(int grid, int filter, int value) {
    QTableWidget* host = HostGrid();
    if (!host)
        return;
    IsLoading = true;
    fGrid = grid;
    // The host's current row may be any row, so it is drawn into the filter rows 5 to 24. With the
    // cursor on the field name in row 2, for example, the first filter in row 5 is shown.
    fFilter = qBound(int(mpq_grid::FirstFilter), filter, mpq_grid::FirstFilter + mpq_grid::FilterCount - 1);
    fValue = cmbNames->count() == 0 ? -1 : value;
    memoApplied_ = false;
    TmpqPowerQuery* document = host_->PowerQuery();
    TmpqQuery* step = document && document->GetQueryCount() ? document->Query(0) : nullptr;
    // Distinct belongs to the whole step and not to the column, so it is read from the step even
    // when there is no value.
    SetProperty(rowDistinct, step && step->IsDistinct ? QStringLiteral("True") : QStringLiteral("False"));
    TFieldType type = TFieldType::ftString;
    if (fValue == -1) {
        cmbNames->setCurrentIndex(-1);
        SetProperty(rowHeader, QStringLiteral("Custom"));
        SetProperty(rowTable, QString());
        SetProperty(rowField, QStringLiteral("{Expression}"));
        SetProperty(rowType, TypeNames().at(int(type)));
        SetProperty(rowShow, showModes_.first());
        SetProperty(rowSort, SortCaptions().first());
        SetProperty(rowFormat, QString());
        SetProperty(rowWidth, QStringLiteral("25"));
        SetProperty(rowAlignment, AlignCaptions().first());
    } else {
        const QString header = GridCell(host, grid, mpq_grid::Header);
        cmbNames->setCurrentIndex(cmbNames->findText(header));
        // The stored number is limited to the known types, because at() below must not get an
        // index outside the list. A blank cell reads as 0.
        type = TFieldType(qBound(0, GridCell(host, grid, mpq_grid::Type).toInt(), int(TFieldType::ftGraphic)));
        SetProperty(rowHeader, header);
        SetProperty(rowTable, GridCell(host, grid, mpq_grid::Table));
        SetProperty(rowField, GridCell(host, grid, mpq_grid::Field));
        SetProperty(rowType, TypeNames().at(int(type)));
        // Unlike at(), value() takes any number and falls back to the first caption when the
        // number is out of range.
        SetProperty(rowShow, showModes_.value(GridCell(host, grid, mpq_grid::ShowNo).toInt(), showModes_.first()));
        SetProperty(rowSort, SortCaptions().value(GridCell(host, grid, mpq_grid::SortNo).toInt(), SortCaptions().first()));
        SetProperty(rowFormat, GridCell(host, grid, mpq_grid::Format));
        SetProperty(rowWidth, GridCell(host, grid, mpq_grid::Width));
        SetProperty(rowAlignment, AlignCaptions().value(GridCell(host, grid, mpq_grid::Align).toInt(), AlignCaptions().first()));
    }
    // The filter page.
    grdFilter->item(rowNumber, 1)->setText(QStringLiteral("Filter %1").arg(fFilter - 4));
    // Each display row has its raw text 28 rows further down: row 5 pairs with 33 and row 24 with
    // 52.
    const QString raw = fValue == -1 ? QString() : GridCell(host, grid, fFilter + 28);
    // The first character of the raw text is T when times are ignored. The rest is the operator
    // code and the operands, so "T0|a|b|" is "Is Equal To" with the values a and b and the box
    // ticked.
    chkIgnoreTimes->setChecked(raw.startsWith(QLatin1Char('T')));
    chkIgnoreTimes->setVisible(IsDateType(type));
    // Clears all operand rows before the parsed ones go in, so nothing of the previous filter is
    // left when the new one is blank or shorter.
    SetOperator(0, false);
    if (!raw.mid(1).trimmed().isEmpty()) {
        QStringList items;
        int code = int(TmpqQueryEditor::ParseFilter(raw.mid(1), &items));
        if (code == DistinctFromCode)
            code = NotEqualCode;
        SetOperator(code, false);
        for (int index = 0; index < items.size() && index < fEditValues; ++index)
            SetOperand(index, items.at(index));
    }
    // The memo holds the expression of an expression value only.
    const bool expression = fValue != -1 && GridCell(host, grid, mpq_grid::Table).trimmed().isEmpty();
    memExpression->setPlainText(expression ? GridCell(host, grid, mpq_grid::Field) : QString());
    // SaveValue and PageChanged take a modified memo for an expression to be applied, so a freshly
    // loaded one must count as untouched.
    memExpression->document()->setModified(false);
    IsChanged = false;
    IsLoading = false;
}

// Sets the command text, names and shows the operand rows the operator takes and blanks the hidden
// ones. If the person goes from "Is Equal To" with five values to "Is Between", the first two stay
// and the others are cleared. With byPerson false all are cleared.
void TfrmMpqValueEditor::SetOperator(int code, bool byPerson) {
    const bool loading = IsLoading;
    IsLoading = true;
    operator_ = code;
    grdFilter->item(rowCommand, 1)->setText(OperatorCaptions().value(code));
    const int count = OperandCount(code);
    for (int index = 0; index < mpq_grid::FilterCount; ++index) {
        const int row = rowFirstOperand + index;
        // A change by the person keeps the values that still fit; the program starts afresh.
        if (!byPerson || index >= count)
            grdFilter->item(row, 1)->setText(QString());
        grdFilter->item(row, 0)->setText(index < count ? QStringLiteral("   Value %1").arg(index + 1) : QString());
        grdFilter->setRowHidden(row, index >= count);
    }
    fEditValues = count;
    IsLoading = loading;
    // IsLoading is back to the caller's state here, so this marks a change when the person chose
    // the operator and does nothing inside LoadValue.
    MarkChanged();
}

// Writes only the cell. The itemChanged handler then does the rest, just as if the person had
// picked the caption.
void TfrmMpqValueEditor::ChooseOperator(int code) { grdFilter->item(rowCommand, 1)->setText(OperatorCaptions().value(code)); }

// A question that lets several values be chosen fits only "Is Equal To" and "Is Not Equal To". For
// the other operators the mark is taken off operands in brackets that name a table, and the
// operand is built again from its parts; plain values are left alone.
void TfrmMpqValueEditor::DropSeveralValuesMarks() {
    if (operator_ == 0 || operator_ == NotEqualCode)
        return;
    for (int index = 0; index < fEditValues; ++index) {
        const QString operand = Operand(index);
        if (!operand.startsWith(QLatin1Char('[')))
            continue;
        TtvnParamStructure question;
        ParseParamSpec(operand, true, question);
        if (question.TableName.isEmpty() || !question.MultipleChoices)
            continue;
        question.MultipleChoices = false;
        SetOperand(index, FilterElement(question));
    }
}

// A blank table is what makes a value an expression, so the table is cleared along with putting
// the memo's text into the field.
void TfrmMpqValueEditor::ApplyExpression() {
    SetProperty(rowTable, QString());
    SetProperty(rowField, memExpression->toPlainText());
}

void TfrmMpqValueEditor::PageChanged(int page) {
    // Shows the new expression on the value page as soon as the memo is left. The memo stays
    // modified, so SaveValue still knows that there is an expression to write.
    if (lastPage_ == PageExpression && page != PageExpression && memExpression->document()->isModified()) {
        ApplyExpression();
        memoApplied_ = true;
    }
    // The lists are filled on each visit, as tables and filter questions may have changed since
    // the last one.
    if (page == PageExpression) {
        LoadTables();
        LoadParams();
    }
    lastPage_ = page;
}

// Writes the window into the host column it was loaded from. The checks come before the first
// write: on false the person has been told why and neither step nor host grid was touched. True
// can also mean that there was nothing to write. It may insert a column, so column numbers after
// fGrid should be looked up again afterwards.
bool TfrmMpqValueEditor::SaveValue() {
    QTableWidget* host = HostGrid();
    if (!host)
        return true;
    grdValue->setCurrentCell(rowDistinct, 1);  // ends any cell editing
    grdFilter->setCurrentCell(rowNumber, 1);
    if (Property(rowHeader).trimmed().isEmpty()) {
        MessageDlgOnTop(QStringLiteral("Error: Cannot save a value with a blank Header"), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
    // These words stand for an empty value and are compared trimmed and without regard to case.
    // They are accepted with operators 0, 8, 10 and 14 (equal, like and their negations); "@null"
    // with "Is Greater Than" is refused.
    static const QStringList emptyWords = {QStringLiteral("BLANK"), QStringLiteral("@BLANK"), QStringLiteral("@NULL"),
                                           QStringLiteral("@BLANK_OR_NULL"), QStringLiteral("@EMPTY")};
    if (operator_ != 0 && operator_ != NotEqualCode && operator_ != 10 && operator_ != 14) {
        for (int index = 0; index < fEditValues; ++index) {
            const QString operand = Operand(index);
            if (emptyWords.contains(operand.trimmed().toUpper())) {
                MessageDlgOnTop(QStringLiteral("Error: Cannot use \"") + operand + QStringLiteral("\" with the [") +
                                    OperatorCaptions().value(operator_) + QStringLiteral("] command"),
                                mtError, TMsgDlgButtons(mbOK));
                return false;
            }
        }
    }
    TmpqPowerQuery* document = host_->PowerQuery();
    if (TmpqQuery* step = document && document->GetQueryCount() ? document->Query(0) : nullptr)
        step->IsDistinct = Property(rowDistinct) == QLatin1String("True");
    const bool memoModified = memExpression->document()->isModified();
    // Stays on until the host has reloaded the names, because changes in the host grid can lead
    // back into LoadCell, which would replace the very values being written.
    saving_ = true;
    // With no value behind the column, only an edited expression creates one. Otherwise other
    // settings typed into the window are dropped and the save counts as done.
    if (fValue == -1) {
        if (!memoModified) {
            saving_ = false;
            IsChanged = false;
            return true;
        }
        // LoadValue treats -1 as "no value", so the new column gets -2: it is then read as a value
        // although it has no place in the step yet.
        SetGridCell(host, fGrid, mpq_grid::Index, QStringLiteral("-2"));
    }
    // Must run before the next test, which sees from the blank Table property that the value has
    // become an expression.
    if (memoModified) {
        ApplyExpression();
        memExpression->document()->setModified(false);
    }
    if (fValue != -1 && !GridCell(host, fGrid, mpq_grid::Table).trimmed().isEmpty() &&
        Property(rowTable).trimmed().isEmpty()) {
        // A field value made an expression: the field stays, the expression goes into a new column before it.
        const QString fieldHeader = GridCell(host, fGrid, mpq_grid::Header);
        // The insert pushes the field one column to the right, and fGrid now means the new, empty
        // column. With fGrid at 3, the field moves to 4 and all writes below go to 3.
        host->insertColumn(fGrid);
        for (int row = 0; row < mpq_grid::RowCount; ++row)
            SetGridCell(host, fGrid, row, QString());
        SetGridCell(host, fGrid, mpq_grid::Index, QStringLiteral("-2"));
        // The field keeps its header, so the expression can't use the same one and is called
        // "Custom" instead.
        if (Property(rowHeader) == fieldHeader)
            SetProperty(rowHeader, QStringLiteral("Custom"));
    }
    // indexOf gives -1 for a caption it doesn't know, and qMax turns that into 0, the first entry
    // of each list.
    const int show = qMax(0, showModes_.indexOf(Property(rowShow)));
    const int sort = qMax(0, SortCaptions().indexOf(Property(rowSort)));
    const int type = qMax(0, TypeNames().indexOf(Property(rowType)));
    SetGridCell(host, fGrid, mpq_grid::Header, Property(rowHeader));
    SetGridCell(host, fGrid, mpq_grid::Table, Property(rowTable));
    SetGridCell(host, fGrid, mpq_grid::Field, Property(rowField));
    SetGridCell(host, fGrid, mpq_grid::Show, Property(rowShow));
    // An unsorted value shows a blank sort cell in the host grid, while the number row below still
    // gets its 0.
    SetGridCell(host, fGrid, mpq_grid::Sort, sort == 0 ? QString() : Property(rowSort));
    SetGridCell(host, fGrid, mpq_grid::ShowNo, QString::number(show));
    SetGridCell(host, fGrid, mpq_grid::SortNo, QString::number(sort));
    SetGridCell(host, fGrid, mpq_grid::Type, QString::number(type));
    SetGridCell(host, fGrid, mpq_grid::Format, Property(rowFormat));
    SetGridCell(host, fGrid, mpq_grid::Width, Property(rowWidth));
    SetGridCell(host, fGrid, mpq_grid::Align, QString::number(qMax(0, AlignCaptions().indexOf(Property(rowAlignment)))));
    QString text;
    // Keeps the rewriting of operands in the loop from being marked as an edit.
    IsLoading = true;
    for (int index = 0; index < fEditValues; ++index) {
        QString operand = Operand(index);
        // Blank rows are left out, so the values close up: a, blank, b under operator 0 becomes
        // "0|a|b|" and loads again as rows 1 and 2.
        if (operand.trimmed().isEmpty())
            continue;
        // The whole operand must be the word, in any case. It is changed in the window as well, so
        // that what is seen is what was stored.
        if (operand.toUpper() == QLatin1String("NULL") || operand.toUpper() == QLatin1String("NIL")) {
            operand = QStringLiteral("BLANK");
            SetOperand(index, operand);
        }
        text += QLatin1Char('|') + operand;
    }
    IsLoading = false;
    // Without operands the text stays empty and no operator is stored. This is how a cleared
    // filter is removed from the column.
    if (!text.isEmpty())
        text = QString::number(operator_) + text + QLatin1Char('|');
    // The readable text and the raw text are two separate rows and must be written together, as
    // the person sees the first and LoadValue reads the second.
    SetGridCell(host, fGrid, fFilter, host_->ShowFilter(text, TFieldType(type)));
    SetGridCell(host, fGrid, fFilter + 28,
                text.isEmpty() ? QString() : (chkIgnoreTimes->isChecked() ? QStringLiteral("T") : QStringLiteral("F")) + text);
    // The header may be new, so the name list is fetched again; the host also sends its current
    // cell, which saving_ turns away.
    host_->LoadValueEditorNames();
    saving_ = false;
    // The host's design is marked as changed only when something was edited here, so merely moving
    // through the columns doesn't cause a question about saving.
    if (IsChanged) {
        IsChanged = false;
        host_->SetChanged(true);
    }
    return true;
}

void TfrmMpqValueEditor::NameChosen(int index) {
    if (IsLoading || !HostGrid())
        return;
    // Read before the save, which fills the list anew and could leave another name at this index.
    const QString name = cmbNames->itemText(index);
    if (!SaveValue()) {
        IsLoading = true;
        // The save was refused, so the list goes back to the header of the value that is still
        // shown.
        cmbNames->setCurrentIndex(cmbNames->findText(Property(rowHeader)));
        IsLoading = false;
        return;
    }
    QTableWidget* host = HostGrid();
    // The column is searched for by header after the save, since a column inserted by it would
    // make an earlier number wrong.
    for (int column = 1; column < host->columnCount(); ++column) {
        if (GridCell(host, column, mpq_grid::Header).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const int row = qMax(0, host->currentRow());
        saving_ = true;  // the host's own reload waits for the column to be current
        host->setCurrentCell(row, column);
        saving_ = false;
        const QString valueIndex = GridCell(host, column, mpq_grid::Index);
        // A blank index row means that the column holds no value, and the window keeps what it
        // shows.
        if (!valueIndex.trimmed().isEmpty())
            LoadValue(column, row, valueIndex.toInt());
        return;
    }
}

void TfrmMpqValueEditor::FilterNumberChosen() {
    // The number is what follows the space: "Filter 3" gives 3, which is host row 7. A number
    // outside 1 to 20 or the filter already shown changes nothing.
    const int number = Cell(grdFilter, rowNumber, 1).section(QLatin1Char(' '), 1).toInt();
    if (number < 1 || number > mpq_grid::FilterCount || number + 4 == fFilter)
        return;
    const int previous = fFilter;
    // fFilter still names the old row, so the operands on the page are saved under the filter they
    // belong to. LoadValue below moves it on.
    if (!SaveValue()) {
        IsLoading = true;
        grdFilter->item(rowNumber, 1)->setText(QStringLiteral("Filter %1").arg(previous - 4));
        IsLoading = false;
        return;
    }
    if (QTableWidget* host = HostGrid()) {
        // The host's cursor follows to the new filter, but its answering LoadCell is held off
        // because the load is done right after.
        saving_ = true;
        host->setCurrentCell(number + 4, fGrid);
        saving_ = false;
    }
    LoadValue(fGrid, number + 4, fValue);
}

// Replaces a selection as it is. Otherwise spaces keep the new part apart from its neighbours: "+"
// inserted at the end of "a" gives "a + ", at the start of a filled memo only a space after it is
// added, and an empty memo gets the bare text.
void TfrmMpqValueEditor::InsertIntoExpression(const QString& text) {
    QTextCursor cursor = memExpression->textCursor();
    if (cursor.hasSelection())
        cursor.insertText(text);
    else if (cursor.position() > 0)
        cursor.insertText(QLatin1Char(' ') + text + QLatin1Char(' '));
    else if (!memExpression->toPlainText().isEmpty())
        cursor.insertText(text + QLatin1Char(' '));
    else
        cursor.insertText(text);
    // The widget works on its own copy of the cursor, so it is handed back to put the next
    // insertion after this one.
    memExpression->setTextCursor(cursor);
    memExpression->document()->setModified(true);
    memExpression->setFocus();
}

void TfrmMpqValueEditor::LoadTables() {
    outTables->Clear();
    TmpqPowerQuery* document = host_ ? host_->PowerQuery() : nullptr;
    TmpqQuery* step = document && document->GetQueryCount() ? document->Query(0) : nullptr;
    if (!step)
        return;
    // Tables are sorted for display, each followed at once by its fields in the order the step
    // lists them.
    QStringList tables = step->ListTables();
    tables.sort(Qt::CaseInsensitive);
    for (const QString& alias : tables) {
        outTables->AddLevel1(alias);
        for (const QString& field : step->ListFields(alias))
            outTables->AddLevel2(field);
    }
}

// Offers the questions already used in the query: the bracketed parts of all the filter cells of
// the host grid, and of the operands in this window, which may not be saved yet. Each text is
// listed once, in the order it was found.
void TfrmMpqValueEditor::LoadParams() {
    lstParams->clear();
    QStringList texts;
    if (QTableWidget* host = HostGrid())
        for (int column = 1; column < host->columnCount(); ++column)
            for (int row = mpq_grid::FirstFilter; row < mpq_grid::FirstFilter + mpq_grid::FilterCount; ++row)
                texts << GridCell(host, column, row);
    for (int index = 0; index < fEditValues; ++index)
        texts << Operand(index);
    // A question runs from "[" to the next "]", so "[A] or [B]" gives two matches and an unclosed
    // bracket none.
    static const QRegularExpression question(QStringLiteral("\\[[^\\]]*\\]"));
    QStringList found;
    for (const QString& text : texts)
        for (auto match = question.globalMatch(text); match.hasNext();)
            if (const QString q = match.next().captured(); !found.contains(q))
                found << q;
    lstParams->addItems(found);
}

// Opens the filter dialog for one operand and puts the result back into the same row. Cancelling
// leaves the operand as it was, and the host grid is not written until the next SaveValue.
void TfrmMpqValueEditor::EditFilterButtonClick() {
    const TFieldType type = TFieldType(qMax(0, TypeNames().indexOf(Property(rowType))));
    if (type == TFieldType::ftUnknown &&
        MessageDlgOnTop(QStringLiteral("Filter only allowed here for special parameter. Enter parameter with [...] as "
                                       "the Expression. Continue?"),
                        mtWarning, TMsgDlgButtons(mbOK) | mbCancel) != mrOk)
        return;
    tabPages->setCurrentIndex(PageFilter);
    int row = grdFilter->currentRow();
    // Without a current operand row, for example with the cursor on the command, the first value
    // is edited.
    if (row < rowFirstOperand || row >= rowFirstOperand + fEditValues)
        row = rowFirstOperand;
    grdFilter->setCurrentCell(row, 1);
    const int index = row - rowFirstOperand;
    TtvnEditFilterDlg dialog(this);
    dialog.SetInfoText(QStringLiteral("Edit Filter for Field: ") + Property(rowHeader) + QStringLiteral(" (") +
                       OperatorCaptions().value(operator_) + QStringLiteral(", ") + Cell(grdFilter, row, 0).trimmed() +
                       QLatin1Char(')'));
    TmpqPowerQuery* document = host_ ? host_->PowerQuery() : nullptr;
    if (document)
        dialog.DatabaseName = document->DatabaseName;
    // The dialog starts from the operand taken apart into a question, so its existing settings can
    // be edited instead of entered again.
    ParseParamSpec(Operand(index), true, dialog.Filter);
    QStringList fields;
    // The dialog is offered the values of the first step as upper-case "ALIAS.NAME" texts.
    if (TmpqQuery* step = document && document->GetQueryCount() ? document->Query(0) : nullptr)
        for (int v = 0; v < step->GetValueCount(); ++v)
            fields << (step->Value(v)->TableAlias + QLatin1Char('.') + step->Value(v)->ValueAlias()).toUpper();
    dialog.SetFieldNames(fields);
    dialog.ValueDatatype = type;
    dialog.FilterOperator = TmpqFilterOper(operator_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TtvnParamStructure& result = dialog.Filter;
    SetOperand(index, FilterElement(result));
    MarkChanged();
}

// Empties only the window. The filter in the host grid goes at the next save, and until then
// RestoreFilter can bring it back.
void TfrmMpqValueEditor::ClearFilter() {
    SetOperator(0, false);
    MarkChanged();
}

// Reads the whole column again from the host grid, so unsaved edits on the value and expression
// pages are undone along with the filter.
void TfrmMpqValueEditor::RestoreFilter() { LoadValue(fGrid, fFilter, fValue); }

// Tests the current operand against the value's type. A blank operand, or a row that is no
// operand, passes. On failure the filter page is brought up, so the person sees the value
// concerned.
bool TfrmMpqValueEditor::CheckFilter() {
    const int index = grdFilter->currentRow() - rowFirstOperand;
    const QString operand = index >= 0 && index < fEditValues ? Operand(index).trimmed() : QString();
    if (operand.isEmpty())
        return true;
    const TFieldType type = TFieldType(qMax(0, TypeNames().indexOf(Property(rowType))));
    TtvnParamStructure element;
    ParseParamSpec(operand, true, element);
    // For a question it is the default value that must fit the type; a question without one
    // passes.
    const QString value = element.ParamName.isEmpty() ? operand : element.ParamValue;
    if (value.trimmed().isEmpty() || CheckFilterValue(value, type))
        return true;
    tabPages->setCurrentIndex(PageFilter);
    return false;
}

void TfrmMpqValueEditor::ShowHelp() {
    static const int topics[] = {1020, 9, 1019};
    TmpqPowerQuery* document = host_ ? host_->PowerQuery() : nullptr;
    // One topic for each page, in tab order. The bound also covers an index of -1, when no page is
    // current.
    if (document && document->DataModel)
        document->DataModel->ShowHelp(mpqHelpQuery, topics[qBound(0, tabPages->currentIndex(), 2)]);
}

void TfrmMpqValueEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* onTop = menu.addAction(QStringLiteral("&Stay on top"));
    onTop->setCheckable(true);
    onTop->setChecked(windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    connect(onTop, &QAction::toggled, this, [this](bool on) {
        // Changing a window flag hides the window in Qt, so it has to be shown again.
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
    });
    connect(menu.addAction(QStringLiteral("&Hide")), &QAction::triggered, this, [this] { hide(); });
    QAction* clear = menu.addAction(QStringLiteral("&Clear Values"));
    QAction* restore = menu.addAction(QStringLiteral("&Restore Values"));
    // Both actions work on filters, so they are offered on the filter page only.
    clear->setEnabled(tabPages->currentIndex() == PageFilter);
    restore->setEnabled(tabPages->currentIndex() == PageFilter);
    connect(clear, &QAction::triggered, this, &TfrmMpqValueEditor::ClearFilter);
    connect(restore, &QAction::triggered, this, &TfrmMpqValueEditor::RestoreFilter);
    connect(menu.addAction(QStringLiteral("H&elp")), &QAction::triggered, this, &TfrmMpqValueEditor::ShowHelp);
    menu.exec(event->globalPos());
}

void TfrmMpqValueEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Closing saves first, and a value that can't be saved keeps the window open. IsClosing lets the
// host be told once only, and it also stops the checks on focus and activation while the window is
// going away.
void TfrmMpqValueEditor::closeEvent(QCloseEvent* event) {
    if (!SaveValue()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!IsClosing && host_) {
        IsClosing = true;
        // The host frees the window, so it is told once this event is over.
        QTimer::singleShot(0, host_.data(), [host = host_] {
            if (host)
                host->SetValueEditorStatus(mpqDialogClose);
        });
    }
}

void TfrmMpqValueEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event comes on gaining activation as well as on losing it; only the loss matters, and
    // only while the window is shown and not already closing.
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || IsClosing || !isVisible())
        return;
    QWidget* active = QApplication::activeWindow();
    // Its own dialogs, and a moment with no window active, keep it open and unsaved.
    if (!active || isAncestorOf(active))
        return;
    // The value is saved whenever another window of the program takes over, even if this one then
    // stays open. When that fails, the person is brought back to correct it.
    if (!SaveValue()) {
        activateWindow();
        return;
    }
    // These two windows are known by class name, which needs no header of theirs. Going to one of
    // them leaves the value editor open.
    const QString name = QString::fromLatin1(active->metaObject()->className());
    if (name == QLatin1String("TfrmMpqQueryDialog") || name == QLatin1String("TfrmMrwReportDialog"))
        return;
    // A dialog some window opened (a message, a file choice) is no reason to close.
    if (active->parentWidget() && (active->windowType() == Qt::Dialog || active->windowType() == Qt::Sheet))
        return;
    close();
}

// Until this has run, the query editor has no factory and offers no value editor. The host's
// unique_ptr owns the window although the host is also its Qt parent; that member is destroyed
// before the host's QWidget base deletes its children, so the window is freed once.
void InstallMpqValueEditor() {
    TmpqQueryEditor::InstallValueEditor(
        [](TmpqQueryEditor& editor) -> std::unique_ptr<TmpqValueEditorLink> { return std::make_unique<TfrmMpqValueEditor>(editor); });
}
