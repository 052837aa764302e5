/*
 * Keeps one report writer and one mailer for the whole process, which the install functions
 * replace and the getters hand out as shared pointers, null until something is installed.
 */
#include "referral/jobslip/JobSlipReports.h"

namespace {
// Built on first use, so an install during static initialisation already finds it constructed.
std::shared_ptr<IJobSlipReports>& Reports() {
    static std::shared_ptr<IJobSlipReports> reports;
    return reports;
}
std::shared_ptr<IJobSlipMailer>& Mailer() {
    static std::shared_ptr<IJobSlipMailer> mailer;
    return mailer;
}
}  // namespace

IJobSlipReports::~IJobSlipReports() = default;
bool IJobSlipReports::HasComponent(const QString&) { return false; }
void IJobSlipReports::ShowComponent(const QString&, bool) {}
void IJobSlipReports::SetLabel(const QString&, const QString&) {}
IJobSlipMailer::~IJobSlipMailer() = default;
void InstallJobSlipReports(std::shared_ptr<IJobSlipReports> reports) { Reports() = std::move(reports); }
std::shared_ptr<IJobSlipReports> JobSlipReports() { return Reports(); }
void InstallJobSlipMailer(std::shared_ptr<IJobSlipMailer> mailer) { Mailer() = std::move(mailer); }
std::shared_ptr<IJobSlipMailer> JobSlipMailer() { return Mailer(); }
