#include "querywriter/designer/MpqDataModelDialog.h"
#include "querywriter/designer/MpqJoinsEditor.h"
#include "querywriter/model/Model.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

using RecreateDataModelTest = MainWindowFixture;

TEST_F(RecreateDataModelTest, TheMainWindowsItemWritesTheModelFileAndSaysSo) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    const QString file = Main().DataModelFileName();
    ASSERT_FALSE(QFileInfo::exists(file));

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
