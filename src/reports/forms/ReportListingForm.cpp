/*
 * Edits the report listing and its custom tabs in two grids laid over an editing session, edit_.
 * rows_ and tabRows_ run parallel to the grid rows and link each to its place in the session; a
 * row without an index is new and not yet posted. A finished cell edit passes through the
 * itemChanged handler into the row's copy and from there to the session, which may refuse it. OK
 * posts what is still new and then saves, while Cancel closes without calling Save. The second
 * form reuses this with other columns and adds a report by choosing its file first.
 */
#include "reports/forms/ReportListingForm.h"

#include <QTreeWidget>
#include "components/printing/tvnReportControl.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/FileChoice.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A tab cell shows the group's caption as its text and keeps the group's name under this role; the
// name is what goes into the listing.
constexpr int kGroupRole = Qt::UserRole;

TListingColumn Column(const char* field, const char* caption, TListingCellKind kind = lckText) {
    return {QString::fromLatin1(field), QString::fromLatin1(caption), kind};
}

// The cell editors: lists for the tab, question sheet, report name and printer, and file edits whose
// button opens the column's file dialog.
class TListingCellDelegate : public QStyledItemDelegate {
public:
    // Columns and choices are held by reference, so they must outlive the delegate. The form
    // passes its own members, and the delegate belongs to a grid inside the form. Cells are
    // matched to kinds by column index, so the grid's columns must follow the order of the vector.
    TListingCellDelegate(const std::vector<TListingColumn>& columns, std::function<std::vector<std::pair<QString, QString>>()> groups,
                         const TReportListingChoices& choices, std::function<QString(const QString&)> browse, QObject* parent)
        : QStyledItemDelegate(parent), columns_(columns), groups_(std::move(groups)), choices_(choices), browse_(std::move(browse)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const TListingColumn& column = columns_.at(size_t(index.column()));
        auto combo = [parent](const QStringList& items, bool editable) {
            auto* made = new QComboBox(parent);
            made->setEditable(editable);
            made->addItems(items);
            return made;
        };
        switch (column.Kind) {
        case lckGroup: {
            auto* made = new QComboBox(parent);
            // Asked for at each opening of the editor, so that tabs added or renamed in this
            // session appear in the list.
            for (const auto& [name, caption] : groups_())
                made->addItem(caption, name);
            return made;
        }
        case lckQuestion:
            return combo(QStringList{QString()} + choices_.QuestionPages, false);
        case lckPrinter:
            return combo(choices_.PrinterJobTypes, true);
        case lckItemName: {
            // Sorted in a copy, because choices_ is const and shared with the form.
            QStringList names = choices_.ItemNames;
            names.sort(Qt::CaseInsensitive);
            return combo(names, true);
        }
        case lckFile:
        case lckArchiveFile:
        case lckTextFile: {
            auto* edit = new QLineEdit(parent);
            QAction* browse = edit->addAction(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
            browse->setToolTip(QStringLiteral("Browse"));
            const QString field = column.Field;
            QObject::connect(browse, &QAction::triggered, edit, [this, edit, field] {
                // An empty answer means that nothing was chosen, and what is in the editor stays.
                const QString chosen = browse_(field);
                if (!chosen.isEmpty())
                    edit->setText(chosen);
            });
            return edit;
        }
        // Plain text columns such as Copies get Qt's line edit. Flag columns do not come here:
        // FillItemRow gives their cells no editable flag, only a check box.
        default:
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (columns_.at(size_t(index.column())).Kind == lckGroup) {
                // Found by name, not by caption. A name missing from the list gives index -1, an
                // empty choice, which setModelData then leaves unwritten.
                combo->setCurrentIndex(combo->findData(index.data(kGroupRole)));
                return;
            }
            const QString text = index.data().toString();
            const int at = combo->findText(text);
            if (at >= 0)
                combo->setCurrentIndex(at);
            else if (combo->isEditable())
                combo->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (columns_.at(size_t(index.column())).Kind == lckGroup) {
                // Caption and name go in one call, so that the change handler meets a pair that
                // belongs together and not a new caption with the old name.
                if (combo->currentIndex() >= 0)
                    model->setItemData(index, {{Qt::DisplayRole, combo->currentText()}, {kGroupRole, combo->currentData()}});
                return;
            }
            model->setData(index, combo->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const std::vector<TListingColumn>& columns_;
    std::function<std::vector<std::pair<QString, QString>>()> groups_;
    const TReportListingChoices& choices_;
    std::function<QString(const QString&)> browse_;
};

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* made = new QPushButton(QString::fromLatin1(caption), parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

QTableWidget* Grid(const char* name, QWidget* parent) {
    auto* made = new QTableWidget(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setSelectionMode(QAbstractItemView::SingleSelection);
    made->verticalHeader()->hide();
    // A single click only selects, so that Delete can be aimed at a row without opening an editor.
    made->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    return made;
}

}  // namespace

std::vector<TListingColumn> GeneralListingColumns(bool memberDocStorage) {
    std::vector<TListingColumn> columns{Column("ITEM_NAME", "Name", lckItemName),
                                        Column("REPORT_NAME", "Description"),
                                        Column("REPORT_GROUP", "Tab", lckGroup),
                                        Column("TABSHEET_NAME", "Question Sheet", lckQuestion),
                                        Column("FILE_NAME", "Report Filename", lckFile),
                                        Column("COPIES", "Copies"),
                                        Column("TEXT_FILENAME", "Text Filename", lckTextFile),
                                        Column("ARCHIVE_FILENAME", "Archive Filename", lckArchiveFile),
                                        Column("PRINTER_NAME", "Printer Name", lckPrinter),
                                        Column("ENABLED", "Enabled", lckFlag),
                                        Column("VISIBLE", "Visible", lckFlag),
                                        Column("USE_AUTO_HEADER", "Use Auto Header", lckFlag),
                                        Column("ALLOW_BATCH", "Allow Batch", lckFlag)};
    // The column exists only when the session reports the field, so the list has 13 or 14 columns.
    // Code that needs a position should look it up by field name instead of assuming a number.
    if (memberDocStorage)
        columns.push_back(Column("USE_MEMBER_DOC_STORAGE", "Save PDF To Member", lckFlag));
    return columns;
}

std::vector<TListingColumn> CustomListingColumns(bool all, bool memberDocStorage) {
    // The short list hides the other fields but does not drop them: the rows behind the grid still
    // carry them, and they are posted along with the two shown.
    if (!all)
        return {Column("REPORT_NAME", "Description"), Column("FILE_NAME", "Filename", lckFile)};
    std::vector<TListingColumn> columns{Column("REPORT_NAME", "Description"),
                                        Column("FILE_NAME", "Report Filename", lckFile),
                                        Column("REPORT_GROUP", "Tab", lckGroup),
                                        Column("TABSHEET_NAME", "Question Sheet", lckQuestion),
                                        Column("ARCHIVE_FILENAME", "Archive Filename", lckArchiveFile),
                                        Column("COPIES", "Copies"),
                                        Column("ENABLED", "Enabled", lckFlag),
                                        Column("ITEM_NAME", "Name", lckItemName),
                                        Column("PRINTER_NAME", "Printer Name", lckPrinter),
                                        Column("TEXT_FILENAME", "Text Filename", lckTextFile),
                                        Column("USE_AUTO_HEADER", "Use Auto Header", lckFlag)};
    if (memberDocStorage)
        columns.push_back(Column("USE_MEMBER_DOC_STORAGE", "Save PDF To Member", lckFlag));
    columns.push_back(Column("VISIBLE", "Visible", lckFlag));
    columns.push_back(Column("ALLOW_BATCH", "Allow Batch", lckFlag));
    return columns;
}

// The order matters here. The pages and grids must exist before the signals are connected and
// before SetColumns and FillTabGrid fill them, and since the handlers are already connected by
// then, only filling_ keeps that filling from being taken for a person's edits.
TReportListingForm::TReportListingForm(TReportListingEdit& edit, TReportListingChoices choices, QWidget* parent)
    : TScaledForm(parent), edit_(edit), choices_(std::move(choices)) {
    setObjectName(QStringLiteral("ReportListingForm"));
    setWindowTitle(QStringLiteral("Edit Report Items"));
    // Held as a replaceable function, through which all the form's file choices go; the first
    // argument picks the save dialog or the open dialog.
    ChooseFile = [this](bool save, const QString& title, const QString& folder, const QString& filter) {
        return save ? ChooseSaveFile(this, title, folder, QString(), filter) : ChooseOpenFile(this, title, folder, filter);
    };
    // A question handler that the session already has is kept. The default captures nothing from
    // the form, so it does not depend on the form's lifetime.
    if (!edit_.Confirm)
        edit_.Confirm = [](const QString& question) { return MessageDlg(question, mtWarning, mbOKCancel) == mrOk; };

    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    ReportsPage = new QWidget;
    ReportsPage->setObjectName(QStringLiteral("ReportsPage"));
    auto* reports = new QVBoxLayout(ReportsPage);
    ItemGrid = Grid("ItemGrid", ReportsPage);
    reports->addWidget(ItemGrid);
    auto* itemButtons = new QHBoxLayout;
    InsertButton = Button("InsertButton", "Insert", ReportsPage);
    DeleteButton = Button("DeleteButton", "Delete", ReportsPage);
    itemButtons->addWidget(InsertButton);
    itemButtons->addWidget(DeleteButton);
    itemButtons->addStretch();
    reports->addLayout(itemButtons);
    PageControl->addTab(ReportsPage, QStringLiteral("Reports"));

    TabsPage = new QWidget;
    TabsPage->setObjectName(QStringLiteral("TabsPage"));
    auto* tabs = new QVBoxLayout(TabsPage);
    TabGrid = Grid("TabGrid", TabsPage);
    TabGrid->setColumnCount(1);
    TabGrid->setHorizontalHeaderLabels({QStringLiteral("Tab Caption")});
    TabGrid->horizontalHeader()->setStretchLastSection(true);
    tabs->addWidget(TabGrid);
    auto* tabButtons = new QHBoxLayout;
    InsertTabButton = Button("InsertTabButton", "Insert", TabsPage);
    DeleteTabButton = Button("DeleteTabButton", "Delete", TabsPage);
    tabButtons->addWidget(InsertTabButton);
    tabButtons->addWidget(DeleteTabButton);
    tabButtons->addStretch();
    tabs->addLayout(tabButtons);
    PageControl->addTab(TabsPage, QStringLiteral("Custom Report Tabs"));

    auto* closing = new QHBoxLayout;
    closing->addStretch();
    bbOK = Button("bbOK", "OK", this);
    bbOK->setDefault(true);
    bbCancel = Button("bbCancel", "Cancel", this);
    closing->addWidget(bbOK);
    closing->addWidget(bbCancel);
    layout->addLayout(closing);
    resize(900, 480);

    // Keeps exceptions of the button commands from passing through Qt's event handling, and shows
    // their text instead. A command that throws ends where it was, so each one should change the
    // session before its own rows.
    auto guarded = [](const std::function<void()>& command) {
        try {
            command();
        } catch (const std::exception& error) {
            MessageDlg(QString::fromUtf8(error.what()), mtError, TMsgDlgButtons(mbOK));
        }
    };
    connect(InsertButton, &QPushButton::clicked, this, [this, guarded] { guarded([this] { InsertItemClick(); }); });
    connect(DeleteButton, &QPushButton::clicked, this, [this, guarded] { guarded([this] { DeleteItemClick(); }); });
    connect(InsertTabButton, &QPushButton::clicked, this, [this, guarded] { guarded([this] { InsertTabClick(); }); });
    connect(DeleteTabButton, &QPushButton::clicked, this, [this, guarded] { guarded([this] { DeleteTabClick(); }); });
    connect(bbOK, &QPushButton::clicked, this, [this, guarded] { guarded([this] { OKClick(); }); });
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ItemGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) { ItemCellChanged(cell); });
    connect(TabGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) { TabCellChanged(cell); });

    SetColumns(GeneralListingColumns(edit_.HasMemberDocStorage()));
    FillTabGrid();
}

// Can be called again for another set of columns, as the derived form's constructor does. The rows
// are then read afresh from the session, so new rows not yet posted are lost; call it before
// editing starts.
void TReportListingForm::SetColumns(std::vector<TListingColumn> columns) {
    columns_ = std::move(columns);
    QStringList captions;
    for (const TListingColumn& column : columns_)
        captions << column.Caption;
    ItemGrid->setColumnCount(int(columns_.size()));
    ItemGrid->setHorizontalHeaderLabels(captions);
    // A view does not own its delegate, so the replaced one has to be deleted here. The parent
    // check limits that to delegates made for this grid, and deleteLater lets a call still running
    // in the old one finish.
    QAbstractItemDelegate* old = ItemGrid->itemDelegate();
    ItemGrid->setItemDelegate(new TListingCellDelegate(
        columns_, [this] { return GroupChoices(); }, choices_, [this](const QString& field) { return BrowseFile(field); }, ItemGrid));
    if (old && old->parent() == ItemGrid)
        old->deleteLater();
    // Right after this, grid row, rows_ position and session index are the same number. They drift
    // apart once rows are deleted, which is why each entry carries its own index.
    rows_.clear();
    for (int i = 0; i < int(edit_.Items().size()); ++i)
        rows_.push_back({i, edit_.Items()[size_t(i)]});
    FillItemGrid();
    ItemGrid->resizeColumnsToContents();
    if (columns_.size() == 2)
        for (int c = 0; c < 2; ++c)
            ItemGrid->setColumnWidth(c, ItemGrid->fontMetrics().averageCharWidth() * 35);
}

// Gives -1 for a field that the current column set does not show, so callers must test the result
// before using it as a column.
int TReportListingForm::ColumnOf(const QString& field) const {
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].Field == field)
            return int(c);
    return -1;
}

