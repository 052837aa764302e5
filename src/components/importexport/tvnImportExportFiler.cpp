/*
 * Exports the rows of a data set to a text file and imports such files, as fixed-width or
 * delimited records; two further import formats pick the data set of each record by a type code at
 * its start. Export checks each value and collects the lines in stream_, which is saved to the
 * file at the end. Import prepares the target data sets, loads the file into the same stream_ and
 * takes one record after another until the end, with the whole run undone on an error. The record
 * offsets and counters start afresh in OpenImportFile and serve the end-of-file test and the line
 * number in error messages.
 */
#include "components/importexport/tvnImportExportFiler.h"

#include "components/importexport/DelimitedValues.h"
#include "components/importexport/ImportUndo.h"
#include "components/progress/tvnProgressForm.h"
#include "components/progress/tvnProgressPanel.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/TypedFields.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <climits>

namespace {

// Tells which fields may hold amounts written with "$" and thousands commas. AssignText strips
// those signs for these fields alone, so a comma in a text field stays.
bool IsMoneyText(const TField& field) {
    if (IsBcdType(field.DataType()))
        return true;
    if (auto* f = dynamic_cast<const TFloatField*>(&field))
        return f->Currency;
    return false;
}

QString Grouped(qint64 n) { return FormatNumberPattern(QStringLiteral("#,##0"), double(n)); }

// The progress displays take an int. A file of 3,000,000,000 bytes counts as 2,147,483,647, so the
// bar stops at its end early instead of getting a negative number.
int ClampToInt(qint64 n) { return int(qMin<qint64>(n, INT_MAX)); }

QString EncodingName(TTextEncoding encoding) {
    return encoding == TTextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("the Windows-1252 code page");
}

bool HasLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

// The first character of the text the stream cannot write.
QString FirstUnwritable(const TCodedFileStream& stream, const QString& text) {
    if (stream.CanEncode(text))
        return {};
    // Steps by whole characters: a surrogate pair is tested as one piece of two units, so the
    // error message shows the complete character and not half of it. A lone surrogate is tested by
    // itself.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView ch = QStringView(text).mid(i, n);
        if (!stream.CanEncode(ch))
            return ch.toString();
        i += n;
    }
    return {};
}

}  // namespace

TtvnImportExportFiler::TtvnImportExportFiler(QObject* owner) : QObject(owner), formatList_(this) {}

TtvnImportExportFiler::~TtvnImportExportFiler() = default;

void TtvnImportExportFiler::SetRecordLength(int) {
    throw EImportExportError(
        QStringLiteral("Can't change RecLen.  It is Read-only, and useful only for Fixed Record Formats"));
}

std::vector<TField*> TtvnImportExportFiler::VisibleFields(TDataSet& ds) const {
    std::vector<TField*> fields;
    for (TField* field : ds.Fields())
        if (field->Visible())
            fields.push_back(field);
    return fields;
}

// Text fields are as wide as their Size; other types have no text width of their own and carry it
// in Tag. A Tag of 0 means that no width was given, which the row methods refuse.
int TtvnImportExportFiler::FieldWidth(const TField& field) const {
    return IsTextType(field.DataType()) ? field.Size() : field.Tag();
}

// Sums the column widths and the line end bytes: columns of 10 and 8 with CarriageReturn and
// LineFeed both on give 20. Hidden fields take no room, in the file or in this sum.
int TtvnImportExportFiler::GetRecordLength() {
    int length = 0;
    if (TDataSet* ds = Dataset())
        for (TField* field : VisibleFields(*ds))
            length += FieldWidth(*field);
    return length + (CarriageReturn ? 1 : 0) + (LineFeed ? 1 : 0);
}

void TtvnImportExportFiler::RequireFileAndDataset(bool importing) {
    if (FileName.isEmpty())
        throw EImportExportError(QStringLiteral("Must set Filename property first"));
    // The variable formats find their data sets through formatList_, so an import in one of them
    // can do without Dataset. An export needs it in every format.
    const bool variable = FileFormat == iefVariableFixed || FileFormat == iefVariableDelimited;
    if (!Dataset() && !(importing && variable))
        throw EImportExportError(QStringLiteral("Must set Dataset property first"));
    if (Encoding == TTextEncoding::Utf8 && (FileFormat == iefFixed || FileFormat == iefVariableFixed))
        throw EImportExportError(QStringLiteral("Fixed-width files are in the Windows-1252 code page: their widths "
                                                "count bytes. Choose a delimited format for UTF-8."));
}

// --- export ----------------------------------------------------------------------------------------

