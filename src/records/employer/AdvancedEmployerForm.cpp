/*
 * Names and titles the screen; everything else comes from its base class.
 */
#include "records/employer/AdvancedEmployerForm.h"

TAdvancedEmployerForm::TAdvancedEmployerForm(QWidget* owner) : TORVUEXPAdvancedEmployerForm(owner) {
    setObjectName(QStringLiteral("AdvancedEmployerForm"));
    setWindowTitle(QStringLiteral("Advanced Employer Form"));
}
