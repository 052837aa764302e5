#include "comms/screens/HTMLPreview.h"

#include <QVBoxLayout>

TOfflineTextBrowser::TOfflineTextBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("Browser"));
    // A link is never followed, in this window or outside it.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant TOfflineTextBrowser::loadResource(int, const QUrl&) {
    ++RefusedResources;
    return QVariant();
}

THTMLPreviewForm::THTMLPreviewForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HTMLPreviewForm"));
    setWindowTitle(QStringLiteral("Preview"));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Browser = new TOfflineTextBrowser(this);
    layout->addWidget(Browser);
}

void THTMLPreviewForm::LoadHTML(const QString& html) {
    HTMLStream = html;
    // The rich-text engine has no script engine: a script's text is dropped, never run.
    Browser->setHtml(html);
}
