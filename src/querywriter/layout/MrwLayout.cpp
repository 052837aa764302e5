/*
 * Keeps a report's design as two linked structures: a fixed table of 29 section slots, and one
 * list, items_, that owns the bands, objects and guides and whose order is the painting order.
 * LoadReport fills both from the report and SaveReport writes them back; in between, the editing
 * methods change items in place and signal it through ModifyReport. A band's Top is the lower edge
 * of its section, so heights and upper edges are worked out from the nearest used slot above.
 * Slots point at bands that items_ owns, so a band and its slot pointer must go together.
 */
#include "querywriter/layout/MrwLayout.h"

#include "framework/scaling/DPIUtil.h"
#include "querywriter/preview/MrwRounding.h"
#include "querywriter/report/Report.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {
void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }
bool Confirmed(const QString& message) { return MessageDlgOnTop(message, mtConfirmation, mbYesNo) == mrYes; }
bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }
// A size designed at 96 pixels per inch at the zoom, rounded down.
int At96(int value) { return value * ZoomPixelsPerInch / 96; }

// The slot range of a section kind and mode.
void SlotRange(TMrwSectionType type, TMrwSectionMode mode, int& first, int& last) {
    // Slots run down the page: 0 report header, 1 page header, 2 to 11 group headers, 12 to 16
    // details, 17 to 26 group footers, 27 report footer, 28 page footer. Details have a single
    // range, so mode is ignored for them.
    switch (type) {
    case mrwReport: first = last = mode == mrwHeader ? 0 : 27; break;
    case mrwPage: first = last = mode == mrwHeader ? 1 : 28; break;
    case mrwDetail: first = 12; last = 16; break;
    case mrwGroup:
        if (mode == mrwHeader) { first = 2; last = 11; }
        else { first = 17; last = 26; }
        break;
    }
}
}  // namespace

TMrwLayout::TMrwLayout(QWidget* parent) : TmrwFrame(parent) {
    SetStatusMode(mrwStatusLayout);
    DefaultFont = TmpqFont{};
    // Shrinks the default point size on a denser screen under Windows scaling: at 120 pixels per
    // inch, 10 / 1.25 gives 8.
    if (ScalingMode == dmWindows && ScreenPixelsPerInch() != 96)
        DefaultFont.Size = MrwRound(10.0 / (ScreenPixelsPerInch() / 96.0));
    for (int i = 0; i < 29; ++i) {
        TMrwSectionRecord& r = Sections[size_t(i)];
        // A slot's type and mode follow from its number and are set once here; ResetLayout leaves
        // them alone. Details, being below 17, get the header mode.
        r.TypeCode = i == 0 || i == 27 ? mrwReport : i == 1 || i == 28 ? mrwPage : i >= 12 && i <= 16 ? mrwDetail : mrwGroup;
        r.ModeCode = i >= 17 ? mrwFooter : mrwHeader;
    }
    OnPagePaint = [this](QPainter& painter) { PagePaint(painter); };
    OnFramePaint = [this](QPainter& painter) { FramePaint(painter); };
    TMrwPaintBox* box = PagePaintBox();
    // Without tracking, Qt reports moves only while a button is down.
    box->setMouseTracking(true);
    box->OnMouseDown = [this](QMouseEvent* e) { PageMouseDown(e->button(), e->modifiers(), e->position().toPoint()); };
    box->OnMouseMove = [this](QMouseEvent* e) { PageMouseMove(e->position().toPoint()); };
    box->OnMouseUp = [this](QMouseEvent* e) { PageMouseUp(e->position().toPoint()); };
    FramePaintBox()->OnMouseDown = [this](QMouseEvent* e) { if (e->button() == Qt::LeftButton) FrameMouseDown(e->position().toPoint()); };
    FramePaintBox()->OnMouseUp = [this](QMouseEvent* e) { FrameMouseUp(e->position().toPoint()); };
    BuildPopup();
}

TMrwLayout::~TMrwLayout() = default;

// A null report is accepted and leaves an empty layout. SaveReport later writes to the same object
// that was set here.
void TMrwLayout::SetReport(TmrwReport* report) {
    report_ = report;
    LoadReport();
}

// Turns inches into pixels at the current zoom: 0.5 inch at 96 pixels per inch is 48.
int TMrwLayout::PixelsOf(double inches) const { return MrwRound(inches * ZoomPixelsPerInch); }

// Label layouts count from the page edge, so the four margins read as 0 for them; without a report
// they fall back to 0.3 inch. PagePaint therefore takes the label frame's offset straight from the
// report's page.
double TMrwLayout::MarginTop() const { return labelsActive_ ? 0 : report_ ? report_->Page.MarginTop : 0.3; }
double TMrwLayout::MarginBottom() const { return labelsActive_ ? 0 : report_ ? report_->Page.MarginBottom : 0.3; }
double TMrwLayout::MarginLeft() const { return labelsActive_ ? 0 : report_ ? report_->Page.MarginLeft : 0.3; }
double TMrwLayout::MarginRight() const { return labelsActive_ ? 0 : report_ ? report_->Page.MarginRight : 0.3; }
// The setters write to the report at once, without waiting for SaveReport, and do nothing when
// there is no report.
void TMrwLayout::SetMarginTop(double v) { if (report_) report_->Page.MarginTop = v; }
void TMrwLayout::SetMarginBottom(double v) { if (report_) report_->Page.MarginBottom = v; }
void TMrwLayout::SetMarginLeft(double v) { if (report_) report_->Page.MarginLeft = v; }
void TMrwLayout::SetMarginRight(double v) { if (report_) report_->Page.MarginRight = v; }

// --- items

