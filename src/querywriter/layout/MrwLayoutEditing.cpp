// Working on the layout with the mouse and keys: selecting, rubber-band selection, moving and
// resizing objects (with optional grid), dragging band lines and guides, snapping to guides, the
// operations over all objects, the stacking order, the pop-up menu and the private clipboard.
#include "querywriter/layout/MrwLayout.h"

#include "framework/scaling/DPIUtil.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <algorithm>

namespace {
// Both ends count as inside, and a reversed range matches nothing. Snap relies on this: InRange(g
// - end, 0, 5) holds only when the guide lies 0 to 5 pixels past the edge, and not when it lies
// before it.
bool InRange(int v, int from, int to) { return v >= from && v <= to; }
}  // namespace

// The list works as a toggle: a rectangle equal to one already shown removes it, otherwise it is
// added. Callers must therefore pass exactly the rectangle they drew before in order to erase it,
// which is why the drag code calls this before it changes rect_ and again afterwards.
void TMrwLayout::DrawFocusRect(const QRect& rect) {
    const QRect r = rect.normalized();
    const auto it = std::find(focusRects_.begin(), focusRects_.end(), r);
    if (it != focusRects_.end()) focusRects_.erase(it);
    else focusRects_.push_back(r);
    PagePaintBox()->update();
}

// --- mouse

void TMrwLayout::PageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point) {
    // The right button leaves isMouseDown_, pressed_ and the selection alone, so the menu acts on
    // whatever was selected before, and the matching release returns early in PageMouseUp.
    if (button == Qt::RightButton) {
        ShowPopup(point);
        return;
    }
    isMouseDown_ = true;
    const bool shift = modifiers & Qt::ShiftModifier;
    TMrwItem* sender = ItemAt(point);
    pressed_ = sender;
    auto* object = sender && sender->Kind() == TMrwItem::kindObject ? static_cast<TMrwControl*>(sender) : nullptr;
    // A press on the bare page clears the selection even with Shift held. With Shift, or with a
    // size handle armed by the last hover, a press on an item keeps the selection, because the
    // branches further down need it.
    if (!object || action_ != mrwLayoutNone || shift) {
        if (!sender) ScanControls(mrwScanSelectNone);
    } else if (selectedCount_ > 0 && !object->IsSelected()) {
        // A plain press on an unselected object drops the old selection first. selectedCount_ is
        // then 0, so the last branch of this method makes the object the single selection and
        // starts dragging it.
        ScanControls(mrwScanSelectNone);
    }
    if (action_ == mrwLayoutNone && !sender) {
        action_ = mrwLayoutFrame;
        startMouse_ = point;
        // The rubber band starts empty and is drawn at once, so that the first PageMouseMove has a
        // rectangle to erase.
        rect_ = QRect(point, QSize(0, 0));
        DrawFocusRect(rect_);
        return;
    }
    if (!sender) return;
    if (sender->Kind() == TMrwItem::kindSection) {
        action_ = mrwLayoutMoveSection;
        startMouse_.setY(point.y());
        rect_ = QRect(0, point.y(), PixelWidth(), 2);
        DrawFocusRect(rect_);
        int slot = -1;
        for (int i = 0; i < 29; ++i)
            if (Sections[size_t(i)].Section == sender) slot = i;
        // Finds the lowest position the band may be dragged up to. It starts from the nearest used
        // band in a lower slot, or 0 when there is none, and is pushed down by the lowest object
        // or guide that fits wholly between the two bands. With that band at 100, an object at Top
        // 110 with Height 18 and the dragged band at 200, the limit is 128 + 2 = 130.
        int line = 0;
        for (int i = slot - 1; i >= 0; --i)
            if (Sections[size_t(i)].Section) { line = Sections[size_t(i)].Section->Top; break; }
        sectionMin_ = line;
        for (const auto& item : items_)
            if (item->Kind() != TMrwItem::kindSection && item->Top >= line && item->Top + item->Height <= sender->Top)
                sectionMin_ = std::max(sectionMin_, item->Top + item->Height);
        sectionMin_ += 2;
        return;
    }
    if (sender->Kind() == TMrwItem::kindGuide) {
        action_ = mrwLayoutMoveGuide;
        // A guide is dragged as a strip 2 pixels thick across the whole page. Only the coordinate
        // across the guide matters, and PageMouseUp reads it back from rect_.
        rect_ = static_cast<TMrwGuide*>(sender)->Mode == mrwGuideHorizontal ? QRect(0, point.y(), PixelWidth(), 2)
                                                                            : QRect(point.x(), 0, 2, PixelHeight());
        DrawFocusRect(rect_);
        return;
    }
    // The bare page, bands and guides have all returned above, so object is set from here on.
    if (object->IsLabelOrMemo() && OnFontChange) OnFontChange(*object);
    // Depends on the order of TMrwLayoutAction: every size action stands at or after
    // mrwLayoutSizeTopLeft. A new action that does not resize must be declared before it.
    if (action_ >= mrwLayoutSizeTopLeft) {
        rect_ = object->Bounds();
        DrawFocusRect(rect_);
        return;
    }
    const auto startSingle = [&] {
        action_ = mrwLayoutMoveSingle;
        rect_ = object->Bounds();
        DrawFocusRect(rect_);
        // Remembers where inside the object it was grabbed, so it does not jump to the pointer. An
        // object at (50, 40) pressed at (57, 45) gives (7, 5), and moving to (100, 80) puts its
        // corner at (93, 75).
        offsetMouse_ = point - rect_.topLeft();
    };
    if (object->Selected() == mrwSelectedSingle) {
        startSingle();
    } else if (object->Selected() == mrwSelectedMultiple) {
        // Shift takes an object out of a group. When one object is left it becomes the single
        // selection again, since PageMouseMove offers size handles only for mrwSelectedSingle.
        if (shift || selectedCount_ == 1) {
            object->SetSelected(mrwSelectedNone);
            --selectedCount_;
            if (selectedCount_ == 1) ScanControls(mrwScanChangeToSingle);
        } else {
            action_ = mrwLayoutMoveMultiple;
            startMouse_ = point;
            // The offset must be zero before the outlines are first drawn: they then lie exactly
            // on the objects, and the next move erases them with this same offset.
            offsetMouse_ = QPoint(0, 0);
            ScanControls(mrwScanMoveRectangle);
        }
    } else if (selectedCount_ > 0) {
        // Reached with an unselected object while others stay selected, as on a Shift press. The
        // object joins the group, but no drag begins.
        AddToSelection(*object);
    } else {
        object->SetSelected(mrwSelectedSingle);
        selectedCount_ = 1;
        startSingle();
    }
}

