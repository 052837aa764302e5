#pragma once
// The list of the billing definitions: one line per definition, its code and description, in the
// order of the descriptions. Opening a line (or New) shows the billing wizard, not modal, on that
// definition (or ready to create one with the new-definition defaults); the list follows what the
// wizard creates, deletes and keeps.
#include "entry/EntryExport.h"
#include "framework/forms/ListChoiceEntry.h"

#include <memory>

class TBillingStatementEditForm;
class TtvnSQLDataSet;

class OSTRIVO_ENTRY_EXPORT TCustBillingStatementChoiceForm : public TListChoiceEntryForm {
    Q_OBJECT
public:
    explicit TCustBillingStatementChoiceForm(QWidget* owner = nullptr);
    ~TCustBillingStatementChoiceForm() override;

    TtvnSQLDataSet& EditDataSet() { return *edit_; }
    TtvnSQLDataSet& ViewDataSet() { return *view_; }
    // The wizard the list opened, while it exists.
    TBillingStatementEditForm* Wizard() const;

protected:
    void FormCreate(QObject* sender) override;

private:
    void HandOverToWizard();

    std::unique_ptr<TtvnSQLDataSet> edit_;
    std::unique_ptr<TtvnSQLDataSet> view_;
};
