/*
 * Shows a tree of lookup tables and opens the chosen one in a grid, with a second grid for its
 * detail rows when the tree entry names two tables. Selecting a node leads through EditButtonClick
 * to OpenSelectedLookupTable, which saves the old layout, opens the tables, sets up their fields
 * and restores the saved layout. The tree's depth-first order and TableNameList must stay in step,
 * as the node's position finds its table. lastOpenedNode_, mainTable_ and detailKey_ hold what is
 * open, and the datasets feed the grids, search, export and printing. Layouts and the last
 * selection are kept in the registry.
 */
#include "framework/lookup/CustLookupEntry.h"

#include "framework/controls/GridColumnLine.h"
#include "framework/controls/GridRows.h"

#include "db/connection/tvnDatabase.h"
#include "framework/genutil/GenUtil.h"
#include "framework/printing/GridExport.h"
#include "framework/controls/LogicalCheckBoxDelegate.h"
#include "framework/lookup/LookupSearchDialog.h"
#include "framework/forms/ShellServices.h"
#include "db/connection/ProgramDatabaseName.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/SqlIdentifier.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>
#include <QFileInfo>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace {
const QString kCaption = QStringLiteral("Edit Lookup Tables");
// The picture number is stored beside the icon because the click handlers read it back to tell
// tables from categories.
constexpr int kImageRole = Qt::UserRole + 1;

// The node pictures: a category, a table, the table now open.
QIcon NodeIcon(int image) {
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DirIcon, QStyle::SP_FileIcon,
                                              QStyle::SP_FileDialogContentsView};
    // Numbers outside the three pictures take the nearest one, so 5 shows the last.
    return QApplication::style()->standardIcon(pixmaps[std::clamp(image, 0, 2)]);
}

// Sets number and icon together; changing the icon alone would leave the click handlers with the
// old kind.
void SetImage(QTreeWidgetItem* node, int image) {
    node->setData(0, kImageRole, image);
    node->setIcon(0, NodeIcon(image));
}

QString ErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Table and column names go into statement text, so only plain identifiers are let through; the
// name keeps its spelling for the caption.
QString TableIdentifier(const QString& name) {
    const QString trimmed = name.trimmed();
    // SQL parameters cannot stand for table or column names, so this check comes before the name
    // is joined into a statement.
    if (!IsPlainSqlIdentifier(trimmed))
        throw EDatabaseError(QStringLiteral("Invalid table or column name: ") + trimmed);
    return trimmed;
}

// Lists the types allowed in a default sort; a type not named here, such as a blob, is left out.
bool IsIndexableType(TFieldType type) {
    switch (type) {
    case TFieldType::ftString: case TFieldType::ftFixedChar: case TFieldType::ftWideString:
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftLargeint:
    case TFieldType::ftAutoInc: case TFieldType::ftBoolean: case TFieldType::ftFloat:
    case TFieldType::ftCurrency: case TFieldType::ftBCD: case TFieldType::ftFMTBcd:
    case TFieldType::ftDate: case TFieldType::ftTime: case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return true;
    default:
        return false;
    }
}

// The first field, and the second when there is one, each only of a type an index can sort on.
QString DefaultIndex(const TDataSet& dataSet) {
    QStringList names;
    // With ID and NAME both sortable the result is "ID;NAME". If NAME is a blob it is "ID", and if
    // neither can be sorted it is empty.
    for (int i = 0; i < dataSet.FieldCount() && i < 2; ++i) {
        const TField* field = dataSet.Fields()[i];
        if (IsIndexableType(field->DataType()))
            names << field->FieldName();
    }
    return names.join(u';');
}
}  // namespace

// Follows the main table's current row and has the form read the matching detail rows. It keeps a
// reference to the form, whose destructor detaches it before the datasets close.
class TCustomLookupEntryForm::MasterLink : public TDataLink {
public:
    explicit MasterLink(TCustomLookupEntryForm& form) : form_(form) {}
    bool IsDetailLink() const override { return true; }

protected:
    void DataSetScrolled(int) override { form_.ReadDetailRows(); }
    void DataSetChanged() override {}

private:
    TCustomLookupEntryForm& form_;
};