void TtvnImportExportFiler::OpenExportFile() {
    // Lines gather in this stream and reach FileName only through CloseExportFile. exporting_
    // tells an export stream from an import stream, as both live in stream_.
    stream_ = std::make_unique<TCodedFileStream>(Encoding);
    exporting_ = true;
}

void TtvnImportExportFiler::WriteLine(const QString& text) {
    stream_->WriteString(text);
    stream_->WriteLineEnd(CarriageReturn, LineFeed);
}

// Headers and footers are tested for characters that the encoding lacks and for nothing else; the
// rules on line breaks, blanks and width hold for field values. Needs an open stream_, whose
// encoding decides.
void TtvnImportExportFiler::CheckExportLine(const QString& text, const QString& what) const {
    const QString bad = FirstUnwritable(*stream_, text);
    if (!bad.isEmpty())
        throw EImportExportError(QStringLiteral("The %1 holds \"%2\", which %3 cannot hold.")
                                     .arg(what, bad, EncodingName(stream_->Encoding())));
}

void TtvnImportExportFiler::WriteExportHeader(const QString& headerString) {
    if (!exporting_ || !stream_)
        throw EImportExportError(QStringLiteral("No export file available."));
    CheckExportLine(headerString, QStringLiteral("header"));
    WriteLine(headerString);
}

// Refuses a value that could not be read back as it was, before any of it is written. `width`
// counts only in the fixed format; the delimited caller passes 0.
void TtvnImportExportFiler::CheckExportValue(const TDataSet& ds, const TField& field, const QString& value,
                                             int width) const {
    // The message is made only for a value that is refused: most values pass every check.
    auto refuse = [&](const QString& what) {
        throw EImportExportError(QStringLiteral("The value of %1 in record %2 ")
                                     .arg(field.DisplayName(), QString::number(ds.RecNo())) +
                                 what);
    };
    const bool fixed = FileFormat == iefFixed;
    // With a text qualifier around it, a value may hold line breaks and end in blanks. ReadRecord
    // relies on the same qualifier to join the lines again on import.
    const bool qualified = !fixed && !Separator.isNull();
    if (value.contains(QChar(0)))
        refuse(QStringLiteral("holds a NUL character, which a text file cannot carry."));
    if (HasLineBreak(value) && !qualified)
        refuse(fixed ? QStringLiteral("holds a line break, which a fixed-width record cannot carry.")
                     : QStringLiteral("holds a line break. Set a text qualifier to export it."));
    if (fixed && value.size() > width)
        refuse(QStringLiteral("is %1 characters long, wider than its column of %2.")
                   .arg(QString::number(value.size()), QString::number(width)));
    // The test takes in every character up to the space, so a trailing tab or other control
    // character is refused as well. "abc " fails without a qualifier, while " abc" passes.
    if (!fixed && !qualified && !value.isEmpty() && value.back().unicode() <= u' ')
        refuse(QStringLiteral("ends in blanks, which a value without a text qualifier loses. Set a text qualifier "
                              "to export it."));
    const QString bad = FirstUnwritable(*stream_, value);
    if (!bad.isEmpty())
        refuse(QStringLiteral("holds \"%1\", which %2 cannot hold.%3")
                   .arg(bad, EncodingName(stream_->Encoding()),
                        fixed || stream_->Encoding() == TTextEncoding::Utf8
                            ? QString()
                            : QStringLiteral(" Export in UTF-8 to keep it.")));
}

void TtvnImportExportFiler::WriteFixedRow(TDataSet& ds) {
    for (TField* field : VisibleFields(ds)) {
        const int width = FieldWidth(*field);
        // A column without a width would shift all later columns of the record, so the export
        // stops here. Text fields are exempt, since their width is their Size.
        if (!IsTextType(field->DataType()) && width == 0)
            throw EImportExportError(QStringLiteral("Non-string type fields need Tag set for size"));
        const QString value = field->AsString();
        CheckExportValue(ds, *field, value, width);
        stream_->WritePaddedString(value, width);
    }
    stream_->WriteLineEnd(CarriageReturn, LineFeed);
}

