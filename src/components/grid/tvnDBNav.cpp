/*
 * Builds a strip of tool buttons that drive a data set and keeps each button's enabled state in
 * step with that data set. Data set events arrive through TNavDataLink97, which forwards them to
 * the navigator; ActiveChanged leads to DataChanged and EditingChanged, and these end in
 * UpdatePendingButtons, which raises OnStateChange. Presses go the other way: a click, or Space on
 * the focused button, reaches BtnClick, which checks the source and the button's state before it
 * acts on the data set. The sets visible_ and enabled_ limit what is shown and what may be
 * enabled, and the enum value of a button is its index in every table and array.
 */
#include "components/grid/tvnDBNav.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "db/datasets/tvnClientDataSet.h"
#include "db/datasets/tvnCustomClientDataset.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyle>
#include <cmath>

// Both service functions start empty, so the navigator tests them before each call; calling an
// empty std::function throws std::bad_function_call.
std::function<std::unique_ptr<ItvnNavigatorFilterDialog>(QObject*, TDataSource*)>
    TNavigatorFilterServices::CreateDialog;
std::function<bool(TDataSet*)> TNavigatorFilterServices::HasFilter;

namespace {

// Both pointers refer to string literals, so an entry owns nothing and the table can be constexpr.
struct TButtonText {
    const char* Glyph;
    const char* Text;
};
// Indexed directly by TtvnNavigateBtn, so the rows must stay in the order of the enum. A row too
// many does not compile, but a row too few does: the missing entries are filled with null
// pointers, and their buttons would get empty texts.
constexpr TButtonText kButtons[NavButtonCount] = {
    {"DBX_FIRST", "First record"},
    {"DBX_PRIOR", "Prior record"},
    {"DBX_NEXT", "Next record"},
    {"DBX_LAST", "Last record"},
    {"DBX_INSERT", "Insert record"},
    {"DBX_DELETE", "Delete record"},
    {"DBX_EDIT", "Edit record"},
    {"DBX_POST", "Post edit"},
    {"DBX_CANCEL", "Cancel edit"},
    {"DBX_COUNT", "Count current records"},
    {"DBX_SEARCH", "Search Data"},
    {"DBX_FILTER", "Filter Data"},
    {"DBX_CLEARFILTER", "Clear Filter"},
    {"DBX_LOADFILTER", "Load Filter"},
    {"DBX_CHANGED", "Changed Data"},
    {"DBX_APPLY", "Apply Changes"},
    {"DBX_REQUERY", "Requery Data"},
    {"DBX_REVERT", "Cancel Record Changes"},
    {"DBX_CANCELALL", "Cancel All"},
};

// Lower limits that LayoutButtons enforces by resizing the navigator itself: with 14 visible
// buttons it never lays out narrower than 14 * 20 = 280 pixels.
constexpr int kMinButtonWidth = 20;
constexpr int kMinButtonHeight = 18;
// A glyph button as designed: 25 pixels square (the navigator is made 25 pixels high).
constexpr int kDesignButtonWidth = 25;
constexpr int kDesignHeight = 25;

// The glyphs of the buttons the style has no picture for, drawn in the button's ink on a 16-pixel
// square: every button shows a picture, so that none falls back to its caption (the captions are
// hints-long and would run into each other).
void DrawFunnel(QPainter& painter) {
    painter.drawPolygon(QPolygonF({QPointF(2, 3), QPointF(12, 3), QPointF(8, 8), QPointF(8, 13), QPointF(6, 12),
                                   QPointF(6, 8)}));
}

// Returns a null icon for a button that has no drawing here. ApplyDisplayMode relies on this to
// fall back to the caption, so a new button without a case shows text instead of an empty face.
QIcon DrawnGlyph(TtvnNavigateBtn button, const QColor& ink) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two pen weights: the simple signs keep the 2-pixel pen, while pictures with more strokes
    // switch to the thin one so that the lines stay apart on 16 pixels.
    const QPen pen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen thin(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    switch (button) {
    case nbInsert:
        painter.drawLine(QPointF(8, 3), QPointF(8, 13));
        painter.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case nbDelete:
        painter.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case nbEdit:
        painter.drawLine(QPointF(4, 12), QPointF(12, 4));
        painter.drawLine(QPointF(3, 13), QPointF(6, 13));
        break;
    case nbPost:
        painter.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
        break;
    case nbCancel:
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case nbCount: {
        // A tally: four strokes and one across.
        painter.setPen(thin);
        for (int x = 4; x <= 10; x += 2)
            painter.drawLine(QPointF(x, 3), QPointF(x, 13));
        painter.drawLine(QPointF(2, 11), QPointF(13, 5));
        break;
    }
    case nbSearch:
        painter.drawEllipse(QRectF(2.5, 2.5, 7, 7));
        painter.drawLine(QPointF(9, 9), QPointF(13.5, 13.5));
        break;
    case nbFilter:
        painter.setPen(thin);
        DrawFunnel(painter);
        break;
    case nbClearFilter:
        painter.setPen(thin);
        DrawFunnel(painter);
        painter.drawLine(QPointF(10, 10), QPointF(14, 14));
        painter.drawLine(QPointF(14, 10), QPointF(10, 14));
        break;
    case nbLoadFilter:
        painter.setPen(thin);
        DrawFunnel(painter);
        painter.drawLine(QPointF(12, 9), QPointF(12, 14));
        painter.drawPolyline(QPolygonF({QPointF(10, 12), QPointF(12, 14), QPointF(14, 12)}));
        break;
    case nbChanged:
        // A star: the rows with changes.
        painter.setPen(thin);
        painter.drawLine(QPointF(8, 2), QPointF(8, 14));
        painter.drawLine(QPointF(3, 5), QPointF(13, 11));
        painter.drawLine(QPointF(3, 11), QPointF(13, 5));
        break;
    case nbApply:
        // Two checks: every change sent.
        painter.setPen(thin);
        painter.drawPolyline(QPolygonF({QPointF(1, 8), QPointF(4, 11), QPointF(9, 4)}));
        painter.drawPolyline(QPolygonF({QPointF(6, 10), QPointF(8, 12), QPointF(14, 4)}));
        break;
    case nbRequery:
        // A circular arrow: read again.
        painter.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
        painter.drawPolyline(QPolygonF({QPointF(10, 1.5), QPointF(11.5, 4), QPointF(8.5, 5)}));
        break;
    case nbRevert:
        // A turning-back arrow: undo this row.
        painter.drawArc(QRectF(4, 4, 9, 9), -90 * 16, 180 * 16);
        painter.drawLine(QPointF(8.5, 4), QPointF(3, 4));
        painter.drawPolyline(QPolygonF({QPointF(5, 1.5), QPointF(2.5, 4), QPointF(5, 6.5)}));
        break;
    case nbCancelAll:
        painter.setPen(thin);
        painter.drawLine(QPointF(2, 4), QPointF(8, 12));
        painter.drawLine(QPointF(8, 4), QPointF(2, 12));
        painter.drawLine(QPointF(8, 4), QPointF(14, 12));
        painter.drawLine(QPointF(14, 4), QPointF(8, 12));
        break;
    default:
        return QIcon();
    }
    return QIcon(pixmap);
}

// The glyphs the style offers for the movement buttons, drawn ones for the others.
QIcon StandardGlyph(TtvnNavigateBtn button, const QWidget* widget) {
    QStyle* style = widget->style();
    switch (button) {
    case nbFirst:
        return style->standardIcon(QStyle::SP_MediaSkipBackward);
    case nbPrior:
        return style->standardIcon(QStyle::SP_MediaSeekBackward);
    case nbNext:
        return style->standardIcon(QStyle::SP_MediaSeekForward);
    case nbLast:
        return style->standardIcon(QStyle::SP_MediaSkipForward);
    default:
        // The ink comes from the widget's palette, so the drawn glyphs match the button text
        // colour in use when the icon is made.
        return DrawnGlyph(button, widget->palette().color(QPalette::ButtonText));
    }
}

}  // namespace

