#pragma once
// The run of the member data import: a delimited file of members applied to MEMBER, MEMBER_UNION and
// the dues paid-through row by a saved layout, updating the members found by the lookup field and
// inserting the others. All changes of a run, the wipe of the member tables included, stay in the
// run's one transaction until Accept() (which also puts the imported addresses into mixed case when
// asked) or Reject(); another workstation sees none of them before Accept().
//
// Field names come from the layout and are written into statements only when they are destination
// fields (the catalogue's MEMBER and MEMBER_UNION columns); values are parameters. New members take
// their key from the MEMBER_TABLE_ID generator.
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/wizard/ImportDefinition.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <memory>

class TDatabase;
class TTransactionScope;

// What the run asks of a person, and its log. The defaults answer a batch caller: no wipe, no
// continuing past unknown fields, no stop.
class OSTRIVO_INTEGRATIONS_EXPORT IMemberImportHost {
public:
    virtual ~IMemberImportHost() = default;
    virtual void Log(const QString& /*line*/) {}
    virtual void Progress(int /*done*/, int /*total*/) {}
    // Asked once per line; true stops the run ("Cancel").
    virtual bool StopRequested() { return false; }
    virtual bool Confirm(const QString& /*question*/) { return false; }
    // The wipe of the member tables: true only when the person typed "YES".
    virtual bool ConfirmWipe(const QString& /*question*/) { return false; }
    virtual void ShowMessage(const QString& /*text*/) {}
};

struct OSTRIVO_INTEGRATIONS_EXPORT TMemberImportOptions {
    bool UpperToMixed = false;  // "Run Upper To Mixed Case Routine on Address Fields", on Accept
    bool MarkInactive = true;   // dropped members and travelers get INACTIVE_RECORD
    // The edition's rules: the local number, legacy status words, "No Mail" and job class codes.
    bool EditionRules = true;
    int LocalNumber = 0;
    bool AddJobClassCodes = true;
    bool MarkNoMail = true;
    // The person may wipe the member tables (the administrator role).
    bool Administrator = false;
};

struct OSTRIVO_INTEGRATIONS_EXPORT TMemberImportResult {
    int Successes = 0;
    int Failures = 0;
    int FailedFields = 0;
    bool Stopped = false;
};

// The status code of a legacy status word (compared by its beginning, in capitals); "A" for any other.
OSTRIVO_INTEGRATIONS_EXPORT QString MemberStatusOfWord(const QString& word);

class OSTRIVO_INTEGRATIONS_EXPORT TMemberImportRun {
public:
    explicit TMemberImportRun(TDatabase& database);
    ~TMemberImportRun();  // a pending run is rolled back

    // Runs the layout over its LAST_FILE_NAME. Raises EDatabaseError when the file cannot be read
    // or a wipe is asked without the right; the changes stay pending (Accept or Reject) even when the
    // run stopped part way.
    TMemberImportResult Run(const TImportDefinition& definition, const TMemberImportOptions& options,
                            IMemberImportHost& host);
    bool Pending() const;
    // "Nothing to Save" (EDatabaseError) when no run is pending.
    void Accept(IMemberImportHost& host);
    void Reject(IMemberImportHost& host);
    const QDateTime& ChangeDate() const { return changeDate_; }

private:
    struct TStatements;
    TDatabase& database_;
    std::unique_ptr<TTransactionScope> scope_;
    std::unique_ptr<TStatements> statements_;
    QDateTime changeDate_;
    TMemberImportOptions options_;
};
