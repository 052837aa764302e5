#include "components/assistants/HeldApply.h"

#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ChangeRecord.h"
#include "platform/data/ClientDataSet.h"

namespace {

// Ends a successful apply before the data set takes its changes as accepted.
struct THeldChanges {};

// Passes every change to the data set's resolver and holds the end of a clean apply.
class THoldingResolver : public TUpdateResolver {
public:
    explicit THoldingResolver(TUpdateResolver& inner) : inner_(inner) {}
    void BeginApply(TClientDataSet& dataSet) override { inner_.BeginApply(dataSet); }
    void ResolveChange(TChangeRecord& change) override { inner_.ResolveChange(change); }
    void EndApply(TClientDataSet& dataSet, int errors, bool aborted) override {
        inner_.EndApply(dataSet, errors, aborted);
        if (errors == 0 && !aborted)
            throw THeldChanges{};
    }

private:
    TUpdateResolver& inner_;
};

// Puts the data set's own resolver back however the write ends.
class TResolverSwap {
public:
    TResolverSwap(TClientDataSet& dataSet, TUpdateResolver* replacement)
        : dataSet_(dataSet), original_(dataSet.Resolver()) {
        dataSet_.SetResolver(replacement);
    }
    ~TResolverSwap() { dataSet_.SetResolver(original_); }

private:
    TClientDataSet& dataSet_;
    TUpdateResolver* original_;
};

}  // namespace

THeldApply::~THeldApply() = default;

void THeldApply::Write(TClientDataSet& dataSet) {
    if (!dataSet.Active())
        return;
    dataSet.CheckBrowseMode();
    if (dataSet.ChangeCount() == 0)
        return;
    if (!dataSet.Resolver())
        DatabaseError(QStringLiteral("%1: no resolver to apply the changes").arg(dataSet.Name()));
    THoldingResolver holding(*dataSet.Resolver());
    TResolverSwap swap(dataSet, &holding);
    try {
        if (auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(&dataSet))
            sql->ApplyChanges(0, true);
        else if (dataSet.ApplyUpdates(0) > 0)
            DatabaseError(QStringLiteral("%1: the changes could not be applied").arg(dataSet.Name()));
    } catch (const THeldChanges&) {
        written_.push_back(&dataSet);
        return;
    }
    // Reaching here means the data set applied without ending through the resolver (nothing held).
    written_.push_back(&dataSet);
}

void THeldApply::Accept() {
    for (TClientDataSet* dataSet : written_)
        dataSet->MergeChangeLog();
    written_.clear();
}
