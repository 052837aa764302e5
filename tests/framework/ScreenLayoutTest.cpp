// The layout check of the framework's screens (see support/screens/ScreenLayoutCheck.h): each row
// builds one screen over the stage's sample rows, shows it at its default size and hands it to the
// check. A new screen of the framework joins by adding a row to kFrameworkScreens.
#include "support/screens/ScreenLayoutCheck.h"

#include "db/datasets/tvnSQLDataset.h"
#include "framework/forms/CustListChoiceEntry.h"
#include "framework/options/CustMainOption.h"
#include "framework/dialogs/CustMemoEdit.h"
#include "framework/forms/DetailEntry.h"
#include "framework/forms/ListChoiceEntry.h"
#include "framework/lookup/LookupSearchDialog.h"
#include "framework/properties/MasterPropertySaver.h"
#include "framework/options/OptionValueTable.h"
#include "framework/forms/ProcessEntry.h"
#include "framework/controls/RadioGroup.h"
#include "framework/printing/Qcklabel.h"
#include "framework/dialogs/Splash.h"
#include "framework/forms/TreeChoiceEntry.h"
#include "framework/dialogs/ZipLookupForm.h"
#include "framework/controls/tvnDBListView.h"
#include "framework/controls/tvnDBTreeView.h"
#include "framework/login/tvnPasswrdDlg.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kDb = QString::fromLatin1(TScreenStage::kDatabaseName);

// An SQL data set on the stage's database, opened.
std::unique_ptr<TtvnSQLDataSet> Open(const QString& sql, bool open = true) {
    auto ds = std::make_unique<TtvnSQLDataSet>();
    ds->SetDatabaseName(kDb);
    ds->SetSQLText(sql);
    // With open set to false the data set stays closed. The edit queries with a parameter such as
    // :ZIP need this, because no value has been given yet when the screen is built.
    if (open)
        ds->Open();
    return ds;
}

// Shows a screen at its default size, inspects it and closes it.
template <class Screen>
void ShowAndInspect(Screen& screen, const TInspectScreen& inspect) {
    screen.show();
    // The screen is inspected while it is visible and after its pending layout events have run.
    // Both matter, since sizes and visibility are settled only then.
    QApplication::processEvents();
    inspect(&screen);
    screen.hide();
}

// The options dialog of an edition: a page of options bound to controls.
class TSampleOptionForm : public TCustomMainOptionForm {
public:
    // Builds the controls first and binds them to options of the same form afterwards. The
    // controls are children of ClientPanel, which owns them.
    TSampleOptionForm(const QString& iniFile, bool administrator) : iniFile_(iniFile), administrator_(administrator) {
        auto* layout = new QFormLayout(ClientPanel);
        auto* email = new QCheckBox(QStringLiteral("Members must give an e-mail address on the web"), ClientPanel);
        email->setObjectName(QStringLiteral("WebEmailCheck"));
        auto* barCodes = new QCheckBox(QStringLiteral("Print bar codes on dues receipts"), ClientPanel);
        barCodes->setObjectName(QStringLiteral("BarCodeCheck"));
        auto* web = new QLineEdit(ClientPanel);
        web->setObjectName(QStringLiteral("WebUrlEdit"));
        auto* zoom = new QSpinBox(ClientPanel);
        zoom->setObjectName(QStringLiteral("ZoomSpin"));
        // A QSpinBox clamps values to its range, and its default range ends at 99, so a zoom of
        // 100 would turn into 99. The range is therefore set before the option is bound.
        zoom->setRange(10, 400);
        layout->addRow(email);
        layout->addRow(barCodes);
        layout->addRow(QStringLiteral("Web portal address:"), web);
        layout->addRow(QStringLiteral("Zoom (percent):"), zoom);
        Bound(QStringLiteral("WebEmailRequired"))->SetWinControl(email);
        Bound(QStringLiteral("BarCodeEnabled"))->SetWinControl(barCodes);
        Bound(QStringLiteral("WebURL"))->SetWinControl(web);
        Bound(QStringLiteral("ZoomPercent"))->SetWinControl(zoom);
    }
    // The qualified call picks the lookup of TtvnNoFormOptions whatever a derived class declares.
    // The cast yields null for an item of another type, and the constructor uses the result at
    // once, so a name passed here must exist as a TtvnOptionItem.
    TtvnOptionItem* Bound(const QString& name) {
        return qobject_cast<TtvnOptionItem*>(Options->TtvnNoFormOptions::OptionByName(name));
    }
    // Points the form at a personal file in the scratch folder of RunOptionForm, so each run
    // starts without stored personal values.
    QString GetAppIniFileName() override { return iniFile_; }
    TtvnStorageType GetOptionStorageType() override { return stpIniFile; }
    bool IsAdministrator() override { return administrator_; }

private:
    QString iniFile_;
    bool administrator_;
};

