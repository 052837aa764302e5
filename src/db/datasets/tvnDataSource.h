#pragma once
// TtvnDataSource: the data source that the program's screens place between their data sets and
// their data-aware controls. Besides the data set it carries two values that forms store with it
// and nothing reads: the name of the bound data set (tvnDataSetStr, for example "MemberBDS") and a
// detail delay. It keeps a list of change handlers it saved from other objects, each of which is
// written back when the source hears about an operation on its own data set; nothing in the program
// saves one, so the list stays empty.
#include "db/DbExport.h"
#include "platform/data/DataSource.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class OSTRIVO_DB_EXPORT TtvnDataSource : public TDataSource {
public:
    TtvnDataSource();
    explicit TtvnDataSource(TDataSet* dataSet);
    ~TtvnDataSource();

    QString tvnDataSetStr;
    int DetailDelay = 0;

    // The owner tells the source about an operation on `component` (its removal, its replacement).
    // When that is this source's data set, every saved change handler is written back to where it
    // came from, the last saved first, and its entry removed.
    void Notification(const TDataSet* component);

protected:
    // A change handler taken from another object; WriteBack puts it back there.
    struct TSavedChangeHandler {
        std::function<void()> WriteBack;
    };
    std::vector<std::unique_ptr<TSavedChangeHandler>>& MasterChangeList() { return masterChangeList_; }

private:
    std::vector<std::unique_ptr<TSavedChangeHandler>> masterChangeList_;
};