TMrwItem* TMrwLayout::Adopt(std::unique_ptr<TMrwItem> item) {
    // Takes ownership and puts the item at the end of the list, which is the front of the page.
    // The returned pointer stays good while the list grows, since the list holds owning pointers,
    // but not past FreeItem or ResetLayout.
    item->OnInvalidate = [this] { PagePaintBox()->update(); };
    items_.push_back(std::move(item));
    PagePaintBox()->update();
    return items_.back().get();
}

int TMrwLayout::IndexOf(const TMrwItem* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return int(i);
    return -1;
}

// An item that is not in the list is ignored. pressed_ is cleared so that mouse handling is not
// left with a dead pointer. The selection count and a slot's Section pointer are not touched: the
// caller adjusts them, as DeleteSection does.
void TMrwLayout::FreeItem(TMrwItem* item) {
    const int i = IndexOf(item);
    if (i < 0) return;
    if (pressed_ == item) pressed_ = nullptr;
    items_.erase(items_.begin() + i);
    PagePaintBox()->update();
}

// Returns a separate list of plain pointers in painting order, so a caller may free items while
// walking it. The cast relies on Kind alone.
std::vector<TMrwControl*> TMrwLayout::Objects() const {
    std::vector<TMrwControl*> out;
    for (const auto& item : items_)
        if (item->Kind() == TMrwItem::kindObject) out.push_back(static_cast<TMrwControl*>(item.get()));
    return out;
}

std::vector<TMrwGuide*> TMrwLayout::Guides() const {
    std::vector<TMrwGuide*> out;
    for (const auto& item : items_)
        if (item->Kind() == TMrwItem::kindGuide) out.push_back(static_cast<TMrwGuide*>(item.get()));
    return out;
}

TMrwControl* TMrwLayout::ObjectByName(const QString& name) const {
    for (TMrwControl* o : Objects())
        if (o->ObjectName.compare(name, Qt::CaseInsensitive) == 0) return o;
    return nullptr;
}

// Walks from the back of the list, so where items overlap the one painted last, the frontmost, is
// hit.
TMrwItem* TMrwLayout::ItemAt(const QPoint& point) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if ((*it)->Bounds().contains(point)) return it->get();
    return nullptr;
}

int TMrwLayout::GetControlCount() const { return int(Objects().size()); }

// --- resetting, loading, saving

void TMrwLayout::ResetLayout(bool isDefault) {
    // The flag mutes ModifyReport, which the AddSection calls below would otherwise trigger.
    IsResetting = true;
    // The slots drop their band pointers before the list that owns the bands is emptied.
    for (TMrwSectionRecord& r : Sections) {
        r.Section = nullptr;
        r.GroupField.clear();
        r.KeepGroup = r.NewPage = r.NewPageNo = r.RepeatGroupHeader = false;
        r.PrintSection = true;
    }
    items_.clear();
    pressed_ = nullptr;
    focusRects_.clear();
    action_ = mrwLayoutNone;
    labelsActive_ = false;
    selectedCount_ = 0;
    if (isDefault) {
        AddSection(mrwReport, mrwHeader, QString(), At96(150));
        AddSection(mrwPage, mrwHeader, QString(), At96(100));
        AddSection(mrwDetail, mrwHeader, QString(), At96(100));
        AddSection(mrwPage, mrwFooter, QString(), At96(100));
        // Slot 27 lies above slot 28, so this last call pushes the page footer down. At 96 pixels
        // per inch the bands then end at 150, 250, 350, 450 and 550, with the page footer moved
        // from 450 to 550.
        AddSection(mrwReport, mrwFooter, QString(), At96(100));
    }
    IsResetting = false;
    IsChanged = false;
    PagePaintBox()->update();
}

// Rebuilds the layout from the report. The page size is set before the bands are made because each
// band takes its width from the page.
void TMrwLayout::LoadReport() {
    ResetLayout(false);
    if (!report_) return;
    SetPageHeight(report_->Page.PageHeight);
    SetPageWidth(report_->Page.PageWidth);
    ResizePage();
    labelsActive_ = report_->Labels.Active;
    for (int i = 0; i < 29; ++i) {
        const TmpqSection* s = report_->Section(i);
        if (!s || !s->IsActive) continue;
        TMrwSectionRecord& r = Sections[size_t(i)];
        r.GroupField = s->GroupField;
        r.NewPage = s->StartPage;
        r.NewPageNo = s->StartNumber;
        r.PrintSection = s->IsPrinted;
        r.RepeatGroupHeader = s->RepeatGroupHeader;
        r.KeepGroup = false;
        // Stored positions are final, so the band is adopted directly; AddSection would look for a
        // slot and shift the sections below it.
        auto band = std::make_unique<TMrwSection>();
        band->Top = s->Position;
        band->Width = PixelWidth();
        r.Section = static_cast<TMrwSection*>(Adopt(std::move(band)));
    }
    // Placing must neither show name errors nor select objects during a load, so both settings are
    // turned off here and put back after the loop.
    const bool show = ShowCheckNameError;
    const bool select = AutoSelect;
    ShowCheckNameError = false;
    AutoSelect = false;
    for (int i = 0; i < report_->ObjectCount(); ++i) {
        const TmpqObject& o = *report_->Object(i);
        // Holds the name actually given, which can differ from the stored one: a second object
        // called Total is placed as Total1. The lookup below has to use this name to reach the
        // right object.
        QString placed;
        switch (o.ObjectType) {
        case mpqObjectLabel:
            placed = PlaceLabel(o.Name, static_cast<const TmpqLabel&>(o).Caption, o.Left, o.Top, o.Height, o.Width);
            break;
        case mpqObjectMemo:
            placed = PlaceMemo(o.Name, static_cast<const TmpqMemo&>(o).Memo, o.Left, o.Top, o.Height, o.Width);
            break;
        case mpqObjectRectangle: placed = PlaceRectangle(o.Name, o.Left, o.Top, o.Height, o.Width); break;
        case mpqObjectCircle: placed = PlaceCircle(o.Name, o.Left, o.Top, o.Height, o.Width); break;
        // The stored direction is not passed on; PlaceLine derives it from the width and height.
        case mpqObjectHorzLine:
        case mpqObjectVertLine: placed = PlaceLine(o.Name, o.Left, o.Top, o.Height, o.Width); break;
        case mpqObjectImage: placed = PlaceImage(o.Name, QStringLiteral("<none>"), o.Left, o.Top, o.Height, o.Width); break;
        default: break;  // rich memos and bar codes have no layout object
        }
        if (TMrwControl* object = placed.isEmpty() ? nullptr : ObjectByName(placed))
            object->Assign(o);
    }
    ShowCheckNameError = show;
    AutoSelect = select;
    ScanControls(mrwScanSelectNone);
    IsChanged = false;
    RefreshFrame();
}

