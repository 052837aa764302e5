#pragma once
// Loads one kind of political-district ranges into DISTRICT_LOOKUP from an office's range file.
//
// The chosen kind decides the office code ("C", "H", "S", "F") and the width of a district (4, 6, 6,
// 5). With "clear old records" the kind's rows are deleted first, but only when the file holds at
// least one row of that office, so that a wrong file clears nothing. Each row of the chosen office
// then replaces the district of its range or adds the range. A row of another office, one with an
// empty or too-wide value, or one the table refuses is not written: it goes, with its reason, to the
// exception file "<name>_error.csv" beside the input, and the closing message counts it. The load is
// one transaction; an error that ends it leaves the table as it was.
#include "integrations/IntegrationsExport.h"

#include <QChar>
#include <QString>

class TDatabase;

enum class TDistrictUpdateType { Congressional, StateHouse, StateSenate, Counties };

OSTRIVO_INTEGRATIONS_EXPORT QChar DistrictOfficeCode(TDistrictUpdateType type);
OSTRIVO_INTEGRATIONS_EXPORT int DistrictWidth(TDistrictUpdateType type);

// Progress of a load; the default shows nothing.
class OSTRIVO_INTEGRATIONS_EXPORT IDistrictLoadHost {
public:
    virtual ~IDistrictLoadHost() = default;
    // "Updating <done> of <total> records." and the share done in percent.
    virtual void Progress(const QString& /*caption*/, int /*position*/) {}
};

struct OSTRIVO_INTEGRATIONS_EXPORT TDistrictLoadResult {
    int Total = 0;
    int Written = 0;
    int Rejected = 0;
    QString ExceptionFile;  // set when rows were rejected
    // "Update is complete", and the rejected rows' count and file when there are any.
    QString Message;
};

// Raises the source's errors ("Selected file ... does not exist.", "Unknown file type") before
// anything is written.
OSTRIVO_INTEGRATIONS_EXPORT TDistrictLoadResult LoadDistrictFile(TDatabase& database, const QString& fileName,
                                                                 TDistrictUpdateType type, bool clearOld,
                                                                 IDistrictLoadHost& host);
