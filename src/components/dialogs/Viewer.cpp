/*
 * Shows a data set in a read-only grid with a navigator and prints the same rows on request. Grid,
 * navigator and print component all hang on the one DataSource1, so whoever opens the form
 * connects a data set there and all three follow it. The form deletes itself on closing, so it
 * must be created with new and not be used after that.
 */
#include "components/dialogs/Viewer.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "components/printing/ComponentPrintHooks.h"
#include "components/printing/Prtgrid.h"
#include "components/printing/tvnPrinterHelper.h"
#include "db/datasets/tvnDataSource.h"
#include "framework/scaling/DPIUtil.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TViewForm::TViewForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      DataSource1(new TtvnDataSource) {
    setObjectName(QStringLiteral("ViewForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(600, 400);
    Grid = new TtvnDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetReadOnly(true);
    Grid->SetDataSource(DataSource1);
    Grid->Loaded();
    Navigator = new TtvnDBNavigator(this);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->SetVisibleButtons(TtvnButtonSet{nbFirst, nbPrior, nbNext, nbLast});
    Navigator->SetDataSource(DataSource1);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    PrintButton = new QPushButton(QStringLiteral("Print"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintGrid1 = new TPrintGrid(this);
    // The print component is configured first and given its data source afterwards.
    ConfigurePrintGrid1(*PrintGrid1);
    PrintGrid1->SetGridDataSource(DataSource1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Navigator);
    buttons->addStretch(1);
    buttons->addWidget(PrintButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
    // Goes through close() rather than accept(), the same path as the title bar's close button,
    // and so triggers the deletion.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
    ScaleFormForScreen(this);
}

// The data source has no Qt parent and is deleted here, while its three users are children that
// live until after this body. Each must be detached first or it would keep a dangling pointer.
TViewForm::~TViewForm() {
    Grid->SetDataSource(nullptr);
    Navigator->SetDataSource(nullptr);
    PrintGrid1->SetGridDataSource(nullptr);
    delete DataSource1;
}

void TViewForm::PrintButtonClick() {
    // Exceptions must not escape from a handler called by Qt's event loop, so a printing failure
    // ends in a message and the form stays open.
    try {
        TtvnPrinterHelper().SetOrientation(2);
        PrintGrid1->PrintDialog();
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
}