// Replaces the report's sections and objects with those of the layout. Guides are neither objects
// nor sections, so they are not saved.
void TMrwLayout::SaveReport() {
    if (!report_) return;
    report_->Labels.Active = labelsActive_;
    report_->ClearSections(false);
    for (int i = 0; i < 29; ++i) {
        const TMrwSectionRecord& r = Sections[size_t(i)];
        if (!r.Section) continue;
        TmpqSection* s = report_->Section(i);
        s->Position = r.Section->Top;
        s->GroupField = r.GroupField;
        s->StartPage = r.NewPage;
        s->StartNumber = r.NewPageNo;
        s->IsPrinted = r.PrintSection;
        s->RepeatGroupHeader = r.RepeatGroupHeader;
        s->IsActive = true;
    }
    // Objects are added again in painting order, so which one lies in front of another carries
    // over to the report.
    report_->ClearObjects();
    for (TMrwControl* o : Objects()) {
        // Stays -1 for a type with no case below; the null test after the switch then skips
        // copying the style.
        int index = -1;
        switch (o->ObjectType) {
        case mrwLayoutLabel:
            index = report_->AddLabel(o->ObjectName, static_cast<TMrwLabel*>(o)->Caption, o->Left, o->Top, o->Height, o->Width);
            break;
        case mrwLayoutMemo:
            index = report_->AddMemo(o->ObjectName, static_cast<TMrwMemo*>(o)->Memo(), o->Left, o->Top, o->Height, o->Width);
            break;
        case mrwLayoutRectangle: index = report_->AddRectangle(o->ObjectName, o->Left, o->Top, o->Height, o->Width); break;
        case mrwLayoutCircle: index = report_->AddCircle(o->ObjectName, o->Left, o->Top, o->Height, o->Width); break;
        case mrwLayoutHorzLine:
        case mrwLayoutVertLine: index = report_->AddLine(o->ObjectName, o->Left, o->Top, o->Height, o->Width); break;
        case mrwLayoutImage:
            index = report_->AddImage(o->ObjectName, QStringLiteral("<none>"), o->Left, o->Top, o->Height, o->Width);
            break;
        default: break;
        }
        TmpqObject* added = report_->Object(index);
        if (!added) continue;
        // The Add calls carry name, place and text; the styling is copied here. Memos take this
        // branch too, because their class derives from the custom label, and get their text set in
        // addition.
        if (auto* label = dynamic_cast<TMrwCustomLabel*>(o)) {
            auto& to = static_cast<TmpqLabel&>(*added);
            to.Alignment = label->Alignment();
            to.Font = label->Font;
            to.Color = label->Color;
            if (auto* memo = dynamic_cast<TMrwMemo*>(o)) static_cast<TmpqMemo&>(to).Memo = memo->Memo();
        } else if (auto* shape = dynamic_cast<TMrwShape*>(o)) {
            static_cast<TmpqShape&>(*added).Pen = shape->Pen;
            static_cast<TmpqShape&>(*added).Brush = shape->Brush;
        } else if (auto* image = dynamic_cast<TMrwImage*>(o)) {
            static_cast<TmpqImage&>(*added).Image = image->Bitmap.copy();
        }
    }
    IsChanged = false;
}

// --- sections

int TMrwLayout::SlotBandTop(int slot) const {
    // Finds the band of the nearest used slot with a lower number, whose Top is the upper edge of
    // this section. With none it gives -1, which GetSectionTop and GetSectionHeight replace with
    // the top margin and DeleteSection with 0.
    for (int i = slot - 1; i >= 0; --i)
        if (Sections[size_t(i)].Section) return Sections[size_t(i)].Section->Top;
    return -1;
}

