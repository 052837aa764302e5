/*
 * Keeps one lookup table for a control, either lent by the screen or made on demand from Source,
 * and hands it to the list routines. A provided table takes precedence in Table and Open, even
 * when a made one exists. Only the made one is owned, so CloseAndFree closes whichever is current
 * but frees just that one.
 */
#include "components/lookup/tvnLookupTableHolder.h"

#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"

TtvnLookupTableHolder::TtvnLookupTableHolder() = default;
TtvnLookupTableHolder::~TtvnLookupTableHolder() = default;

TDataSet* TtvnLookupTableHolder::Table() const { return provided_ ? provided_ : created_.get(); }

void TtvnLookupTableHolder::SetProvidedTable(TDataSet* table) { provided_ = table; }

TDataSet* TtvnLookupTableHolder::Open(bool* justCreated) {
    if (justCreated)
        *justCreated = false;
    if (provided_) {
        if (auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(provided_)) {
            // InitTables is called only for an empty table list, so that the loop below has
            // entries to mark; the marks are set before the data set opens.
            if (sql->TableList().Count() == 0)
                sql->InitTables();
            for (int i = 0; i < sql->TableList().Count(); ++i)
                sql->TableList().Items(i)->IgnoreTable = true;
        }
        provided_->Open();
        return provided_;
    }
    // A table made earlier is reopened, not rebuilt, so changes to Source take effect only after
    // CloseAndFree.
    if (created_) {
        created_->Open();
        return created_.get();
    }
    created_ = CreateLookupTable(Source, Selected);
    if (created_ && justCreated)
        *justCreated = true;
    return created_.get();
}

void TtvnLookupTableHolder::CloseAndFree() {
    if (TDataSet* table = Table())
        table->Close();
    created_.reset();
}

QString TtvnLookupTableHolder::DisplayFieldName() const {
    return Source.DisplayMode == ldmDescription && !Source.DescriptionFieldName.isEmpty() ? Source.DescriptionFieldName
                                                                                          : Source.KeyFieldName;
}

TtvnLookupTexts TtvnLookupTableHolder::Texts() {
    TtvnLookupTexts texts;
    texts.Table = Table() && Table()->Active() ? Table() : Open();
    texts.KeyFieldName = Source.KeyFieldName;
    texts.WhereAlias = WhereAlias;
    // Open gives null when the settings are all empty; the error is raised here because the list
    // routines take the table by reference.
    if (!texts.Table)
        throw EDatabaseError(QStringLiteral("GetListFromDataset requires an active dataset."));
    return texts;
}

QString TtvnLookupTableHolder::IncludedText() {
    TtvnLookupTexts texts = Texts();
    return GetListFromDataset(*texts.Table, IncludeFieldName(), DisplayFieldName(), true, QStringLiteral(","));
}
