#pragma once
// The update-audit hook of the member screen: installed on each audited data set, it runs while the
// data set writes a changed row (inserted and deleted rows are not audited here) and hands every
// changed field, with its old and new value as text, to the hidden audit. The table is the data
// set's first origin table. The hook sits between the data set and its writer, so the audit rows are
// gathered exactly for the rows written.
#include "records/RecordsExport.h"
#include "platform/data/ChangeRecord.h"

#include <QString>
#include <functional>

class TtvnCustomSQLDataset;

// table, field, old value, new value
using TAuditFieldChange = std::function<void(const QString&, const QString&, const QString&, const QString&)>;

class OSTRIVO_RECORDS_EXPORT TMemberAuditHook : public TUpdateResolver {
public:
    // Puts itself in front of the data set's writer until it is destroyed.
    TMemberAuditHook(TtvnCustomSQLDataset& dataSet, TAuditFieldChange audit);
    ~TMemberAuditHook() override;

    void BeginApply(TClientDataSet& dataSet) override { inner_->BeginApply(dataSet); }
    void ResolveChange(TChangeRecord& change) override;
    void EndApply(TClientDataSet& dataSet, int errors, bool aborted) override {
        inner_->EndApply(dataSet, errors, aborted);
    }

    // A value as the audit keeps it: a date or date-time as the date alone in the short date format,
    // money with two decimals, anything else as its plain text, NULL as empty text.
    static QString AuditText(const QVariant& value);

private:
    TtvnCustomSQLDataset& dataSet_;
    TUpdateResolver* inner_;
    TAuditFieldChange audit_;
};
