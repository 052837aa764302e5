#pragma once
// The file work under the document manager: copies that can be watched and aborted, the desktop
// trash in place of deleting for good, and the comparison that decides whether a move may point a
// document at a file already in the destination.
#include "records/RecordsExport.h"

#include <QString>
#include <functional>

namespace records::documents {

// Told the bytes copied so far and the size; returning false aborts the copy.
using TCopyProgress = std::function<bool(qint64 done, qint64 total)>;

enum class TCopyOutcome { Copied, Aborted, Failed };

// Copies `source` to `target` (which must not exist yet). An aborted or failed copy leaves no part of
// the target behind; `error` then says why.
OSTRIVO_RECORDS_EXPORT TCopyOutcome CopyDocumentFile(const QString& source, const QString& target,
                                                     const TCopyProgress& progress, QString* error = nullptr);

// Sends a file to the desktop trash. False, with the file where it was, when it cannot go there.
OSTRIVO_RECORDS_EXPORT bool MoveDocumentToTrash(const QString& path, QString* error = nullptr);

// True when `path`, with "..", "." and symbolic links resolved, lies inside `folder` (resolved the
// same way). A path that does not exist yet is resolved through its folder. An empty folder holds
// nothing.
OSTRIVO_RECORDS_EXPORT bool LiesInsideFolder(const QString& path, const QString& folder);

// True when both files exist and hold the same bytes.
OSTRIVO_RECORDS_EXPORT bool SameFileContents(const QString& first, const QString& second);

} // namespace records::documents
