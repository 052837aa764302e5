/*
 * Adds the job class and its start date to the difference-in-fee form and fills the fee from the
 * member's "DF" charge. The two controls are bound to different sources, the date to the union row
 * and the class to the member. On loading, the required charges are made before the amount is
 * copied.
 */
#include "activities/forms/ActivityDiffInFee.h"

#include "activities/chooser/CustomActivityChoiceForm.h"
#include "activities/forms/ActivityDBDateEdit.h"
#include "db/access/NoBDELiteQuery.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/Field.h"
#include "records/controls/DBControls.h"

#include <QLabel>

void FillJobClasses(TDBComboBox& list) {
    // Runs at each drop-down but queries only while the list is empty, so codes added to the table
    // later do not appear in a list already filled.
    if (list.count() > 0)
        return;
    TLiteQuery query;
    query.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    query.SetSQLText(QStringLiteral("select JOB_CLASS_CODE from JOB_CLASS_CODE order by JOB_CLASS_CODE"));
    query.Open();
    for (; !query.Eof(); query.Next())
        list.addItem(query.Fields()[0]->AsString().trimmed());
    query.Close();
}

TActivityDiffInFeeForm::TActivityDiffInFeeForm(QWidget* parent)
    : TCustORVUDiffInFeeForm(parent, QStringLiteral("TActivityDiffInFeeForm")) {
    MasterActivityDatePeriodSpin->setReadOnly(true);
    auto* dateLabel = new QLabel(QStringLiteral("Job Class Date"), StealMePanel);
    dateLabel->setGeometry(8, 130, 110, 16);
    JobClassDateEdit = new TActivityDBDateEdit(StealMePanel);
    JobClassDateEdit->setObjectName(QStringLiteral("JobClassDateEdit"));
    JobClassDateEdit->SetDataSource(&MemberUnionSource);
    JobClassDateEdit->SetDataField(QStringLiteral("JOB_CLASS_START_DATE"));
    JobClassDateEdit->setGeometry(122, 126, 120, 22);
    auto* classLabel = new QLabel(QStringLiteral("Job Classification"), StealMePanel);
    classLabel->setGeometry(8, 158, 110, 16);
    JobCodeLookupDlg = new TDBComboBox(StealMePanel);
    JobCodeLookupDlg->setObjectName(QStringLiteral("JobCodeLookupDlg"));
    JobCodeLookupDlg->SetDataSource(&DuesActivityDF->MemberSource);
    JobCodeLookupDlg->SetDataField(QStringLiteral("JOB_CLASS_CODE"));
    JobCodeLookupDlg->setGeometry(122, 154, 150, 22);
    JobCodeLookupDlg->OnDropDown = [this] { FillJobClasses(*JobCodeLookupDlg); };
}

void TActivityDiffInFeeForm::LoadDefaults() {
    TCustORVUDiffInFeeForm::LoadDefaults();
    // The "DF" charge has to exist before its amount can be read; without one in either charge
    // list, Difference_In_Fee keeps its value.
    LocalActivityChoiceForm->CreateRequiredCharges(true);
    LoadDetailFromCharge(QStringLiteral("DF"), QStringLiteral("Difference_In_Fee"));
}
