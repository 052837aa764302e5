#include "comms/letters/wordmerge/msWordMerge.h"

#include "comms/letters/merge/MergeFolder.h"

#include "components/importexport/Windows1252.h"
#include "framework/genutil/GenUtilFiles.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

QString Quoted(const QString& text) { return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The platform's date zero, which a null date stands for in the data file.
const QDate kDateZero(1899, 12, 30);

QString DateText(const TField& field) {
    const QVariant value = field.Value();
    QDateTime when = !value.isValid() ? QDateTime(kDateZero, QTime(0, 0)) : field.AsDateTime();
    if (field.DataType() == TFieldType::ftTime && value.isValid())
        when = QDateTime(kDateZero, field.AsDateTime().time());
    QString text = when.date().toString(FormatSettings().ShortDateFormat);
    // A value with a time part carries it after a blank.
    if (when.time() > QTime(0, 0))
        text += u' ' + when.time().toString(FormatSettings().LongTimeFormat);
    return text;
}

}  // namespace

QString WordMergeNotAvailableText() {
    return NotAvailableText(QStringLiteral("Merging letters into Microsoft Word documents is")) +
           QStringLiteral(" Set the option \"MergeDocumentFormat\" to 1 (rich text) to merge letters as RTF documents.");
}

TmsWordMerge::TmsWordMerge() : OutputFile(MergeTemporaryFolder() + QStringLiteral("/MergeData.txt")) {}

QStringList TmsWordMerge::DataFileLines(TDataSet& data) const {
    const QString separator = Delimiter == fmsTab ? QStringLiteral("\t") : QStringLiteral(",");
    std::vector<TField*> fields;
    QStringList header;
    for (int i = 0; i < data.FieldCount(); ++i) {
        TField* field = data.Fields().Field(i);
        if (IsBlobType(field->DataType()))
            continue;
        fields.push_back(field);
        header << Quoted(field->FieldName());
    }
    QStringList lines{header.join(separator).remove(u'.').replace(u' ', u'_')};
    // The file is in the system's 8-bit code page: a value it cannot hold is refused by its field.
    auto require = [](const QString& text, const QString& what) {
        bool lossy = false;
        ToWindows1252(text, &lossy);
        if (lossy)
            throw EWordMergeRefusal(what + QStringLiteral(" holds a character the merge data file cannot hold."));
    };
    require(lines[0], QStringLiteral("A field name"));
    for (data.First(); !data.Eof(); data.Next()) {
        QStringList row;
        for (TField* field : fields) {
            const QString value = IsDateTimeType(field->DataType()) ? DateText(*field) : Quoted(field->AsString());
            require(value, QStringLiteral("The value of ") + field->FieldName());
            row << value;
        }
        lines << row.join(separator);
    }
    return lines;
}

void TmsWordMerge::WriteWordFields(TDataSet& data, const QString& file) const {
    const QString text = (DataFileLines(data).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    const QByteArray bytes = ToWindows1252(text);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        throw EWordMergeRefusal(QStringLiteral("The merge data file ") + file + QStringLiteral(" cannot be written."));
}

bool TmsWordMerge::Execute() {
    tempDocPath_.clear();
    notAvailable_.clear();
    if (!DataSource)
        throw EWordMergeRefusal(QStringLiteral("DataSource not specified!"));
    TDataSet* data = DataSource->DataSet();
    if (!data)
        throw EWordMergeRefusal(QStringLiteral("DataSource needs to specify a dataset!"));
    if (MergeOption == fmsNew) {
        if (WordMergeDocument.isEmpty() || !QFileInfo::exists(WordMergeDocument))
            throw EWordMergeRefusal(QStringLiteral("You must specify a valid Template Document to create a new document!"));
        if (!WordMergeDocument.contains(QStringLiteral(".dot")))
            throw EWordMergeRefusal(WordMergeDocument + QStringLiteral(" is not a Template Document! Try again."));
    }
    if (OutputFile.isEmpty())
        throw EWordMergeRefusal(QStringLiteral("Merge data file not specified!"));
    try {
        WriteWordFields(*data, OutputFile);
    } catch (const EWordMergeRefusal&) {
        // A data file that cannot be written (another program holds it) gives way to a new one.
        QTemporaryFile other(MergeTemporaryFolder() + QStringLiteral("/tvnXXXXXX.txt"));
        other.setAutoRemove(false);
        if (!other.open())
            throw;
        OutputFile = other.fileName();
        other.close();
        WriteWordFields(*data, OutputFile);
    }
    if (!WordMergeDocument.isEmpty() && !QFileInfo::exists(WordMergeDocument))
        throw EWordMergeRefusal(QStringLiteral("Cannot find the word document \"") + WordMergeDocument +
                                QStringLiteral("\" to merge!"));
    // The word processor's automation (and its ODBC and registry switches) does not exist here.
    notAvailable_ = WordMergeNotAvailableText();
    return false;
}
