#pragma once
// The small delimited-file routines that the remittance and member imports share: splitting one
// line, reading a whole file into a client data set by the fields' tags, and the fixed reading of a
// value as a field's type.
//
// Values are read in one fixed form, never by the user's locale: a point for decimals, no grouping
// (the reader takes one thousands comma off a money value itself), dates as MM/dd/yyyy or
// yyyy-MM-dd.
#include "components/ComponentsExport.h"

#include <QChar>
#include <QString>
#include <QStringList>

class TClientDataSet;
class TField;

// Splits one line into `list` (emptied first unless `merge`). With "," a value that begins with a
// double quote runs to the first double quote followed by a comma (or to the end of the line) and
// loses its enclosing quotes, so that it may hold commas; doubled quotes are not reduced. A line that
// ends in the delimiter has a last value that is empty (a blank without `trim`); an empty line gives
// none. With `merge` a value at a position the list already holds replaces it only when longer.
OSTRIVO_COMPONENTS_EXPORT bool ParseDelimitedLine(const QString& line, QStringList& list, QChar delimiter, bool trim,
                                                  bool merge);

// Reads the file into the data set, one record per line after the first `skipLines` (a blank line
// too). A field takes the value whose 0-based position is its Tag() (a negative tag takes none):
// trimmed, without one leading and one trailing quote or apostrophe with `stripQuotes`, and for a
// money field without its first "," and first "$" ("-" reads 0). An empty value, or one the field
// cannot take, leaves the field empty. The data set is created when it is not open (closed first
// with `closeFirst`, its fields keeping their tags) and its change log is off. Raises EImportExportError "Source file: <name> not
// found" or "Error opening source file, please check to make sure this file is not already open.".
OSTRIVO_COMPONENTS_EXPORT bool ImportDelimitedFile(const QString& fileName, TClientDataSet& dataSet, bool closeFirst,
                                                   int skipLines, QChar delimiter, bool stripQuotes);

// The lines of a text file (CR LF or LF ends a line; a last line without one counts), decoded as
// UTF-8 when the bytes are UTF-8 and otherwise in the Windows-1252 code page of the employers'
// files. False when the file cannot be opened.
OSTRIVO_COMPONENTS_EXPORT bool ReadDelimitedFileLines(const QString& fileName, QStringList& lines);

// Stores the text as the field's value in the fixed form above; false (the field unchanged) when it
// is not a value of the field's type or a text too long for the field.
OSTRIVO_COMPONENTS_EXPORT bool SetFieldFromImportText(TField& field, const QString& text);

// The text without its leading "0" characters.
OSTRIVO_COMPONENTS_EXPORT QString StripLeadingZeros(const QString& text);
