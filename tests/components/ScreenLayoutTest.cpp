// The layout check of the component library's screens (see support/screens/ScreenLayoutCheck.h):
// each row builds one screen over the stage's sample rows, shows it at its default size and hands it
// to the check. A new screen of the library joins by adding a row to kComponentScreens.
#include "support/screens/ScreenLayoutCheck.h"

#include "components/printing/PrinterTestSupport.h"

#include "components/audit/FieldAuditDisplay.h"
#include "components/audit/FieldAuditHistoryDlg.h"
#include "components/reconcile/ConcurrencyErrorForm.h"
#include "components/search/CusttvnSearchMemberGeneric.h"
#include "components/edits/DBPictureEdit.h"
#include "components/dialogs/DetailEditForm.h"
#include "components/dialogs/GetDualStringLists.h"
#include "components/dialogs/GetMeANumber.h"
#include "components/entry/LookupEntry.h"
#include "components/entry/MainEntry.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/grid/tvnDBNav.h"
#include "components/lookup/tvnDBLookupComboDlg.h"
#include "components/lookup/tvnLookupDialog.h"
#include "components/edits/tvnDBPhoneEdit.h"
#include "components/edits/tvnDBPostalEdit.h"
#include "components/reconcile/tvnDefaultReconcileError.h"
#include "components/edits/tvnNoticeMemo.h"
#include "components/printing/tvnPrintDlg.h"
#include "components/progress/PleaseWait.h"
#include "components/prompts/EditLookupDlg.h"
#include "components/search/tvnSearchFormRegistry.h"
#include "components/filter/wwFilterDialog.h"
#include "components/utilities/SystemInfo.h"
#include "db/sql/tvnQueryComponent.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/writing/tvnconcurrency.h"
#include "framework/lookup/CustLookupEntry.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/printing/CurrentPrinter.h"
#include "platform/printing/PrintDialog.h"
#include "platform/registry/RegistryStore.h"
#include "support/ModalDialogDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Builds each screen with just enough data to fill it and passes it, while it is visible, to an
// inspect callback. Modeless screens go through ShowAndInspect. Screens that block in their own
// event loop get a handler installed before the blocking call; the handler inspects the screen and
// then closes it, which lets the call return. The rows of kComponentScreens pair a name with such
// a runner, and a single parameterised test runs them on a stage whose database the runners reach
// by the name held here. The two printer dialogs stand outside the table because they need another
// fixture, so they call the layout check themselves.
const QString kDb = QString::fromLatin1(TScreenStage::kDatabaseName);

// For screens that need no modal loop: show() returns at once, so the screen can be inspected from
// plain code. Data the screen is bound to must outlive this call; callers detach or destroy it
// afterwards, when the screen is already hidden.
template <class Screen>
void ShowAndInspect(Screen& screen, const TInspectScreen& inspect) {
    screen.show();
    // show() leaves layout requests and paint events queued. They are delivered here, so the
    // callback measures final sizes rather than those from before the first layout pass.
    QApplication::processEvents();
    inspect(&screen);
    screen.hide();
}

