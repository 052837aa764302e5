#pragma once
// The lookup components: a value found either in a field of a data source or given directly, and
// matched against a list of entries by equal value (case) or by range (range). An entry answers a
// constant or another component; without a match the else-component or else-constant answers. With
// FastLookup (or a ListDataset) the entries are copied into an indexed in-memory table once.
#include "dues/DuesExport.h"
#include "db/datasets/tvnCollection.h"
#include "dues/calc/CalcComponents.h"
#include "platform/data/FieldType.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class TClientDataSet;
class TDataSet;
class TDataSource;
class TField;

namespace dues {

enum TtvnCalcListType { ltCase, ltRange };

// The types a lookup value is compared as (stored by these names).
enum class TtvnLookupType { ftString, ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency, ftDate, ftTime,
                            ftDateTime, ftBoolean, ftBCD, ftUnknown };
OSTRIVO_DUES_EXPORT QString LookupTypeName(TtvnLookupType type);
// Nothing for a name that is not one of the names above.
OSTRIVO_DUES_EXPORT std::optional<TtvnLookupType> LookupTypeFromName(const QString& name);

class TtvnCustomLookupCalc;
class TtvnCustomLookupListCalc;

class OSTRIVO_DUES_EXPORT TtvnCustomCalcListItem : public TCollectionItem {
public:
    explicit TtvnCustomCalcListItem(TtvnCustomLookupListCalc* owner) : owner_(owner) {}
    TMoney Constant;
    TtvnCustomCalc* Calc() const { return calc_; }
    // Stores the component and takes its name as the calc name; no check runs.
    void SetCalc(TtvnCustomCalc* calc);
    const QString& CalcName() const { return calcName_; }
    void SetCalcName(const QString& name) { calcName_ = name.toUpper(); }
    TtvnCustomLookupListCalc* ListOwner() const { return owner_; }
    // Copies values, component and constant from another entry; nothing from anything else.
    virtual void Assign(const TtvnCustomCalcListItem& source);
    // Checks a value against the owner's lookup field type; raises EtvnCalcError.
    virtual void ValidateValue(const QString& value) const;

protected:
    friend class TtvnCustomLookupListCalc;
    QString value_, value1_, value2_;  // stored upper-cased

private:
    TtvnCustomLookupListCalc* owner_;
    TtvnCustomCalc* calc_ = nullptr;
    QString calcName_;
};

class OSTRIVO_DUES_EXPORT TtvnCaseCalcListItem : public TtvnCustomCalcListItem {
public:
    using TtvnCustomCalcListItem::TtvnCustomCalcListItem;
    const QString& CaseValue() const { return value_; }
    void SetCaseValue(const QString& value);
    QString DisplayName() const override;
};

class OSTRIVO_DUES_EXPORT TtvnRangeCalcListItem : public TtvnCustomCalcListItem {
public:
    using TtvnCustomCalcListItem::TtvnCustomCalcListItem;
    const QString& RangeFrom() const { return value1_; }
    const QString& RangeTo() const { return value2_; }
    void SetRangeFrom(const QString& value);
    void SetRangeTo(const QString& value);
    QString DisplayName() const override;
    void Assign(const TtvnCustomCalcListItem& source) override;
    // The two ends read as values of a lookup type (invalid when they do not convert), kept until an
    // end or the type changes: a period walk asks the same entries many times.
    const std::pair<QVariant, QVariant>& TypedEnds(TtvnLookupType type) const;

private:
    mutable std::optional<TtvnLookupType> endsType_;
    mutable std::pair<QVariant, QVariant> ends_;
};

class OSTRIVO_DUES_EXPORT TtvnCustomCalcList : public TtvnOwnedCollection {
public:
    TtvnCalcListType CalcListType = ltCase;
    TtvnCustomCalcListItem* Item(int i) const { return ItemAs<TtvnCustomCalcListItem>(i); }
};

class OSTRIVO_DUES_EXPORT TtvnCustomLookupCalc : public TtvnCustomCalc {
public:
    using TtvnCustomCalc::TtvnCustomCalc;
    TDataSource* LookupDatasource1 = nullptr;
    QString LookupFieldName1;
    TDataSource* LookupDatasource2 = nullptr;
    QString LookupFieldName2;
    const QString& LookUpValue() const { return lookUpValue_; }
    void SetLookUpValue(const QString& value) { lookUpValue_ = value.toUpper(); }
    TtvnLookupType LookupType = TtvnLookupType::ftString;
    // The field of a pair: set name and data source, an active data set that has the field.
    TField* LookupField1() const;
    TField* LookupField2() const;
    void Notification(const void* removed) override;

protected:
    TMoney CalculateValue() override { return TMoney(); }

private:
    QString lookUpValue_;
};

class OSTRIVO_DUES_EXPORT TtvnCustomLookupListCalc : public TtvnCustomLookupCalc {
public:
    explicit TtvnCustomLookupListCalc(TCalcOwner* owner);
    ~TtvnCustomLookupListCalc() override;

