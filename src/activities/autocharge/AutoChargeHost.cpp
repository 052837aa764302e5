#include "activities/autocharge/AutoChargeHost.h"

#include <stdexcept>

namespace activities {

IAutoChargeHost::~IAutoChargeHost() = default;

QString IAutoChargeHost::MemberSQL(const QString& chargeQuery, const QString& queryFile) {
    if (!queryFile.trimmed().isEmpty())
        throw std::runtime_error(
            ("The saved query \"" + queryFile.trimmed() + "\" can only be read with a person to answer it.").toStdString());
    return chargeQuery;
}

bool IAutoChargeHost::AskQuantityDate(TAutoChargeDialog&) { return true; }
bool IAutoChargeHost::Confirm(const QString&) { return true; }
void IAutoChargeHost::ShowError(const QString&) {}
void IAutoChargeHost::ShowInformation(const QString&) {}
void IAutoChargeHost::ShowProgress(const QString&, int) {}
void IAutoChargeHost::MoveProgress(const QString&, int) {}
void IAutoChargeHost::HideProgress() {}
void IAutoChargeHost::GroupWritten(int) {}
void IAutoChargeHost::ShowErrorRows(const std::vector<TAutoChargeError>&) {}

}  // namespace activities
