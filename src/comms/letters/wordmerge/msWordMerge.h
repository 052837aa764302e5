#pragma once
// The word-processor merge of a letter. The rows are written to the merge data file as the word
// processor reads it; the merge itself needs the word processor's automation, which this system does
// not have: Execute then says so (NotAvailableReason) and returns false. Refusals of the input are
// raised as EWordMergeRefusal with the message a person reads.
#include "comms/CommsExport.h"
#include "comms/letters/merge/MergeProcess.h"

#include <QString>
#include <stdexcept>

class TDataSet;
class TDataSource;

class OSTRIVO_COMMS_EXPORT EWordMergeRefusal : public std::runtime_error {
public:
    explicit EWordMergeRefusal(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

enum tfmsDelimiters { fmsComma = 0, fmsTab = 1 };

class OSTRIVO_COMMS_EXPORT TmsWordMerge {
public:
    TmsWordMerge();

    TDataSource* DataSource = nullptr;
    QString WordMergeDocument;
    QString OutputFile;  // temporary folder + "/MergeData.txt"
    TfmsMergeOptions MergeOption = fmsPreview;
    bool CloseWord = false;
    bool PromptSave = false;
    bool ODBCTextOff = true;
    tfmsDelimiters Delimiter = fmsComma;
    QString EmailAddressFieldName;
    QString EmailSubjectLine;
    bool EMailAsAttachment = false;
    bool fSaveMergedDocToTempPath = false;
    const QString& TempDocPath() const { return tempDocPath_; }

    // Writes the data file, then checks the main document; the merge is not available here, so the
    // result is false with NotAvailableReason set.
    bool Execute();
    const QString& NotAvailableReason() const { return notAvailable_; }

    // The word processor's folders: empty, as it cannot be asked here.
    QString WordTemplatePath() const { return QString(); }
    QString WordDocumentPath() const { return QString(); }

    // The data file of the data set's rows (header and one line per row, CR LF); the data set is left
    // at its end. A value the file's 8-bit character set cannot hold is refused with its field's name.
    void WriteWordFields(TDataSet& data, const QString& file) const;
    // The header and row lines as written, without the line ends.
    QStringList DataFileLines(TDataSet& data) const;

private:
    QString tempDocPath_;
    QString notAvailable_;
};

// "Merging letters into Microsoft Word documents is not available on this system. …"
OSTRIVO_COMMS_EXPORT QString WordMergeNotAvailableText();