// Serves as the starting value of both visible_ and enabled_. The five buttons from nbChanged to
// nbCancelAll are in neither, so a screen that wants one of them has to add it to both sets.
TtvnButtonSet DefaultNavButtons() {
    TtvnButtonSet set;
    for (int i = nbFirst; i <= nbLoadFilter; ++i)
        set.Include(TtvnNavigateBtn(i));
    return set;
}

TtvnButtonSet AllNavButtons() {
    TtvnButtonSet set;
    for (int i = 0; i < NavButtonCount; ++i)
        set.Include(TtvnNavigateBtn(i));
    return set;
}

QString NavButtonDefaultText(TtvnNavigateBtn button) { return QString::fromLatin1(kButtons[button].Text); }

QString NavButtonGlyphName(TtvnNavigateBtn button) { return QString::fromLatin1(kButtons[button].Glyph); }

QString NavRecordCountText(int count) {
    // Thousands separators, no decimals, at most seven significant digits.
    double value = count;
    // The number of digits before the decimal point. Zero is handled apart because its logarithm
    // is minus infinity.
    double magnitude = value == 0 ? 0 : std::floor(std::log10(std::fabs(value))) + 1;
    if (magnitude > 7) {
        // Rounds to seven significant digits. For 12345678 the magnitude is 8 and the scale 10, so
        // 1234567.8 rounds to 1234568 and the text becomes "12,345,680 records".
        double scale = std::pow(10.0, magnitude - 7);
        value = std::round(value / scale) * scale;
    }
    qint64 whole = qint64(std::llround(value));
    bool negative = whole < 0;
    QString digits = QString::number(negative ? -whole : whole);
    // Works from the right, so an inserted comma does not shift the positions still to come. The
    // test i > 0 prevents a leading comma: "123456" gets one at 3 and the loop stops at 0.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + digits + QStringLiteral(" records");
}

