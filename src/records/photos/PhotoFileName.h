#pragma once
// The base name of a record's picture file, taken from a field value of the record (the member
// screen uses the member id). The value becomes part of a path in the photo folder, so a value that
// could name a file elsewhere is refused: one holding a path separator ("/" or "\") or a NUL
// character, and "." and "..". An empty value names no picture either.
#include "records/RecordsExport.h"

#include <QString>

// True with the trimmed value in `baseName` when it may name a picture file; false (and `baseName`
// empty) when refused.
OSTRIVO_RECORDS_EXPORT bool PhotoFileBaseName(const QString& keyValue, QString& baseName);
