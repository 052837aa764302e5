#pragma once
// A field: one column of a data set's current record, with its name, label, flags and typed access.
// The value itself lives in the data set; a field reads and writes it through its data set, which
// checks the state (edit or insert) and tells the data sources.
#include "platform/PlatformExport.h"
#include "platform/data/FieldType.h"
#include "platform/data/Money.h"
#include "platform/data/Set.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>

class TDataSet;

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

// How a resolver uses a field: written in updates, used to find the row, part of the key, hidden
// from the client.
enum TProviderFlag { pfInUpdate, pfInWhere, pfInKey, pfHidden };
using TProviderFlags = TSet<TProviderFlag>;

// The refusal of a text longer than its field: the field's name, the length given and the limit.
OSTRIVO_PLATFORM_EXPORT QString TextTooLongMessage(const QString& fieldName, qsizetype length, int limit);

class OSTRIVO_PLATFORM_EXPORT TField {
public:
    explicit TField(TFieldType type);
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    // --- description
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The caption of the column; the field name when none was set.
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    QString DisplayName() const { return DisplayLabel(); }
    // Characters shown in a grid; defaults from the type and size.
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    TFieldType DataType() const { return dataType_; }
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    // The most characters the field's text may hold; 0 when its text has no limit.
    int TextLimit() const;
    int Precision() const { return precision_; }
    void SetPrecision(int precision) { precision_ = precision; }
    bool Required() const { return required_; }
    void SetRequired(bool v) { required_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    TFieldKind FieldKind() const { return fieldKind_; }
    void SetFieldKind(TFieldKind kind);
    bool Calculated() const { return fieldKind_ == fkCalculated || fieldKind_ == fkLookup; }
    bool Lookup() const { return fieldKind_ == fkLookup; }
    const QString& Origin() const { return origin_; }
    void SetOrigin(const QString& origin) { origin_ = origin; }
    TProviderFlags ProviderFlags() const { return providerFlags_; }
    void SetProviderFlags(TProviderFlags flags) { providerFlags_ = flags; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    const QString& EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask) { editMask_ = mask; }
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }
    const QString& EditFormat() const { return editFormat_; }
    void SetEditFormat(const QString& format) { editFormat_ = format; }
    bool IsBlob() const { return IsBlobType(dataType_); }
    // Position among the data set's fields (0-based); setting moves the field.
    int Index() const;
    void SetIndex(int index);
    // 1-based position of the column in the field definitions; 0 for fields that are not columns.
    int FieldNo() const { return fieldNo_; }

    // Lookup fields: the value of LookupResultField of the LookupDataSet row whose LookupKeyFields
    // equal this data set's KeyFields.
    QString KeyFields, LookupKeyFields, LookupResultField;
    TDataSet* LookupDataSet = nullptr;

    // The data set the field belongs to. Setting it hands the field to that data set, which owns it
    // from then on (a persistent field).
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);

    // --- value
    QVariant Value() const;
    void SetValue(const QVariant& value);
    bool IsNull() const { return !Value().isValid(); }
    void Clear() { SetValue(QVariant()); }

    // Reading NULL gives "", 0, false or an invalid date; a value that does not convert raises
    // EDatabaseError naming the field and the value.
    QString AsString() const;
    // What AsString gives when the field holds `value` (for a value kept from earlier).
    QString TextOf(const QVariant& value) const { return value.isValid() ? ValueToString(value) : QString(); }
    void SetAsString(const QString& text);
    int AsInteger() const;
    void SetAsInteger(int v) { SetValue(v); }
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 v) { SetValue(v); }
    double AsFloat() const;
    void SetAsFloat(double v) { SetValue(v); }
    TMoney AsCurrency() const;
    void SetAsCurrency(TMoney v) { SetValue(QVariant::fromValue(v)); }
    bool AsBoolean() const;
    void SetAsBoolean(bool v) { SetValue(v); }
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& v) { SetValue(v); }
    QDate AsDate() const;
    void SetAsDate(const QDate& v) { SetValue(v); }
    QTime AsTime() const;
    void SetAsTime(const QTime& v) { SetValue(v); }
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& v) { SetValue(v); }

    // The value before the record's changes since they were last applied (the server's value); for
    // an inserted record NULL. While a reconcile handler runs, the value of the failing change.
    QVariant OldValue() const;
    // The value after the change (the current value).
    QVariant NewValue() const;
    // The server's current value, when a resolver reported it for the failing change.
    QVariant CurValue() const;
    // While a reconcile handler runs: corrects the value that is retried.
    void SetNewValue(const QVariant& value);

    // Text for a grid or a label (DisplayFormat, OnGetText) and for editing (EditFormat, OnGetText).
    QString DisplayText() const;
    QString Text() const;
    // Writes text the person typed: OnSetText, or the field's own reading of text.
    void SetText(const QString& text);

    // Converts any value to this field's representation; raises EDatabaseError naming the field and
    // value when it cannot. A text longer than the field is cut to its size: what search keys and
    // ranges compare. Storing a value (SetValue, SetNewValue) refuses such a text instead.
    QVariant ConvertValue(const QVariant& value) const;
    // CompareFieldValues(Value(), value, type, caseInsensitive) into `result`; false (no result) when
    // the field is NULL. Takes the stored value straight from the row where it can (filters test
    // every row this way).
    bool CompareValue(const QVariant& value, TFieldType type, bool caseInsensitive, int& result) const;

    // --- events
    std::function<void(TField&)> OnChange;
    // Runs after a new value is stored; raising restores the previous value.
    std::function<void(TField&)> OnValidate;
    std::function<void(TField&, QString& text, bool displayText)> OnGetText;
    std::function<void(TField&, const QString& text)> OnSetText;

protected:
    // Value to text without formats (AsString). A text field's stored text and an integer field's
    // stored integer are read as they are (the text, the digits), without this conversion.
    virtual QString ValueToString(const QVariant& value) const;
    // Text to value (SetAsString); empty text is NULL except for text fields.
    virtual QVariant StringToValue(const QString& text) const;
    // Text of a non-NULL value for display or editing, honouring the formats.
    virtual QString FormatText(const QVariant& value, bool displayText) const;
    [[noreturn]] void ConversionError(const QVariant& value, const char* typeWord) const;

private:
    friend class TDataSet;
    friend class TFields;
    friend class TFilterExpression;
    QVariant ConvertWithoutSizeLimit(const QVariant& value) const;
    bool IsSizedText(const QVariant& converted) const;
    // The converted value of a store, refused with a message naming the field when a text does
    // not fit (the value itself is not shown: it may be a secret).
    QVariant ValueToStore(const QVariant& value) const;
    TFieldType dataType_;
    TDataSet* dataSet_ = nullptr;
    QString fieldName_, displayLabel_, origin_, editMask_, displayFormat_, editFormat_;
    int displayWidth_ = 0, size_ = 0, precision_ = 0, tag_ = 0;
    bool required_ = false, readOnly_ = false, visible_ = true;
    TFieldKind fieldKind_ = fkData;
    TProviderFlags providerFlags_{pfInUpdate, pfInWhere};
    // Where the data set keeps the value: a row slot or a calculated-value slot (-1 when unbound).
    int fieldNo_ = 0;
    int rowSlot_ = -1;
    int calcSlot_ = -1;
    bool isDefault_ = false;  // made from field definitions at open; freed at close
};
