#pragma once
// The member screen's "Work Hours" page: the member's work-hours rows (MemberHours) in a grid, with
// "Hide Zero Hour records", Insert, Edit (also a double click) and Delete. Rows entered here carry
// the mark of hand entry; rows that came with a payment are shown but neither edited nor deleted.
// Each posted or deleted row is written at once.
#include "records/RecordsExport.h"

#include "platform/data/DataSource.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QVBoxLayout;
class TDatabase;
class TtvnDBGrid;
class TtvnSQLDataSet;

class OSTRIVO_RECORDS_EXPORT TMemberHoursPage : public QObject {
    Q_OBJECT
public:
    // Builds the grid, the box and the buttons into the page's layout.
    TMemberHoursPage(QWidget& page, QVBoxLayout& layout, const QString& alias);
    ~TMemberHoursPage() override;

    std::unique_ptr<TtvnSQLDataSet> MemberHoursSDS;
    TDataSource MemberHoursSource;
    TtvnDBGrid* HoursGrid = nullptr;
    QCheckBox* cbHideZeroHours = nullptr;
    QPushButton* HoursInsertButton = nullptr;
    QPushButton* HoursEditButton = nullptr;
    QPushButton* HoursDeleteButton = nullptr;
    // The connection the dialog's look-ups read (the screen's); none refuses Insert and Edit silently.
    std::function<TDatabase*()> Connection;
    // The clock of new rows' CHARGE_DATE.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    // Reads the member's rows of the hours charge code (option "HoursTrackingChargeCode"); the job
    // class is the one a new row takes. A member key of 0 or less shows no rows.
    void Refresh(int memberTableID, const QString& hoursChargeCode, const QString& jobClassCode);

    // The colour of rows entered by hand: their background, or their text while selected.
    static QColor HandEnteredColor() { return QColor(0xFF, 0xFA, 0xF0); }
    // The row's colour: HandEnteredColor for a row entered by hand, none for the others.
    QColor RowColor(int row) const;

    // Raise what refuses them; the buttons show it.
    void InsertClick();
    void EditClick();
    void DeleteClick();

private:
    void Run(const std::function<void()>& command);
    TDatabase& Database();
    QWidget& page_;
    int member_ = 0;
    QString chargeCode_;
    QString jobClass_;
};
