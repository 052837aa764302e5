/*
 * Copies records between two data sets, A and B, through a list of field pairs. An item turns its
 * source field's text into the destination's text by trimming, justifying, changing case and
 * calling hooks, or leaves the work to an event handler. The converter runs the list over one
 * record to append it, to update it in place, or to load a SQL writer that then performs the
 * database action. Items reach their fields through a watch that forgets a field once its data set
 * drops it, so a pair can become incomplete between calls.
 */
#include "integrations/imports/convert/tvnDatasetConverter.h"

#include "db/writing/tvnSQLWriter.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

namespace {

const QString kNotEntered = QStringLiteral("Not Entered");

// Covers tabs, line ends and the other control characters as well as the space; a non-breaking
// space (0xA0) is not blank here.
bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

// Text made only of blanks becomes empty.
QString TrimEnd(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.left(end);
}

QString TrimStart(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.mid(start);
}

// Only the letters a to z: the files imported are plain ASCII layouts.
QString AsciiUpper(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

QString FieldNameOrNotEntered(const TField* field) { return field ? field->FieldName() : kNotEntered; }

// The text of a field for an error message; a field that cannot give its text says so.
QString TextForMessage(const TField& field) {
    // This runs while another error is being reported. A failure to read the text becomes part of
    // the message, so it does not replace the first error.
    try {
        return field.Text();
    } catch (const std::exception& e) {
        return ExceptionMessage(e);
    }
}

}  // namespace

// A dynamic_cast also succeeds for a subclass and the first match wins, so the order of the tests
// matters: a new class has to be tested before any class it derives from.
QString FieldClassName(const TField& field) {
    if (dynamic_cast<const TAutoIncField*>(&field))
        return QStringLiteral("TAutoIncField");
    if (dynamic_cast<const TIntegerField*>(&field))
        return QStringLiteral("TIntegerField");
    if (dynamic_cast<const TSmallintField*>(&field))
        return QStringLiteral("TSmallintField");
    if (dynamic_cast<const TLargeintField*>(&field))
        return QStringLiteral("TLargeintField");
    if (dynamic_cast<const TBooleanField*>(&field))
        return QStringLiteral("TBooleanField");
    if (dynamic_cast<const TFloatField*>(&field))
        return QStringLiteral("TFloatField");
    if (dynamic_cast<const TCurrencyField*>(&field))
        return QStringLiteral("TCurrencyField");
    if (dynamic_cast<const TFMTBCDField*>(&field))
        return QStringLiteral("TFMTBCDField");
    if (dynamic_cast<const TBCDField*>(&field))
        return QStringLiteral("TBCDField");
    if (dynamic_cast<const TSQLTimeStampField*>(&field))
        return QStringLiteral("TSQLTimeStampField");
    if (dynamic_cast<const TDateTimeField*>(&field))
        return QStringLiteral("TDateTimeField");
    if (dynamic_cast<const TDateField*>(&field))
        return QStringLiteral("TDateField");
    if (dynamic_cast<const TTimeField*>(&field))
        return QStringLiteral("TTimeField");
    if (dynamic_cast<const TMemoField*>(&field))
        return QStringLiteral("TMemoField");
    if (dynamic_cast<const TBlobField*>(&field))
        return QStringLiteral("TBlobField");
    // Wide strings are told apart by the field's data type, not by a class of their own.
    if (dynamic_cast<const TStringField*>(&field))
        return field.DataType() == TFieldType::ftWideString ? QStringLiteral("TWideStringField")
                                                            : QStringLiteral("TStringField");
    return QStringLiteral("TField");
}

// --- the watched field of one side of an item

// Follows the field's data set: the reference is dropped when the data set is freed, when it closes
// while its fields are the ones made at open (they are freed with the close), and when the field is
// no longer among the data set's fields.
struct TFieldConvertItem::FieldWatch : TDataLink {
    FieldWatch() = default;
    // Unlinks while source_ still exists: members are destroyed before the TDataLink base, which
    // would otherwise be left attached to a destroyed source.
    ~FieldWatch() override { SetDataSource(nullptr); }

