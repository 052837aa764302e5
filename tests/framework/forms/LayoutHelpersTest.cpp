// Layout helpers and screen diagnostics: stacking a panel's buttons, sizing a dialog around a
// button, finding the aligned panel under a control, moving a page into a scroll box, finding an
// open form by class, and naming the table and column behind a data-aware control.
#include "framework/scaling/DPIUtil.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/genutil/GenUtil.h"
#include "framework/forms/LayoutHelpers.h"
#include "framework/diagnostics/ScreenDiagnostics.h"
#include "framework/genutil/tvnLibUtils.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class TFieldEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField MEMBER dataField)
public:
    using QLineEdit::QLineEdit;
    QString dataField;
};

class TLonelyForm : public QWidget {
    Q_OBJECT
};

class LayoutHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedZoom_ = ZoomPixelsPerInch;
        ZoomPixelsPerInch = 96;
    }
    void TearDown() override { ZoomPixelsPerInch = savedZoom_; }
    int savedZoom_ = 96;
};

TEST_F(LayoutHelpersTest, ArrangePanelButtonsStacksTheVisibleButtonsInTabOrder) {
    QWidget panel;
    auto* edit = new QLineEdit(&panel);            // tab order 0
    auto* first = new QPushButton("A", &panel);    // 1
    auto* hidden = new QPushButton("H", &panel);   // 2
    auto* second = new QPushButton("B", &panel);   // 3
    auto* third = new QPushButton("C", &panel);    // 4
    hidden->hide();
    first->setGeometry(12, 0, 90, 20);
    second->setGeometry(40, 0, 60, 20);
    third->setGeometry(70, 0, 30, 20);
    SetComponentTag(edit, 77);

    ArrangePanelButtons(&panel, 25, 5, 10);

    EXPECT_EQ(first->geometry(), QRect(12, 10, 90, 25));
    EXPECT_EQ(second->geometry(), QRect(12, 40, 90, 25));
    EXPECT_EQ(third->geometry(), QRect(12, 70, 90, 25));
    EXPECT_EQ(ControlTabOrder(edit), 0);
    EXPECT_EQ(ControlTabOrder(hidden), 2);
    EXPECT_EQ(ComponentTag(edit), 0);
    EXPECT_EQ(ComponentTag(hidden), 0);
}

TEST_F(LayoutHelpersTest, FitDialogToButtonEndsTheClientAreaSixPixelsPastTheButton) {
    QWidget dialog;
    auto* button = new QPushButton(&dialog);
    button->setGeometry(225, 175, 75, 25);  // bottom-right corner at (300, 200)
    FitDialogToButton(&dialog, button);
    EXPECT_EQ(dialog.size(), QSize(306, 206));
}

TEST_F(LayoutHelpersTest, FindAlignedParentControlSkipsClientAlignedPanels) {
    QWidget form;
    auto* top = new QWidget(&form);
    SetControlAlign(top, alTop);
    auto* client = new QWidget(top);
    SetControlAlign(client, alClient);
    auto* edit = new QLineEdit(client);
    EXPECT_EQ(FindAlignedParentControl(edit), top);
    auto* loose = new QLineEdit(&form);
    EXPECT_EQ(FindAlignedParentControl(loose), nullptr);
}

TEST_F(LayoutHelpersTest, PagesGetScrollBoxesHoldingTheirControls) {
    QTabWidget pages;
    auto* page = new QWidget();
    auto* edit = new QLineEdit(page);
    edit->setGeometry(10, 20, 100, 22);
    pages.addTab(page, "One");
    AddScrollBoxesToPages(&pages, false);
    QScrollArea* box = FindTabSheetScrollBox(page, false);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(edit->parentWidget(), box->widget());
    EXPECT_EQ(edit->geometry(), QRect(10, 20, 100, 22));
    EXPECT_EQ(ControlAlign(box), alClient);
}

