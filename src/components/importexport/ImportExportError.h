#pragma once
// The error of the text import and export: a message for the person.
#include "components/ComponentsExport.h"

#include <QString>
#include <stdexcept>

class OSTRIVO_COMPONENTS_EXPORT EImportExportError : public std::runtime_error {
public:
    explicit EImportExportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// An error of one record of an imported file, its message beginning "Line N of FILE".
class OSTRIVO_COMPONENTS_EXPORT EImportLineError : public EImportExportError {
public:
    using EImportExportError::EImportExportError;
};
