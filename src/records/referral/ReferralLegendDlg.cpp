/*
 * Builds the colour legend as a stack of pages, each found by its object name. The swatches take
 * their colours from the member referral page's own colour functions, fed with sample values, so a
 * change of colour there shows up here too. A caller picks the page by name before showing the
 * dialog.
 */
#include "records/referral/ReferralLegendDlg.h"

#include "records/member/MemberReferralPage.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// A label does not paint its palette's window colour unless auto-fill is on. The text is forced to
// black so that it does not follow the application's theme.
QLabel* Swatch(const QString& text, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setMargin(4);
    return label;
}
}  // namespace

TReferralLegendDlg::TReferralLegendDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReferralLegendDlg"));
    setWindowTitle(QStringLiteral("Color Legend"));
    auto* layout = new QVBoxLayout(this);
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    auto* page = new QWidget(Notebook1);
    // This object name is the key ShowPage searches for, so callers have to pass exactly this
    // text.
    page->setObjectName(QStringLiteral("Registration History Grid"));
    auto* rows = new QVBoxLayout(page);
    rows->addWidget(new QLabel(QStringLiteral("Registrations"), page));
    rows->addWidget(Swatch(QStringLiteral("Active registration"), TMemberReferralPage::RegistrationColor(QStringLiteral("T")), page));
    rows->addWidget(Swatch(QStringLiteral("Inactive registration"), TMemberReferralPage::RegistrationColor(QStringLiteral("F")), page));
    rows->addWidget(new QLabel(QStringLiteral("Registration History"), page));
    rows->addWidget(Swatch(QStringLiteral("Activity of the selected registration"),
                           TMemberReferralPage::ActivityColor(1, QDateTime(), 1, QDateTime(), QDateTime()), page));
    // The sample gives 0 against 1, unlike the matching 1 and 1 of the swatch above, so the dates
    // come into play: 2 January 2000 against 1 January 2000, with the last date left null.
    const QDateTime day(QDate(2000, 1, 2), QTime(0, 0));
    rows->addWidget(Swatch(QStringLiteral("Applicant activity while the selected registration was active"),
                           TMemberReferralPage::ActivityColor(0, day, 1, day.addDays(-1), QDateTime()), page));
    Notebook1->addWidget(page);
    layout->addWidget(Notebook1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
}

// An unknown name leaves the current page showing.
void TReferralLegendDlg::ShowPage(const QString& name) {
    if (QWidget* page = Notebook1->findChild<QWidget*>(name))
        Notebook1->setCurrentWidget(page);
}
