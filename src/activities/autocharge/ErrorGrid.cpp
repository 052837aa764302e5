/*
 * Holds the failed members twice: in an in-memory data set, which the grid printer reads through a
 * data source, and in the table widget shown on screen. The constructor builds both with the same
 * three columns. SetErrors refills both from one list in the same order, so paper and screen
 * agree, and Print hands over only the data set.
 */
#include "activities/autocharge/ErrorGrid.h"

#include "components/printing/ComponentPrintHooks.h"
#include "components/printing/Prtgrid.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TErrorForm::TErrorForm(QWidget* parent)
    : TScaledForm(parent), rows_(std::make_unique<TClientDataSet>()), source_(std::make_unique<TDataSource>()) {
    // The sizes 75, 11 and 200 are the lengths SetErrors cuts its texts to; change them together.
    rows_->FieldDefs().Add(QStringLiteral("Member_Name"), TFieldType::ftString, 75);
    rows_->FieldDefs().Add(QStringLiteral("Member_ID"), TFieldType::ftString, 11);
    rows_->FieldDefs().Add(QStringLiteral("Error_Message"), TFieldType::ftString, 200);
    rows_->CreateDataSet();
    source_->SetDataSet(rows_.get());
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
    // An exception must not leave a Qt slot, so a failed print becomes a message and the form
    // stays open.
    connect(PrintButton, &QPushButton::clicked, this, [this] {
        try {
            Print();
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        }
    });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 360);
}

// The data source lets go of the rows while both objects still exist; the members are destroyed
// after this body.
TErrorForm::~TErrorForm() { source_->SetDataSet(nullptr); }

void TErrorForm::Print() {
    TPrintGrid grid;
    ConfigurePrintGrid1(grid);
    grid.SetGridDataSource(source_.get());
    grid.SetHeader(windowTitle());
    grid.SetPrompts(PrintPrompts);
    grid.PrintDialog();
    // The cursor goes back to the first row once the print dialog is done.
    rows_->First();
}

// Replaces the former rows; an empty list leaves both the grid and the data set empty.
void TErrorForm::SetErrors(const std::vector<activities::TAutoChargeError>& errors) {
    ErrorGrid->setRowCount(static_cast<int>(errors.size()));
    rows_->EmptyDataSet();
    int row = 0;
    for (const activities::TAutoChargeError& e : errors) {
        // Longer texts lose their end: of a 230-character message the first 200 are kept. The
        // table widget owns the items given to it.
        rows_->AppendRecord({e.MemberName.left(75), e.MemberID.left(11), e.ErrorMessage.left(200)});
        ErrorGrid->setItem(row, 0, new QTableWidgetItem(e.MemberName.left(75)));
        ErrorGrid->setItem(row, 1, new QTableWidgetItem(e.MemberID.left(11)));
        ErrorGrid->setItem(row, 2, new QTableWidgetItem(e.ErrorMessage.left(200)));
        ++row;
    }
}
