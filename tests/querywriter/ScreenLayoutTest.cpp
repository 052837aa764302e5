// The layout check of the query writer's screens (see support/screens/ScreenLayoutCheck.h): each row
// builds one screen, shows it at its default size and hands it to the check. A new screen of the
// writer joins by adding a row to kQueryWriterScreens.
#include "support/screens/ScreenLayoutCheck.h"

#include "platform/registry/RegistryStore.h"
#include "querywriter/designer/MpqDataModelDialog.h"
#include "querywriter/designer/MpqFieldDialog.h"
#include "querywriter/designer/MpqJoinDialogs.h"
#include "querywriter/designer/MpqSmallDialogs.h"
#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/designer/MpqQueryDialog.h"
#include "querywriter/dialogs/MpqAboutDialog.h"
#include "querywriter/dialogs/MpqEditFilterDlg.h"
#include "querywriter/dialogs/MpqExportDialog.h"
#include "querywriter/dialogs/MpqSyncDialog.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MpqValueEditor.h"
#include "querywriter/designer/MrwReportDesigner.h"
#include "querywriter/layout/MrwAddSection.h"
#include "querywriter/layout/MrwEditSection.h"
#include "querywriter/layout/MrwDesignPalette.h"
#include "querywriter/layout/MrwLayout.h"
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include "querywriter/report/Report.h"

#include <QTabWidget>
#include "querywriter/dialogs/MpqParamsForm.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/schema/SchemaObjects.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SystemMessagesForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// The value editor over the designer of an empty query, on one of its pages.
void InspectValueEditor(int page, const TInspectScreen& inspect) {
    TmpqDataModel model;
    TmpqPowerQuery document;
    document.DataModel = &model;
    document.AddQuery();
    TfrmMpqQueryDialog designer;
    designer.SetDocument(&document);
    designer.show();
    TfrmMpqValueEditor form(*designer.mpqQueryEditor);
    form.Show(page, 3);
    inspect(&form);
    form.hide();
    designer.mpqQueryEditor->SetChanged(false);
}

void InspectReportDesigner(int page, const TInspectScreen& inspect) {
    TmpqDataModel model;
    TmrwReport report;
    report.DataModel = &model;
    report.AddQuery();
    report.ClearSections(true);
    TfrmMrwReportDialog form;
    form.SetReport(&report);
    form.show();
    // The page as it shows, without running the empty query.
    form.tabMain->blockSignals(true);
    form.tabMain->setCurrentIndex(page);
    form.tabMain->blockSignals(false);
    inspect(&form);
    form.mpqQueryEditor->SetChanged(false);
    form.mrwLayout->IsChanged = false;
    form.hide();
}

// The page designer palette of a report designer on a new report, on one of its pages, with a label
// selected and two fields to place.
void InspectPageDesigner(int page, const TInspectScreen& inspect) {
    TmpqDataModel model;
    TmrwReport report;
    report.DataModel = &model;
    report.AddQuery();
    report.ClearSections(true);
    TfrmMrwReportDialog form;
    form.SetReport(&report);
    form.show();
    form.mrwLayout->OnRequestFields = [](int, QStringList& list) { list = {QStringLiteral("LAST_NAME"), QStringLiteral("AMOUNT")}; };
    form.mrwLayout->PlaceLabel(QStringLiteral("Label1"), QStringLiteral("Dues"), 40, 40, 18, 130);
    TfrmMrwDesign* palette = TfrmMrwDesign::SetDesigner(form.mrwLayout, mrwDesignerShow);
    palette->Synchronize();
    palette->tabMain->setCurrentIndex(page);
    inspect(palette);
    TfrmMrwDesign::SetDesigner(form.mrwLayout, mrwDesignerClose);
    form.mpqQueryEditor->SetChanged(false);
    form.mrwLayout->IsChanged = false;
    form.hide();
}