void TMrwLayout::PageMouseMove(QPoint point) {
    QString section;
    // Names the section under the pointer. A band closes the section above it, so the match is the
    // first used slot whose band is at or below the pointer while the previous band is at or above
    // it. With bands at 80 and 200, y = 120 gives the second one. Below the last band, or while a
    // band is being dragged, the label is empty. This needs the slots to run in the same order as
    // the bands on the page.
    if (!(isMouseDown_ && action_ == mrwLayoutMoveSection)) {
        int previous = 0;
        for (int i = 0; i < 29; ++i) {
            const TMrwSection* band = Sections[size_t(i)].Section;
            if (!band) continue;
            if (band->Top >= point.y() && previous <= point.y()) {
                section = GetSectionDesc(i);
                break;
            }
            previous = band->Top;
        }
    }
    MessageLabel()->setText(section);
    XLabel()->setText(QStringLiteral("X: %1").arg(point.x()));
    YLabel()->setText(QStringLiteral("Y: %1").arg(point.y()));

    if (isMouseDown_) {
        if (action_ != mrwLayoutMoveSection && grid_ != mrwGridNone) {
            const int step = grid_ == mrwGridTwoByTwo ? 2 : grid_ == mrwGridFourByFour ? 4 : 8;
            // The grid counts in the pressed item's own coordinates.
            const QPoint origin = pressed_ ? QPoint(pressed_->Left, pressed_->Top) : QPoint();
            // Rounds towards the pressed item's corner, which stays put during the drag because
            // only rect_ changes. With a step of 4, a corner at (50, 40) and the pointer at (61,
            // 47), local is (11, 7), becomes (8, 4), and the point used is (58, 44). Without a
            // pressed item, as with the rubber band, the grid counts from the page's corner.
            QPoint local = point - origin;
            local -= QPoint(local.x() % step, local.y() % step);
            point = local + origin;
        }
        switch (action_) {
        case mrwLayoutFrame:
            DrawFocusRect(rect_);
            rect_ = QRect(startMouse_, point).normalized();
            DrawFocusRect(rect_);
            break;
        case mrwLayoutMoveSingle:
            DrawFocusRect(rect_);
            rect_.moveTopLeft(point - offsetMouse_);
            DrawFocusRect(rect_);
            break;
        case mrwLayoutMoveMultiple:
            // The first scan erases the outlines at the old offset and the second draws them at
            // the new one, so offsetMouse_ may change only between the two. The objects themselves
            // stay in place until the release.
            ScanControls(mrwScanMoveRectangle);
            offsetMouse_ = point - startMouse_;
            ScanControls(mrwScanMoveRectangle);
            break;
        case mrwLayoutMoveSection:
            // Above the limit worked out on the press, the line simply stays at its last allowed
            // position, and that is where a release drops the band.
            if (point.y() > sectionMin_) {
                DrawFocusRect(rect_);
                rect_ = QRect(0, point.y(), PixelWidth(), 2);
                DrawFocusRect(rect_);
            }
            break;
        case mrwLayoutMoveGuide:
            DrawFocusRect(rect_);
            if (pressed_ && static_cast<TMrwGuide*>(pressed_)->Mode == mrwGuideHorizontal)
                rect_ = QRect(0, point.y(), PixelWidth(), 2);
            else
                rect_ = QRect(point.x(), 0, 2, PixelHeight());
            DrawFocusRect(rect_);
            break;
        case mrwLayoutNone:
        case mrwLayoutPlace: break;
        default: {
            DrawFocusRect(rect_);
            // Edges as exclusive coordinates: right = left + width.
            int l = rect_.left(), t = rect_.top(), r = rect_.left() + rect_.width(), b = rect_.top() + rect_.height();
            // Each handle moves only its own edges and leaves the others as they were in rect_.
            // The object keeps its old bounds until PageMouseUp.
            switch (action_) {
            case mrwLayoutSizeTopLeft: t = point.y(); l = point.x(); break;
            case mrwLayoutSizeTopRight: t = point.y(); r = point.x(); break;
            case mrwLayoutSizeBottomLeft: b = point.y(); l = point.x(); break;
            case mrwLayoutSizeBottomRight: b = point.y(); r = point.x(); break;
            case mrwLayoutSizeTop: t = point.y(); break;
            case mrwLayoutSizeLeft: l = point.x(); break;
            case mrwLayoutSizeBottom: b = point.y(); break;
            case mrwLayoutSizeRight: r = point.x(); break;
            default: break;
            }
            if (r != 0) {
                // The minimum size is held by moving the right and bottom edges, even when the
                // left or top one is dragged. Pulling the left edge to 200 past a right edge at
                // 150 gives a right edge of 210, so the outline is pushed along instead of turning
                // inside out.
                if (r - l < 10) r = l + 10;
                if (b - t < 10) b = t + 10;
            }
            rect_ = QRect(l, t, r - l, b - t);
            DrawFocusRect(rect_);
            break;
        }
        }
        return;
    }

    TMrwItem* under = ItemAt(point);
    auto* object = under && under->Kind() == TMrwItem::kindObject ? static_cast<TMrwControl*>(under) : nullptr;
    // With no button down, action_ only says which handle the pointer is over. It is worked out
    // afresh on each move, and the next PageMouseDown reads it to choose between resizing and
    // moving.
    action_ = mrwLayoutNone;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    // Only a single selection has handles, and they reach 4 pixels outside the object.
    if (object && object->Selected() == mrwSelectedSingle && object->Bounds().adjusted(-4, -4, 4, 4).contains(point)) {
        const int left = object->Left, top = object->Top, right = left + object->Width, bottom = top + object->Height;
        const int midH = object->Height / 2, midW = object->Width / 2;
        const int x = point.x(), y = point.y();
        struct {
            bool hit;
            TMrwLayoutAction action;
            Qt::CursorShape cursor;
        } const handles[] = {
            {InRange(x, left - 4, left + 4) && InRange(y, top - 4, top + 4), mrwLayoutSizeTopLeft, Qt::SizeFDiagCursor},
            {InRange(x, right - 4, right + 4) && InRange(y, top - 4, top + 4), mrwLayoutSizeTopRight, Qt::SizeBDiagCursor},
            {InRange(x, left - 4, left + 4) && InRange(y, bottom - 4, bottom + 4), mrwLayoutSizeBottomLeft, Qt::SizeBDiagCursor},
            {InRange(x, right - 4, right + 4) && InRange(y, bottom - 4, bottom + 4), mrwLayoutSizeBottomRight, Qt::SizeFDiagCursor},
            {InRange(x, left - 4, left + 4) && InRange(y, top + midH - 6, top + midH + 6), mrwLayoutSizeLeft, Qt::SizeHorCursor},
            {InRange(x, right - 4, right + 4) && InRange(y, top + midH - 6, top + midH + 6), mrwLayoutSizeRight, Qt::SizeHorCursor},
            {InRange(x, left + midW - 6, left + midW + 6) && InRange(y, top - 4, top + 1), mrwLayoutSizeTop, Qt::SizeVerCursor},
            {InRange(x, left + midW - 6, left + midW + 6) && InRange(y, bottom - 4, bottom + 4), mrwLayoutSizeBottom, Qt::SizeVerCursor},
        };
        // The first hit wins and the corners come first in the table, so on small objects, where
        // the zones overlap, a corner beats an edge. With a height of 10 the left zone covers top
        // - 1 to top + 11 and would otherwise hide much of both corners.
        for (const auto& h : handles)
            if (h.hit) {
                action_ = h.action;
                cursor = h.cursor;
                break;
            }
    }
    SetPageCursor(QCursor(cursor));
}