TCustomLookupEntryForm::TCustomLookupEntryForm(QWidget* owner)
    : TEntryForm(owner),
      lookupSDS_(std::make_unique<TtvnSQLDataSet>()),
      lookupDetailSDS_(std::make_unique<TtvnSQLDataSet>()),
      lookupSource_(std::make_unique<TDataSource>(lookupSDS_.get())),
      lookupDetailSource_(std::make_unique<TDataSource>(lookupDetailSDS_.get())),
      model_(std::make_unique<TDataSetModel>()),
      detailModel_(std::make_unique<TDataSetModel>()),
      domainQuery_(std::make_unique<TLiteQuery>()),
      masterLink_(std::make_unique<MasterLink>(*this)) {
    // From here on each scroll of the main dataset reaches ReadDetailRows, which returns at once
    // until a detail table is open.
    masterLink_->SetDataSource(lookupSource_.get());
    setObjectName(QStringLiteral("CustomLookupEntryForm"));
    setWindowTitle(kCaption);
    resize(684, 570);
    setMinimumSize(594, 301);
    setProperty("HelpContext", 83710);

    auto* selectionPanel = new QWidget(this);
    selectionPanel->setObjectName(QStringLiteral("SelectionPanel"));
    selectionPanel->setMinimumWidth(200);
    auto* left = new QVBoxLayout(selectionPanel);
    tree_ = new QTreeWidget(selectionPanel);
    tree_->setObjectName(QStringLiteral("LookupTreeView"));
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setRootIsDecorated(true);
    left->addWidget(tree_, 1);
    auto makeButton = [&](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, selectionPanel);
        b->setObjectName(name);
        b->setToolTip(hint);
        left->addWidget(b);
        return b;
    };
    editButton_ = makeButton(QStringLiteral("EditButton"), QStringLiteral("Edit"), QStringLiteral("Edit a table"));
    // The button stays out of sight, but its enabled state still decides in OVTreeViewChange
    // whether a selected table opens.
    editButton_->setVisible(false);
    editButton_->setEnabled(false);
    closeButton_ = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Close"), QString());
    reportButton_ = makeButton(QStringLiteral("ReportButton"), QStringLiteral("Report"),
                               QStringLiteral("Print a report of the table records"));
    exportButton_ = makeButton(QStringLiteral("ExportButton"), QStringLiteral("Export"),
                               QStringLiteral("Export a file of the table records"));
    searchButton_ = makeButton(QStringLiteral("SearchButton"), QStringLiteral("&Search"), QString());

    auto* editPanel = new QWidget(this);
    editPanel->setObjectName(QStringLiteral("EditPanel"));
    auto* panels = new QSplitter(Qt::Vertical, editPanel);
    auto* editLayout = new QVBoxLayout(editPanel);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addWidget(panels);
    masterPanel_ = new QWidget(panels);
    masterPanel_->setObjectName(QStringLiteral("MasterPanel"));
    masterLayout_ = new QVBoxLayout(masterPanel_);
    masterLayout_->addWidget(new QLabel(QStringLiteral("Lookup Table Records"), masterPanel_));
    editGrid_ = new QTableView(masterPanel_);
    editGrid_->setObjectName(QStringLiteral("EditGrid"));
    UseOneLineRows(editGrid_);
    masterLayout_->addWidget(editGrid_, 1);
    // Both record panels stay hidden until a table has been opened.
    masterPanel_->setVisible(false);
    detailPanel_ = new QWidget(panels);
    detailPanel_->setObjectName(QStringLiteral("DetailPanel"));
    detailLayout_ = new QVBoxLayout(detailPanel_);
    detailLabel_ = new QLabel(QStringLiteral("Detail Records"), detailPanel_);
    detailLayout_->addWidget(detailLabel_);
    detailGrid_ = new QTableView(detailPanel_);
    detailGrid_->setObjectName(QStringLiteral("DetailEditGrid"));
    UseOneLineRows(detailGrid_);
    detailGrid_->setMinimumHeight(78);
    detailLayout_->addWidget(detailGrid_, 1);
    detailPanel_->setVisible(false);
    panels->addWidget(masterPanel_);
    panels->addWidget(detailPanel_);
    panels->setCollapsible(0, false);
    panels->setCollapsible(1, false);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(selectionPanel);
    splitter->addWidget(editPanel);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);
    // Extra width goes to the grids, while the tree keeps its size.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 464});
    editPanel->setMinimumWidth(200);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    model_->SetDataSource(lookupSource_.get());
    editGrid_->setModel(model_.get());
    detailModel_->SetDataSource(lookupDetailSource_.get());
    detailGrid_->setModel(detailModel_.get());
    // Moving through the grid moves the dataset's cursor, and that scroll is what brings in the
    // detail rows.
    connect(editGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, model_.get(),
            [this](const QModelIndex& current) { model_->SetCurrentRow(current.row()); });
    connect(detailGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, detailModel_.get(),
            [this](const QModelIndex& current) { detailModel_->SetCurrentRow(current.row()); });
    connect(editGrid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (TField* field = model_->FieldForColumn(column))
            EditGridTitleButtonClick(field->FieldName());
    });
    // The delegate reads the table name when it is asked about a cell, so it stays right when
    // another table opens.
    editGrid_->setItemDelegate(new TLogicalCheckBoxDelegate(
        [this](const QModelIndex& index) { return IsCheckBoxColumn(*model_, mainTable_, index.column()); }, editGrid_));
    detailGrid_->setItemDelegate(new TLogicalCheckBoxDelegate(
        [this](const QModelIndex& index) { return IsCheckBoxColumn(*detailModel_, detailTable_, index.column()); },
        detailGrid_));

    gridPopupMenu_ = new QMenu(editGrid_);
    gridPopupMenu_->setObjectName(QStringLiteral("GridPopupMenu"));
    // The handler is a member pointer copied into the connection, so each menu entry calls its own
    // method on this form.
    auto addCommand = [this](const char* name, const QString& caption, void (TCustomLookupEntryForm::*handler)()) {
        QAction* item = gridPopupMenu_->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    addCommand("ResetGridFields1", QStringLiteral("Reset Grid Fields"), &TCustomLookupEntryForm::ResetGridFields1Click);
    addCommand("CreateSpreadsheet1", QStringLiteral("Open as Spreadsheet"), &TCustomLookupEntryForm::CreateSpreadsheet1Click);
    addCommand("ExportTable1", QStringLiteral("Export Table"), &TCustomLookupEntryForm::ExportTable1Click);
    addCommand("PrintTable1", QStringLiteral("Print Table"), &TCustomLookupEntryForm::PrintTable1Click);
    editGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is relative to the grid's viewport and has to be turned into screen
    // coordinates for the menu.
    connect(editGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { gridPopupMenu_->popup(editGrid_->viewport()->mapToGlobal(at)); });

    searchDialog_ = new TLookupSearchDialog(this);
    // The search works on the same dataset as the main grid, so its moves change the grid's
    // current row too.
    searchDialog_->SetDataSet(lookupSDS_.get());

    const QString alias = ProgramDatabaseName();
    lookupSDS_->SetDatabaseName(alias);
    lookupDetailSDS_->SetDatabaseName(alias);
    lookupDetailSDS_->PacketRecords = 0;
    domainQuery_->SetDatabaseName(alias);
    // Reads from Firebird's system table the domain a column was declared with; FieldDomain fills
    // in the two parameters.
    domainQuery_->SetSQL({QStringLiteral("Select RDB$Field_Source from RDB$RELATION_FIELDS"),
                          QStringLiteral("Where RDB$Field_Name = :FieldName"),
                          QStringLiteral("and  RDB$RELATION_NAME = :TableName")});

    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OVTreeViewChange(current); });
    // Clicking the node that is already current raises no currentItemChanged. These two
    // connections let such a click open a table again after collapsing its category closed it.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem*, int) { OVTreeViewDblClick(); });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) { OVTreeViewDblClick(); });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) { OVTreeViewCollapsing(node); });
    connect(editButton_, &QPushButton::clicked, this, [this] { EditButtonClick(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { close(); });
    connect(reportButton_, &QPushButton::clicked, this, [this] { ReportButtonClick(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { ExportButtonClick(); });
    connect(searchButton_, &QPushButton::clicked, this, [this] { SearchButtonClick(); });
    // With no node selected this starts the buttons off disabled.
    OVTreeViewChange(nullptr);
}

TCustomLookupEntryForm::~TCustomLookupEntryForm() {
    // Detached first, so that closing the datasets cannot call back into a form being destroyed.
    masterLink_->SetDataSource(nullptr);
    lookupDetailSDS_->Close();
    lookupSDS_->Close();
}

// Builds the tree from text lines in which two leading spaces make one level. "#Codes" followed by
// "  Units(UNIT)" gives a category with one table below it, captioned "Units" and opening UNIT.
void TCustomLookupEntryForm::AddDesignedTree(const QStringList& lines) {
    std::vector<QTreeWidgetItem*> parents;
    for (const QString& line : lines) {
        int indent = 0;
        while (indent < line.size() && line[indent] == u' ')
            ++indent;
        // An odd space is dropped by the division: three spaces still mean level 1.
        const int level = indent / 2;
        QString text = line.mid(indent);
        const int image = text.startsWith(u'#') ? 0 : 1;  // "#" marks a category in designed lines
        if (image == 0)
            text.remove(0, 1);
        // Cuts the chain of open ancestors to the line's level. With three nodes in the chain, a
        // level 1 line keeps only the first as its parent. A line indented too deeply keeps the
        // whole chain and goes below the last node.
        parents.resize(size_t(std::min<int>(level, int(parents.size()))));
        auto* node = parents.empty() ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(parents.back());
        SetImage(node, image);
        parents.push_back(node);

        QString table = text;
        const int open = text.indexOf(u'(');
        const int close = open < 0 ? -1 : text.indexOf(u')', open + 1);
        // "Orders(ORDERS;ORDER_LINE)" is captioned "Orders" and stands for both tables. With empty
        // or unclosed brackets the whole text serves as caption and table name.
        if (open >= 0 && close > open + 1) {
            table = text.mid(open + 1, close - open - 1);
            text = text.left(open);
        }
        node->setText(0, text);
        // Categories add an entry as well. Leaving them out would shift the positions by which
        // OpenSelectedLookupTable looks up a node's table.
        TableNameList << table;
        TableNodeAdded(node, table);
    }
}

void TCustomLookupEntryForm::ExcludeField(const QString& table, const QString& field) {
    // Stored as TABLE.FIELD, the form that HideExcludedFields splits at the first dot.
    ExcludedFieldsList << table + u'.' + field;
}

// Counts in the iterator's depth-first order, the order in which AddDesignedTree adds names. A
// node that is not in the tree gives -1.
int TCustomLookupEntryForm::NodeIndex(QTreeWidgetItem* node) const {
    int index = 0;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it, ++index)
        if (*it == node)
            return index;
    return -1;
}

// The reverse of NodeIndex: the index is counted down while walking. A negative index or one past
// the end gives null.
QTreeWidgetItem* TCustomLookupEntryForm::NodeAt(int index) const {
    for (QTreeWidgetItemIterator it(tree_); *it; ++it, --index)
        if (index == 0)
            return *it;
    return nullptr;
}

void TCustomLookupEntryForm::MakeDisplayLabel(TDataSet&, TField& field, QString& label) {
    label = field.DisplayLabel();
    label.replace(u'_', u' ');
    // Only the first letter of each word keeps its case: "FIRST_NAME" becomes "First Name", while
    // "first_name" becomes "first name".
    for (int i = 0; i < label.size(); ++i)
        if (i > 0 && label[i - 1] != u' ')
            label[i] = label[i].toLower();
}

void TCustomLookupEntryForm::LookupTableOpened() {}
// By default the column's domain alone decides whether it is shown as a check box.
bool TCustomLookupEntryForm::IsLogicalField(const QString&, const QString&) { return true; }
void TCustomLookupEntryForm::ConfigureGridField(TField&, QTableView*) {}
void TCustomLookupEntryForm::TableNodeAdded(QTreeWidgetItem*, const QString&) {}

// The name is joined in unchanged, so it has to pass TableIdentifier first, as
// OpenSelectedLookupTable sees to.
void TCustomLookupEntryForm::SetLookupTableSQL(const QString& table) {
    lookupSDS_->SetSQLText(QStringLiteral("SELECT * FROM ") + table);
}

QString TCustomLookupEntryForm::FieldDomain(const QString& table, const QString& field) {
    domainQuery_->Close();
    // Firebird stores unquoted names in upper case, so both names are raised to match the system
    // table.
    domainQuery_->ParamByName(QStringLiteral("FieldName")).SetValue(field.toUpper());
    domainQuery_->ParamByName(QStringLiteral("TableName")).SetValue(table.toUpper());
    domainQuery_->Open();
    // System names may come padded with blanks, which would defeat the comparison with a domain
    // name. A column that is not found gives an empty domain.
    QString domain = domainQuery_->Eof() ? QString() : domainQuery_->Fields()[0]->AsString().trimmed();
    domainQuery_->Close();
    return domain;
}

void TCustomLookupEntryForm::ConfigureLookupGrid(TtvnSQLDataSet& dataSet, QTableView* grid) {
    // The table list must be filled before this runs. With an empty list the domain lookup finds
    // nothing, and the fields get only their labels and the hook below.
    const QString table = dataSet.TableList().Count() > 0 ? dataSet.TableList().Items(0)->TableName : QString();
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& field = *dataSet.Fields()[i];
        QString label;
        MakeDisplayLabel(dataSet, field, label);
        field.SetDisplayLabel(label);
        const QString domain = FieldDomain(table, field.FieldName());
        // Matches are added to the list without clearing it, because main and detail share it; the
        // table prefix keeps them apart. The callers that set up the main table clear it first.
        if ((domain == QStringLiteral("PSEUDO_LOG") || domain == QStringLiteral("LOGICAL")) &&
            IsLogicalField(table, field.FieldName()))
            CheckBoxFields << table.toUpper() + u'.' + field.FieldName().toUpper();
        else if (domain == QStringLiteral("TIME_DOMAIN") &&
                 (field.DataType() == TFieldType::ftDateTime || field.DataType() == TFieldType::ftTimeStamp))
            field.SetDisplayFormat(QStringLiteral("t"));
        // Runs last for each field, after the label and format are set, so it can replace them.
        ConfigureGridField(field, grid);
    }
}

void TCustomLookupEntryForm::SetNodeImage(QTreeWidgetItem* node, int image) {
    // Null is accepted because lastOpenedNode_ is null while nothing is open.
    if (node)
        SetImage(node, image);
}

void TCustomLookupEntryForm::FitWidths(QTableView* grid) { grid->resizeColumnsToContents(); }

void TCustomLookupEntryForm::HideExcludedFields(const QString& table) {
    for (const QString& entry : ExcludedFieldsList) {
        const int dot = entry.indexOf(u'.');
        // Entries without a dot or for another table are passed over; the table name matches in
        // any case.
        if (dot < 0 || entry.left(dot).compare(table, Qt::CaseInsensitive) != 0)
            continue;
        if (TField* field = lookupSDS_->FindField(entry.mid(dot + 1)))
            field->SetVisible(false);
    }
}

void TCustomLookupEntryForm::ReadDetailRows() {
    // The flag stops a read from starting another one. The other tests cover a main table without
    // details and the moments when either dataset is closed.
    if (readingDetail_ || detailKey_.isEmpty() || !lookupDetailSDS_->Active() || !lookupSDS_->Active())
        return;
    const TDataSetState state = lookupDetailSDS_->State();
    // Closing the detail now would lose the row being typed, so it stays on the old rows.
    if (state == dsEdit || state == dsInsert)
        return;
    readingDetail_ = true;
    try {
        lookupDetailSDS_->Close();
        // The detail is limited by a parameter, so following the main row means closing, setting
        // the new key value and opening again.
        lookupDetailSDS_->QueryParams().ParamByName(detailKey_).SetValue(
            lookupSDS_->FieldByName(detailKey_)->Value());
        lookupDetailSDS_->Open();
        lookupDetailSDS_->First();
    } catch (...) {
        // Without this a single failed read would leave the flag set and stop the detail from
        // following the main table.
        readingDetail_ = false;
        throw;
    }
    readingDetail_ = false;
}

QString TCustomLookupEntryForm::SelectionKey() {
    // The program's file name is part of the key, so programs sharing this form keep separate
    // settings.
    return QStringLiteral("Software\\tvn\\Ostrivo\\") +
           QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral("\\LookupEntry");
}

QString TCustomLookupEntryForm::GridLayoutKey(const QString& table) {
    return SelectionKey() + QStringLiteral("\\EditGrid\\") + table;
}

void TCustomLookupEntryForm::SaveGridLayout() {
    // Only an open dataset has fields to describe, so this must run before the table closes, while
    // mainTable_ still names it.
    if (!lookupSDS_->Active() || mainTable_.isEmpty())
        return;
    QStringList lines;
    for (int i = 0; i < lookupSDS_->FieldCount(); ++i) {
        const TField* field = lookupSDS_->Fields()[i];
        // One line per field, its parts separated by tabs, such as NAME, 20 and the label. The
        // order of the lines is the column order.
        lines << field->FieldName() + u'\t' + QString::number(field->DisplayWidth()) + u'\t' + field->DisplayLabel();
    }
    TRegistry registry;
    if (!registry.OpenKey(GridLayoutKey(mainTable_), true))
        return;
    registry.WriteString(QStringLiteral("Selected"), lines.join(u'\n'));
    registry.WriteString(QStringLiteral("IndexFieldNames"), lookupSDS_->IndexFieldNames());
}

// Applies the saved order, widths and sort to the open main table, then hides the excluded fields
// again.
void TCustomLookupEntryForm::RestoreGridLayout() {
    if (!lookupSDS_->Active() || mainTable_.isEmpty())
        return;
    TRegistry registry;
    if (registry.OpenKeyReadOnly(GridLayoutKey(mainTable_))) {
        const QStringList lines = registry.ReadString(QStringLiteral("Selected")).split(u'\n', Qt::SkipEmptyParts);
        for (int n = 0; n < lines.size(); ++n) {
            // A column dropped from the table since the layout was saved is skipped.
            TField* field = lookupSDS_->FindField(GridColumnLineField(lines[n]));
            if (!field)
                continue;
            // A line without a width leaves the field's own width.
            if (const std::optional<int> width = GridColumnLineWidth(lines[n]))
                field->SetDisplayWidth(*width);
            // The line number becomes the column position. If five lines were saved and four
            // fields remain, the line numbered 4 moves nothing.
            if (n < lookupSDS_->FieldCount())
                field->SetIndex(n);
        }
        const QString index = registry.ReadString(QStringLiteral("IndexFieldNames"));
        if (!index.isEmpty()) {
            try {
                lookupSDS_->SetIndexFieldNames(index);
            } catch (const std::exception&) {
                // a saved index the table no longer allows leaves the default one
            }
        }
    }
    // Runs without a saved layout too, so excluded fields stay hidden in either case.
    HideExcludedFields(mainTable_);
}

void TCustomLookupEntryForm::HideDetail() {
    // An empty key makes ReadDetailRows return at once, so the main table can move on without a
    // detail.
    detailKey_.clear();
    detailTable_.clear();
    lookupDetailSDS_->Close();
    detailPanel_->setVisible(false);
}

void TCustomLookupEntryForm::OpenMainTable(const QString& table) {
    // With the detail closed, the cursor moves below cannot trigger a read with the previous
    // table's key.
    lookupDetailSDS_->Close();
    lookupDetailSDS_->SetMasterSource(nullptr);
    lookupSDS_->Close();
    SetLookupTableSQL(table);
    // Filled before ConfigureLookupGrid, which takes the table name for its domain lookups from
    // the first entry.
    lookupSDS_->TableList().Clear();
    lookupSDS_->TableList().Add(table)->SetRandomIntegerKey(false);
    // The old sort names fields of the previous table, which the new one may lack, so it is
    // cleared before opening.
    lookupSDS_->SetIndexFieldNames(QString());
    lookupSDS_->FieldDefs().Clear();
    // Drops the entries of the previous main and detail tables. This happens before both are set
    // up, so a detail opened afterwards adds to the new list.
    CheckBoxFields.clear();
    lookupSDS_->Open();
    lookupSDS_->CompleteFieldOrigins();
    // Comes after the open because the default sort is chosen from the fields' types.
    lookupSDS_->SetIndexFieldNames(DefaultIndex(*lookupSDS_));
    lookupSDS_->First();
    // Set only once the table is open, and needed by the check box delegate and the registry key.
    mainTable_ = table;
    ConfigureLookupGrid(*lookupSDS_, editGrid_);
    HideExcludedFields(table);
    LookupTableOpened();
    // Labels and hidden columns affect the widths, so the fitting comes last.
    FitWidths(editGrid_);
}

void TCustomLookupEntryForm::OpenDetailTable(const QString& table) {
    // The link is the main table's first field, so the detail table must have a column of the same
    // name. The name goes into the statement and is checked like a table name.
    const QString key = TableIdentifier(lookupSDS_->Fields()[0]->FieldName());
    lookupDetailSDS_->Close();
    // For ORDER_LINE with the key ORDER_ID this gives "SELECT * FROM ORDER_LINE Where ORDER_ID=
    // :ORDER_ID".
    lookupDetailSDS_->SetSQLText(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" Where ") + key +
                                 QStringLiteral("= :") + key);
    lookupDetailSDS_->TableList().Clear();
    lookupDetailSDS_->TableList().Add(table)->SetRandomIntegerKey(false);
    lookupDetailSDS_->QueryParams().Clear();
    // The parameter takes its type and value from the main table's current row, so the first open
    // already shows that row's details.
    lookupDetailSDS_->QueryParams().CreateParam(lookupSDS_->Fields()[0]->DataType(), key)
        .SetValue(lookupSDS_->Fields()[0]->Value());
    lookupDetailSDS_->SetMasterSource(lookupSource_.get());
    lookupDetailSDS_->SetMasterFields(key);
    lookupDetailSDS_->SetIndexFieldNames(QString());
    lookupDetailSDS_->FieldDefs().Clear();
    // Replaces the zero set in the constructor before the detail is first opened.
    lookupDetailSDS_->PacketRecords = -1;
    lookupDetailSDS_->Open();
    lookupDetailSDS_->CompleteFieldOrigins();
    // Sorts by the key and the second column; a detail table with a single column sorts by the key
    // alone.
    lookupDetailSDS_->SetIndexFieldNames(lookupDetailSDS_->FieldCount() > 1
                                             ? key + u';' + lookupDetailSDS_->Fields()[1]->FieldName()
                                             : key);
    lookupDetailSDS_->First();
    // Set after the open, which makes this the point from which scrolling the main table reads new
    // detail rows.
    detailKey_ = key;
    detailTable_ = table;
    ConfigureLookupGrid(*lookupDetailSDS_, detailGrid_);
    FitWidths(detailGrid_);
}

