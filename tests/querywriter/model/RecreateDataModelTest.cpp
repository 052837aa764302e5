#include "querywriter/model/Model.h"
#include "support/shell/MainWindowFixture.h"

#include <QMenu>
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

    // "Edit Data Model" still says plainly that the designer is not in this build.
    Item("EditDataModel1")->trigger();
    Settle();
    const QStringList said = TakeMessages();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.front().contains(QStringLiteral("not in this build"))) << said.front().toStdString();
}