// Prepares a separate registry folder, property set and option table, shows the form for the given
// kind of user, and takes the form down before the registry folder is changed again.
void RunOptionForm(bool administrator, bool defaultsMode, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    QTemporaryDir scratch;
    // Has to come before the form is built, so that whatever the form reads or writes goes to the
    // scratch folder. The last line changes the folder once more, because the scratch folder is
    // deleted on return.
    TRegistry::SetStoreFolder(scratch.path() + QStringLiteral("/registry"));
    // The master properties are shared by the whole process; assigning a fresh set keeps values
    // from an earlier screen out of this one.
    MasterProperties() = TMasterProperties();
    {
        // Declared before the form, so it is destroyed after it: the form's options refer to this
        // table until the end.
        auto table = CreateOptionValueTable(kDb);
        TSampleOptionForm form(scratch.path() + QStringLiteral("/personal.ini"), administrator);
        UseOptionValueTable(*form.Options, *table);
        form.show();
        QApplication::processEvents();
        if (defaultsMode) {
            // The answer is queued before the click, since a dialog raised by the click runs
            // inside it and would find no answer later.
            TDialogTestHook::Push(mrOk);
            form.ModeGroup->Button(0)->click();
            QApplication::processEvents();
        }
        inspect(&form);
        // Leaves by the cancel path while the table and the scratch folder still exist.
        form.CancelBitBtnClick();
    }
    TRegistry::SetStoreFolder(QString());
}

