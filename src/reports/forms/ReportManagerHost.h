#pragma once
// The report manager's answers to a run's questions: the output-name popups, the e-mail options
// dialog, message boxes and the desktop's open action.
#include "reports/ReportsExport.h"
#include "reports/delivery/ReportRun.h"

#include <functional>

class TReportEmailDlg;
class TReportOutputNameDlg;

class OSTRIVO_REPORTS_EXPORT TReportManagerHost : public IReportRunHost {
public:
    // `startFolder` gives the popups' start folder (the import/export folder); `directoryAllowed` the
    // e-mail dialog's "Add from Directory".
    TReportManagerHost(std::function<QString()> startFolder, std::function<bool()> directoryAllowed);

    QString AskArchiveFileName(const QString& proposed) override;
    QString AskTextFileName(const QString& proposed) override;
    QString AskPDFFileName(const QString& proposed) override;
    bool DisplayOutput() const override { return display_; }
    void Inform(const QString& message) override;
    void OpenWithDesktop(const QString& file) override;
    bool AskEmailOptions(TReportEmailRequest& request, const std::vector<TReportEmailFileType>& types) override;
    std::shared_ptr<IEmailFormHost> EmailFormHost() override;
    void ShowError(const QString& message) override;

    // Shows a popup or the e-mail dialog modally (tests drive them instead); the dialog's result.
    std::function<int(TReportOutputNameDlg& dialog)> RunNameDialog;
    std::function<int(TReportEmailDlg& dialog)> RunEmailDialog;
    // Who answers the e-mail form (its compose dialog); the screen's when unset.
    std::shared_ptr<IEmailFormHost> MailHost;

private:
    QString Ask(int kind, const QString& proposed);

    std::function<QString()> startFolder_;
    std::function<bool()> directoryAllowed_;
    // The "Display" box keeps its state between runs.
    bool display_ = false;
};
