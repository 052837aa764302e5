/*
 * Runs a registered search form modally and carries the picked row back to the calling screen.
 * Execute looks up the factory by class name, builds the form or reuses the last one, makes the
 * form's own query the component's data set and waits for the modal result. ApplyChosenRow reads
 * the row through that same data set, so it has to run before the component is pointed elsewhere.
 * The match type lists are plain NAME=value lines, handled by the helpers at the top.
 */
#include "components/search/tvnDBLookupDlg.h"

#include "components/search/tvnSearchForm.h"
#include "components/search/tvnSearchFormRegistry.h"
#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnDefaults.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QCheckBox>

namespace {
// The index of the line FIELD=... (name compared without regard to case); -1 when none.
int IndexOfName(const QStringList& lines, const QString& name) {
    // A line without "=" is a name in full, and the first of several equal names wins. "Status=A"
    // is found for "STATUS"; "STATUS =A" is not, as names are not trimmed.
    for (int i = 0; i < lines.size(); ++i) {
        const int eq = lines[i].indexOf(u'=');
        const QString lineName = eq < 0 ? lines[i] : lines[i].left(eq);
        if (lineName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ValueOf(const QStringList& lines, const QString& name) {
    const int i = IndexOfName(lines, name);
    if (i < 0)
        return {};
    // Only the first "=" splits the line, so "NOTE=A=B" gives "A=B". A missing name and an empty
    // value look the same to the caller.
    const int eq = lines[i].indexOf(u'=');
    return eq < 0 ? QString() : lines[i].mid(eq + 1);
}

void RemoveName(QStringList& lines, const QString& name) {
    const int i = IndexOfName(lines, name);
    if (i >= 0)
        lines.removeAt(i);
}

void AddTrueLine(QStringList& lines, const QString& name) {
    // A line that already has the name stays as it is, so adding a field twice leaves one line.
    if (IndexOfName(lines, name) < 0)
        lines.append(name + QStringLiteral("=True"));
}
} // namespace

TtvnDBLookupDlg::TtvnDBLookupDlg(QObject* owner) : TtvnSQLSearchComponent(owner) {}

TtvnDBLookupDlg::~TtvnDBLookupDlg() { FreeForm(); }

void TtvnDBLookupDlg::FreeForm() {
    if (!form_)
        return;
    if (form_->isVisible())
        form_->hide();
    // The component is told while the query pointer is still valid, because the form is deleted
    // next.
    if (DataSet() == form_->LocalSearchQuery)
        Notification(DataSet());
    delete form_;
    form_ = nullptr;
    formClassName_.clear();
}

bool TtvnDBLookupDlg::Execute() {
    // The derived name is stored, so a later change of SearchFormType counts only after
    // SearchFormClassName is emptied.
    if (SearchFormClassName.isEmpty())
        SearchFormClassName = SearchFormClassNameOf(SearchFormType);
    const TSearchFormFactory factory = FindSearchFormClass(SearchFormClassName);
    if (!factory)
        throw ESearchFormError(SearchFormClassName + QStringLiteral(" is not a registered search form. ") +
                               QStringLiteral("Make sure the Unit SearchFormReg is in the uses clause of your app and the form") +
                               QStringLiteral(" you have referred to is in the SearchFormReg"));
    // This comes after the factory check, so an unregistered name throws and leaves the kept form
    // intact.
    if (form_ && formClassName_ != SearchFormClassName)
        FreeForm();
    if (!form_) {
        QWidget* made = factory(this);
        auto* form = qobject_cast<TtvnSearchForm*>(made);
        if (!form) {
            delete made;
            throw ESearchFormError(QStringLiteral("Invalid class typecast"));
        }
        form_ = form;
        formClassName_ = SearchFormClassName;
        // Saved before a Caption can replace it; a reused form gets its own title back from here.
        formTitle_ = form->windowTitle();
        form_->CreateHistoryDataSet();
        form_->OnShow = OnShow;
    }
    fAddedOrderBy = false;
    // A caller that names no caption leaves the search form its own, so its window never goes untitled.
    form_->setWindowTitle(Caption.isEmpty() ? formTitle_ : Caption);
    SetDataSet(form_->LocalSearchQuery);
    form_->LocalSearchQuery->SetDatabaseName(DataBaseName);
    // Preset to "not chosen": unless the result is 1 when the modal run ends, Execute returns
    // false.
    form_->ShowResult = 2;
    form_->ShowModal();
    return form_->ShowResult == 1;
}

bool TtvnDBLookupDlg::SearchAndGo() {
    fSearchAndGo = true;
    try {
        const bool chosen = Execute();
        fSearchAndGo = false;
        return chosen;
    } catch (...) {
        // The flag must not outlive a failed run, or the next plain Execute would count as
        // search-and-go.
        fSearchAndGo = false;
        throw;
    }
}

TFieldMatchType TtvnDBLookupDlg::GetMatchType(const QString& fieldName) const {
    // The most specific setting wins: a valid ordinal in the match type list, then the exact list,
    // then the containing list, then the default. An ordinal outside the range is ignored and the
    // later lists decide.
    if (IndexOfName(fieldMatchTypeList_, fieldName) >= 0) {
        const int n = ValueOf(fieldMatchTypeList_, fieldName).trimmed().toInt();
        if (n >= fmtBeginning && n <= fmtSSN)
            return TFieldMatchType(n);
    }
    if (ValueOf(exactSearchFieldList_, fieldName).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return fmtExact;
    if (ValueOf(containingSearchFieldList_, fieldName).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return fmtContaining;
    // The cast relies on both enums giving the same ordinal to the same kind of match.
    return TFieldMatchType(DefaultMatchType);
}

void TtvnDBLookupDlg::SetMatchType(const QString& fieldName, TFieldMatchType matchType) {
    RemoveName(fieldMatchTypeList_, fieldName);
    fieldMatchTypeList_.append(fieldName + u'=' + QString::number(int(matchType)));
}

void TtvnDBLookupDlg::ClearMatchType(const QString& fieldName) { RemoveName(fieldMatchTypeList_, fieldName); }
void TtvnDBLookupDlg::AddExactSearch(const QString& fieldName) { AddTrueLine(exactSearchFieldList_, fieldName); }
void TtvnDBLookupDlg::AddContainingSearch(const QString& fieldName) { AddTrueLine(containingSearchFieldList_, fieldName); }
void TtvnDBLookupDlg::RemoveExactSearch(const QString& fieldName) { RemoveName(exactSearchFieldList_, fieldName); }
void TtvnDBLookupDlg::RemoveContainingSearch(const QString& fieldName) {
    RemoveName(containingSearchFieldList_, fieldName);
}

void TtvnDBLookupDlg::SetShowStyleChoice(bool on) {
    showStyleChoice_ = on;
    if (form_)
        form_->StayOpencbx->setVisible(on);
}

bool TtvnDBLookupDlg::ShowFieldMatchChoice() const {
    if (UseTVNDefaults)
        return MatchTypeSettings().Contains(mtsAllowFieldMatchSetting);
    return showFieldMatchChoice_;
}

bool TtvnDBLookupDlg::ShowDefaultMatchChoice() const {
    if (UseTVNDefaults)
        return MatchTypeSettings().Contains(mtsAllowDefaultMatchSetting);
    return showDefaultMatchChoice_;
}

void TtvnDBLookupDlg::DataSourceRemoved(TDataSource* source) {
    if (source != dataSource_ || !source)
        return;
    // The form is only hidden and closed, not deleted, so form_ stays valid for the next Execute.
    if (form_) {
        form_->hide();
        form_->close();
    }
    dataSource_ = nullptr;
}

bool TtvnDBLookupDlg::ApplyChosenRow() {
    TDataSet* chosen = DataSet();
    if (OnAfterRecordSelection && chosen)
        OnAfterRecordSelection(this, *chosen);
    TDataSet* target = dataSource_ ? dataSource_->DataSet() : nullptr;
    bool result = false;
    switch (SearchAction) {
    case saQuery: {
        QStringList lines;
        if (TField* key = chosen ? chosen->FindField(DataField) : nullptr) {
            const QString value = key->AsString();
            // For a key field ID holding 42 the line is "ID=42"; an empty key gives "ID=^", so the
            // line never ends at the "=".
            lines.append(DataField + u'=' + (value.isEmpty() ? QStringLiteral("^") : value));
        }
        SetFieldValuesList(lines);
        if (target) {
            // From here DataSet() is the screen's data set, so OnAfterSearchAction below receives
            // that one and not the form's query.
            SetDataSet(target);
            ApplySQLSearch();
        }
        break;
    }
    case saEdit:
    case saInsert:
        if (target && chosen) {
            for (const QString& name : {DataField, DisplayField}) {
                if (name.isEmpty())
                    continue;
                TField* from = chosen->FindField(name);
                TField* to = target->FindField(name);
                if (!from || !to)
                    continue;
                // The state is checked for each field because the first one copied already opens
                // the record; the second must go into that same edit or insert.
                if (SearchAction == saEdit && target->State() == dsBrowse)
                    target->Edit();
                else if (SearchAction == saInsert && target->State() != dsInsert)
                    target->Insert();
                if (target->State() == dsEdit || target->State() == dsInsert)
                    to->SetAsString(from->AsString());
            }
        }
        result = true;
        break;
    case saDoNothing:
        break;
    }
    if (OnAfterSearchAction && DataSet())
        OnAfterSearchAction(this, *DataSet());
    if (form_)
        form_->PostSearchEntry();
    return result;
}
