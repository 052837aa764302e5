#pragma once
// Answers the next "Search for a Transaction" a screen opens: every transaction of the caller's batch,
// then GoTo on the row of `trans` (one match is gone to at once).
#include "entry/search/SearchTrans.h"
#include "support/ModalDialogDriver.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace entry::test {

inline void PickTransactionInSearch(int trans) {
    modal_dialogs::WhenModal<TSearchTransForm>([trans](TSearchTransForm* form) {
        form->SearchBtn->click();
        if (!form->isVisible())
            return;
        for (int row = 0; row < form->Rows().size(); ++row)
            if (form->Rows()[row].TransactionID == trans)
                form->ResultGrid->setCurrentCell(row, 0);
        if (form->ChosenTransactionID() != trans) {
            const TTransSearchScope& s = form->Scope;
            ADD_FAILURE() << "the search did not list transaction " << trans << ": "
                          << form->MessagePanel->text().toStdString() << ", " << form->Rows().size() << " rows; user "
                          << s.User.toStdString() << ", period " << int(s.Preferences.UserPeriodPreference) << " "
                          << s.WorkingPeriod.toString(Qt::ISODate).toStdString() << " mine "
                          << s.Preferences.MyBatchesOnlyPreference << " open " << s.Preferences.OpenBatchesOnlyPreference;
            form->reject();
            return;
        }
        form->OKBitBtn->click();
    });
}

}  // namespace entry::test
