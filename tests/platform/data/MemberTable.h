#pragma once
// A small in-memory member table for the data-set tests: ID, LAST_NAME, FIRST_NAME, DUES, JOINED.
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"

#include <QDate>
#include <QStringList>
#include <memory>

struct MemberRow {
    int id;
    const char* last;
    const char* first;
    const char* dues;  // nullptr = NULL
    QDate joined;
};

inline void DefineMemberFields(TFieldDefs& defs) {
    defs.Clear();
    defs.Add("ID", TFieldType::ftInteger, 0, true);
    defs.Add("LAST_NAME", TFieldType::ftString, 30);
    defs.Add("FIRST_NAME", TFieldType::ftString, 20);
    defs.Add("DUES", TFieldType::ftBCD, 4);
    defs.Add("JOINED", TFieldType::ftDate);
}

inline TRowValues MemberValues(const MemberRow& r) {
    return TRowValues{r.id, r.last ? QVariant(QString::fromUtf8(r.last)) : QVariant(),
                      r.first ? QVariant(QString::fromUtf8(r.first)) : QVariant(),
                      r.dues ? QVariant::fromValue(*TMoney::Parse(QString::fromLatin1(r.dues))) : QVariant(),
                      r.joined.isValid() ? QVariant(r.joined) : QVariant()};
}

inline const std::vector<MemberRow>& SampleMembers() {
    static const std::vector<MemberRow> rows = {
        {1, "Smith", "Anna", "12.50", QDate(2019, 3, 1)},
        {2, "jones", "Bob", "7.25", QDate(2020, 1, 15)},
        {3, "Brown", "Carl", nullptr, QDate()},
        {4, "Smith", "Dora", "30.00", QDate(2018, 6, 30)},
        {5, "Adams", "Eve", "12.50", QDate(2021, 11, 2)},
    };
    return rows;
}

// An open in-memory data set holding `rows`, with an empty change log.
inline std::unique_ptr<TClientDataSet> MakeMembers(const std::vector<MemberRow>& rows = SampleMembers()) {
    auto ds = std::make_unique<TClientDataSet>();
    ds->SetName("Members");
    DefineMemberFields(ds->FieldDefs());
    ds->CreateDataSet();
    for (const MemberRow& r : rows)
        ds->AppendRecord(MemberValues(r));
    ds->MergeChangeLog();
    ds->First();
    return ds;
}

// The values of one field over all visible records, in order (the cursor is left on the first).
inline QStringList Column(TDataSet& ds, const QString& field) {
    QStringList out;
    ds.First();
    while (!ds.Eof()) {
        out << ds.FieldByName(field)->AsString();
        ds.Next();
    }
    ds.First();
    return out;
}

// A provider over `count` generated rows of five columns.
inline std::unique_ptr<TMemoryPacketProvider> MakeLargeProvider(int count) {
    auto p = std::make_unique<TMemoryPacketProvider>();
    p->Defs.Add("ID", TFieldType::ftInteger);
    p->Defs.Add("NAME", TFieldType::ftString, 40);
    p->Defs.Add("CITY", TFieldType::ftString, 30);
    p->Defs.Add("AMOUNT", TFieldType::ftBCD, 4);
    p->Defs.Add("SINCE", TFieldType::ftDate);
    p->Rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        p->Rows.push_back(TRowValues{i + 1, QStringLiteral("Name %1").arg(count - i), QStringLiteral("City %1").arg(i % 97),
                                     QVariant::fromValue(TMoney::FromCents(i % 10000)), QDate(2000, 1, 1).addDays(i % 9000)});
    return p;
}
