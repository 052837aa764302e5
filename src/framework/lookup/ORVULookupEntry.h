#pragma once
// The union edition of the lookup table editor: at its show it appends the union's own code tables.
#include "framework/FrameworkExport.h"
#include "framework/lookup/CustLookupEntry.h"

class OSTRIVO_FRAMEWORK_EXPORT TORVULookupEntryForm : public TCustomLookupEntryForm {
    Q_OBJECT
public:
    explicit TORVULookupEntryForm(QWidget* owner = nullptr);
    static QStringList UnionTree();

protected:
    void FormShow(QObject* sender) override;

private:
    bool unionTreeAdded_ = false;
};
