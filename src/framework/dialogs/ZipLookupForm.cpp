#include "framework/dialogs/ZipLookupForm.h"

#include "framework/controls/GridColumnLine.h"
#include "framework/controls/GridRows.h"

#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// Column titles of the grid that differ from the field's label (the island column reads "ISLAND").
class TZipColumnTitles : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    void SetTitle(int column, const QString& title) {
        titles_[column] = title;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && titles_.contains(section))
            return titles_.value(section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    QHash<int, QString> titles_;
};

namespace {

const QStringList& DesignedColumns() {
    static const QStringList columns{
        QStringLiteral("ZIP\t10\tZIP"),       QStringLiteral("CITY\t17\tCITY"), QStringLiteral("STATE\t5\tSTATE"),
        QStringLiteral("COUNTRY\t12\tCOUNTRY"), QStringLiteral("ZIP5\t5\tZIP5"),  QStringLiteral("PLUS_4\t6\tPLUS_4")};
    return columns;
}

const QStringList& IslandColumns() {
    static const QStringList columns{QStringLiteral("ZIP\t10\tZIP\t\t"), QStringLiteral("CITY\t15\tCITY\t\t"),
                                     QStringLiteral("STATE\t2\tSTATE\t\t"), QStringLiteral("COUNTRY\t8\tCOUNTRY\tF\t"),
                                     QStringLiteral("ISLAND_CODE\t5\tISLAND")};
    return columns;
}

QLabel* BoldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(16);
    label->setFont(font);
    return label;
}

}  // namespace

