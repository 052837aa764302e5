/*
 * Implements the field objects through which a data set's columns are read, written and shown. A
 * field holds no value of its own: reads go to the data set or straight to the row's data, and
 * SetValue sends what it gets through ValueToStore before the data set sees it. Text for people is
 * made by FormatText, which typed kinds override, and may then be changed by OnGetText; typed text
 * comes back through SetText. Conversion failures become EDatabaseError messages that name the
 * field.
 */
#include "platform/data/Field.h"

#include "platform/data/RowData.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/TypedFields.h"

#include <stdexcept>

TField::TField(TFieldType type) : dataType_(type) {}

TField::~TField() = default;

void TField::SetFieldName(const QString& name) {
    // A change of case alone, such as "id" to "ID", skips the search. A field without a data set
    // has no siblings to clash with.
    if (dataSet_ && name.compare(fieldName_, Qt::CaseInsensitive) != 0) {
        TField* other = dataSet_->FindField(name);
        if (other && other != this)
            DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    }
    fieldName_ = name;
}

// A width set explicitly wins. Otherwise the type decides, and text uses its declared size, or 10
// if it has none.
int TField::DisplayWidth() const {
    if (displayWidth_ > 0)
        return displayWidth_;
    switch (dataType_) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString: return size_ > 0 ? size_ : 10;
    case TFieldType::ftSmallint: return 6;
    case TFieldType::ftLargeint: return 15;
    case TFieldType::ftBoolean: return 5;
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: return 18;
    default: return 10;
    }
}

void TField::SetVisible(bool v) {
    if (visible_ == v)
        return;
    visible_ = v;
    // Followers of an open data set, such as the table model, pick their columns by visibility and
    // have to rebuild them.
    if (dataSet_ && dataSet_->Active())
        dataSet_->DataEvent(deLayoutChange);
}

void TField::SetFieldKind(TFieldKind kind) {
    // Checked before the assignment, so an exception here leaves the kind as it was.
    if (dataSet_)
        dataSet_->CheckInactive();
    fieldKind_ = kind;
}

int TField::Index() const { return dataSet_ ? dataSet_->Fields().IndexOf(this) : -1; }

void TField::SetIndex(int index) {
    if (!dataSet_)
        return;
    dataSet_->Fields().Move(Index(), index);
    if (dataSet_->Active())
        dataSet_->DataEvent(deLayoutChange);
}

// Moves the field from one owner to another. A data set owns its fields, while a detached field
// belongs to the caller; `owned` carries it between the two.
void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    std::unique_ptr<TField> owned;
    if (dataSet_) {
        dataSet_->CheckInactive();
        owned = dataSet_->Fields().Release(this);
    } else {
        // The caller gives up ownership here, so the field must have been created with new and
        // must not be held by another smart pointer.
        owned.reset(this);
    }
    if (dataSet) {
        dataSet->AdoptField(std::move(owned));
    } else {
        // Detached: the caller owns the field again.
        (void)owned.release();
    }
}

QVariant TField::Value() const { return dataSet_ ? dataSet_->GetFieldValue(*this) : QVariant(); }

void TField::SetValue(const QVariant& value) {
    if (!dataSet_)
        DatabaseError(QStringLiteral("Field '%1' has no dataset").arg(fieldName_));
    // Conversion and length check come before the call, so a value that fails them does not reach
    // the data set.
    dataSet_->SetFieldValue(*this, ValueToStore(value));
}

namespace {

// The word for a type in error messages. Currency counts as "BCD", and types not listed, memo
// among them, as "text".
const char* TypeWord(TFieldType t) {
    switch (t) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint: return "integer";
    case TFieldType::ftBoolean: return "boolean";
    case TFieldType::ftFloat: return "floating point";
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: return "BCD";
    case TFieldType::ftDate: return "date";
    case TFieldType::ftTime: return "time";
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: return "date and time";
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic: return "binary";
    default: return "text";
    }
}

QString ValueForMessage(const QVariant& v) {
    // Money is tested first to show its amount with 4 decimals; a value with no text form is named
    // by its type.
    if (v.metaType() == QMetaType::fromType<TMoney>())
        return v.value<TMoney>().ToString(4);
    if (v.canConvert<QString>())
        return v.toString();
    return QString::fromLatin1(v.typeName());
}

}  // namespace

