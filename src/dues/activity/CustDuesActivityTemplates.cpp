// Removing unpaid charges, closing a split remainder, the charge template and the convenience fee.
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/records/DuesExceptions.h"

using namespace dues;

namespace {
[[noreturn]] void NotYet() { throw EDuesError(QStringLiteral("not yet available")); }
}  // namespace

void TCustDuesActivityDataForm::DeleteUnpaidCharges(const QString&, bool) { NotYet(); }
void TCustDuesActivityDataForm::DeleteOutstandingDuesCharges(bool) { NotYet(); }
void TCustDuesActivityDataForm::RemoveRemainderofSplitCharge(bool) { NotYet(); }
void TCustDuesActivityDataForm::SaveChargeTemplate() { NotYet(); }
void TCustDuesActivityDataForm::OpenTemplateFile() { NotYet(); }
void TCustDuesActivityDataForm::AdjustConvenienceFeeCharge(bool) { NotYet(); }
void TCustDuesActivityDataForm::CreateUserEditCharge(const QString&, TMoney) { NotYet(); }
void TCustDuesActivityDataForm::RecomputeUnpaidCharges(const QString&) { NotYet(); }
