/*
 * Builds the generic division screen and then only sets its starting size.
 */
#include "records/districts/ElectionDivisionForm.h"

TElectionDivisionForm::TElectionDivisionForm(QWidget* parent) : TCustElectionDivisionForm(parent) { resize(860, 460); }