void TtvnImportExportFiler::WriteDelimitedRow(TDataSet& ds) {
    // Counted among all fields: a hidden last field leaves a delimiter at the end of the line.
    TField* last = ds.FieldCount() > 0 ? ds.Fields()[ds.FieldCount() - 1] : nullptr;
    // The delimiter check comes first and works on the cleaned value; the other checks get the
    // field's own text, so that a message speaks of the value as the data set holds it.
    for (TField* field : VisibleFields(ds)) {
        bool holdsDelimiter = false;
        const QString text = field->AsString();
        const QString value = CleanDelimitedValue(text, Delimiter, Separator, holdsDelimiter);
        if (holdsDelimiter)
            throw EImportExportError(QStringLiteral("The value of %1 in record %2 holds the delimiter \"%3\". Set a "
                                                    "text qualifier to export it.")
                                         .arg(field->DisplayName(), QString::number(ds.RecNo()),
                                              Delimiter == u'\t' ? QStringLiteral("tab") : QString(Delimiter)));
        CheckExportValue(ds, *field, text, 0);
        stream_->WriteSeparatedString(value, Separator);
        if (field != last)
            stream_->WriteString(QStringView(&Delimiter, 1));
    }
    stream_->WriteLineEnd(CarriageReturn, LineFeed);
}

// Writes the current row only; moving through the data set is left to the caller. The variable
// formats pass through without writing a row.
void TtvnImportExportFiler::WriteToExportFile() {
    if (!exporting_ || !stream_)
        throw EImportExportError(QStringLiteral("No export file available."));
    TDataSet* ds = Dataset();
    if (!ds)
        throw EImportExportError(QStringLiteral("Must set Dataset property first"));
    if (FileFormat == iefFixed)
        WriteFixedRow(*ds);
    else if (FileFormat == iefDelimited)
        WriteDelimitedRow(*ds);
}

void TtvnImportExportFiler::CloseExportFile() {
    if (!stream_)
        throw EImportExportError(QStringLiteral("No export file available."));
    // The stream is moved out and the flag cleared before saving, so a failing save still leaves
    // the object without an open export.
    std::unique_ptr<TCodedFileStream> stream = std::move(stream_);
    exporting_ = false;
    stream->SaveToFile(FileName);
}

void TtvnImportExportFiler::ExportData(const QString& headerString, const QString& footerString) {
    RequireFileAndDataset(false);
    TDataSet& ds = *Dataset();
    if (!ds.Active())
        ds.Open();
    OpenExportFile();
    try {
        // Attached controls stay quiet while the loop walks through the rows, and the bookmark
        // brings the user back to the row that was current before.
        TControlsDisabled quiet(ds);
        const TBookmark place = ds.GetBookmark();
        if (!headerString.isEmpty())
            WriteExportHeader(headerString);
        if (FileFormat == iefFixed || FileFormat == iefDelimited) {
            for (ds.First(); !ds.Eof(); ds.Next())
                WriteToExportFile();
        }
        if (!place.IsNull() && ds.BookmarkValid(place))
            ds.GotoBookmark(place);
        if (!footerString.isEmpty()) {
            CheckExportLine(footerString, QStringLiteral("footer"));
            WriteLine(footerString);
        }
        // The file is replaced only now, so that a failed export leaves the earlier file as it was.
        CloseExportFile();
    } catch (...) {
        // Drops the collected lines, so that no half-made export stays open for the step methods
        // or a later run.
        stream_.reset();
        exporting_ = false;
        throw;
    }
}

// Builds a header line in quotes and commas, whatever Delimiter and Separator are set to. A quote
// inside a name is doubled: Net "A" becomes "Net ""A""".
QString TtvnImportExportFiler::FieldHeader() {
    QStringList names;
    if (TDataSet* ds = Dataset())
        for (TField* field : VisibleFields(*ds))
            names << u'"' + QString(field->DisplayName()).replace(u'"', QLatin1String("\"\"")) + u'"';
    return names.join(u',');
}

// --- import ----------------------------------------------------------------------------------------

void TtvnImportExportFiler::RaiseAtLine(const QString& tail) const {
    throw EImportLineError(QStringLiteral("Line %1 of %2%3")
                               .arg(QString::number(recordsRead_ + breaksBefore_), QFileInfo(FileName).fileName(), tail));
}

// The data sets an import may write to, and thus the ones to be saved for undo, prepared and kept
// quiet. Entries of the format list without a data set are left out.
std::vector<TDataSet*> TtvnImportExportFiler::Targets() const {
    std::vector<TDataSet*> targets;
    if (FileFormat == iefFixed || FileFormat == iefDelimited) {
        if (Dataset())
            targets.push_back(Dataset());
        return targets;
    }
    for (int i = 0; i < formatList_.Count(); ++i)
        if (TDataSet* ds = formatList_.GetItem(i)->Dataset())
            targets.push_back(ds);
    return targets;
}