// A member screen as the records subsystem builds them: the member's name, number and address on
// the form view, phones from the member's contact record, notices above.
class TSampleMemberEntryForm : public TMainEntryForm {
    Q_OBJECT
public:
    // Wires everything but opens no query: the member controls stay without rows until Open() is
    // called. The contact set is the exception, being created in memory and filled right here.
    TSampleMemberEntryForm() {
        setWindowTitle(QStringLiteral("Member"));
        members.SetName(QStringLiteral("MemberSDS"));
        members.SetDatabaseName(kDb);
        members.SetSQLText(QStringLiteral(
            "SELECT MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, MI, NAME_SUFFIX, ADDRESS_1, CITY, STATE, ZIP, "
            "PLUS_4, MEMBER_STATUS_CODE FROM MEMBER ORDER BY LAST_NAME"));
        PrimaryDataSource->SetDataSet(&members);
        contact.FieldDefs().Add(QStringLiteral("HOME_PHONE"), TFieldType::ftString, 20);
        contact.FieldDefs().Add(QStringLiteral("WORK_PHONE"), TFieldType::ftString, 20);
        // The field definitions must be complete before this call, which turns them into the
        // structure of the set. The record below then fills them by position: the 720 number
        // becomes HOME_PHONE, the 303 number WORK_PHONE.
        contact.CreateDataSet();
        contact.AppendRecord({QStringLiteral("(720) 555-0188"), QStringLiteral("(303) 555-0142")});
        contactSource.SetDataSet(&contact);

        // Passing the tab as parent also installs the grid as its layout. Columns 0 and 2 hold
        // labels, columns 1 and 3 the editors.
        auto* grid = new QGridLayout(TabSheet1);
        MainPageControl->setTabText(0, QStringLiteral("&General"));
        int row = 0;
        // Places a label and its editor, and moves to the next row only after a right-hand pair
        // (column 2). Calls must therefore alternate 0, 2. SSN and Status share row 0, the names
        // row 1, Address and City row 2; State goes to row 3 and leaves the row open for the ZIP
        // control.
        auto edit = [&](const char* name, const QString& caption, const QString& field, int column = 0) {
            auto* e = new TDBPictureEdit(TabSheet1);
            e->setObjectName(QString::fromLatin1(name));
            e->SetDataSource(PrimaryDataSource);
            e->SetDataField(field);
            auto* label = new QLabel(caption, TabSheet1);
            // The captions carry no link to their editors by themselves; the buddy ties the two
            // together, here and for the ZIP and phone controls.
            label->setBuddy(e);
            grid->addWidget(label, row, column);
            grid->addWidget(e, row, column + 1);
            if (column == 2)
                ++row;
            return e;
        };
        edit("SSNEdit", QStringLiteral("SSN:"), QStringLiteral("MEMBER_ID"), 0);
        edit("StatusEdit", QStringLiteral("Status:"), QStringLiteral("MEMBER_STATUS_CODE"), 2);
        edit("LastNameEdit", QStringLiteral("Last name:"), QStringLiteral("LAST_NAME"), 0);
        edit("FirstNameEdit", QStringLiteral("First name:"), QStringLiteral("FIRST_NAME"), 2);
        edit("AddressEdit", QStringLiteral("Address:"), QStringLiteral("ADDRESS_1"), 0);
        edit("CityEdit", QStringLiteral("City:"), QStringLiteral("CITY"), 2);
        edit("StateEdit", QStringLiteral("State:"), QStringLiteral("STATE"), 0);
        // One control edits two columns, ZIP and PLUS_4, so it takes two field names and cannot be
        // made by the edit lambda.
        auto* zip = new TtvnDBPostalEdit(TabSheet1);
        zip->setObjectName(QStringLiteral("ZipEdit"));
        zip->SetPostalCodeMode(pmUSACanada);
        zip->SetPlusFourMode(pfOptional);
        zip->SetDataFieldPostalCode(QStringLiteral("ZIP"));
        zip->SetDataFieldPlusFour(QStringLiteral("PLUS_4"));
        zip->SetDataSource(PrimaryDataSource);
        auto* zipLabel = new QLabel(QStringLiteral("ZIP:"), TabSheet1);
        zipLabel->setBuddy(zip);
        grid->addWidget(zipLabel, row, 2);
        // Still row 3, beside State. The increment takes effect after the placement and moves the
        // phones to row 4.
        grid->addWidget(zip, row++, 3);
        // Unlike the edit lambda, this one reads the contact record instead of the member query
        // and does not advance the row, so both phones land on row 4 and the row is stepped by
        // hand after them.
        auto phone = [&](const char* name, const QString& caption, const QString& field, int column) {
            auto* e = new TtvnDBPhoneMaskEdit(TabSheet1);
            e->setObjectName(QString::fromLatin1(name));
            e->SetDataSource(&contactSource);
            e->SetDataField(field);
            e->SetAreaCodeMode(amManualRequired);
            e->SetUseExtension(true);
            // Called by hand because the control is created in code, and last, so that the area
            // code mode and the extension setting are already in place.
            e->Loaded();
            auto* label = new QLabel(caption, TabSheet1);
            label->setBuddy(e);
            grid->addWidget(label, row, column);
            grid->addWidget(e, row, column + 1);
        };
        phone("HomePhoneEdit", QStringLiteral("Home phone:"), QStringLiteral("HOME_PHONE"), 0);
        phone("WorkPhoneEdit", QStringLiteral("Work phone:"), QStringLiteral("WORK_PHONE"), 2);
        ++row;
        // Row 5 is empty and takes all spare height, which keeps the fields together at the top.
        // The stretch on columns 1 and 3 gives spare width to the editors and not to the labels.
        grid->setRowStretch(row, 1);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);

