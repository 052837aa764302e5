// The "Process Setup" and "Field Setup" pages of the import screen: editing grids with navigators
// over the generic update's processes, their fields and the field catalogue.
#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "db/connection/tvnDatabase.h"
#include "integrations/imports/screen/CustomOVImportForm.h"
#include "integrations/imports/screen/GenericSetupData.h"
#include "integrations/imports/screen/GridColumnBands.h"
#include "integrations/imports/screen/ProcessSetup.h"
#include "integrations/imports/screen/SetupGridDelegate.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One set serves all three navigators, as visible and as enabled buttons alike. It has no edit
// button; rows are changed in the grids, which SetupGrid makes writable.
const TtvnButtonSet kSetupButtons{nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbPost, nbCancel, nbRequery};

// The source must outlive the navigator or be taken off it first, which UnbindSetupPages does.
TtvnDBNavigator* SetupNavigator(QWidget* parent, const char* name, TDataSource* source) {
    auto* navigator = new TtvnDBNavigator(parent);
    navigator->setObjectName(QString::fromLatin1(name));
    navigator->SetVisibleButtons(kSetupButtons);
    navigator->SetEnabledButtons(kSetupButtons);
    navigator->SetDataSource(source);
    return navigator;
}

// A column is given as field, width and title between tabs: "UPDATE_TAB_NAME\t12\tUpdate Tab"
// shows that field 12 wide under "Update Tab". Loaded() is called last, when the grid has its
// columns and its source.
TtvnDBGrid* SetupGrid(QWidget* parent, const char* name, TDataSource* source, const QStringList& columns) {
    auto* grid = new TtvnDBGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetReadOnly(false);
    grid->SetSelected(columns);
    grid->SetDataSource(source);
    grid->Loaded();
    return grid;
}

// Runs a page's command; its error is shown and the page stays as it was.
template <class F>
void Showing(F&& command) {
    // Slots run their work through here because Qt does not support an exception leaving a slot.
    // EAbort is a quiet cancel and shows nothing; its handler has to stay first, or the general
    // one could report it as an error.
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

// The editors of a grid of field rules: the update and case actions chosen from their lists, the
// audit and report flags as check boxes.
TSetupGridDelegate* FieldRuleEditors(TtvnDBGrid* grid) {
    // Used for the process's fields and for the catalogue, so both offer the same choices. The
    // grid shows a label while the row keeps its code: CASE_ACTION 1 appears as "Upper Case".
    auto* editors = new TSetupGridDelegate(grid);
    editors->AddChoices(QStringLiteral("UPDATE_ACTION"), UpdateActionChoices());
    editors->AddChoices(QStringLiteral("CASE_ACTION"), CaseActionChoices());
    editors->AddLogicalField(QStringLiteral("DO_AUDIT"));
    editors->AddLogicalField(QStringLiteral("REPORT_CHANGES"));
    return editors;
}

}  // namespace