    TtvnCustomCalc* ListElseCalc = nullptr;
    TtvnCustomCalcList& List() { return *list_; }
    const TtvnCustomCalcList& List() const { return *list_; }
    // Appends an entry of the component's entry class.
    TtvnCustomCalcListItem* AddItem();
    TMoney ListElseConstant;
    bool FastLookup() const { return fastLookup_; }
    // Switching it on builds the fast-lookup table at once (when none exists yet).
    void SetFastLookup(bool on);
    TDataSet* ListDataset() const { return listDataset_; }
    // Setting a data set builds the fast-lookup table from it at once (when none exists yet).
    void SetListDataset(TDataSet* dataSet);
    // The fast-lookup table, null until built.
    TClientDataSet* InternalDataset() const { return internal_.get(); }
    // Sets the lookup value with its typed form already known (a date the program wrote as text),
    // so that it is not read back from the text.
    void SetLookUpDate(const QDate& date, const QString& text);

    bool IsFinalCalc() const override;
    void Notification(const void* removed) override;

protected:
    TMoney CalculateValue() override;
    virtual std::unique_ptr<TtvnCustomCalcListItem> NewListItem() = 0;
    virtual bool ItemMatches(const QString& lookupValue, int index) const = 0;
    void BuildInternalDataset();
    virtual void DefineInternalFields(TClientDataSet& table) const = 0;
    virtual void CopyListDataset() = 0;
    virtual void CopyList() = 0;
    virtual bool FindInInternalDataset(const QString& lookupValue, TMoney& constant, QString& calcName) = 0;
    // The value field of internal rows, converted from entry text (NULL when it does not convert).
    QVariant InternalValue(const QString& text) const;
    TFieldType InternalValueType() const;

    // The current lookup value read as the lookup type, read once per text.
    const QVariant& TypedLookupValue(const QString& text) const;

private:
    QString CurrentLookupValue() const;
    mutable QString typedText_;
    mutable std::optional<TtvnLookupType> typedType_;
    mutable QVariant typedValue_;
    std::unique_ptr<TtvnCustomCalcList> list_;
    std::unique_ptr<TClientDataSet> internal_;
    bool fastLookup_ = false;
    TDataSet* listDataset_ = nullptr;
};

class OSTRIVO_DUES_EXPORT TtvnCaseCalc : public TtvnCustomLookupListCalc {
public:
    explicit TtvnCaseCalc(TCalcOwner* owner);
    QString ClassName() const override { return QStringLiteral("TtvnCaseCalc"); }
    QString CaseValueField;
    QString ConstantResultField;
    QString CalcNameField;
    TtvnCaseCalcListItem* AddCase(const QString& caseValue);

protected:
    std::unique_ptr<TtvnCustomCalcListItem> NewListItem() override;
    bool ItemMatches(const QString& lookupValue, int index) const override;
    void DefineInternalFields(TClientDataSet& table) const override;
    void CopyListDataset() override;
    void CopyList() override;
    bool FindInInternalDataset(const QString& lookupValue, TMoney& constant, QString& calcName) override;
};

class OSTRIVO_DUES_EXPORT TtvnRangeCalc : public TtvnCustomLookupListCalc {
public:
    explicit TtvnRangeCalc(TCalcOwner* owner);
    QString ClassName() const override { return QStringLiteral("TtvnRangeCalc"); }
    QString RangeToField;
    QString RangeFromField;
    QString ConstantResultField;
    QString CalcNameField;
    TtvnRangeCalcListItem* AddRange(const QString& from, const QString& to);

protected:
    std::unique_ptr<TtvnCustomCalcListItem> NewListItem() override;
    bool ItemMatches(const QString& lookupValue, int index) const override;
    void DefineInternalFields(TClientDataSet& table) const override;
    void CopyListDataset() override;
    void CopyList() override;
    bool FindInInternalDataset(const QString& lookupValue, TMoney& constant, QString& calcName) override;
};

// Orders two values of a lookup type given as text: <0, 0, >0, or nothing when either does not
// convert or the type has no order.
OSTRIVO_DUES_EXPORT std::optional<int> CompareLookupValues(const QString& a, const QString& b, TtvnLookupType type);
// A lookup text as the value it is compared as (invalid when it does not convert or the type has no
// order), and the order of two such values.
OSTRIVO_DUES_EXPORT QVariant LookupTypedValue(const QString& text, TtvnLookupType type);
OSTRIVO_DUES_EXPORT std::optional<int> CompareTypedLookupValues(const QVariant& a, const QVariant& b, TtvnLookupType type);

}  // namespace dues
