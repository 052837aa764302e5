#pragma once
// The run-time question dialogs of an automatic activity batch: the new batch's ("Auto Activity
// Preparation for New Batch:") and the creation's ("Auto Activity Creation:"), each a validated popup
// with only the questions the run marks. OK with a problem shows it and keeps the dialog open.
#include "activities/ActivitiesExport.h"
#include "activities/autoactivity/AutoActivityCreation.h"
#include "activities/autoactivity/AutoActivityPreparation.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QSpinBox;

namespace activities {

// The controls the dialogs borrow; a test finds them by object name inside the popup.
class OSTRIVO_ACTIVITIES_EXPORT TAutoActivityQuestionControls : public QWidget {
    Q_OBJECT
public:
    explicit TAutoActivityQuestionControls(TDatabase& database, QWidget* parent = nullptr);

    bool AskPrepare(TAutoActivityPrepareQuestions& questions,
                    const std::function<QString(const TAutoActivityPrepareQuestions&)>& check);
    bool AskCreate(TAutoActivityAnswers& answers, const std::function<QString(const TAutoActivityAnswers&)>& check);

    QLineEdit* BatchNameEdit;
    QComboBox* EmployerCombo;
    QLineEdit* CheckNumberEdit;
    QSpinBox* MonthsSpin;
    QComboBox* JobClassCombo;
    QDateEdit* PaidThruPeriodEdit;
    QDateEdit* BatchPeriodEdit;
    QDateTimeEdit* TransDateEdit;
    QCheckBox* SkipBAReceiptsCheck;
    QDateEdit* ReturnPeriodEdit;
    QDateEdit* EffectiveDateEdit;

private:
    TDatabase& database_;
};

}  // namespace activities
