#pragma once
// TtvnHttpSend with upload progress, and the upload of a file to the maker's support server.
#include "platform/PlatformExport.h"
#include "platform/http/tvnHttpSend.h"

#include <functional>

class OSTRIVO_PLATFORM_EXPORT TtvnHTTPFileUploader : public TtvnHttpSend {
public:
    TtvnHTTPFileUploader();

    // (sender, bytes to send, bytes sent): the bytes of the request's body, so the multipart framing
    // is counted and the sent count ends above the file's size.
    using TUploadProgressEvent = std::function<void(TtvnHTTPFileUploader* sender, qint64 bytesToSend, qint64 bytesSent)>;
    TUploadProgressEvent OnUploadProgress;

    // Posts the file under `fieldName`, named `arrivingFileName` or, when that is empty, by its own
    // name without its folder. A file that cannot be read raises EHttpError before anything is sent.
    bool UploadFile(const QString& url, const QString& fieldName, const QString& fileName, QStringList& resultData,
                    const QString& arrivingFileName = QString());
    // Uploads the file to the support server's transfer script, into `subFolder` when given; true when
    // the server says "File was received". The server's address and sign-in are the owner-only
    // settings SupportUploadRoot, SupportUploadUser and SupportUploadPassword.
    bool UploadFileToTVN(const QString& fileName, QStringList& resultData, const QString& subFolder = QString());

    qint64 BytesToUpload() const { return bytesToUpload_; }
    qint64 BytesUploaded() const { return bytesUploaded_; }

protected:
    void UploadProgressed(qint64 total, qint64 sent) override;

private:
    qint64 bytesToUpload_ = 0;
    qint64 bytesUploaded_ = 0;
    bool uploading_ = false;
};
