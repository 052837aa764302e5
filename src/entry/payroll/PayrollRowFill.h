#pragma once
// Fills a new payment row from its member, as "Insert New" needs it: the member's columns shown in
// the grid, the batch's employer, work period and default quantities, the member's job class, and
// the row's amounts. Basic months go only to the member's one basic-dues payment of the batch; a
// second row gets the note instead. Nothing is written until the row is saved.
#include "entry/EntryExport.h"

class TDatabase;
class TDataSet;
class TPayrollDeductionAmounts;
class TPayrollDeductionData;

class OSTRIVO_ENTRY_EXPORT TPayrollRowFill {
public:
    TPayrollRowFill(TDatabase& database, TPayrollDeductionData& data, TPayrollDeductionAmounts& amounts)
        : database_(database), data_(data), amounts_(amounts) {}

    // The current row must be being inserted. Raises "Problem Creating record" for a member that
    // cannot be read.
    void Fill(int memberTableID);
    // The member's columns of the current row (name, ids, status, paid-thru dates, credit), from a
    // member query of the screen's shape positioned on the member.
    static void CopyMemberColumns(TDataSet& member, TDataSet& row);

private:
    TDatabase& database_;
    TPayrollDeductionData& data_;
    TPayrollDeductionAmounts& amounts_;
};
