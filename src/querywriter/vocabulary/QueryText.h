#pragma once
// The saved component text of a query document, made the same whatever wrote it: the properties that
// bind a document to its run-time surroundings are dropped, and page measures always carry a decimal.
#include "querywriter/QuerywriterExport.h"

#include <QStringList>

// Drops the property lines DataModel, DataQuery, Preview, DisplayParams and every *Font.Charset;
// lines that only hold those words inside a text (a caption, a memo) stay. Before the first
// "object TmpqQuery" line, whole-number page margins and sizes and label measures get ".0".
OSTRIVO_QUERYWRITER_EXPORT void NormalizeQueryText(QStringList& lines);
