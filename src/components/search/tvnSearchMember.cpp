/*
 * Builds the member search on top of the shared member form: extra search fields, the statement,
 * the grid's columns and the saved settings. The constructor sets up what is the same for
 * everyone. What depends on the country, the user's rights or the stored settings is settled in
 * FormShow, again at each show. Hiding the form writes the settings back for the next Load.
 */
#include "components/search/tvnSearchMember.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/CanadaAdjustments.h"
#include "components/search/SearchFormSupport.h"
#include "components/search/tvnDBLookupDlg.h"
#include "framework/properties/csPropertySaver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// Joins field, width and title with tabs, the form SetSelected is given: MI, 2 and MI become "MI",
// tab, "2", tab, "MI".
QString Column(const char* field, int width, const char* title) {
    return QStringLiteral("%1\t%2\t%3").arg(QLatin1String(field)).arg(width).arg(QLatin1String(title));
}
}  // namespace

// Gives two entries, the select list and the FROM clause. JOB_CLASS_CODE is qualified because both
// joined tables have it; an extra column found in both needs the same. The left join keeps members
// who have no matching job class.
QStringList TtvnMemberSearchForm::LeafStatement(const QStringList& extraColumns) {
    // METAPHONE_LAST_NAME: the sound search compares it; the grid hides it.
    QString columns = QStringLiteral(
        "Select MEMBER_ID, NAME_SUFFIX, LAST_NAME, FIRST_NAME, MI, CARD_NUMBER, MEMBER_TYPE_CODE, MEMBER_STATUS_CODE, "
        "MEMBER_TABLE_ID, INACTIVE_RECORD, Address_1, Address_2, CITY, State, Zip, Plus_4, HOME_PHONE,HOME_E_MAIL, "
        "HOME_MOBILE_PHONE, MEMBER.JOB_CLASS_CODE, EMPLOYER_CODE, EMPLOYEE_ID, JC.JOB_CLASS_DESCRIPTION, "
        "METAPHONE_LAST_NAME");
    // Extras go on the end of the first entry, ahead of FROM, so each must be a complete column
    // expression without its own comma.
    for (const QString& extra : extraColumns)
        columns += QStringLiteral(", ") + extra;
    return {columns, QStringLiteral("FROM MEMBER LEFT JOIN JOB_CLASS_CODE JC on JC.JOB_CLASS_CODE = MEMBER.JOB_CLASS_CODE")};
}

// MEMBER_ID has to stay first: FormShow overwrites entry 0 with the MEMBER_ID column, and another
// column placed there would be lost from the grid.
QStringList TtvnMemberSearchForm::LeafColumns() {
    return {Column("MEMBER_ID", 11, "SSN"),
            Column("LAST_NAME", 18, "Last Name"),
            Column("FIRST_NAME", 9, "First Name"),
            Column("MI", 2, "MI"),
            Column("NAME_SUFFIX", 3, "Suf"),
            Column("CARD_NUMBER", 10, "Card Num"),
            Column("MEMBER_TYPE_CODE", 4, "Type"),
            Column("MEMBER_STATUS_CODE", 3, "Stat"),
            Column("CITY", 20, "City"),
            Column("HOME_MOBILE_PHONE", 15, "Cell Phone"),
            Column("HOME_PHONE", 12, "Home Phone"),
            Column("ZIP", 10, "Zip/Postal"),
            Column("JOB_CLASS_CODE", 14, "Job Class."),
            Column("EMPLOYER_CODE", 15, "Employer"),
            Column("EMPLOYEE_ID", 12, "Empl. ID"),
            Column("JOB_CLASS_DESCRIPTION", 18, "Job Class Description")};
}

