/*
 * Puts real dialogs and the desktop behind the file imports' messages, questions and open
 * requests, through one shared, stateless object.
 */
#include "integrations/imports/files/FileImportHost.h"

#include "framework/genutil/OpenDocument.h"
#include "platform/dialogs/MessageDialogs.h"

namespace {

class TInteractiveHost final : public IFileImportHost {
public:
    // The leading :: reaches the global dialog function; without it the method would call itself.
    void ShowMessage(const QString& text) override { ::ShowMessage(text); }
    bool Confirm(const QString& question) override {
        return MessageDlg(question, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes;
    }
    void OpenDocument(const QString& path) override { OpenDocumentOrSayWhere(path); }
};

}  // namespace

IFileImportHost& InteractiveFileImportHost() {
    static TInteractiveHost host;
    return host;
}
