/*
 * Builds a floating three-tab palette for a report layout: its sections, the tools and fields to
 * place, and the properties of the selected objects. Palette edits go to the layout through its
 * Edit calls, while an event filter on the page's paint box picks up tool presses, field drops and
 * repaints. Synchronize joins the two directions: it compares a text signature of the selection,
 * object names and sections with the stored one and reloads the parts that differ. Handlers that
 * edit an object store a fresh signature afterwards. SetDesigner creates, shows, hides and closes
 * the palette, which is a child of its layout and is found again through that parent.
 */
#include "querywriter/layout/MrwDesignPalette.h"

#include "framework/scaling/DPIUtil.h"
#include "querywriter/layout/MrwAddSection.h"
#include "querywriter/layout/MrwEditSection.h"
#include "querywriter/layout/MrwLayout.h"
#include "querywriter/preview/MrwPaintBox.h"
#include "querywriter/report/Report.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SqlLiterals.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextCursor>
#include <algorithm>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Goes into the hidden type column of heading rows and unused rows, so ShowCellEditor and
// ApplyTypedValue reach their default branch there and do nothing.
constexpr int kHeadingType = -1;
// Categories are counted from 1 elsewhere, so category 3 reads entry 2, "Dimensions".
const char* const kCategories[] = {"General", "Color", "Dimensions", "Label", "Memo", "Shape", "Image", "Barcode"};

// Turns a class number into one bit, so that a property can belong to several classes at once.
constexpr unsigned B(TMrwPropertyClass c) { return 1u << c; }

// One line of the property grid. AddPropertyRows picks entries by Group and uses Index both to
// fetch the value and to choose the cell's editor.
struct TPropertyType {
    const char* Name;
    int Category;  // 1 to 8, 0: the category of the object's class
    TMrwValueType Index;
    unsigned Group;  // bits of TMrwPropertyClass
};

// Table order is display order. A heading is written whenever the category changes, so within one
// pass the entries of a category must stay together or their heading appears twice. The 0 of
// Background and Foreground isn't taken as the class category: AddPropertyRows puts them under
// "Color".
const TPropertyType kProperties[] = {
    {"Name", 1, mrwValueName, B(mrwClassUnique)},
    {"Type", 1, mrwValueType, B(mrwClassUnique)},
    {"Top", 3, mrwValueTop, B(mrwClassCommon)},
    {"Left", 3, mrwValueLeft, B(mrwClassCommon)},
    {"Height", 3, mrwValueHeight, B(mrwClassCommon)},
    {"Width", 3, mrwValueWidth, B(mrwClassCommon)},
    {"Background", 0, mrwValueBackground, B(mrwClassLabel) | B(mrwClassMemo) | B(mrwClassShape) | B(mrwClassBarcode)},
    {"Foreground", 0, mrwValueForeground, B(mrwClassLabel) | B(mrwClassMemo) | B(mrwClassShape) | B(mrwClassBarcode)},
    {"Alignment", 0, mrwValueAlignment, B(mrwClassLabel) | B(mrwClassMemo) | B(mrwClassBarcode)},
    {"Caption", 0, mrwValueCaption, B(mrwClassLabel) | B(mrwClassBarcode)},
    {"Font", 0, mrwValueFont, B(mrwClassLabel) | B(mrwClassMemo) | B(mrwClassBarcode)},
    {"Memo", 0, mrwValueMemo, B(mrwClassMemo)},
    {"File Name", 7, mrwValueFileName, B(mrwClassImage)},
    {"Line Style", 6, mrwValueLineStyle, B(mrwClassShape)},
    {"Line Width", 6, mrwValueLineWidth, B(mrwClassShape)},
    {"Style", 8, mrwValueBarcodeStyle, B(mrwClassBarcode)},
};

// The sixteen named colours of the colour box, as blue-green-red values.
const struct {
    // The colour combo lists these names in table order, so its indexes 0 to 15 are also indexes
    // here, and 16 is the extra "Custom" entry. The spelling has to match what ColorWord returns,
    // or the combo can't preselect the current colour.
    const char* name;
    quint32 value;
} kNamedColors[] = {{"White", 0xFFFFFF}, {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000},
                    {"Olive", 0x008080}, {"Navy", 0x800000},  {"Purple", 0x800080}, {"Teal", 0x808000},
                    {"Gray", 0x808080},  {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},   {"Lime", 0x00FF00},
                    {"Yellow", 0x00FFFF}, {"Blue", 0xFF0000}, {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}};

// The position is the line style number, both for EditLineStyle and when a pen's style is read
// back: 2 is "Dot".
const char* const kShapeStyles[] = {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"};
// Indexed by the object type's number, so the order must follow that enumeration.
const char* const kTypeWords[] = {"Label", "Memo", "Rich Text", "Rectangle", "Circle", "Horizontal Line",
                                  "Vertical Line", "Image", "Barcode"};
// "Pointer" must stay first, because ChoosePointer checks the front button. The other captions are
// also the tool names passed to PlaceFromButton, so rewording one changes that call.
const char* const kTools[] = {"Pointer", "Label", "Memo", "Rectangle", "Circle", "Horizontal Line", "Vertical Line",
                              "Image", "Date", "Time", "Page Number", "Page Count", "Bar Code"};

// Groups object types that share the same properties. Rich memos count as memos, and a type
// without a case of its own counts as a shape.
int ClassOf(const TMrwControl& o) {
    switch (o.ObjectType) {
    case mrwLayoutLabel: return mrwClassLabel;
    case mrwLayoutMemo: case mrwLayoutRichMemo: return mrwClassMemo;
    case mrwLayoutImage: return mrwClassImage;
    case mrwLayoutBarcode: return mrwClassBarcode;
    default: return mrwClassShape;
    }
}

// Gives the number, counted from 1, of the heading for class-specific properties: a memo gives 5,
// which is "Memo" in kCategories.
int CategoryOfClass(int objectClass) {
    switch (objectClass) {
    case mrwClassLabel: return 4;
    case mrwClassMemo: return 5;
    case mrwClassShape: return 6;
    case mrwClassImage: return 7;
    case mrwClassBarcode: return 8;
    default: return 1;
    }
}

// The colour's constant name without its prefix; "Custom" for a colour without one.
QString ColorWord(quint32 color) {
    // A name such as clNavy becomes "Navy" by dropping two characters.
    const QString name = ColorName(color);
    return name.startsWith(QLatin1String("cl")) ? name.mid(2) : QStringLiteral("Custom");
}

// These types get a digits-only editor and an editable cell. ApplyTypedValue needs a matching case
// for each, otherwise typed digits would reach the cell but not the layout.
bool IsNumberType(int type) {
    return type == mrwValueTop || type == mrwValueLeft || type == mrwValueHeight || type == mrwValueWidth ||
           type == mrwValueLineWidth;
}

// Typed value cells: digits only for the numbers; every change is applied as it is typed.
class TValueDelegate : public QStyledItemDelegate {
public:
    // The palette is the delegate's parent as well as its target, so the raw pointer stays valid
    // for as long as the delegate lives.
    explicit TValueDelegate(TfrmMrwDesign* palette) : QStyledItemDelegate(palette), palette_(palette) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("edtValue"));
        // The kind of value comes from the hidden third column of the same row, since the cell
        // itself holds plain text.
        const int type = index.sibling(index.row(), 2).data().toInt();
        // The pattern accepts digits and an empty field but no minus sign. The editor owns the
        // validator, so both go together.
        if (IsNumberType(type))
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        const int row = index.row();
        // textEdited fires for the user's typing and not for setText, so filling the editor from
        // the cell doesn't write the value back to the layout.
        QObject::connect(edit, &QLineEdit::textEdited, palette_, [this, row](const QString& text) {
            palette_->grdValues->item(row, 1)->setText(text);
            palette_->ApplyTypedValue(row, text);
        });
        return edit;
    }