const TScreenCase kQueryWriterScreens[] = {
    // The messages of a data model that could not load, as AutoLoad shows them.
    {"SystemMessages",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         QStringList lines = {QStringLiteral("Error: Table Name [MEMBER_OLD] does not exist"),
                              QStringLiteral("Error: 0 tables loaded")};
         ShowSystemMessages(lines, QStringLiteral("AutoLoad"));
         inspect(SystemMessagesWindow());
         QStringList none;
         ShowSystemMessages(none, QString());
     }},
    // The run-time questions of a dues report: a text, a date, a period, a pick list and several names.
    {"FilterValues",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         // The prompt remembers its answers when it goes: in a store of the test's own, put back after.
         struct Restore {
             ~Restore() { TRegistry::SetStoreFolder(QString()); }
         } restore;
         QTemporaryDir store;
         TRegistry::SetStoreFolder(store.path());
         TmpqPowerQuery document;
         document.FileName = QStringLiteral("LayoutDues.mpq");
         TfrmMpqParams form(&document);
         for (const char* line : {"Last Name=Smith \\T", "Paid Since=1/31/2024 \\D", "Dues Month=5/31/2024 \\M",
                                  "Status={Active,Inactive,Retired}", "Member Numbers= \\I//M"}) {
             TtvnParamStructure row;
             ParseParamSpec(QString::fromUtf8(line), false, row);
             form.Rows.push_back(row);
         }
         form.show();
         inspect(&form);
         form.hide();
     }},
    // A date question of a dues filter with a relative default, as the value editor opens it.
    {"EditFilter",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TtvnEditFilterDlg form;
         form.ValueDatatype = TFieldType::ftDate;
         form.SetInfoText(QStringLiteral("Dues_1.PAID Is Less Than or Equal To"));
         ParseParamSpec(QStringLiteral("[Paid Through\\D]=@MONTHEND_MINUS_3"), true, form.Filter);
         form.show();
         inspect(&form);
         form.hide();
     }},
    // The export of a report: the archive and the two delimited formats.
    {"Export",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TfrmMpqExport form;
         form.SetFormats({QStringLiteral("Report Archive (*.mlx)"), QStringLiteral("Comma Delimited (*.csv)"),
                          QStringLiteral("Tab Delimited (*.tab)")});
         form.SetFileName(QStringLiteral("dues report.mlx"));
         form.show();
         inspect(&form);
         form.hide();
     }},
    // The export options of an archive (password) and of a delimited file (field names).
    {"ExportOptionsArchive",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TfrmMpqOptions form;
         form.Setup(true, QString(), false, true);
         form.show();
         inspect(&form);
         form.hide();
     }},
    {"ExportOptionsDelimited",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TfrmMpqOptions form;
         form.Setup(true, QString(), true, false);
         form.show();
         inspect(&form);
         form.hide();
     }},
    // The about box of a data model with every text filled.
    {"About",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TmpqAbout about;
         about.Copyright = QStringLiteral("Copyright the union office");
         about.UserName = QStringLiteral("Dues Office");
         about.CompanyName = QStringLiteral("Local 12");
         about.Comments = QStringLiteral("Queries and reports over the members database.");
         about.LegalNotice = QStringLiteral("For the use of the office only.");
         TfrmMpqAbout form(about);
         form.show();
         inspect(&form);
         form.hide();
     }},
    // The tables of a query that the data model no longer knows, one of them mapped.
    {"DataModelSync",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TmpqDataModel model;
         TmpqSyncRequest request;
         request.Model = &model;
         request.Rows = {TmpqSyncRow{QStringLiteral("Dues"), QStringLiteral("Payments"), {}, {}},
                         TmpqSyncRow{QStringLiteral("Staff_Contacts"), {}, {}, {}}};
         TfrmMpqSync form;
         form.Setup(request);
         form.show();
         inspect(&form);
         form.hide();
     }},
    // The value editor's three pages.
    {"ValueEditorValue", {}, [](TScreenStage&, const TInspectScreen& inspect) { InspectValueEditor(0, inspect); }},
    {"ValueEditorFilter", {}, [](TScreenStage&, const TInspectScreen& inspect) { InspectValueEditor(1, inspect); }},
    {"ValueEditorExpression", {}, [](TScreenStage&, const TInspectScreen& inspect) { InspectValueEditor(2, inspect); }},
    // The query designer on an empty query.
    {"QueryDesigner",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TmpqDataModel model;
         TmpqPowerQuery document;
         document.DataModel = &model;
         document.AddQuery();
         TfrmMpqQueryDialog form;
         form.SetDocument(&document);
         form.show();
         inspect(&form);
         form.hide();
     }},
    // The report designer on a new report, on each of its pages.
    {"ReportDesignerQuery", {}, [](TScreenStage&, const TInspectScreen& inspect) { InspectReportDesigner(0, inspect); }},
    {"ReportDesignerLayout", {}, [](TScreenStage&, const TInspectScreen& inspect) { InspectReportDesigner(1, inspect); }},
    {"ReportDesignerSQL", {}, [](TScreenStage&, const TInspectScreen& inspect) { InspectReportDesigner(2, inspect); }},
    {"ReportDesignerPreview", {}, [](TScreenStage&, const TInspectScreen& inspect) { InspectReportDesigner(3, inspect); }},
    // The page designer palette on each of its pages.
    {"PageDesignerArrange", {}, [](TScreenStage&, const TInspectScreen& inspect) { InspectPageDesigner(0, inspect); }},
    {"PageDesignerPlace", {}, [](TScreenStage&, const TInspectScreen& inspect) { InspectPageDesigner(1, inspect); }},
    {"PageDesignerCustomize", {}, [](TScreenStage&, const TInspectScreen& inspect) { InspectPageDesigner(2, inspect); }},
    // The join of two tables, as the canvas fills it.
    {"JoinTables",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TmpqJoin join;
         join.LeftTableAlias = QStringLiteral("Member_1");
         join.RightTableAlias = QStringLiteral("Employer_1");
         join.AddField(QStringLiteral("EMPLOYER_CODE"), mpqJoinEqual, QStringLiteral("EMPLOYER_CODE"));
         TfrmMpqJoin form;
         form.Fill(join, *join.Field(0));
         form.show();
         inspect(&form);
         form.hide();
     }},
    // The add-table dialog of the query designer.
    {"AddTable",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TmpqDataModel model;
         TfrmMpqAddTable form;
         form.FillForQuery(model);
         form.show();
         inspect(&form);
         form.hide();
     }},
    // The data-model window on a model of one table.
    {"DataModelWindow",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TmpqDataModel model;
         model.SetDatabaseType(mpqInterBase);
         const int index = model.CreateTable(QStringLiteral("DB"), QStringLiteral("MEMBER"), QStringLiteral("Member"), false);
         model.Table(index)->CreateField(QStringLiteral("LAST_NAME"), QStringLiteral("LAST_NAME"), TFieldType::ftString, 30);
         TfrmMpqDataModel form;
         form.mpqJoinsEditor->DataModel = &model;
         form.mpqJoinsEditor->SetSchema(&model);
         form.show();
         inspect(&form);
         form.hide();
         form.mpqJoinsEditor->SetSchema(nullptr);
     }},
    // "Edit Fields" on a table of two fields.
    {"EditFields",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TmpqDataModel model;
         model.SetDatabaseType(mpqInterBase);
         const int index = model.CreateTable(QStringLiteral("DB"), QStringLiteral("MEMBER"), QStringLiteral("Member"), false);
         model.Table(index)->CreateField(QStringLiteral("LAST_NAME"), QStringLiteral("Last"), TFieldType::ftString, 30);
         model.Table(index)->CreateField(QStringLiteral("BORN"), QStringLiteral("Born"), TFieldType::ftDate, 0);
         TfrmMpqField form;
         form.DataModel = &model;
         form.TableIndex = index;
         form.LoadFields();
         form.show();
         inspect(&form);
         form.hide();
     }},
    // The designer's small dialogs.
    {"SaveMethod",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TfrmMpqSave form;
         form.show();
         inspect(&form);
         form.hide();
     }},
    {"ChooseTable",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TfrmMpqChooseTable form;
         form.TableNameCombo->addItems({QStringLiteral("Employer"), QStringLiteral("Member")});
         form.show();
         inspect(&form);
         form.hide();
     }},
    {"RenameTable",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TfrmMpqRename form;
         form.edtAlias->setText(QStringLiteral("Member"));
         form.edtName->setText(QStringLiteral("MEMBER"));
         form.edtDatabase->setText(QStringLiteral("OSTRIVO"));
         form.show();
         inspect(&form);
         form.hide();
     }},
    // The section wizard on each of its pages, over a layout with its default sections.
    {"SectionsBuilder",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TMrwLayout layout;
         layout.ResetLayout(true);
         layout.OnRequestFields = [](int, QStringList& list) { list = {QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME")}; };
         TfrmMrwAddSection& wizard = TfrmMrwAddSection::ForLayout(layout);
         wizard.LoadAvailableFields();
         wizard.show();
         inspect(&wizard);
         wizard.chkGroupHeader->setChecked(true);
         wizard.chkDetail->setChecked(true);
         for (int page = 1; page <= 3; ++page) {
             wizard.cmdNext->click();
             if (page == 2) {
                 wizard.srcList->item(0)->setSelected(true);
                 wizard.cmdAddOne->click();
             }
             inspect(&wizard);
         }
         wizard.hide();
     }},
    // The section editor of a group header, where every box shows.
    {"EditSection",
     {},
     [](TScreenStage&, const TInspectScreen& inspect) {
         TMrwLayout layout;
         layout.ResetLayout(true);
         layout.OnRequestFields = [](int, QStringList& list) { list = {QStringLiteral("LAST_NAME")}; };
         const int slot = layout.AddSection(mrwGroup, mrwHeader, QStringLiteral("LAST_NAME"), 50);
         TfrmMrwEditSection& editor = TfrmMrwEditSection::ForLayout(layout);
         editor.Prepare(slot);
         editor.show();
         inspect(&editor);
         editor.hide();
     }},
};

class QueryWriterScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(QueryWriterScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, QueryWriterScreens, ::testing::ValuesIn(kQueryWriterScreens), ScreenCaseName());

}  // namespace
