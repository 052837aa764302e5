#pragma once
// The political division set-up as the program shows it: the generic screen, laid out wider.
#include "records/RecordsExport.h"
#include "records/districts/CustElectionDivisionForm.h"

class OSTRIVO_RECORDS_EXPORT TElectionDivisionForm : public TCustElectionDivisionForm {
    Q_OBJECT
public:
    explicit TElectionDivisionForm(QWidget* parent = nullptr);
};
