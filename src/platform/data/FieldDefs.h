#pragma once
// Column descriptions of a data set: what the provider or the program says the columns are. Fields
// are made from them when a data set opens without persistent fields.
#include "platform/PlatformExport.h"
#include "platform/data/FieldType.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TField;

class OSTRIVO_PLATFORM_EXPORT TFieldDef {
public:
    TFieldDef() = default;
    TFieldDef(const QString& name, TFieldType type, int size = 0, bool required = false)
        : Name(name), DataType(type), Size(size), Required(required) {}

    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;          // characters of text; decimals of BCD
    int Precision = 0;     // digits of BCD
    bool Required = false;
    bool InternalCalcField = false;  // held in the row but never delivered or resolved
    // Makes the field of this column; empty = the field class of DataType.
    std::function<std::unique_ptr<TField>()> FieldClass;

    // 1-based position in its definitions (0 when not in any).
    int FieldNo() const { return fieldNo_; }

private:
    friend class TFieldDefs;
    int fieldNo_ = 0;
};

class OSTRIVO_PLATFORM_EXPORT TFieldDefs {
public:
    TFieldDefs() = default;
    TFieldDefs(const TFieldDefs& other) { *this = other; }
    TFieldDefs& operator=(const TFieldDefs& other);

    TFieldDef& Add(const QString& name, TFieldType type, int size = 0, bool required = false);
    TFieldDef& AddFieldDef();
    int Count() const { return int(defs_.size()); }
    TFieldDef& operator[](int i) { return defs_[size_t(i)]; }
    const TFieldDef& operator[](int i) const { return defs_[size_t(i)]; }
    // -1 when no definition has the name (names compare ignoring case).
    int IndexOf(const QString& name) const;
    TFieldDef* FindDef(const QString& name);
    // Raises "Field 'X' not found".
    TFieldDef& Find(const QString& name);
    void Delete(int i);
    void Clear() { defs_.clear(); }
    QStringList Names() const;

    // Definitions that describe the data set as it is now count as updated; a data set reads
    // them anew from its source when they are not.
    bool Updated = false;

private:
    void Renumber();
    std::vector<TFieldDef> defs_;
};
