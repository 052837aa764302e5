#pragma once
// The date range prompt: two date pickers, "Thru" between them.
#include "components/ComponentsExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QPushButton;

class OSTRIVO_COMPONENTS_EXPORT TSelectDateRangeDlg : public TScaledForm {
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
OSTRIVO_COMPONENTS_EXPORT bool SelectDateRange(QDate& startDate, QDate& endDate, const QString& caption = QString());
