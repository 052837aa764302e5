#include "framework/genutil/OpenDocument.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void OpenDocumentOrSayWhere(const QString& file) {
    const QFileInfo info(file);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
        MessageDlg(QStringLiteral("No program on this desktop opens \"%1\". The file is at %2")
                       .arg(info.fileName(), QDir::toNativeSeparators(info.absoluteFilePath())),
                   mtInformation, mbOK);
}