// Relies on the base constructor having made the group box, data source, grid, check box and
// insert button, all used here without a null test.
TtvnMemberSearchForm::TtvnMemberSearchForm(TtvnDBLookupDlg* owner) : TCustORVUtvnMemberSearchForm(owner) {
    setObjectName(QStringLiteral("tvnMemberSearchForm"));
    PhoneEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Phone"), QStringLiteral("LAST_4_PHONE"));
    PostalCodeEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Postal Code"), QStringLiteral("ZIP"));
    EmployeeIdEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Employee ID"), QStringLiteral("EMPLOYEE_ID"));
    HintLabel = new QLabel(QStringLiteral("Hint: Type an \"X\" to search by last 4 SSN"), SearchGroupBox);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    AddSearchRow(SearchGroupBox, HintLabel);
    // The search by a part of the number is offered here; the full-SSN right decides whether it may
    // run where the numbers are enciphered.
    PartialSSNCBX->show();
    AltInsertButton->setText(QStringLiteral("Ne&w"));
    SetMemberStatement(LeafStatement());
    tvndbGrid1->SetSelected(LeafColumns());
    tvndbGrid1->Loaded();
    PropertySaver = MakeSearchSaver(this, {QStringLiteral("SearchAllCBX.Checked"), QStringLiteral("TtvnMemberSearchForm.ActiveControl"),
                                           QStringLiteral("tvndbGrid1.Selected")});
    // The same name as in the saver's "tvndbGrid1.Selected" path, set before FormShow first loads
    // the settings.
    tvndbGrid1->setObjectName(QStringLiteral("tvndbGrid1"));
}

void TtvnMemberSearchForm::FormShow() {
    TCustORVUtvnMemberSearchForm::FormShow();
    // Loaded before the country steps below: the column list is among the saved properties, and
    // loading it later could bring back a title stored under the other country's setting.
    PropertySaver->Load();
    MakeCanadaAdjustments(SSNLabel, nullptr, IDEdit, tvndbGrid1);
    const bool canada = LocalIsCanada();
    // The full mask goes in first on every show; the partial search's mask, when ticked, is then
    // applied over it.
    IDEdit->SetPicture(canada ? kCanadaSSNMask : kFullSSNMask);
    const QString hint = canada ? QStringLiteral("Type an X to search for Last 4 of SIN")
                                : QStringLiteral("Type an X to search for Last 4 of SSN");
    IDEdit->setToolTip(hint);
    HintLabel->setText(hint);
    // The partial search's own mask while it is ticked.
    if (PartialSSNCBX->isChecked())
        UpdateSSNMask();
    // The named dialog with the option on enables the button whatever the user's level. If either
    // is lacking, the level must be above 1 or the user must be SYSDBA: level 1 leaves it
    // disabled, level 2 enables it.
    if (LookupDlg() && LookupDlg()->objectName() == QLatin1String("PrimaryGrievantSearchDlg") &&
        SearchBooleanOption(QStringLiteral("AllowNewMemberRecord"), false))
        AltInsertButton->setEnabled(true);
    else
        AltInsertButton->setEnabled(StaffSecurityLevel(QStringLiteral("MEMBER_SECURITY_LEVEL")) > 1 || CurrentUserIsSysdba());
    QStringList columns = tvndbGrid1->Selected();
    const QString first = QStringLiteral("MEMBER_ID\t11\t") + (canada ? QStringLiteral("SIN") : QStringLiteral("SSN"));
    // An empty list has no entry 0 to replace, so the column is added instead.
    if (columns.isEmpty())
        columns.append(first);
    else
        columns[0] = first;
    tvndbGrid1->SetSelected(columns);
}

void TtvnMemberSearchForm::hideEvent(QHideEvent* event) {
    TCustORVUtvnMemberSearchForm::hideEvent(event);
    // The focus moves before the store because the active control is one of the saved properties.
    // A first control that is gone or is not a line edit fails the cast, and the focus stays where
    // it was.
    if (qobject_cast<QLineEdit*>(FirstSearchControl.data()))
        FirstSearchControl->setFocus();
    StoreQuietly(PropertySaver);
}