private:
    TfrmMrwDesign* palette_;
};

// Starts hidden; PlaceSectionButton or ShowCellEditor moves the button over a cell and shows it.
// The parent should be the grid's viewport, because the cell rectangles used for placing are in
// viewport coordinates.
QToolButton* DotsButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    b->hide();
    return b;
}

// Starts hidden like the dots buttons, and ShowCellEditor lays the combo over the whole cell.
QComboBox* CellCombo(QWidget* parent, const char* name, QStringList items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->hide();
    return c;
}

}  // namespace

// The layout is the parent, which lets Of find the palette among its children and destroys the
// palette with it.
TfrmMrwDesign::TfrmMrwDesign(TMrwLayout* layout) : QWidget(layout, Qt::Tool | Qt::WindowStaysOnTopHint), layout_(layout) {
    setObjectName(QStringLiteral("frmMrwDesign"));
    setWindowTitle(QStringLiteral("Page Designer"));
    resize(271, 356);
    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(2, 2, 2, 2);
    box->addWidget(tabMain);
    // The build order fixes the tab numbers: 0 Arrange, 1 Place, 2 Customize. HelpContext,
    // showEvent and the page number passed through Install depend on it.
    BuildArrange();
    BuildPlace();
    BuildCustomize();
    BuildMenu();
    // The name, colour and font prompts are function members, so they can be replaced. Each
    // returns false when cancelled, and its caller then leaves the object as it was.
    AskName = [](QString& name) { return InputQueryOnTop(QStringLiteral("Change Name"), QStringLiteral("Change object name to:"), name); };
    ChooseColor = [this](quint32& color) {
        const QColor chosen = QColorDialog::getColor(ToQColor(color), this);
        if (!chosen.isValid()) return false;
        // Red goes into the low byte, the order the layout's colours use: red 255, green 128, blue
        // 0 packs to 0x0080FF.
        color = quint32(chosen.red()) | quint32(chosen.green()) << 8 | quint32(chosen.blue()) << 16;
        return true;
    };
    // The colour argument has no name because the font dialog offers no colour; the caller's value
    // passes through unchanged.
    ChooseFont = [this](QString& name, int& size, quint32&, quint8& style) {
        bool ok = false;
        QFont start(name);
        // QFont doesn't accept a point size of zero or less, so the dialog starts at 1 at the
        // lowest.
        start.setPointSize(std::max(1, size));
        start.setBold(style & mpqFontBold);
        start.setItalic(style & mpqFontItalic);
        start.setUnderline(style & mpqFontUnderline);
        start.setStrikeOut(style & mpqFontStrikeOut);
        const QFont font = QFontDialog::getFont(&ok, start, this);
        if (!ok) return false;
        name = font.family();
        size = font.pointSize();
        style = quint8((font.bold() ? mpqFontBold : 0) | (font.italic() ? mpqFontItalic : 0) |
                       (font.underline() ? mpqFontUnderline : 0) | (font.strikeOut() ? mpqFontStrikeOut : 0));
        return true;
    };
    ScaleFormToZoom(this);
    // Each field dropped on the page, each tool press there, and the page's repaints reach the palette.
    page_ = layout_->PagePaintBox();
    page_->installEventFilter(this);
    page_->setAcceptDrops(true);
}

TfrmMrwDesign::~TfrmMrwDesign() = default;

void TfrmMrwDesign::BuildArrange() {
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);
    // Column 0 holds the abbreviation, column 1 the indented description, and the hidden column 2
    // the section's slot number. With 29 slots, 30 rows hold every section and leave at least one
    // row blank.
    grdSections = new QTableWidget(30, 3, page);
    grdSections->setObjectName(QStringLiteral("grdSections"));
    grdSections->horizontalHeader()->hide();
    grdSections->verticalHeader()->hide();
    grdSections->verticalHeader()->setDefaultSectionSize(19);
    grdSections->setColumnHidden(2, true);
    grdSections->setColumnWidth(0, 30);
    grdSections->horizontalHeader()->setStretchLastSection(false);
    grdSections->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdSections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSections->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSections->setShowGrid(false);
    // Every cell gets an item up front, so later code can call item(r, c) on a valid row without
    // testing for null.
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            if (c == 0) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setForeground(QColor(0, 0, 128));
                item->setBackground(palette().color(QPalette::Button));
                item->setFlags(Qt::ItemIsEnabled);
            }
            grdSections->setItem(r, c, item);
        }
    cmdSections = DotsButton(grdSections->viewport(), "cmdSections");
    connect(grdSections, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { PlaceSectionButton(); });
    connect(cmdSections, &QToolButton::clicked, this, [this] {
        const int row = grdSections->currentRow();
        // Rows below the last section have no slot number, and toInt would turn their empty text
        // into slot 0.
        if (row < 0 || grdSections->item(row, 2)->text().isEmpty()) return;
        const int slot = grdSections->item(row, 2)->text().toInt();
        // EditSection replaces the built-in dialog when it is set. The list is reloaded either
        // way, since neither path's result is looked at here.
        if (EditSection) EditSection(*layout_, slot);
        else TfrmMrwEditSection::Execute(*layout_, slot);
        LoadSections();
    });
    box->addWidget(grdSections);
    auto* buttons = new QHBoxLayout;
    cmdAdd = new QPushButton(QStringLiteral("&Add"), page);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), page);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdDelete);
    box->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        // AddSections takes the wizard's place when set. The wizard's answer isn't used: the list
        // is simply rebuilt, which changes nothing after a cancel.
        if (AddSections) AddSections(*layout_);
        else TfrmMrwAddSection::Execute(*layout_);
        LoadSections();
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        const int row = grdSections->currentRow();
        if (row < 0 || grdSections->item(row, 2)->text().isEmpty()) return;
        layout_->DeleteSection(grdSections->item(row, 2)->text().toInt(), true);
        LoadSections();
        // The names are read again in case objects left the layout along with the section.
        LoadNames();
    });
    tabMain->addTab(page, QStringLiteral("&Arrange"));
}

