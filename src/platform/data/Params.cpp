/*
 * Holds the parameters of an SQL statement and rewrites named markers such as :NAME into the "?"
 * that are bound by position. A parameter keeps its value converted to its data type, and the
 * typed readers convert a copy on the way out. A parameter set owns its parameters and a list of
 * marker positions that point into them by index, so that one parameter can serve several markers.
 * Names are matched without regard to case throughout.
 */
#include "platform/data/Params.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <stdexcept>

namespace {

TFieldType TypeOfValue(const QVariant& v) {
    // Compared by meta type first, because TMoney is a registered type with no constant that the
    // switch could use.
    if (v.metaType() == QMetaType::fromType<TMoney>())
        return TFieldType::ftBCD;
    switch (v.typeId()) {
    case QMetaType::QString: return TFieldType::ftString;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort: return TFieldType::ftInteger;
    // Unsigned 32-bit values go to the 64-bit type because they can exceed a signed 32-bit
    // integer.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return TFieldType::ftLargeint;
    case QMetaType::Bool: return TFieldType::ftBoolean;
    case QMetaType::Double:
    case QMetaType::Float: return TFieldType::ftFloat;
    case QMetaType::QDate: return TFieldType::ftDate;
    case QMetaType::QTime: return TFieldType::ftTime;
    case QMetaType::QDateTime: return TFieldType::ftDateTime;
    case QMetaType::QByteArray: return TFieldType::ftBlob;
    default: return TFieldType::ftUnknown;
    }
}

// Whether ConvertToFieldType would give `v` back as it is: the values of the typed setters, which a
// statement run many times sets for every run, are then kept without converting them.
bool KeptAsIs(const QVariant& v, TFieldType type) {
    // The match is exact: a short given to an integer parameter still goes through the conversion.
    const QMetaType t = v.metaType();
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
    case TFieldType::ftMemo: return t == QMetaType::fromType<QString>();
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc: return t == QMetaType::fromType<int>();
    case TFieldType::ftLargeint: return t == QMetaType::fromType<qlonglong>();
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: return t == QMetaType::fromType<TMoney>();
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: {
        if (t != QMetaType::fromType<QDateTime>())
            return false;
        // Reads the date-time in place inside the variant instead of extracting a copy.
        const QDateTime& dt = *static_cast<const QDateTime*>(v.constData());
        return dt.isValid() && dt.timeSpec() == Qt::UTC;  // already the naive date-time it would become
    }
    default: return false;
    }
}

template <class T>
T ReadParam(const TParam& p, TFieldType type, T (*get)(const QVariant&)) {
    // A null reads as the type's default, such as 0, false or an invalid date. Otherwise a
    // converted copy is read, so the stored value and its type stay as they are.
    if (p.IsNull())
        return T();
    try {
        return get(ConvertToFieldType(p.Value(), type));
    } catch (const std::exception&) {
        DatabaseError(QStringLiteral("Value of parameter '%1' cannot be read as %2")
                          .arg(p.Name, FieldTypeName(type)));
    }
}

}  // namespace

void TParam::SetDataType(TFieldType type) {
    if (type == dataType_)
        return;
    dataType_ = type;
    try {
        value_ = ConvertToFieldType(value_, type);
    } catch (const std::exception&) {
        // A value that does not fit the new type becomes null instead of raising an error, unlike
        // in SetValue.
        value_ = QVariant();
    }
}

void TParam::SetValue(const QVariant& value) {
    // Set for a null value too: assigning null counts as binding the parameter.
    bound_ = true;
    // An untyped parameter takes its type from the value, and later values are converted to that
    // type. A value of no known type leaves it untyped, so the next one decides.
    if (dataType_ == TFieldType::ftUnknown) {
        dataType_ = TypeOfValue(value);
        value_ = value;
        return;
    }
    if (KeptAsIs(value, dataType_)) {
        value_ = value;
        return;
    }
    try {
        value_ = ConvertToFieldType(value, dataType_);
    } catch (const std::exception&) {
        DatabaseError(QStringLiteral("'%1' is not a valid value for parameter '%2'").arg(value.toString(), Name));
    }
}

void TParam::SetTyped(TFieldType type, const QVariant& v) {
    // The type is set directly, as SetDataType would first convert the old value that is about to
    // be replaced.
    dataType_ = type;
    SetValue(v);
}