void TField::ConversionError(const QVariant& value, const char* typeWord) const {
    DatabaseError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                      .arg(ValueForMessage(value), QString::fromLatin1(typeWord), DisplayName()));
}

// Turns the two standard exceptions of the conversion into database errors. Both handlers end in a
// throw, so the return is reached with a converted value.
QVariant TField::ConvertWithoutSizeLimit(const QVariant& value) const {
    QVariant v;
    try {
        v = ConvertToFieldType(value, dataType_);
    } catch (const std::out_of_range& e) {
        // The text of the out_of_range exception is used as the allowed range in the message.
        DatabaseError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3")
                          .arg(ValueForMessage(value), DisplayName(), QString::fromStdString(e.what())));
    } catch (const std::invalid_argument&) {
        ConversionError(value, TypeWord(dataType_));
    }
    return v;
}

QString TextTooLongMessage(const QString& fieldName, qsizetype length, int limit) {
    return QStringLiteral("The text for field '%1' is too long: %2 characters, at most %3 allowed")
        .arg(fieldName)
        .arg(length)
        .arg(limit);
}

// 0 means no limit, either because the type is not sized text or because no size is set.
int TField::TextLimit() const {
    const bool sizedText = dataType_ == TFieldType::ftString || dataType_ == TFieldType::ftFixedChar ||
                           dataType_ == TFieldType::ftWideString;
    return sizedText && size_ > 0 ? size_ : 0;
}

// True promises that `converted` holds a QString, on which the callers' casts rely. It must
// therefore be a result of converting to this field's own type.
bool TField::IsSizedText(const QVariant& converted) const {
    return converted.isValid() && size_ > 0 &&
           (dataType_ == TFieldType::ftString || dataType_ == TFieldType::ftFixedChar ||
            dataType_ == TFieldType::ftWideString);
}

// Cuts text that is too long, where ValueToStore refuses it: with size 5, "abcdefg" becomes
// "abcde" here and raises an error there.
QVariant TField::ConvertValue(const QVariant& value) const {
    QVariant v = ConvertWithoutSizeLimit(value);
    if (IsSizedText(v)) {
        // Refers to the string inside v without copying it. left() makes its copy before v is
        // overwritten; after that `s` must not be used.
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.size() > size_)
            v = s.left(size_);
    }
    return v;
}

QVariant TField::ValueToStore(const QVariant& value) const {
    QVariant v = ConvertWithoutSizeLimit(value);
    if (IsSizedText(v)) {
        const qsizetype length = static_cast<const QString*>(v.constData())->size();
        // The message gives both the length and the limit, so the person can see how much to
        // shorten.
        if (length > size_)
            DatabaseError(TextTooLongMessage(DisplayName(), length, size_));
    }
    return v;
}

QString TField::ValueToString(const QVariant& value) const {
    try {
        return ConvertToFieldType(value, TFieldType::ftString).toString();
    } catch (const std::exception&) {
        // This serves display, so a value that will not convert falls back to the variant's own
        // text and does not raise.
        return value.toString();
    }
}

// Decides what typed text means before SetValue converts it. Text types keep it unchanged, blanks
// included, and binary types take its UTF-8 bytes.
QVariant TField::StringToValue(const QString& text) const {
    if (IsTextType(dataType_))
        return text;
    if (dataType_ == TFieldType::ftBlob || dataType_ == TFieldType::ftGraphic)
        return text.toUtf8();
    // For the remaining types blank text means null: clearing a date or a number empties the field
    // and is no conversion error.
    if (text.trimmed().isEmpty())
        return QVariant();
    return text;
}

