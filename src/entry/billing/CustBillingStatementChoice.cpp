#include "entry/billing/CustBillingStatementChoice.h"

#include "db/access/OneStatement.h"
#include "db/connection/tvnDatabase.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/billing/BillingStatementEdit.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DataSet.h"

TCustBillingStatementChoiceForm::TCustBillingStatementChoiceForm(QWidget* owner)
    : TListChoiceEntryForm(owner), edit_(std::make_unique<TtvnSQLDataSet>()), view_(std::make_unique<TtvnSQLDataSet>()) {
    setObjectName(QStringLiteral("CustBillingStatementChoiceForm"));
    edit_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_BILLING_STATEMENT WHERE AUTO_BILLING_CODE = :AUTO_BILLING_CODE"));
    view_->SetSQLText(QStringLiteral("SELECT AUTO_BILLING_CODE, AUTO_BILLING_DESCRIPTION FROM AUTO_BILLING_STATEMENT "
                                     "ORDER BY AUTO_BILLING_DESCRIPTION, AUTO_BILLING_CODE"));
    TtvnDBListView* list = DBListViewer();
    list->DataSetDescription = QStringLiteral("Billing Statement");
    list->IndexField = QStringLiteral("AUTO_BILLING_CODE");
    list->DisplayFields = {QStringLiteral("AUTO_BILLING_DESCRIPTION")};
    list->EditDataSet = edit_.get();
    list->ViewDataSet = view_.get();
    list->SetEditFormType(QStringLiteral("TBillingStatementEditForm"));
    list->AfterOpenDetailForm = [this](QObject*) { ShowingRunErrors([this] { HandOverToWizard(); }); };
    // A definition deleted from the list takes its additional charges with it, in the same
    // transaction; left behind, they would come back with a new definition of the same code.
    edit_->BeforeTransCommitted = [](TtvnSQLDataSet& dataSet, TtvnSQLTransactionMode mode, bool) {
        if (mode != tmDelete)
            return;
        TDatabase& database = RunScreenData().Database();
        TTransactionScope scope(database);
        ExecOne(database, QStringLiteral("delete from AUTO_BILLING_DETAIL where AUTO_BILLING_CODE = :C"),
                {{QStringLiteral("C"), dataSet.FieldByName(QStringLiteral("AUTO_BILLING_CODE"))->AsString()}});
        scope.Commit();
    };
}

TCustBillingStatementChoiceForm::~TCustBillingStatementChoiceForm() {
    // The wizard is the list's child: it goes first, while the data sets it was opened from still exist.
    delete DBListViewer()->DetailForm();
}

void TCustBillingStatementChoiceForm::FormCreate(QObject* sender) {
    TListChoiceEntryForm::FormCreate(sender);
    ShowingRunErrors([this] {
        const QString database = RunScreenData().Database().DatabaseName;
        edit_->SetDatabaseName(database);
        view_->SetDatabaseName(database);
        view_->Open();
        RefreshList();
    });
}

TBillingStatementEditForm* TCustBillingStatementChoiceForm::Wizard() const {
    return qobject_cast<TBillingStatementEditForm*>(DBListViewer()->DetailForm());
}

void TCustBillingStatementChoiceForm::HandOverToWizard() {
    TBillingStatementEditForm* wizard = Wizard();
    if (!wizard)
        return;
    connect(wizard, &TBillingStatementEditForm::DefinitionsChanged, this, &TCustBillingStatementChoiceForm::RefreshList,
            Qt::UniqueConnection);
    if (edit_->State() == dsInsert) {
        // The wizard makes the new definition itself, with its code and the new-definition defaults.
        edit_->Cancel();
        wizard->StartNewDefinition();
    } else if (edit_->Active() && !edit_->IsEmpty()) {
        wizard->EditDefinition(edit_->FieldByName(QStringLiteral("AUTO_BILLING_CODE"))->AsString());
    }
}