// Lays out both tabs over one TGenericSetupData without opening any data; the handler at the end
// opens a page's data when its tab is chosen. It has to run before the other setup methods, which
// use setup_ and the widgets made here.
void TCustomOVImportForm::BuildSetupPages(QTabWidget* tabs) {
    // Made before any widget, because the navigators, the grids and the staff list below keep
    // pointers or references into it.
    setup_ = std::make_unique<TGenericSetupData>();
    TGenericSetupData& data = *setup_;

    auto* setup = new QWidget(tabs);
    tabs->addTab(setup, QStringLiteral("Process Setup"));
    auto* setupLayout = new QVBoxLayout(setup);
    ProcessNavigator = SetupNavigator(setup, "ProcessNavigator", &data.ProcessSource);
    setupLayout->addWidget(ProcessNavigator);
    ProcessSetupGrid = SetupGrid(setup, "ProcessSetupGrid", &data.ProcessSource,
                                 {QStringLiteral("PROCESS_CODE\t16\tCode"), QStringLiteral("PROCESS_SUBCODE\t12\tSub-code"),
                                  QStringLiteral("DESCRIPTION\t24\tDescription"), QStringLiteral("ENABLED\t7\tEnabled"),
                                  QStringLiteral("UPDATE_FILE_NAME\t20\tUpdate Filename"),
                                  QStringLiteral("UPDATE_TAB_NAME\t12\tUpdate Tab"),
                                  QStringLiteral("UPDATE_FILE_FORMAT_TYPE\t24\tUpdate Format"),
                                  QStringLiteral("STAFF_CODE\t18\tStaff"), QStringLiteral("PROCESS_TYPE\t24\tProcess Type"),
                                  QStringLiteral("INSERT_RULE\t16\tInsert Action")});
    // The format, type and insert lists are fixed. The staff list is passed as a function instead,
    // because its names come from the database and no data set is open yet while the page is
    // built.
    ProcessSetupEditors = new TSetupGridDelegate(ProcessSetupGrid);
    // The process query reads only GENERIC_UPDATE rows, so a row with another code would drop out
    // of this list.
    ProcessSetupEditors->AddFixedField(QStringLiteral("PROCESS_CODE"));
    ProcessSetupEditors->AddLogicalField(QStringLiteral("ENABLED"));
    ProcessSetupEditors->AddChoices(QStringLiteral("UPDATE_FILE_FORMAT_TYPE"), UpdateFormatChoices());
    ProcessSetupEditors->AddChoices(QStringLiteral("PROCESS_TYPE"), ProcessTypeChoices());
    ProcessSetupEditors->AddChoices(QStringLiteral("INSERT_RULE"), InsertRuleChoices());
    // The staff are listed by name; the row keeps the chosen member's STAFF_CODE.
    ProcessSetupEditors->AddChoices(QStringLiteral("STAFF_CODE"), [&data] { return data.StaffChoices(); }, true);
    // Spare height is shared 3 to 2 with the field grid below: of 500 pixels about 300 go here.
    setupLayout->addWidget(ProcessSetupGrid, 3);

    ProcessFieldNavigator = SetupNavigator(setup, "ProcessFieldNavigator", &data.ProcessFieldSource);
    setupLayout->addWidget(ProcessFieldNavigator);
    // Two columns are titled "Field Name", one for the source and one for the destination; the
    // bands above the grid tell them apart.
    ProcessFieldGrid = SetupGrid(setup, "ProcessFieldGrid", &data.ProcessFieldSource,
                                 {QStringLiteral("SOURCE_FIELD_NAME\t18\tField Name"),
                                  QStringLiteral("SOURCE_FIELD_HEADER\t14\tField Header"),
                                  QStringLiteral("SOURCE_FIELD_COL_NO\t6\tCol No"),
                                  QStringLiteral("DESTINATION_TABLE\t14\tTable Name"),
                                  QStringLiteral("DESTINATION_FIELD\t18\tField Name"),
                                  QStringLiteral("UPDATE_ACTION\t26\tUpdate Action"), QStringLiteral("DATA_TYPE\t10\tData Type"),
                                  QStringLiteral("DO_AUDIT\t8\tDo Audit"), QStringLiteral("REPORT_CHANGES\t8\tReport Changes"),
                                  QStringLiteral("CASE_ACTION\t14\tCase"), QStringLiteral("NOTES\t20\tNotes")});
    ProcessFieldEditors = FieldRuleEditors(ProcessFieldGrid);
    // The bands are given the grid's own parent: BandRect maps the grid's position through the
    // band's parent widget, which therefore has to contain the grid.
    auto* bands = new TGridColumnBands(ProcessFieldGrid, setup);
    bands->setObjectName(QStringLiteral("ProcessFieldBands"));
    // The names must match the grid's fields, as a name without a column is skipped. The three
    // bands take 3, 2 and 6 neighbouring fields, together the grid's 11 columns.
    bands->AddBand(QStringLiteral("Source"),
                   {QStringLiteral("SOURCE_FIELD_NAME"), QStringLiteral("SOURCE_FIELD_HEADER"), QStringLiteral("SOURCE_FIELD_COL_NO")});
    bands->AddBand(QStringLiteral("Destination"), {QStringLiteral("DESTINATION_TABLE"), QStringLiteral("DESTINATION_FIELD")});
    bands->AddBand(QStringLiteral("Processing"),
                   {QStringLiteral("UPDATE_ACTION"), QStringLiteral("DATA_TYPE"), QStringLiteral("DO_AUDIT"),
                    QStringLiteral("REPORT_CHANGES"), QStringLiteral("CASE_ACTION"), QStringLiteral("NOTES")});
    setupLayout->addWidget(bands);
    setupLayout->addWidget(ProcessFieldGrid, 2);

    auto* commands = new QHBoxLayout;
    AddFieldsButton = new QPushButton(QStringLiteral("Add Fields"), setup);
    AddFieldsButton->setObjectName(QStringLiteral("AddFieldsButton"));
    AddFieldsButton->setToolTip(QStringLiteral("Choose fields to add to selected process"));
    CopyFieldsButton = new QPushButton(QStringLiteral("Copy Fields"), setup);
    CopyFieldsButton->setObjectName(QStringLiteral("CopyFieldsButton"));
    CopyFieldsButton->setToolTip(QStringLiteral("Copy the fields from this process to another process"));
    commands->addWidget(AddFieldsButton);
    commands->addWidget(CopyFieldsButton);
    commands->addStretch();
    setupLayout->addLayout(commands);
    // New fields need a saved process: the sub-code is empty when there is none or its row is
    // still being inserted, and the click then does nothing. The grid is refreshed only when
    // RunAddFields returns true.
    connect(AddFieldsButton, &QPushButton::clicked, this, [this] {
        Showing([this] {
            if (UpdateDatabase() && !CurrentSetupSubcode().isEmpty())
                if (RunAddFields(*UpdateDatabase(), CurrentSetupSubcode(), this))
                    RefreshProcessFields();
        });
    });
    // Only a missing connection stops the click here; the sub-code is passed on even when empty.
    connect(CopyFieldsButton, &QPushButton::clicked, this, [this] {
        Showing([this] {
            if (UpdateDatabase())
                if (RunCopyFields(*UpdateDatabase(), CurrentSetupSubcode(), this))
                    RefreshProcessFields();
        });
    });

    auto* catalogue = new QWidget(tabs);
    tabs->addTab(catalogue, QStringLiteral("Field Setup"));
    auto* catalogueLayout = new QVBoxLayout(catalogue);
    FieldSetupNavigator = SetupNavigator(catalogue, "FieldSetupNavigator", &data.CatalogueSource);
    catalogueLayout->addWidget(FieldSetupNavigator);
    FieldSetupGrid = SetupGrid(catalogue, "FieldSetupGrid", &data.CatalogueSource,
                               {QStringLiteral("SOURCE_FIELD_NAME\t20\tSource Field Name"),
                                QStringLiteral("DESCRIPTION\t24\tDescription"),
                                QStringLiteral("DEFAULT_DESTINATION_TABLE\t14\tOV Table Name"),
                                QStringLiteral("DEFAULT_DESTINATION_FIELD\t18\tOV Field Name"),
                                QStringLiteral("UPDATE_ACTION\t26\tUpdate Action"), QStringLiteral("CASE_ACTION\t14\tCase Action"),
                                QStringLiteral("DO_AUDIT\t8\tDo Audit"), QStringLiteral("REPORT_CHANGES\t8\tReport Changes")});
    FieldSetupEditors = FieldRuleEditors(FieldSetupGrid);
    catalogueLayout->addWidget(FieldSetupGrid);

    // Compares the page itself and not its index, so the order of the tabs does not matter; index
    // -1, when no tab is left, matches neither page. Coming back to a page does not reopen data
    // that is already open on the same alias.
    connect(tabs, &QTabWidget::currentChanged, this, [this, tabsWidget = tabs, setup, catalogue](int index) {
        Showing([&] {
            if (tabsWidget->widget(index) == setup)
                RefreshProcessSetup();
            else if (tabsWidget->widget(index) == catalogue)
                RefreshFieldSetup();
        });
    });
}

// Call this before setup_ is destroyed. C++ destroys a form's members before its QWidget base
// deletes the child widgets, so grids and navigators left bound would outlive the sources they
// point to.
void TCustomOVImportForm::UnbindSetupPages() {
    for (TtvnDBNavigator* navigator : {ProcessNavigator, ProcessFieldNavigator, FieldSetupNavigator})
        navigator->SetDataSource(nullptr);
    for (TtvnDBGrid* grid : {ProcessSetupGrid, ProcessFieldGrid, FieldSetupGrid})
        grid->SetDataSource(nullptr);
}

QString TCustomOVImportForm::CurrentSetupSubcode() const { return setup_->CurrentSubcode(); }

// Without a database the page keeps what it shows. An alias other than the open one closes the
// data sets and opens them there.
void TCustomOVImportForm::RefreshProcessSetup() {
    if (TDatabase* db = UpdateDatabase())
        setup_->OpenProcessSetup(db->DatabaseName);
}

void TCustomOVImportForm::RefreshProcessFields() { setup_->RefreshProcessFields(); }

void TCustomOVImportForm::RefreshFieldSetup() {
    if (TDatabase* db = UpdateDatabase())
        setup_->OpenCatalogue(db->DatabaseName);
}
