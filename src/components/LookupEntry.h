#pragma once
// The lookup table editor the program opens: the editor with the program's own tree of code tables.
#include "framework/ORVUEXPLookupEntry.h"

class TLookupEntryForm : public TORVUEXPLookupEntryForm {
    Q_OBJECT
public:
    explicit TLookupEntryForm(QWidget* owner = nullptr);
    // The designed tree: two blanks per level, "#" before a category.
    static QStringList DesignedTree();

    // Writes the open table's rows to `fileName` as comma-delimited text under a header of the
    // column titles. Raises EDelimitedExportError when no table is open or the file cannot be written.
    void ExportTableToFile(const QString& fileName);
};