std::vector<std::pair<QString, QString>> TReportListingForm::GroupChoices() const {
    // The catalogue's groups with the tabs as this session has them.
    std::vector<std::pair<QString, QString>> groups;
    // Tabs that the session holds are left out of the catalogue's groups and added after them with
    // the session's captions. With catalogue groups G1 "Members" and G2 "Old", and tab G2 renamed
    // to "New", the result is G1 "Members", G2 "New", with G2 listed once.
    QSet<QString> tabNames;
    for (const TReportListingRow& tab : edit_.Tabs())
        tabNames.insert(TabGroupName(tab.ItemName));
    for (const auto& [name, caption] : choices_.Groups)
        if (!tabNames.contains(name))
            groups.emplace_back(name, caption);
    for (const TReportListingRow& tab : edit_.Tabs())
        groups.emplace_back(TabGroupName(tab.ItemName), tab.Text(u"REPORT_GROUP"));
    return groups;
}

// The session's tabs are asked first, so that a caption changed but not yet saved wins over the
// catalogue's. A name known to neither is shown as it is.
QString TReportListingForm::GroupCaption(const QString& name) const {
    for (const TReportListingRow& tab : edit_.Tabs())
        if (TabGroupName(tab.ItemName).compare(name, Qt::CaseInsensitive) == 0)
            return tab.Text(u"REPORT_GROUP");
    for (const auto& [group, caption] : choices_.Groups)
        if (group.compare(name, Qt::CaseInsensitive) == 0)
            return caption;
    return name;
}

