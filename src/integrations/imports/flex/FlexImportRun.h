#pragma once
// The flexible import: a delimited file of members read by a saved import specification
// (IMPORT_SPECIFICATION and its IMPORT_SPECIFICATION_DETAIL rows: per value position, the member
// column it goes to). Lines are matched to members by their member id.
//
// The run reads the file twice. The validation pass writes nothing: it collects the lines it
// rejects, with their reasons, into an error file beside the input ("<name>_Error<.ext>", then
// "_Error_1", ...) and asks whether to go on. The processing pass then, in one transaction of its
// own, creates the unknown members the specification allows and writes each changed column with an
// audit row; an error that ends it leaves nothing behind.
//
// Only the twenty target columns the specification editor offers are ever written, each value as a
// parameter; a specification that maps a position to any other name is refused before the file is
// read.
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/files/FileImportHost.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TDatabase;

// The target names the specification editor offers, in its order.
OSTRIVO_INTEGRATIONS_EXPORT const QStringList& FlexImportTargetNames();

struct OSTRIVO_INTEGRATIONS_EXPORT TFlexSpecification {
    QString Name;
    int SkipLines = 0;
    QChar Separator = u',';
    bool AllowNewMember = false;
    QString DefaultEmployerCode;
    QString DefaultLocalCode;
    struct TDetail {
        int Position = 0;
        QString Target;  // upper case, one of FlexImportTargetNames()
    };
    std::vector<TDetail> Details;  // in the order of their target names

    // The position of a target, -1 when the specification has none.
    int PositionOf(const QString& target) const;
};

// Raises EDatabaseError "Cannot find Import definition", and for a detail whose target is not one of
// the offered names.
OSTRIVO_INTEGRATIONS_EXPORT TFlexSpecification LoadFlexSpecification(TDatabase& database, const QString& name);

// The member id in the US form (ddd-dd-dddd), padded as the shared formatting pads: an id that still
// is not 11 characters long is not a member id.
OSTRIVO_INTEGRATIONS_EXPORT QString FlexMemberId(const QString& id);
OSTRIVO_INTEGRATIONS_EXPORT bool IsFlexMemberId(const QString& formatted);

// The member audit of the changes (the data module's hidden audit on the screen).
class OSTRIVO_INTEGRATIONS_EXPORT IFlexAudit {
public:
    virtual ~IFlexAudit() = default;
    virtual void Prepare(int memberTableId) = 0;
    virtual void Record(const QString& table, const QString& column, const QString& newValue, const QString& oldValue) = 0;
    virtual void Finish() = 0;
};

struct OSTRIVO_INTEGRATIONS_EXPORT TFlexImportSettings {
    QString LocalNumber;  // the office's local: its active members keep their type and status
    QString UserId;       // CREATED_BY of new members
    // Member ids stored enciphered: the stored form of an id (null: ids are stored as they are).
    std::function<QString(const QString& id)> Encipher;
};

struct OSTRIVO_INTEGRATIONS_EXPORT TFlexImportResult {
    int Lines = 0;
    int Rejected = 0;
    int Processed = 0;
    int Created = 0;
    QString ErrorFile;     // set when lines were rejected
    bool Stopped = false;  // the person chose not to go on after the validation pass
};

OSTRIVO_INTEGRATIONS_EXPORT TFlexImportResult RunFlexImport(TDatabase& database, const TFlexSpecification& specification,
                                                            const QString& fileName, const TFlexImportSettings& settings,
                                                            IFlexAudit& audit, IFileImportHost& host);

// The error file's name for the import file: the first of "<name>_Error<.ext>", "<name>_Error_1<.ext>",
// ... that does not exist.
OSTRIVO_INTEGRATIONS_EXPORT QString FreeFlexErrorFileName(const QString& importFile);
