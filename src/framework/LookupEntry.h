#pragma once
// The lookup table editor the program opens: the editor with the program's own tree of code tables.
#include "framework/ORVUEXPLookupEntry.h"

class TLookupEntryForm : public TORVUEXPLookupEntryForm {
    Q_OBJECT
public:
    explicit TLookupEntryForm(QWidget* owner = nullptr);
    // The designed tree: two blanks per level, "#" before a category.
    static QStringList DesignedTree();
};