        // The memo only learns its source here. It is switched on in Open(), once the member set
        // has a current row.
        NoticeMemo->DatabaseName = kDb;
        NoticeMemo->SetDataset(&members);
    }
    // The data sets are members of this class and are destroyed before the base class part, which
    // still holds the memo and the primary data source. Both are let go here, so that neither
    // refers to the member set during the base class's destruction.
    ~TSampleMemberEntryForm() override {
        NoticeMemo->SetActive(false);
        PrimaryDataSource->SetDataSet(nullptr);
    }
    // The order matters: the query is opened and placed on its first row, the lowest LAST_NAME,
    // before the memo is activated and refreshed for that row.
    void Open() {
        members.Open();
        members.First();
        NoticeMemo->SetActive(true);
        NoticeMemo->Refresh();
    }

    // Declared ahead of contactSource, like the contact set. Members are destroyed in reverse
    // order, so the source goes before the set it points to.
    TtvnSQLDataSet members;
    TClientDataSet contact;
    TDataSource contactSource;
};

// The member search of the records subsystem: name, number and city fields over MEMBER.
class TSampleMemberSearchForm : public TTCustomtvnMemberGenericSearchForm {
    Q_OBJECT
public:
    explicit TSampleMemberSearchForm(TtvnDBLookupDlg* owner) : TTCustomtvnMemberGenericSearchForm(owner) {
        // The SQL text is assigned between BeginLoading and Loaded, so it is in place by the time
        // the query's loading ends.
        LocalSearchQuery->BeginLoading();
        // INACTIVE_RECORD is computed from the status: 'RETIRED' gives 'T' and any other status
        // gives 'F'. A null status also gives 'F', since the comparison is not true and the ELSE
        // branch applies.
        LocalSearchQuery->SetSQLText(QStringLiteral(
            "SELECT MEMBER_TABLE_ID, MEMBER_ID, LAST4, LAST_NAME, FIRST_NAME, NAME_SUFFIX, ADDRESS_1, CITY, ZIP, "
            "METAPHONE_LAST_NAME, CASE WHEN MEMBER_STATUS_CODE = 'RETIRED' THEN 'T' ELSE 'F' END AS INACTIVE_RECORD "
            "FROM MEMBER ORDER BY LAST_NAME"));
        LocalSearchQuery->Loaded();
        MetaphoneAuto = true;
        // This column and the metaphone column below must stay in the select list above, because
        // they are looked up by name in its result.
        NameDataField = QStringLiteral("LAST_NAME");
        MetaphoneDataField = QStringLiteral("METAPHONE_LAST_NAME");
        // The cast is unchecked. It holds as long as the base form gives its search box a
        // QFormLayout.
        auto* layout = static_cast<QFormLayout*>(SearchGroupBox->layout());
        LastName = AddEdit(layout, QStringLiteral("Last name"), QStringLiteral("LAST_NAME"));
        AddEdit(layout, QStringLiteral("First name"), QStringLiteral("FIRST_NAME"));
        AddEdit(layout, QStringLiteral("SSN"), QStringLiteral("MEMBER_ID"));
        AddEdit(layout, QStringLiteral("City"), QStringLiteral("CITY"));
    }
    // Kept so that RunMemberSearch can type into it. The search box owns the editor.
    TDBPictureEdit* LastName;

private:
    // Binds an editor to the search query's data source. The row is added with a text label, for
    // which QFormLayout creates the QLabel and sets the buddy itself, so no setBuddy call is
    // needed here.
    TDBPictureEdit* AddEdit(QFormLayout* layout, const QString& label, const QString& field) {
        auto* edit = new TDBPictureEdit(SearchGroupBox);
        edit->SetDataSource(LocalSearchDataSource);
        edit->SetDataField(field);
        layout->addRow(label, edit);
        return edit;
    }
};

// Inspects one form twice, before and after TableBtnClick, so a row built on this covers both
// states of the form. With queryMode the form is first switched by its check box.
void RunMemberEntry(bool queryMode, const TInspectScreen& inspect) {
    // Declared first and so destroyed last: the scope also covers the destruction of the form.
    TDialogTestScope dialogs;
    TSampleMemberEntryForm form;
    form.Open();
    form.show();
    QApplication::processEvents();
    if (queryMode) {
        form.QueryCB->setChecked(true);
        // setChecked() emits toggled but not clicked, so the click handler is called explicitly.
        form.QueryCBClick();
        QApplication::processEvents();
    }
    inspect(&form);
    form.TableBtnClick();
    QApplication::processEvents();
    inspect(&form);
    form.NoticeMemo->SetActive(false);
    form.hide();
}

