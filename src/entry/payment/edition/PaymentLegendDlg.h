#pragma once
// TPaymentLegendDlg: "Color Legend", what the colours of the payment screen's grids mean. Its page
// "Payment Form" lists the unpaid grid's colours, each drawn with the grid's own colour rule.
#include "entry/EntryExport.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <vector>

class QTabWidget;
class QTableWidget;

// One colour of the unpaid grid: the charge flag and the column it colours, and what it says.
struct OSTRIVO_ENTRY_EXPORT TUnpaidColourMeaning {
    int controlFlag;
    QString field;  // empty: every column
    QString meaning;
};

OSTRIVO_ENTRY_EXPORT const std::vector<TUnpaidColourMeaning>& UnpaidColourMeanings();

class OSTRIVO_ENTRY_EXPORT TPaymentLegendDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPaymentLegendDlg(QWidget* parent = nullptr);
    // Shows the page of that title (the pages are the notebook's).
    bool ShowPage(const QString& title);

    QTabWidget* Notebook1;
    QTableWidget* PaymentFormLegend;
};
