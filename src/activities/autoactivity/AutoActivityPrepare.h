#pragma once
// "Prepare Automatic Activities": the review of a prepared batch. The rows in a grid (sortable by
// a column's header) with a navigator, their total amount, a summary, a printed report, a save that
// keeps the screen open, and the clerk's choice: finish the batch (create its transactions), leave it
// to continue later, or delete it. Inserting a row asks for the member first and fills the row from
// the member's record.
#include "activities/ActivitiesExport.h"
#include "components/process/DataSetPacket.h"
#include "framework/forms/tvnScaledForm.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class TClientDataSet;
class TDatabase;
class TDataSetModel;
class TDataSource;
class TPrintGridPrompts;

class OSTRIVO_ACTIVITIES_EXPORT TAutoActivityPrepareForm : public TScaledForm {
    Q_OBJECT
public:
    enum TChoice { chLeave, chFinish, chDelete };

    TAutoActivityPrepareForm(TClientDataSet& rows, const QString& description, QWidget* parent = nullptr);
    ~TAutoActivityPrepareForm() override;

    TChoice Choice() const { return choice_; }

    QLabel* HeadingLabel;
    QWidget* PrepareNavigator;  // its buttons: NavFirst ... NavCancel
    QTableView* RowsGrid;
    QLabel* TotalLabel;
    QPushButton* SummaryButton;
    QPushButton* ReportButton;
    QPushButton* SaveButton;
    QPushButton* FinishButton;
    QPushButton* LeaveButton;
    QPushButton* DeleteButton;

    // "Save": stores the batch; the screen stays open. Without it the button does nothing.
    std::function<void()> OnSave;
    // "Member Search" for an inserted row: true with the member chosen. Without it, or when it
    // answers false, the insert is cancelled.
    std::function<bool(int& memberTableID)> ChooseMember;
    // Where an inserted row's member is read from.
    TDatabase* MemberDatabase = nullptr;
    // The batch's aggregates; "Summary" lists the visible ones.
    std::vector<TDataSetPacketAggregate> Aggregates;
    // The report's print dialog (tests print to a file through it).
    TPrintGridPrompts* PrintPrompts = nullptr;

    // "Total Records: " and one line per visible aggregate, as "Summary" shows it.
    QString SummaryText();
    // Fills the current (inserted) row from the member's MEMBER row, else MEMBER_UNION, column by
    // namesake column, read-only columns included.
    void FillRowFromMember(int memberTableID);

private:
    void ShowTotal();
    void PrintReport();

    TClientDataSet& rows_;
    std::unique_ptr<TDataSource> source_;
    TDataSetModel* model_ = nullptr;
    TChoice choice_ = chLeave;
    int chosenMember_ = 0;
};
