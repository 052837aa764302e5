#pragma once
// The new-features prompt. The opener sets the occasion (SetOccasion, the tag of "See What's New"):
// 1 during a backup, 2 before an update check, 3 at start-up, 0 otherwise.
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QString>
#include <functional>

class QLabel;
class QPushButton;

// The new-features page on the maker's web site of the settings, with the campaign ("During%20Backup",
// "After%20Reload", "After%20Update") or, for none, ending in "/"; empty when the site is not set.
OSTRIVO_SHELL_EXPORT QString NewFeaturesPageUrl(const QString& campaign);

class OSTRIVO_SHELL_EXPORT TNewFeaturesForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TNewFeaturesForm(const QString& applicationName, QWidget* parent = nullptr);

    void SetOccasion(int tag);
    int Occasion() const { return occasion_; }

    QLabel* MessageLabel = nullptr;
    QLabel* HintLabel = nullptr;
    QLabel* ShowMeLink = nullptr;
    QPushButton* SeeWhatsNewButton = nullptr;
    QPushButton* NotNowButton = nullptr;
    QPushButton* WhatsNewInReleaseButton = nullptr;

    // Opens a web page; the default opens the browser. Returns true when the browser started.
    std::function<bool(const QString& url)> OpenUrl;
    // Called after the browser started from the link or "What's New in this Release?": stores
    // PromptNewFeatures "False" and an empty NewFeaturesUser.
    std::function<void()> ClearPrompt;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SeeWhatsNewClick();
    void OpenAfterUpdatePage();
    QString applicationName_;
    int occasion_ = 0;
    bool grown_ = false;
};