// The button itself takes no keyboard focus; the navigator takes it for the whole strip and tracks
// the current button in focused_. With auto-repeat, Qt emits clicked again on each repeat, so
// holding Prior or Next runs BtnClick once per step.
TNavButton97::TNavButton97(TtvnNavigateBtn index, QWidget* parent) : QToolButton(parent), index_(index) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(NavButtonGlyphName(index));
    if (index == nbPrior || index == nbNext) {
        setAutoRepeat(true);
        setAutoRepeatDelay(350);
        setAutoRepeatInterval(100);
    }
}

// The link holds no state of its own beyond the navigator pointer; each notification is passed to
// the update that recomputes the buttons it can affect.
void TNavDataLink97::ActiveChanged() { navigator_->ActiveChanged(); }
void TNavDataLink97::DataSetChanged() { navigator_->DataChanged(); }
void TNavDataLink97::EditingChanged() { navigator_->EditingChanged(); }

TtvnDBNavigator::TtvnDBNavigator(QWidget* parent)
    : QWidget(parent), link_(std::make_unique<TNavDataLink97>(this)), visible_(DefaultNavButtons()),
      enabled_(DefaultNavButtons()) {
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < NavButtonCount; ++i) {
        auto button = TtvnNavigateBtn(i);
        buttons_[size_t(i)] = new TNavButton97(button, this);
        // Exceptions must not escape into Qt's event loop, so they end here: EAbort silently,
        // other standard exceptions in a message box. The EAbort handler has to stay first. Code
        // that calls BtnClick directly gets no such handling and must expect the exception itself.
        connect(buttons_[size_t(i)], &QToolButton::clicked, this, [this, button] {
            try {
                BtnClick(button);
            } catch (const EAbort&) {
            } catch (const std::exception& e) {
                MessageDlg(ExceptionMessage(e), mtError, mbOK);
            }
        });
    }
    ApplyTexts();
    ApplyDisplayMode();
    // With a fixed policy a layout gives the navigator exactly its sizeHint, which is why
    // SetVisibleButtons has to call updateGeometry when the number of buttons changes.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(480, 25);
    ActiveChanged();
}

// Unbinds while all members still exist, so a notification caused by the unbinding would still
// find the buttons and sets in place.
TtvnDBNavigator::~TtvnDBNavigator() { link_->SetDataSource(nullptr); }

TDataSet* TtvnDBNavigator::DataSet() const { return link_->DataSet(); }