// Opens the current node's table or pair of tables. On failure it closes everything, tells the
// user and leaves through Abort, so the lines after the handlers run only for a table that opened.
void TCustomLookupEntryForm::OpenSelectedLookupTable() {
    QTreeWidgetItem* node = tree_->currentItem();
    if (!node)
        return;
    // The earlier node loses its open picture and is forgotten first, so a failure below leaves no
    // node marked as open.
    SetNodeImage(lastOpenedNode_, 1);
    lastOpenedNode_ = nullptr;
    // Must precede the close, since the layout is read from the open dataset's fields.
    SaveGridLayout();
    lookupSDS_->Close();
    const int index = NodeIndex(node);
    // A node with no entry in the name list is opened by its caption.
    const QString tableText = index >= 0 && index < TableNameList.size() ? TableNameList[index] : node->text(0);
    try {
        lookupDetailSDS_->Close();
        // "ORDERS;ORDER_LINE" opens ORDERS with ORDER_LINE as its detail. A name without a
        // semicolon opens a single table.
        const int semicolon = tableText.indexOf(u';');
        if (semicolon >= 0) {
            // Both names are checked before either table opens, so a bad detail name stops the
            // pair early.
            const QString mainTable = TableIdentifier(tableText.left(semicolon));
            const QString detailTable = TableIdentifier(tableText.mid(semicolon + 1, 99));
            OpenMainTable(mainTable);
            OpenDetailTable(detailTable);
            detailLabel_->setText(QStringLiteral("Detail Table: ") + detailTable);
            detailPanel_->setVisible(true);
            // Sorting by a header click is offered only for single tables; the other branch turns
            // it on again.
            editGrid_->horizontalHeader()->setSectionsClickable(false);
        } else {
            lookupDetailSDS_->SetMasterSource(nullptr);
            OpenMainTable(TableIdentifier(tableText));
            editGrid_->horizontalHeader()->setSectionsClickable(true);
            HideDetail();
            searchDialog_->setWindowTitle(QStringLiteral("Search in ") + tableText + u',');
        }
        // Comes after the default setup, so the saved widths, order and sort win over it.
        RestoreGridLayout();
        if (TtvnDatabase* database = FindApplicationDatabase())
            database->SetDataControls(this, false, false);
        RebindNavigators();
    } catch (const EAbort&) {
        // An abort passes through without a message and ends in EditButtonClick.
        throw;
    } catch (const std::exception& e) {
        // The main table may have opened before the detail failed, so both are closed before the
        // message shows.
        lookupSDS_->Close();
        HideDetail();
        MessageDlg(QStringLiteral("The table: \"") + tableText + QStringLiteral("\" is not available.") + ErrorText(e),
                   mtError, mbOK);
        SetNodeImage(node, 1);
        masterPanel_->setVisible(false);
        setWindowTitle(kCaption);
        Abort();
    }
    SetNodeImage(node, 2);
    masterPanel_->setVisible(true);
    lastOpenedNode_ = node;
    setWindowTitle(kCaption + QStringLiteral(" -- ") + mainTable_);
}

