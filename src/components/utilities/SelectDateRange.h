#pragma once
// The date range prompt: two date pickers, "Thru" between them.
#include "framework/forms/tvnScaledForm.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QPushButton;

class TSelectDateRangeDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TSelectDateRangeDlg(QWidget* parent = nullptr);

    QLabel* CaptionLabel;
    QDateEdit* StartDate;
    QDateEdit* EndDate;
    QPushButton* OKButton;
    QPushButton* CancelButton;
};

// True on OK, with the chosen dates; the dates stay as they were otherwise. A non-empty caption
// replaces the prompt "Select Date Range to be included:".
bool SelectDateRange(QDate& startDate, QDate& endDate, const QString& caption = QString());
