/*
 * Writes the printer setup data set to an INI file and reads it back. ValueText and ParseValue are
 * a pair: what one writes for a field type the other must accept, so they change together. Saving
 * builds the whole text in memory before it touches the file; loading checks the header first and
 * then fills the data set record by record, emptying it again on a failure. Both turn the data
 * set's controls off while they move through it and back on along each way out.
 */
#include "platform/printing/PrinterSetupFile.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/ini/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <cmath>

namespace {

const QString kHeaderSection = QStringLiteral("Printer Setup");
constexpr int kFormat = 1;

QString RecordSection(int number) { return QStringLiteral("Record %1").arg(number); }

QString ValueText(const TField& field) {
    const QVariant value = field.Value();
    switch (field.DataType()) {
    case TFieldType::ftInteger:
        return QString::number(value.toInt());
    case TFieldType::ftFloat:
        // 17 significant digits bring the same double back on loading; 0.1 is written as
        // 0.10000000000000001. The C locale keeps the decimal point whatever the user's language.
        return QLocale::c().toString(value.toDouble(), 'g', 17);
    default: {
        const QString text = value.toString();
        // Each value takes one line of the file, so a line break would cut it in two. The
        // exception comes before the file is opened, and the earlier file stays.
        if (text.contains(u'\n') || text.contains(u'\r'))
            throw EPrinterSetupFileError(
                QStringLiteral("The value of %1 holds a line break and cannot be saved.").arg(field.FieldName()));
        return u'"' + text + u'"';
    }
    }
}

QVariant ParseValue(const TField& field, const QString& text, const QString& section) {
    auto bad = [&] {
        return EPrinterSetupFileError(
            QStringLiteral("%1 of [%2] is not valid: %3").arg(field.FieldName(), section, text));
    };
    bool ok = false;
    switch (field.DataType()) {
    case TFieldType::ftInteger: {
        int v = text.toInt(&ok);
        if (!ok)
            throw bad();
        return v;
    }
    case TFieldType::ftFloat: {
        double v = QLocale::c().toDouble(text, &ok);
        if (!ok || !std::isfinite(v))
            throw bad();
        return v;
    }
    default:
        // Just the outer pair of quotes is removed, so quotes inside the text need no escaping.
        // The length test refuses a lone quote, which would pass as both the opening and the
        // closing one.
        if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
            throw bad();
        return text.mid(1, text.size() - 2);
    }
}

}  // namespace

// The field names double as keys in the file. After a rename, the old key in an existing file is
// no longer looked up and the field loads as empty.
void DefinePrinterSetupFields(TFieldDefs& defs) {
    defs.Clear();
    defs.Add(QStringLiteral("JobType"), TFieldType::ftString, 255, true);
    defs.Add(QStringLiteral("PrinterName"), TFieldType::ftString, 255);
    for (const char* name : {"Orientation", "PaperSize", "PaperSource", "Copies", "DuplexMode", "ResolutionMode"})
        defs.Add(QString::fromLatin1(name), TFieldType::ftInteger);
    defs.Add(QStringLiteral("Top"), TFieldType::ftFloat);
    defs.Add(QStringLiteral("Left"), TFieldType::ftFloat);
    defs.Add(QStringLiteral("Font"), TFieldType::ftInteger);
    for (int i = 1; i <= 4; ++i)
        defs.Add(QStringLiteral("Text%1").arg(i), TFieldType::ftString, 50);
    for (int i = 1; i <= 4; ++i)
        defs.Add(QStringLiteral("Integer%1").arg(i), TFieldType::ftInteger);
    for (int i = 1; i <= 4; ++i)
        defs.Add(QStringLiteral("Float%1").arg(i), TFieldType::ftFloat);
}

