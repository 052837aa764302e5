/*
 * Shows what the cell colours of the unpaid charge grid mean, one table row for each flag. The
 * texts and the colours both come from static functions of TCustDuesActivityForm, so the legend
 * follows the grid when its rule changes. Only the list of flags and their columns is kept here,
 * in UnpaidColourMeanings, which the dialog's constructor turns into rows.
 */
#include "entry/payment/edition/PaymentLegendDlg.h"

#include "entry/payment/CustDuesActivityForm.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// The list is built on the first call and kept until the program ends, so the returned reference
// stays valid.
const std::vector<TUnpaidColourMeaning>& UnpaidColourMeanings() {
    // The flags the grid's colour rule knows, named as the charge's properties name them.
    static const std::vector<TUnpaidColourMeaning> meanings = [] {
        // The order here is the order of the legend's rows. A flag added to the grid's colour rule
        // needs an entry here, or the legend will not show it.
        const std::pair<int, const char*> flags[] = {{0x8000, ""}, {0x4, ""}, {0x20, ""}, {0x400, ""},
                                                     {0x1000, "PAID_THRU_DATE"}, {0x20000, "CHARGE_UNIT_COST"}};
        std::vector<TUnpaidColourMeaning> out;
        for (const auto& [flag, field] : flags) {
            const QString column = QString::fromLatin1(field);
            // A flag with several property names gets them joined by commas. The two flags tied to
            // a column also get a prefix: 0x1000 reads "Period: " and then its names, 0x20000
            // "Unit Cost: " and then its names.
            QString meaning = TCustDuesActivityForm::ChargePropertyNames(flag).join(QStringLiteral(", "));
            if (column == u"PAID_THRU_DATE")
                meaning = QStringLiteral("Period: ") + meaning;
            else if (column == u"CHARGE_UNIT_COST")
                meaning = QStringLiteral("Unit Cost: ") + meaning;
            out.push_back({flag, column, meaning});
        }
        return out;
    }();
    return meanings;
}

TPaymentLegendDlg::TPaymentLegendDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PaymentLegendDlg"));
    setWindowTitle(QStringLiteral("Color Legend"));
    auto* layout = new QVBoxLayout(this);
    Notebook1 = new QTabWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    PaymentFormLegend = new QTableWidget(0, 1, Notebook1);
    PaymentFormLegend->setObjectName(QStringLiteral("PaymentFormLegend"));
    PaymentFormLegend->setHorizontalHeaderLabels({QStringLiteral("Charges to Pay")});
    PaymentFormLegend->horizontalHeader()->setStretchLastSection(true);
    PaymentFormLegend->verticalHeader()->setVisible(false);
    PaymentFormLegend->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A selected row would be painted in the highlight colour and hide the colour it is there to
    // explain.
    PaymentFormLegend->setSelectionMode(QAbstractItemView::NoSelection);
    for (const TUnpaidColourMeaning& colour : UnpaidColourMeanings()) {
        const int row = PaymentFormLegend->rowCount();
        PaymentFormLegend->insertRow(row);
        auto* item = new QTableWidgetItem(colour.meaning);
        // Drawn by the grid's own rule, for a code with a period type.
        item->setBackground(TCustDuesActivityForm::UnpaidCellColour(colour.controlFlag, true, colour.field));
        // The text colour is fixed because the background is too; a palette with light text could
        // make the row unreadable.
        item->setForeground(Qt::black);
        PaymentFormLegend->setItem(row, 0, item);
    }
    PaymentFormLegend->resizeColumnsToContents();
    Notebook1->addTab(PaymentFormLegend, QStringLiteral("Payment Form"));
    layout->addWidget(Notebook1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(420, 300);
}

// The title must match the tab text exactly, including case. Without a match the current page
// stays and the result is false.
bool TPaymentLegendDlg::ShowPage(const QString& title) {
    for (int i = 0; i < Notebook1->count(); ++i)
        if (Notebook1->tabText(i) == title) {
            Notebook1->setCurrentIndex(i);
            return true;
        }
    return false;
}
