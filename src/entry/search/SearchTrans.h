#pragma once
// The transaction search the program shows, with the member fields (last name, SSN or SIN, card
// number, employee id), and FindTransaction, through which the batch screen ("Find Trans") and the
// payment screen (Find) open it.
#include "entry/EntryExport.h"
#include "entry/search/CustSearchTrans.h"

#include <functional>

class TCustDuesActivityDataForm;
class QLabel;

class OSTRIVO_ENTRY_EXPORT TSearchTransForm : public TCustomSearchTransForm {
    Q_OBJECT
public:
    explicit TSearchTransForm(QWidget* parent = nullptr);

    bool IsCanada = false;
    QLineEdit *LastNameEdit, *IDEdit, *CardNumberEdit, *EmployeeIDEdit;
    QLabel* IDlabel;

    void FocusFirstSearchField() override;
    void FocusUsedSearchField() override;
    bool SearchCriteriaMissing() const override;
    TQuickSearchType GetQuickSearchType(const TTransSearchCriteria& criteria) const override;
    void AddCustomSQL(TTransSearchCriteria& criteria) const override;

    // The form while FindTransaction shows it (null otherwise), for the tests that drive it.
    static TSearchTransForm* Showing();
};

// The batches the caller lists: the search's "Batch: " item is the current one.
struct OSTRIVO_ENTRY_EXPORT TTransSearchBatches {
    QList<int> IDs;
    int CurrentID = 0;
    QString CurrentCode;
};

using TTransactionFound = std::function<void(int transID, int batchTableID, bool showTransaction)>;

// Shows the search until a transaction is chosen or it is cancelled, again after each pick while
// "Stay Open" is ticked (offered only with `onFound`). Returns the last chosen transaction's key, or -1.
// "No batch available to search from" when the caller lists no batch.
// `foundBatch`, when given, receives the chosen transaction's batch.
OSTRIVO_ENTRY_EXPORT int FindTransaction(const TTransSearchBatches& batches, const TTransSearchScope& scope,
                                         const TTransactionFound& onFound, QWidget* parent = nullptr,
                                         int* foundBatch = nullptr);

// The scope of the program's user: the display preferences of the option form (or, without one, his
// own open batches of the working period), the open periods and whether ids are stored enciphered.
OSTRIVO_ENTRY_EXPORT TTransSearchScope ProgramTransSearchScope(TCustDuesActivityDataForm& engine);
