#pragma once
// TMainEntryForm: the base of the screens that browse and edit one table. A form view (a page
// control the descendant fills with data-aware controls) and a table view (a grid of the same rows),
// a column of buttons for insert, delete, save and revert, and a query mode in which the person
// filters, counts and sorts the rows. Every record action goes through the screen's navigator on its
// one primary data source; this base keeps the buttons, the views and the query mode consistent.
// A descendant assigns PrimaryDataSource's data set; every button expects one.
#include "components/ComponentsExport.h"
#include "framework/forms/Entry.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TtvnDBGrid;
class TtvnDBNavigator;
class TtvnDataSource;
class TtvnNoticeMemo;
class TtvnSortComboBox;

class OSTRIVO_COMPONENTS_EXPORT TMainEntryForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TMainEntryForm(QWidget* owner = nullptr);
    ~TMainEntryForm() override;

    // True while the screen has an active record set.
    bool FormActive = false;

    // --- the designed parts
    QWidget* RightPanel = nullptr;
    QPushButton* FindButton = nullptr;
    QPushButton* InsertButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QWidget* QueryPanel = nullptr;
    QCheckBox* QueryCB = nullptr;
    QWidget* QuerySubPanel = nullptr;
    QPushButton* SetFilterButton = nullptr;
    QPushButton* ClearFilterButton = nullptr;
    QPushButton* CountRecordsButton = nullptr;
    QPushButton* CloseBtn = nullptr;
    QWidget* TopPanel = nullptr;
    QWidget* NoticePanel = nullptr;
    TtvnNoticeMemo* NoticeMemo = nullptr;
    QWidget* NotebookPanel = nullptr;
    QTabWidget* MainPageControl = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TableView = nullptr;
    TtvnDBGrid* MainGrid = nullptr;
    QWidget* BottomPanel = nullptr;
    TtvnDBNavigator* MainNavigator = nullptr;
    QLabel* SortByLabel = nullptr;
    TtvnSortComboBox* tvnSortComboBox1 = nullptr;
    QToolButton* FormBtn = nullptr;
    QToolButton* TableBtn = nullptr;
    TtvnDataSource* PrimaryDataSource = nullptr;
    // The page shown after an insert; TabSheet1 when none is set.
    QWidget* DefaultPage = nullptr;

    // --- the screen's virtual operations
    virtual void UpdateButtonState();
    virtual void SetFormActive();
    virtual void SetFormInactive();

    // --- event handlers (descendants call the inherited ones)
    void InsertButtonClick();
    void DeleteButtonClick();
    void SaveButtonClick();
    void CancelButtonClick();
    void SetFilterButtonClick();
    void ClearFilterButtonClick();
    void CountRecordsButtonClick();
    void QueryCBClick();
    void FormBtnClick();
    void TableBtnClick();
    void MainGridDblClick();
    void MainGridTitleButtonClick(QObject* sender, const QString& fieldName);
    void tvnSortComboBox1DropDown();
    void MainNavigatorStateChange(QObject* sender);

    bool InTableView() const;
    bool InQueryMode() const;

protected:
    void FormShow(QObject* sender) override;
    bool CloseQuery() override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    class TDataSet* PrimaryDataSet() const;
    // Active when the data set is open and has records, else inactive.
    void SetActiveFromRecords();
    // The grid's columns take the form view's label captions for fields without labels of their own.
    void TitleGridFromLabels();
    // The notice band follows the memo: shown with its notices, as tall as they need.
    void FitNoticeBand();
    int NoticeHeight(int lines) const;
};
