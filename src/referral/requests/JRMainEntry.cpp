/*
 * Builds the frame the record screens share: header and pages on the left, a column of buttons on
 * the right. The constructor leaves a stretch and the Close button as the last two items of the
 * side layout, and AddSideButton counts on that to place a descendant's buttons above them in the
 * order of the calls.
 */
#include "referral/requests/JRMainEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TJRMainEntryForm::TJRMainEntryForm(QWidget* owner) : TEntryForm(owner) {
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    TopPanel = new QWidget(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    auto* top = new QHBoxLayout(TopPanel);
    top->setContentsMargins(0, 0, 0, 0);
    HeaderLabel = new QLabel(TopPanel);
    HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
    QFont bold = HeaderLabel->font();
    bold.setBold(true);
    HeaderLabel->setFont(bold);
    top->addWidget(HeaderLabel, 1);
    left->addWidget(TopPanel);
    MainPageControl = new QTabWidget(this);
    MainPageControl->setObjectName(QStringLiteral("MainPageControl"));
    left->addWidget(MainPageControl, 1);
    outer->addLayout(left, 1);
    RightPanel = new QWidget(this);
    RightPanel->setObjectName(QStringLiteral("RightPanel"));
    sideLayout_ = new QVBoxLayout(RightPanel);
    sideLayout_->setContentsMargins(0, 0, 0, 0);
    sideLayout_->addStretch(1);
    CloseBtn = new QPushButton(QStringLiteral("Close"), RightPanel);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    sideLayout_->addWidget(CloseBtn);
    outer->addWidget(RightPanel);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
}

// With only the stretch and Close present the count is 2, so the first button goes in at index 0
// and the next at 1. Another item added after Close would upset this arithmetic.
QPushButton* TJRMainEntryForm::AddSideButton(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, RightPanel);
    button->setObjectName(QString::fromLatin1(name));
    // Above the stretch that keeps Close at the bottom.
    sideLayout_->insertWidget(sideLayout_->count() - 2, button);
    return button;
}