// Chooses a slot, opens a gap of the given pixel height and puts the band at its lower end.
// Returns the slot, or -1 after an error box, in which case nothing has been changed.
int TMrwLayout::AddSection(TMrwSectionType type, TMrwSectionMode mode, const QString& groupField, int height) {
    if (type == mrwDetail && mode == mrwFooter) {
        ErrorBox(QStringLiteral("Error: Detail sections cannot have footers."));
        return -1;
    }
    const bool group = type == mrwGroup;
    if (!group && !IsBlank(groupField)) {
        ErrorBox(QStringLiteral("Error: The Report, Page and Detail sections do not use the Group Field value."));
        return -1;
    }
    if (group && IsBlank(groupField)) {
        ErrorBox(QStringLiteral("Error: Group sections require a Group Field value."));
        return -1;
    }
    QString modeWord = mode == mrwHeader ? QStringLiteral("Header") : QStringLiteral("Footer");
    const QString kindWord = type == mrwReport ? QStringLiteral("Report")
                             : type == mrwPage ? QStringLiteral("Page")
                             : group           ? QStringLiteral("Group")
                                               : QStringLiteral("Detail");
    if (type == mrwDetail) modeWord = QStringLiteral("Section");
    int first = 0, last = 0;
    SlotRange(type, mode, first, last);
    const auto used = [this](int slot) { return Sections[size_t(slot)].Section != nullptr; };
    // Group fields name query columns, which the document and the run compare ignoring case.
    const auto same = [&](int slot) { return Sections[size_t(slot)].GroupField.compare(groupField, Qt::CaseInsensitive) == 0; };
    int answer = -1;
    // If the opposite half of the group exists, its partner slot is preferred, so that header and
    // footer of one field end up as a pair. The ranges are those of the opposite mode: a new
    // header looks through the footers.
    if (group) {
        const int from = mode == mrwHeader ? 17 : 2, to = mode == mrwHeader ? 26 : 11;
        for (int slot = from; slot <= to; ++slot)
            if (used(slot) && same(slot)) {
                if (!used(PartnerSection(slot))) answer = PartnerSection(slot);
                break;
            }
    }
    if (answer < 0) {
        // Group headers fill from slot 2 downwards on the page, group footers from 26 upwards. A
        // group added first is thus outermost, with the detail sections in the middle.
        const bool downward = group && mode == mrwFooter;
        for (int k = 0; k <= last - first; ++k) {
            const int slot = downward ? last - k : first + k;
            // The field is compared for used slots only, since a deleted section leaves its field
            // behind in the slot. Meeting the same field ends the search without an answer.
            if (used(slot)) {
                if (group && same(slot)) break;
                continue;
            }
            // A free group slot whose partner is in use is passed over: it belongs to that
            // partner's group and stays reserved for its other half.
            if (!group || !used(PartnerSection(slot))) {
                answer = slot;
                break;
            }
        }
    }
    if (answer < 0) {
        const QString extra = group ? QStringLiteral(" for the [") + groupField + QStringLiteral("] field") : QString();
        ErrorBox(QStringLiteral("Error: The maximum number of ") + kindWord + u' ' + modeWord + u's' + extra +
                 QStringLiteral(" already exist. \r\r") + QStringLiteral("This section was not added."));
        return -1;
    }
    // The lower edge of the nearest section above, or 0 if there is none. The chosen slot is still
    // empty, so starting the search at it does no harm.
    int d = 0;
    for (int i = answer; i >= 0; --i)
        if (used(i)) { d = Sections[size_t(i)].Section->Top; break; }
    bool below = false;
    for (int i = answer; i <= 28; ++i) below = below || used(i);
    // Starting at d + 1 leaves the band at d in place and moves what begins below it. With d = 250
    // and a height of 100, an item at 251 goes to 351 and the new band lands at 350.
    if (below) MoveSections(d + 1, d + 1 + height);
    auto band = std::make_unique<TMrwSection>();
    band->Top = d + height;  // in int: the page grows beyond what 16 bits hold
    band->Width = PixelWidth();
    Sections[size_t(answer)].Section = static_cast<TMrwSection*>(Adopt(std::move(band)));
    if (group) Sections[size_t(answer)].GroupField = groupField;
    ModifyReport();
    RefreshFrame();
    return answer;
}

// Deletes a section's band and objects and closes the gap. Returns false, with nothing changed,
// for an empty slot, a detail section, a header whose footer is still there, or a declined prompt.
bool TMrwLayout::DeleteSection(int section, bool promptUser) {
    if (section < 0 || section > 28 || !Sections[size_t(section)].Section) return false;
    if (section >= 12 && section <= 16) {
        ErrorBox(QStringLiteral("Error: Cannot delete detail section."));
        return false;
    }
    if (section < 12 && Sections[size_t(PartnerSection(section))].Section) {
        ErrorBox(QStringLiteral("Error: Cannot delete a header with an active footer."));
        return false;
    }
    if (promptUser && !Confirmed(QStringLiteral("Delete [") + GetSectionDesc(section) + QStringLiteral("] and its objects?")))
        return false;
    TMrwSection* band = Sections[size_t(section)].Section;
    // Lower and upper edge of the section. The topmost section has no band above it, so the -1 is
    // raised to 0.
    const int e = band->Top;
    const int u = std::max(0, SlotBandTop(section));
    // Only objects lying wholly between the edges go. With edges 250 and 350, one at 260 with
    // height 40 is freed, while one at 330 with height 40 reaches 370 and stays.
    for (TMrwControl* o : Objects())
        if (o->Top >= u && o->Top + o->Height <= e) {
            // The count has to be lowered while the object still exists, because FreeItem does not
            // do it.
            if (o->IsSelected()) --selectedCount_;
            FreeItem(o);
        }
    FreeItem(band);
    // FreeItem has destroyed the band, so the pointer must go as well. The slot keeps its field
    // and flags, which is why Section is tested before they are used.
    Sections[size_t(section)].Section = nullptr;
    MoveSections(e, u);
    RefreshFrame();
    ModifyReport();
    return true;
}

// Shifts each item whose Top is at or below start by target - start, whatever its kind; a target
// above start closes a gap. Items that begin higher stay, even if they reach past start.
void TMrwLayout::MoveSections(int start, int target) {
    const int by = target - start;
    for (const auto& item : items_)
        if (item->Top >= start) {
            item->Top += by;
        }
    PagePaintBox()->update();
    ModifyReport();
}

