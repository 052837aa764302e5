#pragma once
// The page on which a report's layout is designed: the report's paper with its margins, band lines
// dividing it into sections, the ruler naming the bands, and the report's objects. It reads its
// layout from a report document and writes it back; sections are added and deleted here, objects
// placed, named and edited one value at a time over the selection, and moved, resized, copied and
// pasted with the mouse and keys (MrwLayoutEditing.cpp).
#include "querywriter/QuerywriterExport.h"
#include "querywriter/layout/MrwLayoutObjects.h"
#include "querywriter/preview/MrwFrame.h"

#include <QVariant>
#include <array>
#include <memory>
#include <vector>

class QMenu;
class QAction;
class TmrwReport;

enum TMrwLayoutGrid { mrwGridNone, mrwGridTwoByTwo, mrwGridFourByFour, mrwGridEightByEight };
enum TMrwLayoutAction {
    mrwLayoutNone, mrwLayoutPlace, mrwLayoutFrame, mrwLayoutMoveSingle, mrwLayoutMoveMultiple, mrwLayoutMoveSection,
    mrwLayoutMoveGuide, mrwLayoutSizeTopLeft, mrwLayoutSizeTopRight, mrwLayoutSizeBottomLeft, mrwLayoutSizeBottomRight,
    mrwLayoutSizeTop, mrwLayoutSizeLeft, mrwLayoutSizeBottom, mrwLayoutSizeRight
};
enum TMrwScanControls {
    mrwScanSelectNone, mrwScanSelectFrame, mrwScanSelectAll, mrwScanChangeToMultiple, mrwScanChangeToSingle,
    mrwScanMoveRectangle, mrwScanMoveControls, mrwScanDeleteControls, mrwScanCutControls, mrwScanBumpControlsUp,
    mrwScanBumpControlsDown, mrwScanBumpControlsLeft, mrwScanBumpControlsRight, mrwScanResizeControlsUp,
    mrwScanResizeControlsDown, mrwScanResizeControlsLeft, mrwScanResizeControlsRight
};

// The page of the designer's palette that the pop-up menu asks to be shown.
enum TMrwPalettePage { mrwPaletteArrange, mrwPalettePlace, mrwPaletteCustomize };

struct OSTRIVO_QUERYWRITER_EXPORT TMrwSectionRecord {
    TMrwSectionType TypeCode = mrwGroup;
    TMrwSectionMode ModeCode = mrwHeader;
    TMrwSection* Section = nullptr;  // the band line; null when the slot is not used
    QString GroupField;
    bool KeepGroup = false, NewPage = false, NewPageNo = false, PrintSection = true, RepeatGroupHeader = false;
};
using TMrwSectionArray = std::array<TMrwSectionRecord, 29>;

class OSTRIVO_QUERYWRITER_EXPORT TMrwLayout : public TmrwFrame {
    Q_OBJECT
public:
    explicit TMrwLayout(QWidget* parent = nullptr);
    ~TMrwLayout() override;

    TmrwReport* Report() const { return report_; }
    // Stores the document (not owned) and loads its layout.
    void SetReport(TmrwReport* report);
    TMrwLayoutGrid Grid() const { return grid_; }
    void SetGrid(TMrwLayoutGrid grid) { grid_ = grid; }
    bool LabelsActive() const { return labelsActive_; }
    void SetLabelsActive(bool active) { labelsActive_ = active; }
    // Inches: 0 in label mode, 0.3 without a report.
    double MarginTop() const;
    double MarginBottom() const;
    double MarginLeft() const;
    double MarginRight() const;
    void SetMarginTop(double inches);
    void SetMarginBottom(double inches);
    void SetMarginLeft(double inches);
    void SetMarginRight(double inches);

    void LoadReport();
    void SaveReport();
    void ResetLayout(bool isDefault);

    // --- sections (heights in page pixels)
    int AddSection(TMrwSectionType type, TMrwSectionMode mode, const QString& groupField, int height);
    bool DeleteSection(int section, bool promptUser);
    QString GetSectionDesc(int index) const;
    QString GetSectionAbbrev(int index) const;
    int GetSectionHeight(int index) const;
    int GetSectionTop(int index) const;
    int GetSectionBottom(int index) const;
    int GetSectionIndex(TMrwSectionType type, TMrwSectionMode mode, const QString& groupField) const;
    int GetSectionCount() const;
    int GetControlCount() const;
    // Moves every item whose Top is at least `start` by `target` − `start`.
    void MoveSections(int start, int target);
    void AdjustTopLeft(int topPos, int topAdjust, int leftAdjust, int leftPos);
    void ModifyReport();
    void ResizePage() override;
    void RefreshFrame();

