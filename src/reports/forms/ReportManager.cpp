#include "reports/forms/ReportManager.h"

TReportManagerForm::TReportManagerForm(QWidget* parent) : TCustomReportManagerForm(parent) {
    setObjectName(QStringLiteral("ReportManagerForm"));
}

QString TReportManagerForm::GetReportFileName(const QString& fileName) {
    if (fileName.compare(QLatin1String("YEARLY.MRW"), Qt::CaseInsensitive) == 0)
        return StandardReportDirectory + fileName;
    return TCustomReportManagerForm::GetReportFileName(fileName);
}
