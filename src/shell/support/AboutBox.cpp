/*
 * Builds the about box and fills it with facts gathered from the running program. The constructors
 * make the labels and links; the texts are set at each show, when showEvent calls the virtual
 * ShowInfo and so reaches the derived form's version. The links are made once from the service
 * endpoints and open through OpenUrl, which is looked up at the click and can therefore be
 * replaced after construction.
 */
#include "shell/support/AboutBox.h"

#include "shell/support/ServiceEndpoints.h"
#include "shell/version/VersionCheckClient.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QUrl>

TAboutInfo ProgramAboutInfo() {
    TAboutInfo info;
    info.version = ProgramVersionText();
    info.productName = QStringLiteral("Ostrivo Express");
    info.productVersion = info.version;
    // The version resource's LegalCopyright and CompanyName, joined as the box shows them.
    info.copyright = QStringLiteral("Copyright (c) 2026") + QStringLiteral(" by ") + QStringLiteral("Tessaline");
    info.fileName = QCoreApplication::applicationFilePath();
    info.fileDate = QFileInfo(info.fileName).lastModified();
    return info;
}

namespace {

// An empty target gives a disabled plain label, so a contact that is not configured keeps its
// place in the box. `open` is kept as a pointer and must outlive the label; the forms pass their
// own OpenUrl member.
QLabel* Link(QWidget* parent, const char* name, const QString& text, const QString& target,
             const std::function<bool(const QString&)>* open) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (target.isEmpty()) {
        label->setEnabled(false);
        return label;
    }
    // Both parts are escaped because the label reads this as rich text: a quote in the address
    // would otherwise end the href early.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped()));
    QObject::connect(label, &QLabel::linkActivated, label, [open](const QString& url) { (*open)(url); });
    return label;
}

}  // namespace

TCustomAboutForm::TCustomAboutForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    OpenUrl = [](const QString& url) { return QDesktopServices::openUrl(QUrl(url)); };
    const TServiceEndpoints& endpoints = TServiceEndpoints::Current();
    auto* grid = new QGridLayout(this);
    ProductLabel = new QLabel(this);
    ProductLabel->setObjectName(QStringLiteral("ProductLabel"));
    VersionLabel = new QLabel(this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    CopyrightLabel = new QLabel(this);
    CopyrightLabel->setObjectName(QStringLiteral("CopyrightLabel"));
    FileNameLabel = new QLabel(this);
    FileNameLabel->setObjectName(QStringLiteral("FileNameLabel"));
    FileDateLabel = new QLabel(this);
    FileDateLabel->setObjectName(QStringLiteral("FileDateLabel"));
    WebSiteLink = Link(this, "WebSiteLink", QStringLiteral("Web site"), endpoints.WebSite, &OpenUrl);
    // The prefix is added only to a configured address; "mailto:" alone would not be empty and
    // would make a live link to nobody.
    SupportEmailLink = Link(this, "SupportEmailLink", QStringLiteral("Support e-mail"),
                            endpoints.SupportEmail.isEmpty() ? QString() : QStringLiteral("mailto:") + endpoints.SupportEmail,
                            &OpenUrl);
    // The row number advances with the last widget of each row, so a caption and its value share
    // one.
    int row = 0;
    grid->addWidget(ProductLabel, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Version:"), this), row, 0);
    grid->addWidget(VersionLabel, row++, 1);
    grid->addWidget(CopyrightLabel, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("File Name:"), this), row, 0);
    grid->addWidget(FileNameLabel, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("File Date:"), this), row, 0);
    grid->addWidget(FileDateLabel, row++, 1);
    grid->addWidget(WebSiteLink, row, 0);
    grid->addWidget(SupportEmailLink, row++, 1);
    resize(420, 220);
}

void TCustomAboutForm::showEvent(QShowEvent* event) {
    TScaledForm::showEvent(event);
    ShowInfo(ProgramAboutInfo());
}

void TCustomAboutForm::ShowInfo(const TAboutInfo& info) {
    ProductLabel->setText(info.productName + u' ' + info.productVersion);
    VersionLabel->setText(info.version);
    CopyrightLabel->setText(info.copyright);
    FileNameLabel->setText(info.fileName);
    // "MM" is the month and "mm" the minutes; "hh" without an AM/PM mark runs from 00 to 23. An
    // invalid date gives an empty text.
    FileDateLabel->setText(info.fileDate.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")));
}

TAboutForm::TAboutForm(QWidget* parent) : TCustomAboutForm(parent) {
    const TServiceEndpoints& endpoints = TServiceEndpoints::Current();
    ProductPageLink = Link(this, "ProductPageLink", QStringLiteral("Product page"), endpoints.ProductPage, &OpenUrl);
    PerCapitaEmailLink = Link(this, "PerCapitaEmailLink", QStringLiteral("Per-capita e-mail"),
                              endpoints.PerCapitaEmail.isEmpty() ? QString() : QStringLiteral("mailto:") + endpoints.PerCapitaEmail,
                              &OpenUrl);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        // The base form fills rows 0 to 5, so rowCount() is 6 and these links go below them.
        const int row = grid->rowCount();
        grid->addWidget(ProductPageLink, row, 0);
        grid->addWidget(PerCapitaEmailLink, row, 1);
    }
}

void TAboutForm::ShowInfo(const TAboutInfo& info) {
    TCustomAboutForm::ShowInfo(info);
    // The base call has set the full path; it is replaced here by one cut in the middle, which
    // keeps the start of the path and the file name readable. At least 200 pixels are assumed,
    // however narrow the label is.
    const int width = qMax(FileNameLabel->width(), 200);
    FileNameLabel->setText(QFontMetrics(FileNameLabel->font()).elidedText(info.fileName, Qt::ElideMiddle, width));
    FileNameLabel->setToolTip(info.fileName);
}
