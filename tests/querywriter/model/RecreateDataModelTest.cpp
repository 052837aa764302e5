#include "db/access/NoBDESession.h"
#include "db/connection/ProgramDatabaseName.h"
#include "querywriter/builder/tvnDataModelHelper.h"
#include "querywriter/designer/MpqDataModelDialog.h"
#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/model/Model.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

using RecreateDataModelTest = MainWindowFixture;

namespace {

// The database's tables that the program's model holds: all but the excluded ones.
QStringList ModelTablesOfTheDatabase() {
    QStringList tables;
    for (const QString& name : Session().GetTableNames(ProgramDatabaseName(), false, false))
        if (!MainDataModelHelper().ExcludeList.contains(name, Qt::CaseInsensitive))
            tables << name.toUpper();
    tables.sort();
    return tables;
}

QStringList TableNames(TmpqSchema& model) {
    QStringList names;
    for (int i = 0; i < model.GetTableCount(); ++i)
        names << model.Table(i)->TableName().toUpper();
    names.sort();
    return names;
}

QByteArray Contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A new installation's first start builds the whole model without a word; Recreate Data Model then
// rebuilds the one the program reads, even after the viewer read an older, smaller one; and the
// data-model window opened and closed leaves the file as it was.
TEST_F(RecreateDataModelTest, TheFirstStartBuildsTheWholeModelAndRecreateRebuildsTheOneInUse) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    EXPECT_TRUE(TakeMessages().isEmpty());
    const QString file = Main().DataModelFileName();
    ASSERT_TRUE(QFileInfo::exists(file)) << "no model file after the first start: " << file.toStdString();
    const QStringList tables = ModelTablesOfTheDatabase();
    ASSERT_GT(tables.size(), 100);
    {
        TmpqModel built;
        ASSERT_TRUE(built.LoadFromFile(file));
        EXPECT_EQ(TableNames(built), tables);
    }

    // An older model of one table, read by the viewer before the person recreates the model.
    {
        TmpqModel old;
        old.SetDatabaseType(mpqInterBase);
        old.CreateTable(ProgramDatabaseName(), QStringLiteral("WORK_PERMIT"), QString(), false);
        ASSERT_TRUE(old.SaveToFile(file));
    }
    auto& writer = dynamic_cast<TViewerReportWriter&>(ReportWriter());
    Main().InitializeMarloxForm(true);
    ASSERT_EQ(writer.DataModel().GetTableCount(), 1);
    Item("RecreateDataModel1")->trigger();
    Settle();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Data model update complete.")});
    EXPECT_EQ(TableNames(writer.DataModel()), tables) << "the model in use is the one rebuilt";

    const QByteArray rebuilt = Contents(file);
    int listed = -1;
    int hidden = 0;
    modal_dialogs::WhenModal<TfrmMpqDataModel>([&](TfrmMpqDataModel* window) {
        const std::vector<TmpqTableForm*>& forms = window->mpqJoinsEditor->TableForms();
        listed = int(forms.size());
        // Each table in a place of its own: none lies on another.
        for (size_t i = 0; i < forms.size(); ++i)
            for (size_t k = i + 1; k < forms.size(); ++k)
                if (forms[i]->geometry().intersects(forms[k]->geometry()))
                    ++hidden;
        window->reject();
    });
    Item("EditDataModel1")->trigger();
    Settle();
    EXPECT_EQ(listed, tables.size()) << "Edit Data Model lists every table";
    EXPECT_EQ(hidden, 0) << "tables lying on one another";
    EXPECT_EQ(Contents(file), rebuilt) << "opening and closing the window writes nothing";
    EXPECT_EQ(TableNames(writer.DataModel()), tables);
}

TEST_F(RecreateDataModelTest, TheMainWindowsItemWritesTheModelFileAndSaysSo) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    const QString file = Main().DataModelFileName();
    ASSERT_TRUE(QFile::remove(file));

    for (QMenu* menu : Main().findChildren<QMenu*>())
        if (menu->actions().contains(Item("RecreateDataModel1")))
            emit menu->aboutToShow();
    ASSERT_TRUE(Item("RecreateDataModel1")->isEnabled());
    Item("RecreateDataModel1")->trigger();
    Settle();

    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Data model update complete.")});
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    TmpqModel model;
    ASSERT_TRUE(model.LoadFromFile(file));
    model.ShowError = false;
    EXPECT_NE(model.TableByName(QStringLiteral("MEMBER")), nullptr);
    EXPECT_EQ(model.TableByName(QStringLiteral("WEB_USER")), nullptr) << "left out of the model";
    EXPECT_EQ(model.DatabaseType(), mpqInterBase);

    // "Edit Data Model" opens the data-model window on the model. Removing a table and answering Yes
    // on closing saves the model file without it; an unchanged window closes without asking.
    bool asked = false;
    modal_dialogs::WhenModal<TfrmMpqDataModel>([&](TfrmMpqDataModel* window) {
        TmpqTableForm* member = window->mpqJoinsEditor->GetTableForm(QStringLiteral("Member"));
        ASSERT_NE(member, nullptr);
        member->lstTable->setCurrentRow(0);
        // The fixture answers Yes: remove the table, then save the changes.
        window->cmdRemoveTable->click();
        window->reject();
        asked = !window->isVisible();
    });
    Item("EditDataModel1")->trigger();
    Settle();
    EXPECT_TRUE(asked);
    TmpqModel edited;
    ASSERT_TRUE(edited.LoadFromFile(file));
    edited.ShowError = false;
    EXPECT_EQ(edited.TableByName(QStringLiteral("MEMBER")), nullptr) << "removed in the window and saved";
    EXPECT_NE(edited.TableByName(QStringLiteral("EMPLOYER")), nullptr);

    int shown = 0;
    modal_dialogs::WhenModal<TfrmMpqDataModel>([&](TfrmMpqDataModel* window) {
        ++shown;
        const qsizetype before = messages_.size();
        window->reject();
        EXPECT_FALSE(window->isVisible()) << "an unchanged model closes without asking";
        EXPECT_EQ(messages_.size(), before);
    });
    Item("EditDataModel1")->trigger();
    Settle();
    EXPECT_EQ(shown, 1);
}
