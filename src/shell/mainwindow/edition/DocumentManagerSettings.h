#pragma once
// What a screen's document panel takes from the options and the user: where documents are searched
// for and stored, whether scanning is on, and whether stored documents are locked against change.
// The main window fills it (SetDocumentManagerOptions); the screens that carry a document panel apply
// it to their panel.
#include "shell/ShellExport.h"

#include <QString>

struct OSTRIVO_SHELL_EXPORT TDocumentManagerSettings {
    QString UserFieldName;
    QString DefaultUser;
    QString DocumentSearchDirectory;
    QString DocumentStorageDirectory;
    bool CentralDocuments = false;
    bool ScanningEnabled = false;
    bool AllowColorScanning = false;
    bool AllowScanSnap = false;
    bool TableRecordLock = false;

    bool ScanSnap() const { return scanSnap_; }
    // Refused (left off) while AllowScanSnap is off.
    void SetScanSnap(bool on) { scanSnap_ = on && AllowScanSnap; }

private:
    bool scanSnap_ = false;
};
