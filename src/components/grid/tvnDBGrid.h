#pragma once
// TtvnDBGrid: the data-aware grid of the program's screens. A QTableView over a client data set
// (through TDataSetModel, which fetches rows only as the view scrolls) with:
// - sorting by a click on a column title (ascending, then descending, then ascending again) through
//   the client data set's indexes;
// - colouring rows by their change status (HighlightChanges);
// - a column list `Selected` ("FIELD<tab>WIDTH<tab>TITLE" per visible column, in order) that the
//   person chooses and orders in a two-list dialog (Shift+right-click), next to the designed columns
//   taken when the screen has built the grid (Loaded);
// - versioned column layouts: a layout the property saver restores under another CurrentGridVersion is
//   announced in the grid's hint, or replaced when ResetGridVersion asks for it;
// - posting a pending edit when the focus leaves the grid.
#include "components/ComponentsExport.h"
#include "framework/properties/csPropertySaver.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TField;
class TtvnGridModel;

// The application's tooltip timings (milliseconds), which the layout-version message lengthens.
struct OSTRIVO_COMPONENTS_EXPORT TApplicationHints {
    static int HintPause;      // 500
    static int HintHidePause;  // 2500
};

using TCanSortEvent = std::function<void(QObject* sender, const QString& fieldName, bool sortDescending, bool& canSort)>;

class OSTRIVO_COMPONENTS_EXPORT TtvnDBGrid : public QTableView, public IPropertiesLoaded {
    Q_OBJECT
    Q_PROPERTY(bool SortButtons READ SortButtons WRITE SetSortButtons)
    Q_PROPERTY(bool SaveOnExit READ SaveOnExit WRITE SetSaveOnExit)
    Q_PROPERTY(bool AllowColumnEditing READ AllowColumnEditing WRITE SetAllowColumnEditing)
    Q_PROPERTY(QString CurrentGridVersion READ CurrentGridVersion WRITE SetCurrentGridVersion)
    Q_PROPERTY(QString LastGridVersion READ LastGridVersion WRITE SetLastGridVersion)
    Q_PROPERTY(QString ResetGridVersion READ ResetGridVersion WRITE SetResetGridVersion)
    Q_PROPERTY(QString GridChanges READ GridChanges WRITE SetGridChanges)
    Q_PROPERTY(QStringList Selected READ Selected WRITE SetSelected)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    explicit TtvnDBGrid(QWidget* parent = nullptr);
    ~TtvnDBGrid() override;

    // --- binding
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    // The bound data set (nullptr without a source).
    TDataSet* DataSet() const;
    TtvnGridModel* GridModel() const { return model_; }

