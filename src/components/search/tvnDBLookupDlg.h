#pragma once
// TtvnDBLookupDlg: the component a screen keeps to let the person find one record. Run, it makes (or
// reuses) the search form registered under its class name, binds the form's query to itself, shows
// the form and, when a row is chosen, applies it to the screen: re-querying the screen's data set for
// the chosen key, writing the key into a field of the screen's record, or only reporting the choice.
// The form fills the criteria lines and calls ApplySQLSearch, so the searching is the criteria
// component's. The dialog also holds the per-field match types and the criteria lines every search
// adds (a fixed status filter, say).
//
// TtvnSQLClauser is the criteria engine under its own name, for screens that search without a form.
#include "components/ComponentsExport.h"
#include "components/search/tvnLookupTypes.h"
#include "components/search/tvnSearchCommon.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

class TDataSource;
class TtvnSearchForm;

using TtvnLookupFormShow = std::function<void(QObject* sender, TtvnSearchForm* searchForm)>;
using TNotifyEvent = std::function<void(QObject* sender)>;

// A run whose search form cannot be made: an unregistered class name, or a class that is not a
// search form.
class OSTRIVO_COMPONENTS_EXPORT ESearchFormError : public std::runtime_error {
public:
    explicit ESearchFormError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_COMPONENTS_EXPORT TtvnSQLClauser : public TtvnSQLSearchComponent {
    Q_OBJECT
public:
    using TtvnSQLSearchComponent::TtvnSQLSearchComponent;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnDBLookupDlg : public TtvnSQLSearchComponent {
    Q_OBJECT
public:
    explicit TtvnDBLookupDlg(QObject* owner = nullptr);
    ~TtvnDBLookupDlg() override;

    // The form of the last run, kept for the next.
    TtvnSearchForm* SearchForm() const { return form_; }

    // Shows the search form; true when the person chose a row.
    bool Execute();
    // Execute as a search-and-go run: the form offers its filter and new-record choices.
    bool SearchAndGo();

    TFieldMatchType GetMatchType(const QString& fieldName) const;
    void SetMatchType(const QString& fieldName, TFieldMatchType matchType);
    void ClearMatchType(const QString& fieldName);
    void AddExactSearch(const QString& fieldName);
    void AddContainingSearch(const QString& fieldName);
    void RemoveExactSearch(const QString& fieldName);
    void RemoveContainingSearch(const QString& fieldName);

    // Applies the form's current row to the screen as SearchAction says; true for saEdit and
    // saInsert (the screen's record took the values).
    bool ApplyChosenRow();

    // --- settings
    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source) { dataSource_ = source; }
    // The screen's data source is going away: the form is hidden and the source forgotten.
    void DataSourceRemoved(TDataSource* source);
    QString DataField;
    QString DisplayField;
    QString DataBaseName;
    QString Caption;
    TSearchAction SearchAction = saQuery;
    TSearchFormType SearchFormType = sfMember;
    QString SearchFormClassName;
    TDialogType DialogType = dtModal;
    // Stored for the screens; neither the dialog nor its forms read it.
    bool AutoCap = true;
    bool ShowSortFeature = false;
    bool UseTVNDefaults = true;
    TDefaultMatchType DefaultMatchType = dmtBeginning;

    const QStringList& ExtraFieldValues() const { return extraFieldValues_; }
    void SetExtraFieldValues(const QStringList& lines) { extraFieldValues_ = lines; }
    const QStringList& ExactSearchFieldList() const { return exactSearchFieldList_; }
    void SetExactSearchFieldList(const QStringList& lines) { exactSearchFieldList_ = lines; }
    const QStringList& ContainingSearchFieldList() const { return containingSearchFieldList_; }
    void SetContainingSearchFieldList(const QStringList& lines) { containingSearchFieldList_ = lines; }
    // Lines FIELD=n, n the ordinal of the field's match type.
    const QStringList& FieldMatchTypeList() const { return fieldMatchTypeList_; }
    void SetFieldMatchTypeList(const QStringList& lines) { fieldMatchTypeList_ = lines; }

    bool ShowStyleChoice() const { return showStyleChoice_; }
    // Also shows or hides the "Stay Open" box of an existing form.
    void SetShowStyleChoice(bool on);
    // With UseTVNDefaults the application defaults decide these two.
    bool ShowFieldMatchChoice() const;
    void SetShowFieldMatchChoice(bool on) { showFieldMatchChoice_ = on; }
    bool ShowDefaultMatchChoice() const;
    void SetShowDefaultMatchChoice(bool on) { showDefaultMatchChoice_ = on; }

    TAfterSearchEvent OnAfterRecordSelection;
    TAfterSearchEvent OnAfterSearchAction;
    TNotifyEvent OnNewFilterBtnClick;
    TNotifyEvent OnOpenFilterBtnClick;
    TNotifyEvent OnInsertBtnClick;
    TtvnLookupFormShow OnShow;

    QVariant DisplayData;
    bool fSearchAndGo = false;
    // The sort field was filled in by the form for the current search.
    bool fAddedOrderBy = false;

private:
    void FreeForm();

    TtvnSearchForm* form_ = nullptr;
    QString formClassName_;
    QString formTitle_;  // the search form's own caption, shown when Caption is empty
    TDataSource* dataSource_ = nullptr;
    QStringList extraFieldValues_;
    QStringList exactSearchFieldList_;
    QStringList containingSearchFieldList_;
    QStringList fieldMatchTypeList_;
    bool showStyleChoice_ = false;
    bool showFieldMatchChoice_ = true;
    bool showDefaultMatchChoice_ = false;
};