// Each row's function builds its screen from local objects and calls inspect before returning.
// Data sets are declared ahead of the form that points to them; locals are destroyed in reverse
// order, so the form goes first. Keep that order in new rows.
const TScreenCase kFrameworkScreens[] = {
    {"ListChoice",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TDialogTestScope dialogs;
         auto view = Open(QStringLiteral("SELECT ETHNIC_CODE, DESCRIPTION FROM ETHNIC_CODE ORDER BY DESCRIPTION"));
         // The parameter carries the name of the IndexField set below, so the query selects the
         // one record behind a list row.
         auto edit = Open(QStringLiteral("SELECT ETHNIC_CODE, DESCRIPTION FROM ETHNIC_CODE WHERE ETHNIC_CODE = :ETHNIC_CODE"), false);
         TListChoiceEntryForm form;
         TtvnDBListView* list = form.DBListViewer();
         list->DataSetDescription = QStringLiteral("ethnic code");
         // The list gets plain pointers; the unique_ptr objects above keep ownership.
         list->ViewDataSet = view.get();
         list->EditDataSet = edit.get();
         list->IndexField = QStringLiteral("ETHNIC_CODE");
         list->DisplayFields = {QStringLiteral("DESCRIPTION")};
         // Fills the list, so it follows the assignment of the data sets and field names it works
         // from.
         form.RefreshList();
         ShowAndInspect(form, inspect);
     }},
    {"ListChoiceColumns",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         // A list of several labelled columns, its texts longer than their headers.
         TDialogTestScope dialogs;
         auto view = Open(QStringLiteral("SELECT ZIP, CITY, STATE, COUNTRY FROM CITY_STATE_ZIP ORDER BY CITY"));
         auto edit = Open(QStringLiteral("SELECT ZIP, CITY, STATE, COUNTRY FROM CITY_STATE_ZIP WHERE ZIP = :ZIP"), false);
         const char* labels[][2] = {{"ZIP", "ZIP code"}, {"CITY", "City"}, {"STATE", "State or province"}, {"COUNTRY", "Country"}};
         // Labels belong to the fields, which exist because the view is already open. They are set
         // before RefreshList() so that the headers are built from them. ZIP is labelled too: it
         // is not a display field, but the list shows its index field in the first column.
         for (const auto& label : labels)
             view->FieldByName(QString::fromLatin1(label[0]))->SetDisplayLabel(QString::fromLatin1(label[1]));
         TListChoiceEntryForm form;
         TtvnDBListView* list = form.DBListViewer();
         list->DataSetDescription = QStringLiteral("ZIP code");
         list->ViewDataSet = view.get();
         list->EditDataSet = edit.get();
         list->IndexField = QStringLiteral("ZIP");
         list->DisplayFields = {QStringLiteral("CITY"), QStringLiteral("STATE"), QStringLiteral("COUNTRY")};
         form.RefreshList();
         ShowAndInspect(form, inspect);
     }},
    {"TreeChoice",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TDialogTestScope dialogs;
         // DISTINCT gives one row per state, however many cities the state has, so a state appears
         // once in the tree.
         auto states = Open(QStringLiteral("SELECT DISTINCT STATE FROM CITY_STATE_ZIP"));
         auto stateEdit = Open(QStringLiteral("SELECT DISTINCT STATE FROM CITY_STATE_ZIP"), false);
         auto cities = Open(QStringLiteral("SELECT STATE, ZIP, CITY FROM CITY_STATE_ZIP"));
         // Orders the cities by state and then by ZIP, so the cities of one state lie together.
         // The index starts with the state source's IndexField and ends with the city source's
         // own.
         cities->SetIndexFieldNames(QStringLiteral("STATE;ZIP"));
         auto cityEdit = Open(QStringLiteral("SELECT STATE, ZIP, CITY FROM CITY_STATE_ZIP"), false);
         TTreeChoiceEntryForm form;
         TtvnDBTreeView* tree = form.TreeViewVar;
         // The sources are added from the outer level inwards: states first, then the cities under
         // them.
         TtvnTreeSource* state = tree->Source.Add();
         state->DataSetDescription = QStringLiteral("state");
         state->ViewDataSet = states.get();
         state->EditDataSet = stateEdit.get();
         state->IndexField = QStringLiteral("STATE");
         state->DescriptionField = QStringLiteral("STATE");
         TtvnTreeSource* city = tree->Source.Add();
         city->DataSetDescription = QStringLiteral("city");
         city->ViewDataSet = cities.get();
         city->EditDataSet = cityEdit.get();
         city->IndexField = QStringLiteral("ZIP");
         city->DescriptionField = QStringLiteral("CITY");
         city->SortField = QStringLiteral("CITY");
         // The form is built in code, so Loaded() is called by hand, after both sources are
         // complete.
         tree->Loaded();
         tree->RefreshData(false);
         // Expanding needs the items that RefreshData() has just made. Collapsed branches would
         // leave the city texts out of the inspection.
         tree->expandAll();
         ShowAndInspect(form, inspect);
     }},
    {"DetailEntry",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         // An in-memory record stands in for a table. The field definitions must be complete
         // before CreateDataSet(), and the record is posted before the form is connected to it.
         // QUERY_FILE is left unset, so the form also shows an empty field.
         TClientDataSet record;
         record.FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 40);
         record.FieldDefs().Add(QStringLiteral("QUERY_FILE"), TFieldType::ftString, 200);
         record.FieldDefs().Add(QStringLiteral("CUSTOM_SQL"), TFieldType::ftMemo);
         record.CreateDataSet();
         record.Append();
         record.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Monthly arrears letters"));
         record.FieldByName(QStringLiteral("CUSTOM_SQL"))->SetAsString(QStringLiteral("SELECT * FROM MEMBER"));
         record.Post();
         TProcessEntryForm form;
         form.DetailEditSource().SetDataSet(&record);
         form.CustomQueryFieldName = QStringLiteral("CUSTOM_SQL");
         form.QueryFileFieldName = QStringLiteral("QUERY_FILE");
         form.DBText1FieldName = QStringLiteral("NAME");
         // Turned on before the form is shown, so the group takes part in the layout that is
         // measured.
         form.QueryGroup()->setVisible(true);
         ShowAndInspect(form, inspect);
         // Detaches the form from the record while both still exist; the form is destroyed first,
         // since it was declared later.
         form.DetailEditSource().SetDataSet(nullptr);
     }},
    {"OptionsUser", {}, [](TScreenStage&, const TInspectScreen& inspect) { RunOptionForm(false, false, inspect); }},
    {"OptionsDefaults", {}, [](TScreenStage&, const TInspectScreen& inspect) { RunOptionForm(true, true, inspect); }},
    {"CustomSqlEditor",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TDialogTestScope dialogs;
         TCustMemoEditDlg dlg;
         // Finds the editor by type alone, so the dialog must contain a QPlainTextEdit; the result
         // is used without a check.
         dlg.findChild<QPlainTextEdit*>()->setPlainText(
             QStringLiteral("SELECT MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME\nFROM MEMBER\nWHERE CITY = 'DENVER'"));
         ShowAndInspect(dlg, inspect);
     }},
    {"AddressLabel",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TDialogTestScope dialogs;
         TAddressLabelForm form;
         form.Memo1()->setPlainText(QStringLiteral("MARIA T MARTINEZ-ALVARADO\n1250 GRANT ST APT 4B\nDENVER CO 80203"));
         ShowAndInspect(form, inspect);
     }},
    {"Splash",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TSplashForm splash;
         ShowAndInspect(splash, inspect);
     }},
    {"ZipLookup",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TDialogTestScope dialogs;
         TtvnSQLDataSet zips;
         zips.SetDatabaseName(kDb);
         zips.SetSQL({QStringLiteral("SELECT CITY, STATE, ZIP, COUNTRY, ZIP5, PLUS_4"), QStringLiteral("FROM CITY_STATE_ZIP")});
         // Sorts by ZIP and then by city, which gives cities that share a ZIP a fixed order.
         zips.SetIndexFieldNames(QStringLiteral("ZIP;CITY"));
         zips.Open();
         // The dialog is given the data set itself, already open, so zips has to outlive it.
         TZipLookupDlg dlg(zips);
         ShowAndInspect(dlg, inspect);
     }},
    {"LookupSearch",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         auto codes = Open(QStringLiteral("SELECT ETHNIC_CODE, DESCRIPTION FROM ETHNIC_CODE ORDER BY ETHNIC_CODE"));
         TLookupSearchDialog dlg;
         // The data set comes before Prepare(), which names one of its fields.
         dlg.SetDataSet(codes.get());
         dlg.Prepare(QStringLiteral("DESCRIPTION"));
         ShowAndInspect(dlg, inspect);
     }},
    {"Login",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TtvnPasswordDlg dlg;
         // Converting the first value makes the | operators build an option set instead of
         // combining bare enum values. With the four options on together, the dialog is measured
         // with their parts side by side.
         dlg.NewLoginOptions = TLoginOptions(loName) | loPassword | loRole | loPeriod;
         ShowAndInspect(dlg, inspect);
     }},
};

// Joins the stage, which supplies the database and is passed to each row, with GoogleTest's
// parameter interface, which supplies the row.
class FrameworkScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(FrameworkScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

// Turns each row into a test of its own. GoogleTest wants parameter names that are unique and made
// of letters, digits and underscores, so name new rows accordingly.
INSTANTIATE_TEST_SUITE_P(Layout, FrameworkScreens, ::testing::ValuesIn(kFrameworkScreens), ScreenCaseName());

}  // namespace