TZipLookupDlg::TZipLookupDlg(TClientDataSet& cityStateZip, QWidget* parent, const QString& databaseName)
    : QDialog(parent), cityStateZip_(cityStateZip), databaseName_(databaseName),
      source_(std::make_unique<TDataSource>(&cityStateZip)) {
    setObjectName(QStringLiteral("ZipLookupDlg"));
    setWindowTitle(QStringLiteral("Zip Lookup"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    resize(405, 224);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->tabBar()->hide();
    layout->addWidget(pageControl_);

    gridTab_ = new QWidget;
    gridTab_->setObjectName(QStringLiteral("GridTab"));
    auto* gridLayout = new QVBoxLayout(gridTab_);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = new QTableView(gridTab_);
    grid_->setObjectName(QStringLiteral("ZipLookupGrid"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    UseOneLineRows(grid_);
    grid_->horizontalHeader()->setSectionsMovable(false);
    model_ = new TDataSetModel(this);
    model_->SetDataSource(source_.get());
    titles_ = new TZipColumnTitles(this);
    titles_->setSourceModel(model_);
    grid_->setModel(titles_);
    grid_->installEventFilter(this);
    gridLayout->addWidget(grid_);
    auto* panel1 = new QWidget(gridTab_);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(47);
    auto* buttons = new QHBoxLayout(panel1);
    bbNewZip_ = new QPushButton(QStringLiteral("&New"), panel1);
    bbNewZip_->setObjectName(QStringLiteral("bbNewZip"));
    bbCancel_ = new QPushButton(QStringLiteral("Cancel"), panel1);
    bbCancel_->setObjectName(QStringLiteral("bbCancel"));
    bbOK_ = new QPushButton(QStringLiteral("OK"), panel1);
    bbOK_->setObjectName(QStringLiteral("bbOK"));
    buttons->addWidget(bbNewZip_);
    buttons->addStretch();
    buttons->addWidget(bbCancel_);
    buttons->addWidget(bbOK_);
    gridLayout->addWidget(panel1);
    pageControl_->addTab(gridTab_, QStringLiteral("GridTab"));

    newZipTab_ = new QWidget;
    newZipTab_->setObjectName(QStringLiteral("NewZipTab"));
    auto* form = new QGridLayout(newZipTab_);
    zipEdit_ = new QLineEdit(newZipTab_);
    zipEdit_->setObjectName(QStringLiteral("ZipEdit"));
    cityEdit_ = new QLineEdit(newZipTab_);
    cityEdit_->setObjectName(QStringLiteral("CityEdit"));
    stateEdit_ = new QLineEdit(newZipTab_);
    stateEdit_->setObjectName(QStringLiteral("StateEdit"));
    islandLabel_ = BoldLabel(QStringLiteral("Island"), newZipTab_);
    islandLabel_->setObjectName(QStringLiteral("IslandLabel"));
    islandCombo_ = new QComboBox(newZipTab_);
    islandCombo_->setObjectName(QStringLiteral("IslandCombo"));
    form->addWidget(BoldLabel(QStringLiteral("Zip"), newZipTab_), 0, 0);
    form->addWidget(zipEdit_, 0, 1);
    form->addWidget(BoldLabel(QStringLiteral("City"), newZipTab_), 1, 0);
    form->addWidget(cityEdit_, 1, 1);
    form->addWidget(BoldLabel(QStringLiteral("State"), newZipTab_), 2, 0);
    form->addWidget(stateEdit_, 2, 1);
    form->addWidget(islandLabel_, 3, 0);
    form->addWidget(islandCombo_, 3, 1);
    bbCancelNewZip_ = new QPushButton(QStringLiteral("Cancel"), newZipTab_);
    bbCancelNewZip_->setObjectName(QStringLiteral("bbCancelNewZip"));
    bbOKNewZip_ = new QPushButton(QStringLiteral("OK"), newZipTab_);
    bbOKNewZip_->setObjectName(QStringLiteral("bbOKNewZip"));
    bbOKNewZip_->setDefault(true);
    auto* newButtons = new QHBoxLayout;
    newButtons->addStretch();
    newButtons->addWidget(bbCancelNewZip_);
    newButtons->addWidget(bbOKNewZip_);
    form->addLayout(newButtons, 4, 0, 1, 2);
    pageControl_->addTab(newZipTab_, QStringLiteral("NewZipTab"));
    pageControl_->setCurrentWidget(gridTab_);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(1300);
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });

    islandSDS_ = std::make_unique<TtvnSQLDataSet>();
    islandSDS_->SetName(QStringLiteral("IslandSDS"));
    islandSDS_->SetDatabaseName(databaseName_);
    islandSDS_->SetSQLText(QStringLiteral("select * from island"));

    // The data set's cursor and the grid's current row follow each other.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    model_->SetCurrentRow(current.row());
            });
    connect(model_, &TDataSetModel::CurrentRowChanged, this, [this](int row) {
        if (row >= 0 && grid_->currentIndex().row() != row)
            grid_->setCurrentIndex(titles_->index(row, std::max(0, grid_->currentIndex().column())));
    });
    connect(grid_, &QTableView::doubleClicked, this, [this] { ZipLookupGridDblClick(); });
    connect(bbOK_, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(bbCancel_, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(bbCancelNewZip_, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(bbNewZip_, &QPushButton::clicked, this, [this] { bbNewZipClick(); });
    connect(bbOKNewZip_, &QPushButton::clicked, this, [this] {
        try {
            bbOKNewZipClick();
        } catch (const EDatabaseError& e) {
            MessageDlg(e.Message(), mtError, mbOK);
        }
    });
    // The edits write what is typed into the new row.
    connect(zipEdit_, &QLineEdit::textChanged, this, [this](const QString& t) { WriteField(QStringLiteral("ZIP"), t); });
    connect(cityEdit_, &QLineEdit::textChanged, this, [this](const QString& t) { WriteField(QStringLiteral("CITY"), t); });
    connect(stateEdit_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int cursor = stateEdit_->cursorPosition();
            stateEdit_->setText(t.toUpper());
            stateEdit_->setCursorPosition(cursor);
            return;
        }
        WriteField(QStringLiteral("STATE"), t);
    });
    connect(islandCombo_, &QComboBox::activated, this,
            [this](int index) { WriteField(QStringLiteral("ISLAND_CODE"), islandCombo_->itemData(index).toString()); });

    setFocusProxy(grid_);
    ApplyColumns(DesignedColumns());
    FormCreate();
}

TZipLookupDlg::~TZipLookupDlg() {
    grid_->setModel(nullptr);
}

void TZipLookupDlg::FormCreate() {
    CurrentSearch.clear();
    if (!cityStateZip_.FindField(QStringLiteral("ISLAND_CODE"))) {
        islandLabel_->hide();
        islandCombo_->hide();
        islandCombo_->clear();
        return;
    }
    ApplyColumns(IslandColumns());
    if (!islandSDS_->Active())
        islandSDS_->Open();
    FillIslandCombo();
}

void TZipLookupDlg::FillIslandCombo() {
    islandCombo_->clear();
    islandSDS_->First();
    while (!islandSDS_->Eof()) {
        const QString code = islandSDS_->FieldByName(QStringLiteral("ISLAND_CODE"))->AsString();
        islandCombo_->addItem(code + QStringLiteral(" - ") +
                                  islandSDS_->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                              code);
        islandSDS_->Next();
    }
}

void TZipLookupDlg::ApplyColumns(const QStringList& columns) {
    QHeaderView* header = grid_->horizontalHeader();
    const int charWidth = std::max(1, QFontMetrics(grid_->font()).averageCharWidth());
    header->setMinimumSectionSize(charWidth);
    widths_.clear();
    for (int column = 0; column < titles_->columnCount(); ++column)
        header->setSectionHidden(column, true);
    int position = 0;
    for (const QString& entry : columns) {
        const QString field = GridColumnLineField(entry);
        const int column = model_->ColumnOfField(cityStateZip_.FindField(field));
        if (column < 0)
            continue;
        titles_->SetTitle(column, GridColumnLineTitle(entry).value_or(field));
        header->setSectionHidden(column, false);
        header->moveSection(header->visualIndex(column), position++);
        widths_[column] = GridColumnLineWidth(entry).value_or(0);
        header->resizeSection(column, widths_[column] * charWidth + 8);
    }
}

QStringList TZipLookupDlg::GridColumns() const {
    QHeaderView* header = grid_->horizontalHeader();
    QStringList columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        const TField* field = model_->FieldForColumn(column);
        columns << (field ? field->FieldName() : QString()) + u'\t' +
                       QString::number(widths_.value(column)) + u'\t' +
                       titles_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return columns;
}

void TZipLookupDlg::WriteField(const QString& fieldName, const QString& text) {
    if (!cityStateZip_.IsEditing())
        return;
    if (TField* field = cityStateZip_.FindField(fieldName))
        field->SetAsString(text);
}

bool TZipLookupDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        ZipLookupGridKeyDown(key->key(), key->modifiers());
        const QString text = key->text();
        if (!text.isEmpty() && text[0].isPrint()) {
            if (!ShortCut)
                ZipLookupGridKeyPress(text[0]);
            // The search is the grid's own; the view's built-in keyboard search would move elsewhere.
            return !ShortCut;
        }
    } else if (watched == grid_ && event->type() == QEvent::KeyRelease) {
        ZipLookupGridKeyUp();
    }
    return QDialog::eventFilter(watched, event);
}

