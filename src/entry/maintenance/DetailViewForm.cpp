/*
 * Shows the data set attached to DataSource1 in a read-only grid. The source is made before the
 * grid is bound to it, and the caller supplies the data set afterwards.
 */
#include "entry/maintenance/DetailViewForm.h"

#include "components/grid/tvnDBGrid.h"
#include "db/datasets/tvnDataSource.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDetailViewForm::TDetailViewForm(QWidget* parent) : TScaledForm(parent), DataSource1(new TtvnDataSource) {
    setObjectName(QStringLiteral("DetailViewForm"));
    setWindowTitle(QStringLiteral("View Details"));
    DetailGrid = new TtvnDBGrid(this);
    DetailGrid->setObjectName(QStringLiteral("DetailGrid"));
    DetailGrid->SetReadOnly(true);
    DetailGrid->SetDataSource(DataSource1);
    DetailGrid->Loaded();
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DetailGrid, 1);
    layout->addLayout(buttons);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

// The grid is a child widget, destroyed only after this body by the base class, so it must let go
// of the source before the source, which has no parent, is deleted.
TDetailViewForm::~TDetailViewForm() {
    DetailGrid->SetDataSource(nullptr);
    delete DataSource1;
}
