#include "querywriter/preview/MrwPreviewToolbar.h"

#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/controls/MpqGlyphs.h"
#include "querywriter/preview/MrwPreview.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

int S(int x) { return TmrwFrame::Scaled(x); }

QToolButton* MakeButton(QWidget* parent, const char* name, int left, const QString& hint, const QString& glyph) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setGeometry(S(left), S(5), S(25), S(25));
    button->setToolTip(hint);
    button->setIcon(QIcon(MpqGlyph(glyph)));
    return button;
}

}  // namespace

TmrwPreviewToolbar::TmrwPreviewToolbar(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(S(36));
    setFixedHeight(S(36));
    bevel_ = new QFrame(this);
    bevel_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line_ = new QFrame(this);
    line_->setObjectName(QStringLiteral("linBottom"));
    line_->setAutoFillBackground(true);
    QPalette grey = line_->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    line_->setPalette(grey);

    labPage = new QLabel(QStringLiteral("Ready"), this);
    labPage->setObjectName(QStringLiteral("labPage"));
    labPage->setAlignment(Qt::AlignCenter);
    labPage->setGeometry(S(224), S(10), S(161), S(16));
    btnOpen = MakeButton(this, "btnOpen", 8, QStringLiteral("Open Report"), QStringLiteral("MPQ_TOOLBAR_OPEN"));
    btnSave = MakeButton(this, "btnSave", 36, QStringLiteral("Archive Report"), QStringLiteral("MPQ_TOOLBAR_SAVE"));
    btnPrint = MakeButton(this, "btnPrint", 65, QStringLiteral("Print Report"), QStringLiteral("MPQ_TOOLBAR_PRINT"));
    btnFirst = MakeButton(this, "btnFirst", 176, QStringLiteral("View First Page"), QStringLiteral("MPQ_TOOLBAR_FIRST"));
    btnPrevious = MakeButton(this, "btnPrevious", 200, QStringLiteral("View Previous Page"), QStringLiteral("MPQ_TOOLBAR_PREVIOUS"));
    btnNext = MakeButton(this, "btnNext", 384, QStringLiteral("View Next Page"), QStringLiteral("MPQ_TOOLBAR_NEXT"));
    btnLast = MakeButton(this, "btnLast", 408, QStringLiteral("View Last Page"), QStringLiteral("MPQ_TOOLBAR_LAST"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Cancel current process"));
    btnCancel->setIcon(QIcon(MpqGlyph(QStringLiteral("MPQ_TOOLBAR_CANCEL"))));
    btnCancel->setGeometry(S(472), S(5), S(73), S(25));
    btnCancel->hide();
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setToolTip(QStringLiteral("Zoom Report"));
    cmbZoom->addItems({"25%", "50%", "75%", "100%", "125%", "150%", "175%", "200%"});
    cmbZoom->setCurrentIndex(3);
    cmbZoom->setGeometry(S(513), S(6), S(64), S(21));
    labZoom = new QLabel(QStringLiteral("&Zoom"), this);
    labZoom->setObjectName(QStringLiteral("labZoom"));
    labZoom->setBuddy(cmbZoom);
    labZoom->setGeometry(S(472), S(10), S(40), S(16));

    connect(btnFirst, &QToolButton::clicked, this, [this] { Run([this] { preview_->PageFirst(); }); });
    connect(btnPrevious, &QToolButton::clicked, this, [this] { Run([this] { preview_->PagePrior(); }); });
    connect(btnNext, &QToolButton::clicked, this, [this] { Run([this] { preview_->PageNext(); }); });
    connect(btnLast, &QToolButton::clicked, this, [this] { Run([this] { preview_->PageLast(); }); });
    connect(btnOpen, &QToolButton::clicked, this, [this] {
        Run([this] {
            if (OnOpen)
                OnOpen();
            else
                preview_->OpenReport();
        });
    });
    connect(btnSave, &QToolButton::clicked, this, [this] {
        Run([this] {
            if (OnSave)
                OnSave();
            else
                preview_->ExportReport();
        });
    });
    connect(btnPrint, &QToolButton::clicked, this, [this] { Print(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Run([this] { preview_->Cancel(); }); });
    connect(cmbZoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!settingZoom_ && index >= 0) Run([this, index] { preview_->SetZoom(static_cast<TMrwZoom>(index)); });
    });
    setEnabled(false);
}

void TmrwPreviewToolbar::resizeEvent(QResizeEvent*) {
    bevel_->setGeometry(0, 0, width(), 2);
    line_->setGeometry(0, height() - 1, width(), 1);
}

// A button's work: errors are shown, never passed to the event loop.
void TmrwPreviewToolbar::Run(const std::function<void()>& action) {
    if (!preview_) return;
    try {
        action();
    } catch (const std::exception& e) {
        const QString message = QString::fromStdString(e.what());
        MessageDlg(message.startsWith(QStringLiteral("Error: ")) ? message : QStringLiteral("Error: ") + message, mtError, mbOK);
    }
}

void TmrwPreviewToolbar::SetPreview(TmrwPreview* preview) {
    if (preview_) {
        disconnect(preview_, nullptr, this, nullptr);
        preview_->SetToolbar(nullptr);
    }
    preview_ = preview;
    if (preview_) {
        connect(preview_, &TmrwPreview::Destroyed, this, [this] {
            preview_ = nullptr;
            setEnabled(false);
        });
        preview_->SetToolbar(this);
    }
    setEnabled(preview_ != nullptr);
}

void TmrwPreviewToolbar::SetPageText(const QString& text) { labPage->setText(text); }

void TmrwPreviewToolbar::SetZoomIndex(int index) {
    settingZoom_ = true;
    cmbZoom->setCurrentIndex(index);
    settingZoom_ = false;
}

void TmrwPreviewToolbar::PlaceFileButtons() {
    const int places[] = {8, 36, 65};
    int next = 0;
    for (QToolButton* button : {btnOpen, btnSave, btnPrint})
        if (!button->isHidden()) button->move(S(places[next++]), S(5));
}

void TmrwPreviewToolbar::SetEnableOpen(bool enable) {
    enableOpen_ = enable;
    btnOpen->setVisible(enable);
    btnOpen->setEnabled(enable);
    PlaceFileButtons();
}

void TmrwPreviewToolbar::SetEnableSave(bool enable) {
    enableSave_ = enable;
    btnSave->setVisible(enable);
    btnSave->setEnabled(enable);
    PlaceFileButtons();
}

void TmrwPreviewToolbar::SetEnablePrint(bool enable) {
    enablePrint_ = enable;
    btnPrint->setVisible(enable);
    btnPrint->setEnabled(enable);
    PlaceFileButtons();
}

void TmrwPreviewToolbar::SetBusy(bool busy) {
    for (QToolButton* button : {btnOpen, btnSave, btnPrint, btnFirst, btnPrevious, btnNext, btnLast}) button->setEnabled(!busy);
    if (!busy) {
        btnOpen->setEnabled(enableOpen_);
        btnSave->setEnabled(enableSave_);
        btnPrint->setEnabled(enablePrint_);
    }
    labZoom->setVisible(!busy);
    cmbZoom->setVisible(!busy);
    btnCancel->setVisible(busy);
    btnCancel->setEnabled(busy);
}

void TmrwPreviewToolbar::Print() {
    SetBusy(true);
    Run([this] { preview_->PrintReport(ShowPrintSetupDialog, 0, 0); });
    SetBusy(false);
}
