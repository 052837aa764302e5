#pragma once
// Small library helpers that the general routines build on: per-control flag bits kept in a
// component's Tag, two path helpers, and two replaceable application hooks (a folder test and a host
// ping) that the program installs at start-up.
//
// A component's Tag is a 32-bit signed integer held in the QObject property "Tag": the library's
// form bases declare it as a Q_PROPERTY, any other widget or component gets it as a dynamic property
// the first time it is set. Bits 0 to 30 are flags, each owned by the code that uses it; bit 31, the
// sign bit, is never used.
#include "framework/FrameworkExport.h"

#include <QString>
#include <functional>
#include <stdexcept>

class QObject;

class OSTRIVO_FRAMEWORK_EXPORT ELibUtilsError : public std::runtime_error {
public:
    explicit ELibUtilsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The Tag of a component; 0 when it has none (or for no component).
OSTRIVO_FRAMEWORK_EXPORT int ComponentTag(const QObject* component);
// Stores a component's Tag; nothing for no component.
OSTRIVO_FRAMEWORK_EXPORT void SetComponentTag(QObject* component, int tag);

// The value of a flag bit (2 to the power bit); a bit above 30 raises "Invalid bit".
OSTRIVO_FRAMEWORK_EXPORT int TagBitValue(unsigned bit);
// Adds the bit's value to the Tag unless the bit is already set; returns the value.
OSTRIVO_FRAMEWORK_EXPORT int SetComponentTagBit(QObject* component, unsigned bit);
// Subtracts the bit's value from the Tag when the bit is set; returns the value.
OSTRIVO_FRAMEWORK_EXPORT int ClearComponentTagBit(QObject* component, unsigned bit);
// True when the bit is set in the Tag.
OSTRIVO_FRAMEWORK_EXPORT bool ComponentTagBitIsSet(const QObject* component, unsigned bit);

// The path with the folder separator appended, unless it is empty or already ends in one. Paths here
// use "/" as their separator, so that is what is appended.
OSTRIVO_FRAMEWORK_EXPORT QString AddTrailingBackslash(const QString& path);
// The system's temporary folder (TMPDIR, else /tmp), ending in the folder separator.
OSTRIVO_FRAMEWORK_EXPORT QString GetTempFolderPath();

// The application hooks; empty until the program installs them.
using TLibDirectoryExistsHook = std::function<bool(const QString& folder)>;
using TLibPingHostHook = std::function<bool(const QString& host)>;
extern OSTRIVO_FRAMEWORK_EXPORT TLibDirectoryExistsHook OnLibDirectoryExists;
extern OSTRIVO_FRAMEWORK_EXPORT TLibPingHostHook OnLibPingHost;

// The answer of OnLibDirectoryExists when installed, else whether the path is a folder (symbolic
// links followed).
OSTRIVO_FRAMEWORK_EXPORT bool LibDirectoryExists(const QString& folder);
// The answer of OnLibPingHost; without the hook raises "Library issue: cannot call tvnLibUtils
// functions. Call TVN Support."
OSTRIVO_FRAMEWORK_EXPORT bool LibPingHost(const QString& host);
