// The mouse wheel over a page: a spin box or combo box under the pointer keeps its value unless it
// has the focus, and the page scrolls instead. The wheel events take the path of the window system's
// own: a spontaneous event delivered to the widget under the pointer, which the application passes on
// to the parents that leave it.
#include "platform/look/ScreenLook.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

class WheelLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        page_.resize(300, 200);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        spin_ = new QSpinBox(content);
        spin_->setRange(0, 100);
        spin_->setValue(90);
        decimal_ = new QDoubleSpinBox(content);
        decimal_->setValue(5.5);
        combo_ = new QComboBox(content);
        combo_->addItems({QStringLiteral("Monthly"), QStringLiteral("Quarterly"), QStringLiteral("Yearly")});
        editableCombo_ = new QComboBox(content);
        editableCombo_->setEditable(true);
        editableCombo_->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        for (QWidget* w : {static_cast<QWidget*>(spin_), static_cast<QWidget*>(decimal_), static_cast<QWidget*>(combo_),
                           static_cast<QWidget*>(editableCombo_)})
            layout->addWidget(w);
        layout->addSpacing(2000);  // a page taller than its window
        page_.setWidget(content);
        page_.show();
        page_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page_));
        page_.setFocus();
    }

    // One notch of the wheel turned towards the person, over the middle of `control`.
    void Wheel(QWidget* control) {
        const QPoint inWindow = control->mapTo(&page_, control->rect().center());
        QWidget* target = page_.childAt(inWindow);
        ASSERT_NE(target, nullptr);
        const QPointF local = target->mapFrom(&page_, inWindow);
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(target, &event);
    }
    int Scrolled() const { return page_.verticalScrollBar()->value(); }

    QScrollArea page_;
    QSpinBox* spin_;
    QDoubleSpinBox* decimal_;
    QComboBox* combo_;
    QComboBox* editableCombo_;
};

TEST_F(WheelLookTest, AnUnfocusedControlKeepsItsValueAndThePageScrolls) {
    struct Case {
        const char* name;
        QWidget* control;
        std::function<QString()> value;
    };
    const std::vector<Case> cases = {
        {"spin box", spin_, [this] { return QString::number(spin_->value()); }},
        {"decimal spin box", decimal_, [this] { return QString::number(decimal_->value()); }},
        {"combo box", combo_, [this] { return combo_->currentText(); }},
        {"editable combo box", editableCombo_, [this] { return editableCombo_->currentText(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page_.verticalScrollBar()->setValue(0);
        page_.setFocus();
        const QString before = c.value();
        Wheel(c.control);
        EXPECT_EQ(c.value(), before);
        EXPECT_FALSE(c.control->hasFocus()) << "the wheel gave the control the focus";
        EXPECT_GT(Scrolled(), 0) << "the page did not scroll";
    }
}

TEST_F(WheelLookTest, AFocusedControlTakesTheWheel) {
    spin_->setFocus();
    ASSERT_TRUE(spin_->hasFocus());
    Wheel(spin_);
    EXPECT_EQ(spin_->value(), 89);
    EXPECT_EQ(Scrolled(), 0);

    combo_->setFocus();
    Wheel(combo_);
    EXPECT_EQ(combo_->currentText(), "Quarterly");
}

TEST_F(WheelLookTest, TabAndClickStillFocusTheControls) {
    EXPECT_EQ(spin_->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(combo_->focusPolicy(), Qt::StrongFocus);
    QTest::mouseClick(decimal_->findChild<QLineEdit*>(), Qt::LeftButton);
    EXPECT_TRUE(decimal_->hasFocus());
    QTest::keyClick(decimal_, Qt::Key_Tab);
    EXPECT_TRUE(combo_->hasFocus());
}

}  // namespace