void TfrmMrwDesign::BuildPlace() {
    auto* page = new QWidget;
    auto* box = new QHBoxLayout(page);
    auto* tools = new QVBoxLayout;
    tools->setSpacing(0);
    for (const char* tool : kTools) {
        auto* b = new QToolButton(page);
        const QString caption = QString::fromLatin1(tool);
        // Spaces are dropped for the object name, so "Page Number" becomes cmdPageNumber.
        b->setObjectName(QStringLiteral("cmd") + QString(caption).remove(u' '));
        b->setText(caption);
        b->setToolTip(caption);
        b->setCheckable(true);
        // Auto-exclusive buttons with the same parent form one group, so choosing a tool releases
        // the previous one.
        b->setAutoExclusive(true);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setVisible(caption != u"Bar Code");
        // The pointer is stored as an empty string, and that is how eventFilter knows no tool is
        // waiting to be placed.
        connect(b, &QToolButton::clicked, this, [this, caption] { placeTool_ = caption == u"Pointer" ? QString() : caption; });
        tools->addWidget(b);
        ToolButtons << b;
    }
    ToolButtons.front()->setChecked(true);
    tools->addStretch();
    box->addLayout(tools);
    auto* right = new QVBoxLayout;
    lstFields = new QListWidget(page);
    lstFields->setObjectName(QStringLiteral("lstFields"));
    lstFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFields->setDragEnabled(true);
    // Fields can be dragged out but not dropped in. The page accepts a drag only when this list is
    // its source.
    lstFields->setDragDropMode(QAbstractItemView::DragOnly);
    right->addWidget(lstFields);
    chkCaption = new QCheckBox(QStringLiteral("Automatically caption fields"), page);
    chkCaption->setObjectName(QStringLiteral("chkCaption"));
    chkCaption->setChecked(true);
    chkCaption->setToolTip(QStringLiteral("Place a label and field object"));
    right->addWidget(chkCaption);
    auto* calculate = new QLabel(QStringLiteral("&Calculate Field"), page);
    cmbCalculate = new QComboBox(page);
    cmbCalculate->setObjectName(QStringLiteral("cmbCalculate"));
    // DropFields receives the position in this list as a number, 0 for "None" and 5 for "Average",
    // so the order matters.
    cmbCalculate->addItems({QStringLiteral("None"), QStringLiteral("Sum"), QStringLiteral("Count"), QStringLiteral("Minimum"),
                            QStringLiteral("Maximum"), QStringLiteral("Average")});
    cmbCalculate->setToolTip(QStringLiteral("Place field in a function"));
    calculate->setBuddy(cmbCalculate);
    right->addWidget(calculate);
    right->addWidget(cmbCalculate);
    box->addLayout(right, 1);
    tabMain->addTab(page, QStringLiteral("&Place"));
}

void TfrmMrwDesign::BuildCustomize() {
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);
    cmbNames = new QComboBox(page);
    cmbNames->setObjectName(QStringLiteral("cmbNames"));
    box->addWidget(cmbNames);
    // activated fires only for the user's own choice, so the index changes made by LoadNames and
    // SetSelectedObject don't alter the layout's selection.
    connect(cmbNames, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        // Clearing the selection first leaves the chosen object as the only one selected, whatever
        // was marked on the page before.
        layout_->ScanControls(mrwScanSelectNone);
        layout_->SelectObject(cmbNames->itemText(index));
        Synchronize();
    });
    // A bare tab bar drives the stack below it. The second tab comes and goes with the selection,
    // while both stack pages, grid at 0 and text at 1, stay in place.
    tabValues = new QTabBar(page);
    tabValues->setObjectName(QStringLiteral("tabValues"));
    tabValues->addTab(QStringLiteral("Properties"));
    box->addWidget(tabValues);
    nbkValues = new QStackedWidget(page);
    nbkValues->setObjectName(QStringLiteral("nbkValues"));
    // Twenty rows cover the longest list, a single barcode: 3 rows under General, 5 under
    // Dimensions, 3 under Color and 5 under Barcode make 16, headings included.
    grdValues = new QTableWidget(20, 3, nbkValues);
    grdValues->setObjectName(QStringLiteral("grdValues"));
    grdValues->horizontalHeader()->hide();
    grdValues->verticalHeader()->hide();
    grdValues->verticalHeader()->setDefaultSectionSize(19);
    grdValues->setColumnWidth(0, 100);
    grdValues->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdValues->setColumnHidden(2, true);
    grdValues->setSelectionMode(QAbstractItemView::SingleSelection);
    grdValues->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdValues->setItemDelegateForColumn(1, new TValueDelegate(this));
    // As in the sections grid, all items exist from the start, so cells can be used without a null
    // test.
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 3; ++c) grdValues->setItem(r, c, new QTableWidgetItem);
    memCaption = new QPlainTextEdit(nbkValues);
    memCaption->setObjectName(QStringLiteral("memCaption"));
    nbkValues->addWidget(grdValues);
    nbkValues->addWidget(memCaption);
    box->addWidget(nbkValues);
    connect(tabValues, &QTabBar::currentChanged, this, [this](int index) {
        // SetSelectedObject adds and removes tabs, which also raises this signal. Without the
        // test, text could be written to the layout while the selection is only half switched.
        if (loading_) return;
        // Returning to the grid commits the edited text first, so it isn't lost by leaving the
        // text page.
        if (index == 0) ApplyCaptionMemo();
        nbkValues->setCurrentIndex(index);
    });
    QStringList colors;
    for (const auto& c : kNamedColors) colors << QString::fromLatin1(c.name);
    colors << QStringLiteral("Custom");
    // The combos and buttons are children of the viewport, because visualItemRect gives positions
    // relative to it.
    QWidget* cells = grdValues->viewport();
    cmbAlign = CellCombo(cells, "cmbAlign", {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
    cmbColor = CellCombo(cells, "cmbColor", colors);
    QStringList shapes;
    for (const char* s : kShapeStyles) shapes << QString::fromLatin1(s);
    cmbShapeStyle = CellCombo(cells, "cmbShapeStyle", shapes);
    QStringList codes;
    for (int i = 1; i <= 6; ++i) codes << QStringLiteral("ENC ") + QString::number(i);
    cmbBarcodeStyle = CellCombo(cells, "cmbBarcodeStyle", codes);
    cmdName = DotsButton(cells, "cmdName");
    cmdFont = DotsButton(cells, "cmdFont");
    cmdFile = DotsButton(cells, "cmdFile");
    // Looks up the current row at each call, so a handler writes to the row that is current when
    // the choice is made.
    const auto cell = [this] { return grdValues->item(grdValues->currentRow(), 1); };
    connect(cmbAlign, &QComboBox::activated, this, [this, cell](int index) {
        cell()->setText(cmbAlign->itemText(index));
        // Left, right, centre in the box; the layout's alignment values follow the platform's order.
        static const TAlignment alignments[] = {taLeftJustify, taRightJustify, taCenter};
        layout_->EditAlignment(alignments[std::clamp(index, 0, 2)]);
        signature_ = Signature();
    });
    connect(cmbColor, &QComboBox::activated, this, [this](int index) { ApplyColor(index); });
    connect(cmbShapeStyle, &QComboBox::activated, this, [this, cell](int index) {
        cell()->setText(cmbShapeStyle->itemText(index));
        layout_->EditLineStyle(index);
        signature_ = Signature();
    });
    connect(cmbBarcodeStyle, &QComboBox::activated, this, [this, cell](int index) { cell()->setText(cmbBarcodeStyle->itemText(index)); });
    connect(cmdName, &QToolButton::clicked, this, [this] { ChangeName(); });
    connect(cmdFont, &QToolButton::clicked, this, [this] { ChangeFont(); });
    connect(cmdFile, &QToolButton::clicked, this, [this] { ChangeFile(); });
    connect(grdValues, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) { ShowCellEditor(row, column); });
    tabMain->addTab(page, QStringLiteral("&Customize"));
}

