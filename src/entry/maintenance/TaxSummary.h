#pragma once
// "Tax Summary": a member's yearly dues statement "TaxStatement.mrw" for a tax year, through the
// main window's report writer (filtered to the member, the year and the items with an amount). The
// tax year runs from 1 January up to, not including, 1 January of the next year.
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QDate>

class QPushButton;
class QSpinBox;

struct OSTRIVO_ENTRY_EXPORT TTaxYearRange {
    QDate First;        // 1 January of the year
    QDate BeforeNext;   // 1 January of the next year, itself outside the year
};
OSTRIVO_ENTRY_EXPORT TTaxYearRange TaxYearRange(int year);

class OSTRIVO_ENTRY_EXPORT TORVUTaxSummaryDlg : public TScaledForm {
    Q_OBJECT
    // Set by the member screen, which opens the dialog by its class name.
    Q_PROPERTY(int fMemberTableID MEMBER fMemberTableID)
public:
    explicit TORVUTaxSummaryDlg(QWidget* parent = nullptr);

    int fMemberTableID = 0;
    QSpinBox* YearSpinEdit;
    QPushButton *OKBtn, *bbStatement;

    void bbStatementClick();
};

class OSTRIVO_ENTRY_EXPORT TTaxSummaryDlg : public TORVUTaxSummaryDlg {
    Q_OBJECT
public:
    explicit TTaxSummaryDlg(QWidget* parent = nullptr) : TORVUTaxSummaryDlg(parent) {}
};

// Shows the tax summary of the member modally.
OSTRIVO_ENTRY_EXPORT void ShowTaxSummary(int memberTableID);
