// Changing controls' properties by name: copying one control's settings to another and enabling or
// disabling a control visibly.
#include "framework/genutil/GenUtilControlProperties.h"
#include "framework/genutil/tvnLibUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(ConformProperties, CopiesSettingsButNeverIdentityPositionOrText) {
    TGenUtilsControlProperties utils;
    QWidget form;
    auto* master = new QLineEdit(QStringLiteral("master"), &form);
    master->setObjectName(QStringLiteral("MasterEdit"));
    master->setGeometry(10, 10, 150, 25);
    QFont font = master->font();
    font.setBold(true);
    font.setPointSize(14);
    master->setFont(font);
    QPalette palette = master->palette();
    palette.setColor(QPalette::Base, Qt::yellow);
    master->setPalette(palette);
    master->setMaxLength(20);
    SetComponentTag(master, 0);
    QWidget other;
    auto* slave = new QLineEdit(QStringLiteral("slave"), &other);
    slave->setObjectName(QStringLiteral("SlaveEdit"));
    slave->setGeometry(50, 60, 80, 20);
    SetComponentTag(slave, 7);

    utils.ConformProperties(master, slave, QStringLiteral("MAXLENGTH"));
    EXPECT_EQ(slave->maxLength(), 20);
    EXPECT_EQ(slave->size(), QSize(80, 20));

    utils.ConformProperties(master, slave);
    EXPECT_EQ(slave->size(), QSize(150, 25));
    EXPECT_TRUE(slave->font().bold());
    EXPECT_EQ(slave->font().pointSize(), 14);
    EXPECT_EQ(slave->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(slave->text(), QStringLiteral("slave"));
    EXPECT_EQ(slave->objectName(), QStringLiteral("SlaveEdit"));
    EXPECT_EQ(slave->pos(), QPoint(50, 60));
    EXPECT_EQ(slave->parentWidget(), &other);
    EXPECT_EQ(ComponentTag(slave), 7);
}

TEST(FancyEnabled, ReadOnlyModeLocksWithoutDisabling) {
    TGenUtilsControlProperties utils;
    QLineEdit edit;
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    utils.FancyEnabled(&edit, false, true, Qt::white);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.palette().color(QPalette::Base), buttonFace);
    utils.FancyEnabled(&edit, true, false, Qt::cyan);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(Qt::cyan));

    // A control without ReadOnly or a colour of its own is only enabled or disabled.
    QCheckBox box;
    utils.FancyEnabled(&box, false, false, Qt::white);
    EXPECT_FALSE(box.isEnabled());
    utils.FancyEnabled(&box, false, true, Qt::white);
    qint64 value = -1;
    EXPECT_FALSE(utils.GetOrdProperty(&box, QStringLiteral("ReadOnly"), value));
    EXPECT_TRUE(utils.ChangeStringProperty(&box, QStringLiteral("Text"), QStringLiteral("Paid")));
    EXPECT_EQ(box.text(), QStringLiteral("Paid"));
    EXPECT_FALSE(utils.ChangeOrdProperty(&box, QStringLiteral("NoSuchProperty"), 1));
}

}  // namespace
