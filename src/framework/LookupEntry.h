#pragma once
// The lookup table editor the program opens: the editor with the program's own tree of code tables.
#include "framework/CustLookupEntry.h"

class TLookupEntryForm : public TCustomLookupEntryForm {
    Q_OBJECT
public:
    explicit TLookupEntryForm(QWidget* owner = nullptr);
    // The designed tree: two blanks per level, "#" before a category.
    static QStringList DesignedTree();
};