void TfrmMrwDesign::BuildMenu() {
    popMenu = new QMenu(this);
    mnuStayOnTop = popMenu->addAction(QStringLiteral("&Stay on top"));
    mnuStayOnTop->setCheckable(true);
    // Checked before the signal is connected, so that setting the initial state doesn't reset the
    // window flags.
    mnuStayOnTop->setChecked(true);
    connect(mnuStayOnTop, &QAction::toggled, this, [this](bool on) {
        // Changing a window flag hides the widget in Qt, so the visibility is noted first and
        // restored afterwards.
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown) show();
    });
    popMenu->addAction(QStringLiteral("&Hide"), this, [this] { hide(); });
    popMenu->addSeparator();
    popMenu->addAction(QStringLiteral("&Report Setup"), this, [this] {
        if (layout_->OnReportSetup) layout_->OnReportSetup();
    });
    popMenu->addAction(QStringLiteral("Default &Font"), this, [this] {
        // The prompt works on a copy, so a cancelled dialog leaves the layout's default font as it
        // was.
        TmpqFont f = layout_->DefaultFont;
        if (ChooseFont && ChooseFont(f.Name, f.Size, f.Color, f.Style)) layout_->EditDefaultFont(f.Name, f.Size, int(f.Color), f.Style);
    });
    popMenu->addSeparator();
    popMenu->addAction(QStringLiteral("H&elp"), this, [this] { layout_->RequestHelp(HelpContext()); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { popMenu->popup(mapToGlobal(at)); });
}

// --- opening and closing

void TfrmMrwDesign::Install(TMrwLayout* layout) {
    // Lets the layout open its palette on a given tab without knowing this class, and tells it
    // which name the palette shows. The callback is held by the layout it captures.
    layout->OnShowPalette = [layout](TMrwPalettePage page, bool editCaption) {
        TfrmMrwDesign* palette = SetDesigner(layout, mrwDesignerShow);
        // The page's enumeration value is used directly as the tab index, so both must keep the
        // same order.
        palette->tabMain->setCurrentIndex(int(page));
        // Caption editing needs the second tab, which exists only for labels and memos. Selecting
        // that tab switches the stack through the currentChanged handler, and only then can the
        // text box take the focus.
        if (editCaption && palette->nbkValues->currentIndex() == 0 && palette->tabValues->count() > 1) {
            palette->tabValues->setCurrentIndex(1);
            palette->memCaption->setFocus();
            palette->memCaption->moveCursor(QTextCursor::Start);
        }
        // With nothing or several objects selected the combo has no current entry, and the answer
        // is an empty string.
        return palette->cmbNames->currentIndex() >= 0 ? palette->cmbNames->currentText() : QString();
    };
}

// A closed palette remains a child until deleteLater takes effect. Skipping it lets a show right
// after a close build a new palette instead of reviving one about to be deleted.
TfrmMrwDesign* TfrmMrwDesign::Of(const TMrwLayout* layout) {
    for (QObject* child : layout->children())
        if (auto* palette = qobject_cast<TfrmMrwDesign*>(child); palette && !palette->isClosing_) return palette;
    return nullptr;
}

// Gives back the palette after a show or a hide, which is null if there was none to hide, and null
// after a close. A pointer kept from before a close must not be used again.
TfrmMrwDesign* TfrmMrwDesign::SetDesigner(TMrwLayout* layout, TMrwDesignerMode mode) {
    TfrmMrwDesign* palette = Of(layout);
    switch (mode) {
    case mrwDesignerShow: {
        if (!palette) {
            palette = new TfrmMrwDesign(layout);
            // Visits tabs 2, 1 and 0 in turn, so a new palette opens on Arrange.
            for (int i = palette->tabMain->count() - 1; i >= 0; --i) palette->tabMain->setCurrentIndex(i);
        }
        QStringList fields;
        layout->LoadFields(70, fields);
        // The field list is rebuilt at each show request, so fields added to the layout since then
        // appear, and the old list selection is dropped.
        palette->lstFields->clear();
        palette->lstFields->addItems(fields);
        palette->SetSelectedCount(0);
        palette->show();
        if (TMrwControl* first = layout->GetActiveControl()) {
            // The count has to be set before the object, since SetSelectedObject uses it to choose
            // between the single-object and the multi-object property list.
            palette->SetSelectedCount(layout->SelectedCount());
            palette->SetSelectedObject(first);
        }
        // Everything has just been loaded, so recording the state here keeps the next page repaint
        // from loading it again.
        palette->signature_ = palette->Signature();
        palette->raise();
        return palette;
    }
    case mrwDesignerHide:
        if (palette && palette->isVisible()) palette->hide();
        return palette;
    case mrwDesignerClose:
        if (palette) palette->close();
        return nullptr;
    }
    return palette;
}