// The release point is not used: the result comes from rect_ or offsetMouse_ as the last move left
// them, with grid and limits already applied.
void TMrwLayout::PageMouseUp(QPoint) {
    if (!isMouseDown_) return;
    auto* object = pressed_ && pressed_->Kind() == TMrwItem::kindObject ? static_cast<TMrwControl*>(pressed_) : nullptr;
    switch (action_) {
    case mrwLayoutFrame:
        DrawFocusRect(rect_);
        // Only objects lying wholly inside the frame are selected. The scan reads rect_, so it
        // must run before another drag changes it.
        ScanControls(mrwScanSelectFrame);
        break;
    case mrwLayoutMoveSingle:
        DrawFocusRect(rect_);
        if (object) {
            object->Left = rect_.left();
            object->Top = rect_.top();
            if (object->IsLabelOrMemo()) {
                const int i = IndexOf(object);
                // Moves a label or memo to the end of items_, so that it is painted last and hit
                // first. With items a, L, b, c and L at index 1, the order becomes a, b, c, L. A
                // plain click without movement does this too.
                std::rotate(items_.begin() + i, items_.begin() + i + 1, items_.end());
            }
            object->Invalidate();
        }
        ModifyReport();
        Snap();
        break;
    case mrwLayoutMoveMultiple:
        // The outlines must be erased before the objects move, because they are computed from the
        // objects' bounds plus offsetMouse_. mrwScanMoveControls then applies that offset and
        // calls ModifyReport itself.
        ScanControls(mrwScanMoveRectangle);
        ScanControls(mrwScanMoveControls);
        Snap();
        break;
    case mrwLayoutMoveSection:
        DrawFocusRect(rect_);
        // Shifts the band together with everything at or below it, so later sections keep their
        // heights. A band at 200 dropped at 230 moves those items down by 30.
        if (pressed_) MoveSections(pressed_->Top, rect_.top());
        RefreshFrame();
        break;
    case mrwLayoutMoveGuide: {
        DrawFocusRect(rect_);
        auto* guide = static_cast<TMrwGuide*>(pressed_);
        const int at = guide->Mode == mrwGuideHorizontal ? rect_.top() : rect_.left();
        // Dragging a guide to the top or left edge of the page, or beyond it, removes it.
        if (at > 0) {
            (guide->Mode == mrwGuideHorizontal ? guide->Top : guide->Left) = at;
            guide->Invalidate();
        } else {
            FreeItem(guide);
        }
        ModifyReport();
        break;
    }
    case mrwLayoutNone:
    case mrwLayoutPlace: break;
    default:
        DrawFocusRect(rect_);
        if (object) object->SetBounds(rect_);
        ModifyReport();
        isMouseDown_ = false;
        return;  // the handle stays armed for the next press
    }
    isMouseDown_ = false;
    action_ = mrwLayoutNone;
}

