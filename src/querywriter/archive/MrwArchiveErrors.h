#pragma once
// The failures of the report archive and its coder. Each carries its message; callers show it as it
// stands.
#include "querywriter/QuerywriterExport.h"

#include <QString>
#include <stdexcept>

#define OSTRIVO_MRW_ARCHIVE_ERROR(Name)                                                              \
    class OSTRIVO_QUERYWRITER_EXPORT Name : public std::runtime_error {                              \
    public:                                                                                          \
        explicit Name(const QString& message) : std::runtime_error(message.toStdString()) {}         \
        QString Message() const { return QString::fromStdString(what()); }                           \
    };

OSTRIVO_MRW_ARCHIVE_ERROR(EMRWCOMPINVALIDHEADER)
OSTRIVO_MRW_ARCHIVE_ERROR(EMRWCOMPUNRECOGNIZEDCOMPRESSIONMETHOD)
OSTRIVO_MRW_ARCHIVE_ERROR(EMRWCOMPBADCRC)
OSTRIVO_MRW_ARCHIVE_ERROR(EMRWCOMPENCRYPTED)
OSTRIVO_MRW_ARCHIVE_ERROR(EMRWCOMPINSUFFICIENTDISKSPACE)
OSTRIVO_MRW_ARCHIVE_ERROR(EMRWCOMPOPERATIONABORTED)
OSTRIVO_MRW_ARCHIVE_ERROR(ELZHBADDECODETABLE)
// A file of the archive or of the store could not be opened or read; its message names the file.
OSTRIVO_MRW_ARCHIVE_ERROR(EMrwArchiveFileError)
// Writing a file failed (disk full or write-protected); turned into the "Disk protected or full" texts.
OSTRIVO_MRW_ARCHIVE_ERROR(EMrwArchiveWriteError)

#undef OSTRIVO_MRW_ARCHIVE_ERROR
