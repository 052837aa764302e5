/*
 * Turns each choice of a file or folder into one request and answers it from an installed handler
 * or, without one, from Qt's own dialog. The public functions only fill in the request; the
 * decision lies in one shared helper. Handler and recorded requests are static, so they last
 * across calls until reset.
 */
#include "shell/mainwindow/FileChoice.h"

#include <QFileDialog>

namespace {

TFileChoiceTestHook::THandler& Handler() {
    static TFileChoiceTestHook::THandler handler;
    return handler;
}

std::vector<TFileChoiceRequest>& Seen() {
    static std::vector<TFileChoiceRequest> seen;
    return seen;
}

QString Ask(QWidget* parent, const TFileChoiceRequest& request) {
    if (Handler()) {
        // Recorded before the handler runs, so the request is listed even if the handler throws.
        // Requests that go to a real dialog are not recorded.
        Seen().push_back(request);
        return Handler()(request);
    }
    if (request.ChoosesFolder)
        return QFileDialog::getExistingDirectory(parent, request.Title, request.Folder);
    // Only the last part of the proposed name is used: folder "C:/Out" with "D:/old/list.csv"
    // starts at "C:/Out/list.csv".
    const QString start = request.FileName.isEmpty() ? request.Folder
                                                     : QDir(request.Folder).filePath(QFileInfo(request.FileName).fileName());
    return request.Save ? QFileDialog::getSaveFileName(parent, request.Title, start, request.Filter)
                        : QFileDialog::getOpenFileName(parent, request.Title, start, request.Filter);
}

}  // namespace

QString ChooseOpenFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
    return Ask(parent, TFileChoiceRequest{false, title, folder, QString(), filter});
}

QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& folder, const QString& fileName,
                       const QString& filter) {
    return Ask(parent, TFileChoiceRequest{true, title, folder, fileName, filter});
}

QString ChooseFolder(QWidget* parent, const QString& title, const QString& folder) {
    TFileChoiceRequest request{false, title, folder, QString(), QString()};
    request.ChoosesFolder = true;
    return Ask(parent, request);
}

void TFileChoiceTestHook::SetHandler(THandler handler) { Handler() = std::move(handler); }
const std::vector<TFileChoiceRequest>& TFileChoiceTestHook::Requests() { return Seen(); }
void TFileChoiceTestHook::Reset() {
    Handler() = nullptr;
    Seen().clear();
}