    // --- objects
    bool CheckName(const QString& name, bool showErrors) const;
    QString AutoName(const QString& name, TMrwLayoutObject type) const;
    QString PlaceLabel(const QString& name, const QString& caption, int left, int top, int height, int width);
    QString PlaceMemo(const QString& name, const QStringList& memo, int left, int top, int height, int width);
    QString PlaceRectangle(const QString& name, int left, int top, int height, int width);
    QString PlaceCircle(const QString& name, int left, int top, int height, int width);
    QString PlaceLine(const QString& name, int left, int top, int height, int width);
    // Without a file name ChooseImageFile asks for one (unset, the open-file dialog); "<none>" places an
    // empty image; a picture file gives the image its size.
    QString PlaceImage(const QString& name, const QString& fileName, int left, int top, int height, int width);
    // Bar codes are not placed: an empty name.
    QString PlaceBarcode(const QString& name, int left, int top, int height, int width);
    void PlaceGuide(TMrwGuideMode mode, int pos);
    // Places the object of a palette tool ("Label", "Memo", "Date", "Time", "Page Number", "Page Count",
    // "Rectangle", "Circle", "Horizontal Line", "Vertical Line", "Image"; "Bar Code" places nothing) at
    // a page point, without name clash messages; the placed name, empty when nothing was placed.
    QString PlaceFromButton(const QString& tool, int left, int top);
    // Query fields dropped at a page point: one label per field ("[" field "]", wrapped in the function
    // of `calculation` 1 to 6: @Sum, @Count, @Min, @Max, @Avg, @Pct), 20 pixels apart at 96, each after
    // a bold caption label when `captions`; the default font becomes the field list's `listFont`.
    void DropFields(const QStringList& fields, int calculation, bool captions, const TmpqFont& listFont, QPoint at);
    std::function<QString()> ChooseImageFile;

    bool EditDefaultFont(const QString& font, int size, int color, quint8 style);
    bool EditFont(const QString& font, int size, int color, quint8 style);
    bool EditName(const QString& name, const QString& value);
    bool EditCaption(const QString& value) { return EditObject(mrwValueCaption, value); }
    bool EditCaptionByName(const QString& name, const QString& value);
    bool EditTop(int value) { return EditObject(mrwValueTop, value); }
    bool EditLeft(int value) { return EditObject(mrwValueLeft, value); }
    bool EditHeight(int value) { return EditObject(mrwValueHeight, value); }
    bool EditWidth(int value) { return EditObject(mrwValueWidth, value); }
    bool EditAlignment(TAlignment value) { return EditObject(mrwValueAlignment, int(value)); }
    bool EditBackground(quint32 value) { return EditObject(mrwValueBackground, value); }
    bool EditForeground(quint32 value) { return EditObject(mrwValueForeground, value); }
    bool EditFileName(const QString& value) { return EditObject(mrwValueFileName, value); }
    bool EditLineWidth(int value) { return EditObject(mrwValueLineWidth, value); }
    bool EditLineStyle(int value) { return EditObject(mrwValueLineStyle, value); }
    bool EditMemo(const QString& value) { return EditObject(mrwValueMemo, value); }
    bool EditObject(TMrwValueType type, const QVariant& value);

    // --- selection, order and the private clipboard
    void ScanControls(TMrwScanControls action);
    bool SelectObject(const QString& name);
    TMrwControl* GetActiveControl() const;
    int SelectedCount() const { return selectedCount_; }
    bool CopyObjects();
    bool CutObjects();
    bool PasteObjects();
    bool HasClipboard() const { return !clipboard_.empty(); }
    void BringToFront();
    void SendToBack();
    // A key the designer window passes on while its layout page is active: Delete deletes the
    // selection (asking first), Ctrl with an arrow moves it one pixel (Shift or not), Shift alone with an
    // arrow takes one pixel from or adds one to its width (Left, Right) or height (Up, Down). True when
    // the key was one of these.
    bool DesignerKey(int key, Qt::KeyboardModifiers modifiers);

