/*
 * Gives the inherited contract screen its own name and title, and lists the job classes of the
 * whole contract whatever variant or tab is current.
 */
#include "entry/setup/jobclasses/AdvancedContractForm.h"

TAdvancedContractForm::TAdvancedContractForm(QWidget* owner) : TORVUAdvancedContractForm(owner) {
    setObjectName(QStringLiteral("AdvancedContractForm"));
    setWindowTitle(QStringLiteral("Contracts"));
}

void TAdvancedContractForm::RefreshContractJobClasses() {
    const QString code = CurrentCode();
    FillJobClasses(code.isEmpty() || !rules_ ? std::vector<TContractJobClass>() : rules_->JobClasses(code));
}
