/*
 * Makes the program's lookup module reachable through Instance(): the constructor registers the
 * newest object, and the destructor clears the pointer only while it still names that object.
 */
#include "shell/lookup/LookupDataModule.h"

namespace {
TDMLookup* current = nullptr;
}

TDMLookup::TDMLookup(const QString& databaseName, QObject* owner) : TORVUExpDMLookup(databaseName, owner) {
    // Worksites are written back with the keys they are given.
    TTableListItem* worksite = Lookup(QStringLiteral("WorksiteDetailSDS")).TableList().Add(QStringLiteral("WORKSITE"));
    worksite->SetRandomIntegerKey(false);
    current = this;
}

TDMLookup::~TDMLookup() {
    if (current == this)
        current = nullptr;
}

TDMLookup* TDMLookup::Instance() { return current; }
