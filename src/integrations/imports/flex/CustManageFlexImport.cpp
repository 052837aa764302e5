#include "integrations/imports/flex/CustManageFlexImport.h"

#include "db/connection/tvnDatabase.h"
#include "integrations/imports/ImportScreenSupport.h"
#include "integrations/imports/flex/FlexImportRun.h"
#include "integrations/imports/flex/FlexSpecificationStore.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using importscreen::Guarded;
using importscreen::RequireDatabase;

QPushButton* Button(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    return button;
}

QString CellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

}  // namespace

TCustManageFlexImportForm::TCustManageFlexImportForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("CustManageFlexImportForm"));
    setWindowTitle(QStringLiteral("Manage Imports"));
    auto* layout = new QVBoxLayout(this);
    SpecificationGrid = new QTableWidget(0, 6, this);
    SpecificationGrid->setObjectName(QStringLiteral("SpecificationGrid"));
    SpecificationGrid->setHorizontalHeaderLabels({QStringLiteral("Import Name"), QStringLiteral("Skip Line Count"),
                                                  QStringLiteral("Delimitor"), QStringLiteral("Allow New Member"),
                                                  QStringLiteral("Default Employer"), QStringLiteral("Default Local")});
    SpecificationGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    SpecificationGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(SpecificationGrid, 1);
    auto* specButtons = new QHBoxLayout;
    SpecInsertButton = Button(this, specButtons, "SpecInsertButton", "Insert");
    SpecDeleteButton = Button(this, specButtons, "SpecDeleteButton", "Delete");
    SpecPostButton = Button(this, specButtons, "SpecPostButton", "Post");
    SpecCancelButton = Button(this, specButtons, "SpecCancelButton", "Cancel");
    specButtons->addStretch();
    layout->addLayout(specButtons);

    DetailGrid = new QTableWidget(0, 3, this);
    DetailGrid->setObjectName(QStringLiteral("DetailGrid"));
    DetailGrid->setHorizontalHeaderLabels(
            {QStringLiteral("Import Name"), QStringLiteral("Field Position"), QStringLiteral("Target Field Name")});
    DetailGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DetailGrid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DetailGrid, 1);
    auto* detailButtons = new QHBoxLayout;
    DetailInsertButton = Button(this, detailButtons, "DetailInsertButton", "Insert");
    DetailDeleteButton = Button(this, detailButtons, "DetailDeleteButton", "Delete");
    DetailPostButton = Button(this, detailButtons, "DetailPostButton", "Post");
    detailButtons->addStretch();
    layout->addLayout(detailButtons);
    resize(720, 520);

    connect(SpecificationGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            Guarded([this] { ShowDetails(); });
    });
    connect(SpecInsertButton, &QPushButton::clicked, this, [this] { InsertSpecification(); });
    connect(SpecDeleteButton, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteSpecification(); }); });
    connect(SpecPostButton, &QPushButton::clicked, this, [this] { Guarded([this] { PostSpecification(); }); });
    connect(SpecCancelButton, &QPushButton::clicked, this, [this] { Guarded([this] { Refresh(); }); });
    connect(DetailInsertButton, &QPushButton::clicked, this, [this] { InsertDetail(); });
    connect(DetailDeleteButton, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteDetail(); }); });
    connect(DetailPostButton, &QPushButton::clicked, this, [this] { Guarded([this] { PostDetail(); }); });
}

void TCustManageFlexImportForm::FormShow() {
    TScaledForm::FormShow();
    Guarded([this] { Refresh(); });
}

QString TCustManageFlexImportForm::CurrentName() const {
    const QTableWidgetItem* item = SpecificationGrid->item(SpecificationGrid->currentRow(), 0);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void TCustManageFlexImportForm::Refresh() {
    const QString current = CurrentName();
    const auto rows = TFlexSpecificationStore(RequireDatabase()).Specifications();
    const QSignalBlocker blocker(SpecificationGrid);
    SpecificationGrid->setRowCount(int(rows.size()));
    int currentRow = rows.empty() ? -1 : 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        const TFlexSpecificationRow& row = rows[std::size_t(i)];
        auto* name = new QTableWidgetItem(row.ImportName);
        name->setData(Qt::UserRole, row.ImportName);
        SpecificationGrid->setItem(i, 0, name);
        SpecificationGrid->setItem(i, 1, new QTableWidgetItem(QString::number(row.SkipLineCount)));
        SpecificationGrid->setItem(i, 2, new QTableWidgetItem(row.Delimitor));
        auto* allow = new QTableWidgetItem;
        allow->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        allow->setCheckState(row.AllowNewMember ? Qt::Checked : Qt::Unchecked);
        SpecificationGrid->setItem(i, 3, allow);
        SpecificationGrid->setItem(i, 4, new QTableWidgetItem(row.DefaultEmployerCode));
        SpecificationGrid->setItem(i, 5, new QTableWidgetItem(row.DefaultLocalCode));
        if (row.ImportName == current)
            currentRow = i;
    }
    SpecificationGrid->setCurrentCell(currentRow, 0);
    ShowDetails();
}

