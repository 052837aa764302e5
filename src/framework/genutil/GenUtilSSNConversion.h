#pragma once
// The one-time move of members' numbers into enciphered storage (E_MEMBER_ID enciphered with the
// program's SSN helper, MEMBER_ID reduced to the masked form), and the full-number table that reports
// read.
#include "framework/FrameworkExport.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

// The "please wait" box with its gauge that long runs show.
class OSTRIVO_FRAMEWORK_EXPORT TPleaseWaitProgress {
public:
    virtual ~TPleaseWaitProgress() = default;
    virtual void Show(const QString& text, int maximum) = 0;
    // Moves the gauge and lets the application process its messages.
    virtual void SetPosition(int position) = 0;
    virtual void Close() = 0;
};
// The application shell installs its own box; by default a plain progress box is shown. An empty
// function restores the default.
using TPleaseWaitFactory = std::function<std::unique_ptr<TPleaseWaitProgress>()>;
OSTRIVO_FRAMEWORK_EXPORT void SetPleaseWaitFactory(TPleaseWaitFactory factory);
// A new box of the installed kind (not shown yet).
OSTRIVO_FRAMEWORK_EXPORT std::unique_ptr<TPleaseWaitProgress> MakePleaseWait();

class OSTRIVO_FRAMEWORK_EXPORT ESSNAuthorizationError : public std::runtime_error {
public:
    explicit ESSNAuthorizationError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

struct OSTRIVO_FRAMEWORK_EXPORT TSSNConversionCounts {
    int members = 0;
    int membersConverted = 0;
    int auditRows = 0;
    int auditRowsConverted = 0;
};

// Converts every member on the program's connection: E_MEMBER_ID := the enciphered number (the SSN helper must
// be initialised), MEMBER_ID := MaskSINText with fill "0" when `isCanada` and `useSINMask`, else
// MaskSSNText; with `setLast4` also LAST4 from the number's seventh and ninth to eleventh characters.
// A row already converted (an enciphered number beside a MEMBER_ID that is already masked) is left
// alone, so a second run never enciphers the mask over the real number; audit rows once converted
// are E_MEMBER_ID rows, which the audit part never reads again. Unless `skipAudit`, the
// AUTO_AUDIT rows of MEMBER_ID changes are enciphered as E_MEMBER_ID changes. Everything runs in one
// transaction (the caller's when one is open): a failure leaves the database as it was. Unless
// `silent` the progress box and the member summary are shown; the audit part always shows its own.
OSTRIVO_FRAMEWORK_EXPORT TSSNConversionCounts ConvertMemberSSNs(bool isCanada, bool silent, bool skipAudit, bool useSINMask, bool setLast4);

// Fills the full-number table (MEMBER_GOV_ID) through the SSN helper, inside the open transaction of
// the report that reads it (the numbers go when that transaction ends; without one the helper raises
// ESSNHelperError); raises ESSNAuthorizationError "User is not authorized to generate Full SSN's" for a
// user without the right. With `showMessage` says "Full SSN's are now available for reports."
// afterwards.
OSTRIVO_FRAMEWORK_EXPORT void MakeFullSSNTable(bool showMessage);
