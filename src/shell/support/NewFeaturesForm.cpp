/*
 * Shows the prompt that invites the user to look at new features, and builds the address of the
 * page it opens. The occasion number steers both halves: showEvent picks the wording from it, and
 * SeeWhatsNewClick picks the campaign or leaves the page unopened. SetOccasion therefore has to
 * run before the dialog is shown. Pages open through the replaceable OpenUrl, and the link and the
 * release button share one handler, which may also clear the stored prompt.
 */
#include "shell/support/NewFeaturesForm.h"

#include "platform/dialogs/ModalResult.h"
#include "shell/support/ServiceEndpoints.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

QString NewFeaturesPageUrl(const QString& campaign) {
    QString site = TServiceEndpoints::Current().WebSite;
    if (site.isEmpty())
        return {};
    // Drops every trailing slash, so a site entered with none, one or two gives the same page
    // address.
    while (site.endsWith(u'/'))
        site.chop(1);
    const QString page = site + QStringLiteral("/new-features-ostrivo-express");
    if (campaign.isEmpty())
        return page + u'/';
    // The campaign must arrive percent-encoded, as it is appended unchanged: "During%20Backup"
    // ends the address with "utm_campaign=During%20Backup". Joining with + matters, because
    // QString::arg would take "%20" for a place marker.
    return page + QStringLiteral("?utm_source=OV%20Express&utm_campaign=") + campaign;
}

namespace {

// Underlines the link while the mouse is over it, moved 6 pixels left.
class TLinkHover : public QObject {
public:
    TLinkHover(QObject* parent, std::function<void()> clicked) : QObject(parent), clicked_(std::move(clicked)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
            const bool over = event->type() == QEvent::Enter;
            QFont font = label->font();
            font.setUnderline(over);
            label->setFont(font);
            // Enter and Leave shift by opposite amounts, so a label at x = 10 goes to 4 and
            // returns to 10.
            label->move(label->x() + (over ? -6 : 6), label->y());
        }
        if (label && event->type() == QEvent::MouseButtonRelease)
            clicked_();
        // False lets the label still handle the event itself; the filter only watches.
        return false;
    }

private:
    std::function<void()> clicked_;
};

}  // namespace

TNewFeaturesForm::TNewFeaturesForm(const QString& applicationName, QWidget* parent)
    : TScaledForm(parent), applicationName_(applicationName) {
    setObjectName(QStringLiteral("NewFeaturesForm"));
    setWindowTitle(QStringLiteral("New Features in ") + applicationName + u'!');
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    HintLabel = new QLabel(QStringLiteral("You can see this later from the Help menu."), this);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    ShowMeLink = new QLabel(QStringLiteral("Show me what's new before I decide!"), this);
    ShowMeLink->setObjectName(QStringLiteral("ShowMeLink"));
    ShowMeLink->setCursor(Qt::PointingHandCursor);
    ShowMeLink->hide();
    // The filter is a child of the label it watches and is deleted with it. The label is in turn a
    // child of the form, so the captured this stays valid for as long as clicks can arrive.
    ShowMeLink->installEventFilter(new TLinkHover(ShowMeLink, [this] { OpenAfterUpdatePage(); }));
    SeeWhatsNewButton = new QPushButton(QStringLiteral("See What's New"), this);
    SeeWhatsNewButton->setObjectName(QStringLiteral("SeeWhatsNewButton"));
    NotNowButton = new QPushButton(QStringLiteral("Not Now"), this);
    NotNowButton->setObjectName(QStringLiteral("NotNowButton"));
    WhatsNewInReleaseButton = new QPushButton(QStringLiteral("What's New in this Release?"), this);
    WhatsNewInReleaseButton->setObjectName(QStringLiteral("WhatsNewInReleaseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(WhatsNewInReleaseButton);
    buttons->addStretch();
    buttons->addWidget(SeeWhatsNewButton);
    buttons->addWidget(NotNowButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MessageLabel);
    layout->addWidget(HintLabel);
    layout->addWidget(ShowMeLink);
    layout->addLayout(buttons);
    resize(480, 160);

    // The default turns an empty address, which means no site is set, into false without starting
    // a browser. The handlers look OpenUrl up at each click, so a replacement assigned after
    // construction takes effect.
    OpenUrl = [](const QString& url) { return !url.isEmpty() && QDesktopServices::openUrl(QUrl(url)); };
    connect(SeeWhatsNewButton, &QPushButton::clicked, this, &TNewFeaturesForm::SeeWhatsNewClick);
    connect(NotNowButton, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(WhatsNewInReleaseButton, &QPushButton::clicked, this, &TNewFeaturesForm::OpenAfterUpdatePage);
}

void TNewFeaturesForm::SetOccasion(int tag) {
    occasion_ = tag;
    SeeWhatsNewButton->setProperty("Tag", tag);
}

void TNewFeaturesForm::showEvent(QShowEvent* event) {
    TScaledForm::showEvent(event);
    // Occasions 0 and 3 keep this wording; 3 differs from 0 only in the campaign sent by
    // SeeWhatsNewClick.
    QString prefix = QStringLiteral("Have you seen the new custom features available in ");
    if (occasion_ == 1)
        prefix = QStringLiteral("While you're waiting for your backup to complete, why not take a look at what's new in ");
    else if (occasion_ == 2) {
        prefix = QStringLiteral("Do you want to check for a newer version of ");
        SeeWhatsNewButton->setText(QStringLiteral("Check for Updates"));
        // A dialog can receive more than one show event, for instance when it is hidden and shown
        // again. The flag limits the extra 30 pixels to the first, so the height goes from 160 to
        // 190 and stays there.
        if (!grown_) {
            resize(width(), height() + 30);
            grown_ = true;
        }
        HintLabel->hide();
        ShowMeLink->show();
    }
    MessageLabel->setText(prefix + applicationName_ + u'?');
}

void TNewFeaturesForm::SeeWhatsNewClick() {
    // Before an update check the opener starts the check; no page opens.
    if (occasion_ != 2) {
        // Occasion 0 ends up with an empty campaign, for which NewFeaturesPageUrl returns the
        // plain page address.
        const QString campaign = occasion_ == 1   ? QStringLiteral("During%20Backup")
                                 : occasion_ == 3 ? QStringLiteral("After%20Reload")
                                                  : QString();
        OpenUrl(NewFeaturesPageUrl(campaign));
    }
    // The result is mrYes whether or not a page could be opened, and for occasion 2 it is what
    // tells the opener to start the check.
    done(mrYes);
}

void TNewFeaturesForm::OpenAfterUpdatePage() {
    // The prompt is cleared only after OpenUrl reports success, so a failed start leaves the
    // stored setting alone. ClearPrompt is tested because calling an empty std::function throws.
    // The dialog stays open, leaving the user to answer it.
    if (OpenUrl(NewFeaturesPageUrl(QStringLiteral("After%20Update"))) && ClearPrompt)
        ClearPrompt();
}
