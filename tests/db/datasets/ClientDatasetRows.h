#pragma once
// Rows for the client data set tests: a provider holding a few members (ID, LAST_NAME, FIRST_NAME,
// CODE, SUB, NOTE), read the way the program's data sets read their packets, and a few readers.
#include "support/SqlTestPrinting.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacketProvider.h"

#include <QStringList>
#include <algorithm>
#include <memory>

inline std::unique_ptr<TMemoryPacketProvider> MemberRows() {
    auto p = std::make_unique<TMemoryPacketProvider>();
    p->Defs.Add("ID", TFieldType::ftInteger, 0, true);
    p->Defs.Add("LAST_NAME", TFieldType::ftString, 30);
    p->Defs.Add("FIRST_NAME", TFieldType::ftString, 20);
    p->Defs.Add("CODE", TFieldType::ftString, 5);
    p->Defs.Add("SUB", TFieldType::ftInteger);
    p->Defs.Add("NOTE", TFieldType::ftMemo);
    auto row = [](int id, const char* last, const char* first, const char* code, int sub) {
        return TRowValues{id, QString::fromLatin1(last), QString::fromLatin1(first), QString::fromLatin1(code), sub,
                          QStringLiteral("note %1").arg(id)};
    };
    p->Rows = {row(1, "Smith", "Anna", "A", 1), row(2, "jones", "Bob", "A", 2), row(3, "Brown", "Carl", "B", 1),
               row(4, "Smith", "Dora", "A", 1), row(5, "Adams", "Eve", "C", 1)};
    return p;
}

// One field over every visible record, in order; the cursor ends on the first record.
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

// Every visible record as "ID LAST_NAME FIRST_NAME", sorted, so that order does not matter.
inline QStringList Rows(TDataSet& ds) {
    QStringList out;
    ds.First();
    while (!ds.Eof()) {
        out << QStringLiteral("%1 %2 %3")
                   .arg(ds.FieldByName("ID")->AsString(), ds.FieldByName("LAST_NAME")->AsString(),
                        ds.FieldByName("FIRST_NAME")->AsString());
        ds.Next();
    }
    ds.First();
    std::sort(out.begin(), out.end());
    return out;
}
