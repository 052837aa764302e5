#pragma once
// The list of schema modifications this release carries: the file "DATABASE_MODIFICATIONS.txt" of the
// schema folder, which the program reads when it runs. Each record creates or alters one object of the
// schema, with the statement as the schema had it when the record was added, so that a database
// created by an earlier build reaches the current schema by applying the records it has not done.
//
// The file: each record starts with a line
//   == ID | ENTITY TYPE | ENTITY NAME | ACTION | REPLACE | REBUILD | GROUP | OPTIONAL | DESCRIPTION
// (flags "T" or "F"), followed by its statement up to the next such line. Lines before the first
// record are comments.
//
// When the schema grows, MissingModifications gives the records to append (numbered after the last):
// new objects, columns added to tables, procedures and triggers whose text changed.
#include "shell/ShellExport.h"
#include "shell/maintenance/ModificationRecord.h"

#include <QList>
#include <QString>
#include <stdexcept>

class OSTRIVO_SHELL_EXPORT EModificationListError : public std::runtime_error {
public:
    explicit EModificationListError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

OSTRIVO_SHELL_EXPORT QList<TModificationRecord> ParseModificationList(const QString& text);
OSTRIVO_SHELL_EXPORT QString FormatModificationList(const QList<TModificationRecord>& records);

// The file of the schema folder (the build's, or OSTRIVO_SCHEMA_DIR).
OSTRIVO_SHELL_EXPORT QString ReleaseModificationListPath(const QString& schemaDir = {});
// The release's records; raises EModificationListError for a missing or malformed file, or identifiers
// that are not 1, 2, 3 ... in order.
OSTRIVO_SHELL_EXPORT QList<TModificationRecord> ReleaseModifications(const QString& schemaDir = {});

// The records the schema needs beyond `list`, numbered from the list's last identifier plus one.
OSTRIVO_SHELL_EXPORT QList<TModificationRecord> MissingModifications(const QList<TModificationRecord>& list, const QString& schemaDir = {});

// The column definitions of a CREATE TABLE statement by column name (upper case), in order.
OSTRIVO_SHELL_EXPORT QList<QPair<QString, QString>> TableColumnDefinitions(const QString& createTable);
