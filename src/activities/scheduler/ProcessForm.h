#pragma once
// TProcessForm: the process scheduler as the main window starts it (at start-up and from
// "Processes..."): it lives for one scan, asks its reminders and questions in message boxes, and closes
// with "No scheduled processes to run at this time." when it was asked from the menu and nothing was due.
#include "activities/ActivitiesExport.h"
#include "activities/scheduler/ProcessScan.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <QWidget>

class OSTRIVO_ACTIVITIES_EXPORT TProcessForm : public QWidget, public IProcessScheduler {
    Q_OBJECT
public:
    explicit TProcessForm(QWidget* owner = nullptr);

    bool NotifyIfNothing = false;
    bool HasProcesses = false;

    void SetNotifyIfNothing(bool notify) override { NotifyIfNothing = notify; }
    // Scans once, then closes and frees the form.
    void ScanProcesses() override;
};

// The host of a scan with a person: message boxes (help context 83751).
class OSTRIVO_ACTIVITIES_EXPORT TProcessDialogHost : public activities::IProcessSchedulerHost {
public:
    TModalResult Remind(const QString& text) override;
    TModalResult Ask(const QString& text) override;
};
