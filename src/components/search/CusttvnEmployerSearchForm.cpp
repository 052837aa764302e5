/*
 * Searches employers by rebuilding the SQL statement from the designed one at each search, adding
 * conditions for alias, office, archived records and whatever callers supplied. The extra clauses
 * and columns belong to one showing: they are added while the form is in use and cleared when it
 * hides. The edition layer adds a contract condition on show, and the last class adds the visible
 * archive box, the insert button and the stored check state. A search click passes from the last
 * class to the first, which sets the statement before the general search form runs it.
 */
#include "components/search/CusttvnEmployerSearchForm.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/SearchFormSupport.h"
#include "components/search/tvnDBLookupDlg.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/properties/csPropertySaver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QString kStatement = QStringLiteral("Select EMPLOYER_CODE, EMPLOYER_NAME, TAX_ID_STRING,\nINACTIVE_RECORD\nFROM EMPLOYER \nORDER BY EMPLOYER_CODE");
const QString kContractExists =
    QStringLiteral("EXISTS (SELECT CONTRACT_CODE FROM EMPLOYER_CONTRACT EC WHERE EC.EMPLOYER_CODE = EMPLOYER.EMPLOYER_CODE)");

// Removes every line for the field, whatever its case or spacing, before adding one, so repeated
// searches do not pile up entries. With containing set, "employer_name = FALSE" is dropped and
// "EMPLOYER_NAME=TRUE" goes to the end of the list.
void ReplaceNameSwitch(QStringList& lines, const QString& field, bool containing) {
    lines.removeIf([&](const QString& line) { return line.section(u'=', 0, 0).trimmed().compare(field, Qt::CaseInsensitive) == 0; });
    lines.append(field + (containing ? QStringLiteral("=TRUE") : QStringLiteral("=FALSE")));
}

}  // namespace

TCusttvnEmployerSearchForm::TCusttvnEmployerSearchForm(TtvnDBLookupDlg* owner) : TtvnSearchForm(owner) {
    setObjectName(QStringLiteral("CusttvnEmployerSearchForm"));
    setWindowTitle(QStringLiteral("Employer Search Form"));
    LocalSearchQuery->BeginLoading();
    LocalSearchQuery->SetSQLText(kStatement);
    LocalSearchQuery->Loaded();
    // Kept apart from the query because each search overwrites the query's text. Building from
    // this copy keeps the conditions of one search out of the next.
    RealOriginalSQL = kStatement;
    EmployerCodeEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Employer Code"), QStringLiteral("EMPLOYER_CODE"));
    EmployerNameEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Name"), QStringLiteral("EMPLOYER_NAME"));
    TaxIdEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Fed. Tax ID"), QStringLiteral("TAX_ID_STRING"));
    // Office and alias searches are switches of callers; their edits are not shown in this layout.
    OfficeIdEdit = new TDBPictureEdit(SearchGroupBox);
    // Hidden, yet needed: SearchBtnClick reads the text of both this edit and AliasEdit.
    OfficeIdEdit->setObjectName(QStringLiteral("OfficeIdEdit"));
    OfficeIdEdit->hide();
    AliasEdit = new TDBPictureEdit(SearchGroupBox);
    AliasEdit->setObjectName(QStringLiteral("AliasEdit"));
    AliasEdit->hide();
    SearchAllCBX = new QCheckBox(QStringLiteral("Search &All"), SearchGroupBox);
    SearchAllCBX->setObjectName(QStringLiteral("SearchAllCBX"));
    // Hidden and unchecked here, so archived employers stay out of the results unless a descendant
    // or caller checks the box.
    SearchAllCBX->hide();
    // ALIAS1 to ALIAS5 match the column names that BuildSearchStatement adds to the select list
    // for an alias search.
    SetSearchColumns(tvndbGrid1, {{"EMPLOYER_CODE", 18, "Employer Code"}, {"EMPLOYER_NAME", 43, "Name"},
                                  {"TAX_ID_STRING", 12, "Fed. Tax ID"}, {"INACTIVE_RECORD", 9, "Inactive"},
                                  {"ALIAS1", 22, "Alias 1"}, {"ALIAS2", 20, "Alias 2"}, {"ALIAS3", 20, "Alias 3"},
                                  {"ALIAS4", 20, "Alias 4"}, {"ALIAS5", 20, "Alias 5"}});
}

// The clause lasts until the form is next hidden, so a caller has to add it again for each
// showing. It is placed in parentheses later and may contain "or".
void TCusttvnEmployerSearchForm::AddToWhereClause(const QString& clause) { ExtraWhereClauseList.append(clause); }
void TCusttvnEmployerSearchForm::AddToOrderByClause(const QString& clause) { ExtraOrderByClauseList.append(clause); }

