#pragma once
// The lookup table editor the program opens: the editor with the program's own tree of code tables
// and a record navigator under each grid.
#include "components/ComponentsExport.h"
#include "components/entry/LookupNavigators.h"
#include "framework/lookup/ORVUEXPLookupEntry.h"

class OSTRIVO_COMPONENTS_EXPORT TLookupEntryForm : public TORVUEXPLookupEntryForm {
    Q_OBJECT
public:
    explicit TLookupEntryForm(QWidget* owner = nullptr);
    // The designed tree: two blanks per level, "#" before a category.
    static QStringList DesignedTree();

    TtvnDBNavigator* LookupNavigator() const { return navigators_.Main(); }
    TtvnDBNavigator* LookupDetailNavigator() const { return navigators_.Detail(); }

protected:
    void RebindNavigators() override;
    void SetMainGridEditable(bool editable) override;

private:
    TLookupNavigators navigators_;
};
