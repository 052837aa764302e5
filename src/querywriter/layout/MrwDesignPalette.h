#pragma once
// The small stay-on-top tool window that belongs to one layout surface: it lists the report's sections
// with their nesting, offers the object tools and the query's fields to place on the page, and shows
// and edits the properties of the selected objects by category. The layout opens it through its
// OnShowPalette hook (installed by Install) and the window follows the page's selection by watching
// the page repaint.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QTabWidget;
class QToolButton;
class TMrwLayout;
class TMrwControl;

enum TMrwDesignerMode { mrwDesignerClose, mrwDesignerShow, mrwDesignerHide };

class OSTRIVO_QUERYWRITER_EXPORT TfrmMrwDesign : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMrwDesign(TMrwLayout* layout);
    ~TfrmMrwDesign() override;

    // Makes the layout's palette answer its pop-up menu's palette items.
    static void Install(TMrwLayout* layout);
    // Shows (creating it first), hides or closes the layout's palette; the palette after the change,
    // null once closed.
    static TfrmMrwDesign* SetDesigner(TMrwLayout* layout, TMrwDesignerMode mode);
    // The layout's palette, null when none is open (shown or hidden).
    static TfrmMrwDesign* Of(const TMrwLayout* layout);

    TMrwLayout* Layout() const { return layout_; }
    int SelectedCount() const { return selectedCount_; }
    void SetSelectedCount(int count);
    TMrwControl* SelectedObject() const;
    // Rebuilds the "&Customize" page for the object (null: an empty page).
    void SetSelectedObject(TMrwControl* object);
    void LoadSections();
    void LoadNames();
    // Catches up with the page: sections, names and the selection, when they changed.
    void Synchronize();

    // The chosen object tool's caption, empty with "Pointer".
    QString PlaceTool() const;
    void ChoosePointer();
    // The selected fields placed at a page point, with the captions and calculation chosen.
    void DropFieldsAt(QPoint at);
    // Applies the text typed into a value cell of the property grid.
    void ApplyTypedValue(int row, const QString& text);

    // Dialog steps a test can answer: the new name (default: the input box "Change Name"), a colour
    // (default: the colour dialog), a font (default: the font dialog). False: cancelled.
    std::function<bool(QString& name)> AskName;
    std::function<bool(quint32& color)> ChooseColor;
    std::function<bool(QString& name, int& size, quint32& color, quint8& style)> ChooseFont;

    QTabWidget* tabMain = nullptr;
    QTableWidget* grdSections = nullptr;
    QToolButton* cmdSections = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdDelete = nullptr;
    QList<QToolButton*> ToolButtons;  // "Pointer" first
    QListWidget* lstFields = nullptr;
    QCheckBox* chkCaption = nullptr;
    QComboBox* cmbCalculate = nullptr;
    QComboBox* cmbNames = nullptr;
    QTabBar* tabValues = nullptr;
    QStackedWidget* nbkValues = nullptr;
    QTableWidget* grdValues = nullptr;
    QPlainTextEdit* memCaption = nullptr;
    QComboBox *cmbAlign = nullptr, *cmbColor = nullptr, *cmbShapeStyle = nullptr, *cmbBarcodeStyle = nullptr;
    QToolButton *cmdName = nullptr, *cmdFont = nullptr, *cmdFile = nullptr;
    QMenu* popMenu = nullptr;
    QAction* mnuStayOnTop = nullptr;

    // In place of the section editor of a slot and the section wizard ("Edit Section" and "Sections
    // Builder", shown modally, when unset).
    static inline std::function<void(TMrwLayout& layout, int slot)> EditSection;
    static inline std::function<void(TMrwLayout& layout)> AddSections;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildArrange();
    void BuildPlace();
    void BuildCustomize();
    void BuildMenu();
    void AddPropertyRows(int pass, int objectClass, bool oneObject, int& row, int& category);
    void WriteValue(int row, TMrwValueType type, TMrwControl& object);
    void ShowCellEditor(int row, int column);
    void HideEditors();
    void ApplyColor(int index);
    void ApplyCaptionMemo();
    void ChangeName();
    void ChangeFont();
    void ChangeFile();
    void PlaceSectionButton();
    QString Signature() const;
    int HelpContext() const;

    TMrwLayout* layout_;
    // The layout's page, kept so that its events are told apart without asking a layout that may be
    // part way through its destruction (the palette is one of its children).
    QWidget* page_ = nullptr;
    int selectedCount_ = -1;
    QString selectedName_;
    QString placeTool_;
    QString signature_;
    bool isClosing_ = false;
    bool loading_ = false;
};