QString TMrwLayout::GetSectionDesc(int index) const {
    if (index < 0 || index >= 29) return QString();
    const TMrwSectionRecord& r = Sections[size_t(index)];
    switch (r.TypeCode) {
    case mrwDetail: return QStringLiteral("Detail ") + QString::number(index - 12);
    case mrwReport: return r.ModeCode == mrwHeader ? QStringLiteral("Report Header") : QStringLiteral("Report Footer");
    case mrwPage: return r.ModeCode == mrwHeader ? QStringLiteral("Page Header") : QStringLiteral("Page Footer");
    case mrwGroup:
        return (r.ModeCode == mrwHeader ? QStringLiteral("Group Header") : QStringLiteral("Group Footer")) +
               QStringLiteral(": ") + r.GroupField;
    }
    return QString();
}

// Gives the short form that the ruler falls back on: slot 12 is D0, a page header PH, a group
// footer GF. The group field is not included.
QString TMrwLayout::GetSectionAbbrev(int index) const {
    if (index < 0 || index >= 29) return QString();
    const TMrwSectionRecord& r = Sections[size_t(index)];
    if (r.TypeCode == mrwDetail) return QStringLiteral("D") + QString::number(index - 12);
    const QString kind = r.TypeCode == mrwReport ? QStringLiteral("R") : r.TypeCode == mrwPage ? QStringLiteral("P") : QStringLiteral("G");
    return kind + (r.ModeCode == mrwHeader ? u'H' : u'F');
}

// Measures from the band above, or from the top margin for the topmost section: with bands at 150
// and 250 the second is 100 high. An unused slot has height 0, whereas GetSectionTop and
// GetSectionBottom answer -1 for it.
int TMrwLayout::GetSectionHeight(int index) const {
    if (index < 0 || index >= 29 || !Sections[size_t(index)].Section) return 0;
    const int lower = SlotBandTop(index);
    return Sections[size_t(index)].Section->Top - (lower >= 0 ? lower : PixelsOf(MarginTop()));
}

int TMrwLayout::GetSectionTop(int index) const {
    if (index < 0 || index > 28 || !Sections[size_t(index)].Section) return -1;
    const int lower = SlotBandTop(index);
    return lower >= 0 ? lower : PixelsOf(MarginTop());
}

int TMrwLayout::GetSectionBottom(int index) const {
    if (index < 0 || index >= 29 || !Sections[size_t(index)].Section) return -1;
    return Sections[size_t(index)].Section->Top;
}

// The field counts only for groups; for the other types it is ignored and the first used slot of
// that type and mode is returned, or -1.
int TMrwLayout::GetSectionIndex(TMrwSectionType type, TMrwSectionMode mode, const QString& groupField) const {
    for (int i = 0; i < 29; ++i) {
        const TMrwSectionRecord& r = Sections[size_t(i)];
        if (r.Section && r.TypeCode == type && r.ModeCode == mode &&
            (type != mrwGroup || r.GroupField.compare(groupField, Qt::CaseInsensitive) == 0))
            return i;
    }
    return -1;
}

int TMrwLayout::GetSectionCount() const {
    if (labelsActive_) return 1;
    return int(std::count_if(Sections.begin(), Sections.end(), [](const TMrwSectionRecord& r) { return r.Section; }));
}

// Makes or closes room in both directions; an adjustment of 0 leaves that direction alone. Note
// the argument order: position then amount for the top, but amount then position for the left.
// Vertical guides never move down, and bands and horizontal guides never move sideways, because
// they span the page.
void TMrwLayout::AdjustTopLeft(int topPos, int topAdjust, int leftAdjust, int leftPos) {
    for (const auto& item : items_) {
        const bool vertGuide = item->Kind() == TMrwItem::kindGuide && static_cast<TMrwGuide*>(item.get())->Mode == mrwGuideVerticle;
        if (item->Top >= topPos && topAdjust != 0 && !vertGuide) {
            item->Top += topAdjust;
            ModifyReport();
        }
        const bool band = item->Kind() == TMrwItem::kindSection;
        const bool guide = item->Kind() == TMrwItem::kindGuide;
        if (item->Left >= leftPos && leftAdjust != 0 && !band && (!guide || vertGuide)) {
            item->Left += leftAdjust;
            ModifyReport();
        }
    }
    PagePaintBox()->update();
}

// Editing methods end here: it marks the layout changed and tells the listener, if one is set.
// During a reset it does nothing.
void TMrwLayout::ModifyReport() {
    if (IsResetting) return;
    IsChanged = true;
    if (OnModifyReport) OnModifyReport();
}

void TMrwLayout::ResizePage() {
    TmrwFrame::ResizePage();
    // Bands and horizontal guides are stretched to the page width and vertical guides to its
    // height; objects keep their own size.
    for (const auto& item : items_) {
        if (item->Kind() == TMrwItem::kindSection) item->Width = PixelWidth();
        if (item->Kind() == TMrwItem::kindGuide) {
            if (static_cast<TMrwGuide*>(item.get())->Mode == mrwGuideHorizontal) item->Width = PixelWidth();
            else item->Height = PixelHeight();
        }
    }
}

void TMrwLayout::RefreshFrame() { FramePaintBox()->update(); }

// --- names and placing

bool TMrwLayout::CheckName(const QString& name, bool showErrors) const {
    // A blank name is refused without a message, even when errors are wanted. Names are compared
    // ignoring case.
    if (IsBlank(name)) return false;
    if (ObjectByName(name)) {
        if (showErrors) ErrorBox(QStringLiteral("Error: The object name [") + name + QStringLiteral("] is already in use."));
        return false;
    }
    return true;
}

