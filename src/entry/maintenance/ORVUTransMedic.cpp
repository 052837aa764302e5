/*
 * Extends the transaction editor in two constructor layers, each adding grids and controls to
 * sheets that the layer below has already built. The new grids come from the inherited MakeGrid,
 * which ties each to its data set, and the repair command runs through the inherited Guarded.
 */
#include "entry/maintenance/ORVUTransMedic.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using dues::TTransMedicData;

TCustORVUTransMedicForm::TCustORVUTransMedicForm(QWidget* parent) : TCustTransMedicForm(parent) {
    QTableWidget* fees = MakeGrid(ChargesSheet, "WorkingFeeGrid", TTransMedicData::WorkingFee);
    // Relies on the base constructor having given the sheet a layout; the grid goes below what is
    // there.
    ChargesSheet->layout()->addWidget(fees);
    PaidThruCaption->setText(QStringLiteral("Paid thru data:. NOTE:  edits to member_payment_date will be overwritten by "
                                            "trigger.  Edit MPD_Override instead"));
}

TORVUTransMedicForm::TORVUTransMedicForm(QWidget* parent) : TCustORVUTransMedicForm(parent) {
    setWindowTitle(QStringLiteral("Trans Medic!"));
    // Blocks editing in the cells only.
    Grids[TTransMedicData::PaidThru]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QTableWidget* overrides = MakeGrid(PaymentsSheet, "PaidThruOverrideGrid", TTransMedicData::PaidThruOverride);
    PaymentsSheet->layout()->addWidget(new QLabel(QStringLiteral("Paid Thru Override"), PaymentsSheet));
    PaymentsSheet->layout()->addWidget(overrides);
    auto* repairs = new QWidget(PageControl);
    repairs->setObjectName(QStringLiteral("RepairSheet"));
    PageControl->addTab(repairs, QStringLiteral("Repair Processes"));
    FixFPButton = new QPushButton(QStringLiteral("Fix Change Member for FPs"), repairs);
    FixFPButton->setObjectName(QStringLiteral("FixFPButton"));
    auto* layout = new QVBoxLayout(repairs);
    layout->addWidget(FixFPButton);
    layout->addStretch(1);
    connect(FixFPButton, &QPushButton::clicked, this, [this] { Guarded([this] { FixFPButtonClick(); }); });
}

// Works on the database directly rather than on the transaction loaded in the form, so no
// transaction number is needed; the count returned is shown even when it is 0.
void TORVUTransMedicForm::FixFPButtonClick() {
    const int count = TTransMedicData::FixChangeMemberForFPs(Database());
    ShowMessage(QStringLiteral("Fix Count is: ") + QString::number(count));
}