// Runs the member search with `typed` in the last-name field and inspects the form after Search.
void RunMemberSearch(const QString& typed, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    // The dialog finds its form by the class name given as text below, so the class has to be
    // registered before Execute(), and the two names must agree.
    RegisterSearchFormClass<TSampleMemberSearchForm>();
    TtvnDBLookupDlg dlg;
    dlg.SearchFormClassName = QStringLiteral("TSampleMemberSearchForm");
    dlg.DataBaseName = kDb;
    dlg.DataField = QStringLiteral("MEMBER_TABLE_ID");
    dlg.Caption = QStringLiteral("Member Search");
    dlg.ShowSortFeature = true;
    // Execute() blocks, so the work is handed in through this hook. The zero timer postpones it
    // until the event loop runs again after the hook has returned. Using the form as the timer's
    // context drops the call if the form is gone by then. Capturing inspect by reference is valid
    // because this function is still waiting in Execute().
    dlg.OnShow = [&](QObject*, TtvnSearchForm* form) {
        QTimer::singleShot(0, form, [form, typed, &inspect] {
            // The downcast relies on SearchFormClassName above naming exactly this class.
            auto* probe = static_cast<TSampleMemberSearchForm*>(form);
            // An empty text skips the search, and the form is then inspected as it opened.
            if (!typed.isEmpty()) {
                probe->LastName->setText(typed);
                probe->SearchBtnClick();
                QApplication::processEvents();
            }
            inspect(form);
            // Ends the dialog; without it Execute() would go on waiting.
            form->CancelClick();
        });
    };
    dlg.Execute();
    dlg.SetDataSource(nullptr);
}

// A record that both this user and another changed: the conflict to reconcile.
struct ConflictRecord {
    // Ends with the record still in edit state, its address and city changed but not posted. A
    // user that needs a finished change has to post it, as the ReconcileError row does.
    ConflictRecord() {
        ds.SetName(QStringLiteral("MemberSDS"));
        ds.AddField<TIntegerField>(QStringLiteral("MEMBER_TABLE_ID"))->SetDisplayLabel(QStringLiteral("Member no."));
        ds.AddField<TStringField>(QStringLiteral("LAST_NAME"))->SetDisplayLabel(QStringLiteral("Last name"));
        auto* address = ds.AddField<TStringField>(QStringLiteral("ADDRESS_1"));
        address->SetDisplayLabel(QStringLiteral("Address"));
        // The address assigned below has 32 characters, so the size is set explicitly to leave
        // room for it.
        address->SetSize(40);
        ds.AddField<TStringField>(QStringLiteral("CITY"))->SetDisplayLabel(QStringLiteral("City"));
        ds.AddField<TStringField>(QStringLiteral("HOME_PHONE"))->SetDisplayLabel(QStringLiteral("Home phone"));
        ds.CreateDataSet();
        ds.AppendRecord({1, QStringLiteral("MARTINEZ-ALVARADO"), QStringLiteral("1250 GRANT ST APT 4B"),
                         QStringLiteral("DENVER"), QStringLiteral("(720) 555-0188")});
        // Turns the appended row into the unchanged original. Without this the log would hold an
        // insert, and the edits that follow would not count as a modification of an existing
        // record.
        ds.MergeChangeLog();
        ds.Edit();
        ds.FieldByName(QStringLiteral("ADDRESS_1"))->SetAsString(QStringLiteral("15800 E MISSISSIPPI AVE UNIT 210"));
        ds.FieldByName(QStringLiteral("CITY"))->SetAsString(QStringLiteral("AURORA"));
    }
    // The error forms receive its address, so the ConflictRecord must be declared before the form
    // that uses it.
    TClientDataSet ds;
};

