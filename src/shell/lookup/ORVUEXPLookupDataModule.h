#pragma once
// The edition's lookups: the tree-node and system-council code tables, the active job classes with
// their current rate, and the political divisions of one division type, country and state.
#include "shell/ShellExport.h"
#include "db/connection/ProgramDatabaseName.h"
#include "shell/lookup/CustLookupDataModule.h"

class OSTRIVO_SHELL_EXPORT TORVUExpDMLookup : public TCustDMLookup {
    Q_OBJECT
public:
    explicit TORVUExpDMLookup(const QString& databaseName = ProgramDatabaseName(), QObject* owner = nullptr);
};