void TZipLookupDlg::ZipLookupGridKeyDown(int /*key*/, Qt::KeyboardModifiers modifiers) {
    ShortCut = modifiers.testFlag(Qt::AltModifier);
}

void TZipLookupDlg::ZipLookupGridKeyPress(QChar key) {
    if (ShortCut)
        return;
    timer1_->stop();
    timer1_->start();
    CurrentSearch += key;
    cityStateZip_.FindNearest({CurrentSearch});
    if (isVisible() && !grid_->hasFocus())
        grid_->setFocus();
}

void TZipLookupDlg::Timer1Timer() {
    timer1_->stop();
    CurrentSearch.clear();
}

void TZipLookupDlg::ZipLookupGridDblClick() {
    bbOK_->click();
}

void TZipLookupDlg::bbNewZipClick() {
    zipEdit_->clear();
    cityEdit_->clear();
    stateEdit_->clear();
    pageControl_->setCurrentWidget(newZipTab_);
    zipEdit_->setFocus();
    cityStateZip_.Insert();
}

void TZipLookupDlg::bbOKNewZipClick() {
    if (!zipEdit_->text().isEmpty() && !cityEdit_->text().isEmpty() && !stateEdit_->text().isEmpty()) {
        done(mrOk);
        return;
    }
    setResult(mrNone);
    DatabaseError(QStringLiteral("All fields are required"));
}
