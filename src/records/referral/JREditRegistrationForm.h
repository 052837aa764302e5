#pragma once
// "Edit Existing Registration": the registration editor of the member screen's referral page. It
// edits a copy of the registration's active flag, date and number with a comment; the referral rules
// write what it leaves.
#include "records/RecordsExport.h"
#include "records/referral/MemberRegistrationRules.h"

#include <QDialog>

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

class OSTRIVO_RECORDS_EXPORT TJREditRegistrationForm : public QDialog {
    Q_OBJECT
public:
    TJREditRegistrationForm(const TRegistrationRow& registration, bool mayReactivate, QWidget* parent = nullptr);

    QCheckBox* DBCheckBox1 = nullptr;
    QDateTimeEdit* RegDateEdit = nullptr;
    QSpinBox* RegNumberEdit = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    TRegistrationEdit Values() const;
};