// The history of member 1's last name: the record's creator and three changes of a long double
// name.
void RunAuditHistory(TScreenStage& stage, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    TestDatabase& db = stage.Db();
    db.Exec(QStringLiteral("update MEMBER set CREATED_BY = 'JDOE', CREATION_DATE = '2019-08-14' where MEMBER_TABLE_ID = 1"));
    db.Exec(QStringLiteral("insert into ACTIVITY_TYPE (ACTIVITY_CODE, DESCRIPTION) values ('CN', 'Change of name or address')"));
    // The audited column is LAST_NAME_MIXED, and the AUTO_AUDIT rows below use the same name,
    // although the history is later requested for LAST_NAME.
    db.Exec(QStringLiteral("insert into AUDIT_FIELDS (TABLE_NAME, FIELD_NAME) values ('MEMBER', 'LAST_NAME_MIXED')"));
    // Each row holds transaction id, date, old value and new value. The old value repeats the new
    // value of the row before, so the three changes form one unbroken chain.
    const char* changes[][4] = {{"100", "2021-02-03", "Martinez", "Martinez-Alvarado"},
                                {"101", "2023-11-20", "Martinez-Alvarado", "Martinez Alvarado-Okonkwo"},
                                {"102", "2024-06-30", "Martinez Alvarado-Okonkwo", "Martinez-Alvarado"}};
    for (const auto& change : changes) {
        // One change takes two rows that share an id. For 101, this row supplies the date
        // 2023-11-20 and the user, and the audit row below supplies the old and new name.
        db.Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, ACTIVITY_CODE, "
                               "TRANSACTION_DATE, USER_CODE) values (?, 1, 'CN', ?, 'MSANDOVAL')"),
                {QString::fromLatin1(change[0]), QString::fromLatin1(change[1])});
        db.Exec(QStringLiteral("insert into AUTO_AUDIT values (?, 'MEMBER', 'LAST_NAME_MIXED', ?, ?)"),
                {QString::fromLatin1(change[0]), QString::fromLatin1(change[2]), QString::fromLatin1(change[3])});
    }
    // If the dialog does not open, the handler does not run and nothing is inspected. The flag
    // turns that case into a failure instead of a silent pass.
    bool shown = false;
    // Must be installed before ShowMemberFieldAuditHistory, which returns only after the dialog
    // has closed. accept() in the handler is what closes it.
    modal_dialogs::WhenModal<TFieldAuditHistoryDlg>([&](TFieldAuditHistoryDlg* dialog) {
        shown = true;
        inspect(dialog);
        dialog->accept();
    });
    ShowMemberFieldAuditHistory(1, QStringLiteral("MEMBER"), QStringLiteral("LAST_NAME"), kDb,
                                QStringLiteral("Last Name"), QString());
    EXPECT_TRUE(shown) << "no history shown";
}

// The multi-select lookup of a report's prompts over the ethnic codes, two of them ticked.
void RunLookupComboDialog(const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    QWidget prompts;
    auto* combo = new TtvnDBLookupComboDlg(&prompts);
    combo->SetDatabaseName(kDb);
    combo->SetTableName(QStringLiteral("ETHNIC_CODE"));
    combo->SetKeyFieldName(QStringLiteral("ETHNIC_CODE"));
    combo->SetDescriptionFieldName(QStringLiteral("DESCRIPTION"));
    // Set before the list is dropped down, since the comma-separated codes H and N determine which
    // entries appear ticked.
    combo->SetText(QStringLiteral("H,N"));
    prompts.show();
    modal_dialogs::WhenModal<TtvnLookupDialog>([&](TtvnLookupDialog* dialog) {
        inspect(dialog);
        dialog->reject();
    });
    combo->DropDown();
    // Switches the combo off while its parent widget and the dialog scope still exist.
    combo->SetActive(false);
}

