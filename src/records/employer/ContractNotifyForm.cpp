/*
 * Shows the contract notices of one month in a grid and prints the same list. The constructor
 * builds the controls, sets today's month and year, and only then connects the signals. From there
 * each change of month or year runs Refresh, which fills rows_ from the database and copies it
 * into the grid. Printing goes from ReportButtonClick to PrintTo and uses rows_ as last read,
 * without another query.
 */
#include "records/employer/ContractNotifyForm.h"

#include "records/controls/ClickGuard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

TContractNotifyForm::TContractNotifyForm(TDatabase& database, QWidget* parent, const QDate& today)
    : QDialog(parent), database_(database), today_(today) {
    setObjectName(QStringLiteral("ContractNotifyForm"));
    setWindowTitle(QStringLiteral("Contract Notification "));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    MonthCombo = new QComboBox(this);
    MonthCombo->setObjectName(QStringLiteral("MonthCombo"));
    MonthCombo->addItems(NotificationMonthNames());
    YearEdit = new QSpinBox(this);
    YearEdit->setObjectName(QStringLiteral("YearEdit"));
    YearEdit->setRange(today.year() - 1, 9999);
    YearEdit->setValue(today.year());
    // The inner line edit is read-only, so the year can be stepped but not typed, and no
    // half-typed year starts a query.
    if (auto* text = YearEdit->findChild<QLineEdit*>())
        text->setReadOnly(true);
    top->addWidget(new QLabel(QStringLiteral("Month:"), this));
    top->addWidget(MonthCombo);
    top->addWidget(new QLabel(QStringLiteral("Year:"), this));
    top->addWidget(YearEdit);
    top->addStretch();
    ReportButton = new QPushButton(QStringLiteral("Report"), this);
    ReportButton->setObjectName(QStringLiteral("ReportButton"));
    top->addWidget(ReportButton);
    layout->addLayout(top);
    Grid = new QTableWidget(0, 6, this);
    Grid->setObjectName(QStringLiteral("NotifyGrid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("EMP. CODE"), QStringLiteral("EMPLOYER NAME"), QStringLiteral("CONTRACT"),
                                     QStringLiteral("VARIANT "), QStringLiteral("EXPIRES"), QStringLiteral("NOTIFY")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    // Combo indexes start at 0 and months at 1, so March (3) selects item 2. This must stay above
    // the connections below, or the constructor would run the query an extra time.
    MonthCombo->setCurrentIndex(today.month() - 1);
    resize(640, 420);

    connect(MonthCombo, &QComboBox::currentIndexChanged, this, ShowingErrors([this] { Refresh(); }));
    connect(YearEdit, &QSpinBox::valueChanged, this, ShowingErrors([this] { Refresh(); }));
    connect(ReportButton, &QPushButton::clicked, this, ShowingErrors([this] { ReportButtonClick(); }));
    ShowingErrors([this] { Refresh(); })();
}

void TContractNotifyForm::Refresh() {
    // Both the rows and the grid are emptied first, so an early return or an exception from the
    // query leaves an empty list, not that of the month chosen before.
    rows_.clear();
    Grid->setRowCount(0);
    if (MonthCombo->currentIndex() < 0 || YearEdit->text().isEmpty())
        return;
    rows_ = ContractsForNotification(database_, MonthCombo->currentIndex() + 1, YearEdit->value());
    Grid->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        const TContractNotice& row = rows_[r];
        const QStringList cells{row.EmpCode, row.EmpName, row.ContractCode, row.VariantCode,
                                row.ExpireDate.toString(QStringLiteral("MM/dd/yyyy")), QString::number(row.NotifyWindow)};
        for (int c = 0; c < cells.size(); ++c)
            Grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    Grid->resizeColumnsToContents();
}

void TContractNotifyForm::PrintTo(QPagedPaintDevice& device) {
    // The current row is put back after printing, with the column going to 0. With no current row
    // the value is -1, which leaves the grid without a current cell.
    const int current = Grid->currentRow();
    PrintContractNotification(device, rows_, MonthCombo->currentText(), YearEdit->value(), today_);
    Grid->setCurrentCell(current, 0);
}

void TContractNotifyForm::ReportButtonClick() {
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // Full page mode puts the origin at the corner of the paper instead of the printable area,
    // which matters to a list laid out by positions in inches.
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Contracts Requiring Notification"));
    PrintTo(printer);
}