QString TMrwLayout::PlaceFromButton(const QString& tool, int left, int top) {
    // Sizes are given for 96 pixels per inch and scaled to the page's zoom in whole pixels: at 144
    // a label of 18 by 130 becomes 27 by 195.
    const auto at = [](int v) { return v * ZoomPixelsPerInch / 96; };
    const bool show = ShowCheckNameError;
    // Switched off while placing, because the fixed base names clash as soon as a tool is used
    // twice. The caller's setting is put back before the return.
    ShowCheckNameError = false;
    QString placed;
    const struct {
        const char* tool;
        const char* name;
        const char* caption;
    } labels[] = {{"Label", "Label", ""},         {"Date", "Date", "@Date"},
                  {"Time", "Time", "@Time"},        {"Page Number", "PageNo", "@PageNo"},
                  {"Page Count", "PageCount", "@PageCount"}};
    bool done = false;
    for (const auto& l : labels)
        if (tool == QLatin1String(l.tool)) {
            placed = PlaceLabel(QString::fromLatin1(l.name), QString::fromLatin1(l.caption), left, top, at(18), at(130));
            done = true;
        }
    // The empty branch keeps a tool found in the table out of the chain below. A tool named in
    // neither place leaves placed empty.
    if (done) {
    } else if (tool == u"Memo") {
        placed = PlaceMemo(QStringLiteral("Memo"), QStringList(), left, top, at(100), at(200));
    } else if (tool == u"Rectangle") {
        placed = PlaceRectangle(QStringLiteral("Rectangle"), left, top, at(80), at(180));
    } else if (tool == u"Circle") {
        placed = PlaceCircle(QStringLiteral("Circle"), left, top, at(80), at(80));
    } else if (tool == u"Horizontal Line") {
        placed = PlaceLine(QStringLiteral("Horizontal Line"), left, top, at(14), at(300));
    } else if (tool == u"Vertical Line") {
        placed = PlaceLine(QStringLiteral("Vertical Line"), left, top, at(300), at(14));
    } else if (tool == u"Image") {
        placed = PlaceImage(QStringLiteral("Image"), QString(), left, top, at(118), at(180));
    }
    ShowCheckNameError = show;
    return placed;
}

