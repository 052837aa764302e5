#pragma once
// TtvnSearchForm: the base of every search form. The person types into the search fields (or one
// quick-search box) and presses Search; one match is taken at once, several are listed, none gives
// a message or, for a name, a retry on its sound-alike code. The form keeps the searches typed since
// it was made, lets the person choose how each field's text is matched, sorts the grid by a click on
// a column title and can stay open to serve several choices. It is always owned and run by a search
// dialog (TtvnDBLookupDlg).
//
// Descendants put data-aware edits (bound to LocalSearchDataSource, DataField = the column searched)
// into SearchGroupBox, give LocalSearchQuery its SELECT, and may add quick searches and sound-alike
// settings.
#include "components/ComponentsExport.h"
#include "components/search/tvnLookupTypes.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TClientDataSet;
class TDataSource;
class TField;
class TSqlParsingService;
class TtvnDBGrid;
class TtvnDBLookupDlg;
class TtvnQuery;

class TtvnSearchForm;
using TtvnLookupFormShow = std::function<void(QObject* sender, TtvnSearchForm* searchForm)>;

struct OSTRIVO_COMPONENTS_EXPORT TQuickSearch {
    QString FieldName;
    QString FieldMask;
};

class OSTRIVO_COMPONENTS_EXPORT TQuickSearches {
public:
    TQuickSearch& Add() { items_.append(TQuickSearch{}); return items_.last(); }
    int Count() const { return int(items_.size()); }
    TQuickSearch& Item(int index) { return items_[index]; }
    const TQuickSearch& Item(int index) const { return items_[index]; }
    // The first quick search on that field (any case); -1 when none.
    int IndexOf(const QString& fieldName) const;

private:
    QList<TQuickSearch> items_;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnSearchForm : public QDialog {
    Q_OBJECT
public:
    explicit TtvnSearchForm(TtvnDBLookupDlg* owner);
    ~TtvnSearchForm() override;

    TtvnDBLookupDlg* LookupDlg() const { return lookupDlg_; }

    bool AddQuickSearch(const QString& fieldName, const QString& fieldMask);
    // The first quick search whose mask the text fits, the text given back in the mask's form; -1
    // when none fits or there are none.
    int GetQuickSearchType(QString& searchString) const;
    TQuickSearches& QuickSearches() { return quickSearches_; }

    // Shows the form as a modal dialog until a choice, Cancel or its close ends it; a stay-on-top
    // form stays on the screen afterwards. 5 at once when the form is already showing (a stay-open
    // form). An error raised by a search ends the dialog and goes on from here.
    int ShowModal();
    // Makes the in-memory search history from the search fields' columns (done by the dialog).
    void CreateHistoryDataSet();
    // The search entry being typed leaves edit mode (kept in the history).
    void PostSearchEntry();

    // --- the designed parts
    TtvnQuery* LocalSearchQuery = nullptr;
    TDataSource* LocalQueryDataSource = nullptr;
    TClientDataSet* wwClientDataSet1 = nullptr;
    TDataSource* LocalSearchDataSource = nullptr;
    TtvnDBGrid* tvndbGrid1 = nullptr;
    QPushButton* SearchBtn = nullptr;
    QPushButton* ClearSearchBitBtn = nullptr;
    QPushButton* OKBitBtn = nullptr;
    QWidget* SearchNavigator = nullptr;
    QToolButton* SearchPriorBtn = nullptr;
    QToolButton* SearchNextBtn = nullptr;
    QLabel* CountLabel = nullptr;
    QLabel* ofLabel = nullptr;
    QLabel* TotCountLabel = nullptr;
    QCheckBox* StayOpencbx = nullptr;
    QWidget* FilterPanel = nullptr;
    QGroupBox* FilterGroupBox = nullptr;
    QPushButton* NewFilterBtn = nullptr;
    QPushButton* OpenFilterBtn = nullptr;
    QGroupBox* NewRecordGroupBox = nullptr;
    QPushButton* InsertBtn = nullptr;
    QLabel* FieldMatchTypeListLabel = nullptr;
    QLabel* DefaultMatchTypeLabel = nullptr;
    QGroupBox* SearchGroupBox = nullptr;
    QGroupBox* QuickSearchGroupBox = nullptr;
    QWidget* SearchArea = nullptr;
    QWidget* MessagePanel = nullptr;
    QLabel* SearchMessagePanel = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QMenu* MatchChoicePopupMenu = nullptr;
    // The radio items of the menu: the field's match (tags 0..4) and the default match (tags 0..3).
    QList<QAction*> FieldMatchItems;
    QList<QAction*> DefaultMatchItems;
    QAction* MatchTypeForThisField1 = nullptr;
    QAction* DefaultMatchType1 = nullptr;

    // --- state
    TField* InactiveRecordField = nullptr;
    QString CurrentSortFieldName;
    QString CurrentSortOrder;
    bool ResetControlsAfterSelection = false;
    TtvnLookupFormShow OnShow;
    bool MetaphoneExact = true;
    bool DisableInactiveHighlight = false;
    QColor InactiveBackgroundColor;
    QColor InactiveFontColor;
    std::function<void(QObject* sender)> OnSelfTest;
    bool EncryptedSSN = false;
    bool SearchPartialSSNAnywhere = false;
    QPointer<QWidget> FirstSearchControl;
    bool AllowEmptySearch = false;
    // 0 searching, 1 chosen, 2 cancelled.
    int ShowResult = 0;
    QString NoRecordFoundString = QStringLiteral("-- No matching records were found --");
    bool MetaphoneManual = false;
    bool MetaphoneAuto = false;
    QString NameDataField;
    QString MetaphoneDataField;

    int ModalResult() const { return modalResult_; }
    QString SearchMessage() const;

    // --- the form's actions (the buttons, the grid and the menu call these)
    virtual void SearchBtnClick();
    void GoToClick();
    void CancelClick();
    void ClearClick();
    void InsertBtnClick();
    void NewFilterBtnClick();
    void OpenFilterBtnClick();
    void StayOpenClick();
    void SearchNavigatorClick(bool next);
    void TitleButtonClick(const QString& fieldName);
    // Prepares the match-type menu for a search control; false when the menu does not open.
    bool PrepareMatchChoiceMenu(QWidget* control);
    void MatchChoiceItemClick(QAction* item);
    // The field information of a search control (its column, typed value and match type).
    virtual bool GetSearchFieldInfo(QWidget* control, TSearchFieldInfo& info) const;
    // Rewrites a search control's hint on entering it.
    void SearchControlEnter(QWidget* control);
    // The edits of the Search Fields and the Quick Search groups, in control order.
    QList<QWidget*> SearchControls() const;
    QList<QWidget*> QuickSearchControls() const;
    // The height of the search area (without grid and message panel).
    int SearchAreaHeight() const;

    // The colours of a result row after the form's own (the highlight of the current row, the grey of
    // inactive records); descendants paint rows of their own kinds.
    virtual void CalcRowColors(int row, bool current, QColor& background, QColor& text) const;
    // The text of a field of a result row (by row, 0 first); empty when the query lacks the field.
    QString RowFieldText(int row, const QString& fieldName) const;

public:
    // Escape and the window's close end the search as Cancel does (public, as the dialog's own is).
    void reject() override;

protected:
    // The show steps of the form (run when it is shown); descendants add theirs around them.
    virtual void FormShow();
    virtual void AdjustOrderByForMultipleCriteria(bool multiple);
    virtual void EncodeSSNSearchValue(const QString& value, QString& encoded) const;

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void BuildMatchMenu();
    void RunSearch();
    int CountRowsUpTo3();
    // Every row the search found.
    int CountRows();
    void ReplaceNameCriterion(QStringList& lines);
    void ShowResults(const QString& message);
    void ShrinkToSearchArea();
    void ShowNoMatch();
    void HideInternalColumns();
    void ResetControls(bool force);
    void UpdateCounts();
    void CloseAndHide();
    // The result of the modal dialog; a result other than none ends the dialog after the command.
    void SetModalResult(int result);
    void NoteCriterion(const QString& fieldName, const QString& typed, int lineIndex);
    void SetDefaultSearch(bool searchIsDefault);
    // Runs an action of the form; an error ends a running modal loop and goes on from there.
    void Guarded(const std::function<void()>& action);

    TtvnDBLookupDlg* lookupDlg_;
    TQuickSearches quickSearches_;
    std::unique_ptr<TSqlParsingService> sqlParsingService_;
    int modalResult_ = 0;
    bool inModalLoop_ = false;
    // The form closed itself or was closed (rather than only ending its dialog).
    bool closing_ = false;
    std::exception_ptr pendingError_;
    bool firstScroll_ = true;
    int criteriaCount_ = 0;
    int nameLine_ = -1;
    QString nameValue_;
    int fullWidth_ = 691;
    int panelWidth_ = 108;
};