// Data sets held in memory start an import empty, while other data sets keep their rows and get
// the new ones added. Must run after TImportUndo was made, which needs the old rows.
void TtvnImportExportFiler::PrepareTarget(TDataSet* ds) {
    if (auto* cds = dynamic_cast<TClientDataSet*>(ds)) {
        if (cds->Active())
            cds->EmptyDataSet();
        else if (AutoLayout && FileFormat == iefDelimited)
            return;  // the header line makes the fields, and then the data set
        else if (!cds->Provider())
            cds->CreateDataSet();
        else
            cds->Open();
        return;
    }
    if (!ds->Active())
        ds->Open();
}

void TtvnImportExportFiler::OpenImportFile() {
    auto stream = std::make_unique<TCodedFileStream>(Encoding);
    stream->LoadFromFile(FileName);
    // Without this step the mark would become part of the first value, or of the first column name
    // of an AutoLayout header, and that name would match no field.
    if (Encoding == TTextEncoding::Utf8 && stream->Bytes().startsWith("\xEF\xBB\xBF"))
        stream->SetPosition(3);  // the byte order mark some editors write
    stream_ = std::move(stream);
    exporting_ = false;
    recStart_ = 0;
    // For fixed records recEnd_ is the offset of the last byte of the record, so -1 puts the first
    // start at 0. For the other formats it is the stream position just after the record.
    recEnd_ = FileFormat == iefFixed ? -1 : 0;
    recordsRead_ = 0;
    breaksBefore_ = 0;
    recordBreaks_ = 0;
    skipCount_ = IgnoreFirstRecord ? qMax(IgnoreFirstCount, 0) : 0;
    dates_ = TFilerDateReader(dateFormat_, DateSeparator);
    // Computed once for the whole import from the visible fields and line end settings, so these
    // must be final by now. A change during the run would not move the record borders.
    fixedLength_ = FileFormat == iefFixed ? GetRecordLength() : 0;
    lastRecord_.clear();
}

void TtvnImportExportFiler::CloseImportFile() { stream_.reset(); }

// Compares the start of the next record with the file size, using the two meanings of recEnd_.
// Without an open stream it reports the end, so a loop over records stops.
bool TtvnImportExportFiler::EOFImportFile() const {
    if (!stream_)
        return true;
    // Other records end after their line end, so a last line without one is read whatever its length.
    if (FileFormat == iefFixed)
        return recEnd_ + 1 >= stream_->Size();
    return recEnd_ >= stream_->Size();
}

qint64 TtvnImportExportFiler::ImportFileSize() const { return stream_ ? stream_->Size() : 0; }

qint64 TtvnImportExportFiler::ImportFilePosition() const { return stream_ ? stream_->Position() : 0; }

QString TtvnImportExportFiler::ReadRecord() {
    ++recordsRead_;
    // The breaks of the previous record are added only now, so that an error in the current one is
    // reported at its first line and not at its last.
    breaksBefore_ += recordBreaks_;
    recordBreaks_ = 0;
    // A line break inside a qualified value belongs to the value: the record goes on on the next line.
    const bool continues = !Separator.isNull() && (FileFormat == iefDelimited || FileFormat == iefVariableDelimited);
    const qsizetype start = stream_->Position();
    try {
        lastRecord_ = stream_->ReadOneRecord(CarriageReturn, LineFeed);
        while (continues && EndsInsideQualifier(lastRecord_, Delimiter, Separator)) {
            const QByteArray& bytes = stream_->Bytes();
            const qsizetype at = stream_->Position();
            // The value can go on only if a line end was just passed and bytes follow it.
            // Otherwise the qualifier is still open at the end of the file, and going on would
            // read nothing more. The test for 0 guards the look at the byte before.
            if (at >= bytes.size() || at == 0 || (bytes[at - 1] != '\r' && bytes[at - 1] != '\n')) {
                recEnd_ = at;
                RaiseAtLine(QStringLiteral(" holds a text qualifier %1 that is never closed").arg(Separator));
            }
            // ReadOneRecord leaves out the line end, so the break is put back as it stood in the
            // file: CR LF as a pair, otherwise the single byte. The stored value then keeps its
            // own line breaks.
            if (at >= 2 && bytes[at - 2] == '\r' && bytes[at - 1] == '\n')
                lastRecord_ += QLatin1String("\r\n");
            else
                lastRecord_ += QChar(bytes[at - 1]);
            ++recordBreaks_;
            lastRecord_ += stream_->ReadOneRecord(CarriageReturn, LineFeed);
        }
    } catch (const ECodedFileBytes& e) {
        recEnd_ = stream_->Position();
        RaiseAtLine(u' ' + e.Message());
    }
    recEnd_ = stream_->Position();
    // The stream drops a NUL; a value would then be stored without a character of the file.
    if (QByteArrayView(stream_->Bytes()).sliced(start, recEnd_ - start).contains('\0'))
        RaiseAtLine(QStringLiteral(" holds a NUL character, which no field can take"));
    return lastRecord_;
}

