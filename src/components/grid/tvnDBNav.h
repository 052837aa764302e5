#pragma once
// TtvnDBNavigator: the record navigator of the data-entry screens. A strip of up to nineteen flat
// buttons bound to a data source; each button is enabled from both the data set's state and the
// EnabledButtons set, respecting the insert/update/delete switches of the program's data sets and the
// pending changes of its client data set. Screens press buttons from code through BtnClick.
//
// The buttons are children of the navigator, which draws no background of its own, so they look like
// a toolbar drawn on the parent.
#include "components/ComponentsExport.h"
#include "components/grid/tvnDataSetType.h"
#include "platform/data/DataSource.h"
#include "platform/data/Set.h"

#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class TtvnDBNavigator;

enum TtvnNavigateBtn {
    nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbCount,
    nbSearch, nbFilter, nbClearFilter, nbLoadFilter, nbChanged, nbApply, nbRequery, nbRevert, nbCancelAll,
};
inline constexpr int NavButtonCount = 19;
using TtvnButtonSet = TSet<TtvnNavigateBtn>;

enum TButtonDisplayMode { dmBoth, dmGlyphOnly, dmTextOnly };

// The first fourteen buttons (nbFirst to nbLoadFilter).
OSTRIVO_COMPONENTS_EXPORT TtvnButtonSet DefaultNavButtons();
// Every button.
OSTRIVO_COMPONENTS_EXPORT TtvnButtonSet AllNavButtons();
// The default caption and hint of a button ("First record", ...).
OSTRIVO_COMPONENTS_EXPORT QString NavButtonDefaultText(TtvnNavigateBtn button);
// The resource name of a button's glyph ("DBX_FIRST", ...).
OSTRIVO_COMPONENTS_EXPORT QString NavButtonGlyphName(TtvnNavigateBtn button);
// A record count as the Count button shows it: "12,345 records".
OSTRIVO_COMPONENTS_EXPORT QString NavRecordCountText(int count);

// The filter dialog of the Filter button, made on the first press. The filter components install a
// factory; without one the Filter button does nothing but raise OnNavBtnClick.
class OSTRIVO_COMPONENTS_EXPORT ItvnNavigatorFilterDialog {
public:
    virtual ~ItvnNavigatorFilterDialog() = default;
    virtual void SetDataSource(TDataSource* source) = 0;
    // Shows the dialog (modal) and applies the person's filter.
    virtual void Execute() = 0;
    // Drops the filter on the data set.
    virtual void ClearFilter() = 0;
};
struct OSTRIVO_COMPONENTS_EXPORT TNavigatorFilterServices {
    // Makes the dialog, owned by `owner` (the navigator's owner), bound to the data source.
    static std::function<std::unique_ptr<ItvnNavigatorFilterDialog>(QObject* owner, TDataSource* source)> CreateDialog;
    // The filter list manager: whether a filter is set on the data set.
    static std::function<bool(TDataSet* dataSet)> HasFilter;
};

class OSTRIVO_COMPONENTS_EXPORT TNavButton97 : public QToolButton {
    Q_OBJECT
public:
    TNavButton97(TtvnNavigateBtn index, QWidget* parent);
    TtvnNavigateBtn Index() const { return index_; }
    // Prior and next repeat while held: 350 ms before the first repeat, then the navigator's interval.
    bool AutoRepeats() const { return autoRepeat(); }

private:
    TtvnNavigateBtn index_;
};

class OSTRIVO_COMPONENTS_EXPORT TNavDataLink97 : public TDataLink {
public:
    explicit TNavDataLink97(TtvnDBNavigator* navigator) : navigator_(navigator) {}

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void EditingChanged() override;

private:
    TtvnDBNavigator* navigator_;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnDBNavigator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList Hints READ Hints WRITE SetHints)
    Q_PROPERTY(QStringList Captions READ Captions WRITE SetCaptions)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool Opaque READ Opaque WRITE SetOpaque)
    Q_PROPERTY(bool ConfirmDelete READ ConfirmDelete WRITE SetConfirmDelete)
public:
    explicit TtvnDBNavigator(QWidget* parent = nullptr);
    ~TtvnDBNavigator() override;

    // --- binding; setting classifies the data set (raising for other data set classes)
    TDataSource* DataSource() const { return link_->DataSource(); }
    void SetDataSource(TDataSource* source);
    TDataSetType DataSetType() const { return dataSetType_; }

    // --- buttons
    TtvnButtonSet VisibleButtons() const { return visible_; }
    void SetVisibleButtons(TtvnButtonSet buttons);
    TtvnButtonSet EnabledButtons() const { return enabled_; }
    void SetEnabledButtons(TtvnButtonSet buttons);
    TNavButton97* Button(TtvnNavigateBtn button) const { return buttons_[size_t(button)]; }
    bool ButtonEnabled(TtvnNavigateBtn button) const;
    const QStringList& Hints() const { return hints_; }
    void SetHints(const QStringList& hints);
    const QStringList& Captions() const { return captions_; }
    void SetCaptions(const QStringList& captions);
    TButtonDisplayMode DisplayMode() const { return displayMode_; }
    void SetDisplayMode(TButtonDisplayMode mode);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) { wordWrap_ = on; }
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool on) { opaque_ = on; }
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool on) { confirmDelete_ = on; }
    // An aligned navigator keeps the width it is given and spreads the remainder over the buttons.
    bool Aligned() const { return aligned_; }
    void SetAligned(bool on);
    // The width of a button before the remainder is spread.
    int ButtonWidth() const { return buttonWidth_; }
    // The button with the keyboard focus.
    TtvnNavigateBtn FocusedButton() const { return focused_; }
    // Repeat interval of prior and next while held (100 ms).
    int RepeatInterval = 100;

    // --- events
    std::function<void(QObject* sender, TtvnNavigateBtn button)> OnNavBtnClick;
    std::function<void(QObject* sender)> OnStateChange;
    std::function<void(QObject* sender)> OnBeforeChangeDataSource;
    std::function<void(QObject* sender)> OnAfterChangeDataSource;

    // --- operations
    // Performs a button as if pressed.
    void BtnClick(TtvnNavigateBtn button);
    // The three updates of the button states.
    void ActiveChanged();
    void DataChanged();
    void EditingChanged();
    // The pending-change buttons (Search to Cancel All), then OnStateChange.
    void UpdatePendingButtons();
    // The number the Count button shows.
    int CurrentRecordCount();
    // The filter dialog, once the Filter button made it.
    ItvnNavigatorFilterDialog* FilterDialog() const { return filterDialog_.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayoutButtons();
    int VisibleButtonCount() const;
    void ApplyTexts();
    void ApplyDisplayMode();
    void SetButtonEnabled(TtvnNavigateBtn button, bool on);
    bool HasPendingChanges();
    TDataSet* DataSet() const;
    bool InBits(TtvnNavigateBtn button) const { return enabled_.Contains(button); }

    std::unique_ptr<TNavDataLink97> link_;
    std::array<TNavButton97*, NavButtonCount> buttons_{};
    TtvnButtonSet visible_, enabled_;
    QStringList hints_, captions_;
    TButtonDisplayMode displayMode_ = dmGlyphOnly;
    bool wordWrap_ = true;
    bool opaque_ = true;
    bool confirmDelete_ = true;
    bool aligned_ = false;
    bool layingOut_ = false;
    int buttonWidth_ = 0;
    TtvnNavigateBtn focused_ = nbFirst;
    TDataSetType dataSetType_ = dsQuery;
    std::unique_ptr<ItvnNavigatorFilterDialog> filterDialog_;
};
