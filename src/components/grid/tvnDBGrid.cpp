/*
 * Keeps three things in step: the header's sections, the column lines in selected_ and the data
 * set's current record. ApplySelected lays selected_ on the header, and changes made on the header
 * flow back through ColumnsChangedByUser; applying_ keeps the first from setting off the second. A
 * title click runs from SectionClicked through tvnGridCanSort to TitleButtonClick, which switches
 * the client data set's index. Loaded has to run once the columns are set and before
 * PropertiesLoaded, which compares the restored columns with the designed ones.
 */
#include "components/grid/tvnDBGrid.h"

#include "components/dialogs/GetDualStringLists.h"
#include "components/grid/GridHeaderView.h"
#include "components/grid/tvnGridModel.h"
#include "db/datasets/tvnParmDataset.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/GridColumnLine.h"
#include "framework/controls/GridRows.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QtMath>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <typeinfo>

int TApplicationHints::HintPause = 500;
// The time a hint stays up, as event passes it to QToolTip. It is static, so a change made by one
// grid holds for the others until it is put back.
int TApplicationHints::HintHidePause = 2500;

namespace {

// The trailing space parts it from the grid's own hint, which Loaded appends.
const QString kSortHint = QStringLiteral("Click on title buttons to sort. ");

// Draws the focused cell in yellow on navy while the grid colours its rows.
class TGridCellDelegate : public QStyledItemDelegate {
public:
    explicit TGridCellDelegate(TtvnDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (grid_->HighlightChanges && grid_->DataSource() && index == grid_->currentIndex()) {
            QStyleOptionViewItem focused(option);
            initStyleOption(&focused, index);
            // With these states left on, the style would paint its selection and focus frame and
            // take the text colour from another palette role than the one set below.
            focused.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            focused.backgroundBrush = TtvnDBGrid::FocusBackColor();
            focused.palette.setColor(QPalette::Text, TtvnDBGrid::FocusTextColor());
            // Drawn through the style directly: the base paint would run initStyleOption again,
            // and the model's background for the row would replace the focus colour.
            grid_->style()->drawControl(QStyle::CE_ItemViewItem, &focused, painter, grid_);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    TtvnDBGrid* grid_;
};

// The field types a title click can sort by. For another type TitleButtonClick returns without an
// error and leaves the index as it is.
bool SimpleSortType(TFieldType type) {
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftBoolean:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return true;
    default:
        return false;
    }
}

// Colours by status apply only to these exact classes (not to their descendants).
bool ColoursByStatus(const TDataSet& ds) {
    // On a reference to a polymorphic object typeid gives the class of the object itself, so a
    // descendant does not match. RowStatusColor casts to TClientDataSet on the strength of this
    // test; a class added here must derive from it.
    const std::type_info& type = typeid(ds);
    return type == typeid(TClientDataSet) || type == typeid(TtvnSQLDataSet) || type == typeid(TtvnBatchSQLDataset) ||
           type == typeid(TtvnParmDataset);
}

}  // namespace

namespace {
// The view's own header replaced by one that remembers its sections' sizes, set up as the view set
// up its own.
void UseGridHeader(QTableView* view, Qt::Orientation orientation) {
    // The settings are read before the replacement, because the view deletes its own header when
    // another one is set.
    QHeaderView* own = orientation == Qt::Horizontal ? view->horizontalHeader() : view->verticalHeader();
    auto* header = new TGridHeaderView(orientation, view);
    header->setSectionsClickable(own->sectionsClickable());
    header->setHighlightSections(own->highlightSections());
    if (orientation == Qt::Horizontal)
        view->setHorizontalHeader(header);
    else
        view->setVerticalHeader(header);
}
}  // namespace

TtvnDBGrid::TtvnDBGrid(QWidget* parent) : QTableView(parent), model_(new TtvnGridModel(this)) {
    // The headers are replaced before anything is connected to them; connections made to the old
    // ones would vanish with them.
    UseGridHeader(this, Qt::Horizontal);
    UseGridHeader(this, Qt::Vertical);
    // The model asks back through these two callbacks. They are in place before setModel, so the
    // view's first questions already find them.
    model_->ColumnTitle = [this](int column) { return ColumnTitle(column); };
    model_->RowColor = [this](int row) { return RowStatusColor(row); };
    setModel(model_);
    setItemDelegate(new TGridCellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    UseOneLineRows(this);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsMovable(true);
    titleColor_ = horizontalHeader()->palette().color(QPalette::ButtonText);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TtvnDBGrid::SectionClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ColumnsChangedByUser(); });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { ColumnsChangedByUser(); });
    // A reset can bring other columns, so the column list is laid on the header anew. Connected
    // after setModel, this slot runs when the header has already rebuilt its sections.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        ApplySelected();
        DataChanged();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { DataChanged(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { DataChanged(); });
    // The way from the data set to the view; currentChanged is the way back. The test for an equal
    // row ends the round trip, and the person's column is kept while the row follows.
    connect(model_, &TDataSetModel::CurrentRowChanged, this, [this](int row) {
        if (row < 0 || currentIndex().row() == row)
            return;
        int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(model_->index(row, column));
    });
    connect(qApp, &QApplication::focusChanged, this, &TtvnDBGrid::FocusChanged);
}

