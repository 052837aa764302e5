#pragma once
// Handing a document to the desktop's program for it, for files a person asked to see (an import's
// error file): where the desktop has no program for it, a message says where the file is, so that
// the person can open it by hand rather than seeing nothing.
#include "framework/FrameworkExport.h"

#include <QString>

OSTRIVO_FRAMEWORK_EXPORT void OpenDocumentOrSayWhere(const QString& file);