void SavePrinterSetupFile(TClientDataSet& dataSet, const QString& fileName) {
    QString text;
    int count = 0;
    const TBookmark position = dataSet.GetBookmark();
    dataSet.DisableControls();
    try {
        QString records;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            ++count;
            records += u'[' + RecordSection(count) + QStringLiteral("]\n");
            for (TField* field : dataSet.DataFields())
                if (!field->IsNull())
                    records += field->FieldName() + u'=' + ValueText(*field) + u'\n';
            records += u'\n';
        }
        // The header is put in front last, because the number of records is known only after the
        // loop.
        text = u'[' + kHeaderSection + QStringLiteral("]\nFormat=%1\nRecords=%2\n\n").arg(kFormat).arg(count) + records;
    } catch (...) {
        if (!position.IsNull() && dataSet.BookmarkValid(position))
            dataSet.GotoBookmark(position);
        dataSet.EnableControls();
        throw;
    }
    if (!position.IsNull() && dataSet.BookmarkValid(position))
        dataSet.GotoBookmark(position);
    dataSet.EnableControls();

    // QSaveFile writes to a temporary file and replaces the target in commit(). A failed write
    // makes commit() fail too, so the result of write() needs no check of its own.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EPrinterSetupFileError(file.errorString());
    file.write(text.toUtf8());
    if (!file.commit())
        throw EPrinterSetupFileError(file.errorString());
}

void LoadPrinterSetupFile(TClientDataSet& dataSet, const QString& fileName) {
    // Opened only to find out whether the file can be read, so that a missing one is reported with
    // the system's reason and not as a wrong format.
    QFile probe(fileName);
    if (!probe.open(QIODevice::ReadOnly))
        throw EPrinterSetupFileError(probe.errorString());
    probe.close();

    TIniFile ini(fileName);
    int format = 0;
    try {
        format = ini.ReadInteger(kHeaderSection, QStringLiteral("Format"), 0);
    } catch (const EIniFileError& e) {
        // Bytes that are no text: another program's file, or a damaged one.
        throw EPrinterSetupFileError(e.Message());
    }
    if (format != kFormat)
        throw EPrinterSetupFileError(QStringLiteral("The file is not a printer setup file."));
    // The default of -1 tells a missing count from Records=0, which is valid and loads no records.
    const int count = ini.ReadInteger(kHeaderSection, QStringLiteral("Records"), -1);
    if (count < 0)
        throw EPrinterSetupFileError(QStringLiteral("The file does not say how many records it holds."));

    dataSet.DisableControls();
    try {
        for (int number = 1; number <= count; ++number) {
            const QString section = RecordSection(number);
            // This catches a file that was cut short: with Records=3 and two sections present, the
            // error names [Record 3].
            if (!ini.ValueExists(section, QStringLiteral("JobType")))
                throw EPrinterSetupFileError(QStringLiteral("[%1] is missing or has no job type.").arg(section));
            dataSet.Append();
            for (TField* field : dataSet.DataFields()) {
                if (!ini.ValueExists(section, field->FieldName())) {
                    // Saving writes no key for a null field, so a missing key becomes null again.
                    field->Clear();
                    continue;
                }
                const QString text = ini.ReadString(section, field->FieldName(), QString());
                field->SetValue(ParseValue(*field, text, section));
            }
            dataSet.Post();
        }
        dataSet.MergeChangeLog();
        dataSet.First();
    } catch (const EDatabaseError& e) {
        // The failure may come between Append and Post, so the unfinished record is cancelled
        // before the data set is emptied. Records that were there before the load go as well.
        if (dataSet.IsEditing())
            dataSet.Cancel();
        dataSet.EmptyDataSet();
        dataSet.EnableControls();
        throw EPrinterSetupFileError(e.Message());
    } catch (const EIniFileError& e) {
        if (dataSet.IsEditing())
            dataSet.Cancel();
        dataSet.EmptyDataSet();
        dataSet.EnableControls();
        throw EPrinterSetupFileError(e.Message());
    } catch (...) {
        // Errors raised by ParseValue or the JobType check arrive here as EPrinterSetupFileError
        // already and are passed on unchanged.
        if (dataSet.IsEditing())
            dataSet.Cancel();
        dataSet.EmptyDataSet();
        dataSet.EnableControls();
        throw;
    }
    dataSet.EnableControls();
}

QString KeepUnreadablePrinterSetupFile(const QString& fileName) {
    QString target = fileName + QStringLiteral(".unreadable");
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = fileName + QStringLiteral(".unreadable.%1").arg(n);
    if (QFile::rename(fileName, target))
        return target;
    // Neither rename nor copy overwrites an existing target. After a copy the original is also
    // still there under its old name.
    if (QFile::copy(fileName, target))
        return target;
    return {};
}