void TCustomLookupEntryForm::OVTreeViewChange(QTreeWidgetItem* node) {
    // A table is a node without children whose picture number is above zero, so a category with
    // nothing below it does not count.
    const bool table = node && node->childCount() == 0 && node->data(0, kImageRole).toInt() > 0;
    for (QPushButton* b : {editButton_, reportButton_, exportButton_, searchButton_})
        b->setEnabled(table);
    // Selecting a table opens it at once, with the mouse or the keyboard.
    if (table && editButton_->isEnabled())
        EditButtonClick();
}

void TCustomLookupEntryForm::OVTreeViewDblClick() {
    QTreeWidgetItem* node = tree_->currentItem();
    // A click on another node has already opened it through currentItemChanged. Comparing with
    // lastOpenedNode_ keeps the click that follows from opening it a second time.
    if (node && node->childCount() == 0 && node->data(0, kImageRole).toInt() > 0 && node != lastOpenedNode_)
        EditButtonClick();
}

void TCustomLookupEntryForm::EditButtonClick() {
    try {
        // An abort stops here, so it does not travel on into Qt's signal code.
        OpenSelectedLookupTable();
    } catch (const EAbort&) {
        // the failure was shown already
    }
}

void TCustomLookupEntryForm::OVTreeViewCollapsing(QTreeWidgetItem* node) {
    // Only the direct parent of the open table counts; collapsing another branch leaves the grids
    // alone.
    if (!node || !lastOpenedNode_ || lastOpenedNode_->parent() != node)
        return;
    SetNodeImage(lastOpenedNode_, 1);
    lookupSDS_->Close();
    HideDetail();
    masterPanel_->setVisible(false);
    lastOpenedNode_ = nullptr;
    setWindowTitle(kCaption);
}

