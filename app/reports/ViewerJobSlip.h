#pragma once
// The job slip's roads, installed by the program over the libraries the referral library cannot see:
// the report "DispatchSlip.mrw" through the quick report viewer, and the slip's mail through the mail
// component on the configured mail method.
#include "referral/jobslip/JobSlipReports.h"

#include <functional>

class TMarlViewerForm;

class TViewerJobSlipReports : public IJobSlipReports {
public:
    using TViewerSource = std::function<TMarlViewerForm&()>;
    explicit TViewerJobSlipReports(TViewerSource viewer);
    bool Open(const QString& fileName) override;
    void SetFilter(const QString& field, const QString& value) override;
    void PreviewOrPrint(bool toScreen) override;
    bool PrintToPdf(const QString& fileName) override;

private:
    TViewerSource viewer_;
    TMarlViewerForm* open_ = nullptr;
};

class TCommsJobSlipMailer : public IJobSlipMailer {
public:
    void Send(const QString& to, const QString& cc, const QString& bcc, const QString& subject, const QString& body,
              const QStringList& attachments) override;
};
