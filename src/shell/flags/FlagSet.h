#pragma once
// A FLAGS value taken apart into the named flags of a list, and put together again. Rows of many
// tables carry an integer FLAGS whose bits switch features on; a flag list names those bits (one or
// more bits per flag, "$" marking a hexadecimal value). The value's bits that no included flag
// accounts for are kept as they were, so editing the listed flags never loses a bit the list does not
// show (a split-charge bit while the paid-through flags are edited, or a bit of a newer release).
#include "shell/ShellExport.h"
#include "platform/data/ClientDataSet.h"

#include <QList>
#include <QString>
#include <stdexcept>

class TDataSet;

class OSTRIVO_SHELL_EXPORT EFlagError : public std::runtime_error {
public:
    explicit EFlagError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// A flag value as text: decimal, or hexadecimal after "$" ("$400" is 1024), of 32 bits. Raises
// EFlagError "'<text>' is not a valid integer value" otherwise.
OSTRIVO_SHELL_EXPORT int ParseFlagValue(const QString& text);

struct OSTRIVO_SHELL_EXPORT TFlagDefinition {
    QString FlagValue;
    QString Description;
    QString FlagTypeCode;  // empty for ordinary flags, "SPLIT" for split-charge flags
};

// The charge flags every charge screen offers.
OSTRIVO_SHELL_EXPORT const QList<TFlagDefinition>& BuiltInChargeFlags();

class OSTRIVO_SHELL_EXPORT TFlagSet {
public:
    TFlagSet();

    // Every known flag (FlagValue, Description, FlagTypeCode): the built-in list at first.
    TClientDataSet& LookupList() { return lookup_; }
    // The flags that make up the current value (FlagValue, Description), unique by value.
    TClientDataSet& Included() { return included_; }

    // Replaces the lookup list with the given flags, or with the rows of a data set that has the
    // fields FlagValue and Description (FlagTypeCode when it has one).
    void LoadFlags(const QList<TFlagDefinition>& flags);
    void LoadFrom(TDataSet& source);
    // Filters the lookup list: a text naming FLAGTYPECODE is a filter expression of its own, any other
    // text is the flag type to offer; empty offers every flag.
    void SetFilter(const QString& filter);

    // Integer to flags: every offered flag whose bits all lie in `value` is included; the rest of the
    // value's bits are kept.
    void Translate(int value);
    // The OR of the included flags.
    int IncludedSum();
    // The bits of the last translated value that no included flag accounted for.
    int KeptBits() const { return keptBits_; }
    bool Incomplete() const { return keptBits_ != 0; }
    // What the flags make: the included flags and the kept bits.
    int Value() { return IncludedSum() | keptBits_; }

    // Adds the lookup list's current flag; EFlagError "Already included" when a flag of that value is.
    void AddCurrentLookupFlag();
    // Removes the included list's current flag.
    void DeleteCurrentIncluded();

private:
    void Include(const QString& flagValue, const QString& description);
    bool IsIncluded(int value);

    TClientDataSet lookup_;
    TClientDataSet included_;
    int keptBits_ = 0;
};
