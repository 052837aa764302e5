#include "framework/dialogs/Splash.h"

#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLabel* HeadingLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(16);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    return label;
}

// The product logo drawn at design size; the label scales it proportionally.
QPixmap ProductLogo() {
    QPixmap logo(429, 451);
    logo.fill(QColor(0, 0, 128));
    QPainter painter(&logo);
    painter.setPen(Qt::white);
    QFont font;
    font.setBold(true);
    font.setPixelSize(56);
    painter.setFont(font);
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Ostrivo"));
    return logo;
}

}  // namespace

TSplashForm::TSplashForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("Welcome"));
    resize(435, 507);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    panel2_ = new QFrame(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setFixedHeight(50);
    auto* top = new QVBoxLayout(panel2_);
    top->setContentsMargins(2, 2, 2, 2);
    label1_ = HeadingLabel(panel2_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setText(QStringLiteral("Welcome to Ostrivo"));
    label2_ = HeadingLabel(panel2_);
    label2_->setObjectName(QStringLiteral("Label2"));
    top->addWidget(label1_);
    top->addWidget(label2_);
    layout->addWidget(panel2_);

    panel1_ = new QFrame(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFrameShape(QFrame::Panel);
    panel1_->setLineWidth(3);
    auto* body = new QVBoxLayout(panel1_);
    body->setContentsMargins(3, 3, 3, 3);
    logoImage_ = new QLabel(panel1_);
    logoImage_->setObjectName(QStringLiteral("LogoImage"));
    logoImage_->setAlignment(Qt::AlignCenter);
    logoImage_->setPixmap(ProductLogo().scaled(429, 451, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    body->addWidget(logoImage_);
    layout->addWidget(panel1_, 1);

    FormCreate();
}

QString TSplashForm::NoticeText(const QString& year) {
    return QStringLiteral("Copyright ") + year + QStringLiteral(", all rights reserved");
}

void TSplashForm::FormCreate() {
    repaint();
    label2_->setText(NoticeText(QDate::currentDate().toString(QStringLiteral("yyyy"))));
}

void TSplashForm::showEvent(QShowEvent* event) {
    // Centred on the main form when it has one, else on the screen.
    const QRect area = parentWidget() ? parentWidget()->window()->frameGeometry()
                                      : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
    QWidget::showEvent(event);
}
