#pragma once
// What the two multi-select lookup controls share: the code-table settings, the lookup table (one the
// screen provides, or one the control makes from the settings and owns) and the list texts of its
// ticked rows.
#include "components/ComponentsExport.h"
#include "components/lookup/tvnLookupLists.h"
#include "components/lookup/tvnLookupTable.h"

#include <QString>
#include <QStringList>
#include <memory>

class TClientDataSet;
class TDataSet;

class OSTRIVO_COMPONENTS_EXPORT TtvnLookupTableHolder {
public:
    TtvnLookupTableHolder();
    ~TtvnLookupTableHolder();
    TtvnLookupTableHolder(const TtvnLookupTableHolder&) = delete;
    TtvnLookupTableHolder& operator=(const TtvnLookupTableHolder&) = delete;

    TtvnLookupTableSource Source;
    QString WhereAlias;
    // The grid columns ("FIELD<tab>WIDTH<tab>TITLE<tab>F"); filled when the table is made.
    QStringList Selected;

    // The lookup table: the provided one, else the made one (null before either exists).
    TDataSet* Table() const;
    // A table the screen provides (it must have the "Include" boolean field); null forgets it.
    void SetProvidedTable(TDataSet* table);
    TDataSet* ProvidedTable() const { return provided_; }
    // True when the holder made (and owns) the table.
    bool WeCreatedLookupTable() const { return created_ != nullptr; }

    // Opens the provided table (its origin tables are never written), or makes one from the
    // settings; returns it (null when there are no settings). `justCreated` tells the caller that the
    // table was made now.
    TDataSet* Open(bool* justCreated = nullptr);
    // Closes the table; a made one is freed.
    void CloseAndFree();

    // The column the control's text lists: the description for ldmDescription, else the key.
    QString DisplayFieldName() const;
    // The list texts over the table, opened first when needed.
    TtvnLookupTexts Texts();
    // The comma list of the display column's ticked values.
    QString IncludedText();

private:
    TDataSet* provided_ = nullptr;
    std::unique_ptr<TClientDataSet> created_;
};