void TMrwLayout::DropFields(const QStringList& fields, int calculation, bool captions, const TmpqFont& listFont, QPoint at) {
    static const char* const functions[] = {"", "@Sum", "@Count", "@Min", "@Max", "@Avg", "@Pct"};
    ScanControls(mrwScanSelectNone);
    const bool show = ShowCheckNameError;
    ShowCheckNameError = false;
    // Running distance down the page. At 96 pixels per inch with captions, the first caption lies
    // at 0, its field at 20 and the next caption at 40.
    int s = 0;
    for (const QString& field : fields) {
        if (captions) {
            DefaultFont.Name = listFont.Name;
            DefaultFont.Size = listFont.Size;
            DefaultFont.Color = listFont.Color;
            DefaultFont.Style = mpqFontBold;
            PlaceLabel(field + QStringLiteral(" Caption"), field, at.x(), at.y() + s, 18 * ZoomPixelsPerInch / 96, 130 * ZoomPixelsPerInch / 96);
            s += 20 * ZoomPixelsPerInch / 96;
        }
        // The font is set again for each field, or the bold of the caption just placed would carry
        // over. After the loop DefaultFont stays at this plain list font.
        DefaultFont.Name = listFont.Name;
        DefaultFont.Size = listFont.Size;
        DefaultFont.Color = listFont.Color;
        DefaultFont.Style = 0;
        QString caption = u'[' + field + u']';
        // Values outside 1 to 6 leave the bare field, so the table is never read out of bounds. A
        // field Amount with calculation 1 becomes @Sum([Amount]), with 0 just [Amount].
        if (calculation >= 1 && calculation <= 6)
            caption = QString::fromLatin1(functions[calculation]) + u'(' + caption + u')';
        PlaceLabel(field, caption, at.x(), at.y() + s, 18 * ZoomPixelsPerInch / 96, 130 * ZoomPixelsPerInch / 96);
        s += 20 * ZoomPixelsPerInch / 96;
    }
    ShowCheckNameError = show;
}

// The two strips cannot both match, since one ends at y = 18 and the other starts at y = 26.
// GuideMode keeps the chosen direction until the release, where FrameMouseUp uses it.
void TMrwLayout::FrameMouseDown(QPoint point) {
    if (point.x() >= 52 && point.y() >= 6 && point.y() <= 18) {
        GuideMode = mrwGuideHorizontal;
        draggingGuide_ = true;
    } else if (point.x() >= 32 && point.x() <= 46 && point.y() >= 26) {
        GuideMode = mrwGuideVerticle;
        draggingGuide_ = true;
    }
}

void TMrwLayout::FrameMouseUp(QPoint point) {
    if (!draggingGuide_) return;
    draggingGuide_ = false;
    // The page is no child of the ruler's paint box: map through the screen.
    const QPoint at = PagePaintBox()->mapFromGlobal(FramePaintBox()->mapToGlobal(point));
    // The drag has already ended here, so a release outside the page just drops the guide.
    if (!PagePaintBox()->rect().contains(at)) return;
    PlaceGuide(GuideMode, GuideMode == mrwGuideHorizontal ? at.y() : at.x());
}

