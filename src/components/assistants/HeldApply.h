#pragma once
// Writes a client data set's changes without accepting them yet: the changes go to the database
// through the data set's own resolver, but the data set keeps them as pending until Accept. Several
// data sets written in one database transaction are accepted only once the transaction committed,
// so that a later failure leaves every data set's changes pending for another try.
#include "components/ComponentsExport.h"

#include <vector>

class TClientDataSet;

class OSTRIVO_COMPONENTS_EXPORT THeldApply {
public:
    ~THeldApply();
    // Writes the data set's pending changes (for the program's SQL data sets through ApplyChanges, with
    // no error allowed); raises the first error, which leaves the data set's changes pending.
    void Write(TClientDataSet& dataSet);
    // Accepts the changes of every data set written (after the commit).
    void Accept();

private:
    std::vector<TClientDataSet*> written_;
};
