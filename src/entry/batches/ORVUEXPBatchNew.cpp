/*
 * Adapts the shared batch dialog by relabelling, showing and hiding widgets after the base
 * constructor has run, then puts one check in front of the base class's OK handling.
 */
#include "entry/batches/ORVUEXPBatchNew.h"

#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

TORVUEXPBatchNewForm::TORVUEXPBatchNewForm(TDatabase& database, QWidget* parent) : TORVUBatchNewForm(database, parent) {
    setObjectName(QStringLiteral("ORVUEXPBatchNewForm"));
    // Only the caption changes; when the layout has no label for this edit, the step is left out.
    if (auto* label = qobject_cast<QLabel*>(FieldsLayout->labelForField(RefEdit)))
        label->setText(QStringLiteral("Check #:"));
    RefEdit->setToolTip(QStringLiteral("Check number for payroll deduction payment"));
    cbBatchDefault->setText(QStringLiteral("Default Batch:"));
    SetBAReceiptRowVisible(true);
    for (QWidget* sharing : std::initializer_list<QWidget*>{SharingLabel, SharingGRD, UserLookupCombo, InsertUserBtn,
                                                            DeleteUserBtn})
        sharing->hide();
}

void TORVUEXPBatchNewForm::OKBtnClick() {
    // Blanks alone count as no period. The check comes first because the base handler must not run
    // without one.
    if (PeriodDTP->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("You must enter a Period."), mtError, mbOK);
        PeriodDTP->setFocus();
        return;
    }
    TORVUBatchNewForm::OKBtnClick();
}