// The editor of the re-sign periods as the option set-up opens it: every column of the table, three
// periods entered.
void RunResignPeriodsEditor(TScreenStage& stage, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    const char* periods[][3] = {{"2024-01-02", "2024-02-29", "Winter re-sign, members in good standing"},
                                {"2024-07-01", "2024-08-15", "Summer re-sign after the contract vote"},
                                {"2025-01-02", "2025-02-28", "Winter re-sign"}};
    for (const auto& period : periods)
        stage.Db().Exec(QStringLiteral("insert into RE_SIGN_PERIOD_INFO (OPEN_DATE, CLOSE_DATE, DESCRIPTION) values (?, ?, ?)"),
                        {QString::fromLatin1(period[0]), QString::fromLatin1(period[1]), QString::fromLatin1(period[2])});
    // Set through a free function, so the callback outlives this runner unless it is removed. It
    // is cleared again once the editor has closed, before the next screen runs.
    SetLookupEditRights([](bool&) { return true; });
    TtvnBatchSQLDataset table;
    table.SetDatabaseName(kDb);
    // The set is handed over unopened, with just its database and its SQL.
    table.SetSQL({QStringLiteral("select * from re_sign_period_info")});
    bool shown = false;
    modal_dialogs::WhenModal<TEditLookupDlg>([&](TEditLookupDlg* dialog) {
        shown = true;
        inspect(dialog);
        // Clicks the real button instead of calling accept(), so the editor closes the way it does
        // for a user, through whatever its OK button is connected to.
        dialog->bbOK->click();
    });
    EditLookupValues(nullptr, &table);
    SetLookupEditRights(nullptr);
    EXPECT_TRUE(shown) << "no editor shown";
}

// A charge's items as the payment screen shows them: the "View Charge Details" window at the size it
// is given, the navigator with its editing buttons when the items may be edited.
void RunChargeDetails(bool editable, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    // Declared before the window, so it is destroyed after it. The window's source is also
    // detached at the end, while both still exist.
    TClientDataSet items;
    // The order of the AddField calls fixes the order of the values in each AppendRecord below:
    // description, quantity, amount.
    items.AddField<TStringField>(QStringLiteral("DESCRIPTION"))->SetSize(50);
    items.AddField<TIntegerField>(QStringLiteral("ITEM_QUANTITY"));
    items.AddField<TCurrencyField>(QStringLiteral("ITEM_AMOUNT"));
    items.CreateDataSet();
    items.AppendRecord({QStringLiteral("Monthly dues, journeyman wireman"), 1, 48.50});
    items.AppendRecord({QStringLiteral("Building fund assessment"), 1, 12.00});
    items.AppendRecord({QStringLiteral("Death benefit fund"), 1, 3.25});
    items.AppendRecord({QStringLiteral("Strike fund"), 1, 5.00});
    items.AppendRecord({QStringLiteral("Apprenticeship training fund"), 1, 4.75});
    items.AppendRecord({QStringLiteral("Political action fund"), 1, 2.00});
    items.AppendRecord({QStringLiteral("Reinstatement fee"), 1, 25.00});
    items.AppendRecord({QStringLiteral("Late payment fee"), 2, 10.00});
    // Appending leaves the cursor on the last of the eight rows. Moving back makes the grid start
    // at the top.
    items.First();
    // Must follow the appends, which need a writable set. The grid gets the same setting further
    // down, so data and display agree.
    items.SetReadOnly(!editable);
    TDetailEditForm window;
    window.DetailSource().SetDataSet(&items);
    // The editable case shows eight buttons and the view-only case just the four that move the
    // cursor. Neither list has an insert button: items can be changed or deleted, not added.
    if (editable)
        window.DetailNavigator()->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast, nbDelete, nbEdit, nbPost, nbCancel});
    else
        window.DetailNavigator()->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
    window.DetailGrid()->SetReadOnly(!editable);
    window.setWindowTitle(QStringLiteral("View Charge Details"));
    // CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back the
    // title alone. The flags are set before showing because changing them hides a visible window.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.resize(450, 250);
    modal_dialogs::WhenModal<TDetailEditForm>([&](TDetailEditForm* dialog) {
        inspect(dialog);
        dialog->reject();
    });
    window.ShowModal();
    window.DetailSource().SetDataSet(nullptr);
}