void TCustomLookupEntryForm::EditGridTitleButtonClick(const QString& fieldName) {
    try {
        lookupSDS_->SetIndexFieldNames(fieldName);
    } catch (const std::exception&) {
        // A refused sort is reported and the form stays usable.
        MessageDlg(QStringLiteral("Cannot sort on this field."), mtInformation, mbOK);
    }
}

void TCustomLookupEntryForm::FormShow(QObject* sender) {
    TEntryForm::FormShow(sender);
    if (QWidget* mainForm = ShellServices().MainForm())
        move(mainForm->frameGeometry().center() - rect().center());
    lastOpenedNode_ = nullptr;
    {
        TRegistry registry;
        // Without a saved key SelectedText keeps the value it had.
        if (registry.OpenKeyReadOnly(SelectionKey()))
            SelectedText = registry.ReadString(QStringLiteral("SelectedEdit"));
    }
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        // The first node with the saved caption is taken, in any case of letters. An empty text
        // selects nothing.
        if (!SelectedText.isEmpty() && (*it)->text(0).compare(SelectedText, Qt::CaseInsensitive) == 0) {
            tree_->setCurrentItem(*it);  // the change handler opens it when it can be opened
            tree_->scrollToItem(*it);
            break;
        }
    }
    tree_->setFocus();
    if (tree_->topLevelItemCount() > 0 && !FirstCategoryCaption.isEmpty())
        tree_->topLevelItem(0)->setText(0, FirstCategoryCaption);
}

