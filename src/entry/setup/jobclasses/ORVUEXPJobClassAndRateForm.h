#pragma once
// "Edit Job Classes and Rates": the job classes in a grid (the code changed only through its prompt,
// the classification picked from the international office's lists) and the dated rates of the
// selected class, newest first. A class is saved when the person leaves it; saving an edited active
// class without a classification, or leaving a just-added one, asks whether to pick it now. The
// rules are TJobClassRules'.
#include "dues/setup/jobclasses/IODataForm.h"
#include "dues/setup/jobclasses/JobClassRules.h"
#include "entry/EntryExport.h"
#include "framework/forms/Entry.h"

#include <QTimer>
#include <memory>
#include <vector>

class QAction;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;

class OSTRIVO_ENTRY_EXPORT TORVUEXPJobClassAndRateForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TORVUEXPJobClassAndRateForm(QWidget* owner = nullptr);
    ~TORVUEXPJobClassAndRateForm() override;

    enum Column { colCode, colDescription, colDescription2, colType, colContract, colRep, colWageRate, colInactive, colIO, colCount };

    // Positions the class list on a class (the contract screen opens it so).
    void GetFormRecord(const QString& action, const QStringList& valueList) override;
    bool LocateClass(const QString& code);
    QString CurrentCode() const;

    // --- commands
    void AddJobClass();
    void DeleteJobClass();
    // The code prompt of the current class.
    void EditClassCode();
    void AddRate();
    void DeleteRate();
    // Saves the current class when it changed.
    void PostClass();
    // The classification picker for the current class; true when one was chosen.
    bool PickIOClass();
    // "Enter/Edit Lookup Values" of the type, contract or business-rep column.
    void EditLookupOfColumn(int column);
    // Adds a key to the incremental search and moves to the nearest code.
    void SearchKey(const QString& text);

    // --- screen state
    bool UpdateNeeded = false;
    bool NewRecord = false;
    QString BeforeEditInactive;
    QString CurrentSearch;

    QLineEdit* SearchEdit;
    QPushButton *ClearSearchButton, *AddClassButton, *DeleteClassButton, *AddRateButton, *DeleteRateButton, *OpenIOButton;
    QTableWidget *ClassGrid, *RateGrid;
    QSplitter* Splitter;
    QAction* EnterEditLookupValues1;
    QTimer SearchTimer;

protected:
    bool CloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadClasses(const QString& current = QString());
    void ShowRates();
    void ClassCellChanged(int row, int column);
    void RateCellChanged(int row, int column);
    void CurrentRowChanged(int row, int previous);
    // Leaving a class: saved, and a just-added one asked for its classification. False keeps it current.
    bool LeaveClass(int row);
    void ApplyRights();

    std::unique_ptr<TJobClassRules> rules_;
    std::unique_ptr<TIODataForm> io_;
    std::vector<TJobClass> classes_;
    std::vector<TJobClassRate> rates_;
    int dirtyRow_ = -1;
    bool filling_ = false;
    bool pendingRate_ = false;
    bool fourDecimals_ = false;
};
