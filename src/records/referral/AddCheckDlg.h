#pragma once
// "Add or Remove Strike": the strike dialog of a registration. It shows the registration's total
// and offers to add one strike, remove one or remove them all, with a comment.
#include "records/RecordsExport.h"
#include "records/referral/ReferralHost.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class OSTRIVO_RECORDS_EXPORT TAddCheckDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAddCheckDlg(int total, QWidget* parent = nullptr);

    QLabel* CheckCountLabel = nullptr;
    QLineEdit* Edit1 = nullptr;
    QRadioButton* AddCheckRadio = nullptr;
    QRadioButton* RemoveCheckRadio = nullptr;
    QRadioButton* RemoveAllCheckRadio = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The action chosen and the comment typed.
    TStrikeChoice Choice() const;
};
