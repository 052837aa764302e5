#pragma once
// What "Edit Communication" decides without a window: the problems that keep a letter from being
// saved, how a chosen source document is stored, and the name a new document gets.
#include "comms/CommsExport.h"
#include "comms/letters/merge/MergeProcess.h"

#include <QString>
#include <QStringList>

// The letter's fields the checks read.
struct OSTRIVO_COMMS_EXPORT TAutoLetterEditFacts {
    QString Code;
    QString QueryFile;
    QString SelectQuery;
};

// The problems in the order they are shown; empty when the letter may be saved.
OSTRIVO_COMMS_EXPORT QStringList AutoLetterProblems(const TAutoLetterEditFacts& facts);
// "To save this record, …" followed by each problem on its own paragraph.
OSTRIVO_COMMS_EXPORT QString AutoLetterProblemMessage(const QStringList& problems);

// The folder with a trailing separator when it is not empty and lacks one.
OSTRIVO_COMMS_EXPORT QString QualifyDirectory(const QString& folder);
// A chosen file in the document folder (compared without regard to letter case) is stored as its bare
// name, so the folder can move; any other file keeps its full path.
OSTRIVO_COMMS_EXPORT QString StoredSourceName(const QString& chosenFile, const QString& documentDirectory);
// The file a stored source name stands for: a bare name lies in the document folder.
OSTRIVO_COMMS_EXPORT QString FullSourceName(const QString& storedName, const QString& documentDirectory);
// A typed document name with the format's extension added when it has none.
OSTRIVO_COMMS_EXPORT QString NewDocumentName(const QString& typedName, IMergeProcess::TMergeMethod format);