// A runner must keep the screen and its data alive until inspect returns. The names in the middle
// list have to match the code: CityEdit is the object name that TSampleMemberEntryForm passes to
// its edit lambda, so renaming it there means renaming it here.
const TScreenCase kComponentScreens[] = {
    {"MemberEntry",
     {{QStringLiteral("MEMBER"), QStringLiteral("MEMBER_ID"), 1},
      {QStringLiteral("MEMBER"), QStringLiteral("ADDRESS_1"), 2},
      {QStringLiteral("TSampleMemberEntryForm"), QStringLiteral("CityEdit"), 2}},
     [](TScreenStage&, const TInspectScreen& inspect) { RunMemberEntry(false, inspect); }},
    {"MemberEntryQuery", {}, [](TScreenStage&, const TInspectScreen& inspect) { RunMemberEntry(true, inspect); }},
    {"Navigator",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         // Set, source and screen are declared in this order so that they are destroyed in
         // reverse, the controls first.
         TtvnSQLDataSet members;
         members.SetDatabaseName(kDb);
         members.SetSQLText(QStringLiteral("SELECT MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, CITY FROM MEMBER"));
         members.Open();
         TtvnDataSource source;
         source.SetDataSet(&members);
         QWidget screen;
         auto* layout = new QVBoxLayout(&screen);
         auto* nav = new TtvnDBNavigator(&screen);
         nav->SetVisibleButtons(AllNavButtons());
         nav->SetDataSource(&source);
         auto* grid = new TtvnDBGrid(&screen);
         grid->SetDataSource(&source);
         layout->addWidget(nav);
         // The stretch factor gives the grid all height the navigator does not need.
         layout->addWidget(grid, 1);
         screen.resize(1300, 400);
         ShowAndInspect(screen, inspect);
         nav->SetDataSource(nullptr);
         grid->SetDataSource(nullptr);
     }},
    {"MemberSearch", {}, [](TScreenStage&, const TInspectScreen& inspect) { RunMemberSearch(QStringLiteral("SMITH"), inspect); }},
    {"MemberSearchNoMatch",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) { RunMemberSearch(QStringLiteral("QQQQ"), inspect); }},
    {"LookupEditor",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TDialogTestScope dialogs;
         QTemporaryDir registry;
         // Points the registry store at an empty temporary folder, so the form neither reads nor
         // changes settings kept elsewhere. The form lives in an inner block and is destroyed
         // before the folder is switched back, so anything it stores on closing still lands in the
         // temporary one.
         TRegistry::SetStoreFolder(registry.path());
         {
             TLookupEntryForm form;
             form.FinishCreation();
             // Node i belongs to entry i of TableNameList, so the list's size bounds the search.
             // The caption selects the node; if none matches, the form keeps the selection it had.
             for (int i = 0; i < form.TableNameList.size(); ++i)
                 if (form.NodeAt(i)->text(0) == QLatin1String("Ethnic Code"))
                     form.LookupTreeView()->setCurrentItem(form.NodeAt(i));
             ShowAndInspect(form, inspect);
         }
         TRegistry::SetStoreFolder(QString());
     }},
    {"LookupComboDialog", {}, [](TScreenStage&, const TInspectScreen& inspect) { RunLookupComboDialog(inspect); }},
    {"AuditHistory", {}, RunAuditHistory},
    {"ConcurrencyError",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         ConflictRecord record;
         TConcurrencyConflict conflict;
         conflict.LocalDataSet = &record.ds;
         // Matched by position to the fields ConflictRecord adds, so a field added there needs a
         // value here as well.
         conflict.OldFieldValues = {QStringLiteral("1"), QStringLiteral("MARTINEZ-ALVARADO"),
                                    QStringLiteral("1250 GRANT ST APT 4B"), QStringLiteral("DENVER"),
                                    QStringLiteral("(720) 555-0188")};
         // ADDRESS_1 was changed on both sides, from 1250 GRANT to 15800 E MISSISSIPPI here and to
         // 77 COLFAX on the server, hence the current-field error. HOME_PHONE changed on the
         // server alone, hence the different-field error. CITY changed only locally and is not
         // listed.
         conflict.PostError = {peCurrentFieldChange, peDiffFieldChange};
         conflict.BadFields = {{QStringLiteral("ADDRESS_1"), peCurrentFieldChange},
                               {QStringLiteral("HOME_PHONE"), peDiffFieldChange}};
         conflict.ServerFieldValues = {QStringLiteral("ADDRESS_1=77 COLFAX AVE"), QStringLiteral("HOME_PHONE=(303) 555-0142")};
         TConcurrencyErrorForm form(conflict);
         ShowAndInspect(form, inspect);
     }},
    {"ReconcileError",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         ConflictRecord record;
         // ConflictRecord leaves its edit open. Posting records the change in the log, which is
         // the modification that ukModify announces to the form.
         record.ds.Post();
         TtvnDefaultReconcileErrorForm form(&record.ds, ukModify,
                                            QStringLiteral("Record changed by another user"));
         ShowAndInspect(form, inspect);
     }},
    {"DualStringList",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TDualStringListDlg dlg;
         dlg.SrcLabel->setText(QStringLiteral("Fields Available"));
         dlg.DstLabel->setText(QStringLiteral("Fields Selected"));
         dlg.SrcList->addItems({QStringLiteral("Middle initial"), QStringLiteral("Name suffix"), QStringLiteral("Address")});
         dlg.DstList->addItems({QStringLiteral("Last name"), QStringLiteral("First name"), QStringLiteral("City")});
         // The lists were filled directly, so the buttons are brought up to date by hand
         // afterwards.
         dlg.SetButtons();
         ShowAndInspect(dlg, inspect);
     }},
    {"GetMeANumber",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TGetMeANumberDlg dlg;
         dlg.Messagelabel->setText(QStringLiteral("How many receipt numbers do you need?"));
         ShowAndInspect(dlg, inspect);
     }},
    {"FilterDialog",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         const QStringList names{QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"), QStringLiteral("CITY"),
                                 QStringLiteral("BIRTHDATE")};
         // Runs parallel to names: the label at index 3, Birth date, belongs to BIRTHDATE. Both
         // lists must keep the same length and order.
         const QStringList labels{QStringLiteral("Last name"), QStringLiteral("First name"), QStringLiteral("City"),
                                  QStringLiteral("Birth date")};
         TwwFilterDialogForm form(names, labels, {}, TwwFilterDialogOptions{});
         ShowAndInspect(form, inspect);
     }},
    {"ResignPeriodsEditor", {}, RunResignPeriodsEditor},
    {"ChargeDetails", {}, [](TScreenStage&, const TInspectScreen& inspect) { RunChargeDetails(true, inspect); }},
    {"ChargeDetailsViewOnly", {}, [](TScreenStage&, const TInspectScreen& inspect) { RunChargeDetails(false, inspect); }},
    {"SystemInformation",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TSystemInfoForm form;
         // Installed before exec(), which blocks until accept() is called in the handler.
         modal_dialogs::WhenModal<TSystemInfoForm>([&](TSystemInfoForm* dialog) {
             inspect(dialog);
             dialog->accept();
         });
         form.exec();
     }},
    // The longest of the messages the program shows in it.
    {"PleaseWait",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TPleaseWaitDlg wait;
         wait.WaitMessageLabel->setText(
             QStringLiteral("New installation, please wait while ORVU data is being loaded into your database..."));
         ShowAndInspect(wait, inspect);
     }},
};