QString TField::FormatText(const QVariant& value, bool displayText) const {
    const QString& format = displayText ? displayFormat_ : editFormat_;
    // Patterns apply to numbers, dates and times. Other types ignore a format that is set and use
    // their plain text.
    if (!format.isEmpty()) {
        if (IsIntegerType(dataType_) || dataType_ == TFieldType::ftFloat)
            return FormatNumberPattern(format, value.toDouble());
        // Money goes to the formatter as TMoney, without a detour through double that could change
        // its digits.
        if (IsBcdType(dataType_))
            return FormatNumberPattern(format, value.value<TMoney>());
        // The formatter takes a date together with a time, so a date gets midnight and, below, a
        // time gets a fixed day.
        if (dataType_ == TFieldType::ftDate)
            return FormatDateTimePattern(format, QDateTime(value.toDate(), QTime(0, 0)));
        if (dataType_ == TFieldType::ftTime)
            return FormatDateTimePattern(format, QDateTime(QDate(1899, 12, 30), value.toTime()));
        if (dataType_ == TFieldType::ftDateTime || dataType_ == TFieldType::ftTimeStamp)
            return FormatDateTimePattern(format, value.toDateTime());
    }
    return ValueToString(value);
}

// Returns false for a null field and leaves `result` untouched, so callers must test the return
// value first. The sign convention is that of the comparison called.
bool TField::CompareValue(const QVariant& value, TFieldType type, bool caseInsensitive, int& result) const {
    // With row data at hand the comparison runs in the row and no variant is built; otherwise the
    // value is fetched.
    if (const TRowData* row = dataSet_ ? dataSet_->FieldRowData(*this) : nullptr) {
        if (row->IsNull(rowSlot_))
            return false;
        result = row->CompareTo(rowSlot_, value, type, caseInsensitive);
        return true;
    }
    QVariant v = Value();
    if (!v.isValid())
        return false;
    result = CompareFieldValues(v, value, type, caseInsensitive);
    return true;
}

QString TField::AsString() const {
    // A text field's stored text is its string, an integer field's integer its digits: read them
    // straight from the row.
    if (IsTextType(dataType_)) {
        QString text;
        if (const TRowData* row = dataSet_ ? dataSet_->FieldRowData(*this) : nullptr; row && row->ReadText(rowSlot_, text))
            return text;
    } else if (IsIntegerType(dataType_)) {
        qint64 n;
        // Null is tested separately, so that it gives an empty string and not the digits of
        // whatever was read.
        if (const TRowData* row = dataSet_ ? dataSet_->FieldRowData(*this) : nullptr; row && row->ReadLargeInt(rowSlot_, n))
            return row->IsNull(rowSlot_) ? QString() : QString::number(n);
    }
    // Reached by the other types, and by text or integer fields when there is no row or the direct
    // read declines.
    QVariant v = Value();
    return v.isValid() ? ValueToString(v) : QString();
}

void TField::SetAsString(const QString& text) { SetValue(StringToValue(text)); }

namespace {

// The slow path of the typed reads: fetches the value, converts it to the type asked for and lets
// `read` unpack it. Conversion failures become errors that name the field.
template <class Read>
auto ReadAs(const TField& field, TFieldType type, Read read) {
    QVariant v = field.Value();
    using Result = decltype(read(QVariant()));
    // Null reads as the result type's default: 0, false, an empty byte array or an invalid date.
    // Callers that must tell null from 0 have to look at Value().
    if (!v.isValid())
        return Result();
    try {
        return read(ConvertToFieldType(v, type));
    } catch (const std::out_of_range&) {
        // DatabaseError does not return, so neither handler needs a result and the return type
        // still deduces.
        DatabaseError(QStringLiteral("Value of field '%1' is out of range for %2")
                          .arg(field.DisplayName(), QString::fromLatin1(TypeWord(type))));
    } catch (const std::invalid_argument&) {
        DatabaseError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                          .arg(ValueForMessage(v), QString::fromLatin1(TypeWord(type)), field.DisplayName()));
    }
}

}  // namespace