QString TMrwLayout::AutoName(const QString& name, TMrwLayoutObject type) const {
    // Indexed by the object type, so the order of the words has to follow the order of the
    // enumeration.
    static const char* const words[] = {"Label", "Memo", "Rich Text", "Rectangle", "Circle", "Horizontal Line",
                                        "Vertical Line", "Image", "Barcode"};
    const QString base = !IsBlank(name) ? name
                         : type >= mrwLayoutLabel && type <= mrwLayoutBarcode ? QString::fromLatin1(words[type])
                                                                             : QStringLiteral("Object");
    // A number is appended in any case: a blank name for a label gives Label1, or Label2 if that
    // is taken. When no number is free, the empty result makes Placed give up.
    for (int n = 1; n <= 32767; ++n)
        if (CheckName(base + QString::number(n), false)) return base + QString::number(n);
    return QString();
}

// The first object selected is marked single; adding another turns that one into multiple as well.
// The count goes up on each call, so the object passed must not be selected already.
void TMrwLayout::AddToSelection(TMrwControl& object) {
    if (selectedCount_ == 0) object.SetSelected(mrwSelectedSingle);
    else {
        for (TMrwControl* o : Objects())
            if (o->Selected() == mrwSelectedSingle) o->SetSelected(mrwSelectedMultiple);
        object.SetSelected(mrwSelectedMultiple);
    }
    ++selectedCount_;
}

// Common last step of the Place methods. A blank or used name is replaced by an automatic one, so
// callers must go by the returned name. If no name can be found the result is empty and the object
// is destroyed with its pointer.
QString TMrwLayout::Placed(std::unique_ptr<TMrwControl> object, const QString& name, int left, int top, int height, int width) {
    QString finalName = name;
    if (!CheckName(name, ShowCheckNameError)) finalName = AutoName(name, object->ObjectType);
    if (finalName.isEmpty()) return QString();
    object->ObjectName = finalName;
    object->Left = left;
    object->Top = top;
    object->Height = height;
    object->Width = width;
    TMrwControl* placed = static_cast<TMrwControl*>(Adopt(std::move(object)));
    if (AutoSelect) AddToSelection(*placed);
    return finalName;  // added last, so labels and memos are in front already
}

QString TMrwLayout::PlaceLabel(const QString& name, const QString& caption, int left, int top, int height, int width) {
    auto label = std::make_unique<TMrwLabel>();
    label->Caption = caption;
    label->Color = DefaultBackground;
    label->Font = DefaultFont;
    // Set after the font is copied, because DefaultFont brings a colour of its own that the
    // default foreground must replace.
    label->Font.Color = DefaultForeground;
    label->SetAlignment(DefaultAlignment);
    return Placed(std::move(label), name, left, top, height, width);
}

QString TMrwLayout::PlaceMemo(const QString& name, const QStringList& memo, int left, int top, int height, int width) {
    auto m = std::make_unique<TMrwMemo>();
    m->Color = DefaultBackground;
    m->Font = DefaultFont;
    m->Font.Color = DefaultForeground;
    m->SetAlignment(DefaultAlignment);
    m->SetMemo(memo);
    return Placed(std::move(m), name, left, top, height, width);
}

// Sets no object type, unlike the circle and the line, and so relies on the type a new shape
// starts with.
QString TMrwLayout::PlaceRectangle(const QString& name, int left, int top, int height, int width) {
    auto shape = std::make_unique<TMrwShape>();
    shape->Brush.Color = DefaultBackground;
    shape->Pen.Width = DefaultLineWidth;
    shape->Pen.Style = DefaultLineStyle;
    shape->Pen.Color = DefaultForeground;
    return Placed(std::move(shape), name, left, top, height, width);
}

QString TMrwLayout::PlaceCircle(const QString& name, int left, int top, int height, int width) {
    auto shape = std::make_unique<TMrwShape>();
    shape->ObjectType = mrwLayoutCircle;
    shape->Brush.Color = DefaultBackground;
    shape->Pen.Width = DefaultLineWidth;
    shape->Pen.Style = DefaultLineStyle;
    shape->Pen.Color = DefaultForeground;
    return Placed(std::move(shape), name, left, top, height, width);
}

QString TMrwLayout::PlaceLine(const QString& name, int left, int top, int height, int width) {
    auto shape = std::make_unique<TMrwShape>();
    // Only a line taller than it is wide is vertical: 2 wide and 100 high is vertical, 50 by 50 is
    // horizontal.
    shape->ObjectType = width < height ? mrwLayoutVertLine : mrwLayoutHorzLine;
    shape->Pen.Width = DefaultLineWidth;
    shape->Pen.Style = DefaultLineStyle;
    shape->Pen.Color = DefaultForeground;
    return Placed(std::move(shape), name, left, top, height, width);
}

// A blank file name asks the user, through the ChooseImageFile hook if one is set. Cancelling, a
// missing file or a failed load returns an empty name and places nothing.
QString TMrwLayout::PlaceImage(const QString& name, const QString& fileName, int left, int top, int height, int width) {
    QString file = fileName;
    if (IsBlank(file)) {
        file = ChooseImageFile ? ChooseImageFile() : AskImageFile();
        if (file.isEmpty()) return QString();
    }
    if (file != u"<none>" && !QFileInfo::exists(file)) {
        // If the full path does not exist, the bare file name is tried in the current directory:
        // pics/logo.bmp becomes logo.bmp.
        const QString bare = QFileInfo(file).fileName();
        if (!QFileInfo::exists(bare)) {
            ErrorBox(QStringLiteral("Error: Cannot find ") + file + u'.');
            return QString();
        }
        file = bare;
    }
    auto image = std::make_unique<TMrwImage>();
    if (file != u"<none>") {
        try {
            image->SetFileName(file);
            height = image->Height;
            width = image->Width;
        } catch (const EmpqError& e) {
            ErrorBox(e.Message());
            return QString();
        }
    }
    return Placed(std::move(image), name, left, top, height, width);
}

