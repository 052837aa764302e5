#pragma once
// Which membership activity a member's scanned document belongs to: the member's newest reportable
// activity (a transaction with a display code other than "R") in a batch of an open period (or of the
// three months before the first open period), confirmed by the user.
#include "shell/ShellExport.h"
#include "db/access/NoBDE.h"

class TShellContext;

class OSTRIVO_SHELL_EXPORT TDocumentLink {
public:
    explicit TDocumentLink(TShellContext& context);

    // True with TransTableID the activity's transaction when the user confirms; -1 and false otherwise
    // (no activity, one already linked to a document, or the user says no).
    bool GetDocumentTransTableID(int MTID, int& TransTableID, bool OpenPeriodOnly);

    TQuery UnreportedActivityQuery;

private:
    TShellContext& context_;
};
