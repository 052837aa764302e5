#pragma once
// What the bulk deletions ask of a person and tell them, through the screen that runs them. A batch
// caller that passes no host gets the documented defaults: every question is answered yes (the caller
// asked for the deletion), and progress and reports go nowhere.
#include "dues/DuesExport.h"

#include <QString>

namespace dues {

class OSTRIVO_DUES_EXPORT IMaintenanceHost {
public:
    virtual ~IMaintenanceHost() = default;
    // OK (true) or Cancel (false) to a question whether to go on.
    virtual bool Confirm(const QString& text) = 0;
    // The run has done `position` of `maximum` units; pending window messages may be processed here.
    virtual void Progress(int position, int maximum) = 0;
    // What the run did, once it has finished.
    virtual void Report(const QString& text) = 0;
};

}  // namespace dues