TEST_F(LayoutHelpersTest, CurrencyFieldsWithADisplayFormatAreListed) {
    TClientDataSet dues;
    auto* amount = dues.AddField<TBCDField>("AMOUNT");
    amount->Currency = true;
    amount->SetDisplayFormat("#,##0.00");
    auto* rate = dues.AddField<TBCDField>("RATE");
    rate->SetDisplayFormat("0.00");
    dues.AddField<TBCDField>("PLAIN")->Currency = true;
    EXPECT_EQ(FindCurrencyFieldsWithDisplayFormat({&dues}), "AMOUNT\r");
}

TEST_F(LayoutHelpersTest, GetMeAFormFindsOnlyAnOpenFormOfThatClass) {
    EXPECT_EQ(GenUtils().GetMeAForm<TLonelyForm>(), nullptr);
    TLonelyForm form;
    form.setWindowTitle("Lonely");
    EXPECT_EQ(GenUtils().GetMeAForm<TLonelyForm>(), &form);
    EXPECT_EQ(GenUtils().GetMeAFormWithACaption("TLonelyForm", "Lonely"), &form);
    EXPECT_EQ(GenUtils().GetMeAFormWithACaption("TLonelyForm", "lonely"), nullptr);
}

TEST_F(LayoutHelpersTest, WhatIsThisFieldNamesTheTableAndColumnBehindAControl) {
    TClientDataSet members;
    auto* last = members.AddField<TStringField>("LAST_NAME");
    last->SetSize(30);
    last->SetOrigin("MEMBER.LAST_NAME");
    auto* full = members.AddField<TStringField>("FULL_NAME", fkCalculated);
    auto* code = members.AddField<TIntegerField>("code");
    members.CreateDataSet();
    TDataSource source(&members);

    QWidget form;
    auto bound = [&](const QString& field) {
        auto* edit = new TFieldEdit(&form);
        edit->dataField = field;
        SetControlDataSource(edit, &source);
        return edit;
    };
    EXPECT_EQ(DatabaseFieldInfoText(&form, bound("LAST_NAME")),
              "This object is connected to a database field:\r\n\r\nTable: \tMEMBER\r\nField: \tLAST_NAME "
              "(Text field, size: 30 characters)");
    EXPECT_EQ(DatabaseFieldInfoText(&form, bound("FULL_NAME")), "This field is calculated and is not in the database.");
    EXPECT_EQ(DatabaseFieldInfoText(&form, bound("NO_SUCH")), "This field is calculated and is not in the database.");
    EXPECT_EQ(DatabaseFieldInfoText(&form, bound("code")),
              "This object is connected to a database field:\r\n\r\nTable: \tUNKNOWN\r\nField: \tCODE "
              "(Long integer, range \u20132,147,483,648..2,147,483,647\t)");
    EXPECT_EQ(DatabaseFieldInfoText(&form, new QLineEdit(&form)),
              "This object is not connected to a database field.\r\nYou must click into a database field or grid "
              "to use this feature.");
    EXPECT_EQ(DatabaseFieldInfoText(nullptr, nullptr), "No form is active");
    EXPECT_EQ(DatabaseFieldInfoText(&form, nullptr), "No object is selected.");
    Q_UNUSED(full);
    Q_UNUSED(code);
}

TEST_F(LayoutHelpersTest, ActiveControlInfoNamesFormControlAndParent) {
    QWidget form;
    auto* panel = new QWidget(&form);
    panel->setObjectName("ButtonPanel");
    auto* edit = new QLineEdit(panel);
    edit->setObjectName("LastNameEdit");
    EXPECT_EQ(ActiveControlInfoText(&form, edit),
              "Object Name: QWidget\r\n\r\nSubObjectName: LastNameEdit\r\n\r\nThis object is on top of SubObjectName: "
              "ButtonPanel");
    EXPECT_EQ(ActiveControlInfoText(nullptr, nullptr),
              "Object Name: No form is active\r\n\r\nSubObjectName: NA\r\n\r\nThis object is on top of SubObjectName: NA");
}

}  // namespace

#include "LayoutHelpersTest.moc"