// filling_ is a plain flag and not a counter: FillItemRow sets it and leaves it false. It is
// therefore cleared before the loop, and code that needs it set after a FillItemRow call must set
// it again.
void TReportListingForm::FillItemGrid() {
    filling_ = true;
    ItemGrid->setRowCount(int(rows_.size()));
    filling_ = false;
    for (int r = 0; r < int(rows_.size()); ++r)
        FillItemRow(r);
}

// Shows the row's copy in the grid without posting anything; filling_ makes ItemCellChanged ignore
// the cell changes made here.
void TReportListingForm::FillItemRow(int gridRow) {
    filling_ = true;
    const TReportListingRow& row = rows_.at(size_t(gridRow)).Row;
    for (int c = 0; c < int(columns_.size()); ++c) {
        const TListingColumn& column = columns_[size_t(c)];
        QTableWidgetItem* cell = ItemGrid->item(gridRow, c);
        if (!cell) {
            cell = new QTableWidgetItem;
            ItemGrid->setItem(gridRow, c, cell);
        }
        if (column.Kind == lckFlag) {
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // A field missing from the row shows as an unchecked box.
            const QVariant* value = row.Find(column.Field);
            cell->setCheckState(value && ListingFlag(*value) ? Qt::Checked : Qt::Unchecked);
        } else if (column.Kind == lckGroup) {
            cell->setData(kGroupRole, row.Text(column.Field));
            cell->setText(row.Text(column.Field).isEmpty() ? QString() : GroupCaption(row.Text(column.Field)));
        } else {
            cell->setText(row.Text(column.Field));
        }
    }
    filling_ = false;
}

