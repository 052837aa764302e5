/*
 * Gives the set-up screens short calls to the run screen data module, so the database, the user
 * and the rights all come from that one place.
 */
#include "entry/setup/jobclasses/SetupScreenSupport.h"

#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "entry/arrears/EntryRunScreen.h"
#include "platform/data/FormatSettings.h"
#include "shell/lookup/LookupDataModule.h"
#include "shell/rights/StaffSecurity.h"

namespace setup_screens {

TDatabase& Database() { return RunScreenData().Database(); }

QString UserName() { return RunScreenData().CurrentUserID(); }

// The administrator test comes first, so for that user the security level is not asked at all.
bool HasFullCodeRights() {
    TDataForm& data = RunScreenData();
    return IsDatabaseAdminUser(data.CurrentUserID()) || data.Security().Level(TSecurityArea::Code) >= 2;
}

void RefreshSharedJobClasses() {
    TDMLookup* lookup = TDMLookup::Instance();
    if (!lookup || !lookup->HasLookup(QStringLiteral("JobClassLookupSDS")))
        return;
    // A closed lookup is left closed; an open one can only show changed classes after a close and
    // open.
    TLookupDataSet& classes = lookup->Lookup(QStringLiteral("JobClassLookupSDS"));
    if (classes.Active()) {
        classes.Close();
        classes.Open();
    }
}

void LogDebug(const QString& line) { RunScreenData().LogDebugMessage(line); }

QDate ParseEnteredDate(const QString& text) {
    // Surrounding blanks would make both formats fail, so they go first.
    const QString plain = text.trimmed();
    const QDate date = QDate::fromString(plain, FormatSettings().ShortDateFormat);
    return date.isValid() ? date : QDate::fromString(plain, Qt::ISODate);
}

}  // namespace setup_screens
