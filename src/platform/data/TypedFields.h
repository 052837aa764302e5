/*
 * Gives each field kind a thin class over TField whose constructor passes the type tag and, for
 * some kinds, a starting size or precision. Kinds that extend another one reach its constructor
 * with their own tag, so they inherit its defaults and its formatting. Text output changes only
 * through the overrides of FormatText and ValueToString; the remaining kinds use what TField does.
 */
#pragma once
// The typed kinds of field. Their values follow the representations of FieldType.h; the kinds add
// the few properties that only some types have.
#include "platform/PlatformExport.h"
#include "platform/data/Field.h"

class OSTRIVO_PLATFORM_EXPORT TStringField : public TField {
public:
    // The size starts at 20 whichever tag is passed, so a column of another width needs its own
    // SetSize after construction.
    explicit TStringField(TFieldType type = TFieldType::ftString) : TField(type) { SetSize(20); }
    // Fixed and variable texts share this class; the tag given at construction alone tells them
    // apart.
    bool FixedChar() const { return DataType() == TFieldType::ftFixedChar; }
};

class OSTRIVO_PLATFORM_EXPORT TSmallintField : public TField {
public:
    TSmallintField() : TField(TFieldType::ftSmallint) {}
};

class OSTRIVO_PLATFORM_EXPORT TIntegerField : public TField {
public:
    TIntegerField() : TField(TFieldType::ftInteger) {}
protected:
    explicit TIntegerField(TFieldType type) : TField(type) {}
};

class OSTRIVO_PLATFORM_EXPORT TLargeintField : public TField {
public:
    TLargeintField() : TField(TFieldType::ftLargeint) {}
};

class OSTRIVO_PLATFORM_EXPORT TAutoIncField : public TIntegerField {
public:
    // Usable wherever a TIntegerField is expected, but the tag is ftAutoInc, so a test of the type
    // for ftInteger alone does not cover it.
    TAutoIncField() : TIntegerField(TFieldType::ftAutoInc) {}
};

class OSTRIVO_PLATFORM_EXPORT TBooleanField : public TField {
public:
    TBooleanField() : TField(TFieldType::ftBoolean) {}
protected:
    QString ValueToString(const QVariant& value) const override;
};

// Currency: display as money ("$1,234.50") rather than as a plain number.
class OSTRIVO_PLATFORM_EXPORT TFloatField : public TField {
public:
    TFloatField() : TField(TFieldType::ftFloat) { SetPrecision(15); }
    bool Currency = false;
protected:
    QString FormatText(const QVariant& value, bool displayText) const override;
};

class OSTRIVO_PLATFORM_EXPORT TBCDField : public TField {
public:
    TBCDField() : TField(TFieldType::ftBCD) { SetSize(4); SetPrecision(18); }
    bool Currency = false;
protected:
    // Repeats the defaults of the public constructor for derived kinds; change both together, or
    // TFMTBCDField and TCurrencyField would start with a different size or precision from a plain
    // TBCDField.
    explicit TBCDField(TFieldType type) : TField(type) { SetSize(4); SetPrecision(18); }
    QString FormatText(const QVariant& value, bool displayText) const override;
};

class OSTRIVO_PLATFORM_EXPORT TFMTBCDField : public TBCDField {
public:
    TFMTBCDField() : TBCDField(TFieldType::ftFMTBcd) {}
};

class OSTRIVO_PLATFORM_EXPORT TCurrencyField : public TBCDField {
public:
    // Assigned in the body because a base class member cannot stand in this initializer list;
    // TBCDField has already set it to false.
    TCurrencyField() : TBCDField(TFieldType::ftCurrency) { Currency = true; }
};

class OSTRIVO_PLATFORM_EXPORT TDateField : public TField {
public:
    TDateField() : TField(TFieldType::ftDate) {}
};

class OSTRIVO_PLATFORM_EXPORT TTimeField : public TField {
public:
    TTimeField() : TField(TFieldType::ftTime) {}
};

class OSTRIVO_PLATFORM_EXPORT TDateTimeField : public TField {
public:
    TDateTimeField() : TField(TFieldType::ftDateTime) {}
protected:
    explicit TDateTimeField(TFieldType type) : TField(type) {}
};

class OSTRIVO_PLATFORM_EXPORT TSQLTimeStampField : public TDateTimeField {
public:
    TSQLTimeStampField() : TDateTimeField(TFieldType::ftTimeStamp) {}
};

class OSTRIVO_PLATFORM_EXPORT TBlobField : public TField {
public:
    explicit TBlobField(TFieldType type = TFieldType::ftBlob) : TField(type) {}
protected:
    QString FormatText(const QVariant& value, bool displayText) const override;
};

// Memo text; shown in a grid as "(MEMO)" unless asked for its text.
class OSTRIVO_PLATFORM_EXPORT TMemoField : public TBlobField {
public:
    TMemoField() : TBlobField(TFieldType::ftMemo) {}
    bool DisplayValueText = false;
protected:
    QString FormatText(const QVariant& value, bool displayText) const override;
};

// The field class of a column type.
OSTRIVO_PLATFORM_EXPORT std::unique_ptr<TField> CreateFieldOfType(TFieldType type);
