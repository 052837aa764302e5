#pragma once
// The association service's remittance records as a record set: QeraStarCDS (its columns made by
// DefineQeraStarColumns, ordered by lname, fname) written from the reply's "records" array, one
// record per member of the array, matched by the key "id". Making the record set empties the records;
// freeing it leaves them open.
#include "entry/EntryExport.h"
#include "components/json/BaseJsonDataSet.h"

class TClientDataSet;

// The columns of QeraStarCDS: the service's pairs as text of the service's lengths, the integer key
// "id" and the validation's "error" (hidden in grids).
OSTRIVO_ENTRY_EXPORT void DefineQeraStarColumns(TClientDataSet& records);

class OSTRIVO_ENTRY_EXPORT TJsonQeraStar : public TBaseJsonDataSet {
public:
    explicit TJsonQeraStar(TClientDataSet& records);
    TClientDataSet& Cds() const { return records_; }

private:
    TClientDataSet& records_;
};
