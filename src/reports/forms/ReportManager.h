#pragma once
// The report manager the program opens ("Standard &Reports...", the referral reports, the automatic
// report batches). Its built-in reports and criteria sheets come with the standard reports; until
// then it is the catalogue window with the leaf's own answers.
#include "reports/ReportsExport.h"
#include "reports/forms/CustReportManager.h"

class OSTRIVO_REPORTS_EXPORT TReportManagerForm : public TCustomReportManagerForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportManagerForm(QWidget* parent = nullptr);

    bool DirectoryReportsAllowed() override { return false; }
    // "YEARLY.MRW" (any case) is the standard folder's, unchecked; every other name as the catalogue's.
    QString GetReportFileName(const QString& fileName) override;
    bool IsAdminUser() override { return true; }

protected:
    // The window offers no batch group of its own: saved batches run through the automatic report
    // batches.
    void FormShow() override;
};
