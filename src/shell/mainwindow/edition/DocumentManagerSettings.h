#pragma once
// What a screen's document panel takes from the options and the user: where documents are searched
// for and stored, whether scanning is on, and whether stored documents are locked against change.
// The main window fills it (SetDocumentManagerOptions); the screens that carry a document panel apply
// it to their panel.
#include "shell/ShellExport.h"

#include <QString>
#include <functional>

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

    // The folders and switches from the options of those names (`on`: the option is switched on); the
    // lock holds unless the user may delete documents.
    void ReadOptions(const std::function<QString(const QString&)>& text, const std::function<bool(const QString&)>& on,
                     bool userMayDeleteDocuments) {
        DocumentSearchDirectory = text(QStringLiteral("DocumentSearchDirectory"));
        DocumentStorageDirectory = text(QStringLiteral("DocumentStorageDirectory"));
        CentralDocuments = on(QStringLiteral("CentralDocs"));
        ScanningEnabled = on(QStringLiteral("ScanningEnabled"));
        AllowColorScanning = on(QStringLiteral("AllowColorScanning"));
        // Allowed first: the ScanSnap switch refuses while it is not allowed.
        AllowScanSnap = on(QStringLiteral("AllowScanSnap"));
        SetScanSnap(on(QStringLiteral("ScanSnap")));
        TableRecordLock = on(QStringLiteral("PreventDocumentDeleteOrChange")) && !userMayDeleteDocuments;
    }

    bool ScanSnap() const { return scanSnap_; }
    // Refused (left off) while AllowScanSnap is off.
    void SetScanSnap(bool on) { scanSnap_ = on && AllowScanSnap; }

private:
    bool scanSnap_ = false;
};