// Joins the stage and the row parameter in one fixture, which is why the test can pass itself to
// RunScreenCase as the stage.
class ComponentScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(ComponentScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, ComponentScreens, ::testing::ValuesIn(kComponentScreens), ScreenCaseName());

// The printer setup has its own stage: a printer list that needs no print system.
class LayoutPrintSetup : public PrinterFixture {};

TEST_F(LayoutPrintSetup, FitsItsText) {
    // The dialog takes raw pointers into this object, so it is declared first and outlives the
    // dialog.
    auto printer = MakePrinter();
    TtvnPrintDlg dialog;
    dialog.PrinterList = &printer->PrinterList();
    dialog.PrinterHelper = &printer->PrinterHelper();
    dialog.PrinterComponent = printer.get();
    dialog.PrinterDS.SetDataSet(&printer->PrinterCDS());
    // Comes after the list, helper, component and data set have been assigned, as it prepares the
    // dialog for one printer of that list.
    dialog.PrepareDialog(printer->PrinterList().ItemByName(QStringLiteral("Reports")));
    dialog.show();
    QApplication::processEvents();
    const QStringList faults = ScreenLayoutFaults(&dialog, {});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    // EXPECT_TRUE does not end the test, so the picture is saved even when faults were found,
    // which is when it is most useful.
    SaveScreenPng(&dialog, QStringLiteral("PrintSetup"));
    dialog.reject();
}

// The print dialog of every job, with the page range a report's preview offers.
TEST_F(LayoutPrintSetup, ThePrintDialogFitsItsText) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Member Report"));
    TPrintDialog dialog(printer, 3, true);
    // show() is used and not exec(), so the test stays in control and can inspect the dialog
    // without a modal handler.
    dialog.show();
    QApplication::processEvents();
    const QStringList faults = ScreenLayoutFaults(&dialog, {});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    SaveScreenPng(&dialog, QStringLiteral("PrintDialog"));
    dialog.reject();
}

}  // namespace

#include "ScreenLayoutTest.moc"
