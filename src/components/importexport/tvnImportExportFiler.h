#pragma once
// Moves the rows of a data set to and from a plain text file: fixed-width columns or delimited values,
// one record per line, or files that mix record types ("variable" formats, each type with its own data
// set in the format list). Files are in the Windows-1252 code page, or in UTF-8 for the delimited
// formats (a fixed width counts bytes, so the fixed formats keep the one-byte code page).
//
// Only visible fields take part, in field order. A text field's width is its Size; any other field's
// width is its Tag, which fixed and variable-fixed files need.
//
// Export writes every value so that it reads back exactly, or refuses the export naming the record
// and the field: a character the encoding cannot hold, a NUL, a value wider than its fixed column, a
// line break in a fixed record or, without a text qualifier, a value holding the delimiter or a line
// break or ending in blanks. With a qualifier every value is qualified, a qualifier inside it is
// doubled, and a line break inside it stays: the record goes on on the next line.
//
// Import is all or nothing: the rows go in together (see TImportUndo), and the first refused record
// undoes them, also those a self-writing data set wrote as they were posted. A record is refused,
// with its line number, when it holds too few or too many values, a NUL or a qualifier that is never
// closed, or when a value does not fit its field. Import reads the whole
// file into memory, shows its progress on ProgressPanel (or a progress window) and lets the window
// process its messages every ten records.
#include "components/ComponentsExport.h"
#include "components/importexport/CodedFileStream.h"
#include "components/importexport/FilerDates.h"
#include "components/importexport/FormatList.h"
#include "components/importexport/ImportExportError.h"
#include "platform/data/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TDataSet;
class TField;
class TfrmProgress;
class TtvnProgressPanel;

enum TImportExportFormat { iefFixed, iefDelimited, iefVariableFixed, iefVariableDelimited };

// What AnalyzeFile found; it sets CarriageReturn, LineFeed, Delimiter, FormatOK and FormatChanged.
struct OSTRIVO_COMPONENTS_EXPORT TtvnIEFAnalysis {
    TImportExportFormat ImportExportFormat = iefFixed;
    bool CarriageReturn = false;
    bool LineFeed = false;
    QChar Delimiter;
    QChar Separator;
    int RecordLength = 0;
    bool FormatOK = false;
    bool FormatChanged = false;
    bool FieldsOK = false;
    int RecordCount = 0;
    int FieldCount = 0;
    QString ResultsMessage;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnImportExportFiler : public QObject {
    Q_OBJECT
public:
    explicit TtvnImportExportFiler(QObject* owner = nullptr);
    ~TtvnImportExportFiler() override;

    // --- settings
    QString FileName;
    TImportExportFormat FileFormat = iefFixed;
    TDataSet* Dataset() const { return dataSet_.DataSet(); }
    // Forgotten when the data set is freed.
    void SetDataset(TDataSet* dataSet) { dataSet_.SetDataSet(dataSet); }
    bool CarriageReturn = true;
    bool LineFeed = true;
    QChar Delimiter = u',';
    // The text qualifier; QChar(0) for none.
    QChar Separator;
    // UTF-8 only for the delimited formats.
    TTextEncoding Encoding = TTextEncoding::Windows1252;
    // Sum of the visible fields' widths plus one for each line-end flag.
    int RecordLength() { return GetRecordLength(); }
    // Raises: the record length follows from the fields.
    [[noreturn]] void SetRecordLength(int);
    int FormatTypeFieldLength = 0;
    TFormatList& FormatList() { return formatList_; }
    const QString& DateFormat() const { return dateFormat_; }
    void SetDateFormat(const QString& format) { dateFormat_ = format.toUpper(); }
    // QChar(0): the date's parts stand where DateFormat puts them.
    QChar DateSeparator = u'/';
    bool IgnoreFirstRecord = false;
    int IgnoreFirstCount = 1;
    bool IgnoreLastRecord = false;
    int IgnoreLastCount = 1;
    // Builds the data set's fields from the header line (delimited format, first record skipped).
    bool AutoLayout = false;
    // Analyses the file before importing and corrects the line ends and the delimiter.
    bool AutoFormat = false;
    TtvnProgressPanel* ProgressPanel() const { return progressPanel_; }
    void SetProgressPanel(TtvnProgressPanel* panel) { progressPanel_ = panel; }
    int HeaderCharCount = 0;
    bool CustomHeaderCharCount = false;

    // --- export
    void ExportData(const QString& headerString = QString(), const QString& footerString = QString());
    void OpenExportFile();
    // The current row.
    void WriteToExportFile();
    void WriteExportHeader(const QString& headerString);
    void CloseExportFile();
    // The visible fields' display names, each in double quotes, separated by commas.
    QString FieldHeader();

    // --- import
    void ImportData(bool importDebugging = false);
    void OpenImportFile();
    // True when the record was taken (a row stored, the header read, or a record of an unknown type
    // passed over in the variable fixed format); false for a skipped or empty record.
    bool ImportOneRecord();
    bool SkipOneRecord();
    bool EOFImportFile() const;
    void CloseImportFile();
    bool ReadAutoLayout();
    QString ReadEntireCRLFRecord(bool cleanRandomCRLF);
    qint64 ImportFileSize() const;
    qint64 ImportFilePosition() const;
    TtvnIEFAnalysis AnalyzeFile(bool changeIEFProperties);
    int GetRecordLength();
    // The text of the record read last.
    const QString& LastRecordText() const { return lastRecord_; }

private:
    std::vector<TField*> VisibleFields(TDataSet& ds) const;
    int FieldWidth(const TField& field) const;
    void RequireFileAndDataset(bool importing);
    void WriteLine(const QString& text);
    // Raises when the value cannot be written so that it reads back exactly.
    void CheckExportValue(const TDataSet& ds, const TField& field, const QString& value, int width) const;
    void CheckExportLine(const QString& text, const QString& what) const;
    void WriteFixedRow(TDataSet& ds);
    void WriteDelimitedRow(TDataSet& ds);
    void PrepareTarget(TDataSet* ds);
    std::vector<TDataSet*> Targets() const;
    QString ReadRecord();
    void ReadFixedRecord(qsizetype start, TDataSet& ds);
    void StoreDelimited(TDataSet& ds, const QString& line, qsizetype pos);
    void StoreVariableFixed(const QString& record);
    void StoreVariableDelimited(const QString& record);
    void BuildAutoLayout(const QString& header);
    void AssignText(TField& field, const QString& text);
    void AssignDate(TField& field, const QString& text);
    // Raises EImportLineError "Line N of FILE" followed by `tail`.
    [[noreturn]] void RaiseAtLine(const QString& tail) const;
    void ShowProgress(int count);

    TDataSource dataSet_;
    TFormatList formatList_;
    QString dateFormat_;
    TtvnProgressPanel* progressPanel_ = nullptr;

    std::unique_ptr<TCodedFileStream> stream_;
    bool exporting_ = false;
    // Bytes of the current record: [recStart_, recEnd_] for fixed records; for the others recEnd_ is
    // the position after the record.
    qsizetype recStart_ = 0;
    qsizetype recEnd_ = -1;
    int fixedLength_ = 0;
    int recordsRead_ = 0;
    // Line breaks inside the values of the records before the current one, and inside its own.
    int breaksBefore_ = 0;
    int recordBreaks_ = 0;
    int skipCount_ = 0;
    TFilerDateReader dates_;
    QString lastRecord_;
    std::unique_ptr<TfrmProgress> progressForm_;
};