void TCustomLookupEntryForm::FormClose(QObject* sender, TCloseAction& action) {
    TEntryForm::FormClose(sender, action);
    // Stores the layout of the table still open, as switching to another table does.
    SaveGridLayout();
    domainQuery_->Close();
    domainQuery_->Unprepare();
    // With no current node the earlier SelectedText is written back.
    if (QTreeWidgetItem* node = tree_->currentItem())
        SelectedText = node->text(0);
    TRegistry registry;
    if (registry.OpenKey(SelectionKey(), true))
        registry.WriteString(QStringLiteral("SelectedEdit"), SelectedText);
}

bool TCustomLookupEntryForm::IsCheckBoxColumn(const TDataSetModel& model, const QString& table, int column) const {
    if (CheckBoxFields.isEmpty() || table.isEmpty())
        return false;
    const TField* field = model.FieldForColumn(column);
    // Both names are raised to upper case, as ConfigureLookupGrid stores them. A column without a
    // field is not a check box.
    return field && CheckBoxFields.contains(table.toUpper() + u'.' + field->FieldName().toUpper());
}

void TCustomLookupEntryForm::RebindNavigators() {}

void TCustomLookupEntryForm::SetMainGridEditable(bool editable) {
    editGrid_->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                              QAbstractItemView::AnyKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
}