QString TMrwLayout::PlaceBarcode(const QString&, int, int, int, int) { return QString(); }

void TMrwLayout::PlaceGuide(TMrwGuideMode mode, int pos) {
    auto guide = std::make_unique<TMrwGuide>();
    guide->Mode = mode;
    if (mode == mrwGuideHorizontal) guide->SetBounds(QRect(0, pos, PixelWidth(), 1));
    else guide->SetBounds(QRect(pos, 0, 1, PixelHeight()));
    // Adopt puts the guide at the end, that is in front; the rotation then brings it to the start
    // of the list and keeps the order of the others.
    Adopt(std::move(guide));
    // Behind everything, so that objects stay on top of the lines that align them.
    std::rotate(items_.begin(), items_.end() - 1, items_.end());
}

// --- editing values

bool TMrwLayout::EditObject(TMrwValueType type, const QVariant& value) {
    // These values are not edited here: names and fonts have methods of their own, and a single
    // name could not be given to several selected objects.
    if (type == mrwValueName || type == mrwValueType || type == mrwValueFont || type == mrwValueBarcodeStyle) return false;
    bool changed = false;
    for (TMrwControl* o : Objects()) {
        if (!o->IsSelected()) continue;
        // A cast that does not fit gives null, and each case below uses the one it needs. A memo
        // counts as a label too, so it takes colours and alignment, while the caption case
        // excludes it.
        auto* label = dynamic_cast<TMrwCustomLabel*>(o);
        auto* memo = dynamic_cast<TMrwMemo*>(o);
        auto* shape = dynamic_cast<TMrwShape*>(o);
        auto* image = dynamic_cast<TMrwImage*>(o);
        bool took = true;
        switch (type) {
        // Positions and sizes are absolute, so the selected objects all end up with the same
        // value.
        case mrwValueTop: o->Top = value.toInt(); break;
        case mrwValueLeft: o->Left = value.toInt(); break;
        case mrwValueHeight: o->Height = value.toInt(); break;
        case mrwValueWidth: o->Width = value.toInt(); break;
        case mrwValueBackground:
            if (label) label->Color = value.toUInt();
            else if (shape) shape->Brush.Color = value.toUInt();
            else took = false;
            break;
        case mrwValueForeground:
            if (label) label->Font.Color = value.toUInt();
            else if (shape) shape->Pen.Color = value.toUInt();
            else took = false;
            break;
        case mrwValueAlignment:
            if (label) label->SetAlignment(TAlignment(value.toInt()));
            else took = false;
            break;
        case mrwValueCaption:
            if (label && !memo) label->Caption = value.toString();
            else took = false;
            break;
        case mrwValueMemo:
            // The text goes in as one list entry; it is not split at line breaks.
            if (memo) memo->SetMemo(QStringList{value.toString()});
            else took = false;
            break;
        case mrwValueLineWidth:
            if (shape) shape->Pen.Width = value.toInt();
            else took = false;
            break;
        case mrwValueLineStyle:
            if (shape) shape->Pen.Style = quint8(value.toInt());
            else took = false;
            break;
        case mrwValueFileName:
            if (image) {
                try {
                    image->SetFileName(value.toString());
                } catch (const EmpqError& e) {
                    // A picture that fails to load is reported, and the loop goes on with the next
                    // selected object.
                    ErrorBox(e.Message());
                    took = false;
                }
            } else took = false;
            break;
        default: took = false; break;
        }
        if (took) {
            o->Invalidate();
            changed = true;
        }
    }
    ModifyReport();
    return changed;
}

// Changes the selected labels and memos. The result tells whether anything was selected, so it is
// true even if only shapes were.
bool TMrwLayout::EditFont(const QString& font, int size, int color, quint8 style) {
    bool any = false;
    for (TMrwControl* o : Objects()) {
        if (!o->IsSelected()) continue;
        any = true;
        if (auto* label = dynamic_cast<TMrwCustomLabel*>(o)) {
            label->Font.Name = font;
            label->Font.Size = size;
            label->Font.Style = style;
            // A colour of -1 means that each object keeps the one it has.
            if (color != -1) label->Font.Color = quint32(color);
            label->Invalidate();
        }
    }
    ModifyReport();
    return any;
}

bool TMrwLayout::EditDefaultFont(const QString& font, int size, int color, quint8 style) {
    if (IsBlank(font) || size <= 0) {
        ErrorBox(QStringLiteral("Error: ") + QString::number(size) + QStringLiteral(" is not a valid font size."));
        return false;
    }
    // Affects only labels and memos placed afterwards, which copy this font; existing objects keep
    // theirs.
    DefaultFont.Name = font;
    DefaultFont.Size = size;
    DefaultFont.Style = style;
    DefaultFont.Color = quint32(color);
    ModifyReport();
    return true;
}

bool TMrwLayout::EditName(const QString& name, const QString& value) {
    // The new name is checked against each object, the one being renamed included, so a change of
    // letter case alone is refused.
    if (!CheckName(value, true)) return false;
    TMrwControl* o = ObjectByName(name);
    if (!o) return false;
    o->ObjectName = value;
    ModifyReport();
    return true;
}

bool TMrwLayout::EditCaptionByName(const QString& name, const QString& value) {
    for (TMrwControl* o : Objects())
        if (o->ObjectType == mrwLayoutLabel && o->ObjectName.compare(name, Qt::CaseInsensitive) == 0) {
            static_cast<TMrwLabel*>(o)->Caption = value;
            o->Invalidate();
            ModifyReport();
            return true;
        }
    return false;
}