QString TParam::AsString() const {
    if (IsNull())
        return QString();
    try {
        return ConvertToFieldType(value_, TFieldType::ftString).toString();
    } catch (const std::exception&) {
        // Text is the one reading that does not raise on a failed conversion; it falls back to the
        // variant's own string form.
        return value_.toString();
    }
}

int TParam::AsInteger() const {
    return ReadParam<int>(*this, TFieldType::ftInteger, [](const QVariant& v) { return v.toInt(); });
}
qint64 TParam::AsLargeInt() const {
    return ReadParam<qint64>(*this, TFieldType::ftLargeint, [](const QVariant& v) { return v.toLongLong(); });
}
double TParam::AsFloat() const {
    return ReadParam<double>(*this, TFieldType::ftFloat, [](const QVariant& v) { return v.toDouble(); });
}
TMoney TParam::AsCurrency() const {
    return ReadParam<TMoney>(*this, TFieldType::ftCurrency, [](const QVariant& v) { return v.value<TMoney>(); });
}
bool TParam::AsBoolean() const {
    return ReadParam<bool>(*this, TFieldType::ftBoolean, [](const QVariant& v) { return v.toBool(); });
}
QDate TParam::AsDate() const {
    return ReadParam<QDate>(*this, TFieldType::ftDate, [](const QVariant& v) { return v.toDate(); });
}
QTime TParam::AsTime() const {
    return ReadParam<QTime>(*this, TFieldType::ftTime, [](const QVariant& v) { return v.toTime(); });
}
QDateTime TParam::AsDateTime() const {
    return ReadParam<QDateTime>(*this, TFieldType::ftDateTime, [](const QVariant& v) { return v.toDateTime(); });
}
QByteArray TParam::AsBlob() const {
    return ReadParam<QByteArray>(*this, TFieldType::ftBlob, [](const QVariant& v) { return v.toByteArray(); });
}

void TParam::Assign(const TParam& other) {
    if (this == &other)
        return;
    Name = other.Name;
    ParamType = other.ParamType;
    Size = other.Size;
    Precision = other.Precision;
    NumericScale = other.NumericScale;
    // Type and value are copied together without conversion, since they already agree in the
    // source.
    dataType_ = other.dataType_;
    value_ = other.value_;
    bound_ = other.bound_;
}

void TParam::AssignField(const TField& field) {
    // A name that is already set is kept; only a nameless parameter takes the field's name. The
    // direction in ParamType is left alone.
    if (Name.isEmpty())
        Name = field.FieldName();
    dataType_ = field.DataType();
    Size = field.Size();
    Precision = field.Precision();
    value_ = field.Value();
    bound_ = true;
}