// Leaves the end of the record to the stream's CRLF reader, so CarriageReturn and LineFeed play no
// part, and neither does the text qualifier.
QString TtvnImportExportFiler::ReadEntireCRLFRecord(bool cleanRandomCRLF) {
    if (!stream_)
        throw EImportExportError(QStringLiteral("No import file available."));
    ++recordsRead_;
    try {
        lastRecord_ = stream_->ReadOneCRLFRecord(cleanRandomCRLF);
    } catch (const ECodedFileBytes& e) {
        recEnd_ = stream_->Position();
        RaiseAtLine(u' ' + e.Message());
    }
    recEnd_ = stream_->Position();
    return lastRecord_;
}

void TtvnImportExportFiler::AssignText(TField& field, const QString& text) {
    // An amount such as "$1,234.50" is stored as "1234.50". Text without either sign goes to the
    // field untouched.
    if (IsMoneyText(field) && (text.contains(u'$') || text.contains(u','))) {
        QString plain = text;
        plain.remove(u'$');
        plain.remove(u',');
        field.SetAsString(plain);
        return;
    }
    field.SetAsString(text);
}

void TtvnImportExportFiler::AssignDate(TField& field, const QString& text) {
    // Text that yields no date clears the field and does not fail the record. A field that also
    // holds a time gets midnight, in UTC, so no local time zone can shift the day.
    const std::optional<QDate> date = dates_.Read(text);
    if (!date)
        field.Clear();
    else if (field.DataType() == TFieldType::ftDate)
        field.SetAsDate(*date);
    else
        field.SetAsDateTime(QDateTime(*date, QTime(0, 0), Qt::UTC));
}

void TtvnImportExportFiler::ReadFixedRecord(qsizetype start, TDataSet& ds) {
    ds.Append();
    try {
        qsizetype offset = start;
        for (TField* field : VisibleFields(ds)) {
            const int width = FieldWidth(*field);
            if (!IsTextType(field->DataType()) && width == 0)
                throw EImportExportError(QStringLiteral("If non-string type fields are used, Tag property must be used "
                                                        "to indicate text field size."));
            // Columns are cut from the stream by byte offset, not from lastRecord_. The offset
            // moves on by the full width whatever the text, so a blank column does not disturb the
            // next one.
            const QString text = stream_->ReadPaddedString(offset, width);
            offset += width;
            const TFieldType type = field->DataType();
            if (type == TFieldType::ftDate || type == TFieldType::ftDateTime || type == TFieldType::ftTimeStamp)
                AssignDate(*field, text);
            else
                AssignText(*field, text);
        }
        ds.Post();
    } catch (...) {
        // Leaves the half-filled row before the error goes on, so that the data set is no longer
        // in the middle of an append when the import is undone.
        ds.Cancel();
        throw;
    }
}

void TtvnImportExportFiler::StoreDelimited(TDataSet& ds, const QString& line, qsizetype pos) {
    const std::vector<TField*> fields = VisibleFields(ds);
    QStringList values = DelimitedValues(line, pos, Delimiter, Separator);
    // The export leaves a delimiter at the end of the line when the data set's last field is hidden.
    const TField* lastField = ds.FieldCount() > 0 ? ds.Fields()[ds.FieldCount() - 1] : nullptr;
    // With two visible fields and a hidden last one, three values are accepted if the third is
    // empty. An extra value that holds text still counts as an error.
    if (values.size() == qsizetype(fields.size()) + 1 && values.back().isEmpty() && lastField && !lastField->Visible())
        values.removeLast();
    // Values go to fields by position alone, so one too many or too few would put text in the
    // wrong columns. The count is checked before Append, when there is no row to cancel yet.
    if (values.size() != qsizetype(fields.size()))
        throw EImportExportError(QStringLiteral("has %1 %2 where the data set takes %3")
                                     .arg(QString::number(values.size()),
                                          values.size() == 1 ? QStringLiteral("value") : QStringLiteral("values"),
                                          QString::number(fields.size())));
    ds.Append();
    try {
        for (size_t i = 0; i < fields.size(); ++i) {
            TField* field = fields[i];
            const QString& value = values[qsizetype(i)];
            if (field->DataType() == TFieldType::ftDate)
                AssignDate(*field, value);
            else
                AssignText(*field, value);
        }
        ds.Post();
    } catch (...) {
        ds.Cancel();
        throw;
    }
}

