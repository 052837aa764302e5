/*
 * Builds one record in a single call and makes its description from type and name: "TABLE" and
 * "NOTE" give "TABLE NOTE".
 */
#pragma once
// Modification records built for a test.
#include "shell/maintenance/ModificationRecord.h"

inline TModificationRecord Mod(int id, const QString& type, const QString& name, const QString& action, const QString& sql,
                               bool replace = false) {
    TModificationRecord r;
    r.id = id;
    r.entityType = type;
    r.entityName = name;
    r.action = action;
    r.sqlStatement = sql;
    r.replaceIfExists = replace;
    r.description = type + u' ' + name;
    return r;
}