// OnBeforeChangeDataSource still sees the old source, OnAfterChangeDataSource the new one with the
// buttons already refreshed. An existing filter dialog is moved along, because it is made only
// once and would otherwise stay on the old source.
void TtvnDBNavigator::SetDataSource(TDataSource* source) {
    if (OnBeforeChangeDataSource)
        OnBeforeChangeDataSource(this);
    link_->SetDataSource(source);
    ActiveChanged();
    if (filterDialog_)
        filterDialog_->SetDataSource(source);
    if (OnAfterChangeDataSource)
        OnAfterChangeDataSource(this);
    // Falls back to dsQuery when there is no source or no data set. Classification comes last: if
    // it raises, the link, the buttons and the filter dialog are already on the new source.
    dataSetType_ = dsQuery;
    if (source && source->DataSet())
        dataSetType_ = ClassifyTvnDataSet(source->DataSet());
}

// --- buttons and their texts

void TtvnDBNavigator::SetVisibleButtons(TtvnButtonSet buttons) {
    visible_ = buttons;
    for (int i = 0; i < NavButtonCount; ++i)
        buttons_[size_t(i)]->setVisible(visible_.Contains(TtvnNavigateBtn(i)));
    updateGeometry();
    LayoutButtons();
    update();
}

void TtvnDBNavigator::SetEnabledButtons(TtvnButtonSet buttons) {
    enabled_ = buttons;
    for (int i = 0; i < NavButtonCount; ++i)
        buttons_[size_t(i)]->setEnabled(enabled_.Contains(TtvnNavigateBtn(i)));
    update();
}

// Qt also reports a button as disabled while the navigator or one of its parents is disabled, so
// BtnClick and the Space key are blocked then too.
bool TtvnDBNavigator::ButtonEnabled(TtvnNavigateBtn button) const { return Button(button)->isEnabled(); }

void TtvnDBNavigator::SetButtonEnabled(TtvnNavigateBtn button, bool on) { Button(button)->setEnabled(on); }

void TtvnDBNavigator::SetHints(const QStringList& hints) {
    hints_ = hints;
    ApplyTexts();
}

void TtvnDBNavigator::SetCaptions(const QStringList& captions) {
    captions_ = captions;
    ApplyTexts();
}

void TtvnDBNavigator::ApplyTexts() {
    for (int i = 0; i < NavButtonCount; ++i) {
        auto button = TtvnNavigateBtn(i);
        QString text = NavButtonDefaultText(button);
        QString caption = text;
        // An empty or missing caption means the default text. For hints an empty string counts as
        // given and leaves the button without a tooltip.
        if (i < captions_.size() && !captions_[i].isEmpty())
            caption = captions_[i];
        QString hint = text;
        // A short hint list is filled up in place, so Hints() returns one entry per button
        // afterwards: setting a single hint gives 19 entries, 18 of them defaults. The appended
        // entry lands at index i because the loop runs in order and has filled all the earlier
        // positions.
        if (i < hints_.size())
            hint = hints_[i];
        else
            hints_.append(text);
        buttons_[size_t(i)]->setText(caption);
        buttons_[size_t(i)]->setToolTip(hint);
    }
}

void TtvnDBNavigator::SetDisplayMode(TButtonDisplayMode mode) {
    displayMode_ = mode;
    ApplyDisplayMode();
}

void TtvnDBNavigator::ApplyDisplayMode() {
    for (int i = 0; i < NavButtonCount; ++i) {
        TNavButton97* b = buttons_[size_t(i)];
        // A null glyph forces the caption in every display mode, so no button is ever blank.
        QIcon glyph = StandardGlyph(TtvnNavigateBtn(i), this);
        b->setIcon(glyph);
        Qt::ToolButtonStyle buttonStyle = Qt::ToolButtonTextOnly;
        if (displayMode_ == dmBoth)
            buttonStyle = glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon;
        else if (displayMode_ == dmGlyphOnly)
            buttonStyle = glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly;
        b->setToolButtonStyle(buttonStyle);
    }
}

// --- layout

int TtvnDBNavigator::VisibleButtonCount() const {
    int n = 0;
    for (int i = 0; i < NavButtonCount; ++i)
        if (visible_.Contains(TtvnNavigateBtn(i)))
            ++n;
    // At least 1 even when nothing is visible, because LayoutButtons divides by this number.
    return qMax(n, 1);
}

