/*
 * Shows a data set in a grid with a navigator below it, both bound to one data source that the
 * form creates and owns. The caller reaches that source through the form and attaches a data set
 * to it; grid and navigator then work on the same records. OK just accepts, while Cancel first
 * abandons a pending edit and then rejects. The destructor has to unbind both controls before the
 * source goes.
 */
#include "components/dialogs/DetailEditForm.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "db/datasets/tvnDataSource.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The data source is made without a parent, so Qt does not delete it; the destructor does.
TDetailEditForm::TDetailEditForm(QWidget* parent) : TScaledForm(parent), detailSource_(new TtvnDataSource) {
    setObjectName(QStringLiteral("DetailEditForm"));
    setWindowTitle(QStringLiteral("View Details"));
    resize(487, 313);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // With its tab bar hidden, the single page looks like a plain panel.
    pages_->tabBar()->hide();
    auto* page = new QWidget(pages_);
    page->setObjectName(QStringLiteral("Default"));
    pages_->addTab(page, QStringLiteral("Default"));
    detailGrid_ = new TtvnDBGrid(page);
    detailGrid_->setObjectName(QStringLiteral("DetailGrid"));
    detailGrid_->SetDataSource(detailSource_);
    // Each entry has three parts separated by tabs, beginning with the field name and ending with
    // the heading: ITEM_QUANTITY is headed "Quantity".
    detailGrid_->SetSelected({QStringLiteral("DESCRIPTION\t30\tCharge Description"),
                              QStringLiteral("ITEM_QUANTITY\t9\tQuantity"), QStringLiteral("ITEM_AMOUNT\t12\tAmount")});
    detailGrid_->Loaded();
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(detailGrid_);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("BottomPanel"));
    detailNavigator_ = new TtvnDBNavigator(bottom);
    detailNavigator_->setObjectName(QStringLiteral("DetailNavigator"));
    detailNavigator_->SetDataSource(detailSource_);
    okBtn_ = new QPushButton(QStringLiteral("OK"), bottom);
    okBtn_->setObjectName(QStringLiteral("OkBtn"));
    okBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), bottom);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addWidget(detailNavigator_);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(okBtn_);
    bottomLayout->addWidget(cancelBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(bottom);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    // The edit is dropped before reject(), so the data set has already left its edit state when
    // the dialog closes.
    connect(cancelBtn_, &QPushButton::clicked, this, [this] {
        CancelBtnClick();
        reject();
    });
}

// The grid and navigator are child widgets, which the base class destroys only after this body has
// run. They are detached first so that neither is left pointing at the deleted source.
TDetailEditForm::~TDetailEditForm() {
    detailGrid_->SetDataSource(nullptr);
    detailNavigator_->SetDataSource(nullptr);
    delete detailSource_;
}

// Does nothing when no data set is attached or none of its records is being edited. It does not
// close the form, so code may call it separately.
void TDetailEditForm::CancelBtnClick() {
    if (TDataSet* dataSet = detailSource_->DataSet(); dataSet && dataSet->IsEditing())
        dataSet->Cancel();
}
