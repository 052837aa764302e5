#pragma once
// TAutoVerifyRun: one run of an address and district verification definition, without a window.
// Every row of the definition's query goes through the address corrector (address verification and
// correction, district lookup), in groups of 50 committed one by one: a group whose commit fails is
// rolled back and the person chooses to go on or stop; an error keeps the committed groups. Rows the
// corrector rejects are listed in "InvalidAddress.log", written owner-only in the data folder. At the
// end the ZIP and plus-4 of every row are joined again in the corrector's update table, and the next
// date moves on.
#include "activities/ActivitiesExport.h"
#include "activities/verify/BatchAddressCorrector.h"
#include "framework/genutil/GenUtilQueryPrompts.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TDatabase;
class TTransactionScope;

namespace activities {

class OSTRIVO_ACTIVITIES_EXPORT IAutoVerifyHost {
public:
    virtual ~IAutoVerifyHost();
    // The definition's query with its questions answered. Default: the inline query as it stands.
    virtual TQueryPromptAnswers VerifyQuery(const QString& selectQuery, const QString& queryFile);
    // OK/Cancel. Default: OK.
    virtual bool Confirm(const QString& text);
    // A group could not be committed: Yes goes on, Cancel stops. Default: stop.
    virtual bool AskContinue(const QString& text);
    // "show error report?": Yes opens the log. Default: No.
    virtual bool AskShowLog(const QString& text);
    virtual void OpenLog(const QString& path);
    virtual void ShowError(const QString& text);
    virtual void ShowInformation(const QString& text);
    virtual void Progress(const QString& caption, int position, int maximum);
    virtual void CloseProgress();
};

// The switches and options of a definition.
struct OSTRIVO_ACTIVITIES_EXPORT TAutoVerifyDefinition {
    QString TargetType;
    bool VerifyAddress = false, NameOption = false, AddressOption = false, ZipOption = false, StandardizeOption = false;
    bool VerifyDistrict = false, CongOption = false, StateLegOption = false, FipsOption = false;
    QString SelectQuery, QueryFile;
    QString Method, Frequency, ReminderDay;
    QDate Next;
};

// The flags a definition keeps when it is posted: options of a switch that is off are off, the
// congressional and legislative options only for target M, the FIPS option never for target C.
OSTRIVO_ACTIVITIES_EXPORT void NormaliseVerifyFlags(TAutoVerifyDefinition& d);

class OSTRIVO_ACTIVITIES_EXPORT TAutoVerifyRun {
public:
    TAutoVerifyRun(TDatabase& database, IAutoVerifyHost& host, IBatchAddressCorrector& corrector);

    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    int GroupSize = 50;
    // How often a transport failure whose message holds "handle" is tried again.
    int HandleRetries = 3;
    QString EndiciaPassphrase;  // in clear
    bool UseCountyLookupFromZip = false;
    bool UseGoogleAPI = false;
    QString GoogleAPIKey;  // never logged or shown
    // Where "InvalidAddress.log" goes; empty: the program's data folder.
    QString LogFolder;

    // False when the person cancelled (Cancel at the count): nothing verified, the date stays.
    bool Run(const QString& autoVerifyCode);

    // The district step of one row (nothing unless the district switch is on).
    virtual void VerifyDistricts(TVerifyRecord& row);
    virtual ~TAutoVerifyRun();

    int RowsDone() const { return rowsDone_; }
    const QStringList& InvalidAddresses() const { return invalid_; }
    const QStringList& ProblemDistricts() const { return problems_; }
    QString LogPath() const;

protected:
    // Commits one group of rows; a failure raises and leaves the group to be rolled back.
    virtual void CommitGroup(TTransactionScope& scope);

private:
    void StoreDistrict(TVerifyRecord& row, const QString& type, const QString& district);
    QString InvalidLine(const TVerifyRecord& row) const;
    TDatabase& database_;
    IAutoVerifyHost& host_;
    IBatchAddressCorrector& corrector_;
    TAutoVerifyDefinition definition_;
    TVerifyColumns columns_;
    int rowsDone_ = 0;
    QStringList invalid_;
    QStringList problems_;
};

OSTRIVO_ACTIVITIES_EXPORT bool AutoVerifyExists(TDatabase& database, const QString& code);

}  // namespace activities
