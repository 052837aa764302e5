#pragma once
// The option catalogue: every option item that the product, union edition, edition and leaf layers of
// the option form declare, as data: name, data type, kind, factory default, group and flags, plus the
// value sets and ranges of the enumerated and bounded options. The form layers declare their items
// from it; every screen reads them by name through the option accessor.
//
// Where a layer re-declares an item of a layer below it (to change its default), the catalogue holds
// both declarations in layer order: the last one is the item's effective declaration.
#include "shell/ShellExport.h"
#include "framework/options/tvnOptionsNoForm.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

enum TOptionLayer { olProduct, olUnionEdition, olEdition, olLeaf };

enum TOptionFlag : unsigned {
    ofHidden = 0x1,      // no control on the option screen: read and written by code only
    ofNotAudited = 0x2,  // changes write no audit row
    ofFolder = 0x4,      // names a folder that must exist (validated)
    ofMayBeBlank = 0x8,  // with ofFolder: an empty value passes
    ofSecret = 0x10,     // a password or key: masked, never logged, personal value kept owner-only
};

struct OSTRIVO_SHELL_EXPORT TOptionDeclaration {
    TOptionLayer layer;
    const char* name;
    TtvnOptionDataType dataType;
    TtvnOptionType kind;
    const char* factoryDefault;
    const char* group;  // empty: no group (no personal value)
    unsigned flags;

    QString Name() const { return QString::fromLatin1(name); }
    QString FactoryDefault() const { return QString::fromLatin1(factoryDefault); }
    QString Group() const { return QString::fromLatin1(group); }
    bool Has(TOptionFlag flag) const { return (flags & flag) != 0; }
};

// Every declaration, layer by layer.
OSTRIVO_SHELL_EXPORT std::span<const TOptionDeclaration> OptionCatalogue();
// The last declaration of the name (compared without regard to case), or null.
OSTRIVO_SHELL_EXPORT const TOptionDeclaration* EffectiveDeclaration(const QString& name);

// Items of the generic option screen that the chain re-declares with another default.
struct OSTRIVO_SHELL_EXPORT TGenericOptionDefault {
    TOptionLayer layer;
    const char* name;
    const char* factoryDefault;
};
OSTRIVO_SHELL_EXPORT std::span<const TGenericOptionDefault> GenericOptionDefaults();

// The option groups each layer adds to the store.
OSTRIVO_SHELL_EXPORT QStringList OptionGroupsOf(TOptionLayer layer);

// The stored values of an enumerated option, each with the caption the option screen shows. An open
// set also takes values outside the list (a period, dates, further column names).
struct OSTRIVO_SHELL_EXPORT TOptionChoice {
    QString value;
    QString caption;
};
struct OSTRIVO_SHELL_EXPORT TOptionValueSet {
    QString name;
    std::vector<TOptionChoice> choices;
    bool open = false;

    QStringList Values() const;
    QStringList Captions() const;
};
OSTRIVO_SHELL_EXPORT const std::vector<TOptionValueSet>& OptionValueSets();
OSTRIVO_SHELL_EXPORT const TOptionValueSet* ValueSetOf(const QString& name);

// The bounds of a whole-number option that has them.
struct OSTRIVO_SHELL_EXPORT TOptionRange {
    QString name;
    int minimum;
    int maximum;
    int step = 1;
};
OSTRIVO_SHELL_EXPORT const std::vector<TOptionRange>& OptionRanges();
OSTRIVO_SHELL_EXPORT const TOptionRange* RangeOf(const QString& name);

// The four financial period options, which hold period end dates of the PeriodTypeStr type.
OSTRIVO_SHELL_EXPORT bool IsPeriodOption(const QString& name);
