#pragma once
// The job slip's and the dispatch board's roads, installed by the program over the libraries the
// referral library cannot see: the reports ("DispatchSlip.mrw", "RegList.mrw", "Request.mrw") through
// the quick report viewer, and the slip's mail through the mail
// component on the configured mail method.
#include "referral/jobslip/JobSlipReports.h"

#include <QSet>
#include <vector>
#include <functional>

class TMarlViewerForm;
class TmrwReport;

class TViewerJobSlipReports : public IJobSlipReports {
public:
    using TViewerSource = std::function<TMarlViewerForm&()>;
    // The local-number label's text ("Local Union: 0046"); unset, the main window's local number.
    using TLocalLabelSource = std::function<QString()>;
    explicit TViewerJobSlipReports(TViewerSource viewer, TLocalLabelSource localLabel = {});
    bool Open(const QString& fileName, const QString& printerJob) override;
    void SetFilter(const QString& field, const QString& value, bool notEqual) override;
    void DeleteFilter(const QString& field) override;
    void PreviewOrPrint(bool toScreen) override;
    bool PrintToPdf(const QString& fileName) override;
    bool HasComponent(const QString& name) override;
    void ShowComponent(const QString& name, bool visible) override;
    void SetLabel(const QString& name, const QString& text) override;

private:
    // Components left out lose their text; a band that holds one of them and nothing shown is not
    // printed at all.
    void ApplyShownComponents();

    TViewerSource viewer_;
    TLocalLabelSource localLabel_;
    TMarlViewerForm* open_ = nullptr;
    QSet<QString> hidden_, shown_;
};

// Reads into the report's data model, from its database, each table its query names that the model
// lacks, under the alias the rebuilt model gives it (the table's name in one capital): a new
// installation has no model file yet, and the standard reports name their tables so.
void AddMissingReportTables(TmrwReport& report);

class TCommsJobSlipMailer : public IJobSlipMailer {
public:
    void Send(const QString& to, const QString& cc, const QString& bcc, const QString& subject, const QString& body,
              const QStringList& attachments) override;
};