void TtvnImportExportFiler::StoreVariableFixed(const QString& record) {
    TDataSet* ds = formatList_.GetDataset(record.left(FormatTypeFieldLength));
    if (!ds)
        return;  // a record type nobody takes is passed over
    ds->Append();
    try {
        // The type code comes first and is no field. With a code of 2 characters, a text field of
        // Size 5 takes characters 2 to 6 and a field with Tag 8 takes 7 to 14. A record that ends
        // early gives empty values for the rest.
        qsizetype offset = FormatTypeFieldLength;
        for (TField* field : VisibleFields(*ds)) {
            const bool text = IsTextType(field->DataType());
            const int width = text ? field->Size() : field->Tag();
            if (!text && width == 0)
                throw EImportExportError(QStringLiteral("If non-string type fields, are used, Tag property must be "
                                                        "used to indicate text field size."));
            const QString value = record.mid(offset, width);
            offset += width;
            if (field->DataType() == TFieldType::ftDate)
                AssignDate(*field, value);
            else
                AssignText(*field, value);
        }
        ds->Post();
    } catch (...) {
        ds->Cancel();
        throw;
    }
}

void TtvnImportExportFiler::StoreVariableDelimited(const QString& record) {
    TDataSet* ds = formatList_.GetDataset(record.left(FormatTypeFieldLength));
    if (!ds)
        throw EImportExportError(QStringLiteral("Type Dataset not found"));
    // The values follow the type and one delimiter.
    StoreDelimited(*ds, record, FormatTypeFieldLength + 1);
}

// Turns the header line into the field list of the data set: a column whose name is already a
// field uses that field, and any other gets a new text field. The data set is closed while its
// fields change and opened or created at the end.
void TtvnImportExportFiler::BuildAutoLayout(const QString& header) {
    if (header.isEmpty())
        throw EImportExportError(
            QStringLiteral("AutoLayout requires a first record in the file that contains field names."));
    TDataSet& ds = *Dataset();
    auto* cds = dynamic_cast<TClientDataSet*>(&ds);
    ds.Close();
    ds.FieldDefs().Clear();
    int column = 0;
    QString value;
    for (qsizetype pos = 0; pos < header.size(); ++column) {
        pos = NextDelimitedValue(header, pos, Delimiter, Separator, value);
        // Names are trimmed and cut to 31 characters before the lookup, so a longer heading is
        // found under its first 31. An empty heading gets a made-up name from the field count.
        const QString name = value.trimmed().left(31);
        TField* field = name.isEmpty() ? nullptr : ds.FindField(name);
        if (!field) {
            const QString fieldName = name.isEmpty() ? QStringLiteral("Temp%1").arg(ds.FieldCount()) : name;
            field = ds.AddField<TStringField>(fieldName, cds ? fkInternalCalc : fkCalculated);
            // Header-named columns hold whatever the file has; the default text size would cut it.
            field->SetSize(255);
            field->SetOrigin(QStringLiteral("NONE"));
            field->SetTag(9999);
        }
        // Puts the field at the place of its column, because StoreDelimited matches values to
        // fields by order and not by name.
        field->SetIndex(qMin(column, ds.FieldCount() - 1));
    }
    if (cds && !cds->Provider())
        cds->CreateDataSet();
    else
        ds.Open();
}

// Takes the next record as the header line, wherever the import stands; skipCount_ is neither
// asked nor lowered.
bool TtvnImportExportFiler::ReadAutoLayout() {
    if (!stream_)
        throw EImportExportError(QStringLiteral("No import file available."));
    BuildAutoLayout(ReadRecord());
    return true;
}

