#pragma once
// TtvnSortComboBox: re-sorts the data set by the chosen field; its first item " <<DEFAULT>> " goes
// back to the statement's default order. Choosing a non-indexed field asks first when WarnIfSlow.
#include "components/ComponentsExport.h"
#include "components/search/tvnIndexCombo.h"
#include "components/search/tvnSearchCommon.h"

class OSTRIVO_COMPONENTS_EXPORT TtvnSortComboBox : public TtvnIndexCombo {
    Q_OBJECT
    Q_PROPERTY(bool WarnIfSlow READ WarnIfSlow WRITE SetWarnIfSlow)

public:
    static const QString DefaultEntry;  // " <<DEFAULT>> "

    explicit TtvnSortComboBox(QWidget* parent = nullptr);

    bool WarnIfSlow() const { return warnIfSlow_; }
    void SetWarnIfSlow(bool on) { warnIfSlow_ = on; }
    TtvnSQLSearchComponent& SearchComponent() { return search_; }

    // Sorts by the field; false without a data set, else the search component's result.
    bool Sort(const QString& fieldName);
    // Back to the default order.
    bool ClearSort();

protected:
    void AfterInit() override;

private:
    void Chosen(int index);
    bool Run(const QString& orderBy);

    TtvnSQLSearchComponent search_;
    bool warnIfSlow_ = true;
    int lastIndex_ = 0;
};
