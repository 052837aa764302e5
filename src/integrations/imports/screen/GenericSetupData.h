#pragma once
// The data behind the generic update's setup pages: its processes (PROCESS_INFORMATION with the
// owning staff member's name), each process's fields (PROCESS_FIELD, following the current process)
// and the field catalogue (PROCESS_FIELD_LOOKUP), as self-writing data sets on one connection. A new
// row starts from the engine's defaults; a process without a sub-code or a field without a name is
// refused before it is written. The codes the setup grids show by name are listed here too.
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "integrations/IntegrationsExport.h"

#include <QString>
#include <QVariant>
#include <vector>

// A stored code and the name a person chooses it by.
struct TSetupChoice {
    QVariant Code;
    QString Label;
};
using TSetupChoices = std::vector<TSetupChoice>;

OSTRIVO_INTEGRATIONS_EXPORT const TSetupChoices& UpdateFormatChoices();
OSTRIVO_INTEGRATIONS_EXPORT const TSetupChoices& ProcessTypeChoices();
OSTRIVO_INTEGRATIONS_EXPORT const TSetupChoices& InsertRuleChoices();
OSTRIVO_INTEGRATIONS_EXPORT const TSetupChoices& UpdateActionChoices();
OSTRIVO_INTEGRATIONS_EXPORT const TSetupChoices& CaseActionChoices();

class OSTRIVO_INTEGRATIONS_EXPORT TGenericSetupData {
public:
    TGenericSetupData();
    ~TGenericSetupData();
    TGenericSetupData(const TGenericSetupData&) = delete;
    TGenericSetupData& operator=(const TGenericSetupData&) = delete;

    TtvnSQLDataSet Processes;
    TtvnSQLDataSet ProcessFields;
    TtvnSQLDataSet Catalogue;
    TtvnDataSource ProcessSource;
    TtvnDataSource ProcessFieldSource;
    TtvnDataSource CatalogueSource;

    // Opens the processes and their fields on the connection of `alias` (kept open when they are).
    void OpenProcessSetup(const QString& alias);
    void OpenCatalogue(const QString& alias);
    // Reads the current process's fields again (after they were added or copied by statement).
    void RefreshProcessFields();
    // The sub-code of the current process; empty when there is none or it is not yet saved.
    QString CurrentSubcode();
    // The staff members, by name, read from the connection of the open processes.
    TSetupChoices StaffChoices();

private:
    void UseAlias(TtvnSQLDataSet& dataSet, const QString& alias);
};