TtvnDBGrid::~TtvnDBGrid() {
    // Destroying a focused grid moves the focus; that notice must not reach a half-destroyed grid.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

TDataSource* TtvnDBGrid::DataSource() const { return model_->DataSource(); }

void TtvnDBGrid::SetDataSource(TDataSource* source) { model_->SetDataSource(source); }

TDataSet* TtvnDBGrid::DataSet() const { return DataSource() ? DataSource()->DataSet() : nullptr; }

void TtvnDBGrid::SetSelected(const QStringList& columns) {
    selected_ = columns;
    ApplySelected();
}

void TtvnDBGrid::SetHint(const QString& hint) {
    hint_ = hint;
    setToolTip(hint);
}

void TtvnDBGrid::SetReadOnly(bool on) {
    readOnly_ = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
}

QString TtvnDBGrid::ColumnLineField(const QString& line) { return GridColumnLineField(line); }
// The defaults here and in ColumnLineWidth have a meaning for the callers: ColumnTitle answers an
// empty title with the field's label, and ApplySelected leaves the section's width alone when the
// width is 0.
QString TtvnDBGrid::ColumnLineTitle(const QString& line) { return GridColumnLineTitle(line).value_or(QString()); }
int TtvnDBGrid::ColumnLineWidth(const QString& line) { return GridColumnLineWidth(line).value_or(0); }

TField* TtvnDBGrid::ColumnField(int column) const { return model_->FieldForColumn(column); }

int TtvnDBGrid::ColumnOfFieldName(const QString& fieldName) const {
    // Searches the model's columns, whose numbers stay the same when sections are moved or hidden,
    // so the result fits the header calls that take a logical index.
    for (int c = 0; c < model_->columnCount(); ++c)
        if (ColumnField(c)->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString TtvnDBGrid::ColumnTitle(int column) const {
    TField* field = ColumnField(column);
    if (!field)
        return QString();
    // The first line of the field decides. If its title is empty, the search ends and the field's
    // own label is used.
    for (const QString& line : selected_)
        if (ColumnLineField(line).compare(field->FieldName(), Qt::CaseInsensitive) == 0) {
            QString title = ColumnLineTitle(line);
            if (!title.isEmpty())
                return title;
            break;
        }
    return field->DisplayLabel();
}

QStringList TtvnDBGrid::VisibleFieldNames() const {
    QStringList names;
    QHeaderView* header = horizontalHeader();
    // Walks the positions on the screen and translates each to its model column, so a dragged
    // column comes out where the person put it. ColumnsChangedByUser relies on this order.
    for (int v = 0; v < header->count(); ++v) {
        int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical))
            if (TField* field = ColumnField(logical))
                names << field->FieldName();
    }
    return names;
}

QColor TtvnDBGrid::TitleFontColor() const { return titleColor_; }

void TtvnDBGrid::SetTitleFontColor(const QColor& color) {
    titleColor_ = color;
    QPalette palette = horizontalHeader()->palette();
    palette.setColor(QPalette::ButtonText, color);
    horizontalHeader()->setPalette(palette);
}

int TtvnDBGrid::RowHeight() const { return OneLineRowHeight(this); }

// At least 1, because ColumnsChangedByUser divides by the result.
int TtvnDBGrid::CharacterWidth() const {
    // Column widths are kept in characters; a digit is as wide as most capitals and wider than the
    // average letter, so values of that many characters fit.
    return qMax(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

// With a title of 40 pixels, a margin of 4 and a sort mark of 12, the result is 40 + 8 + 2 = 50,
// and 50 + 12 + 4 = 66 while sort buttons are on. The room for the mark is added whether or not
// the column is the sorted one.
int TtvnDBGrid::TitleWidth(int column) const {
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    const QString title = ColumnTitle(column);
    // If some other header has been set on the view, the cast gives null and the title is measured
    // directly.
    const auto* remembering = qobject_cast<const TGridHeaderView*>(horizontalHeader());
    int width = (remembering ? remembering->TextAdvance(title)
                             : QFontMetrics(horizontalHeader()->font()).horizontalAdvance(title)) + 2 * margin + 2;
    if (sortButtons_)
        width += style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, horizontalHeader()) + margin;
    return width;
}

// The widest text is rounded up once, at the end. A widest text of 61.3 pixels and a frame margin
// of 2 give 62 + 2 * (2 + 1) = 68, one more for the grid line when it is shown, and one on top:
// 70.
int TtvnDBGrid::ContentWidth(int column) const {
    // The cells hold plain one-line text: its advance and the item's text margins are what the
    // styled delegate would measure, without laying out each text through the style.
    const QFontMetricsF fm(font());
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int precision = horizontalHeader()->resizeContentsPrecision();
    // A negative precision measures all rows the model has; otherwise the rows are counted from
    // the top. A precision of 1000 on 5000 rows reads the first 1000, and a precision of 0 still
    // reads one row.
    const int rows = precision < 0 ? model_->rowCount() : qMin(model_->rowCount(), qMax(precision, 1));
    // A text met again in the column (the same name, town or code) is not measured again.
    QSet<QString> measured;
    qreal widest = 0;
    for (int r = 0; r < rows; ++r) {
        const QString text = model_->data(model_->index(r, column), Qt::DisplayRole).toString();
        if (text.isEmpty() || measured.contains(text))
            continue;
        measured.insert(text);
        widest = qMax(widest, fm.horizontalAdvance(text));
    }
    return qCeil(widest) + margin + (showGrid() ? 1 : 0) + 1;
}

void TtvnDBGrid::FitColumns() {
    // Without a column list every field shows as wide as its title and its values need, within
    // its display width.
    if (!selected_.isEmpty())
        return;
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const TField* field = ColumnField(c);
        // The display width is held between 6 and 40 characters. With 7 pixels a character, a
        // width of 60 gives 40 * 7 + 8 = 288 and a width of 3 gives 6 * 7 + 8 = 50.
        const int limit = field ? qMax(6, qMin(field->DisplayWidth(), 40)) * CharacterWidth() + 8 : 300;
        const int content = qMin(ContentWidth(c), limit);
        // The limit binds the values only. A title of 300 pixels over values cut to 288 still gets
        // its 300.
        header->resizeSection(c, qMax(TitleWidth(c), content));
    }
}

void TtvnDBGrid::ApplySelected() {
    // Showing, moving and resizing sections emits the header's signals at once. The flag makes
    // ColumnsChangedByUser ignore them; otherwise it would replace selected_ while the loop below
    // is walking it. It also turns away a nested call.
    if (applying_)
        return;
    applying_ = true;
    QHeaderView* header = horizontalHeader();
    int count = model_->columnCount();
    if (selected_.isEmpty()) {
        for (int c = 0; c < count; ++c)
            header->showSection(c);
        // FitColumns can run with the flag down: its resizes reach ColumnsChangedByUser, which
        // returns because selected_ is empty here.
        applying_ = false;
        FitColumns();
        applying_ = true;
    } else {
        // Indexed by model column. It lets a field listed twice count only once and tells the last
        // loop which columns to hide.
        std::vector<bool> shown(size_t(count), false);
        int position = 0;
        int charWidth = CharacterWidth();
        for (const QString& line : selected_) {
            int column = ColumnOfFieldName(ColumnLineField(line));
            if (column < 0 || shown[size_t(column)])
                continue;
            shown[size_t(column)] = true;
            header->showSection(column);
            // The position advances only for lines that are applied, so skipped lines leave no
            // gap. For columns A, B, C and the list C, A: C moves to 0, giving C, A, B; A then
            // stays at 1, and B is hidden below.
            header->moveSection(header->visualIndex(column), position++);
            int width = ColumnLineWidth(line);
            // A width of 10 at 7 pixels a character gives 10 * 7 + 8 = 78, unless the title needs
            // more. ColumnsChangedByUser turns pixels back with the same 8 and the same character
            // width, so the two must change together.
            if (width > 0)
                header->resizeSection(column, qMax(width * charWidth + 8, TitleWidth(column)));
        }
        for (int c = 0; c < count; ++c)
            if (!shown[size_t(c)])
                header->hideSection(c);
    }
    // Titles come from selected_, so the header has to be told that they may have changed. Without
    // columns the last section would be -1, hence the test.
    if (count > 0)
        emit model_->headerDataChanged(Qt::Horizontal, 0, count - 1);
    applying_ = false;
}

void TtvnDBGrid::Loaded() {
    // The designed columns are taken on the first call only, and not when RefreshOriginalSelected
    // has already filled them. A later call therefore cannot mistake the person's layout for the
    // designed one.
    if (!loaded_ && originalSelected_.isEmpty())
        originalSelected_ = selected_;
    loaded_ = true;
    // The test for the text keeps a repeated call from putting the sort hint in front twice.
    if (sortButtons_ && !hint_.contains(QStringLiteral("Click on title buttons")))
        SetHint(hint_.isEmpty() ? kSortHint : kSortHint + hint_);
    if (lastGridVersion_.isNull())
        lastGridVersion_ = QStringLiteral("");
}

void TtvnDBGrid::AdjustWidths() {
    resizeColumnsToContents();
    // The fitted widths go into the column list as well, so that the next ApplySelected does not
    // undo them.
    ColumnsChangedByUser();
}

void TtvnDBGrid::ColumnsChangedByUser() {
    // The column list follows widths and order as the person changes them, so that a saved layout
    // is what the person sees.
    if (applying_ || selected_.isEmpty())
        return;
    int charWidth = CharacterWidth();
    QStringList lines;
    for (const QString& name : VisibleFieldNames())
        for (const QString& line : selected_)
            if (ColumnLineField(line).compare(name, Qt::CaseInsensitive) == 0) {
                // A short line is filled up to three parts so that the width can be written at
                // index 1. The title and whatever follows it are carried over unchanged.
                QStringList parts = line.split(u'\t');
                while (parts.size() < 3)
                    parts << QString();
                // The division rounds down: at 7 pixels a character, 78 pixels give 10 characters
                // and so do 81. The least is 1, since a width of 0 would read as none given.
                parts[1] = QString::number(qMax(1, (columnWidth(ColumnOfFieldName(name)) - 8) / charWidth));
                lines << parts.join(u'\t');
                break;
            }
    // Lines of fields the data set does not have (yet) stay at the end.
    for (const QString& line : selected_)
        if (ColumnOfFieldName(ColumnLineField(line)) < 0)
            lines << line;
    // A column the data set has but the header hides is met in neither loop, so its line drops out
    // of the list here.
    selected_ = lines;
}

void TtvnDBGrid::UpdateSelectedStrings() {
    TDataSet* ds = DataSet();
    if (!ds)
        return;
    QStringList lines;
    for (TField* field : ds->Fields())
        if (field->Visible())
            lines << field->FieldName() + u'\t' + QString::number(field->DisplayWidth()) + u'\t' + field->DisplayLabel();
    // Only the shown columns change; the designed ones stay until RefreshOriginalSelected is
    // called.
    SetSelected(lines);
}

void TtvnDBGrid::RefreshOriginalSelected() { originalSelected_ = selected_; }

void TtvnDBGrid::GetDefaultFields(QObject*) {
    if (!DataSet())
        return;
    TModalResult answer = MessageDlg(
        QStringLiteral("This will restore the columns displayed in the grid to the original default settings,  "
                       "erasing any custom changes made by the user.  Continue?"),
        mtWarning, mbOKCancel);
    if (answer == mrOk)
        SetSelected(originalSelected_);
}

bool TtvnDBGrid::EditSelectedFields(QObject*) {
    if (!allowColumnEditing_)
        return false;
    bool result = false;
    if (DataSet() && !originalSelected_.isEmpty()) {
        // The pointer leads into originalSelected_, so it holds only as long as that list is not
        // changed.
        auto designedLineOf = [this](const QString& fieldName) -> const QString* {
            for (const QString& line : originalSelected_)
                if (ColumnLineField(line).compare(fieldName, Qt::CaseInsensitive) == 0)
                    return &line;
            return nullptr;
        };
        // The dialog deals in titles: both lists are filled from the designed lines, and the
        // titles chosen are matched back to those lines afterwards.
        TDualStringListDlg dialog(this);
        dialog.SrcLabel->setText(QStringLiteral("Fields Available"));
        dialog.DstLabel->setText(QStringLiteral("Fields Selected"));
        dialog.SelectedGrid = this;
        QStringList shownFields;
        for (const QString& line : selected_) {
            QString field = ColumnLineField(line);
            shownFields << field.toUpper();
            // A shown field without a designed line is not offered, and so it leaves the grid when
            // the person confirms.
            if (const QString* designed = designedLineOf(field))
                dialog.DstList->addItem(ColumnLineTitle(*designed));
        }
        for (const QString& line : originalSelected_)
            if (!shownFields.contains(ColumnLineField(line).toUpper()))
                dialog.SrcList->addItem(ColumnLineTitle(line));
        dialog.SetButtons();
        if (dialog.exec() == mrOk) {
            QStringList columns;
            for (const QString& title : dialog.DstItems())
                for (const QString& line : originalSelected_)
                    if (ColumnLineTitle(line) == title) {
                        // The designed line is taken, not the shown one, so a confirmed choice
                        // also brings back the designed widths.
                        columns << line;
                        break;
                    }
            SetSelected(columns);
            result = true;
        }
    }
    // Reached after Cancel too, and also when no dialog could be opened. Having asked for the
    // chooser counts as having seen the layout message, so this version is not announced again.
    lastGridVersion_ = currentGridVersion_;
    if (hintMessageSet_)
        RestoreHintMessage();
    return result;
}

// Undoes what PropertiesLoaded set up for the layout message. The saved values are filled only
// there, so this may be called only while hintMessageSet_ is true.
void TtvnDBGrid::RestoreHintMessage() {
    SetHint(ownHint_);
    SetTitleFontColor(savedTitleColor_);
    TApplicationHints::HintPause = savedHintPause_;
    TApplicationHints::HintHidePause = savedHintHidePause_;
    hintMessageSet_ = false;
}

void TtvnDBGrid::PropertiesLoaded() {
    // Restored columns equal to the designed ones leave nothing to announce or replace; the
    // version last seen is left as it was.
    if (selected_.join(u'\n') == originalSelected_.join(u'\n'))
        return;
    // With reset and current version both 5 and last version 4, the restored layout gives way to
    // the designed one and the last version becomes 5. When 5 comes back as the last version, the
    // test fails and the person's later changes are kept.
    if (!resetGridVersion_.isEmpty() && resetGridVersion_ == currentGridVersion_ &&
        resetGridVersion_ != lastGridVersion_) {
        SetSelected(originalSelected_);
        lastGridVersion_ = currentGridVersion_;
        return;
    }
    // With last version 4, current version 5 and no reset version, the person's columns stay and
    // the hint tells of the change. The last version remains 4 until EditSelectedFields sets it.
    if (lastGridVersion_ != currentGridVersion_ && !currentGridVersion_.isEmpty()) {
        // The message below overwrites hint_. The flag keeps a second call from taking that
        // message for the grid's own hint.
        if (!ownHintKept_) {
            ownHint_ = hint_;
            ownHintKept_ = true;
        }
        savedTitleColor_ = TitleFontColor();
        savedHintPause_ = TApplicationHints::HintPause;
        savedHintHidePause_ = TApplicationHints::HintHidePause;
        SetHint(QStringLiteral("%1\n\nTo update the column layout and/or clear this message, hold down SHIFT and "
                               "right-click.")
                    .arg(gridChanges_));
        TApplicationHints::HintPause = 100;
        TApplicationHints::HintHidePause = 10000;
        hintMessageSet_ = true;
        hintShownOnce_ = false;
        return;
    }
    // Reached when the last version is already the current one, or when the grid has no current
    // version.
    lastGridVersion_ = currentGridVersion_;
}

// canSort goes in with the caller's answer and keeps it when there is no data set or no such
// field.
void TtvnDBGrid::tvnGridCanSort(QObject* sender, const QString& fieldName, bool sortDescending, bool& canSort) {
    TDataSet* ds = DataSet();
    if (!ds || fieldName.isEmpty())
        return;
    TField* field = ds->FindField(fieldName);
    if (!field)
        return;
    // This replaces the value passed in, so TitleButtonClick tests sortButtons_ once more.
    // OnCanSort comes last and can overrule the result either way.
    canSort = !field->Calculated();
    if (OnCanSort)
        OnCanSort(sender, fieldName, sortDescending, canSort);
}

void TtvnDBGrid::TitleButtonClick(const QString& fieldName) {
    // The destructor raises OnTitleButtonClick on each way out of the method: the early returns,
    // the finished sort and an exception.
    struct AfterClick {
        TtvnDBGrid* grid;
        const QString& name;
        ~AfterClick() {
            if (grid->OnTitleButtonClick)
                grid->OnTitleButtonClick(grid, name);
        }
    } after{this, fieldName};
    TDataSet* ds = DataSet();
    if (!sortButtons_ || !ds)
        return;
    auto* cds = dynamic_cast<TClientDataSet*>(ds);
    // The code after this block relies on DatabaseError leaving by an exception, as cds is null
    // here.
    if (!cds) {
        QString parentName = parentWidget() ? parentWidget()->objectName() : QString();
        DatabaseError(QStringLiteral("Error in ") + parentName + u':' + QStringLiteral("TtvnDBGrid") + u'.' +
                      objectName() +
                      QStringLiteral(".Sort property requires a TClientDataset, TtvnSQLDataset, ") +
                      QStringLiteral("TtvnBatchSQLDataset. It will not work with a TQuery."));
    }
    TField* field = cds->FindField(fieldName);
    if (!field || !(field->FieldKind() == fkData || field->FieldKind() == fkInternalCalc) ||
        !SimpleSortType(field->DataType()))
        return;
    QString name = field->FieldName();
    // In a detail data set the linking fields have to lead the index, or the link to the master
    // would lose its order. Master fields ORDER_ID and a click on NAME give the key ORDER_ID;NAME.
    QString key = name;
    if (cds->MasterSource() && !cds->MasterFields().isEmpty())
        key = cds->MasterFields() + u';' + name;
    // The first click on a column ends here with an ascending sort. The second finds the key in
    // place and goes on to the descending index; once that index is chosen by name, the next click
    // comes back here.
    if (cds->IndexFieldNames() != key) {
        cds->SetIndexFieldNames(key);
        return;
    }
    // A descending index from an earlier click is used again. DescFields must be the clicked field
    // alone, as the master fields in the key stay ascending.
    for (const TIndexDef& def : cds->IndexDefs())
        if (def.Fields == key && def.DescFields == name) {
            cds->SetIndexName(def.Name);
            return;
        }
    if (cds->IndexName().isEmpty()) {
        cds->AddIndex(name, key, TIndexOptions{ixDescending}, name);
        // Brings the new index into the definitions, where the loop above looks for it on a later
        // click.
        cds->IndexDefs().Update();
        cds->SetIndexName(name);
    }
}

void TtvnDBGrid::SectionClicked(int logicalIndex) {
    TField* field = ColumnField(logicalIndex);
    if (!field)
        return;
    QString name = field->FieldName();
    // Exceptions must not pass from a slot into Qt's event handling, so they end here: EAbort
    // silently, others as a message.
    try {
        bool canSort = sortButtons_;
        auto* cds = dynamic_cast<TClientDataSet*>(DataSet());
        // An index ending in this field means the column is sorted ascending now, so this click
        // would turn it to descending. The form's OnCanSort is told so beforehand.
        bool descending = cds && cds->IndexFieldNames().endsWith(name);
        tvnGridCanSort(this, name, descending, canSort);
        // Both branches lead to OnTitleButtonClick once: TitleButtonClick raises it by itself, and
        // a column that may not sort gets it here.
        if (canSort)
            TitleButtonClick(name);
        else if (OnTitleButtonClick)
            OnTitleButtonClick(this, name);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

QColor TtvnDBGrid::RowStatusColor(int row) const {
    TDataSet* ds = DataSet();
    if (!HighlightChanges || !ds || !ColoursByStatus(*ds))
        return QColor();
    auto* cds = static_cast<TClientDataSet*>(ds);
    if (row < 0 || row >= cds->ViewCount())
        return QColor();
    TUpdateStatus status = usUnmodified;
    try {
        // View rows count from 0 and records from 1, so row 0 asks for record 1. The status is
        // read inside the callback, while cds stands on that record.
        cds->PeekRecord(row + 1, [&] { status = cds->UpdateStatus(); });
    } catch (const std::exception&) {
        // The model asks for this colour while the view is being drawn, so a record that cannot be
        // read leaves its row uncoloured and shows no message.
        return QColor();
    }
    switch (status) {
    case usModified:
        return ModifiedColor();
    case usInserted:
        return InsertedColor();
    case usDeleted:
        return DeletedColor();
    default:
        return QColor();
    }
}

// Cell editors are children of the viewport, so they count as part of the grid.
bool TtvnDBGrid::Owns(QWidget* widget) const { return widget && (widget == this || isAncestorOf(widget)); }

void TtvnDBGrid::FocusChanged(QWidget* old, QWidget* now) {
    // The signal comes for the whole application. Only a move from inside the grid to outside
    // counts as leaving; going from a cell to its editor does not. When the application loses the
    // focus, now is null, which counts as leaving as well.
    if (!Owns(old) || Owns(now))
        return;
    try {
        DoExit();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TtvnDBGrid::DoExit() {
    TDataSet* ds = DataSet();
    // Without a pending edit there is nothing to post, and leaving the grid goes on silently.
    if (!saveOnExit_ || !ds || !ds->Active() || !ds->IsEditing())
        return;
    try {
        ds->Post();
    } catch (const EDatabaseError& e) {
        // The focus goes back to the grid before the question is shown. OK then leaves the record
        // in its edit state with the person's entries, while Cancel drops them.
        if (window())
            setFocus();
        QString text = QStringLiteral("This record cannot be posted. It contains a field that is blank and/or a "
                                      "field that has illegal characters.") +
                       QStringLiteral("\n\n") + QStringLiteral("Error Details: ") + u'"' + e.Message() + u'"' +
                       QStringLiteral("\n\n") + QStringLiteral("Press OK to resume editing.") + u'\n' +
                       QStringLiteral("Press Cancel to cancel changes to this record.");
        if (MessageDlg(text, mtError, mbOKCancel) == mrCancel)
            ds->Cancel();
    }
}

void TtvnDBGrid::DataChanged() {
    if (OnDataChanged)
        OnDataChanged(this);
}

bool TtvnDBGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The text is copied before hint_ is put back below, so this showing still carries the
        // layout message.
        QString text = hint_;
        if (hintMessageSet_ && !hintShownOnce_) {
            // The layout message is shown once; later showings show the grid's own hint.
            hintShownOnce_ = true;
            hint_ = ownHint_;
            setToolTip(hint_);
        }
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this, QRect(), TApplicationHints::HintHidePause);
        return true;
    }
    return QTableView::event(event);
}

bool TtvnDBGrid::viewportEvent(QEvent* event) {
    // Tooltip events over the cells come to the viewport. Handed on to event, they show the grid's
    // hint; the base class would ask the item's delegate for a tooltip.
    if (event->type() == QEvent::ToolTip)
        return TtvnDBGrid::event(event);
    return QTableView::viewportEvent(event);
}

void TtvnDBGrid::keyPressEvent(QKeyEvent* event) {
    if (readOnly_ && (event->key() == Qt::Key_Insert || event->key() == Qt::Key_Delete)) {
        // Accepting the key without handling it keeps it from travelling on to the parent widget.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TtvnDBGrid::mousePressEvent(QMouseEvent* event) {
    // The base class deals with the press first, because the column chooser is modal and does not
    // return until it is closed.
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::RightButton && (event->modifiers() & Qt::ShiftModifier))
        EditSelectedFields(this);
}

void TtvnDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // A move along the same row stays on the same record, so the data set is told only when the
    // row changes.
    if (current.isValid() && current.row() != previous.row()) {
        try {
            model_->SetCurrentRow(current.row());
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, mbOK);
        }
    }
}
