/*
 * Shows the basic local dues amounts in an editable grid and writes them back through amounts_.
 * Reload fills rows_, changed_ and the grid, whose row indexes must stay in step through every add
 * and delete. Edits only mark their row in changed_; PostEdits reads the marked rows back from the
 * cells and saves them, and done runs it before the dialog may close. filling_ is set while code
 * fills the cells.
 */
#include "entry/setup/charges/ORVUManageChargeAmountsDlg.h"

#include "dues/setup/charges/ChargeTypeEditor.h"
#include "db/connection/tvnDatabase.h"
#include "entry/arrears/EntryRunScreen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace dues;

namespace {
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
// Column numbers of the grid, in the order of the header labels; reordering one means reordering
// the other.
enum { cClass, cDescription, cDate, cAmount };
}  // namespace

TORVUManageChargeAmountsDlg::TORVUManageChargeAmountsDlg(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("ORVUManageChargeAmountsDlg"));
    setWindowTitle(QStringLiteral("Manage Charge Amounts"));
    amounts_ = std::make_unique<TBasicLocalDuesAmounts>(RunScreenData().Database());
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("BasicLocalDuesPage"));
    auto* pageLayout = new QVBoxLayout(page);
    AmountsGrid = new QTableWidget(0, 4, page);
    AmountsGrid->setObjectName(QStringLiteral("AmountsGrid"));
    AmountsGrid->setHorizontalHeaderLabels({QStringLiteral("Job Classification"), QStringLiteral("Job Class Description"),
                                            QStringLiteral("Effective Date"), QStringLiteral("Amount")});
    AmountsGrid->verticalHeader()->setVisible(false);
    AmountsGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    AmountsGrid->horizontalHeader()->setStretchLastSection(true);
    pageLayout->addWidget(AmountsGrid);
    Pages->addTab(page, QStringLiteral("Basic Local Dues Amounts"));
    layout->addWidget(Pages, 1);
    auto* buttons = new QHBoxLayout;
    AddButton = new QPushButton(QStringLiteral("Add"), this);
    AddButton->setObjectName(QStringLiteral("AddButton"));
    DeleteButton = new QPushButton(QStringLiteral("Delete"), this);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(AddButton);
    buttons->addWidget(DeleteButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    resize(620, 420);

    connect(AddButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { AddRow(); }); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { DeleteRow(); }); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(AmountsGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged also fires for cells the code sets, hence the filling_ test.
        if (!filling_ && item->row() < changed_.size())
            changed_[item->row()] = true;
    });
    // The classes must be loaded before the rows, because SetRow builds each combo from classes_.
    classes_ = amounts_->JobClasses();
    Reload();
}

TORVUManageChargeAmountsDlg::~TORVUManageChargeAmountsDlg() = default;

// Rereads the rows and drops edits not yet posted.
void TORVUManageChargeAmountsDlg::Reload() {
    rows_ = amounts_->Rows();
    changed_ = QList<bool>(rows_.size(), false);
    filling_ = true;
    AmountsGrid->setRowCount(0);
    AmountsGrid->setRowCount(rows_.size());
    for (int r = 0; r < rows_.size(); ++r)
        SetRow(r, rows_[r]);
    filling_ = false;
}

void TORVUManageChargeAmountsDlg::SetRow(int r, const TBasicLocalDuesRow& row) {
    auto* classes = new QComboBox(AmountsGrid);
    classes->addItem(QString());
    for (const auto& [code, description] : classes_)
        classes->addItem(code, description);
    // The index is set before the connect below, so showing the stored class does not mark the row
    // as changed.
    classes->setCurrentIndex(qMax(0, classes->findText(row.FormulaLookupValue)));
    AmountsGrid->setCellWidget(r, cClass, classes);
    auto* description = new QTableWidgetItem(row.JobClassDescription);
    description->setFlags(description->flags() & ~Qt::ItemIsEditable);
    AmountsGrid->setItem(r, cDescription, description);
    AmountsGrid->setItem(r, cDate, new QTableWidgetItem(row.EffectiveDate.toString(kDateFormat)));
    AmountsGrid->setItem(r, cAmount, new QTableWidgetItem(row.ConstantAmount));
    // Choosing a class shows its description at once.
    connect(classes, &QComboBox::currentIndexChanged, this, [this, classes, description] {
        description->setText(classes->currentData().toString());
        // The row is looked up through the item, as its number shifts when a row above is deleted:
        // the combo made in row 3 belongs to row 2 once row 0 is gone.
        const int row = AmountsGrid->row(description);
        if (row >= 0 && row < changed_.size())
            changed_[row] = true;
    });
}

void TORVUManageChargeAmountsDlg::AddRow() {
    rows_ << TBasicLocalDuesAmounts::NewRow();
    // A new row counts as changed from the start, so it is posted even if nobody edits it.
    changed_ << true;
    filling_ = true;
    AmountsGrid->setRowCount(rows_.size());
    SetRow(rows_.size() - 1, rows_.back());
    filling_ = false;
    AmountsGrid->setCurrentCell(rows_.size() - 1, cClass);
}

void TORVUManageChargeAmountsDlg::DeleteRow() {
    const int r = AmountsGrid->currentRow();
    if (r < 0 || r >= rows_.size())
        return;
    // The delete in the database comes first: if it throws, rows_, changed_ and the grid still
    // hold the row.
    amounts_->Delete(rows_[r]);
    rows_.removeAt(r);
    changed_.removeAt(r);
    AmountsGrid->removeRow(r);
}

bool TORVUManageChargeAmountsDlg::PostEdits() {
    for (int r = 0; r < rows_.size(); ++r) {
        if (!changed_[r])
            continue;
        // Edits go into a copy; rows_ takes it over only after Save has accepted it.
        TBasicLocalDuesRow row = rows_[r];
        if (auto* classes = qobject_cast<QComboBox*>(AmountsGrid->cellWidget(r, cClass)))
            row.FormulaLookupValue = classes->currentText();
        const QString date = AmountsGrid->item(r, cDate)->text().trimmed();
        // An empty date is stored as 01/01/1900. Text that does not fit the format, such as
        // 2024-01-05, gives an invalid date, which is refused before Save is called.
        row.EffectiveDate = date.isEmpty() ? QDate(1900, 1, 1) : QDate::fromString(date, kDateFormat);
        row.ConstantAmount = AmountsGrid->item(r, cAmount)->text();
        try {
            if (!row.EffectiveDate.isValid())
                throw EChargeSetupError(QStringLiteral("\"") + date + QStringLiteral("\" is not a date."));
            amounts_->Save(row);
        } catch (const EDuesError& e) {
            // The loop stops at the first refusal. With rows 0, 1 and 2 changed and row 1 refused,
            // row 0 is saved and unmarked, while 1 and 2 stay marked for the next try.
            AmountsGrid->setCurrentCell(r, cClass);
            MessageDlg(e.Message(), mtError, mbOK);
            return false;
        }
        rows_[r] = row;
        changed_[r] = false;
    }
    return true;
}

void TORVUManageChargeAmountsDlg::done(int result) {
    // Stays false if an exception cuts PostEdits short, so the dialog closes only after all marked
    // rows were saved.
    bool posted = false;
    ShowingRunErrors([&] { posted = PostEdits(); });
    if (posted)
        TScaledForm::done(result);
}