// Takes one edited cell into the listing: reads its value by column kind, drops it if nothing
// changed, puts it into a copy of the row, then posts the row and shows the outcome. It runs for
// check box clicks as well as for closed editors.
void TReportListingForm::ItemCellChanged(QTableWidgetItem* cell) {
    if (filling_)
        return;
    const int gridRow = cell->row();
    const TListingColumn& column = columns_.at(size_t(cell->column()));
    TReportListingRow row = rows_.at(size_t(gridRow)).Row;
    QString value;
    if (column.Kind == lckFlag) {
        value = cell->checkState() == Qt::Checked ? QStringLiteral("T") : QStringLiteral("F");
    } else if (column.Kind == lckGroup) {
        value = cell->data(kGroupRole).toString();
        // A caption typed in place of a choice names its group.
        const QString caption = cell->text();
        // Text and stored name disagree when only the text was set. With name G1 shown as
        // "Members" and the text now "Billing", the group captioned "Billing" supplies the name.
        // If no caption matches, the old name stays, and the comparison below ends the edit.
        if (GroupCaption(value) != caption)
            for (const auto& [name, groupCaption] : GroupChoices())
                if (groupCaption.compare(caption, Qt::CaseInsensitive) == 0) {
                    value = name;
                    break;
                }
    } else {
        value = cell->text();
    }
    if (value == row.Text(column.Field))
        return;
    // Naming a report of the catalogue takes its settings, so that a built-in can become a row.
    if (column.Field == u"ITEM_NAME" && choices_.Catalogue)
        if (const TtvnReportListItem* item = choices_.Catalogue->GetItemByName(value))
            CopyCatalogueItem(*item, row);
    // Comes after the catalogue copy, so that the value just entered has the last word over the
    // copied settings.
    SetListingValue(row, column.Field, value);
    rows_[size_t(gridRow)].Row = row;
    PostGridRow(gridRow, true);
    // Repaints the whole row, since taking a catalogue item can change more cells than the edited
    // one, and a refused edit has to show its old value again.
    FillItemRow(gridRow);
}

