#pragma once
// What the lookup table editor needs of a lookup combo: the table it looks values up in and its
// column list ("FIELD<tab>WIDTH<tab>TITLE" per column, as grids keep it). Lookup combos implement it;
// screens find the lookup combo under the mouse through it.
#include "components/ComponentsExport.h"

#include <QStringList>

class TDataSet;

class OSTRIVO_COMPONENTS_EXPORT ItvnLookupCombo {
public:
    virtual ~ItvnLookupCombo() = default;
    virtual TDataSet* LookupTable() const = 0;
    virtual QStringList Selected() const = 0;
};
