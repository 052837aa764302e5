/*
 * Adds last name, government number, card number and employee ID fields to the shared transaction
 * search form, copies them into the search criteria, and runs the form modally for a caller.
 * FindTransaction builds the form on the stack, hands it the scope and batches, then repeats
 * Initialize, focus and exec; a pick goes out through onFound and the return value.
 * ProgramTransSearchScope prepares such a scope but leaves the batch ID for FindTransaction to
 * fill. Two file-level variables are shared: a pointer to the form being shown, and a tick state
 * that outlives each form.
 */
#include "entry/search/SearchTrans.h"

#include "components/edits/PictureMaskEdit.h"
#include "components/search/CusttvnSearchMemberGeneric.h"
#include "db/crypto/SSNUtils.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/genutil/GenUtilSSN.h"
#include "platform/data/DatabaseError.h"
#include "shell/options/MainOption.h"
#include "shell/options/OptionAccessor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Not owned: it points at a local variable of FindTransaction and is set back to null before that
// form is destroyed.
TSearchTransForm* gShowing = nullptr;
// "Edit Payment" is kept between uses of the search.
bool gShowTransaction = true;

}  // namespace

TSearchTransForm* TSearchTransForm::Showing() { return gShowing; }

TSearchTransForm::TSearchTransForm(QWidget* parent) : TCustomSearchTransForm(parent) {
    setObjectName(QStringLiteral("SearchTransForm"));
    IsCanada = SSNLocalIsCanada();
    auto* form = static_cast<QFormLayout*>(FieldPanel->layout());
    const auto insert = [this](int row, const char* name, const QString& label) { return AddEdit(name, label, 35, row); };
    LastNameEdit = insert(1, "LastNameEdit", QStringLiteral("Last Name"));
    LastNameEdit->setMaxLength(50);
    auto* id = new TPictureMaskEdit(FieldPanel);
    id->setObjectName(QStringLiteral("IDEdit"));
    // Eleven characters hold a full number with its separators in either layout, 123-45-6789 or
    // 123 456 789.
    id->setMaxLength(11);
    id->SetPicture(IsCanada ? QStringLiteral("{### ### ###,###-##-####,xxx xx# ###}")
                            : QStringLiteral("{###-##-####,### ### ###,xxx-xx-####}"));
    id->setToolTip(IsCanada ? QStringLiteral("Type an X to search for Last 4 of SIN")
                            : QStringLiteral("Type an X to search for Last 4 of SSN"));
    // textEdited fires for the user's typing but not for setText, so the upper-casing does not
    // trigger itself again.
    connect(id, &QLineEdit::textEdited, id, [id](const QString& text) {
        if (text.toUpper() != text)
            id->setText(text.toUpper());
    });
    IDEdit = id;
    IDlabel = new QLabel(IsCanada ? QStringLiteral("SIN") : QStringLiteral("SSN"), FieldPanel);
    IDlabel->setObjectName(QStringLiteral("IDlabel"));
    // insertRow pushes whatever stood at row 3 down, so this comes before the fields meant for
    // rows 4 and 5 beneath it.
    form->insertRow(3, IDlabel, IDEdit);
    CardNumberEdit = insert(4, "CardNumberEdit", QStringLiteral("Card Number"));
    EmployeeIDEdit = insert(5, "EmployeeIDEdit", QStringLiteral("Employee ID"));
    // The leaf searches field by field: the quick field is not offered.
    form->setRowVisible(QuickEdit, false);
    QuickEdit->hide();
    ShowTransCB->setChecked(gShowTransaction);
    connect(ShowTransCB, &QCheckBox::toggled, this, [](bool on) { gShowTransaction = on; });
}

void TSearchTransForm::FocusFirstSearchField() {
    // Asked before the form is shown: only a field hidden on purpose is passed over.
    if (!LastNameEdit->isHidden())
        LastNameEdit->setFocus();
}

// The order of the list is the priority: with both a card number and a last name filled in, the
// card number gets the focus. With all of them empty the focus stays where it is.
void TSearchTransForm::FocusUsedSearchField() {
    for (QLineEdit* edit : {IDEdit, CardNumberEdit, LastNameEdit, FirstnameEdit, TransNumEdit, ReceiptNumEdit, CheckNoEdit})
        if (!edit->text().isEmpty()) {
            edit->setFocus();
            return;
        }
}

