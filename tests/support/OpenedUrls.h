#pragma once
// Catches what the program hands to the desktop to open (files and links), so that a test sees it
// and no program starts. Made, it takes the "file", "http", "https" and "mailto" schemes; destroyed,
// it gives them back.
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    TOpenedUrls() {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~TOpenedUrls() override {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> Urls;

public slots:
    void Open(const QUrl& url) { Urls << url; }

private:
    static constexpr const char* kSchemes[] = {"file", "http", "https", "mailto"};
};
