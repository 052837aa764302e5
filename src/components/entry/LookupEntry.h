#pragma once
// The lookup table editor the program opens: the editor with the program's own tree of code tables
// and a record navigator under each grid.
#include "components/ComponentsExport.h"
#include "framework/lookup/ORVUEXPLookupEntry.h"

class TtvnDBNavigator;

class OSTRIVO_COMPONENTS_EXPORT TLookupEntryForm : public TORVUEXPLookupEntryForm {
    Q_OBJECT
public:
    explicit TLookupEntryForm(QWidget* owner = nullptr);
    // The designed tree: two blanks per level, "#" before a category.
    static QStringList DesignedTree();

    TtvnDBNavigator* LookupNavigator() const { return navigator_; }
    TtvnDBNavigator* LookupDetailNavigator() const { return detailNavigator_; }

protected:
    void RebindNavigators() override;
    void SetMainGridEditable(bool editable) override;

private:
    TtvnDBNavigator* navigator_;
    TtvnDBNavigator* detailNavigator_;
};
