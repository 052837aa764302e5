#pragma once
// What the re-sign and short-call processing ask of a person, and the pieces both runs share: the
// lock on an applicant's row that makes a run hold while another workstation writes him, and the
// list's name rule.
#include "referral/ReferralExport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QString>
#include <functional>

class TDatabase;

// A batch caller gets the defaults: every question answered No (so nothing is written unasked) and
// messages go nowhere.
class OSTRIVO_REFERRAL_EXPORT IProcessingHost {
public:
    virtual ~IProcessingHost();
    virtual bool Ask(const QString& text, TMsgDlgType type);
    virtual void Tell(const QString& text, TMsgDlgType type);
};

// Last name, ", " and the first name and middle initial, right-trimmed.
OSTRIVO_REFERRAL_EXPORT QString ProcessingFullName(const QString& last, const QString& first, const QString& mi);

// Locks the applicant's JOB_APPLICANT row in the open transaction, so that a re-sign, a status change
// or a termination written elsewhere either is committed before the run reads him again or waits for
// the run. A row held by another workstation is tried again `attempts` times, `beforeRetry` running
// before each try (by default a short pause). Raises when it stays held.
OSTRIVO_REFERRAL_EXPORT void LockApplicantRow(TDatabase& db, int memberTableID, int attempts,
                                              const std::function<void(int attempt)>& beforeRetry);
