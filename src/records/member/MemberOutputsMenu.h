#pragma once
// The member screen's outputs: the "Reports" button's menu (member information, notes, work
// history, the previous year's annual statement, the payment history for a date range, the payment
// summary, the tax summary, letters, the PDF form and mail to the member) and the label. Each report
// goes through the report viewer filtered to the member; the payment history offers the user's last
// range again.
#include "records/RecordsExport.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QDate;
class QMenu;
class QToolButton;
class TORVUExpMemberForm;
struct TReportRequest;

class OSTRIVO_RECORDS_EXPORT TMemberOutputsMenu : public QObject {
    Q_OBJECT
public:
    explicit TMemberOutputsMenu(TORVUExpMemberForm& form);

    QToolButton* ReportsButton = nullptr;
    QMenu* ReportsMenu = nullptr;
    QAction* ReportButton = nullptr;
    QAction* bbNotesReport = nullptr;
    QAction* bbHistReport = nullptr;
    QAction* PrintAnnualHistory = nullptr;
    QAction* PrintBtn = nullptr;
    QAction* PreviewBtn = nullptr;
    QAction* bbTax = nullptr;
    QAction* LetterBtn = nullptr;
    QAction* PDFFormFill = nullptr;
    QAction* EmailBitBtn = nullptr;

    void IMHReportButtonClick();
    void IMHMemberNotesReportClick();
    void IMHbbHistReportClick();
    void IMHbbWrkHrsRptClick();
    void IMHPrintAnnualHistoryClick();
    void IMHPrintBtnClick();
    void IMHPreviewBtnClick();
    // The member's yearly tax statement dialog, opened by its class name.
    void IMHbbTaxClick();
    // "Letter Choices" on the member letters, then the chosen one merged for this member.
    void IMHLetterBtnClick();
    // The merge form's current letter merged for this member (preview); nothing without one.
    void IMHPrintLetter();
    // The merge form this screen made for its letters, freed as the screen closes.
    void FreeMergeFormWeMade();
    void IMHPDFFormFill();
    void IMHEmailBitBtnClick();
    void IMHLabelButtonClick();

    // The date-range prompt of the payment history; tests answer it. True on OK with the dates
    // (invalid: blank).
    using TRangePrompt = std::function<bool(QDate& start, QDate& end)>;
    static void SetRangePrompt(TRangePrompt prompt);

private:
    int Member() const;
    QPointer<QWidget> pdfForm_;
    void Run(const std::function<void()>& action);
    TORVUExpMemberForm& form_;
};
