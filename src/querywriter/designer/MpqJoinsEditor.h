#pragma once
// The joins canvas: every table of a schema is a small child window with its own caption bar that
// lists the table's fields ("*" first), and every joined field pair is a line painted under the
// windows from the field's row in one window to its row in the other. Changes go straight into the
// schema; the canvas keeps only the windows, the lines and a changed flag.
#include "querywriter/QuerywriterExport.h"

#include <QFrame>
#include <QListWidget>
#include <QPoint>
#include <QScrollArea>
#include <functional>
#include <vector>

class QLabel;
class QMenu;
class TmpqJoinField;
class TmpqModel;
class TmpqSchema;
class TmpqJoinsEditor;

// The MIME type of a drag of a table window's field.
inline constexpr const char* kMpqFieldMimeType = "application/x-ostrivo-mpq-field";

class OSTRIVO_QUERYWRITER_EXPORT TmpqTableList : public QListWidget {
    Q_OBJECT
public:
    explicit TmpqTableList(QWidget* parent);
    TmpqJoinsEditor* Editor = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqTableForm : public QFrame {
    Q_OBJECT
public:
    TmpqTableForm(TmpqJoinsEditor* editor, QWidget* canvas, const QString& caption);
    QString Caption() const;
    void SetCaption(const QString& caption);
    int TableIndex = -1;
    TmpqTableList* lstTable = nullptr;
    // "1" at position N when row N of the list is used by a value of the query, else "0".
    QString FieldStatus = QString(255, QLatin1Char('0'));
    // The caption bar's height: what a window collapsed to its caption shows.
    int BorderHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The border sizes the window: its right and bottom edges and their corner.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TmpqJoinsEditor* editor_;
    QLabel* captionBar_ = nullptr;
    QPoint dragOffset_;
    bool dragging_ = false;
    // The edges being dragged (right, bottom) and where the drag began.
    Qt::Edges sizing_;
    QPoint sizeStart_;
    QSize startSize_;
    Qt::Edges EdgesAt(const QPoint& at) const;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqJoinsEditor : public QScrollArea {
    Q_OBJECT
public:
    explicit TmpqJoinsEditor(QWidget* parent = nullptr);
    ~TmpqJoinsEditor() override;

    TmpqSchema* Schema() const { return schema_; }
    // Releases every window and loads the new schema's (nothing for null).
    void SetSchema(TmpqSchema* schema);
    TmpqModel* DataModel = nullptr;
    bool IsReadOnly = false;
    bool IsChanged = false;
    // Fired with the window after its table was removed (the window is freed afterwards).
    std::function<void(TmpqTableForm&)> OnDeleteTable;
    std::function<void(TmpqTableList&)> OnDblClickField;
    // Fired before a window takes its new alias (old alias, new alias).
    std::function<void(const QString&, const QString&)> OnRenameTable;

    QWidget* Canvas() const { return widget(); }
    // The canvas shows the data model itself (the data-model window), not a query step over it.
    bool IsModelMode() const;
    // The database a table dropped from the add-table dialog comes from (data-model mode).
    QString DropDatabase;
    // A window for a table: with isNew the table is first made in the schema (a new alias of the
    // model table `tableName`); (10, 10) places it on the diagonal by its index. Null when refused.
    TmpqTableForm* AddTable(const QString& tableName, bool isNew, int left, int top, int height = 0, int width = 0,
                            bool sorted = false);
    void LoadSchema();
    void ClearTables();
    void CalcJoins();
    // The model table dropped from the add-table dialog's list at a canvas point.
    void DragDropEvent(const QString& modelTable, const QPoint& at);
    // A field row of one window dropped on a row of another's list: joins the two fields.
    void FieldDragDrop(TmpqTableList& source, int sourceRow, TmpqTableList& target, int targetRow);
    // Closes the selected window after asking; false when none is selected or the person kept it.
    bool RemoveTable();
    // Asks before removing the window's table; false when the person kept it.
    bool CloseTableForm(TmpqTableForm& form);
    bool RemoveJoin();
    // Selects the first join line within reach of a canvas point; null when none.
    TmpqJoinField* SelectJoinAt(const QPoint& at);
    TmpqJoinField* SelectedJoinField() const;
    // The join dialog for the selected line; false when none is selected or the dialog was cancelled.
    bool ShowJoinsEditor(bool showMessage);
    // The add-table dialog (its list shows the model's tables in query mode).
    void ShowAddTableDialog();
    // Asks for the selected window's new alias (in data-model mode also its table name and database);
    // false when none is selected, or cancelled or refused.
    bool ShowRenameEditor();
    // Marks a field of a window's table used (or not) by a value; no window or field: nothing.
    void SetFieldStatus(const QString& tableAlias, const QString& fieldAlias, bool used);
    // "Edit Fields" on the selected window's model table (data-model mode only); false when none.
    bool ShowFieldsEditor();
    // One of the windows' captions picked from a list; empty after Cancel.
    QString ChooseTable();
    // The canvas's menu at a canvas point (none when read-only); returned for the caller to show.
    QMenu* PopupMenu();

    const std::vector<TmpqTableForm*>& TableForms() const { return forms_; }
    TmpqTableForm* GetTableForm(const QString& alias) const;
    TmpqTableForm* GetSelectedTableForm() const;

    struct Line {
        TmpqJoinField* field;
        QPoint p[4];
    };
    const std::vector<Line>& Lines() const { return lines_; }

    // Called by a window as it moves or is sized.
    void TableFormMoved(TmpqTableForm& form);
    void TableFormResized(TmpqTableForm& form);
    void AdjustWorkspace(int width, int height);

private:
    int FieldRowY(TmpqTableForm& form, const QString& fieldAlias, int itemHeight, int border) const;
    void FillList(TmpqTableForm& form, bool sorted);

    TmpqSchema* schema_ = nullptr;
    std::vector<TmpqTableForm*> forms_;
    std::vector<Line> lines_;
    bool loading_ = false;
    QMenu* popup_ = nullptr;
};
