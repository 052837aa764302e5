#pragma once
// TtvnDBLookupGrid: the multi-select lookup shown directly in a grid on the screen. The person ticks
// rows of a code table in its "Include" column and finds a row by typing the start of its key (or
// description): keys typed within 1300 ms of each other add up to one search text. Its list texts are
// those of the lookup combo; a saved comma list of ticked keys (IncludeList) restores the ticks.
#include "components/ComponentsExport.h"
#include "components/grid/tvnDBGrid.h"
#include "components/lookup/tvnLookupLists.h"
#include "components/lookup/tvnLookupTableHolder.h"

#include <memory>

class QTimer;
class TtvnDataSource;

class OSTRIVO_COMPONENTS_EXPORT TtvnDBLookupGrid : public TtvnDBGrid {
    Q_OBJECT
    Q_PROPERTY(QString IncludeList READ IncludeList WRITE SetIncludeList)
public:
    explicit TtvnDBLookupGrid(QWidget* parent = nullptr);
    ~TtvnDBLookupGrid() override;

    bool Active() const;
    void SetActive(bool active);
    TtvnLookupTableSource& Source() { return holder_.Source; }
    QString WhereAlias() const { return holder_.WhereAlias; }
    void SetWhereAlias(const QString& v) { holder_.WhereAlias = v; }
    const QString& IncludeList() const { return includeList_; }
    void SetIncludeList(const QString& list) { includeList_ = list; }
    bool WeCreatedLookupTable() const { return holder_.WeCreatedLookupTable(); }
    // The data set the grid works on (null before it is opened or made).
    TDataSet* LookupTable() const { return holder_.Table(); }

    // Entering the grid. The grid hooks its own handler onto it through the event hook service at
    // creation (the prior handler, then the lookup table is opened); other code hooks it the same way.
    std::function<void(QObject* sender)> OnEnter;

    QString WhereCondition(TtvnConditionPrefix prefix = cpNone);
    QString FilterCondition(TtvnConditionPrefix prefix = cpNone) { return WhereCondition(prefix); }
    QString InParameter();
    QString ReportBuilderList();
    QString MarloxFilterString();
    TtvnMarlArray MarloxFilterArray();
    int SelectedCount();
    void SelectAll();
    void ClearAll();
    // Stores the comma list of ticked keys in IncludeList, and ticks the rows it lists.
    void SaveIncludeList();
    void SetIncludeFromList();

    // Takes the data set of the grid's data source, or makes the table from the settings.
    void OpenLookupTable();
    // The typed search text (empty once the timer ran out).
    const QString& CurrentSearch() const { return currentSearch_; }
    QTimer* SearchTimer() const { return timer_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void InternalOnEnter(QObject* sender);
    TtvnLookupTexts Texts();
    void TimerExpired();

    TtvnLookupTableHolder holder_;
    std::unique_ptr<TtvnDataSource> ownSource_;
    QString includeList_;
    QTimer* timer_;
    QString currentSearch_;
};
