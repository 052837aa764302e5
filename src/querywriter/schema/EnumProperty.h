/*
 * Holds the body of EnumOf, which PersistentObject.h only declares; sources calling it include
 * this header. An identifier EnumFromName does not accept raises EmpqError with its line.
 */
#pragma once
// Enumerations in property lines, by their identifiers.
#include "querywriter/schema/PersistentObject.h"
#include "querywriter/vocabulary/EnumNames.h"
#include "querywriter/vocabulary/mpqTypes.h"

template <class E>
E EnumOf(const TTextProperty& property) {
    E value{};
    if (!EnumFromName(IdentifierOf(property), value))
        throw EmpqError(QStringLiteral("Error: %1 is no value of %2 (line %3)")
                            .arg(property.value.text, property.name)
                            .arg(property.line));
    return value;
}