// Takes the next record and returns true if it was handed on for storing or used as the header,
// false if it was skipped or empty. Needs OpenImportFile first. A record of a type nobody takes in
// the variable fixed format still gives true.
bool TtvnImportExportFiler::ImportOneRecord() {
    if (!stream_)
        throw EImportExportError(QStringLiteral("No import file available."));
    bool taken = false;
    try {
        switch (FileFormat) {
        case iefFixed: {
            recStart_ = recEnd_ + 1;
            // Only the first record can have the length of a custom header. With a header of 50
            // and records of 20, the first covers bytes 0 to 49 and the second 50 to 69.
            const int length = recordsRead_ == 0 && CustomHeaderCharCount ? HeaderCharCount : fixedLength_;
            // A length of at least 1 makes each call move forward, so the import loop reaches the
            // end even when the computed length is 0.
            recEnd_ = recStart_ + qMax(length, 1) - 1;
            ++recordsRead_;
            try {
                // The last record may lack its line end. With 20 bytes a record and a file of 58,
                // the third would run from 40 to 59 and is decoded up to 57.
                const qsizetype end = qMin<qsizetype>(recEnd_ + 1, stream_->Size());
                lastRecord_ = stream_->Decode(recStart_, qMax<qsizetype>(end - recStart_, 0));
            } catch (const ECodedFileBytes& e) {
                RaiseAtLine(u' ' + e.Message());
            }
            // Trims the line end from the kept copy of the record only; the fields are read from
            // the stream by offset.
            while (lastRecord_.endsWith(u'\n') || lastRecord_.endsWith(u'\r'))
                lastRecord_.chop(1);
            if (skipCount_ == 0 && Dataset()) {
                ReadFixedRecord(recStart_, *Dataset());
                taken = true;
            }
            break;
        }
        case iefDelimited: {
            const QString record = ReadRecord();
            // The last of the skipped records is the header. With IgnoreFirstCount 3, records 1
            // and 2 are passed over, record 3 makes the fields and record 4 is the first one
            // stored.
            if (AutoLayout && skipCount_ == 1) {
                BuildAutoLayout(record);
                taken = true;
            } else if (skipCount_ == 0 && !record.isEmpty() && Dataset()) {
                StoreDelimited(*Dataset(), record, 0);
                taken = true;
            }
            break;
        }
        case iefVariableFixed:
        case iefVariableDelimited: {
            const QString record = ReadRecord();
            if (skipCount_ == 0 && !record.isEmpty()) {
                if (FileFormat == iefVariableFixed)
                    StoreVariableFixed(record);
                else
                    StoreVariableDelimited(record);
                taken = true;
            }
            break;
        }
        }
    } catch (const EAbort&) {
        throw;
    } catch (const EImportLineError&) {
        // Already names its line, so it goes on unchanged; wrapping it below would put a second
        // line number in front. An abort passes through as it is too.
        throw;
    } catch (const std::exception& e) {
        RaiseAtLine(QStringLiteral(": ") + ExceptionMessage(e));
    }
    if (skipCount_ > 0)
        --skipCount_;
    return taken;
}

// Moves past one record without storing it and leaves skipCount_ alone, so it does not count as
// one of the ignored first records. Fixed records are passed by offset only, while a record that
// ReadRecord has to read can still raise an error for bad bytes.
bool TtvnImportExportFiler::SkipOneRecord() {
    if (!stream_)
        throw EImportExportError(QStringLiteral("No import file available."));
    switch (FileFormat) {
    case iefFixed:
        recStart_ = recEnd_ + 1;
        recEnd_ = recStart_ + qMax(recordsRead_ == 0 && CustomHeaderCharCount ? HeaderCharCount : fixedLength_, 1) - 1;
        ++recordsRead_;
        break;
    case iefDelimited:
    case iefVariableFixed:
        ReadRecord();
        break;
    case iefVariableDelimited:
        break;
    }
    return true;
}

void TtvnImportExportFiler::ShowProgress(int count) {
    const qint64 position = ImportFilePosition();
    const QString comment = QStringLiteral("Reading %1 records, %2 bytes of %3 total")
                                .arg(Grouped(count), Grouped(position), Grouped(ImportFileSize()));
    if (progressPanel_) {
        progressPanel_->SetPosition(ClampToInt(position));
        progressPanel_->SetComment(comment);
    } else if (progressForm_) {
        progressForm_->SetPosition(ClampToInt(position));
        progressForm_->SetComment(comment);
    }
}