// A layout gives the navigator room for its visible buttons at the height it was designed with, so
// that it neither collapses to nothing nor spreads its buttons over a whole row.
QSize TtvnDBNavigator::sizeHint() const {
    // The default 14 buttons give 14 * 25 = 350 pixels; the minimum hint gives 280.
    const int buttonWidth = qMax(kMinButtonWidth, kDesignButtonWidth);
    return {VisibleButtonCount() * buttonWidth, kDesignHeight};
}

QSize TtvnDBNavigator::minimumSizeHint() const { return {VisibleButtonCount() * kMinButtonWidth, kDesignHeight}; }

void TtvnDBNavigator::SetAligned(bool on) {
    aligned_ = on;
    LayoutButtons();
}

void TtvnDBNavigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutButtons();
}

void TtvnDBNavigator::LayoutButtons() {
    // The resize below can deliver a resizeEvent, which calls this method again; the flag ends
    // that inner call before it lays out with half-updated values.
    if (layingOut_)
        return;
    layingOut_ = true;
    const int n = VisibleButtonCount();
    int w = qMax(width(), n * kMinButtonWidth);
    int h = qMax(height(), kMinButtonHeight);
    // Whole-pixel division leaves a remainder. An unaligned navigator shrinks to fit: 480 pixels
    // with 14 buttons give 34 each, and the width becomes 476. An aligned one keeps 480 and has 4
    // pixels to spread.
    buttonWidth_ = w / n;
    if (!aligned_)
        w = n * buttonWidth_;
    if (w != width() || h != height())
        resize(w, h);
    int remainder = w - buttonWidth_ * n;
    // Spreads the remainder evenly instead of giving it all to the first buttons. With n = 14 and
    // remainder 4 the counter starts at 7 and drops by 4 per button; each time it falls below zero
    // it regains 14 and that button gets one extra pixel. This widens the 2nd, 6th, 9th and 13th
    // buttons, and 14 * 34 + 4 fills the 480 pixels.
    int counter = n / 2;
    int x = 0;
    for (int i = 0; i < NavButtonCount; ++i) {
        TNavButton97* b = buttons_[size_t(i)];
        if (!visible_.Contains(TtvnNavigateBtn(i))) {
            // Parks the button beyond the right edge, where the navigator clips it. The
            // constructor does not hide any button, so until SetVisibleButtons is called this
            // alone keeps the non-default buttons out of sight.
            b->setGeometry(w + 1, 0, buttonWidth_, h);
            continue;
        }
        int bw = buttonWidth_;
        if (remainder > 0) {
            counter -= remainder;
            if (counter < 0) {
                counter += n;
                ++bw;
            }
        }
        b->setGeometry(x, 0, bw, h);
        x += bw;
    }
    layingOut_ = false;
}

// --- enabling

bool TtvnDBNavigator::HasPendingChanges() {
    // The cast gives null for no data set as well as for one of another class, so both count as
    // having no pending changes.
    auto* client = dynamic_cast<TtvnClientDataSet*>(DataSet());
    return client && client->Active() && client->AnyChanged();
}

void TtvnDBNavigator::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActiveChanged switches off each button individually when the navigator is disabled. Enabling
    // the navigator alone would not bring them back, so their states are recomputed here.
    if (event->type() == QEvent::EnabledChange)
        ActiveChanged();
}

// With an active data set EditingChanged runs twice, once through DataChanged, so an OnStateChange
// handler must cope with repeated calls. Without one, every button is disabled and OnStateChange
// is not raised.
void TtvnDBNavigator::ActiveChanged() {
    if (isEnabled() && link_->Active()) {
        DataChanged();
        EditingChanged();
        return;
    }
    for (int i = 0; i < NavButtonCount; ++i)
        SetButtonEnabled(TtvnNavigateBtn(i), false);
}

void TtvnDBNavigator::DataChanged() {
    TDataSet* ds = DataSet();
    // Includes the null test, so the Bof and Eof calls below are reached only with a data set.
    bool active = isEnabled() && link_->Active() && ds;
    bool upEnable = active && !ds->Bof();
    bool downEnable = active && !ds->Eof();
    SetButtonEnabled(nbFirst, upEnable && InBits(nbFirst));
    SetButtonEnabled(nbPrior, upEnable && InBits(nbPrior));
    SetButtonEnabled(nbNext, downEnable && InBits(nbNext));
    SetButtonEnabled(nbLast, downEnable && InBits(nbLast));
    // Moving to another record also affects buttons outside the movement group, for example
    // Revert, which depends on the current record's update status.
    EditingChanged();
}