void TfrmMrwDesign::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (isClosing_) return;
    // Set before hiding, because losing activation can bring changeEvent back in, and it would
    // otherwise call close a second time.
    isClosing_ = true;
    hide();
    // Deletion waits for the event loop, because this code still runs inside the palette's own
    // event handler.
    deleteLater();
}

void TfrmMrwDesign::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Both lists are read again whenever the palette reappears, including after ChangeFont and
    // ChangeFile, which hide it while their dialog is open.
    LoadSections();
    LoadNames();
    if (tabMain->currentIndex() == 0) grdSections->setFocus();
}

void TfrmMrwDesign::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Goes on only when a visible palette has just lost activation. A palette hidden on purpose or
    // already closing is left alone.
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || isClosing_ || !isVisible()) return;
    // Ends a cell edit and keeps a changed caption before another window takes over.
    grdValues->setCurrentCell(-1, -1);
    ApplyCaptionMemo();
    QWidget* active = QApplication::activeWindow();
    // A modal dialog (the sections builder, the section editor, a colour or font dialog, a message)
    // hands the focus back when it closes: the palette stays for it, since the caller waiting on the
    // dialog still needs it.
    if (active && active->isModal()) return;
    // The palette also stays when no window of this application is active, as when the user
    // switches to another program, and for the layout's own window and the report dialog. Another
    // non-modal window closes it.
    if (active && active != this && active != layout_->window() && !active->inherits("TfrmMrwReportDialog")) close();
}

void TfrmMrwDesign::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        layout_->RequestHelp(HelpContext());
        return;
    }
    QWidget::keyPressEvent(event);
}

int TfrmMrwDesign::HelpContext() const {
    // One help number per tab, in tab order: Arrange 49, Place 48, Customize 50. The clamp covers
    // the -1 that an empty tab widget would give.
    static const int contexts[] = {49, 48, 50};
    return contexts[std::clamp(tabMain->currentIndex(), 0, 2)];
}

// --- following the page

