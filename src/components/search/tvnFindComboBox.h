#pragma once
// TtvnFindComboBox: searches the data set by the chosen field with the text of an edit box (Enter in
// the edit box starts the search): an exact match with ExactSearch, a beginning match without.
#include "components/ComponentsExport.h"
#include "components/search/tvnIndexCombo.h"
#include "components/search/tvnSearchCommon.h"

#include <QMetaObject>
#include <QPointer>

class QLineEdit;

class OSTRIVO_COMPONENTS_EXPORT TtvnFindComboBox : public TtvnIndexCombo {
    Q_OBJECT
    Q_PROPERTY(bool ExactSearch READ ExactSearch WRITE SetExactSearch)

public:
    explicit TtvnFindComboBox(QWidget* parent = nullptr);
    ~TtvnFindComboBox() override;

    QLineEdit* SearchEditBox() const { return edit_; }
    // Takes over the edit box's Enter once it is set (the edit box's own handling runs first).
    void SetSearchEditBox(QLineEdit* edit);
    bool ExactSearch() const { return exactSearch_; }
    void SetExactSearch(bool on) { exactSearch_ = on; }
    TBeforeSearchEvent OnBeforeSearch;
    TAfterSearchEvent OnAfterSearch;
    TtvnSQLSearchComponent& SearchComponent() { return search_; }
    bool SearchApplied() const { return searchApplied_; }
    bool WarnedSlow() const { return warnedSlow_; }

    // Runs the search with the edit box's text (an empty text removes the search). Always false.
    bool Search();
    // Removes the search and empties the edit box.
    void ClearSearch();

private:
    void FieldChosen(int index);
    void ReleaseEditBox();

    TtvnSQLSearchComponent search_;
    QPointer<QLineEdit> edit_;
    QMetaObject::Connection enterConnection_;
    QMetaObject::Connection capConnection_;
    bool exactSearch_ = false;
    bool searchApplied_ = false;
    bool warnedSlow_ = false;
};