    // --- properties
    bool SortButtons() const { return sortButtons_; }
    void SetSortButtons(bool on) { sortButtons_ = on; }
    bool SaveOnExit() const { return saveOnExit_; }
    void SetSaveOnExit(bool on) { saveOnExit_ = on; }
    bool AllowColumnEditing() const { return allowColumnEditing_; }
    void SetAllowColumnEditing(bool on) { allowColumnEditing_ = on; }
    const QString& CurrentGridVersion() const { return currentGridVersion_; }
    void SetCurrentGridVersion(const QString& v) { currentGridVersion_ = v; }
    const QString& LastGridVersion() const { return lastGridVersion_; }
    void SetLastGridVersion(const QString& v) { lastGridVersion_ = v; }
    const QString& ResetGridVersion() const { return resetGridVersion_; }
    void SetResetGridVersion(const QString& v) { resetGridVersion_ = v; }
    const QString& GridChanges() const { return gridChanges_; }
    void SetGridChanges(const QString& v) { gridChanges_ = v; }
    // The column list; setting it applies it to the view. Empty: every visible field is shown.
    const QStringList& Selected() const { return selected_; }
    void SetSelected(const QStringList& columns);
    // The designed columns (taken by Loaded, or by RefreshOriginalSelected).
    const QStringList& OriginalSelected() const { return originalSelected_; }
    // The grid's hint (its tooltip).
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& hint);
    // Read-only grids refuse editing and ignore the Insert and Delete keys.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    // Colour rows by their change status.
    bool HighlightChanges = false;
    // Raised whenever the grid's data changes.
    std::function<void(QObject* sender)> OnDataChanged;
    // The form's own answer to whether a column may sort; asked after the grid's own.
    TCanSortEvent OnCanSort;
    // Raised after every title click (after sorting, also when sorting raised).
    std::function<void(QObject* sender, const QString& fieldName)> OnTitleButtonClick;

    // --- operations
    // The screen calls this when it has built the grid (set its columns and properties): takes the
    // designed columns once and prepares hint and sorting.
    void Loaded();
    // Sizes every column to its content.
    void AdjustWidths();
    // Without a column list: each column as wide as its title and values need (up to its field's
    // display width). Screens call it again after retitling fields.
    void FitColumns();
    // The pixels of one character of a column width, and the height of a row.
    int CharacterWidth() const;
    int RowHeight() const;
    // The column chooser; true when the person confirmed a new choice.
    bool EditSelectedFields(QObject* sender = nullptr);
    // Back to the designed columns after the person confirms.
    void GetDefaultFields(QObject* sender = nullptr);
    // Makes the current columns the designed ones.
    void RefreshOriginalSelected();
    // Rebuilds the column list from the data set's visible fields.
    void UpdateSelectedStrings();
    // Whether the column of the field may sort (see OnCanSort).
    void tvnGridCanSort(QObject* sender, const QString& fieldName, bool sortDescending, bool& canSort);
    // A click on the title of the field's column.
    void TitleButtonClick(const QString& fieldName);
    // The property saver restored the grid's properties.
    void PropertiesLoaded() override;
    // The focus left the grid: post a pending edit (SaveOnExit).
    void DoExit();

    // The field shown in a view column (nullptr when none).
    TField* ColumnField(int column) const;
    // The view column of a field name (-1 when not shown).
    int ColumnOfFieldName(const QString& fieldName) const;
    // The title of a shown column.
    QString ColumnTitle(int column) const;
    // Names of the fields shown, in their visual order.
    QStringList VisibleFieldNames() const;
    // The title-font colour (kept and restored around the layout-version message).
    QColor TitleFontColor() const;
    void SetTitleFontColor(const QColor& color);
    bool LayoutMessageSet() const { return hintMessageSet_; }

    // Colours of rows by status and of the focused cell.
    static QColor ModifiedColor() { return QColor(255, 255, 0); }
    static QColor InsertedColor() { return QColor(0, 128, 0); }
    static QColor DeletedColor() { return QColor(255, 0, 0); }
    static QColor FocusTextColor() { return QColor(255, 255, 0); }
    static QColor FocusBackColor() { return QColor(0, 0, 128); }
    // The background of a row by its change status; invalid when the row is not coloured.
    QColor RowStatusColor(int row) const;

    // Parsing of one column line.
    static QString ColumnLineField(const QString& line);
    static QString ColumnLineTitle(const QString& line);
    static int ColumnLineWidth(const QString& line);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void ApplySelected();
    // The room the title of a shown column needs.
    int TitleWidth(int column) const;
    // The width the column's texts need, as the cells draw them (the rows an item view measures).
    int ContentWidth(int column) const;
    void ColumnsChangedByUser();
    void SectionClicked(int logicalIndex);
    void FocusChanged(QWidget* old, QWidget* now);
    void DataChanged();
    void RestoreHintMessage();
    bool Owns(QWidget* widget) const;

    TtvnGridModel* model_;
    TDataSource* source_ = nullptr;
    bool sortButtons_ = false;
    bool saveOnExit_ = true;
    bool allowColumnEditing_ = true;
    bool readOnly_ = false;
    QString currentGridVersion_, lastGridVersion_, resetGridVersion_, gridChanges_;
    QStringList selected_, originalSelected_;
    QString hint_;
    bool loaded_ = false;
    bool applying_ = false;
    // The layout-version message.
    bool hintMessageSet_ = false;
    bool hintShownOnce_ = false;
    bool ownHintKept_ = false;
    QString ownHint_;
    QColor savedTitleColor_;
    int savedHintPause_ = 0, savedHintHidePause_ = 0;
    QColor titleColor_;
};
