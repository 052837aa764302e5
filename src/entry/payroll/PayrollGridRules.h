#pragma once
// What the payment grid shows, without a window: the columns a batch calls for with their titles and
// widths, the cell colours of a row, which columns sort, and the count and totals panel.
#include "entry/EntryExport.h"
#include "platform/data/Money.h"

#include <QString>
#include <functional>
#include <vector>

class TClientDataSet;
class TDataSet;
class TField;

struct OSTRIVO_ENTRY_EXPORT TPayrollGridColumn {
    const char* Field;
    const char* Title;  // title lines split at "~"
    int Width;          // in characters
};

// The shade of a grid cell; None leaves the grid's own.
enum class TPayrollCellShade { None, ButtonFace, Yellow, Aqua };

struct OSTRIVO_ENTRY_EXPORT TPayrollTotals {
    int Count = 0;
    TMoney Deductions;
    TMoney Charges;
    QString CountText = QStringLiteral("0");
    QString DeductionsText = QStringLiteral("$0.00");
    QString ChargesText;
};

class OSTRIVO_ENTRY_EXPORT TPayrollGridRules {
public:
    // The columns in their default order.
    static const std::vector<TPayrollGridColumn>& DefaultColumns();
    // The title of a column as the grid shows it (its two lines on one).
    static QString Title(const TPayrollGridColumn& column);

    // Titles and widths of the default columns, then which of them the batch shows. Run
    // whenever the rows are reopened. `displayWorkingDuesQty` is option "PRDDisplayWorkingDuesQty".
    static void ConfigureGridColumns(TDataSet& batch, TDataSet& rows, bool displayWorkingDuesQty);
    // A charge column is shown exactly when its charge has a description, which is its title.
    static void SetChargeColumn(TDataSet& rows, const QString& fieldName, const QString& title);

    // The shade of a cell of the current record (a grid reads it for each row it draws).
    static TPayrollCellShade CellShade(TDataSet& rows, const TField& field, TMoney subTotal);
    // The SubTotal column shows `subTotal` of the row drawn (which prices the current record), as
    // finalize counts it: a reopened row carries no stored subtotal.
    static void ShowComputedSubTotal(TDataSet& rows, std::function<TMoney()> subTotal);
    // A title click sorts by any column but a calculated one.
    static bool CanSort(const TField& field);

    // The title menu's operations; each is refused (false) for a calculated column.
    // Ascending by the field, or descending through an index named after it ("<field> desc").
    static bool SortRows(TClientDataSet& rows, const TField& field, bool descending);
    // Only the rows whose column shows a text beginning with `beginning` (ignoring case and the
    // surrounding blanks); an empty text drops the filter.
    static bool FilterRows(TDataSet& rows, const TField& field, const QString& beginning);
    static void DropFilter(TDataSet& rows);
    // An index over the fields the rows are sorted by now followed by the field (the field alone
    // when they are not sorted, or sorted by it already), named after its fields, made current.
    // Returns its name; empty when refused.
    static QString CreateIndex(TClientDataSet& rows, const TField& field);
    // The fields of the rows' current order: the index field names, or the named index's fields.
    static QString SortFields(const TClientDataSet& rows);

    // The count and the sums of TOTAL_DEDUCTION_AMOUNT and of the subtotals (`subTotal` prices the
    // current row); the cursor stays where it was.
    static TPayrollTotals Totals(TDataSet& rows, const std::function<TMoney()>& subTotal);
    // "$0.00" with thousands separators.
    static QString Dollars(TMoney amount);
};
