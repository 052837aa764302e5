/*
 * Adds the last layer of the option form: the constructor declares the leaf's options, places the
 * button and runs the creation steps, and a click opens the registered gateway form modally.
 */
#include "shell/options/MainOption.h"

#include "framework/registry/FormClassRegistry.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/options/OptionPages.h"

#include <QDialog>
#include <QPushButton>
#include <memory>

TMainOptionForm::TMainOptionForm(TDatabase& database, QWidget* parent) : TOVXMainOptionForm(database, parent) {
    setObjectName(QStringLiteral("MainOptionForm"));
    DeclareLayer(olLeaf);
    GatewaysButton = new QPushButton(QStringLiteral("Gateways"));
    GatewaysButton->setObjectName(QStringLiteral("GatewaysButton"));
    Pages().AddRow(Pages().Group(OptionPage::UserOptions, QStringLiteral("Communications Options")), GatewaysButton);
    connect(GatewaysButton, &QPushButton::clicked, this, [this] { GatewaysButtonClick(); });
    // Comes last, since it runs the creation steps of the whole chain and these need the
    // constructed layers.
    FormCreate();
}

void TMainOptionForm::GatewaysButtonClick() {
    try {
        std::unique_ptr<QWidget> form(CreateRegisteredForm(QStringLiteral("TCustTvnCommunicationsGateway")));
        form->setWindowTitle(QStringLiteral("Communications Channel Configuration"));
        // A form that is not a dialog is destroyed without being shown.
        if (auto* dialog = qobject_cast<QDialog*>(form.get()))
            dialog->exec();
    } catch (const EFormClassNotFound& e) {
        MessageDlg(e.Message(), mtError, mbOK);
    }
}