// Pulls selected objects within 5 pixels of a guide onto it, after a move has set their positions.
// Guides are applied one after the other, each seeing the position the previous one left.
void TMrwLayout::Snap() {
    for (TMrwGuide* guide : Guides()) {
        const bool horizontal = guide->Mode == mrwGuideHorizontal;
        const int g = horizontal ? guide->Top : guide->Left;
        for (TMrwControl* o : Objects()) {
            if (!o->IsSelected()) continue;
            // A reference into the object, so assigning to start moves it.
            int& start = horizontal ? o->Top : o->Left;
            const int size = horizontal ? o->Height : o->Width;
            const int end = start + size;
            // The far edge is tried first and wins on thin objects. With a guide at 100, Top 78
            // and Height 18, the end is 96, so Top becomes 82 and the object ends on the guide.
            // With Top 103 only the near edge is close, and Top becomes 101, just past it.
            if (InRange(g - end, 0, 5) || InRange(end - g, 0, 5)) {
                if (start != g - size) { start = g - size; ModifyReport(); }
            } else if (InRange(start - g, 0, 5)) {
                if (start != g + 1) { start = g + 1; ModifyReport(); }
            }
        }
    }
    PagePaintBox()->update();
}

// --- operations over all objects

void TMrwLayout::ScanControls(TMrwScanControls action) {
    // The question comes before anything is touched, so answering no leaves the selection as it
    // was. Cutting uses mrwScanCutControls, which removes the same objects without asking.
    if (action == mrwScanDeleteControls) {
        if (selectedCount_ == 0) return;
        if (MessageDlgOnTop(QStringLiteral("Delete selected objects?"), mtConfirmation, mbYesNo) != mrYes) return;
    }
    // A separate list of pointers, so that FreeItem can take objects out of items_ during the loop
    // without upsetting it.
    std::vector<TMrwControl*> objects = Objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        TMrwControl* o = *it;
        bool stop = false;
        switch (action) {
        case mrwScanSelectNone: o->SetSelected(mrwSelectedNone); break;
        case mrwScanSelectFrame:
            if (rect_.contains(o->Bounds())) AddToSelection(*o);
            break;
        case mrwScanSelectAll: o->SetSelected(mrwSelectedMultiple); break;
        case mrwScanChangeToMultiple:
            // At most one object can be the single selection, so the search ends at the first hit.
            if (o->Selected() == mrwSelectedSingle) { o->SetSelected(mrwSelectedMultiple); stop = true; }
            break;
        case mrwScanChangeToSingle:
            if (o->Selected() == mrwSelectedMultiple) { o->SetSelected(mrwSelectedSingle); stop = true; }
            break;
        case mrwScanMoveRectangle:
            if (o->IsSelected()) DrawFocusRect(o->Bounds().translated(offsetMouse_));
            break;
        case mrwScanMoveControls:
            if (o->IsSelected()) { o->Left += offsetMouse_.x(); o->Top += offsetMouse_.y(); o->Invalidate(); }
            break;
        case mrwScanDeleteControls:
        case mrwScanCutControls:
            if (o->IsSelected()) FreeItem(o);
            break;
        case mrwScanBumpControlsUp: if (o->IsSelected()) { --o->Top; o->Invalidate(); } break;
        case mrwScanBumpControlsDown: if (o->IsSelected()) { ++o->Top; o->Invalidate(); } break;
        case mrwScanBumpControlsLeft: if (o->IsSelected()) { --o->Left; o->Invalidate(); } break;
        case mrwScanBumpControlsRight: if (o->IsSelected()) { ++o->Left; o->Invalidate(); } break;
        case mrwScanResizeControlsUp: if (o->IsSelected()) { --o->Height; o->Invalidate(); } break;
        case mrwScanResizeControlsDown: if (o->IsSelected()) { ++o->Height; o->Invalidate(); } break;
        case mrwScanResizeControlsLeft: if (o->IsSelected()) { --o->Width; o->Invalidate(); } break;
        case mrwScanResizeControlsRight: if (o->IsSelected()) { ++o->Width; o->Invalidate(); } break;
        }
        if (stop) break;
    }
    // The loop sets the state of each object directly for these actions, so the count has to be
    // brought into line here. The mouse code decides by selectedCount_ and would go wrong if the
    // two disagreed.
    switch (action) {
    case mrwScanSelectNone:
    case mrwScanDeleteControls:
    case mrwScanCutControls: selectedCount_ = 0; break;
    case mrwScanSelectAll: selectedCount_ = int(objects.size()); break;
    default: break;
    }
    // Relies on the order of TMrwScanControls: the values from mrwScanMoveControls on change the
    // objects, while the earlier ones only touch the selection or the outlines. A new action must
    // be placed on the right side of that line.
    if (action >= mrwScanMoveControls && action != mrwScanMoveRectangle) ModifyReport();
}

