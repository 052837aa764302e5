#pragma once
// Scanning through a scanner maker's own manager program. That program is driven by window messages,
// INI files and registry keys of another desktop; on this system the path is not available and says
// so. Its switches keep their rule: it may be switched on only while it is allowed.
#include "records/RecordsExport.h"

#include <QString>
#include <stdexcept>

namespace records::scanning {

class OSTRIVO_RECORDS_EXPORT EMakerScanSwitchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OSTRIVO_RECORDS_EXPORT TMakerScanSwitches {
public:
    bool AllowScanSnap() const { return allow_; }
    // Taking the permission away also switches the path off.
    void SetAllowScanSnap(bool allow);
    bool ScanSnap() const { return on_; }
    // Raises EMakerScanSwitchError when switched on while not allowed; switching off never raises.
    void SetScanSnap(bool on);

private:
    bool allow_ = false;
    bool on_ = false;
};

OSTRIVO_RECORDS_EXPORT QString MakerManagerNotAvailableText();
// Tells the user that the path is not available here; the scanned file's name is always empty.
OSTRIVO_RECORDS_EXPORT QString GetMeAScanSnapDocument();

}  // namespace records::scanning
