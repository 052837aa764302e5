/*
 * Posts a local file as a multipart form and reports how far its bytes have got. UploadFile reads
 * the whole file into memory and hands it to the inherited PostFile, whose transfer hook calls
 * back into UploadProgressed; a flag raised around that call tells uploads from other requests of
 * the same object. UploadFileToTVN adds the support server's address, sign-in and timeout, and
 * judges success by the reply's text.
 */
#include "platform/http/tvnHttpFileUploader.h"

#include "platform/FlagScope.h"
#include "platform/settings/SecretSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// A large file over a slow line takes longer than a service call's half minute.
constexpr int kUploadTimeoutSeconds = 600;

}  // namespace

TtvnHTTPFileUploader::TtvnHTTPFileUploader() = default;

void TtvnHTTPFileUploader::UploadProgressed(qint64, qint64 sent) {
    // HTTPMethod sets the progress hook for plain requests too; without this test they would
    // overwrite the counts of the last upload.
    if (!uploading_)
        return;
    bytesUploaded_ = sent;
    if (OnUploadProgress)
        OnUploadProgress(this, bytesToUpload_, bytesUploaded_);
}

bool TtvnHTTPFileUploader::UploadFile(const QString& url, const QString& fieldName, const QString& fileName,
                                      QStringList& resultData, const QString& arrivingFileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EHttpError(QStringLiteral("The file \"%1\" cannot be read: %2").arg(fileName, file.errorString()));
    bytesToUpload_ = file.size();
    bytesUploaded_ = 0;
    const QByteArray data = file.readAll();
    file.close();
    // readAll returns what it got even after an error, so a short read shows only as a size
    // difference.
    if (data.size() != bytesToUpload_)
        throw EHttpError(QStringLiteral("The file \"%1\" could not be read whole.").arg(fileName));
    TFlagScope uploading(uploading_);
    return PostFile(url, fieldName, arrivingFileName.isEmpty() ? QFileInfo(fileName).fileName() : arrivingFileName,
                    data, resultData);
}

bool TtvnHTTPFileUploader::UploadFileToTVN(const QString& fileName, QStringList& resultData, const QString& subFolder) {
    QString root = TSecretSettings::Value(QStringLiteral("SupportUploadRoot")).trimmed();
    if (root.isEmpty())
        throw EHttpError(QStringLiteral("The support server's upload address (SupportUploadRoot in %1) is not set; "
                                        "nothing was sent.")
                             .arg(TSecretSettings::FilePath()));
    while (root.endsWith(u'/'))
        root.chop(1);
    SetUserAgent(QStringLiteral("Mozilla/4.0+(compatible;+MSIE+6.0;+Windows+NT+5.1;+SV1)"));
    SetBasicAuthentication(TSecretSettings::Value(QStringLiteral("SupportUploadUser")),
                           TSecretSettings::Value(QStringLiteral("SupportUploadPassword")));
    SetTimeoutSeconds(kUploadTimeoutSeconds);
    QString url = root + QStringLiteral("/scripts/transfer.dll/Upload");
    if (!subFolder.isEmpty())
        url += QStringLiteral("?SubFolder=") + QString::fromLatin1(QUrl::toPercentEncoding(subFolder));
    if (!UploadFile(url, QStringLiteral("UploadedFile"), fileName, resultData))
        return false;
    // A status below 400 is not enough: the reply must also hold this phrase, in this exact case.
    return resultData.join(u'\n').contains(QLatin1String("File was received"));
}
