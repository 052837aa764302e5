#include "db/datasets/tvnCustomClientDataset.h"

#include "db/access/NoBDELiteQuery.h"
#include "platform/data/DataSource.h"

#include <vector>

// Lifts one switch and the read-only flag for one coder operation; the destructor puts both back,
// so they return to what they were also when the operation raises.
class TtvnCustomClientDataset::CoderScope {
public:
    CoderScope(TtvnCustomClientDataset& dataSet, bool& switchFlag)
        : dataSet_(dataSet), switch_(switchFlag), savedSwitch_(switchFlag), savedReadOnly_(dataSet.ReadOnly()) {
        dataSet_.SetReadOnly(false);
        switch_ = true;
    }
    ~CoderScope() {
        switch_ = savedSwitch_;
        dataSet_.SetReadOnly(savedReadOnly_);
    }
    CoderScope(const CoderScope&) = delete;
    CoderScope& operator=(const CoderScope&) = delete;

private:
    TtvnCustomClientDataset& dataSet_;
    bool& switch_;
    bool savedSwitch_;
    bool savedReadOnly_;
};

TtvnCustomClientDataset::TtvnCustomClientDataset() = default;

TtvnCustomClientDataset::~TtvnCustomClientDataset() { DestroyingDataSet(); }

// --- refusal by switch: before the before-event, so a refused operation runs no handler

void TtvnCustomClientDataset::DoBeforeDelete() {
    if (!deleteOK_)
        Abort();
    TClientDataSet::DoBeforeDelete();
}

void TtvnCustomClientDataset::DoBeforeEdit() {
    if (!updateOK_)
        Abort();
    TClientDataSet::DoBeforeEdit();
}

void TtvnCustomClientDataset::DoBeforeInsert() {
    if (!insertOK_)
        Abort();
    TClientDataSet::DoBeforeInsert();
}

void TtvnCustomClientDataset::DoBeforeOpen() {
    TClientDataSet::DoBeforeOpen();
    if (DataSource())
        PacketRecords = 0;
}

// --- coder operations

void TtvnCustomClientDataset::CoderInsert() {
    CoderScope scope(*this, insertOK_);
    struct InCoderInsertFlag {
        bool& flag;
        bool saved;
        explicit InCoderInsertFlag(bool& f) : flag(f), saved(f) { flag = true; }
        ~InCoderInsertFlag() { flag = saved; }
    } inCoderInsert(InCoderInsert);
    Insert();
}

void TtvnCustomClientDataset::CoderEdit() {
    CoderScope scope(*this, updateOK_);
    Edit();
}

void TtvnCustomClientDataset::CoderDelete() {
    CoderScope scope(*this, deleteOK_);
    Delete();
}

void TtvnCustomClientDataset::CoderInsertRecord(const QVariantList& values) {
    CoderScope scope(*this, insertOK_);
    InsertRecord(values);
}

// --- ranges

void TtvnCustomClientDataset::tvnApplyRange() {
    // Leaves the key state the caller wrote the start values in; the key buffers keep them.
    CheckBrowseMode();
    EditRangeStart();
    struct KeyValue {
        TField* Field;
        QVariant Value;
    };
    std::vector<KeyValue> keys;
    for (int i = 0; i < IndexFieldCount(); ++i) {
        TField* field = IndexFields(i);
        QVariant value = field->Value();
        bool counted = KeyFieldCount >= 0 ? i < KeyFieldCount : value.isValid();
        if (counted)
            keys.push_back({field, value});
    }
    // Both ends are written, which marks each counted field as set in both key buffers.
    for (const KeyValue& k : keys)
        k.Field->SetValue(k.Value);
    SetRangeEnd();
    for (const KeyValue& k : keys)
        k.Field->SetValue(k.Value);
    ApplyRange();
}

// --- driver queries of descendants

void TtvnCustomClientDataset::SetQueryDefaultFields(TLiteQuery& query, bool value) {
    if (!value)
        return;
    query.CheckInactive();
    query.Fields().Clear();
    query.FieldDefs().Clear();
    query.FieldDefs().Updated = false;
}