// Typed reads take a value held as exactly their type straight from the row's block; anything else
// goes through the conversion.
int TField::AsInteger() const {
    int v;
    // `v` has no value until ReadInt returns true; when it declines, as for a field of another
    // type, ReadAs takes over. The reads below follow the same pattern.
    if (const TRowData* row = dataSet_ ? dataSet_->FieldRowData(*this) : nullptr; row && row->ReadInt(rowSlot_, v))
        return v;
    return ReadAs(*this, TFieldType::ftInteger, [](const QVariant& v) { return v.toInt(); });
}
qint64 TField::AsLargeInt() const {
    qint64 v;
    if (const TRowData* row = dataSet_ ? dataSet_->FieldRowData(*this) : nullptr; row && row->ReadLargeInt(rowSlot_, v))
        return v;
    return ReadAs(*this, TFieldType::ftLargeint, [](const QVariant& v) { return v.toLongLong(); });
}
double TField::AsFloat() const {
    double v;
    if (const TRowData* row = dataSet_ ? dataSet_->FieldRowData(*this) : nullptr; row && row->ReadDouble(rowSlot_, v))
        return v;
    return ReadAs(*this, TFieldType::ftFloat, [](const QVariant& v) { return v.toDouble(); });
}
TMoney TField::AsCurrency() const {
    qint64 ticks;
    if (const TRowData* row = dataSet_ ? dataSet_->FieldRowData(*this) : nullptr;
        row && row->ReadMoney(rowSlot_, ticks))
        return TMoney::FromTicks(ticks);
    return ReadAs(*this, TFieldType::ftCurrency, [](const QVariant& v) { return v.value<TMoney>(); });
}
bool TField::AsBoolean() const {
    bool v;
    if (const TRowData* row = dataSet_ ? dataSet_->FieldRowData(*this) : nullptr; row && row->ReadBool(rowSlot_, v))
        return v;
    return ReadAs(*this, TFieldType::ftBoolean, [](const QVariant& v) { return v.toBool(); });
}
QDateTime TField::AsDateTime() const {
    QDateTime dt;
    if (const TRowData* row = dataSet_ ? dataSet_->FieldRowData(*this) : nullptr; row && row->ReadUtcDateTime(rowSlot_, dt))
        return dt;
    return ReadAs(*this, TFieldType::ftDateTime, [](const QVariant& v) { return v.toDateTime(); });
}
QDate TField::AsDate() const {
    QDate d;
    if (const TRowData* row = dataSet_ ? dataSet_->FieldRowData(*this) : nullptr; row && row->ReadDate(rowSlot_, d))
        return d;
    return ReadAs(*this, TFieldType::ftDate, [](const QVariant& v) { return v.toDate(); });
}
QTime TField::AsTime() const {
    // Times and bytes have no direct read from the row; each call goes through Value and the
    // conversion.
    return ReadAs(*this, TFieldType::ftTime, [](const QVariant& v) { return v.toTime(); });
}
QByteArray TField::AsBytes() const {
    return ReadAs(*this, TFieldType::ftBlob, [](const QVariant& v) { return v.toByteArray(); });
}

// These three give null without a data set, whereas SetNewValue raises an error.
QVariant TField::OldValue() const { return dataSet_ ? dataSet_->GetFieldOldValue(*this) : QVariant(); }
QVariant TField::NewValue() const { return dataSet_ ? dataSet_->GetFieldNewValue(*this) : QVariant(); }
QVariant TField::CurValue() const { return dataSet_ ? dataSet_->GetFieldCurValue(*this) : QVariant(); }

void TField::SetNewValue(const QVariant& value) {
    if (!dataSet_)
        DatabaseError(QStringLiteral("Field '%1' has no dataset").arg(fieldName_));
    // The same conversion and length check as in SetValue, but the result goes to the data set's
    // new value.
    dataSet_->SetFieldNewValue(*this, ValueToStore(value));
}

QString TField::DisplayText() const {
    QVariant v = Value();
    QString text = v.isValid() ? FormatText(v, true) : QString();
    // The handler runs for null too, with an empty text, so it can supply wording for missing
    // values. It takes a non-const field, hence the cast.
    if (OnGetText)
        OnGetText(const_cast<TField&>(*this), text, true);
    return text;
}

// The form for editing: the edit format applies, and the handler gets false to tell it from
// display.
QString TField::Text() const {
    QVariant v = Value();
    QString text = v.isValid() ? FormatText(v, false) : QString();
    if (OnGetText)
        OnGetText(const_cast<TField&>(*this), text, false);
    return text;
}