// Adds to the current selection without clearing it. An object already selected counts as success
// and is not added again, which keeps selectedCount_ right.
bool TMrwLayout::SelectObject(const QString& name) {
    TMrwControl* o = ObjectByName(name);
    if (!o) return false;
    if (!o->IsSelected()) AddToSelection(*o);
    return true;
}

TMrwControl* TMrwLayout::GetActiveControl() const {
    for (TMrwControl* o : Objects())
        if (o->IsSelected()) return o;
    return nullptr;
}

void TMrwLayout::BringToFront() {
    // Moves the selected objects to the end of items_, above bands and guides too, and keeps the
    // order within both groups: a, S1, b, S2 becomes a, b, S1, S2. Only the owning pointers change
    // places, so plain pointers to the items stay valid.
    std::stable_partition(items_.begin(), items_.end(), [](const std::unique_ptr<TMrwItem>& item) {
        return !(item->Kind() == TMrwItem::kindObject && static_cast<TMrwControl*>(item.get())->IsSelected());
    });
    ModifyReport();
    PagePaintBox()->update();
}

void TMrwLayout::SendToBack() {
    // The mirror case: selected objects go to the start, so they are painted first and lie beneath
    // everything else.
    std::stable_partition(items_.begin(), items_.end(), [](const std::unique_ptr<TMrwItem>& item) {
        return item->Kind() == TMrwItem::kindObject && static_cast<TMrwControl*>(item.get())->IsSelected();
    });
    ModifyReport();
    PagePaintBox()->update();
}

// --- the private clipboard: copies are cloned in memory, the system clipboard is never touched

bool TMrwLayout::CopyObjects() {
    // With nothing selected the earlier clipboard content survives.
    if (selectedCount_ == 0) return false;
    clipboard_.clear();
    for (TMrwControl* o : Objects())
        if (o->IsSelected()) clipboard_.push_back(o->Clone());
    return true;
}

bool TMrwLayout::CutObjects() {
    if (!CopyObjects()) return false;
    ScanControls(mrwScanCutControls);
    return true;
}

bool TMrwLayout::PasteObjects() {
    if (clipboard_.empty()) return false;
    ScanControls(mrwScanSelectNone);
    for (const auto& copy : clipboard_) {
        // Cloned once more so that the clipboard keeps its own copy and can be pasted again. The
        // shift by 4 pixels is applied to this clone alone, so repeated pastes land on the same
        // spot.
        std::unique_ptr<TMrwControl> clone = copy->Clone();
        // Checked before Adopt, while the clone is not yet among the items. After a cut the old
        // name is usually free and is kept; after a copy the original still holds it, so a new one
        // is made.
        if (!CheckName(clone->ObjectName, false)) clone->ObjectName = AutoName(QString(), clone->ObjectType);
        clone->Left += 4;
        clone->Top += 4;
        auto* placed = static_cast<TMrwControl*>(Adopt(std::move(clone)));
        AddToSelection(*placed);
    }
    ModifyReport();
    return true;
}

// --- keys passed on by the designer window

bool TMrwLayout::DesignerKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    // Counts as handled with any modifier, even when nothing is selected or the user answers no.
    if (key == Qt::Key_Delete) {
        ScanControls(mrwScanDeleteControls);
        return true;
    }
    struct Arrow {
        int key;
        TMrwScanControls move, resize;
    };
    static constexpr Arrow arrows[] = {{Qt::Key_Left, mrwScanBumpControlsLeft, mrwScanResizeControlsLeft},
                                       {Qt::Key_Up, mrwScanBumpControlsUp, mrwScanResizeControlsUp},
                                       {Qt::Key_Right, mrwScanBumpControlsRight, mrwScanResizeControlsRight},
                                       {Qt::Key_Down, mrwScanBumpControlsDown, mrwScanResizeControlsDown}};
    for (const Arrow& a : arrows) {
        if (a.key != key) continue;
        // Ctrl is tested first, so with both keys held the selection moves and keeps its size. An
        // arrow without either is reported as not handled, which leaves it to the caller.
        if (ctrl) ScanControls(a.move);
        else if (shift) ScanControls(a.resize);
        else return false;
        PagePaintBox()->update();
        return true;
    }
    return false;
}