// Offers one row to the session and keeps the index it gets, which turns a new row into a posted
// one. With pendingMayWait, a new row still lacking its name or group is left alone and counts as
// a success, so true means "no objection", not "posted". OKClick passes false, so that even
// incomplete rows are put to the session.
bool TReportListingForm::PostGridRow(int gridRow, bool pendingMayWait) {
    TGridRow& entry = rows_.at(size_t(gridRow));
    if (!entry.Index && pendingMayWait && (entry.Row.ItemName.trimmed().isEmpty() || entry.Row.Text(u"REPORT_GROUP").isEmpty()))
        return true;
    try {
        entry.Index = edit_.PostItem(entry.Index, entry.Row);
        return true;
    } catch (const EReportListingEditError& error) {
        // A posted row goes back to what the session holds; a new one keeps what was typed.
        if (entry.Index)
            entry.Row = edit_.Items().at(size_t(*entry.Index));
        // The repaint comes before the message, so the grid already agrees with rows_ while the
        // dialog is open.
        FillItemRow(gridRow);
        MessageDlg(error.Message(), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
}

// Replaces the row's copy and its display only; the caller has to post it.
void TReportListingForm::SetGridRow(int gridRow, const TReportListingRow& row) {
    rows_.at(size_t(gridRow)).Row = row;
    FillItemRow(gridRow);
}

// The new entry has no index until PostGridRow succeeds. rows_ grows before the grid does, because
// the handlers use a grid row number as a position in rows_.
int TReportListingForm::AppendItemRow(const TReportListingRow& row) {
    rows_.push_back({std::nullopt, row});
    const int gridRow = int(rows_.size()) - 1;
    filling_ = true;
    ItemGrid->setRowCount(int(rows_.size()));
    filling_ = false;
    FillItemRow(gridRow);
    ItemGrid->setCurrentCell(gridRow, 0);
    return gridRow;
}

void TReportListingForm::InsertItemClick() { AppendItemRow(edit_.NewItem(QString())); }

void TReportListingForm::DeleteItemClick() {
    const int gridRow = ItemGrid->currentRow();
    if (gridRow < 0 || gridRow >= int(rows_.size()))
        return;
    if (const std::optional<int> index = rows_[size_t(gridRow)].Index) {
        // The session goes first: if it throws, rows_ and the grid are still unchanged. Its later
        // items then move down by one, and the stored indexes must follow. After deleting index 2
        // of 0 to 4, the entries with 3 and 4 become 2 and 3, while 0 and 1 stay.
        edit_.DeleteItem(*index);
        for (TGridRow& entry : rows_)
            if (entry.Index && *entry.Index > *index)
                entry.Index = *entry.Index - 1;
    }
    // A new row that was never posted needs only this part. The list and the grid must lose the
    // same row, or later edits would land in a neighbouring report.
    rows_.erase(rows_.begin() + gridRow);
    filling_ = true;
    ItemGrid->removeRow(gridRow);
    filling_ = false;
}

void TReportListingForm::FillTabGrid() {
    // Captions of tabs not yet posted exist only in the grid, so they are picked up before it is
    // emptied and put back below the session's tabs.
    QStringList pending;
    for (int r = 0; r < int(tabRows_.size()); ++r)
        if (!tabRows_[size_t(r)] && TabGrid->item(r, 0))
            pending << TabGrid->item(r, 0)->text();
    tabRows_.clear();
    filling_ = true;
    TabGrid->setRowCount(0);
    auto add = [this](std::optional<int> index, const QString& caption) {
        const int r = TabGrid->rowCount();
        TabGrid->insertRow(r);
        TabGrid->setItem(r, 0, new QTableWidgetItem(caption));
        tabRows_.push_back(index);
    };
    for (int i = 0; i < int(edit_.Tabs().size()); ++i)
        add(i, edit_.Tabs()[size_t(i)].Text(u"REPORT_GROUP"));
    for (const QString& caption : pending)
        add(std::nullopt, caption);
    filling_ = false;
}

void TReportListingForm::TabCellChanged(QTableWidgetItem* cell) {
    if (filling_)
        return;
    if (PostTabRow(cell->row(), true))
        FillItemGrid();  // the tab captions the report rows show
}

// The tab counterpart of PostGridRow: a new tab with a blank caption may wait, and true again
// means that there was no objection.
bool TReportListingForm::PostTabRow(int gridRow, bool pendingMayWait) {
    // A reference into tabRows_, so the assignment below stores the new index in place. If PostTab
    // throws, the assignment does not happen and the old state stays.
    std::optional<int>& index = tabRows_.at(size_t(gridRow));
    QTableWidgetItem* cell = TabGrid->item(gridRow, 0);
    const QString caption = cell ? cell->text() : QString();
    if (!index && pendingMayWait && caption.trimmed().isEmpty())
        return true;
    try {
        index = edit_.PostTab(index, caption);
        return true;
    } catch (const EReportListingEditError& error) {
        // A posted tab gets back the caption that the session holds, with filling_ set so that
        // this is not posted as another edit. A new tab keeps the typed text for correction.
        if (index && cell) {
            filling_ = true;
            cell->setText(edit_.Tabs().at(size_t(*index)).Text(u"REPORT_GROUP"));
            filling_ = false;
        }
        MessageDlg(error.Message(), mtError, TMsgDlgButtons(mbOK));
        return false;
    }
}

void TReportListingForm::InsertTabClick() {
    const int r = TabGrid->rowCount();
    filling_ = true;
    TabGrid->insertRow(r);
    TabGrid->setItem(r, 0, new QTableWidgetItem);
    filling_ = false;
    // Added before the cell becomes current, so that the grid and tabRows_ have the same length by
    // the time editing can start.
    tabRows_.push_back(std::nullopt);
    TabGrid->setCurrentCell(r, 0);
}

void TReportListingForm::DeleteTabClick() {
    const int gridRow = TabGrid->currentRow();
    if (gridRow < 0 || gridRow >= int(tabRows_.size()))
        return;
    // A copy and not a reference: the entry is erased further down, and its number is still needed
    // to shift the others.
    const std::optional<int> index = tabRows_[size_t(gridRow)];
    // A tab that was never posted is unknown to the session, so removing the line is enough.
    if (!index) {
        tabRows_.erase(tabRows_.begin() + gridRow);
        filling_ = true;
        TabGrid->removeRow(gridRow);
        filling_ = false;
        return;
    }
    // The reports of a tab in use move to the first group that is not the tab itself.
    const QString deleted = TabGroupName(edit_.Tabs().at(size_t(*index)).ItemName);
    // Both stay empty if the catalogue has no other group. For groups G1, G2, G3, deleting G1
    // offers G2, and deleting G3 offers G1.
    QString firstName, firstCaption;
    for (const auto& [name, caption] : choices_.Groups)
        if (name.compare(deleted, Qt::CaseInsensitive) != 0) {
            firstName = name;
            firstCaption = caption;
            break;
        }
    // On false the tab stays, and nothing in the form has been touched yet.
    if (!edit_.DeleteTab(*index, firstName, firstCaption))
        return;
    tabRows_.erase(tabRows_.begin() + gridRow);
    filling_ = true;
    TabGrid->removeRow(gridRow);
    filling_ = false;
    // The same shift as in DeleteItemClick: with tab 1 gone, a stored 2 becomes 1.
    for (std::optional<int>& other : tabRows_)
        if (other && *other > *index)
            other = *other - 1;
    // The moved reports, from the session.
    for (TGridRow& entry : rows_)
        if (entry.Index)
            entry.Row = edit_.Items().at(size_t(*entry.Index));
    FillItemGrid();
}

// Returns the text for the file column's editor. An empty result, also for a field without a
// dialog, makes the editor keep its text.
QString TReportListingForm::BrowseFile(const QString& field) {
    if (field == u"FILE_NAME") {
        // A save dialog, because the field takes a name and the file need not exist yet. The
        // chosen path is turned into its stored form by means of the report folders.
        const QString chosen = ChooseFile(true, QStringLiteral("Choose Report File Name"), choices_.ReportFolder,
                                          QStringLiteral("Report Files (*.mrw *.rtm *.mlx *.raf);;All Files (*)"));
        return chosen.isEmpty() ? chosen : StoredReportFileName(chosen, choices_.ReportFolders);
    }
    if (field == u"ARCHIVE_FILENAME")
        return ChooseFile(true, QStringLiteral("Choose Archive File Name"), choices_.ArchiveFolder,
                          QStringLiteral("Marlox Archive Files (*.mlx);;ReportBuilder Archive Files (*.raf)"));
    if (field == u"TEXT_FILENAME") {
        QString chosen = ChooseFile(true, QStringLiteral("Choose Text File Name"), choices_.TextFolder,
                                    QStringLiteral("Text Files (*.txt);;All Files (*)"));
        // Only a name without an extension gets one: "members" becomes "members.txt", while
        // "members.csv" stays.
        if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".txt");
        return chosen;
    }
    return QString();
}

void TReportListingForm::CommitOpenEditors() {
    // An editor still open holds the person's last cell: it is posted like any other.
    // Moving the current cell commits and closes its editor.
    for (QTableWidget* grid : {ItemGrid, TabGrid}) {
        const QModelIndex current = grid->currentIndex();
        if (!current.isValid())
            continue;
        // The detour over an invalid index is needed: setting the index that is already current
        // would change nothing and leave the editor open.
        grid->setCurrentIndex(QModelIndex());
        grid->setCurrentIndex(current);
    }
}

// Edits of posted rows are already in the session, so only rows without an index remain to be
// posted. The first refusal stops here with its page and row in view and nothing saved. Rows
// posted before it keep their indexes, so the next OK does not post them twice.
void TReportListingForm::OKClick() {
    CommitOpenEditors();
    for (int r = 0; r < int(rows_.size()); ++r)
        if (!rows_[size_t(r)].Index && !PostGridRow(r, false)) {
            PageControl->setCurrentWidget(ReportsPage);
            ItemGrid->setCurrentCell(r, 0);
            return;
        }
    for (int r = 0; r < int(tabRows_.size()); ++r)
        if (!tabRows_[size_t(r)] && !PostTabRow(r, false)) {
            PageControl->setCurrentWidget(TabsPage);
            TabGrid->setCurrentCell(r, 0);
            return;
        }
    // Saving precedes accept: if Save throws, the form stays open with the session's edits, and
    // the button's wrapper shows the message.
    edit_.Save();
    accept();
}

TOVReportListingForm::TOVReportListingForm(TReportListingEdit& edit, TReportListingChoices choices, bool allColumns, bool showTabs,
                                           QWidget* parent)
    : TReportListingForm(edit, std::move(choices), parent) {
    setObjectName(QStringLiteral("OVReportListingForm"));
    setWindowTitle(QStringLiteral("Edit Custom Report List"));
    // The base constructor has already set up the general columns; this replaces them and refills
    // the grid.
    SetColumns(CustomListingColumns(allColumns, edit.HasMemberDocStorage()));
    // removeTab takes the page out of view without deleting it, so TabGrid and the code that reads
    // it keep working.
    if (!showTabs)
        PageControl->removeTab(PageControl->indexOf(TabsPage));
}

void TOVReportListingForm::InsertItemClick() {
    // The line is added before the dialog opens, so that it is there whether or not a file gets
    // chosen.
    const int gridRow = AppendItemRow(edit_.NewItem(QString()));
    const QString chosen =
        ChooseFile(false, QStringLiteral("Select a report"), choices_.CustomReportFolder, QStringLiteral("Report Files (*.mrw *.rtm)"));
    // Without a report the new line stays open for typing.
    if (chosen.isEmpty())
        return;
    QString file = StoredReportFileName(chosen, choices_.ReportFolders);
    // A name chosen without an extension is taken as an .mrw report: "Monthly" becomes
    // "Monthly.mrw".
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".mrw");
    TReportListingRow row = GridRow(gridRow);
    // Fills in the name and group that a new row needs before it can be posted; in the two-column
    // form neither can be typed. The file name also serves as name and description until someone
    // changes the latter. Fields not listed keep what NewItem gave them.
    for (const auto& [column, value] :
         {std::pair<const char*, QString>{"VISIBLE", QStringLiteral("T")}, {"ENABLED", QStringLiteral("T")},
          {"USE_AUTO_HEADER", QStringLiteral("F")}, {"REPORT_GROUP", QStringLiteral("Custom")}, {"FILE_NAME", file},
          {"ITEM_NAME", file}, {"REPORT_NAME", file}, {"PRINTER_NAME", QStringLiteral("Reports")}})
        SetListingValue(row, QString::fromLatin1(column), value);
    SetGridRow(gridRow, row);
    // On a refusal PostGridRow has already repainted the row and shown the message. The line stays
    // new with its values, to be posted again at the next edit or at OK.
    if (PostGridRow(gridRow, false))
        FillItemRow(gridRow);
    ItemGrid->setCurrentCell(gridRow, 0);
}
