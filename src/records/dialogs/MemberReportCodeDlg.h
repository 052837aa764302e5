#pragma once
// "Edit Member Report Codes": every report code with a box ticked where the member has it. Letters
// typed in the grid find the code (see TypeAheadSearch.h), Enter or space ticks; OK writes the
// member's MEMBER_CODE rows that changed, in one database transaction.
#include "records/RecordsExport.h"
#include "platform/data/ClientDataSet.h"
#include "records/dialogs/TypeAheadSearch.h"

#include <QDialog>
#include <memory>

class QTableWidget;
class TDatabase;

class OSTRIVO_RECORDS_EXPORT TMemberReportCodeDlg : public QDialog {
    Q_OBJECT
public:
    TMemberReportCodeDlg(TDatabase& database, int memberTableID, QWidget* parent = nullptr,
                         std::unique_ptr<ITypeAheadTimer> timer = MakeQtTypeAheadTimer());

    // The codes (CATEGORY_CODE, DESCRIPTION, IS_PRESENT, WAS_PRESENT) in code order.
    TClientDataSet ReportCodeSDS;
    QTableWidget* CodeGrid = nullptr;
    TTypeAheadSearch& Search() { return *search_; }

    // Writes the changed codes (all or none); the rows written.
    int WriteChanges();
    // The grid shows the rows as they are.
    void ShowRows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDatabase& database_;
    int memberTableID_;
    std::unique_ptr<TTypeAheadSearch> search_;
};

// Opens the dialog on the member and writes the changes at OK; true when something was written.
OSTRIVO_RECORDS_EXPORT bool EditMemberReportCodes(TDatabase& database, int memberTableID, const QString& memberName,
                                                  QWidget* parent);
