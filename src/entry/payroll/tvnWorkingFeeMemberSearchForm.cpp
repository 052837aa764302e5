/*
 * Sets up a member search whose statement joins MEMBER to WORKING_FEE and keeps the rows without a
 * payment. The constructor gives the inherited form this statement, then adds three search edits
 * to it. The registration function has to run before a dialog can create the form by name.
 */
#include "entry/payroll/tvnWorkingFeeMemberSearchForm.h"

#include "components/edits/DBPictureEdit.h"
#include "components/search/SearchFormSupport.h"
#include "components/search/tvnSearchFormRegistry.h"

#include <QCheckBox>

TtvnWorkingFeeMemberSearchForm::TtvnWorkingFeeMemberSearchForm(TtvnDBLookupDlg* owner)
    : TCustORVUtvnMemberSearchForm(owner) {
    setWindowTitle(QStringLiteral("Find Payment Record"));
    // The inner join leaves out members without a working fee row, and a member with two open rows
    // is listed twice. PAYROLL_BATCH_TABLE_ID is selected so that the caller can limit the search
    // to one batch.
    SetMemberStatement({QStringLiteral("Select MEMBER.MEMBER_ID,"), QStringLiteral("MEMBER.NAME_SUFFIX,"),
                        QStringLiteral("MEMBER.LAST_NAME,"), QStringLiteral("MEMBER.FIRST_NAME,"),
                        QStringLiteral("MEMBER.MI,"), QStringLiteral("MEMBER.CARD_NUMBER,"),
                        QStringLiteral("MEMBER.MEMBER_TYPE_CODE,"), QStringLiteral("MEMBER.MEMBER_STATUS_CODE,"),
                        QStringLiteral("MEMBER.MEMBER_TABLE_ID,"), QStringLiteral("MEMBER.INACTIVE_RECORD,"),
                        QStringLiteral("MEMBER.ADDRESS_1,"), QStringLiteral("MEMBER.CITY,"),
                        QStringLiteral("MEMBER.STATE,"), QStringLiteral("MEMBER.ZIP,"), QStringLiteral("MEMBER.PLUS_4,"),
                        QStringLiteral("MEMBER.HOME_PHONE,"), QStringLiteral("MEMBER.HOME_MOBILE_PHONE,"),
                        QStringLiteral("W.PAYROLL_BATCH_TABLE_ID,"), QStringLiteral("MEMBER.EMPLOYEE_ID,"),
                        QStringLiteral("MEMBER.METAPHONE_LAST_NAME"), QStringLiteral("FROM MEMBER"),
                        QStringLiteral("JOIN WORKING_FEE W on W.MEMBER_TABLE_ID = MEMBER.MEMBER_TABLE_ID"),
                        QStringLiteral("WHERE W.PAYMENT_TABLE_ID IS NULL")});
    IDEdit->setToolTip(QStringLiteral("Type an X to search for Last 4 of SSN"));
    // Each added edit names a column that the statement above also selects; a change to one needs
    // a look at the other.
    PhoneEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Phone"),
                              QStringLiteral("HOME_PHONE"));
    // Object names let the edits be found through Qt's findChild.
    PhoneEdit->setObjectName(QStringLiteral("PhoneEdit"));
    ZipEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Zip"), QStringLiteral("ZIP"));
    ZipEdit->setObjectName(QStringLiteral("ZipEdit"));
    EmployeeIDEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Employee ID"),
                                   QStringLiteral("EMPLOYEE_ID"));
    EmployeeIDEdit->setObjectName(QStringLiteral("EmployeeIDEdit"));
}

void RegisterWorkingFeeMemberSearchForm() { RegisterSearchFormClass<TtvnWorkingFeeMemberSearchForm>(); }