void TCustomLookupEntryForm::PrintTable1Click() {
    if (lookupSDS_->Active())
        GenUtils().PrintTable(editGrid_, windowTitle() + QStringLiteral(" Table Print"));
}

void TCustomLookupEntryForm::ReportButtonClick() { PrintTable1Click(); }

void TCustomLookupEntryForm::ExportMainGrid(int kind, bool showDialog, bool openWithShell) {
    if (!lookupSDS_->Active())
        return;
    // A row still being edited is settled first, so the export starts from a dataset in browse
    // state.
    lookupSDS_->CheckBrowseMode();
    ExportGrid(editGrid_, showDialog, kind, QStringLiteral(","), QString(), openWithShell, false, QString());
}

void TCustomLookupEntryForm::ExportButtonClick() { ExportMainGrid(wwgetTxt, true, false); }
void TCustomLookupEntryForm::ExportTable1Click() { ExportMainGrid(wwgetTxt, true, false); }
// Unlike the two text exports, the spreadsheet skips the dialog and is opened through the shell.
void TCustomLookupEntryForm::CreateSpreadsheet1Click() { ExportMainGrid(wwgetSYLK, false, true); }

// Returns the open main table to its default columns and sort. The saved layout is not read here,
// so the next SaveGridLayout replaces it with what shows then.
void TCustomLookupEntryForm::ResetGridFields1Click() {
    if (!lookupSDS_->Active())
        return;
    {
        // Holds the controls still while the dataset closes and reopens. The block ends before the
        // widths are fitted, so the grid shows the new columns by then.
        TControlsDisabled frozen(*lookupSDS_);
        lookupSDS_->Close();
        lookupSDS_->FieldDefs().Clear();
        lookupSDS_->SetIndexFieldNames(QString());
        lookupSDS_->Open();
        lookupSDS_->CompleteFieldOrigins();
        lookupSDS_->SetIndexFieldNames(DefaultIndex(*lookupSDS_));
        CheckBoxFields.clear();
        ConfigureLookupGrid(*lookupSDS_, editGrid_);
        // Clearing the check box list dropped the detail's entries too, so an open detail has to
        // be set up again.
        if (lookupDetailSDS_->Active())
            ConfigureLookupGrid(*lookupDetailSDS_, detailGrid_);
        HideExcludedFields(mainTable_);
    }
    FitWidths(editGrid_);
    RebindNavigators();
}

