#pragma once
// The drawn preliminary journal of a payroll-deduction batch, printed line by line (Letter,
// landscape): a page header with the batch and the check amount, two heading lines whose columns
// follow the batch's settings (a column not shown moves the later ones left by its width), one line
// per payment row, and the totals block, which never starts with fewer than 5 lines left on a page.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

class TDataSet;
class TInchLinePrinter;
class TLinePrinterDevice;

// The batch's settings the journal reads.
struct OSTRIVO_ENTRY_EXPORT TJournalBatch {
    QString BatchCode;
    TMoney CheckAmount;
    bool DisplayHours = false, DisplayGross = false;
    bool IncludeBasicDues = false, IncludeWorkingDues = false, IncludeDBs = false;
    std::array<QString, 4> ChargeCodes;
};

// One payment row.
struct OSTRIVO_ENTRY_EXPORT TJournalRow {
    QString MemberID, MemberName;
    double Hours = 0;
    TMoney Gross;
    int BasicMonths = 0;
    TMoney CalcBasic, WorkingDues;
    int DBQty = 0;
    TMoney DBAmt;
    std::array<TMoney, 4> Charges{};
    TMoney SubTotal, Deduction;
};

class OSTRIVO_ENTRY_EXPORT TPayrollJournal {
public:
    static const QString kNoRecords;  // "No records to report."
    // The printable bottom of a page, in inches from the top.
    static constexpr double kPageBottom = 8.0;

    virtual ~TPayrollJournal() = default;
    // A charge code over two heading lines: short codes on line 2 only; longer ones split at their
    // first blank, or in the middle with "-" (line 2 then at most 8 characters).
    static void SplitChargeHeading(const QString& code, QString& line1, QString& line2);
    // The batch's settings and rows, read from the screen's data sets (the rows' cursor is kept).
    static TJournalBatch BatchOf(TDataSet& batch);

    // Start offset of the column positions (given 0 or 0.2).
    virtual double ColumnStartOffset(double offset) { return offset; }
    // Called after the totals block.
    virtual void AfterTotals(TInchLinePrinter& printer) { (void)printer; }

    // Prints the journal on the device; the page count is found by a first pass.
    void Print(TLinePrinterDevice& device, const TJournalBatch& batch, const std::vector<TJournalRow>& rows,
               const QDate& printed);

private:
    void Layout(TInchLinePrinter& printer, const TJournalBatch& batch, const std::vector<TJournalRow>& rows,
                const QDate& printed, int pages);
    void PageHeader(TInchLinePrinter& printer, const TJournalBatch& batch, const QDate& printed, int pages);
    void Row(TInchLinePrinter& printer, const TJournalBatch& batch, const TJournalRow& row);
    static int LinesLeft(const TInchLinePrinter& printer);
};
