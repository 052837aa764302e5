#pragma once
// Copies the current record of one data set into a new record of another, field by field, through an
// ordered list of field conversions. Each conversion pairs a field of data set A with a field of data
// set B and cleans the text on the way (trimming, right justification, upper case), or hands the copy
// to an event. The same list converts in either direction, can update an existing record, and can
// feed a one-row SQL writer instead of a data set.
//
// A failing field conversion (text a numeric or date field refuses, a text too long for its field) is
// told to OnException with the field names and values, and the record goes on with the next item. An
// incomplete item (neither both fields nor an event) raises dsConvertException, which the converter
// never catches, unless IgnoreIncompleteItems skips it.
//
// Data sets and fields are referred to, never owned: a data set that is freed, or a field that leaves
// its data set (freed, or made again when a data set without persistent fields reopens), is cleared
// from the converter and its items instead of being left dangling.
#include "db/datasets/tvnCollection.h"
#include "integrations/IntegrationsExport.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class TDataSet;
class TField;
class TtvnSQLWriterDataset;
class TtvnDatasetConverter;
class TFieldConvertItem;

enum TConvertDirection { cdAtoB = 0, cdBtoA = 1 };

// The statement ConvertOneSQLWriterRecord runs.
enum TSQLAction { tsaUpdate = 0, tsaInsert = 1, tsaInsertRandom = 2, tsaInsertElseUpdate = 3, tsaUpdateElseInsert = 4 };

// An incomplete conversion item; it ends the record and is never caught by the converter.
class OSTRIVO_INTEGRATIONS_EXPORT dsConvertException : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// Replaces the built-in copy of one direction.
using TConvertItemEvent = std::function<void(TFieldConvertItem& sender, TField* fieldA, TField* fieldB)>;
// May change the text on its way (just read, or just before it is written).
using TStringNotifyEvent = std::function<void(TFieldConvertItem& sender, TConvertDirection direction, QString& value)>;
// A conversion error that was caught: the exception and the composed text naming the fields.
using TConvertExceptionEvent =
    std::function<void(TFieldConvertItem& sender, const std::exception& error, const QString& errorString)>;

// The class name of a field as lists show it ("TStringField", "TIntegerField", ...).
OSTRIVO_INTEGRATIONS_EXPORT QString FieldClassName(const TField& field);

class OSTRIVO_INTEGRATIONS_EXPORT TFieldConvertItem : public TCollectionItem {
public:
    TFieldConvertItem();
    ~TFieldConvertItem() override;

    // The fields of each side (null when unassigned or no longer in their data set).
    TField* FieldA() const;
    void SetFieldA(TField* field);
    TField* FieldB() const;
    void SetFieldB(TField* field);

    TConvertItemEvent OnConvertAtoB;
    TConvertItemEvent OnConvertBtoA;
    TStringNotifyEvent OnAfterReadFromField;
    TStringNotifyEvent OnBeforeWriteToField;
    bool RemoveTrailingBlanks = true;
    bool RemoveLeadingBlanks = true;
    // Pad on the left with spaces to the size of a string destination (a longer text keeps its start).
    bool RightJustify = false;
    bool MakeUpperCase = false;

    // The direction of the last conversion (cdAtoB in a new item).
    TConvertDirection Direction() const { return direction_; }

    // Set the direction and convert this field pair.
    void ConvertAtoB();
    void ConvertBtoA();

    // From another conversion item only: both fields, both convert events and the four switches (not
    // the two text events). Anything else is ignored.
    void Assign(const TCollectionItem& source);
    // "ZIP   (TStringField[5]) <-> ZIP   (TStringField[5])"; an unassigned side reads "?".
    QString GetDisplayName() const;
    QString DisplayName() const override { return GetDisplayName(); }

    // The converter whose list holds the item (null when in none).
    TtvnDatasetConverter* Converter() const;

private:
    friend class TtvnDatasetConverter;
    struct FieldWatch;
    void Convert(TConvertDirection direction);
    // The text of `source` cleaned by the switches and the text events, for a write into `destination`.
    QString BuildValue(TField& source, TField* destination, TConvertDirection direction);
    // The exception's message with the names and texts of the fields involved.
    static QString ErrorText(const std::exception& error, TField* source, TField* destination);
    [[noreturn]] void RaiseIncomplete(TField* source, TField* destination) const;

    std::unique_ptr<FieldWatch> fieldA_;
    std::unique_ptr<FieldWatch> fieldB_;
    TConvertDirection direction_ = cdAtoB;
};

// The ordered conversions of one converter; frees its items from the last to the first.
class OSTRIVO_INTEGRATIONS_EXPORT TFieldConvertList : public TtvnOwnedCollection {
public:
    explicit TFieldConvertList(TtvnDatasetConverter* owner) : owner_(owner) {}

    TtvnDatasetConverter* Owner() const { return owner_; }
    TFieldConvertItem* Add() { return TOwnedCollection::Add<TFieldConvertItem>(); }
    TFieldConvertItem* Items(int index) const { return ItemAs<TFieldConvertItem>(index); }

private:
    TtvnDatasetConverter* owner_;
};

class OSTRIVO_INTEGRATIONS_EXPORT TtvnDatasetConverter : public QObject {
    Q_OBJECT
public:
    explicit TtvnDatasetConverter(QObject* owner = nullptr);
    ~TtvnDatasetConverter() override;

    TDataSet* DatasetA() const { return datasetA_.DataSet(); }
    void SetDatasetA(TDataSet* dataSet) { datasetA_.SetDataSet(dataSet); }
    TDataSet* DatasetB() const { return datasetB_.DataSet(); }
    void SetDatasetB(TDataSet* dataSet) { datasetB_.SetDataSet(dataSet); }
    // When set, converted records are written through this data set's SQL writer instead of posted.
    TtvnSQLWriterDataset* SQLWriterDataset() const;
    void SetSQLWriterDataset(TtvnSQLWriterDataset* dataSet);

    TFieldConvertList& ConvertList() { return *convertList_; }
    const TFieldConvertList& ConvertList() const { return *convertList_; }

    // A file name kept with the converter; it is never opened (errors reach callers through OnException).
    QString ErrorFile;
    TConvertExceptionEvent OnException;
    // Skip, without a word, an item that has neither both fields nor an event.
    bool IgnoreIncompleteItems = false;

    // Append a record to B (or A) and fill it from the current record of A (or B), then post it, or
    // write it through the SQL writer. An empty conversion list changes nothing.
    void ConvertOneRecordAtoB();
    void ConvertOneRecordBtoA();
    // Copy into the current record of B (or A): the convert events, else the plain text of each
    // non-null source field (upper-cased under MakeUpperCase); posted when modified.
    void UpdateOneRecordAtoB();
    void UpdateOneRecordBtoA();
    // Fill the SQL writer from A and run one statement; returns the key used by tsaInsertRandom
    // (randomField, positive keys only), else 0.
    int ConvertOneSQLWriterRecord(TSQLAction action, TField* randomField = nullptr);

    // One item per field of A whose name B also has (in A's field order). The list is not cleared.
    void CreateDefaultConvertList();
    // One item per field of A (or B) with only that side set. The list is not cleared.
    void CreateFieldAList();
    void CreateFieldBList();

private:
    void ConvertOneRecord(TDataSet* source, TDataSet* destination);
    void UpdateOneRecord(TDataSet* source, TDataSet* destination);

    TDataSource datasetA_;
    TDataSource datasetB_;
    TDataSource sqlWriterDataset_;
    std::unique_ptr<TFieldConvertList> convertList_;
};
