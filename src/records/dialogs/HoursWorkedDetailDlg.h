#pragma once
// "Hours Worked Detail Record": the current row of the caller's hours data set (a CHARGE row), which
// the caller has put in insert or edit; OK means post. Choosing a job class or an employer copies its
// description or name into the row when the row has that column.
#include "records/RecordsExport.h"
#include "platform/data/DataSource.h"

#include <QDateTime>
#include <QDialog>

class QComboBox;
class TDatabase;
class TDataSet;
class TDBPictureEdit;

class OSTRIVO_RECORDS_EXPORT THoursWorkedDetailDlg : public QDialog {
    Q_OBJECT
public:
    THoursWorkedDetailDlg(TDatabase& database, TDataSet& hours, QWidget* parent = nullptr);

    TDataSource MemberHoursSourceDetail;
    QComboBox* JobClassCombo = nullptr;
    QComboBox* EmployerCombo = nullptr;

private:
    void Choose(QComboBox* combo, const char* codeField, const char* textField);
    TDataSet& hours_;
};

// A work-hours row entered by hand: inserted with its marks (TMemberHoursRules), shown in the dialog,
// posted on OK and cancelled otherwise. True when posted.
OSTRIVO_RECORDS_EXPORT bool EnterHandHours(TDatabase& database, TDataSet& hours, int memberTableID,
                                           const QString& hoursChargeCode, const QString& jobClassCode,
                                           const QDateTime& now, QWidget* parent);
