#pragma once
// TContractNotifyForm ("Contract Notification "): the contracts needing notice in the chosen month and
// year, read again whenever the month or the year changes, and their printed list ("Report").
#include "records/RecordsExport.h"
#include "records/employer/ContractNotification.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QPagedPaintDevice;
class TDatabase;

class OSTRIVO_RECORDS_EXPORT TContractNotifyForm : public QDialog {
    Q_OBJECT
public:
    TContractNotifyForm(TDatabase& database, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

    QComboBox* MonthCombo;
    QSpinBox* YearEdit;
    QTableWidget* Grid;
    QPushButton* ReportButton;
    const std::vector<TContractNotice>& Rows() const { return rows_; }

    void Refresh();
    // Prints on the "Reports" printer; tests print to a PDF writer through PrintTo.
    void ReportButtonClick();
    void PrintTo(QPagedPaintDevice& device);

private:
    TDatabase& database_;
    QDate today_;
    std::vector<TContractNotice> rows_;
};
