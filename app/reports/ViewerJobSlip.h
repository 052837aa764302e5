#pragma once
// The job slip's and the dispatch board's roads, installed by the program over the libraries the
// referral library cannot see: the reports ("DispatchSlip.mrw", "RegList.mrw", "Request.mrw") through
// the quick report viewer, and the slip's mail through the mail
// component on the configured mail method.
#include "referral/jobslip/JobSlipReports.h"

#include <functional>

class TMarlViewerForm;

class TViewerJobSlipReports : public IJobSlipReports {
public:
    using TViewerSource = std::function<TMarlViewerForm&()>;
    explicit TViewerJobSlipReports(TViewerSource viewer);
    bool Open(const QString& fileName, const QString& printerJob) override;
    void SetFilter(const QString& field, const QString& value, bool notEqual) override;
    void DeleteFilter(const QString& field) override;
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
