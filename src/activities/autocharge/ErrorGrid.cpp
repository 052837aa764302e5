#include "activities/autocharge/ErrorGrid.h"

#include "framework/genutil/GenUtilPrinting.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TErrorForm::TErrorForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("ErrorForm"));
    setWindowTitle(QStringLiteral("Error Grid"));
    auto* layout = new QVBoxLayout(this);
    ErrorGrid = new QTableWidget(0, 3, this);
    ErrorGrid->setObjectName(QStringLiteral("ErrorGrid"));
    ErrorGrid->setHorizontalHeaderLabels({QStringLiteral("Member_Name"), QStringLiteral("Member_ID"),
                                          QStringLiteral("Error_Message")});
    ErrorGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ErrorGrid->horizontalHeader()->setStretchLastSection(true);
    ErrorGrid->setColumnWidth(0, fontMetrics().averageCharWidth() * 25);
    layout->addWidget(ErrorGrid);
    auto* buttons = new QHBoxLayout;
    PrintButton = new QPushButton(QStringLiteral("Print"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(PrintButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintControlImage(ErrorGrid); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 360);
}

void TErrorForm::SetErrors(const std::vector<activities::TAutoChargeError>& errors) {
    ErrorGrid->setRowCount(static_cast<int>(errors.size()));
    int row = 0;
    for (const activities::TAutoChargeError& e : errors) {
        ErrorGrid->setItem(row, 0, new QTableWidgetItem(e.MemberName.left(75)));
        ErrorGrid->setItem(row, 1, new QTableWidgetItem(e.MemberID.left(11)));
        ErrorGrid->setItem(row, 2, new QTableWidgetItem(e.ErrorMessage.left(200)));
        ++row;
    }
}
