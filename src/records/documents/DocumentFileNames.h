#pragma once
// The names documents are stored under: the cleaning of a proposed name, the prefix taken from the
// record a document belongs to, and the two ways a taken name is made free (shortening with a number
// for names a person proposes, name_1 ... name_10 for files handed in by other parts of the program).
#include "records/RecordsExport.h"

#include <QString>
#include <optional>

class TDataSet;

namespace records::documents {

// The longest file name a document row holds, extension included.
inline constexpr int kDefaultFileNameLength = 64;

// `text` without the characters no file name may hold (" * / : < > ? \ | and every control character,
// NUL included), cut to `maxLength` characters. "." and ".." name folders, not files: they give "".
OSTRIVO_RECORDS_EXPORT QString CleanDocumentFileName(const QString& text, int maxLength);

// What the record a document belongs to adds in front of proposed names.
struct OSTRIVO_RECORDS_EXPORT TDocumentNamePrefixSource {
    const TDataSet* master = nullptr;  // the record; fields it lacks are skipped
    QString keyFieldName;              // the document table's owner key (MEMBER_TABLE_ID, ...)
    int tag = 0;                       // 134: member documents named by last name and card number
    bool skipPrefix = false;           // member documents without a prefix
    int fileNameLength = kDefaultFileNameLength;
};
OSTRIVO_RECORDS_EXPORT QString DocumentNamePrefix(const TDocumentNamePrefixSource& source);

// A name (without extension) that is free in `storagePath` for a file ending in `extension`: the
// value itself when free (or when the folder does not exist yet), else the value shortened as far as
// needed for "_n" to fit within `fileNameLength` with the extension, numbered with the first free n.
OSTRIVO_RECORDS_EXPORT QString UniqueDocumentFileName(const QString& storagePath, bool directoryPresent,
                                                      const QString& value, const QString& extension,
                                                      int fileNameLength);

// The first free name among `fileName`, base_1.ext ... base_10.ext in `folder`; nothing when all
// eleven are taken.
OSTRIVO_RECORDS_EXPORT std::optional<QString> FreeStoredFileName(const QString& folder, const QString& fileName);

// `folder` with a trailing separator (empty stays empty).
OSTRIVO_RECORDS_EXPORT QString WithTrailingSeparator(const QString& folder);

} // namespace records::documents
