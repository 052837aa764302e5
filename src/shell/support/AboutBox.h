#pragma once
// The about box: the build's own version, the product and maker names, the program file, its date,
// and the contact links of the settings.
#include "shell/ShellExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QDateTime>
#include <QString>
#include <functional>

class QLabel;

struct OSTRIVO_SHELL_EXPORT TAboutInfo {
    QString version;        // "major.minor.release.build"
    QString productName;
    QString productVersion;
    QString copyright;      // LegalCopyright + " by " + CompanyName
    QString fileName;
    QDateTime fileDate;
};

// What the about box shows for the running program.
OSTRIVO_SHELL_EXPORT TAboutInfo ProgramAboutInfo();

class OSTRIVO_SHELL_EXPORT TCustomAboutForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TCustomAboutForm(QWidget* parent = nullptr);

    QLabel* ProductLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* CopyrightLabel = nullptr;
    QLabel* FileNameLabel = nullptr;
    QLabel* FileDateLabel = nullptr;
    QLabel* WebSiteLink = nullptr;
    QLabel* SupportEmailLink = nullptr;

    std::function<bool(const QString& url)> OpenUrl;

protected:
    void showEvent(QShowEvent* event) override;
    virtual void ShowInfo(const TAboutInfo& info);
};

// The leaf: the file name shortened to the label's width (the full path as hint), and the product's
// page and the international office's per-capita address.
class OSTRIVO_SHELL_EXPORT TAboutForm : public TCustomAboutForm {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
    QLabel* ProductPageLink = nullptr;
    QLabel* PerCapitaEmailLink = nullptr;

protected:
    void ShowInfo(const TAboutInfo& info) override;
};
