/*
 * Builds the dialog that picks a range file and a kind of district, and runs the load on the
 * application's database. The Update button stays disabled until there is a file name and a chosen
 * kind, and its click passes both to LoadDistrictFile along with the clear option. The load runs
 * in the GUI thread, with a progress form fed through the host interface. Errors come back as
 * exceptions and are shown by the button's handler, while rejected rows are told in the closing
 * message.
 */
#include "integrations/imports/districts/UpdateDistrict.h"

#include "components/progress/tvnProgressForm.h"
#include "db/connection/tvnDatabase.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "integrations/imports/districts/DistrictLoader.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/FileChoice.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Creates the progress form at the first report, which the loader sends only after it has read the
// file; a load that fails while reading therefore never shows the form. The form goes away with
// this object.
class TProgressHost final : public IDistrictLoadHost {
public:
    explicit TProgressHost(QWidget* owner) : owner_(owner) {}
    void Progress(const QString& caption, int position) override {
        if (!progress_) {
            progress_ = std::make_unique<TfrmProgress>(owner_);
            progress_->show();
        }
        progress_->SetComment(caption);
        progress_->SetPosition(position);
        // Without this the form would not repaint until the load ends, since the loop that calls
        // here holds the GUI thread.
        QApplication::processEvents();
    }

private:
    QWidget* owner_;
    std::unique_ptr<TfrmProgress> progress_;
};

}  // namespace

TUpdateDistrictDlg::TUpdateDistrictDlg(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("UpdateDistrictDlg"));
    setWindowTitle(QStringLiteral("Update District Tables"));
    auto* layout = new QVBoxLayout(this);
    FileLabel = new QLabel(QStringLiteral("Update File"), this);
    layout->addWidget(FileLabel);
    auto* fileRow = new QHBoxLayout;
    FileNameEdit = new QLineEdit(this);
    FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    BrowseButton = new QPushButton(QStringLiteral("Browse"), this);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    fileRow->addWidget(FileNameEdit, 1);
    fileRow->addWidget(BrowseButton);
    layout->addLayout(fileRow);

    auto* typeBox = new QGroupBox(QStringLiteral("Update Type:"), this);
    typeBox->setObjectName(QStringLiteral("UpdateTypeRadioGroup"));
    auto* typeLayout = new QVBoxLayout(typeBox);
    UpdateTypeGroup = new QButtonGroup(this);
    CongressionalRadio = new QRadioButton(QStringLiteral("Congressional Districts"), typeBox);
    StateHouseRadio = new QRadioButton(QStringLiteral("State House Districts"), typeBox);
    StateSenateRadio = new QRadioButton(QStringLiteral("State Senate Districts"), typeBox);
    CountiesRadio = new QRadioButton(QStringLiteral("Counties/FIPS"), typeBox);
    // The ids 0 to 3 must follow the order of TDistrictUpdateType, because UpdateClick casts the
    // checked id straight to it: State Senate has id 2, which is StateSenate and so office S. A
    // change to one order needs the same change in the other.
    int id = 0;
    for (QRadioButton* radio : {CongressionalRadio, StateHouseRadio, StateSenateRadio, CountiesRadio}) {
        UpdateTypeGroup->addButton(radio, id++);
        typeLayout->addWidget(radio);
    }
    layout->addWidget(typeBox);
    ClearOldCheck = new QCheckBox(QStringLiteral("Clear old records"), this);
    ClearOldCheck->setObjectName(QStringLiteral("ClearOldCheck"));
    ClearOldCheck->setChecked(true);
    layout->addWidget(ClearOldCheck);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    UpdateButton = new QPushButton(QStringLiteral("Update"), this);
    UpdateButton->setObjectName(QStringLiteral("UpdateButton"));
    UpdateButton->setDefault(true);
    // Starts disabled because no file is named and no kind is checked yet; EnableUpdate switches
    // it from then on.
    UpdateButton->setEnabled(false);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    for (QPushButton* button : {UpdateButton, CancelButton, CloseButton})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    if (OptionExists(QStringLiteral("ImportExportDirectory")))
        folder_ = FindOption(QStringLiteral("ImportExportDirectory"))->AsString();
    // textChanged also fires when BrowseClick sets the text, so typed and browsed names both
    // refresh the button.
    connect(FileNameEdit, &QLineEdit::textChanged, this, [this] { EnableUpdate(); });
    // idClicked answers to clicks only; code that checks a radio button by setChecked would have
    // to call EnableUpdate itself.
    connect(UpdateTypeGroup, &QButtonGroup::idClicked, this, [this] { EnableUpdate(); });
    connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseClick(); });
    // Exceptions are stopped here because they must not travel through Qt's event loop. EAbort
    // ends the update without a message. By the time an error is shown, unwinding UpdateClick has
    // already removed the progress form and the wait cursor.
    connect(UpdateButton, &QPushButton::clicked, this, [this] {
        try {
            UpdateClick();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            MessageDlg(ExceptionMessage(e), mtError, mbOK);
        }
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TUpdateDistrictDlg::EnableUpdate() {
    // checkedId() is -1 while no kind is chosen. The name is only tested for being non-empty;
    // whether the file exists is found out by the load.
    UpdateButton->setEnabled(!FileNameEdit->text().isEmpty() && UpdateTypeGroup->checkedId() >= 0);
}

void TUpdateDistrictDlg::BrowseClick() {
    const QString chosen = ChooseOpenFile(this, QStringLiteral("Choose update file"), folder_,
                                          QStringLiteral("Comma delimited files (*.csv);;dBase Files (*.dbf);;"
                                                         "Text Files (*.txt);;All Files (*)"));
    // An empty answer leaves the name already in the edit as it was.
    if (!chosen.isEmpty())
        FileNameEdit->setText(chosen);
}

void TUpdateDistrictDlg::UpdateClick() {
    TtvnDatabase* database = FindApplicationDatabase();
    if (!database)
        DatabaseError(QStringLiteral("There is no connection to the database."));
    const auto type = static_cast<TDistrictUpdateType>(UpdateTypeGroup->checkedId());
    // Declared outside the block below so that the message can be shown after the block's end has
    // closed the progress form and restored the cursor.
    TDistrictLoadResult result;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on a throw as well as on a normal end. Qt stacks override cursors,
        // so each set needs exactly one restore, or the wait cursor would stay.
        struct TCursor {
            ~TCursor() { QApplication::restoreOverrideCursor(); }
        } cursor;
        TProgressHost host(this);
        result = LoadDistrictFile(*database, FileNameEdit->text(), type, ClearOldCheck->isChecked(), host);
    }
    ShowMessage(result.Message);
}
