#pragma once
// "Tax Statements": the yearly tax summary of dues paid, for one member or all, from the quick report
// "TaxStatement.mrw" of the report folders, filtered to the year (and the member, or the items with
// an amount and an address) and previewed or printed through the main window.
#include "framework/forms/tvnScaledForm.h"
#include "reports/ReportsExport.h"

#include <QDate>

class QPushButton;
class QSpinBox;
class TCustomMainForm;
class TtvnDBLookupDlg;
class TtvnRadioGroup;

class OSTRIVO_REPORTS_EXPORT TCustTaxForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustTaxForm(QWidget* parent = nullptr);

    QSpinBox* YearEdit;
    TtvnRadioGroup* rgTarget;  // "Single Member" 0, "All Members" 1
    QPushButton *bbPreview, *bbPrint, *bbClose;
    TtvnDBLookupDlg* MemberSearchDlg;
    int TargetMemberTableID = 0;

    // The year of the date 365 days before `today`.
    static int DefaultTaxYear(const QDate& today);
    // The date bounds of a tax year as the report's filter takes them ("01/01/2024", "12/31/2024").
    static QStringList TaxYearBounds(int year);
    // "Please contact Tessaline for an updated version of the tax summary report." and the folder.
    static QString UpdateMessage(const QString& standardFolder);

    void bbPreviewClick();
    void bbPrintClick();

protected:
    // The year's filter on the loaded report's "transaction_date"; false when the report has none.
    virtual bool SetTaxYearFilter(TCustomMainForm& main);

private:
    // Opens, filters and shows or prints the statement; false when nothing was shown or printed.
    bool RunStatement(bool preview);
};
