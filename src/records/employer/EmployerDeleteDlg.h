#pragma once
// The question of a delete when members still carry the employer's code ("Delete Employer with
// existing employees in Membership data?"): clear their code (the default), move them to another
// employer (the merge), or leave them.
#include "records/RecordsExport.h"

#include <QDialog>

class QRadioButton;

class OSTRIVO_RECORDS_EXPORT TEmployerDeleteDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEmployerDeleteDlg(QWidget* parent = nullptr);
    QRadioButton* BlankRadio;
    QRadioButton* MergeRadio;
    QRadioButton* LeaveRadio;
    // 0 Blank, 1 Merge, 2 Leave (TEmployeeDisposition).
    int Choice() const;
};

// The choice, or -1 when the person cancelled.
OSTRIVO_RECORDS_EXPORT int AskEmployeeDisposition(QWidget* parent = nullptr);
