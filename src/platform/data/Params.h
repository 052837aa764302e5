#pragma once
// Named, typed parameters of a statement. Values from people, files and records reach SQL only as
// parameters; ParseSQL turns ":NAME" markers into the positional "?" markers the driver binds.
#include "platform/PlatformExport.h"
#include "platform/data/FieldType.h"
#include "platform/data/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <memory>
#include <vector>

class TField;

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class OSTRIVO_PLATFORM_EXPORT TParam {
public:
    TParam() = default;
    TParam(const QString& name, TFieldType type = TFieldType::ftUnknown, TParamType paramType = ptUnknown)
        : Name(name), ParamType(paramType), dataType_(type) {}

    QString Name;
    TParamType ParamType = ptUnknown;
    int Size = 0;
    int Precision = 0;
    int NumericScale = 0;

    TFieldType DataType() const { return dataType_; }
    // Changing the type converts a value already set (NULL when it does not convert).
    void SetDataType(TFieldType type);

    QVariant Value() const { return value_; }
    // An untyped parameter takes its type from the value; a typed one converts the value and
    // raises EDatabaseError naming the parameter when it cannot.
    void SetValue(const QVariant& value);
    bool IsNull() const { return !value_.isValid(); }
    void Clear() { value_ = QVariant(); }
    // Set once a value (NULL included) was assigned.
    bool Bound() const { return bound_; }
    void SetBound(bool bound) { bound_ = bound; }

    // Setters give the parameter their type, as a caller of AsString means text.
    QString AsString() const;
    void SetAsString(const QString& v) { SetTyped(TFieldType::ftString, v); }
    int AsInteger() const;
    void SetAsInteger(int v) { SetTyped(TFieldType::ftInteger, v); }
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 v) { SetTyped(TFieldType::ftLargeint, v); }
    double AsFloat() const;
    void SetAsFloat(double v) { SetTyped(TFieldType::ftFloat, v); }
    TMoney AsCurrency() const;
    void SetAsCurrency(TMoney v) { SetTyped(TFieldType::ftCurrency, QVariant::fromValue(v)); }
    void SetAsBCD(TMoney v) { SetTyped(TFieldType::ftBCD, QVariant::fromValue(v)); }
    bool AsBoolean() const;
    void SetAsBoolean(bool v) { SetTyped(TFieldType::ftBoolean, v); }
    QDate AsDate() const;
    void SetAsDate(const QDate& v) { SetTyped(TFieldType::ftDate, v); }
    QTime AsTime() const;
    void SetAsTime(const QTime& v) { SetTyped(TFieldType::ftTime, v); }
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& v) { SetTyped(TFieldType::ftDateTime, v); }
    QByteArray AsBlob() const;
    void SetAsBlob(const QByteArray& v) { SetTyped(TFieldType::ftBlob, v); }
    void SetAsMemo(const QString& v) { SetTyped(TFieldType::ftMemo, v); }

    // Copies name, types, size and value.
    void Assign(const TParam& other);
    // Takes the field's type, size and value (the field's name when this one has none).
    void AssignField(const TField& field);

private:
    void SetTyped(TFieldType type, const QVariant& v);
    TFieldType dataType_ = TFieldType::ftUnknown;
    QVariant value_;
    bool bound_ = false;
};

class OSTRIVO_PLATFORM_EXPORT TParams {
public:
    TParams() = default;
    TParams(const TParams& other) { Assign(other); }
    TParams& operator=(const TParams& other) { Assign(other); return *this; }
    TParams(TParams&&) = default;
    TParams& operator=(TParams&&) = default;

    int Count() const { return int(params_.size()); }
    TParam& operator[](int i) { return *params_[size_t(i)]; }
    const TParam& operator[](int i) const { return *params_[size_t(i)]; }
    TParam& Items(int i) { return *params_[size_t(i)]; }

    // Names compare ignoring case. ParamByName raises "Parameter 'X' not found".
    TParam* FindParam(const QString& name) const;
    TParam& ParamByName(const QString& name) const;
    int IndexOf(const QString& name) const;
    TParam& CreateParam(TFieldType type, const QString& name, TParamType paramType = ptInput);
    void AddParam(std::unique_ptr<TParam> param);
    void RemoveParam(int index);
    void Clear() { params_.clear(); markers_.clear(); }
    QStringList Names() const;

    // Replaces the list by a copy of `other`'s parameters.
    void Assign(const TParams& other);
    // Copies the value (and type) of every parameter of `other` that this list has by name.
    void AssignValues(const TParams& other);
    // Same names, types and values in the same order.
    bool IsEqual(const TParams& other) const;

    // Finds the ":NAME" and ":"quoted name"" markers of a statement, skipping '...' and "..."
    // literals, "--" and "/* */" comments and "::". Returns the statement with "?" in their place.
    // With createParams the list becomes one parameter per distinct name, in order of first use
    // (types kept from a parameter of the same name that was there before). Either way,
    // MarkerParams() then gives, for each "?" in order, the index of its parameter here (-1 for a
    // name this list does not have).
    QString ParseSQL(const QString& sql, bool createParams);
    const std::vector<int>& MarkerParams() const { return markers_; }

private:
    std::vector<std::unique_ptr<TParam>> params_;
    std::vector<int> markers_;
};

// The statement with "?" markers and the parameter name of each marker, in order.
struct OSTRIVO_PLATFORM_EXPORT TParsedStatement {
    QString Sql;
    QStringList MarkerNames;
};
OSTRIVO_PLATFORM_EXPORT TParsedStatement ParseStatementParameters(const QString& sql);
