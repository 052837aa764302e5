/*
 * Gives the inherited job-class screen its own object name and window title.
 */
#include "entry/setup/jobclasses/JobClassAndRateForm.h"

TJobClassAndRateForm::TJobClassAndRateForm(QWidget* owner) : TORVUEXPJobClassAndRateForm(owner) {
    setObjectName(QStringLiteral("JobClassAndRateForm"));
    setWindowTitle(QStringLiteral("Job Classifications"));
}