    // The link is taken off first, so that changing the source's data set does not notify this
    // watch halfway through the switch. A field without a data set is kept but not watched, and
    // Get then returns it unchecked.
    void Set(TField* field) {
        SetDataSource(nullptr);
        field_ = field;
        source_.SetDataSet(field ? field->DataSet() : nullptr);
        watching_ = field && field->DataSet();
        if (watching_)
            SetDataSource(&source_);
    }

    // Looks the field up again at each read, which catches a field removed from its data set
    // without any change of the active state.
    TField* Get() {
        if (field_ && watching_) {
            TDataSet* ds = source_.DataSet();
            if (!ds || ds->Fields().IndexOf(field_) < 0)
                Forget();
        }
        return field_;
    }

protected:
    // Fields that were not made at open outlive a close, so for them the reference stays and the
    // pair works again after reopening.
    void ActiveChanged() override {
        if (!field_ || !watching_)
            return;
        TDataSet* ds = source_.DataSet();
        if (!ds || (!ds->Active() && ds->DefaultFields()))
            Forget();
    }

private:
    void Forget() {
        field_ = nullptr;
        watching_ = false;
    }

    TDataSource source_;
    TField* field_ = nullptr;
    bool watching_ = false;
};

// --- TFieldConvertItem

TFieldConvertItem::TFieldConvertItem()
    : fieldA_(std::make_unique<FieldWatch>()), fieldB_(std::make_unique<FieldWatch>()) {}

// Defined here, where FieldWatch is a complete type, because the unique_ptr members need that to
// delete it.
TFieldConvertItem::~TFieldConvertItem() = default;

TField* TFieldConvertItem::FieldA() const { return fieldA_->Get(); }
void TFieldConvertItem::SetFieldA(TField* field) { fieldA_->Set(field); }
TField* TFieldConvertItem::FieldB() const { return fieldB_->Get(); }
void TFieldConvertItem::SetFieldB(TField* field) { fieldB_->Set(field); }

// Null when the item does not belong to a TFieldConvertList; callers have to allow for that.
TtvnDatasetConverter* TFieldConvertItem::Converter() const {
    auto* list = dynamic_cast<TFieldConvertList*>(Collection());
    return list ? list->Owner() : nullptr;
}

void TFieldConvertItem::ConvertAtoB() { Convert(cdAtoB); }
void TFieldConvertItem::ConvertBtoA() { Convert(cdBtoA); }

// The order of the steps counts. The first hook sees the raw text, trimming comes before
// justifying because it would otherwise strip the padding again, and the last hook sees the
// finished value. Whatever that hook leaves is returned without being fitted to the field size
// again.
QString TFieldConvertItem::BuildValue(TField& source, TField* destination, TConvertDirection direction) {
    QString value = source.Text();
    if (OnAfterReadFromField)
        OnAfterReadFromField(*this, direction, value);
    if (RemoveTrailingBlanks)
        value = TrimEnd(value);
    if (RemoveLeadingBlanks)
        value = TrimStart(value);
    // Pads on the left to the size of a string destination, or keeps the leftmost characters when
    // the value is too long. With size 6, "1234" becomes two blanks and "1234", while "12345678"
    // becomes "123456". Destinations that are not string fields are left alone.
    if (RightJustify && destination && dynamic_cast<TStringField*>(destination)) {
        const qsizetype n = destination->Size();
        value = value.size() > n ? value.left(n) : QString(n - value.size(), QLatin1Char(' ')) + value;
    }
    if (MakeUpperCase)
        value = AsciiUpper(value);
    if (OnBeforeWriteToField)
        OnBeforeWriteToField(*this, direction, value);
    return value;
}

// Builds text such as "Bad value.  AMOUNT=12x.  TOTAL=0"; a side without a field is left out.
QString TFieldConvertItem::ErrorText(const std::exception& error, TField* source, TField* destination) {
    QString text = ExceptionMessage(error) + QStringLiteral(".  ");
    if (source)
        text += source->FieldName() + QLatin1Char('=') + TextForMessage(*source) + QStringLiteral(".  ");
    if (destination)
        text += destination->FieldName() + QLatin1Char('=') + TextForMessage(*destination);
    return text;
}

// Uses dsConvertException because the per-item error handling lets that type through to the
// caller.
void TFieldConvertItem::RaiseIncomplete(TField* source, TField* destination) const {
    TtvnDatasetConverter* converter = Converter();
    throw dsConvertException(QStringLiteral("Fields must be assigned or OnConvert event coded. Converter: ") +
                             (converter ? converter->objectName() : QString()) + QStringLiteral(". FromField: ") +
                             FieldNameOrNotEntered(source) + QStringLiteral(". ToField: ") +
                             FieldNameOrNotEntered(destination) + QStringLiteral("."));
}

// An event handler replaces the whole built-in conversion, including the trims and hooks, and it
// always receives the fields in the order A, B whatever the direction. Without a handler both
// fields are required.
void TFieldConvertItem::Convert(TConvertDirection direction) {
    // Stored before any handler runs, so a handler can ask the item for its direction.
    direction_ = direction;
    TField* fieldA = FieldA();
    TField* fieldB = FieldB();
    TField* source = direction == cdAtoB ? fieldA : fieldB;
    TField* destination = direction == cdAtoB ? fieldB : fieldA;
    const TConvertItemEvent& event = direction == cdAtoB ? OnConvertAtoB : OnConvertBtoA;
    try {
        if (event) {
            event(*this, fieldA, fieldB);
            return;
        }
        if (source && destination) {
            destination->SetText(BuildValue(*source, destination, direction));
            return;
        }
    } catch (const dsConvertException&) {
        // A dsConvertException ends the whole record; other errors concern this item only.
        throw;
    } catch (const std::exception& e) {
        // The error goes to OnException if one is set and stops here, so the caller's loop carries
        // on with the next item and the record is still written.
        TtvnDatasetConverter* converter = Converter();
        if (converter && converter->OnException)
            converter->OnException(*this, e, ErrorText(e, source, destination));
        return;
    }
    // Reached only when there is no handler and at least one field is missing.
    TtvnDatasetConverter* converter = Converter();
    if (!converter || !converter->IgnoreIncompleteItems)
        RaiseIncomplete(source, destination);
}

// An item of another type, or the item itself, is ignored. The fields are read through the
// getters, so one that the other item's watch has dropped arrives as null, and this item then
// watches its fields on its own.
void TFieldConvertItem::Assign(const TCollectionItem& source) {
    auto* other = dynamic_cast<const TFieldConvertItem*>(&source);
    if (!other || other == this)
        return;
    SetFieldA(other->FieldA());
    SetFieldB(other->FieldB());
    OnConvertAtoB = other->OnConvertAtoB;
    OnConvertBtoA = other->OnConvertBtoA;
    RemoveTrailingBlanks = other->RemoveTrailingBlanks;
    RemoveLeadingBlanks = other->RemoveLeadingBlanks;
    RightJustify = other->RightJustify;
    MakeUpperCase = other->MakeUpperCase;
}

// Gives for example "CITY   (TStringField[30]) <-> ?" when side B has no field. Only TStringField
// shows its size.
QString TFieldConvertItem::GetDisplayName() const {
    auto side = [](const TField* field) {
        if (!field)
            return QStringLiteral("?");
        QString kind = FieldClassName(*field);
        if (kind == QLatin1String("TStringField"))
            kind += QLatin1Char('[') + QString::number(field->Size()) + QLatin1Char(']');
        return field->FieldName() + QStringLiteral("   (") + kind + QLatin1Char(')');
    };
    return side(FieldA()) + QStringLiteral(" <-> ") + side(FieldB());
}

// --- TtvnDatasetConverter

TtvnDatasetConverter::TtvnDatasetConverter(QObject* owner)
    : QObject(owner), convertList_(std::make_unique<TFieldConvertList>(this)) {}

TtvnDatasetConverter::~TtvnDatasetConverter() = default;

// The downcast relies on the setter, which accepts nothing but a TtvnSQLWriterDataset; with none
// set the result is null.
TtvnSQLWriterDataset* TtvnDatasetConverter::SQLWriterDataset() const {
    return static_cast<TtvnSQLWriterDataset*>(sqlWriterDataset_.DataSet());
}

void TtvnDatasetConverter::SetSQLWriterDataset(TtvnSQLWriterDataset* dataSet) { sqlWriterDataset_.SetDataSet(dataSet); }

void TtvnDatasetConverter::ConvertOneRecordAtoB() { ConvertOneRecord(DatasetA(), DatasetB()); }
void TtvnDatasetConverter::ConvertOneRecordBtoA() { ConvertOneRecord(DatasetB(), DatasetA()); }

// Appends one record to the destination and fills it item by item. With a SQL writer set, the
// writer inserts the row in place of a Post on the destination.
void TtvnDatasetConverter::ConvertOneRecord(TDataSet* source, TDataSet* destination) {
    if (!source)
        throw EDatabaseError(QStringLiteral("FromDataset must be assigned"));
    if (!destination)
        throw EDatabaseError(QStringLiteral("ToDataset must be assigned"));
    // Nothing to copy: no record is appended, so the destination is not left in insert.
    if (convertList_->Count() == 0)
        return;
    // With a writer this method does not post the destination, so an edit or insert still open
    // from an earlier record is discarded before the next append.
    TtvnSQLWriterDataset* writer = SQLWriterDataset();
    if (writer && destination->State() != dsBrowse && destination->State() != dsInactive)
        destination->Cancel();
    // The writer's data set opens itself (an empty record store) the way its own marking does.
    if (writer && destination == writer && !destination->Active())
        writer->CreateDataSet();
    destination->Append();
    // The direction follows from which data set is the source; comparing with A is enough because
    // the callers pass either A or B.
    const bool fromA = source == DatasetA();
    for (int i = 0; i < convertList_->Count(); ++i) {
        TFieldConvertItem* item = convertList_->Items(i);
        if (fromA)
            item->ConvertAtoB();
        else
            item->ConvertBtoA();
    }
    if (writer)
        writer->SQLWriter().Insert();
    else
        destination->Post();
}

void TtvnDatasetConverter::UpdateOneRecordAtoB() { UpdateOneRecord(DatasetA(), DatasetB()); }
void TtvnDatasetConverter::UpdateOneRecordBtoA() { UpdateOneRecord(DatasetB(), DatasetA()); }

// Updates the destination's current record. Unlike Convert, this applies only MakeUpperCase,
// without trims, justification or read and write hooks, and an error reaches the caller instead of
// OnException.
void TtvnDatasetConverter::UpdateOneRecord(TDataSet* source, TDataSet* destination) {
    if (!source)
        throw EDatabaseError(QStringLiteral("FromDataset must be assigned"));
    if (!destination)
        throw EDatabaseError(QStringLiteral("ToDataset must be assigned"));
    const bool fromA = source == DatasetA();
    destination->Edit();
    for (int i = 0; i < convertList_->Count(); ++i) {
        TFieldConvertItem* item = convertList_->Items(i);
        TField* fieldA = item->FieldA();
        TField* fieldB = item->FieldB();
        const TConvertItemEvent& event = fromA ? item->OnConvertAtoB : item->OnConvertBtoA;
        if (event) {
            event(*item, fieldA, fieldB);
            continue;
        }
        TField* from = fromA ? fieldA : fieldB;
        TField* to = fromA ? fieldB : fieldA;
        // Incomplete pairs are skipped without an error, and a null source leaves the destination
        // as it is: a null phone in A does not erase "555-1234" in B.
        if (!from || !to || from->IsNull())
            continue;
        to->SetText(item->MakeUpperCase ? AsciiUpper(from->Text()) : from->Text());
    }
    destination->CheckBrowseMode();
}

// Loads the writer with values from A, using B's fields as the targets, and then runs the
// requested action. The values go straight to the writer, so B needs no append or edit here.
int TtvnDatasetConverter::ConvertOneSQLWriterRecord(TSQLAction action, TField* randomField) {
    TtvnSQLWriterDataset* writerDataset = SQLWriterDataset();
    if (!writerDataset)
        throw EDatabaseError(QStringLiteral("DatasetConverter Error: SQLWriter.Dataset must be assigned"));
    TtvnCustomSQLWriter& writer = writerDataset->SQLWriter();
    // Drops the previous record's values; a field that fails or is skipped this time would
    // otherwise be written with the old value.
    writer.Clear();
    for (int i = 0; i < convertList_->Count(); ++i) {
        TFieldConvertItem* item = convertList_->Items(i);
        TField* fieldA = item->FieldA();
        TField* fieldB = item->FieldB();
        try {
            if (item->Direction() == cdAtoB && item->OnConvertAtoB) {
                item->OnConvertAtoB(*item, fieldA, fieldB);
            } else if (fieldA && fieldB) {
                writer.SetField(fieldB, item->BuildValue(*fieldA, fieldB, cdAtoB));
            } else if (!IgnoreIncompleteItems) {
                throw dsConvertException(QStringLiteral("Fields must be assigned or OnConvert event coded"));
            }
        } catch (const dsConvertException&) {
            // Leaves before the action below, so an incomplete pair means nothing is written for
            // this record. After the other errors the action still runs, without the failed item's
            // value.
            throw;
        } catch (const std::exception& e) {
            if (OnException)
                OnException(*item, e, TFieldConvertItem::ErrorText(e, fieldA, fieldB));
        }
    }
    // Only tsaInsertRandom uses randomField and returns the writer's result; the other actions
    // return 0.
    switch (action) {
    case tsaUpdate: writer.Update(); return 0;
    case tsaInsert: writer.Insert(); return 0;
    case tsaInsertRandom: return writer.InsertRandomInteger(randomField, false);
    case tsaInsertElseUpdate: writer.InsertElseUpdate(); return 0;
    case tsaUpdateElseInsert: writer.UpdateElseInsert(); return 0;
    }
    return 0;
}

// Pairs the fields that B can find under A's field names. With ID and NAME in A and NAME and CITY
// in B, one item for NAME is added. Items already in the list stay, so a second call adds the
// pairs again.
void TtvnDatasetConverter::CreateDefaultConvertList() {
    TDataSet* a = DatasetA();
    TDataSet* b = DatasetB();
    if (!a || !b)
        throw EDatabaseError(QStringLiteral("Datasets A and B must be assigned"));
    for (TField* field : a->Fields())
        if (TField* other = b->FindField(field->FieldName())) {
            TFieldConvertItem* item = convertList_->Add();
            item->SetFieldA(field);
            item->SetFieldB(other);
        }
}

// Adds items with side A only. Until a B field or a handler is assigned, converting them raises
// the incomplete error unless IgnoreIncompleteItems is set.
void TtvnDatasetConverter::CreateFieldAList() {
    TDataSet* a = DatasetA();
    if (!a)
        throw EDatabaseError(QStringLiteral("Dataset A must be assigned"));
    for (TField* field : a->Fields())
        convertList_->Add()->SetFieldA(field);
}

// The mirror case: side A stays empty, and the same condition holds before these items can be
// converted.
void TtvnDatasetConverter::CreateFieldBList() {
    TDataSet* b = DatasetB();
    if (!b)
        throw EDatabaseError(QStringLiteral("Dataset B must be assigned"));
    for (TField* field : b->Fields())
        convertList_->Add()->SetFieldB(field);
}
