#pragma once
// TAutoExportRun: one run of a mailing export definition, without a window.
//   Export: the rows of the definition's query become the mailing program's standard or extended
//   dBase table (text in Windows-1252), or a comma- or tab-delimited file; the next date moves on
//   after a completed export. The table's index tags are not written here: the run says so, and the
//   mailing program rebuilds them.
//   ReadBack: the records of a standard table that the mailing program marked with the definition's
//   group code give the members their corrected address, in the columns the export read (residence
//   for source M, mailing address for A), all in one transaction: a failure writes nothing and is
//   reported.
#include "activities/ActivitiesExport.h"
#include "framework/genutil/GenUtilQueryPrompts.h"

#include <QDate>
#include <QString>
#include <functional>

class TDatabase;

namespace activities {

class OSTRIVO_ACTIVITIES_EXPORT IAutoExportHost {
public:
    virtual ~IAutoExportHost();
    // The definition's query with its questions answered. Default: its inline query as it stands; a
    // query that asks questions, or a query file, is refused.
    virtual TQueryPromptAnswers ExportQuery(const QString& selectQuery, const QString& queryFile);
    // OK/Cancel confirmation. Default: OK.
    virtual bool Confirm(const QString& text);
    // The file to write (overwrite allowed) or to read; empty when the person cancels. Default: empty.
    virtual QString ChooseSaveFile(const QString& folder, const QString& filter, const QString& title);
    virtual QString ChooseOpenFile(const QString& folder, const QString& filter, const QString& title);
    virtual void ShowError(const QString& text);
    virtual void ShowInformation(const QString& text);
    // The progress form: shown on the first call, closed by CloseProgress.
    virtual void Progress(const QString& caption, int position, int maximum);
    virtual void CloseProgress();
};

class OSTRIVO_ACTIVITIES_EXPORT TAutoExportRun {
public:
    TAutoExportRun(TDatabase& database, IAutoExportHost& host);

    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    // The folders the file dialogs start in; empty reads the options EMDirectory and
    // ImportExportDirectory.
    QString MailingFolder;
    QString ExportFolder;
    int ProgressInterval = 100;
    int ReadBackProgressInterval = 10;
    // The list screen's hooks: after the index tags are made, before the first record is written,
    // after each record is written.
    std::function<void()> AfterIndexTags;
    std::function<void()> BeforeFirstRecord;
    std::function<void()> AfterRecordWritten;

    // Runs the definition's export; false when the person cancelled (nothing written, the date stays).
    // A failure raises, with nothing written to the database.
    bool Export(const QString& autoExportCode);
    // Reads corrected addresses back; false when cancelled or refused (with a message).
    bool ReadBack(const QString& autoExportCode);

    int RecordsWritten() const { return written_; }
    int MembersUpdated() const { return updated_; }
    QString LastFile() const { return lastFile_; }

private:
    TDatabase& database_;
    IAutoExportHost& host_;
    int written_ = 0;
    int updated_ = 0;
    QString lastFile_;
};

// The definition of that code exists.
OSTRIVO_ACTIVITIES_EXPORT bool AutoExportExists(TDatabase& database, const QString& code);

}  // namespace activities
