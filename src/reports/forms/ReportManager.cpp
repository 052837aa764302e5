#include "reports/forms/ReportManager.h"

#include <QGroupBox>

TReportManagerForm::TReportManagerForm(QWidget* parent) : TCustomReportManagerForm(parent) {
    setObjectName(QStringLiteral("ReportManagerForm"));
    BatchGroup->setVisible(false);
}

void TReportManagerForm::FormShow() {
    TCustomReportManagerForm::FormShow();
    // After the role's rights are applied, which may show controls again.
    BatchGroup->setVisible(false);
}

QString TReportManagerForm::GetReportFileName(const QString& fileName) {
    if (fileName.compare(QLatin1String("YEARLY.MRW"), Qt::CaseInsensitive) == 0)
        return StandardReportDirectory + fileName;
    return TCustomReportManagerForm::GetReportFileName(fileName);
}
