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
};

class QueryWriterScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(QueryWriterScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, QueryWriterScreens, ::testing::ValuesIn(kQueryWriterScreens), ScreenCaseName());

}  // namespace