void TField::SetText(const QString& text) {
    // A handler replaces the default storing altogether. Unless it writes the value itself, the
    // typed text is dropped.
    if (OnSetText)
        OnSetText(*this, text);
    else
        SetAsString(text);
}

// --- typed kinds

QString TBooleanField::ValueToString(const QVariant& value) const {
    // A null would come out as "False", so AsString, Text and DisplayText test for null before
    // they get here.
    return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

namespace {
QString CurrencyPattern() {
    // Built at each call, so changed settings take effect at once. A currency string of "$" with 2
    // decimals gives "$#,##0.00".
    return FormatSettings().CurrencyString + QStringLiteral("#,##0.") +
           QString(FormatSettings().CurrencyDecimals, u'0');
}
}  // namespace

// The Currency flag matters only while the matching format is empty; an explicit format wins.
QString TFloatField::FormatText(const QVariant& value, bool displayText) const {
    if (displayText && Currency && DisplayFormat().isEmpty())
        return FormatNumberPattern(CurrencyPattern(), value.toDouble());
    // The edit pattern has no currency sign and no grouping, which keeps the text plain for
    // typing.
    if (!displayText && Currency && EditFormat().isEmpty())
        return FormatNumberPattern(QStringLiteral("0.00##"), value.toDouble());
    return TField::FormatText(value, displayText);
}

// The same choices as for floats, but the value stays TMoney throughout, since a double cannot
// hold most decimal fractions exactly.
QString TBCDField::FormatText(const QVariant& value, bool displayText) const {
    if (displayText && Currency && DisplayFormat().isEmpty())
        return FormatNumberPattern(CurrencyPattern(), value.value<TMoney>());
    if (!displayText && Currency && EditFormat().isEmpty())
        return FormatNumberPattern(QStringLiteral("0.00##"), value.value<TMoney>());
    return TField::FormatText(value, displayText);
}

QString TBlobField::FormatText(const QVariant& value, bool displayText) const {
    // The placeholder depends on the type and not on the content, so an empty value that is not
    // null shows it as well.
    if (displayText)
        return DataType() == TFieldType::ftGraphic ? QStringLiteral("(GRAPHIC)") : QStringLiteral("(BLOB)");
    return TField::FormatText(value, displayText);
}

// Shows the real text when DisplayValueText is set or when editing. Format patterns are not
// consulted for memos.
QString TMemoField::FormatText(const QVariant& value, bool displayText) const {
    if (displayText && !DisplayValueText)
        return QStringLiteral("(MEMO)");
    return value.toString();
}

// The caller owns the new field, which is not yet attached to a data set. The result is null for
// ftUnknown, so it has to be tested before use.
std::unique_ptr<TField> CreateFieldOfType(TFieldType type) {
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    // Classes that serve several types are told which one; the others are built without an
    // argument.
    case TFieldType::ftWideString: return std::make_unique<TStringField>(type);
    case TFieldType::ftSmallint: return std::make_unique<TSmallintField>();
    case TFieldType::ftInteger: return std::make_unique<TIntegerField>();
    case TFieldType::ftLargeint: return std::make_unique<TLargeintField>();
    case TFieldType::ftAutoInc: return std::make_unique<TAutoIncField>();
    case TFieldType::ftBoolean: return std::make_unique<TBooleanField>();
    case TFieldType::ftFloat: return std::make_unique<TFloatField>();
    case TFieldType::ftCurrency: return std::make_unique<TCurrencyField>();
    case TFieldType::ftBCD: return std::make_unique<TBCDField>();
    case TFieldType::ftFMTBcd: return std::make_unique<TFMTBCDField>();
    case TFieldType::ftDate: return std::make_unique<TDateField>();
    case TFieldType::ftTime: return std::make_unique<TTimeField>();
    case TFieldType::ftDateTime: return std::make_unique<TDateTimeField>();
    case TFieldType::ftTimeStamp: return std::make_unique<TSQLTimeStampField>();
    case TFieldType::ftMemo: return std::make_unique<TMemoField>();
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic: return std::make_unique<TBlobField>(type);
    // Listed in place of a default label, so a compiler can warn when a new type is added and not
    // handled here.
    case TFieldType::ftUnknown: break;
    }
    return nullptr;
}