bool TfrmMrwDesign::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Without a tool, or with another button, the press goes on to the page, which handles
            // it as usual.
            if (mouse->button() != Qt::LeftButton || placeTool_.isEmpty()) break;
            layout_->ScanControls(mrwScanSelectNone);
            layout_->PlaceFromButton(placeTool_, mouse->position().toPoint().x(), mouse->position().toPoint().y());
            // Holding Shift keeps the tool, so several objects of one kind can be placed in a row;
            // otherwise one press uses it up.
            if (!(mouse->modifiers() & Qt::ShiftModifier)) ChoosePointer();
            Synchronize();
            // Returning true keeps the press from the page, which would otherwise handle the same
            // click as well.
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves both. Drags
            // from elsewhere go on to the page.
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->source() != lstFields) break;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->source() != lstFields) break;
            drop->acceptProposedAction();
            DropFieldsAt(drop->position().toPoint());
            return true;
        }
        // A repaint is the sign that something on the page may have changed. The event isn't
        // consumed, so painting goes on, and an unchanged signature makes the call return early.
        case QEvent::Paint: Synchronize(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Three parts divided by '#': selection, object names, sections. One selected label could give
// "1|Label1|10,20,80,17#Label1/Memo1/#0+3City-", with position and size as left, top, width,
// height; then slot 0 printed and slot 3, grouped on City, suppressed. Properties such as colour
// or caption aren't included, so a change to them alone triggers no reload.
QString TfrmMrwDesign::Signature() const {
    QString s = QString::number(layout_->SelectedCount());
    if (TMrwControl* o = layout_->GetActiveControl())
        s += u'|' + o->ObjectName + u'|' + QString::number(o->Left) + u',' + QString::number(o->Top) + u',' +
             QString::number(o->Width) + u',' + QString::number(o->Height);
    s += u'#';
    for (TMrwControl* o : layout_->Objects()) s += o->ObjectName + u'/';
    s += u'#';
    for (int i = 0; i < 29; ++i) {
        const TMrwSectionRecord& r = layout_->Sections[size_t(i)];
        // Empty slots add nothing, so adding or deleting a section changes this part, as does a
        // new group field or print setting.
        if (r.Section) s += QString::number(i) + r.GroupField + (r.PrintSection ? u'+' : u'-');
    }
    return s;
}

void TfrmMrwDesign::Synchronize() {
    const QString now = Signature();
    if (now == signature_) return;
    const QString before = signature_;
    // Stored before the reloads, so a repaint that arrives during them finds nothing new and
    // doesn't start a second round.
    signature_ = now;
    const auto part = [](const QString& s, int n) { return s.section(u'#', n, n); };
    if (part(before, 2) != part(now, 2)) LoadSections();
    // Names come before the selection, because SetSelectedObject looks the object up in the names
    // combo.
    if (part(before, 1) != part(now, 1)) LoadNames();
    if (part(before, 0) != part(now, 0)) {
        SetSelectedCount(layout_->SelectedCount());
        SetSelectedObject(layout_->GetActiveControl());
    }
}

// --- sections

void TfrmMrwDesign::LoadSections() {
    for (int r = 0; r < grdSections->rowCount(); ++r)
        for (int c = 0; c < 3; ++c) grdSections->item(r, c)->setText(QString());
    // A header is written at the current indent and then adds 2; a footer takes 2 off before it is
    // written. Report header, page header, detail, page footer, report footer thus stand at 0, 2,
    // 4, 2, 0.
    int row = 0, indent = 0;
    for (int slot = 0; slot < 29; ++slot) {
        const TMrwSectionRecord& s = layout_->Sections[size_t(slot)];
        const bool detail = s.TypeCode == mrwDetail;
        if (s.Section) {
            if (s.ModeCode == mrwFooter) indent -= 2;
            if (row < grdSections->rowCount()) {
                grdSections->item(row, 0)->setText(u' ' + layout_->GetSectionAbbrev(slot));
                grdSections->item(row, 1)->setText(QString(std::max(0, indent), u' ') + layout_->GetSectionDesc(slot) +
                                                   (s.PrintSection ? QString() : QStringLiteral(" (suppressed)")));
                grdSections->item(row, 2)->setText(QString::number(slot));
            }
            if (s.ModeCode == mrwHeader && !detail) indent += 2;
            ++row;
        } else if (!detail) {
            // An empty slot still moves the indent when its partner is in use. A group footer
            // without its header is the example: the empty header slot adds 2, the footer takes it
            // back, and the sections between them stay indented as a group.
            const bool partnerUsed = layout_->Sections[size_t(PartnerSection(slot))].Section != nullptr;
            if (s.ModeCode == mrwFooter && partnerUsed) indent -= 2;
            if (s.ModeCode == mrwHeader && partnerUsed) indent += 2;
        }
    }
    // The current row may now hold another section or none, so the button is placed or hidden
    // anew.
    PlaceSectionButton();
}

void TfrmMrwDesign::PlaceSectionButton() {
    const int row = grdSections->currentRow();
    if (row < 0 || grdSections->currentColumn() != 1 || grdSections->item(row, 2)->text().isEmpty()) {
        cmdSections->hide();
        return;
    }
    const QRect cell = grdSections->visualItemRect(grdSections->item(row, 1));
    // A square at the cell's right edge: with the right edge at 200 and a height of 19, it starts
    // at 182 and covers 182 to 200.
    cmdSections->setGeometry(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height());
    cmdSections->show();
}

// --- names and properties

void TfrmMrwDesign::LoadNames() {
    // The entry is restored by name, since sorting and new objects can move it. If the name is
    // gone, findText gives -1 and the combo shows nothing.
    const QString shown = cmbNames->currentIndex() >= 0 ? cmbNames->currentText() : QString();
    QStringList names;
    for (TMrwControl* o : layout_->Objects()) names << o->ObjectName;
    names.sort(Qt::CaseInsensitive);
    cmbNames->clear();
    cmbNames->addItems(names);
    cmbNames->setCurrentIndex(shown.isEmpty() ? -1 : cmbNames->findText(shown));
}

void TfrmMrwDesign::SetSelectedCount(int count) {
    // An editor open for the previous selection would now apply to a different set of objects, so
    // it is put away.
    if (count != selectedCount_) HideEditors();
    selectedCount_ = count;
}

// The object is found by name at each use instead of being kept as a pointer, which could dangle
// once the layout deletes it. Callers must expect null, and a rename must update selectedName_.
TMrwControl* TfrmMrwDesign::SelectedObject() const {
    return selectedName_.isEmpty() ? nullptr : layout_->ObjectByName(selectedName_);
}

void TfrmMrwDesign::HideEditors() {
    for (QWidget* w : std::initializer_list<QWidget*>{cmbAlign, cmbColor, cmbShapeStyle, cmbBarcodeStyle, cmdName, cmdFont, cmdFile})
        w->hide();
}

// Rebuilds the whole Customize page for the object, or empties it for null. With several objects
// selected, the values shown are those of this one.
void TfrmMrwDesign::SetSelectedObject(TMrwControl* object) {
    // Keeps the tab and cell handlers quiet during the rebuild, so each way out of this method
    // must set it back to false.
    loading_ = true;
    selectedName_ = object ? object->ObjectName : QString();
    grdValues->setCurrentCell(-1, -1);
    for (int r = 0; r < grdValues->rowCount(); ++r) {
        grdValues->item(r, 0)->setText(QString());
        grdValues->item(r, 1)->setText(QString());
        grdValues->item(r, 2)->setText(QString::number(kHeadingType));
        grdValues->item(r, 1)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    memCaption->clear();
    HideEditors();
    const int objectClass = object ? ClassOf(*object) : -1;
    std::vector<TMrwControl*> selected;
    for (TMrwControl* o : layout_->Objects())
        if (o->IsSelected()) selected.push_back(o);
    // Compares every selected object with the shown one; it is also true when none is marked as
    // selected.
    const bool sameClass = std::all_of(selected.begin(), selected.end(), [&](TMrwControl* o) { return ClassOf(*o) == objectClass; });
    const bool oneObject = selectedCount_ <= 1;
    // Several objects get the text tab only when they are all labels or all memos, the same test
    // that admits the class-specific rows below.
    const bool second = object && (objectClass == mrwClassLabel || objectClass == mrwClassMemo) && (oneObject || sameClass);
    while (tabValues->count() > 1) tabValues->removeTab(1);
    if (second) tabValues->addTab(objectClass == mrwClassLabel ? QStringLiteral("Caption") : QStringLiteral("Memo"));
    tabValues->setCurrentIndex(0);
    nbkValues->setCurrentIndex(0);
    if (!object) {
        cmbNames->setCurrentIndex(-1);
        loading_ = false;
        return;
    }
    // Row and category carry over from one pass to the next, so the rows continue where the last
    // pass stopped and a heading isn't repeated while the category stays the same.
    int row = 0, category = 0;
    // Name and type belong to one object, so they are left out for a multiple selection.
    if (oneObject) AddPropertyRows(mrwClassUnique, objectClass, oneObject, row, category);
    AddPropertyRows(mrwClassCommon, objectClass, oneObject, row, category);
    if (oneObject || sameClass) AddPropertyRows(objectClass, objectClass, oneObject, row, category);
    if (objectClass == mrwClassLabel) memCaption->setPlainText(static_cast<TMrwCustomLabel*>(object)->Caption);
    if (objectClass == mrwClassMemo) {
        // The memo class also covers rich memos, so the cast is tested before the text is read.
        if (auto* memo = dynamic_cast<TMrwMemo*>(object)) memCaption->setPlainText(memo->Text().left(32767));
    }
    // Loading the text isn't an edit. With the flag clear, ApplyCaptionMemo won't write the same
    // text back to the layout.
    memCaption->document()->setModified(false);
    // No single name fits a multiple selection, so the combo is left blank.
    cmbNames->setCurrentIndex(oneObject ? cmbNames->findText(object->ObjectName) : -1);
    signature_ = Signature();
    loading_ = false;
}

// Appends the properties whose Group holds the bit for this pass, writing a heading before each
// new category. It is called for the unique, common and class-specific passes in that order.
void TfrmMrwDesign::AddPropertyRows(int pass, int objectClass, bool, int& row, int& category) {
    TMrwControl* object = SelectedObject();
    if (!object) return;
    for (const TPropertyType& p : kProperties) {
        if (!(p.Group & (1u << pass))) continue;
        // Memo text and label captions are edited on the second tab. A barcode has no such tab, so
        // its caption remains in the grid.
        if (p.Index == mrwValueMemo || (p.Index == mrwValueCaption && objectClass == mrwClassLabel)) continue;
        // Category 0 means the heading of the object's own class: Font falls under 4, "Label", for
        // a label and under 8, "Barcode", for a barcode.
        int c = p.Category ? p.Category : CategoryOfClass(objectClass);
        if (p.Index == mrwValueBackground || p.Index == mrwValueForeground) c = 2;
        if (row >= grdValues->rowCount()) return;
        if (c != category) {
            category = c;
            grdValues->item(row, 0)->setText(u' ' + QString::fromLatin1(kCategories[c - 1]));
            grdValues->item(row, 2)->setText(QString::number(kHeadingType));
            ++row;
            if (row >= grdValues->rowCount()) return;
        }
        grdValues->item(row, 0)->setText(QStringLiteral("   ") + QString::fromLatin1(p.Name));
        grdValues->item(row, 2)->setText(QString::number(int(p.Index)));
        WriteValue(row, p.Index, *object);
        // Only typed values get an editable cell; the others are changed through a combo or button
        // laid over the cell.
        if (IsNumberType(p.Index) || p.Index == mrwValueCaption)
            grdValues->item(row, 1)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        ++row;
    }
}

// The casts give null for other kinds of object, and the value then stays empty or falls back to a
// default such as white, black or "Solid".
void TfrmMrwDesign::WriteValue(int row, TMrwValueType type, TMrwControl& o) {
    auto* label = dynamic_cast<TMrwCustomLabel*>(&o);
    auto* shape = dynamic_cast<TMrwShape*>(&o);
    auto* image = dynamic_cast<TMrwImage*>(&o);
    QString v;
    switch (type) {
    case mrwValueName: v = o.ObjectName; break;
    case mrwValueType: v = QString::fromLatin1(kTypeWords[std::clamp(int(o.ObjectType), 0, 8)]); break;
    case mrwValueTop: v = QString::number(o.Top); break;
    case mrwValueLeft: v = QString::number(o.Left); break;
    case mrwValueHeight: v = QString::number(o.Height); break;
    case mrwValueWidth: v = QString::number(o.Width); break;
    case mrwValueBackground: v = ColorWord(label ? label->Color : shape ? shape->Brush.Color : kColorWhite); break;
    case mrwValueForeground: v = ColorWord(label ? label->Font.Color : shape ? shape->Pen.Color : kColorBlack); break;
    case mrwValueAlignment:
        if (label) v = label->Alignment() == taRightJustify ? QStringLiteral("Right") : label->Alignment() == taCenter ? QStringLiteral("Center") : QStringLiteral("Left");
        break;
    case mrwValueCaption: if (label) v = label->Caption; break;
    case mrwValueFont: if (label) v = label->Font.Name; break;
    case mrwValueFileName: if (image) v = image->FileName(); break;
    case mrwValueLineWidth: if (shape) v = QString::number(shape->Pen.Width); break;
    // Styles outside the five listed are shown as "Solid", which keeps the index inside the table.
    case mrwValueLineStyle: v = QString::fromLatin1(kShapeStyles[shape && shape->Pen.Style < 5 ? shape->Pen.Style : 0]); break;
    case mrwValueBarcodeStyle: v = QStringLiteral("(Barcode)"); break;
    default: break;
    }
    grdValues->item(row, 1)->setText(v);
}

void TfrmMrwDesign::ShowCellEditor(int row, int column) {
    HideEditors();
    // Only the value column of a row with a caption can open an editor, and not while the grid is
    // being filled.
    if (loading_ || row < 0 || column != 1 || grdValues->item(row, 0)->text().isEmpty()) return;
    const int type = grdValues->item(row, 2)->text().toInt();
    QWidget* editor = nullptr;
    switch (type) {
    case mrwValueName: editor = cmdName; break;
    case mrwValueFont: editor = cmdFont; break;
    case mrwValueFileName: editor = cmdFile; break;
    case mrwValueBackground: case mrwValueForeground: editor = cmbColor; break;
    case mrwValueAlignment: editor = cmbAlign; break;
    case mrwValueLineStyle: editor = cmbShapeStyle; break;
    case mrwValueBarcodeStyle: editor = cmbBarcodeStyle; break;
    default:
        // Typed values use the grid's own editor, made by TValueDelegate, so no overlay is shown
        // for them.
        if (IsNumberType(type) || type == mrwValueCaption) grdValues->editItem(grdValues->item(row, 1));
        return;
    }
    const QRect cell = grdValues->visualItemRect(grdValues->item(row, 1));
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setGeometry(cell);
        // Selects the word already in the cell. This raises no activated signal, so opening the
        // combo doesn't change the object.
        combo->setCurrentIndex(combo->findText(grdValues->item(row, 1)->text()));
    } else {
        editor->setGeometry(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height());
    }
    editor->show();
}

void TfrmMrwDesign::ApplyTypedValue(int row, const QString& text) {
    // Clearing a cell to type a new number passes through an empty text; skipping it keeps the
    // layout from getting 0 in between. Typing 120 applies 1, 12 and then 120.
    if (row < 0 || row >= grdValues->rowCount() || text.isEmpty()) return;
    const int type = grdValues->item(row, 2)->text().toInt();
    switch (type) {
    case mrwValueTop: layout_->EditTop(text.toInt()); break;
    case mrwValueLeft: layout_->EditLeft(text.toInt()); break;
    case mrwValueHeight: layout_->EditHeight(text.toInt()); break;
    case mrwValueWidth: layout_->EditWidth(text.toInt()); break;
    case mrwValueLineWidth: layout_->EditLineWidth(text.toInt()); break;
    case mrwValueCaption:
        layout_->EditCaption(text);
        // Copies the caption to the text box so both editors agree, and clears the flag so the
        // copy doesn't count as an edit waiting to be applied.
        memCaption->setPlainText(text);
        memCaption->document()->setModified(false);
        break;
    default: return;
    }
    // Position and size are part of the signature. If the new one weren't stored, the next repaint
    // would call SetSelectedObject, which resets the current cell and would end the edit after one
    // keystroke.
    signature_ = Signature();
}

void TfrmMrwDesign::ApplyColor(int index) {
    const int row = grdValues->currentRow();
    TMrwControl* object = SelectedObject();
    if (row < 0 || !object) return;
    // The same combo serves both colour rows; the hidden type of the current row decides which
    // colour is changed.
    const bool background = grdValues->item(row, 2)->text().toInt() == mrwValueBackground;
    const auto apply = [&](quint32 color) { background ? layout_->EditBackground(color) : layout_->EditForeground(color); };
    if (index >= 0 && index < 16) {
        apply(kNamedColors[index].value);
        grdValues->item(row, 1)->setText(QString::fromLatin1(kNamedColors[index].name));
    } else {
        auto* label = dynamic_cast<TMrwCustomLabel*>(object);
        auto* shape = dynamic_cast<TMrwShape*>(object);
        // The chooser opens on the object's present colour, which is also what remains in this
        // variable when it is cancelled.
        quint32 color = background ? (label ? label->Color : shape ? shape->Brush.Color : kColorWhite)
                                   : (label ? label->Font.Color : shape ? shape->Pen.Color : kColorBlack);
        if (ChooseColor && ChooseColor(color)) apply(color);
        // The word is taken from the final colour and not from the "Custom" entry just picked, so
        // after a cancel the cell and combo return to the old colour's name.
        const QString word = ColorWord(color);
        grdValues->item(row, 1)->setText(word);
        cmbColor->setCurrentIndex(cmbColor->findText(word));
    }
    signature_ = Signature();
}

void TfrmMrwDesign::ApplyCaptionMemo() {
    TMrwControl* object = SelectedObject();
    // Text is written back only after the user has changed it, so a tab switch or a loss of focus
    // doesn't touch an unedited object.
    if (!object || !memCaption->document()->isModified()) return;
    if (object->ObjectType == mrwLayoutLabel) {
        layout_->EditCaption(memCaption->toPlainText());
    } else if (object->ObjectType == mrwLayoutMemo) {
        // The memo keeps its line breaks inside its lines.
        QStringList lines = memCaption->toPlainText().split(u'\n');
        for (int i = 0; i + 1 < lines.size(); ++i) lines[i] += u'\n';
        layout_->EditMemo(lines.join(QString()));
    }
    memCaption->document()->setModified(false);
    signature_ = Signature();
}

void TfrmMrwDesign::ChangeName() {
    TMrwControl* object = SelectedObject();
    const int row = grdValues->currentRow();
    if (!object || row < 0) return;
    const QString old = object->ObjectName;
    QString name = old;
    if (!AskName || !AskName(name)) return;
    // A name that differs from the old one only in case skips both the blank test and CheckName.
    if (name.compare(old, Qt::CaseInsensitive) != 0) {
        if (IsBlank(name)) {
            MessageDlgOnTop(QStringLiteral("Error: Blank object names are not allowed."), mtError, TMsgDlgButtons(mbOK));
            return;
        }
        if (!layout_->CheckName(name, true)) return;
    }
    object->ObjectName = name;
    // The name is assigned directly and not through an Edit call, so the layout is told about the
    // change separately.
    layout_->ModifyReport();
    // SelectedObject searches by this name, so it has to follow the rename at once or the lookup
    // would miss the object.
    selectedName_ = name;
    LoadNames();
    // LoadNames tries to restore the old name, which is no longer in the list, so the new one is
    // selected here.
    cmbNames->setCurrentIndex(cmbNames->findText(name));
    grdValues->item(row, 1)->setText(name);
    signature_ = Signature();
}

void TfrmMrwDesign::ChangeFont() {
    auto* label = dynamic_cast<TMrwCustomLabel*>(SelectedObject());
    if (!label) return;
    TmpqFont f = label->Font;
    // While hidden, the palette ignores loss of activation in changeEvent, so the dialog can't
    // cause it to close. It is shown again whether or not a font was chosen.
    hide();
    const bool ok = ChooseFont && ChooseFont(f.Name, f.Size, f.Color, f.Style);
    if (ok) {
        layout_->EditFont(f.Name, f.Size, int(f.Color), f.Style);
        // Rebuilds the property rows so that the Font row shows the new name.
        SetSelectedObject(label);
    }
    show();
}

void TfrmMrwDesign::ChangeFile() {
    auto* image = dynamic_cast<TMrwImage*>(SelectedObject());
    const int row = grdValues->currentRow();
    if (!image || row < 0) return;
    hide();
    // The palette is hidden, so the layout serves as the dialog's parent. An empty result means
    // the user cancelled.
    const QString file = QFileDialog::getOpenFileName(layout_, QStringLiteral("Select Image"), QString(),
                                                      QStringLiteral("Bitmap Images (*.BMP);;All Files (*.*)"));
    if (!file.isEmpty()) {
        // A failure while setting the file is reported here. If the exception left this method,
        // the palette would stay hidden, and exceptions must not pass through Qt's signal
        // handling.
        try {
            layout_->EditFileName(file);
            grdValues->item(row, 1)->setText(image->FileName());
        } catch (const std::exception& error) {
            MessageDlgOnTop(QStringLiteral("Error: ") + QString::fromLocal8Bit(error.what()), mtError, TMsgDlgButtons(mbOK));
        }
    }
    show();
    signature_ = Signature();
}

// --- placing

QString TfrmMrwDesign::PlaceTool() const { return placeTool_; }

void TfrmMrwDesign::ChoosePointer() {
    // Checking a button in code doesn't raise clicked, so the stored tool has to be cleared
    // separately.
    placeTool_.clear();
    ToolButtons.front()->setChecked(true);
}

void TfrmMrwDesign::DropFieldsAt(QPoint at) {
    ChoosePointer();
    QStringList fields;
    // Walks the list from top to bottom, so fields are placed in list order and not in the order
    // they were clicked.
    for (int i = 0; i < lstFields->count(); ++i)
        if (lstFields->item(i)->isSelected()) fields << lstFields->item(i)->text();
    if (fields.isEmpty()) return;
    TmpqFont listFont = layout_->DefaultFont;
    listFont.Name = lstFields->font().family();
    // A font sized in pixels reports -1 points; the size of the layout's default font is kept
    // then.
    if (lstFields->font().pointSize() > 0) listFont.Size = lstFields->font().pointSize();
    layout_->DropFields(fields, cmbCalculate->currentIndex(), chkCaption->isChecked(), listFont, at);
    Synchronize();
}