// Returns the first match or nullptr. The set keeps ownership, so the pointer lasts only as long
// as the parameter stays in the set.
TParam* TParams::FindParam(const QString& name) const {
    for (const auto& p : params_)
        if (p->Name.compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const {
    TParam* p = FindParam(name);
    if (!p)
        DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *p;
}

int TParams::IndexOf(const QString& name) const {
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i]->Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TParam& TParams::CreateParam(TFieldType type, const QString& name, TParamType paramType) {
    // Each parameter has its own allocation, so the returned reference stays valid when the vector
    // grows.
    params_.push_back(std::make_unique<TParam>(name, type, paramType));
    return *params_.back();
}

void TParams::AddParam(std::unique_ptr<TParam> param) { params_.push_back(std::move(param)); }

// The index must lie within 0 to Count() - 1.
void TParams::RemoveParam(int index) { params_.erase(params_.begin() + index); }

QStringList TParams::Names() const {
    QStringList names;
    for (const auto& p : params_)
        names << p->Name;
    return names;
}

void TParams::Assign(const TParams& other) {
    if (this == &other)
        return;
    // The copies are built aside and moved in at the end, so a failure midway leaves this set
    // unchanged. The marker indexes can be copied as they are because the order is the same.
    std::vector<std::unique_ptr<TParam>> copy;
    for (const auto& p : other.params_) {
        auto q = std::make_unique<TParam>();
        q->Assign(*p);
        copy.push_back(std::move(q));
    }
    params_ = std::move(copy);
    markers_ = other.markers_;
}

void TParams::AssignValues(const TParams& other) {
    for (const auto& p : other.params_)
        if (TParam* mine = FindParam(p->Name)) {
            // Assign overwrites everything, so this set's own spelling of the name and its
            // direction are saved and put back. Parameters found in only one of the sets are left
            // untouched.
            QString name = mine->Name;
            TParamType paramType = mine->ParamType;
            mine->Assign(*p);
            mine->Name = name;
            mine->ParamType = paramType;
        }
}

bool TParams::IsEqual(const TParams& other) const {
    if (Count() != other.Count())
        return false;
    // Compared position by position, so the same parameters in another order are not equal. Sizes,
    // precision and the bound state do not count.
    for (int i = 0; i < Count(); ++i) {
        const TParam& a = *params_[size_t(i)];
        const TParam& b = *other.params_[size_t(i)];
        if (a.Name.compare(b.Name, Qt::CaseInsensitive) != 0 || a.DataType() != b.DataType() ||
            a.ParamType != b.ParamType || a.Value() != b.Value())
            return false;
    }
    return true;
}

namespace {

// A digit cannot start a name, so the colon in an unquoted 10:30 is not taken for a marker.
bool IsNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

}  // namespace

// Copies the statement in one pass, replacing markers and recording their names in order, repeats
// included. "a = :X and b = ':y'" becomes "a = ? and b = ':y'" with the single name X, because
// literals and comments are copied whole.
TParsedStatement ParseStatementParameters(const QString& sql) {
    TParsedStatement result;
    QString& out = result.Sql;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // A literal or a quoted identifier; a doubled quote inside is part of it.
            qsizetype end = i + 1;
            while (end < n) {
                if (sql[end] == c) {
                    // Skipping both quotes keeps 'it''s :x' one literal; stopping at the first
                    // would expose :x as a marker.
                    if (end + 1 < n && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // Steps past the closing quote, or stops at the end of the text when the literal is
            // never closed.
            end = std::min(end + 1, n);
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The line break is not part of the comment; the next pass copies it as an ordinary
            // character.
            qsizetype end = sql.indexOf(u'\n', i);
            if (end < 0)
                end = n;
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u':') {
            // Both colons are taken at once, or the second one in "x::int" would start a marker
            // named int.
            if (i + 1 < n && sql[i + 1] == u':') {
                out += QStringLiteral("::");
                i += 2;
            } else if (i + 1 < n && sql[i + 1] == u'"') {
                qsizetype end = sql.indexOf(u'"', i + 2);
                if (end < 0) {
                    out += QStringView(sql).mid(i);
                    i = n;
                } else {
                    // The quoted form allows names with blanks: :"Order No" gives the name Order
                    // No, without its quotes.
                    result.MarkerNames << sql.mid(i + 2, end - i - 2);
                    out += u'?';
                    i = end + 1;
                }
            } else if (i + 1 < n && IsNameStart(sql[i + 1])) {
                qsizetype end = i + 1;
                while (end < n && IsNameChar(sql[end]))
                    ++end;
                result.MarkerNames << sql.mid(i + 1, end - i - 1);
                out += u'?';
                i = end;
            } else {
                out += c;
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return result;
}

// Example: ":A, :B, :a" yields the parameters A and B and the markers 0, 1, 0. With createParams
// false the existing parameters stay and only the markers are rebuilt.
QString TParams::ParseSQL(const QString& sql, bool createParams) {
    TParsedStatement parsed = ParseStatementParameters(sql);
    if (createParams) {
        std::vector<std::unique_ptr<TParam>> fresh;
        for (const QString& name : parsed.MarkerNames) {
            bool seen = false;
            for (const auto& p : fresh)
                if (p->Name.compare(name, Qt::CaseInsensitive) == 0)
                    seen = true;
            if (seen)
                continue;
            auto p = std::make_unique<TParam>(name, TFieldType::ftUnknown, ptInput);
            // A parameter that was already there keeps its type and value when the statement is
            // parsed again, but takes the new spelling of its name.
            if (TParam* old = FindParam(name)) {
                p->Assign(*old);
                p->Name = name;
            }
            fresh.push_back(std::move(p));
        }
        // Replaced only after the loop, because FindParam still searches the old parameters until
        // then. Old ones that the statement no longer names are dropped here.
        params_ = std::move(fresh);
    }
    // Must follow the replacement, since the indexes refer to the new order. A name without a
    // parameter is recorded as -1.
    markers_.clear();
    for (const QString& name : parsed.MarkerNames)
        markers_.push_back(IndexOf(name));
    return parsed.Sql;
}
