#pragma once
// The employer search, the dialog through which every screen picks an employer, in three layers:
// TCusttvnEmployerSearchForm (generic: the employer statement rebuilt for each search, archived
// employers left out unless asked, names matched from their beginning, alias and office modes, and the
// caller's extra conditions), TCustORVUtvnEmployerSearchForm (edition: the options and the contract
// filter) and TtvnEmployerSearchForm (leaf: "Include Archived Employers in Search" and "&New").
#include "components/ComponentsExport.h"
#include "components/search/tvnSearchForm.h"

#include <QStringList>

class QCheckBox;
class QPushButton;
class TcsPropertySaver;
class TDBPictureEdit;

class OSTRIVO_COMPONENTS_EXPORT TCusttvnEmployerSearchForm : public TtvnSearchForm {
    Q_OBJECT
public:
    explicit TCusttvnEmployerSearchForm(TtvnDBLookupDlg* owner);

    TDBPictureEdit* EmployerCodeEdit;
    TDBPictureEdit* EmployerNameEdit;
    TDBPictureEdit* TaxIdEdit;
    TDBPictureEdit* OfficeIdEdit;
    TDBPictureEdit* AliasEdit;
    QCheckBox* SearchAllCBX;
    // "Containing" instead of "Starting With" for names (hidden; starting with by default).
    bool NamesContaining = false;

    bool UseAliasSearch = false;
    bool ContractRequired = false;
    bool UseOfficeSearch = false;
    // Entries hold for one showing; closing the form empties them.
    QStringList ExtraWhereClauseList;
    QStringList ExtraOrderByClauseList;
    QStringList ExtraColumnList;
    // The statement as designed.
    QString RealOriginalSQL;

    void AddToWhereClause(const QString& clause);
    void AddToOrderByClause(const QString& clause);
    virtual bool OptionIsSet(const QString&) { return false; }

    void SearchBtnClick() override;
    // The statement the next search starts from (before the person's criteria).
    QString BuildSearchStatement(const QString& aliasText, const QString& officeId) const;

protected:
    void hideEvent(QHideEvent* event) override;
};

class OSTRIVO_COMPONENTS_EXPORT TCustORVUtvnEmployerSearchForm : public TCusttvnEmployerSearchForm {
    Q_OBJECT
public:
    explicit TCustORVUtvnEmployerSearchForm(TtvnDBLookupDlg* owner);
    bool OptionIsSet(const QString& name) override;
    // The edition's condition on contracts for this showing (empty for none).
    QString ContractCondition();

protected:
    void FormShow() override;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnEmployerSearchForm : public TCustORVUtvnEmployerSearchForm {
    Q_OBJECT
public:
    explicit TtvnEmployerSearchForm(TtvnDBLookupDlg* owner);

    QPushButton* AltInsertButton;
    TcsPropertySaver* PropertySaver;

    void SearchBtnClick() override;

protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
};