// --- the pop-up menu

QString TMrwLayout::ShowPalette(TMrwPalettePage page, bool editCaption) {
    return OnShowPalette ? OnShowPalette(page, editCaption) : QString();
}

void TMrwLayout::BuildPopup() {
    popup_ = new QMenu(this);
    popup_->addAction(QStringLiteral("&Arrange Sections"), this, [this] { ShowPalette(mrwPaletteArrange, false); });
    popup_->addAction(QStringLiteral("&Place Objects"), this, [this] { ShowPalette(mrwPalettePlace, false); });
    customize_ = popup_->addAction(QStringLiteral("&Customize Objects"), this, [this] {
        const QString shown = ShowPalette(mrwPaletteCustomize, false);
        // The selection is cleared only after the palette has answered, so that the object named
        // in its name box ends up as the only one selected.
        ScanControls(mrwScanSelectNone);
        if (!shown.isEmpty()) SelectObject(shown);
        PagePaintBox()->update();
    });
    editCaption_ = popup_->addAction(QStringLiteral("&Edit Caption"), this,
                                     [this] { ShowPalette(mrwPaletteCustomize, true); });
    popup_->addSeparator();
    cut_ = popup_->addAction(QStringLiteral("Cu&t"), this, [this] { CutObjects(); });
    copy_ = popup_->addAction(QStringLiteral("Cop&y"), this, [this] { CopyObjects(); });
    paste_ = popup_->addAction(QStringLiteral("&Paste"), this, [this] { PasteObjects(); });
    popup_->addAction(QStringLiteral("C&lear"), this, [this] { ScanControls(mrwScanDeleteControls); });
    popup_->addAction(QStringLiteral("&Select All"), this, [this] { ScanControls(mrwScanSelectAll); });
    popup_->addSeparator();
    // The alignment submenu is built but hidden, as designed; Grid stays settable by callers.
    QMenu* align = popup_->addMenu(QStringLiteral("&Align"));
    auto* grids = new QActionGroup(align);
    const struct {
        const char* text;
        TMrwLayoutGrid grid;
    } items[] = {{"&No Grid", mrwGridNone}, {"&2 x 2 Grid", mrwGridTwoByTwo}, {"&4 x 4 Grid", mrwGridFourByFour},
                 {"&8 x 8 Grid", mrwGridEightByEight}};
    for (const auto& item : items) {
        QAction* a = align->addAction(QString::fromLatin1(item.text), this, [this, g = item.grid] { SetGrid(g); });
        a->setCheckable(true);
        a->setChecked(item.grid == mrwGridNone);
        // An action group is exclusive by default, so checking one grid size unchecks the others.
        grids->addAction(a);
    }
    align->addSeparator();
    align->addAction(QStringLiteral("Align To &Grid"));
    align->addAction(QStringLiteral("Bring To &Front"), this, [this] { BringToFront(); });
    align->addAction(QStringLiteral("Send To &Back"), this, [this] { SendToBack(); });
    align->menuAction()->setVisible(false);
    popup_->addSeparator()->setVisible(false);
    popup_->addAction(QStringLiteral("&Page Setup"), this, [this] { if (OnReportSetup) OnReportSetup(); });
    // ShowPopup prepares the menu itself, but PopupMenu() also hands it out, so the states are
    // refreshed here whenever it opens by another way.
    connect(popup_, &QMenu::aboutToShow, this, [this] { PreparePopup(); });
}

void TMrwLayout::PreparePopup() {
    const TMrwControl* active = GetActiveControl();
    customize_->setEnabled(active);
    cut_->setEnabled(active);
    copy_->setEnabled(active);
    paste_->setEnabled(!clipboard_.empty());
    bool caption = false;
    // One selected label, memo or bar code is enough to enable the caption entry, whatever else is
    // selected.
    for (TMrwControl* o : Objects())
        caption = caption || (o->IsSelected() && (o->IsLabelOrMemo() || o->ObjectType == mrwLayoutBarcode));
    editCaption_->setEnabled(caption);
}

void TMrwLayout::ShowPopup(QPoint pagePoint) {
    PreparePopup();
    // popup() returns at once instead of waiting for a choice, so the chosen action runs later
    // through its connected lambda.
    popup_->popup(PagePaintBox()->mapToGlobal(pagePoint));
}
