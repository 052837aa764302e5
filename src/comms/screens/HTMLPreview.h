#pragma once
// The preview of an HTML message: the text shown as a mail reader would lay it out, with nothing
// run and nothing fetched. Scripts are not executed, and images or style sheets named by an address
// (remote or local) are not loaded, so a preview tells no outside server that the message was opened
// and reads no file of this machine.
#include "comms/CommsExport.h"

#include <QDialog>
#include <QTextBrowser>

class OSTRIVO_COMMS_EXPORT TOfflineTextBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TOfflineTextBrowser(QWidget* parent = nullptr);
    // Every resource the text names is refused; the count is for the curious.
    QVariant loadResource(int type, const QUrl& name) override;
    int RefusedResources = 0;
};

class OSTRIVO_COMMS_EXPORT THTMLPreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit THTMLPreviewForm(QWidget* parent = nullptr);
    void LoadHTML(const QString& html);
    // The text being shown.
    QString HTMLStream;
    TOfflineTextBrowser* Browser = nullptr;
};
