#pragma once
// The product edition of the lookup table editor: the first category is shown as "Individual", the
// union's own tables are left out, some columns are hidden, the member status and type tables are
// read only, and the course and job class tables get their own column lists.
#include "framework/FrameworkExport.h"
#include "framework/lookup/ORVULookupEntry.h"

class OSTRIVO_FRAMEWORK_EXPORT TORVUEXPLookupEntryForm : public TORVULookupEntryForm {
    Q_OBJECT
public:
    explicit TORVUEXPLookupEntryForm(QWidget* owner = nullptr);

    void OVTreeViewChange(QTreeWidgetItem* node) override;
    void SetLookupTableSQL(const QString& table) override;
    // The main grid refuses edits (the member status and type tables).
    bool MainGridReadOnly() const { return mainGridReadOnly_; }

protected:
    void FormShow(QObject* sender) override;

private:
    bool mainGridReadOnly_ = false;
};
