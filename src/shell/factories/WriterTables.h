#pragma once
// The one-row writers of the shell's factories: each a writer data set whose fields mirror the
// columns it writes, bound to the shell's connection.
#include "shell/ShellExport.h"
#include "db/writing/tvnSQLWriter.h"

#include <QDateTime>
#include <QString>
#include <initializer_list>

enum class TColumnKind { Integer, SmallInt, Text, DateTime, Money, Float, Memo };

struct OSTRIVO_SHELL_EXPORT TWriterColumn {
    const char* name;
    TColumnKind kind;
    int size = 0;
};

// Gives the writer its fields and its table on the connection named `databaseName`.
OSTRIVO_SHELL_EXPORT void DefineWriter(TtvnSQLWriterDataset& writer, const QString& name, const QString& table, const QString& databaseName,
                  std::initializer_list<TWriterColumn> columns);

// The writer's field of that name (raises for a name it lacks: a programming error).
OSTRIVO_SHELL_EXPORT TField* Column(TtvnSQLWriterDataset& writer, const char* name);

// The current date and time as the program writes times (without a zone).
OSTRIVO_SHELL_EXPORT QDateTime NowStamp();
// True for an invalid date-time or the zero day (30 December 1899).
OSTRIVO_SHELL_EXPORT bool IsZeroDateTime(const QDateTime& value);