// --- painting

void TMrwLayout::PagePaint(QPainter& p) {
    const int w = PixelWidth(), h = PixelHeight();
    p.fillRect(QRect(0, 0, w, h), Qt::white);
    p.setBrush(Qt::NoBrush);
    const auto frame = [&](int l, int t, int r, int b, const QColor& c) {
        // A one-pixel outline drawn by drawRect covers one pixel more than the width and height
        // given. Taking 1 off makes r and b exclusive, so the page frame ends on column w - 1 and
        // stays visible.
        p.setPen(QPen(c, 1));
        p.drawRect(l, t, r - l - 1, b - t - 1);
    };
    if (!labelsActive_) {
        frame(0, 0, w, h, Qt::black);
        frame(PixelsOf(MarginLeft()), PixelsOf(MarginTop()), w - PixelsOf(MarginRight()) + 1, h - PixelsOf(MarginBottom()) + 1, Qt::red);
    } else {
        // The margin getters give 0 while labels are active, so the offset of the first label is
        // read from the page itself.
        const double margin = report_ ? report_->Page.MarginLeft : 0.3, top = report_ ? report_->Page.MarginTop : 0.3;
        const double lw = report_ ? report_->Labels.LabelWidth : 0.3, lh = report_ ? report_->Labels.LabelHeight : 0.3;
        frame(PixelsOf(margin), PixelsOf(top), PixelsOf(margin) + PixelsOf(lw), PixelsOf(top) + PixelsOf(lh), Qt::red);
    }
    // List order is depth: the first item lies at the back. The focus rectangles come afterwards,
    // so no item covers them.
    for (const auto& item : items_) item->Paint(p);
    if (!focusRects_.empty()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // normalized turns a rectangle with negative width or height the right way round, which
        // contains and drawing both need.
        for (const QRect& r : focusRects_) p.drawRect(r.normalized().adjusted(0, 0, -1, -1));
    }
}

void TMrwLayout::FramePaint(QPainter& p) {
    const int width = At96(30);
    int height = this->height() - At96(44);
    // A window too low to leave room would give an image without a usable height, so a fixed one
    // is used instead.
    if (height < 1) height = At96(100);
    QImage ruler(width, height, QImage::Format_RGB32);
    ruler.fill(palette().color(QPalette::Button));
    QPainter r(&ruler);
    QFont font(QStringLiteral("Arial"));
    // Qt accepts only pixel sizes above 0, which a small zoom could otherwise undercut.
    font.setPixelSize(std::max(1, ScaleToZoom(11)));
    font.setBold(true);
    r.setFont(font);
    const QFontMetrics fm(font);
    // Taken off each position so that the ruler stays level with the scrolled page.
    const int scroll = VerticalBar() ? VerticalBar()->value() : 0;
    const auto groove = [&](int y) {
        r.setPen(Qt::gray);
        r.drawLine(5, y, 25, y);
        r.setPen(Qt::white);
        r.drawLine(5, y + 1, 25, y + 1);
    };
    const auto rotated = [&](const QString& text, int from, int to) {
        r.save();
        // The text is turned to read upwards, so its start goes half its length below the middle.
        // Between 100 and 200 a text 60 long starts at 180 and ends at 120.
        r.translate(width / 2 + fm.ascent() / 2, (from + to) / 2 + fm.horizontalAdvance(text) / 2);
        r.rotate(-90);
        r.setPen(Qt::black);
        r.drawText(0, 0, text);
        r.restore();
    };
    int previous = At96(10) + PixelsOf(MarginTop()) - scroll;
    groove(previous);
    if (labelsActive_) {
        // A label has no band to end at, so the lower end is derived from the length of the word.
        rotated(QStringLiteral("Label"), previous, previous + fm.horizontalAdvance(QStringLiteral("Label")) + At96(11));
    } else {
        for (int i = 0; i < 29; ++i) {
            const TMrwSectionRecord& s = Sections[size_t(i)];
            if (!s.Section) continue;
            const int y = At96(10) + s.Section->Top - scroll;
            const int bandHeight = y - previous;
            // A section less than 12 pixels high gets its groove but no name.
            if (bandHeight - 2 > 9) {
                QString name = GetSectionDesc(i);
                // A name too long for its section is tried in three forms: the full description,
                // then the abbreviation with the group field, then that text cut letter by letter
                // until it fits with three dots.
                if (fm.horizontalAdvance(name) >= bandHeight - 2) {
                    name = GetSectionAbbrev(i) + (s.TypeCode == mrwGroup ? QStringLiteral(": ") + s.GroupField : QString());
                    if (fm.horizontalAdvance(name) >= bandHeight - 2) {
                        while (!name.isEmpty() && fm.horizontalAdvance(name + QStringLiteral("...")) >= bandHeight - 2) name.chop(1);
                        name += QStringLiteral("...");
                    }
                }
                rotated(name, previous, y);
            }
            groove(y);
            // Moved on even when the name was left out, since the next section starts at this
            // edge.
            previous = y;
        }
    }
    // Painting on the image has to end before the image itself is drawn.
    r.end();
    p.drawImage(0, At96(26), ruler);
}

// Uses the same painting as the screen, so margin frames, guides and focus rectangles are in the
// picture too.
QImage TMrwLayout::GrabPage() {
    QImage image(PixelWidth(), PixelHeight(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PagePaint(p);
    return image;
}

// Compiled here: the writer's shared moc unit holds dialogs whose page-size names clash with the document's.
#include "moc_MrwLayout.cpp"
