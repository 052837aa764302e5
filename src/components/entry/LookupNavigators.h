#pragma once
// The record navigators under the two grids of a lookup table editor: every edition of the editor
// that lets a clerk add, change and delete code rows puts them there, bound to the editor's sources
// again whenever it shows another table.
#include "components/ComponentsExport.h"

class QVBoxLayout;
class QWidget;
class TDataSource;
class TtvnDBNavigator;

class OSTRIVO_COMPONENTS_EXPORT TLookupNavigators {
public:
    // Adds a navigator at the foot of each panel's layout.
    TLookupNavigators(QWidget* masterPanel, QVBoxLayout* masterLayout, QWidget* detailPanel, QVBoxLayout* detailLayout);

    TtvnDBNavigator* Main() const { return main_; }
    TtvnDBNavigator* Detail() const { return detail_; }

    void Bind(TDataSource& main, TDataSource& detail);
    // A table the editor shows read-only keeps only the record buttons.
    void SetMainEditable(bool editable);

private:
    TtvnDBNavigator* main_;
    TtvnDBNavigator* detail_;
};