// Cuts the designed statement into select list, source and order, extends each part and joins them
// again. The designed statement gives "Select ... INACTIVE_RECORD", "FROM EMPLOYER" and
// "EMPLOYER_CODE". The cut is at the first FROM, so the designed select list must not hold a
// subselect; those added below come after the cut.
QString TCusttvnEmployerSearchForm::BuildSearchStatement(const QString& aliasText, const QString& officeId) const {
    // The designed statement's select list, FROM part and ORDER BY items.
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression from(QStringLiteral("\\bFROM\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch order = orderBy.match(RealOriginalSQL);
    const QString head = order.hasMatch() ? RealOriginalSQL.left(order.capturedStart()) : RealOriginalSQL;
    QStringList orderItems;
    if (order.hasMatch())
        orderItems << RealOriginalSQL.mid(order.capturedEnd()).trimmed();
    const QRegularExpressionMatch fromAt = from.match(head);
    QString select = head.left(fromAt.capturedStart()).trimmed();
    const QString source = head.mid(fromAt.capturedStart()).trimmed();

    QStringList where;
    if (UseAliasSearch) {
        if (!aliasText.isEmpty()) {
            QString quoted = aliasText;
            // The text stands between double quotes in the statement, so a quote inside it is
            // doubled. The % after the placeholder stays in the pattern: Acme becomes Like
            // "Acme%", a match from the beginning.
            quoted.replace(u'"', QStringLiteral("\"\""));
            where << QStringLiteral("Exists (Select * from Employer_Alias EA where EA.Employer_Code=Employer.Employer_Code and "
                                    "EA.Employer_Name Like \"%1%\")")
                         .arg(quoted);
        }
        // One subselect for each alias column: n = 1 skips 0 rows and fills Alias1, n = 5 skips 4
        // and fills Alias5. Aliases that equal the employer's name apart from case are left out.
        for (int n = 1; n <= 5; ++n)
            select += QStringLiteral(", (Select first 1 Skip %1 Employer_Name from Employer_Alias EA2  where "
                                     "EA2.Employer_Code=Employer.Employer_Code  and Upper(Employer.Employer_Name)<>"
                                     "Upper(EA2.Employer_Name)) Alias%2")
                          .arg(n - 1)
                          .arg(n);
    }
    // A blank or non-numeric office text leaves the office condition out, even with
    // UseOfficeSearch set; " 12 " is read as 12.
    bool numeric = false;
    const int office = officeId.trimmed().toInt(&numeric);
    if (UseOfficeSearch && numeric)
        where << QStringLiteral("Exists (Select * from Employer_Office EO where EO.Employer_Office_Table_ID=%1 and "
                                "EO.Employer_Code=Employer.Employer_Code)")
                     .arg(office);
    // Coalesce turns a null flag into an empty text, so records that were never marked count as
    // active.
    if (!SearchAllCBX->isChecked())
        where << QStringLiteral("Coalesce(Inactive_Record,'') <> 'T'");
    where << QStringLiteral("1=1");
    where << ExtraWhereClauseList;
    // Callers' items follow the designed order, so they only sort rows with the same employer
    // code.
    orderItems << ExtraOrderByClauseList;
    for (const QString& column : ExtraColumnList)
        select += QStringLiteral(", ") + column;

    // The first condition is written bare and the others in parentheses. The fixed 1=1 goes in
    // ahead of the callers' clauses, so the list is never empty and a caller's clause is never the
    // bare first one. With office 12 and archived records excluded, the result is WHERE Exists
    // (...), and (Coalesce...), and (1=1).
    QString sql = select + u'\n' + source + QStringLiteral("\nWHERE ") + where.first();
    for (int i = 1; i < where.size(); ++i)
        if (!where[i].trimmed().isEmpty())
            sql += QStringLiteral("\nand (") + where[i] + u')';
    // Empty items would leave stray commas in the ORDER BY list.
    orderItems.removeAll(QString());
    if (!orderItems.isEmpty())
        sql += QStringLiteral("\nORDER BY ") + orderItems.join(QStringLiteral(", "));
    return sql;
}

void TCusttvnEmployerSearchForm::SearchBtnClick() {
    TtvnDBLookupDlg* dialog = LookupDlg();
    // Names match from their beginning unless "Containing" is chosen.
    QStringList containing = dialog->ContainingSearchFieldList();
    ReplaceNameSwitch(containing, QStringLiteral("EMPLOYER_NAME"), NamesContaining);
    ReplaceNameSwitch(containing, QStringLiteral("EMPLOYER_ALIAS"), NamesContaining);
    dialog->SetContainingSearchFieldList(containing);
    // Employer searches ignore case.
    dialog->SetCaseSensitive(false);
    // An alias search carries its text in the statement itself, so the visible search edits may
    // all be blank.
    AllowEmptySearch = UseAliasSearch;
    // The new statement must be in place, and saved as the query's original, before the inherited
    // search runs on it.
    LocalSearchQuery->Close();
    LocalSearchQuery->SetSQLText(BuildSearchStatement(AliasEdit->text(), OfficeIdEdit->text()));
    LocalSearchQuery->SaveOriginalSQL();
    TtvnSearchForm::SearchBtnClick();
}

// Clears what was added for this showing; otherwise the contract condition added by FormShow would
// be there twice at the next one.
void TCusttvnEmployerSearchForm::hideEvent(QHideEvent* event) {
    TtvnSearchForm::hideEvent(event);
    ExtraWhereClauseList.clear();
    ExtraOrderByClauseList.clear();
    ExtraColumnList.clear();
}

// --- edition -----------------------------------------------------------------------------------------

TCustORVUtvnEmployerSearchForm::TCustORVUtvnEmployerSearchForm(TtvnDBLookupDlg* owner) : TCusttvnEmployerSearchForm(owner) {}

bool TCustORVUtvnEmployerSearchForm::OptionIsSet(const QString& name) { return SearchBooleanOption(name, false); }

// Without TrackNonUnionContractors only ContractRequired counts, and an empty result means no
// condition. With it, ViewNonContractEmployers narrows the list to employers marked "T" instead of
// adding them to the others; when it is off, a null mark counts as "F" and the employer stays in.
// ContractRequired then adds the contract test to either choice.
QString TCustORVUtvnEmployerSearchForm::ContractCondition() {
    if (!OptionIsSet(QStringLiteral("TrackNonUnionContractors")))
        return ContractRequired ? kContractExists : QString();
    const QString nonContract = OptionIsSet(QStringLiteral("ViewNonContractEmployers"))
                                    ? QStringLiteral("NON_CONTRACT = \"T\"")
                                    : QStringLiteral("COALESCE(NON_CONTRACT, \"F\") <> \"T\"");
    return ContractRequired ? nonContract + QStringLiteral(" and ") + kContractExists : nonContract;
}

void TCustORVUtvnEmployerSearchForm::FormShow() {
    TCusttvnEmployerSearchForm::FormShow();
    // Added for this showing; the lists empty when the form closes.
    if (const QString condition = ContractCondition(); !condition.isEmpty())
        AddToWhereClause(condition);
}

// --- leaf --------------------------------------------------------------------------------------------

TtvnEmployerSearchForm::TtvnEmployerSearchForm(TtvnDBLookupDlg* owner) : TCustORVUtvnEmployerSearchForm(owner) {
    setObjectName(QStringLiteral("tvnEmployerSearchForm"));
    setWindowTitle(QStringLiteral("Employer Search Dialog"));
    SearchAllCBX->setText(QStringLiteral("Include Archived Employers in Search"));
    SearchAllCBX->setToolTip(QStringLiteral("Check to include archived employers in search"));
    SearchAllCBX->show();
    AddSearchRow(SearchGroupBox, SearchAllCBX);
    AltInsertButton = AddInsertButton(this, SearchGroupBox, QStringLiteral("&New"));
    AltInsertButton->setObjectName(QStringLiteral("AltInsertButton"));
    AltInsertButton->setToolTip(QStringLiteral("Insert a new record"));
    // Only the check state of the archive box is named for saving; FormShow loads it and hideEvent
    // stores it.
    PropertySaver = MakeSearchSaver(this, {QStringLiteral("SearchAllCBX.Checked")});
}

void TtvnEmployerSearchForm::FormShow() {
    // The insert button appears only when the owning dialog exists and has fSearchAndGo set.
    AltInsertButton->setVisible(LookupDlg() && LookupDlg()->fSearchAndGo);
    TCustORVUtvnEmployerSearchForm::FormShow();
    PropertySaver->Load();
}

void TtvnEmployerSearchForm::SearchBtnClick() {
    // The message depends on the box at the moment of the search, so it is chosen anew at each
    // click, before the inherited search can need it.
    NoRecordFoundString = SearchAllCBX->isChecked() ? QStringLiteral("-- No matching records were found --")
                                                    : QStringLiteral("-- No matches were found among un-archived records --");
    FocusFirstFilled({EmployerCodeEdit, EmployerNameEdit, TaxIdEdit});
    TCustORVUtvnEmployerSearchForm::SearchBtnClick();
}

void TtvnEmployerSearchForm::hideEvent(QHideEvent* event) {
    TCustORVUtvnEmployerSearchForm::hideEvent(event);
    StoreQuietly(PropertySaver);
}