void TCustManageFlexImportForm::ShowDetails() {
    DetailGrid->setRowCount(0);
    const QString name = CurrentName();
    if (name.isEmpty())
        return;
    const auto rows = TFlexSpecificationStore(RequireDatabase()).Details(name);
    DetailGrid->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        auto* owner = new QTableWidgetItem(name);
        owner->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        owner->setData(Qt::UserRole, rows[std::size_t(i)].FieldPosition);
        DetailGrid->setItem(i, 0, owner);
        DetailGrid->setItem(i, 1, new QTableWidgetItem(QString::number(rows[std::size_t(i)].FieldPosition)));
        auto* target = new QComboBox(DetailGrid);
        target->addItems(FlexImportTargetNames());
        target->setCurrentText(rows[std::size_t(i)].TargetFieldName);
        DetailGrid->setCellWidget(i, 2, target);
    }
}

void TCustManageFlexImportForm::InsertSpecification() {
    const int row = SpecificationGrid->rowCount();
    SpecificationGrid->insertRow(row);
    SpecificationGrid->setItem(row, 0, new QTableWidgetItem);
    auto* allow = new QTableWidgetItem;
    allow->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    allow->setCheckState(Qt::Unchecked);
    SpecificationGrid->setItem(row, 3, allow);
    SpecificationGrid->setCurrentCell(row, 0);
}

void TCustManageFlexImportForm::PostSpecification() {
    const int row = SpecificationGrid->currentRow();
    if (row < 0)
        return;
    TFlexSpecificationRow spec;
    spec.ImportName = CellText(SpecificationGrid, row, 0);
    bool number = true;
    const QString skip = CellText(SpecificationGrid, row, 1);
    spec.SkipLineCount = skip.isEmpty() ? 0 : skip.toInt(&number);
    if (!number || spec.SkipLineCount < 0)
        DatabaseError(QStringLiteral("Skip Line Count must be a whole number."));
    spec.Delimitor = SpecificationGrid->item(row, 2) ? SpecificationGrid->item(row, 2)->text() : QString();
    spec.AllowNewMember = SpecificationGrid->item(row, 3) && SpecificationGrid->item(row, 3)->checkState() == Qt::Checked;
    spec.DefaultEmployerCode = CellText(SpecificationGrid, row, 4);
    spec.DefaultLocalCode = CellText(SpecificationGrid, row, 5);
    TFlexSpecificationStore(RequireDatabase()).SaveSpecification(spec, CurrentName());
    SpecificationGrid->item(row, 0)->setData(Qt::UserRole, spec.ImportName);
    Refresh();
}

void TCustManageFlexImportForm::DeleteSpecification() {
    const QString name = CurrentName();
    if (name.isEmpty()) {
        Refresh();
        return;
    }
    if (MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, TMsgDlgButtons(mbOK) | mbCancel) != mrOk)
        return;
    TFlexSpecificationStore(RequireDatabase()).DeleteSpecification(name);
    Refresh();
}

void TCustManageFlexImportForm::InsertDetail() {
    const QString name = CurrentName();
    if (name.isEmpty())
        return;
    const int row = DetailGrid->rowCount();
    DetailGrid->insertRow(row);
    auto* owner = new QTableWidgetItem(name);
    owner->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    owner->setData(Qt::UserRole, -1);
    DetailGrid->setItem(row, 0, owner);
    DetailGrid->setItem(row, 1, new QTableWidgetItem);
    auto* target = new QComboBox(DetailGrid);
    target->addItems(FlexImportTargetNames());
    DetailGrid->setCellWidget(row, 2, target);
    DetailGrid->setCurrentCell(row, 1);
}

void TCustManageFlexImportForm::PostDetail() {
    const int row = DetailGrid->currentRow();
    if (row < 0 || !DetailGrid->item(row, 0))
        return;
    TFlexDetailRow detail;
    bool number = false;
    detail.FieldPosition = CellText(DetailGrid, row, 1).toInt(&number);
    if (!number)
        DatabaseError(QStringLiteral("Field Position must be a whole number."));
    if (auto* target = qobject_cast<QComboBox*>(DetailGrid->cellWidget(row, 2)))
        detail.TargetFieldName = target->currentText();
    TFlexSpecificationStore(RequireDatabase())
            .SaveDetail(CurrentName(), detail, DetailGrid->item(row, 0)->data(Qt::UserRole).toInt());
    ShowDetails();
}

void TCustManageFlexImportForm::DeleteDetail() {
    const int row = DetailGrid->currentRow();
    if (row < 0 || !DetailGrid->item(row, 0))
        return;
    const int position = DetailGrid->item(row, 0)->data(Qt::UserRole).toInt();
    if (position >= 0)
        TFlexSpecificationStore(RequireDatabase()).DeleteDetail(CurrentName(), position);
    ShowDetails();
}

TManageFlexImportForm::TManageFlexImportForm(QWidget* parent) : TCustManageFlexImportForm(parent) {
    setObjectName(QStringLiteral("ManageFlexImportForm"));
}
