#pragma once
// The automatic activity error report "AutoActivityError.mrw" through the quick report viewer: opened
// from the report folders on the "Reports" printer, given the standard automatic header with its title
// and the user, its rows limited to the definition's code, and previewed.
#include "activities/autoactivity/AutoActivityErrorReport.h"

#include <functional>

class TMarlViewerForm;

class TViewerAutoActivityErrors : public activities::IAutoActivityErrorReport {
public:
    using TViewerSource = std::function<TMarlViewerForm&()>;
    explicit TViewerAutoActivityErrors(TViewerSource viewer);

    bool Show(const QString& fileName, const QString& title, const QString& autoActivityCode) override;
    // The same, written to a PDF file instead of previewed; false when nothing was written.
    bool WritePdf(const QString& fileName, const QString& title, const QString& autoActivityCode, const QString& pdf);

private:
    bool Prepare(TMarlViewerForm& viewer, const QString& fileName, const QString& title, const QString& code);
    TViewerSource viewer_;
};
