#pragma once
// The small prompts of the member and employer screens: the payment codes that tax statements
// include, and a new employer code.
#include "records/RecordsExport.h"

#include <QDialog>

class QTableWidget;
class TDatabase;

// "Select Payment Codes to Include": CHARGE_TYPE_ITEM's TAX_RELATED per code; "Select All" and
// "Un-Select All" change the rows in one database transaction.
class OSTRIVO_RECORDS_EXPORT TSelectCodesDlg : public QDialog {
    Q_OBJECT
public:
    TSelectCodesDlg(TDatabase& database, QWidget* parent = nullptr);
    QTableWidget* PayCodeGrid = nullptr;
    // Reads the codes again.
    void Reload();
    void SelectAll(bool include);

private:
    TDatabase& database_;
};

// Shows the payment-code dialog modally on the program's connection; its modal result.
OSTRIVO_RECORDS_EXPORT int ShowSelectCodesDialog();

// Asks for a new employer code (at most 35 characters; upper case when `UpperCaseOnly`), proposing
// `Code` when it is not empty. True, with the text in `Code`, when confirmed with OK; false leaves it.
OSTRIVO_RECORDS_EXPORT bool GetNewEmployerCode(QString& Code, bool UpperCaseOnly);