void TtvnImportExportFiler::ImportData(bool) {
    RequireFileAndDataset(true);
    if (FileFormat == iefDelimited && !CarriageReturn)
        throw EImportExportError(QStringLiteral("Delimited format requires CarriageReturn property = True"));
    // Has to come before the targets and the file are opened: it may change LineFeed and
    // Delimiter, and the record length and the splitting of lines depend on them.
    if (AutoFormat)
        AnalyzeFile(true);
    const std::vector<TDataSet*> targets = Targets();
    // Made before PrepareTarget empties anything, and declared before the other guards. It is
    // therefore destroyed last, when the controls are released and the file is closed, and undoes
    // the import if an exception skipped Keep.
    TImportUndo undo(targets);
    for (TDataSet* ds : targets)
        PrepareTarget(ds);
    undo.TargetsReady();
    OpenImportFile();
    // Closes the file and removes the progress window on every way out, including an exception
    // from a record.
    struct Cleanup {
        TtvnImportExportFiler& filer;
        ~Cleanup() {
            filer.CloseImportFile();
            filer.progressForm_.reset();
        }
    } cleanup{*this};
    std::vector<std::unique_ptr<TControlsDisabled>> quiet;
    for (TDataSet* ds : targets)
        quiet.push_back(std::make_unique<TControlsDisabled>(ds));
    TDataSet* main = Dataset();
    // Taken after the targets were prepared, so it marks a place in the data set as the import
    // finds it. It is checked again before use, since the row may be gone by then.
    const TBookmark place = main && main->Active() ? main->GetBookmark() : TBookmark();

    const int size = ClampToInt(ImportFileSize());
    if (progressPanel_) {
        progressPanel_->SetMax(size);
        progressPanel_->SetCaption(QStringLiteral("Importing records"));
        progressPanel_->SetComment(QString());
        progressPanel_->SetPosition(0);
    } else {
        progressForm_ = std::make_unique<TfrmProgress>();
        progressForm_->setWindowTitle(QStringLiteral("Importing records"));
        progressForm_->SetMax(size);
        progressForm_->SetComment(QString());
        progressForm_->SetPosition(0);
        progressForm_->show();
    }

    int count = 0;
    do {
        ImportOneRecord();
        ++count;
        // The display paints only while messages are processed, so it is brought up to date then.
        if (count % 10 == 0) {
            ShowProgress(count);
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
        }
    } while (!EOFImportFile());
    ShowProgress(count);

    // Closing lines of the file are stored like other rows and then deleted from the end, so they
    // too must fit the fields. The count is limited to the rows present: 2 rows and an
    // IgnoreLastCount of 5 delete 2.
    if (IgnoreLastRecord && main && main->Active()) {
        const int drops = qMin(main->RecordCount(), IgnoreLastCount);
        for (int i = 0; i < drops; ++i) {
            main->Last();
            main->Delete();
        }
    }
    if (main && main->Active() && !place.IsNull() && main->BookmarkValid(place))
        main->GotoBookmark(place);
    // The last step on purpose: an error anywhere before it, even while deleting closing rows,
    // takes back the whole import.
    undo.Keep();
}

// Counts tabs, commas and line end bytes over the whole file and compares them with the current
// settings. The result carries the suggested settings; the properties change only when
// changeIEFProperties is true. The file is loaded into a stream of its own, so stream_ is not
// touched.
TtvnIEFAnalysis TtvnImportExportFiler::AnalyzeFile(bool changeIEFProperties) {
    TCodedFileStream file;
    file.LoadFromFile(FileName);
    const QByteArray& bytes = file.Bytes();
    int tabs = 0, commas = 0, crs = 0, lfs = 0, crlfs = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        switch (bytes[i]) {
        case '\t': ++tabs; break;
        case ',': ++commas; break;
        case '\r': ++crs; break;
        case '\n':
            ++lfs;
            if (i > 0 && bytes[i - 1] == '\r')
                ++crlfs;
            break;
        default: break;
        }
    }
    TtvnIEFAnalysis result;
    result.ImportExportFormat = FileFormat;
    result.CarriageReturn = CarriageReturn;
    result.LineFeed = LineFeed;
    result.Delimiter = Delimiter;
    result.Separator = Separator;
    // Line feeds are added to the settings only if every CR has an LF right after it: 3 CR and 3
    // LF in pairs qualify, but one CR standing alone rules it out.
    if (CarriageReturn && !LineFeed && crs > 0 && lfs > 0 && crlfs == crs) {
        result.LineFeed = true;
        result.FormatOK = true;
        if (changeIEFProperties) {
            LineFeed = true;
            result.FormatChanged = true;
        }
    } else if (CarriageReturn && LineFeed && crs > 0 && lfs <= 1) {
        result.LineFeed = false;
        result.FormatOK = true;
        if (changeIEFProperties) {
            LineFeed = false;
            result.FormatChanged = true;
        }
    }
    QChar delimiter;
    // Only the other one of the two delimiters can win, and only with a higher count: with tab
    // set, 12 commas against 3 tabs choose the comma. A tie, or a current delimiter other than
    // these two, changes nothing. Commas inside values count as well.
    if (Delimiter == u'\t' && commas > tabs)
        delimiter = u',';
    else if (Delimiter == u',' && tabs > commas)
        delimiter = u'\t';
    if (!delimiter.isNull()) {
        result.Delimiter = delimiter;
        result.FormatOK = true;
        if (changeIEFProperties) {
            Delimiter = delimiter;
            result.FormatChanged = true;
        }
    }
    return result;
}