bool TSearchTransForm::SearchCriteriaMissing() const { return EmployeeIDEdit->text().isEmpty(); }

TQuickSearchType TSearchTransForm::GetQuickSearchType(const TTransSearchCriteria&) const { return qsCustom; }

// Writes no SQL itself; it only fills criteria, which TTransactionSearch::Search turns into
// conditions. The quick text is cleared because its field is hidden here and would otherwise still
// count in Empty(). First name and the transaction, receipt and check numbers are left as they
// came in.
void TSearchTransForm::AddCustomSQL(TTransSearchCriteria& criteria) const {
    criteria.QuickEdit.clear();
    criteria.LastName = LastNameEdit->text().trimmed();
    criteria.MemberID = IDEdit->text().trimmed();
    criteria.CardNumber = CardNumberEdit->text().trimmed();
    criteria.EmployeeID = EmployeeIDEdit->text().trimmed();
}

int FindTransaction(const TTransSearchBatches& batches, const TTransSearchScope& scope, const TTransactionFound& onFound,
                    QWidget* parent, int* foundBatch) {
    if (batches.IDs.isEmpty())
        throw EDatabaseError(QStringLiteral("No batch available to search from"));
    TSearchTransForm form(parent);
    form.StayOpencbx->setVisible(bool(onFound));
    form.Scope = scope;
    form.Scope.OriginalBatchID = batches.CurrentID;
    form.OriginalBatchCode = batches.CurrentCode;
    form.AvailableBatches = batches.IDs;
    form.rbThisBatch->setChecked(true);
    form.rgBatchSelect->setVisible(true);
    gShowing = &form;
    // Declared after form and therefore destroyed before it, so Showing() never returns a dead
    // form, even when exec or onFound throws.
    struct Reset {
        ~Reset() { gShowing = nullptr; }
    } reset;
    int result = -1;
    do {
        form.Initialize();
        form.FocusFirstSearchField();
        // Cancelling only ends the loop: after one pick with "Stay Open" ticked, a cancel in the
        // second round still returns the first pick.
        if (form.exec() != QDialog::Accepted || !form.ClosedByGoTo())
            break;
        result = form.ChosenTransactionID();
        if (foundBatch)
            *foundBatch = form.ChosenBatchID();
        if (onFound)
            onFound(result, form.ChosenBatchID(), form.ShowTransCB->isChecked());
    } while (onFound && form.StayOpencbx->isChecked());
    return result;
}

TTransSearchScope ProgramTransSearchScope(TCustDuesActivityDataForm& engine) {
    TTransSearchScope scope;
    const TBatchSelectionSettings settings = engine.BatchSelectionSettings();
    scope.User = settings.Owner;
    scope.WorkingPeriod = settings.WorkingPeriod;
    scope.FirstOpenPeriod = engine.OptionPeriod(QStringLiteral("FirstOpenPeriod"));
    scope.LastOpenPeriod = engine.OptionPeriod(QStringLiteral("LastOpenPeriod"));
    // A missing bound falls back to the working period. With both missing, the "open periods"
    // preference narrows to that one period, since both ends of the range are then equal.
    if (!scope.FirstOpenPeriod.isValid())
        scope.FirstOpenPeriod = scope.WorkingPeriod;
    if (!scope.LastOpenPeriod.isValid())
        scope.LastOpenPeriod = scope.WorkingPeriod;
    if (TMainOptionForm* options = GlobalMainOptionForm()) {
        // The permission record is filled on first use, so this has to run before the record is
        // copied into the scope.
        if (!options->PermissionRecord.Initialized)
            options->SetBatchPermissionVariables();
        scope.Preferences = options->PermissionRecord;
    } else {
        scope.Preferences.MyBatchesOnlyPreference = true;
        scope.Preferences.OpenBatchesOnlyPreference = true;
        scope.Preferences.UserPeriodPreference = prWorking;
        scope.Preferences.PreferredPeriod = scope.WorkingPeriod;
    }
    // Search tests whether this function is set to choose between the enciphered and the plain
    // member ID column, so it stays empty when numbers are stored plain.
    if (MainWindowEncryptedSSN())
        scope.EncodeMemberID = [](const QString& text) { return SSNHelper().CoderSetSSN(text); };
    return scope;
}
