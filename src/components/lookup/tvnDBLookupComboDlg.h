#pragma once
// TtvnDBLookupComboDlg: a drop-down edit whose button opens a modal dialog with a grid of a code table,
// in which the person ticks any number of rows. The combo's text lists the ticked keys (or
// descriptions), comma-joined; from the ticks it gives SQL conditions, IN lists, filter texts and the
// report and query packs' parameters. Cancelling the dialog takes back the ticks made in it.
//
// The lookup table is either one the screen provides (LookupTable, with a boolean "Include" field) or
// one the combo makes from DatabaseName, TableName, KeyFieldName and DescriptionFieldName and owns;
// the combo never writes it back to the database.
//
// The combo does its own work on its user-button, dialog and enter events through the event hook
// service: it hooks its own handlers onto them at creation, and each first calls the handler that was
// on the event before it. Other code that reacts to these events hooks them the same way
// (EventHookMaster().HookProc(wrapper, combo, &combo->OnEnter, handler)); assigning an event directly
// would take the combo's own work off it.
#include "components/ComponentsExport.h"
#include "components/lookup/tvnLookupLists.h"
#include "components/lookup/tvnLookupTableHolder.h"
#include "components/prompts/LookupCombo.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;
class TDataSet;
class TtvnLookupDialog;

class OSTRIVO_COMPONENTS_EXPORT TtvnDBLookupComboDlg : public QWidget, public ItvnLookupCombo {
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(QString LookupFilter READ LookupFilter WRITE SetLookupFilter)
    Q_PROPERTY(QString KeyFieldName READ KeyFieldName WRITE SetKeyFieldName)
    Q_PROPERTY(QString DescriptionFieldName READ DescriptionFieldName WRITE SetDescriptionFieldName)
    Q_PROPERTY(QString WhereAlias READ WhereAlias WRITE SetWhereAlias)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    explicit TtvnDBLookupComboDlg(QWidget* parent = nullptr);
    ~TtvnDBLookupComboDlg() override;

    // --- properties
    bool Active() const;
    void SetActive(bool active);
    QString DatabaseName() const { return holder_.Source.DatabaseName; }
    void SetDatabaseName(const QString& v) { holder_.Source.DatabaseName = v; }
    QString TableName() const { return holder_.Source.TableName; }
    void SetTableName(const QString& v) { holder_.Source.TableName = v; }
    QString LookupFilter() const { return holder_.Source.LookupFilter; }
    void SetLookupFilter(const QString& v) { holder_.Source.LookupFilter = v; }
    QString KeyFieldName() const { return holder_.Source.KeyFieldName; }
    void SetKeyFieldName(const QString& v) { holder_.Source.KeyFieldName = v; }
    QString DescriptionFieldName() const { return holder_.Source.DescriptionFieldName; }
    void SetDescriptionFieldName(const QString& v) { holder_.Source.DescriptionFieldName = v; }
    TtvnLookupDisplayMode DisplayMode() const { return holder_.Source.DisplayMode; }
    void SetDisplayMode(TtvnLookupDisplayMode mode) { holder_.Source.DisplayMode = mode; }
    QString WhereAlias() const { return holder_.WhereAlias; }
    void SetWhereAlias(const QString& v) { holder_.WhereAlias = v; }
    QString Text() const { return text_; }
    // Sets the text and ticks the rows it lists (when the table is open).
    void SetText(const QString& text);

    // The screen's lookup table; null lets the combo make its own.
    TDataSet* LookupTable() const override { return holder_.Table(); }
    void SetLookupTable(TDataSet* table) { holder_.SetProvidedTable(table); }
    bool WeCreatedLookupTable() const { return holder_.WeCreatedLookupTable(); }
    QString LookupField;
    // The dialog's caption; "Lookup" becomes "Select " and the table's title when the combo makes its
    // table.
    QString Caption = QStringLiteral("Lookup");
    // The dialog grid's columns; filled when the combo makes its table and the list is empty.
    QStringList& Selected() { return holder_.Selected; }
    QStringList Selected() const override { return holder_.Selected; }
    QString UserButton1Caption = QStringLiteral("Select All");
    QString UserButton2Caption = QStringLiteral("UnSelect All");
    // True when the last dialog ended with Cancel.
    bool Canceled() const { return canceled_; }
    bool InteractiveMode() const { return interactive_; }

    // --- the events (hooked by the combo's own handlers; see above)
    using TUserButtonEvent = std::function<void(QObject* sender, TDataSet* table)>;
    using TDialogEvent = std::function<void(QObject* sender, TtvnLookupDialog* dialog)>;
    TUserButtonEvent OnUserButton1Click;
    TUserButtonEvent OnUserButton2Click;
    TDialogEvent OnInitDialog;
    TDialogEvent OnCloseDialog;
    std::function<void(QObject* sender)> OnEnter;

    // --- list texts of the ticked rows (empty while the text is empty)
    QString WhereCondition(TtvnConditionPrefix prefix = cpNone);
    QString FilterCondition(TtvnConditionPrefix prefix = cpNone) { return WhereCondition(prefix); }
    QString InParameter();
    QString ReportBuilderList();
    QString MarloxFilterString();
    TtvnMarlArray MarloxFilterArray();
    int SelectedCount();
    // The comma list of the display column of the ticked rows.
    QString IncludedText();
    // Tick every row (the text then lists them all), or untick every row and empty the text.
    void SelectAll();
    void ClearAll();

    // Ticks the rows the text lists (the combo's own text when none is given; the text is then set
    // again from the ticks).
    void SetLookupTableFromText(const QString& newText);
    void SetLookupTableFromText();
    // Ticks exactly the rows whose key a screen's data set holds; the text is not changed.
    void SetLookupTableFromDataset(TDataSet& sourceDataset, const QString& sourceKeyFieldName);
    // Writes the ticks into a screen's detail data set: a ticked key it lacks is inserted (with the
    // description when both fields exist), a row of an unticked key is deleted.
    void UpdateDatasetFromDlg(TDataSet& sourceDataset, const QString& sourceKeyFieldName,
                              const QString& sourceDescriptionFieldName);

    // Opens the lookup table, making it when needed.
    void OpenLookupTable();
    // Shows the dialog; returns when it is closed.
    virtual void DropDown();
    virtual void CloseUp(bool modified);
    virtual void Change();

    QLineEdit* Edit() const { return edit_; }
    QToolButton* Button() const { return button_; }
    // The dialog while it is shown.
    TtvnLookupDialog* Dialog() const { return dialog_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The combo's own handlers, hooked onto the events above; each calls the prior handler first.
    void InternalOnUserButton1Click(QObject* sender, TDataSet* table);
    void InternalOnUserButton2Click(QObject* sender, TDataSet* table);
    void InternalOnInitDialog(QObject* sender, TtvnLookupDialog* dialog);
    void InternalOnCloseDialog(QObject* sender, TtvnLookupDialog* dialog);
    void InternalOnEnter(QObject* sender);
    void SyncFromText();
    // The list texts over the lookup table, opened (or made) first when needed.
    TtvnLookupTexts Texts();
    void SetTextQuietly(const QString& text);

    TtvnLookupTableHolder holder_;
    QString text_;
    QLineEdit* edit_;
    QToolButton* button_;
    TtvnLookupDialog* dialog_ = nullptr;
    bool interactive_ = false;
    bool canceled_ = false;
};
