#pragma once
// The rows of an office's district range file: a dBase table (".dbf", text in code page 1252, with
// C, N, D and L fields; rows marked deleted are left out) or a comma-separated file (".csv", texts in
// double quotes, a header line first). Each row gives ZIP, LOW, HIGH, OFFICE and DIST, in that column
// order in a comma-separated file and by those field names in a dBase table.
#include "integrations/IntegrationsExport.h"

#include <QString>
#include <QStringList>
#include <vector>

struct OSTRIVO_INTEGRATIONS_EXPORT TDistrictSourceRow {
    QString Zip, Low, High, Office, District;
    QString Line;  // the row as the file gives it, for the exception file
};

// Reads the file by its extension (case ignored). Raises EDatabaseError "Selected file "<name>" does
// not exist." and "Unknown file type", and "<name> is not a dBase table." for a damaged table.
OSTRIVO_INTEGRATIONS_EXPORT std::vector<TDistrictSourceRow> ReadDistrictSource(const QString& fileName);
