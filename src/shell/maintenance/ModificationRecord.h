#pragma once
// One schema modification: what it creates, alters, drops or runs, and (in a database's status table)
// whether it was done there.
#include "shell/ShellExport.h"

#include <QDateTime>
#include <QString>

struct OSTRIVO_SHELL_EXPORT TModificationRecord {
    int id = 0;
    QString description;
    QString entityType;   // TABLE, VIEW, TRIGGER, PROCEDURE, GENERATOR, INDEX, FIELD, DOMAIN, CONSTRAINT,
                          // FUNCTION, EXCEPTION, MESSAGE, SCRIPT, README
    QString entityName;   // TABLE.COLUMN for FIELD
    QString action;       // DROP, ADD, ALTER, EXECUTE, UPDATE, IGNORE, IO_DATA
    bool replaceIfExists = false;
    QString sqlStatement;
    bool requiresDataModelRebuild = false;
    QString group;
    bool optional = false;
};

// A record as a database's status table keeps it.
struct OSTRIVO_SHELL_EXPORT TModificationStatus {
    TModificationRecord record;
    bool completed = false;
    QDateTime attemptDate;
    QString messages;
};

// "T" and "F", as the status table stores flags.
inline QString FlagText(bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); }
inline bool FlagOf(const QString& text) { return text.trimmed().toUpper() == QStringLiteral("T"); }