void TtvnDBNavigator::EditingChanged() {
    TDataSet* ds = DataSet();
    bool active = link_->Active() && ds;
    // False without a data set, which lets the lines below use it as their only guard. Edit needs
    // editing to be off, Post and Cancel need it on, so Edit is never enabled together with those
    // two.
    bool canModify = isEnabled() && active && ds->CanModify();
    bool editing = link_->Editing();
    SetButtonEnabled(nbCount, active && InBits(nbCount));
    SetButtonEnabled(nbDelete, InBits(nbDelete) && active && canModify && !ds->IsEmpty());
    SetButtonEnabled(nbInsert, InBits(nbInsert) && active && canModify);
    SetButtonEnabled(nbEdit, canModify && !editing && InBits(nbEdit));
    SetButtonEnabled(nbPost, canModify && editing && InBits(nbPost));
    SetButtonEnabled(nbCancel, canModify && editing && InBits(nbCancel));
    UpdatePendingButtons();
    // Comes after the general rules because these switches can only take a permission away; run
    // earlier, they would be overwritten.
    if (auto* own = dynamic_cast<TtvnCustomClientDataset*>(ds)) {
        if (!own->AllowDeletes())
            SetButtonEnabled(nbDelete, false);
        if (!own->AllowInserts())
            SetButtonEnabled(nbInsert, false);
        if (!own->AllowUpdates())
            SetButtonEnabled(nbEdit, false);
    }
}

void TtvnDBNavigator::UpdatePendingButtons() {
    TDataSet* ds = DataSet();
    bool active = link_->Active() && ds;
    auto* client = dynamic_cast<TtvnClientDataSet*>(ds);
    bool pending = HasPendingChanges();
    // Tests that the function is installed and the data set exists before asking; without a filter
    // manager no data set counts as filtered.
    bool filtered = TNavigatorFilterServices::HasFilter && ds && TNavigatorFilterServices::HasFilter(ds);
    // Search and Filter are blocked while changes are pending and become available again once
    // these are applied or cancelled.
    SetButtonEnabled(nbSearch, InBits(nbSearch) && !pending);
    SetButtonEnabled(nbFilter, InBits(nbFilter) && !pending);
    SetButtonEnabled(nbClearFilter, InBits(nbFilter) && !pending && filtered);
    SetButtonEnabled(nbLoadFilter, false);
    // Offered only for a client data set without a master source. The button stays enabled while
    // the changed rows are shown, so a second press can switch back; Apply is off during that
    // time.
    SetButtonEnabled(nbChanged, client && InBits(nbChanged) && !client->MasterSource() && pending);
    SetButtonEnabled(nbRequery, active && InBits(nbRequery));
    SetButtonEnabled(nbApply, client && InBits(nbApply) && pending && !client->ShowingChanged());
    // Needs more than a pending change somewhere: the current record itself must be changed.
    // Cancel All asks only for a pending change in the data set.
    SetButtonEnabled(nbRevert, client && pending && client->UpdateStatus() != usUnmodified && InBits(nbRevert));
    SetButtonEnabled(nbCancelAll, client && pending && InBits(nbCancelAll));
    if (OnStateChange)
        OnStateChange(this);
}

// --- pressing

int TtvnDBNavigator::CurrentRecordCount() {
    TDataSet* ds = DataSet();
    // A filter, or the view of changed rows, narrows what is shown, so the data set's own count is
    // used then; otherwise GetSQLRecordCount supplies the number.
    if (auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(ds))
        return sql->Filtered() ? sql->RecordCount() : sql->GetSQLRecordCount();
    if (auto* client = dynamic_cast<TtvnClientDataSet*>(ds))
        return client->Filtered() || client->ShowingChanged() ? client->RecordCount() : client->GetSQLRecordCount();
    // Only a direct caller can get here without a data set, since BtnClick returns before
    // counting. The type is the one remembered from the last SetDataSource.
    if (!ds && dataSetType_ == dstvnCustomSQLDataset)
        DatabaseError(QStringLiteral("DataSet in tTVNDBNavigator is not assigned"));
    return ds ? ds->RecordCount() : 0;
}