    // --- the items in child order (bands, guides and objects), painted and hit-tested in that order
    const std::vector<std::unique_ptr<TMrwItem>>& Items() const { return items_; }
    TMrwControl* ObjectByName(const QString& name) const;
    std::vector<TMrwControl*> Objects() const;
    std::vector<TMrwGuide*> Guides() const;
    // The topmost item under a page point, null over the bare page.
    TMrwItem* ItemAt(const QPoint& point) const;
    // The focus rectangles shown; drawing one twice erases it.
    const std::vector<QRect>& FocusRects() const { return focusRects_; }
    TMrwLayoutAction Action() const { return action_; }
    QMenu* PopupMenu() const { return popup_; }
    // The page's paint area as a picture of the given painting.
    QImage GrabPage();

    TMrwSectionArray Sections;
    bool IsChanged = false;
    bool IsResetting = false;
    bool AutoSelect = true;
    bool ShowCheckNameError = true;
    TMrwGuideMode GuideMode = mrwGuideHorizontal;
    TmpqFont DefaultFont;
    TAlignment DefaultAlignment = taLeftJustify;
    quint32 DefaultBackground = kColorWhite;
    quint32 DefaultForeground = kColorBlack;
    int DefaultLineWidth = 1;
    quint8 DefaultLineStyle = 0;

    std::function<void(TMrwControl& sender)> OnFontChange;
    std::function<void()> OnReportSetup;
    // Shows the designer's palette on a page and answers the object name its name box shows (empty when
    // none). `editCaption` asks for the caption editor of the selected label or memo. Unset, no palette
    // is shown (and "&Customize Objects" only clears the selection).
    std::function<QString(TMrwPalettePage page, bool editCaption)> OnShowPalette;
    std::function<void()> OnModifyReport;
    std::function<void(int context)> OnRequestHelp;
    std::function<void(int mode, QStringList& list)> OnRequestFields;
    void LoadFields(int mode, QStringList& list) { if (OnRequestFields) OnRequestFields(mode, list); }
    void RequestHelp(int context) { if (OnRequestHelp) OnRequestHelp(context); }

    // --- the page's mouse handlers (page coordinates); the paint box sends its events here
    void PageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    void PageMouseMove(QPoint point);
    void PageMouseUp(QPoint point);
    // A press on the ruler's top strip (horizontal) or left strip (vertical) starts dragging a guide;
    // released over the page it places one there. Points of the frame, unscaled pixels.
    void FrameMouseDown(QPoint point);
    void FrameMouseUp(QPoint point);

private:
    void PagePaint(QPainter& painter);
    void FramePaint(QPainter& painter);
    void DrawFocusRect(const QRect& rect);
    void ClearFocusRects() { focusRects_.clear(); }
    TMrwItem* Adopt(std::unique_ptr<TMrwItem> item);
    void FreeItem(TMrwItem* item);
    int IndexOf(const TMrwItem* item) const;
    QString Placed(std::unique_ptr<TMrwControl> object, const QString& name, int left, int top, int height, int width);
    void AddToSelection(TMrwControl& object);
    int SlotBandTop(int slot) const;  // the Top of the nearest band in a lower slot, -1 when none
    int PixelsOf(double inches) const;
    void Snap();
    void ShowPopup(QPoint pagePoint);
    QString ShowPalette(TMrwPalettePage page, bool editCaption);
    void PreparePopup();
    void BuildPopup();

    TmrwReport* report_ = nullptr;
    std::vector<std::unique_ptr<TMrwItem>> items_;
    std::vector<std::unique_ptr<TMrwControl>> clipboard_;
    std::vector<QRect> focusRects_;
    TMrwLayoutAction action_ = mrwLayoutNone;
    QRect rect_;
    bool isMouseDown_ = false;
    bool draggingGuide_ = false;
    bool labelsActive_ = false;
    QPoint offsetMouse_, startMouse_;
    int sectionMin_ = 0;
    int selectedCount_ = 0;
    TMrwLayoutGrid grid_ = mrwGridNone;
    TMrwItem* pressed_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* customize_ = nullptr;
    QAction* editCaption_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
};
