#pragma once
// The values of one delimited record, and the form a value takes when it is written.
//
// A value that begins with the qualifier runs to the qualifier that is followed (after blanks, except
// in a tab-delimited file) by the delimiter or the end of the record. Inside it a doubled qualifier
// stands for one qualifier (the form the filer writes), and a lone qualifier that closes nothing
// stays as it is (files written by other programs). A qualified value is taken whole, its blanks and
// line breaks included. A value without an opening qualifier runs to the next delimiter and loses its
// trailing blanks; leading blanks stay.
#include "components/ComponentsExport.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// Reads the value that starts at `pos` of `line` into `value` and returns the position after its
// delimiter (or the line's length). `qualifier` QChar(0) for none. Raises EImportExportError when a
// qualified value is never closed.
OSTRIVO_COMPONENTS_EXPORT qsizetype NextDelimitedValue(QStringView line, qsizetype pos, QChar delimiter, QChar qualifier, QString& value);
// Every value of the record from `pos` on; a delimiter at the very end is followed by one empty value.
OSTRIVO_COMPONENTS_EXPORT QStringList DelimitedValues(QStringView line, qsizetype pos, QChar delimiter, QChar qualifier);
// True when the record ends inside a qualified value: its line break belongs to the value, and the
// next line continues the record.
OSTRIVO_COMPONENTS_EXPORT bool EndsInsideQualifier(QStringView line, QChar delimiter, QChar qualifier);

// The value as the delimited format writes it: with a qualifier, each qualifier doubled; without one,
// the value itself. `holdsDelimiter` tells whether a value without qualifier holds the delimiter (it
// would split the record).
OSTRIVO_COMPONENTS_EXPORT QString CleanDelimitedValue(const QString& value, QChar delimiter, QChar qualifier, bool& holdsDelimiter);