// OnNavBtnClick is raised first, even for a disabled button or without data. Source and data set
// are read only afterwards, so a handler that rebinds the navigator or changes a button's state
// decides what the press then acts on.
void TtvnDBNavigator::BtnClick(TtvnNavigateBtn button) {
    if (OnNavBtnClick)
        OnNavBtnClick(this, button);
    TDataSource* source = DataSource();
    TDataSet* ds = DataSet();
    if (!source || !ds || source->State() == dsInactive || !ButtonEnabled(button))
        return;
    // Null for other data set classes; the client-only cases then change no data and only refresh
    // the buttons.
    auto* client = dynamic_cast<TtvnClientDataSet*>(ds);
    switch (button) {
    case nbFirst:
        ds->First();
        break;
    case nbPrior:
        ds->Prior();
        break;
    case nbNext:
        ds->Next();
        break;
    case nbLast:
        ds->Last();
        break;
    case nbInsert:
        ds->Insert();
        break;
    case nbDelete:
        // With confirmation off the left side decides alone and no dialog appears.
        if (!confirmDelete_ || MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, mbOKCancel) == mrOk)
            ds->Delete();
        break;
    case nbEdit:
        ds->Edit();
        break;
    case nbPost:
        ds->Post();
        break;
    case nbCancel:
        ds->Cancel();
        break;
    case nbCount:
        ShowMessage(NavRecordCountText(CurrentRecordCount()));
        break;
    // No built-in action: for these buttons a press amounts to the OnNavBtnClick call made above.
    case nbSearch:
    case nbLoadFilter:
        break;
    case nbFilter:
        // Made on the first press and reused afterwards.
        if (!filterDialog_ && TNavigatorFilterServices::CreateDialog)
            filterDialog_ = TNavigatorFilterServices::CreateDialog(parent() ? parent() : this, source);
        UpdatePendingButtons();
        if (filterDialog_)
            filterDialog_->Execute();
        break;
    case nbClearFilter:
        if (filterDialog_)
            filterDialog_->ClearFilter();
        UpdatePendingButtons();
        break;
    case nbChanged:
        if (client) {
            // Works as a toggle, with the data set itself remembering which view is showing.
            if (client->ShowingChanged())
                client->CancelShowChanged();
            else
                client->ShowChangedRecords();
        }
        EditingChanged();
        break;
    case nbApply:
        if (client)
            client->ApplyAllChanges(-1);
        EditingChanged();
        break;
    case nbRequery:
        ds->Refresh();
        EditingChanged();
        break;
    case nbRevert:
        if (client)
            client->RevertRecord();
        EditingChanged();
        break;
    case nbCancelAll:
        if (client)
            client->CancelAllChanges(true);
        EditingChanged();
        break;
    }
}

// --- keyboard

void TtvnDBNavigator::keyPressEvent(QKeyEvent* event) {
    // Moves focused_ to the next visible button in the given direction. At either end it stays
    // where it is instead of wrapping: from nbLoadFilter with the default buttons, Right passes 14
    // to 18, reaches 19 and changes nothing. The range test comes before the set lookup so that no
    // value outside the enum is looked up.
    auto step = [this](int direction) {
        int i = int(focused_) + direction;
        while (i >= 0 && i < NavButtonCount && !visible_.Contains(TtvnNavigateBtn(i)))
            i += direction;
        if (i >= 0 && i < NavButtonCount) {
            focused_ = TtvnNavigateBtn(i);
            update();
        }
    };
    switch (event->key()) {
    case Qt::Key_Left:
        step(-1);
        break;
    case Qt::Key_Right:
        step(1);
        break;
    case Qt::Key_Space:
        // Uses click() rather than BtnClick, so a key press passes through the same exception
        // handling as the mouse.
        if (ButtonEnabled(focused_))
            Button(focused_)->click();
        break;
    default:
        // Other keys go to the base class and return before accept(), so the parent can still
        // handle them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
