#include "framework/genutil/GenUtilSaving.h"

#include "db/crypto/HashUtils.h"
#include "db/writing/tvnSQLWriter.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>

namespace {

// The hourglass while an attempt runs; the default cursor before a question and at the end.
class TBusyCursor {
public:
    ~TBusyCursor() { Default(); }
    void Busy() {
        if (!busy_ && qGuiApp) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            busy_ = true;
        }
    }
    void Default() {
        if (busy_) {
            QGuiApplication::restoreOverrideCursor();
            busy_ = false;
        }
    }

private:
    bool busy_ = false;
};

QString MessageOf(const std::exception& e) {
    if (auto* database = dynamic_cast<const EDatabaseError*>(&e))
        return database->Message();
    return QString::fromStdString(e.what());
}

// The first doubled separator of the path, when it lies after the third character, becomes one.
QString RepairedLogPath(const QString& path) {
    qsizetype first = -1;
    for (const QString& pair : {QStringLiteral("\\\\"), QStringLiteral("//")}) {
        const qsizetype at = path.indexOf(pair);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    if (first < 3)
        return path;
    QString repaired = path;
    repaired.remove(first, 1);
    return repaired;
}

}  // namespace

void TGenUtilsSaving::TryUpdating(TtvnSQLWriterDataset& targetSW, const QString& targetTableName,
                                  const QString& errorDetail, const QString& myUserName, const QString& myLogFile) {
    TryUpdating([&] { return targetSW.SQLWriter().Update(); }, targetTableName, errorDetail, myUserName, myLogFile);
}

void TGenUtilsSaving::TryUpdating(const std::function<bool()>& update, const QString& targetTableName,
                                  const QString& errorDetail, const QString& myUserName, const QString& myLogFile) {
    const QString problem = QStringLiteral("Problem updating information in ") + targetTableName + QStringLiteral(".");
    int attempts = 0;
    auto logFailure = [&] {
        LogActivity(myUserName, myLogFile,
                    QStringLiteral("Attempts=") + QString::number(attempts) +
                        QStringLiteral(" - Problem saving information to ") + targetTableName);
        if (!errorDetail.isEmpty())
            LogActivity(myUserName, myLogFile, errorDetail);
    };
    TBusyCursor cursor;
    cursor.Busy();
    bool succeeded = false;
    for (;;) {
        ++attempts;
        try {
            if (update()) {
                succeeded = true;
                break;
            }
        } catch (const std::exception&) {
            cursor.Default();
            if (attempts < 4) {
                cursor.Busy();
                continue;
            }
            if (MessageDlg(problem, mtError, TMsgDlgButtons(mbCancel) | mbRetry) == mrRetry) {
                cursor.Busy();
                continue;
            }
            logFailure();
            throw;
        }
        if (attempts < 4)
            continue;
        cursor.Default();
        MessageDlg(problem, mtError, mbOK);
        logFailure();
        break;
    }
    cursor.Default();
    if (!succeeded)
        Abort();
}

bool TGenUtilsSaving::TryUpdatingDataset(TDataSet& targetDataset, QString& errorMessage) {
    TBusyCursor cursor;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        cursor.Busy();
        try {
            targetDataset.CheckBrowseMode();
            return true;
        } catch (const std::exception& e) {
            cursor.Default();
            if (attempt == 5)
                errorMessage = MessageOf(e);
        }
    }
    return false;
}

bool TGenUtilsSaving::TryPostingChanges(TDataSet& targetDataset, const QString& targetTableName,
                                        const QString& customErrorMessage, const QString& myUserName,
                                        const QString& myLogFile, bool showExceptionMessage) {
    const QString message =
        customErrorMessage.isEmpty() ? QStringLiteral("Problem updating information in ") + targetTableName : customErrorMessage;
    QString error;
    bool posted = false;
    for (;;) {
        if (TryUpdatingDataset(targetDataset, error)) {
            posted = true;
            break;
        }
        const QString text =
            showExceptionMessage ? message + QStringLiteral("\rSpecific Error: ") + error : message;
        if (MessageDlg(text, mtError, TMsgDlgButtons(mbCancel) | mbRetry) != mrRetry)
            break;
    }
    if (!posted)
        LogActivity(myUserName, myLogFile,
                    QStringLiteral("Posting error: ") + targetTableName + QStringLiteral(".  ") + error);
    return posted;
}

void TGenUtilsSaving::LogActivity(const QString& myUserName, const QString& myFilepath, const QString& activityString) {
    const QString path = RepairedLogPath(myFilepath);
    try {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            throw std::runtime_error(file.errorString().toStdString());
        const QDateTime now = QDateTime::currentDateTime();
        const QString line = DateToText(now.date()) + u' ' + TimeToText(now.time()) + QStringLiteral(" User ") +
                             myUserName + QStringLiteral(",  ") + activityString + QStringLiteral("\r\n");
        const QByteArray bytes = AnsiBytes(line);
        if (file.write(bytes) != bytes.size())
            throw std::runtime_error(file.errorString().toStdString());
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Problem writing debug information to filepath: ") + path +
                       QStringLiteral(".  Error: ") + QString::fromStdString(e.what()),
                   mtError, mbOK);
    }
}
