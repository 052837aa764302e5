#pragma once
// "Color Legend": what the colours of the referral grids mean, one page per grid.
#include "records/RecordsExport.h"

#include <QDialog>

class QStackedWidget;

class OSTRIVO_RECORDS_EXPORT TReferralLegendDlg : public QDialog {
    Q_OBJECT
public:
    explicit TReferralLegendDlg(QWidget* parent = nullptr);
    // One page per grid; "Registration History Grid" explains the registration and activity colours.
    QStackedWidget* Notebook1 = nullptr;
    void ShowPage(const QString& name);
};
