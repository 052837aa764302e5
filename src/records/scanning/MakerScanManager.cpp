/*
 * Guards a pair of switches so that the second can be on only while the first is, and answers a
 * scan request with a notice and an empty name.
 */
#include "records/scanning/MakerScanManager.h"

#include "platform/dialogs/MessageDialogs.h"

namespace records::scanning {

void TMakerScanSwitches::SetAllowScanSnap(bool allow) {
    allow_ = allow;
    if (!allow_)
        on_ = false;
}

void TMakerScanSwitches::SetScanSnap(bool on) {
    // Checked before the assignment, so a refused call leaves the switch as it was.
    if (on && !allow_)
        throw EMakerScanSwitchError("AllowScanSnap must be turned on before ScanSnap property can be set.");
    on_ = on;
}

QString MakerManagerNotAvailableText() {
    return QStringLiteral("Scanning through the scanner maker's own manager program is not available on this system. "
                          "Please scan through the Scan Preview instead.");
}

QString GetMeAScanSnapDocument() {
    MessageDlg(MakerManagerNotAvailableText(), mtInformation, mbOK);
    return {};
}

}  // namespace records::scanning