void TCustomLookupEntryForm::SearchButtonClick() {
    if (!lookupSDS_->Active())
        return;
    lookupSDS_->CheckBrowseMode();
    const QString index = lookupSDS_->IndexFieldNames();
    // The search starts on the first sort field: "ID;NAME" gives "ID", and no sort gives an empty
    // name.
    searchDialog_->Prepare(index.section(u';', 0, 0));
    // With the source disabled, the controls bound to it do not follow each move of the search.
    lookupSource_->SetEnabled(false);
    // Taken before the dialog can move the cursor, so a cancelled search can return to this row.
    LookupBookMark = lookupSDS_->GetBookmark();
    bool chosen = false;
    try {
        chosen = searchDialog_->DropDown();
    } catch (...) {
        // A failure in the dialog must not leave the grid cut off from its data.
        lookupSource_->SetEnabled(true);
        throw;
    }
    // The row is settled before the source is enabled again, so the grid comes back on the final
    // row.
    SearchLookupDlgCloseUp(chosen);
    lookupSource_->SetEnabled(true);
    LookupBookMark = TBookmark{};
}

void TCustomLookupEntryForm::SearchLookupDlgCloseUp(bool chosen) {
    // A chosen row stays current; only a cancelled search goes back to the bookmark.
    if (chosen || !lookupSDS_->Active())
        return;
    try {
        lookupSDS_->GotoBookmark(LookupBookMark);
    } catch (const std::exception&) {
        // the row the search began on is gone: stay where the search left off
    }
}
