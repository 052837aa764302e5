#pragma once
// The one lookup data module of the program, made at start-up once the form registry exists.
#include "shell/ShellExport.h"
#include "db/connection/ProgramDatabaseName.h"
#include "shell/lookup/ORVUEXPLookupDataModule.h"

class OSTRIVO_SHELL_EXPORT TDMLookup : public TORVUExpDMLookup {
    Q_OBJECT
public:
    explicit TDMLookup(const QString& databaseName = ProgramDatabaseName(), QObject* owner = nullptr);

    // The module while it exists; null before start-up made it and after it was destroyed.
    static TDMLookup* Instance();
    ~TDMLookup() override;
};
