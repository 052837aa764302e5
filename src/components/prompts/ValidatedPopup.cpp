/*
 * Stacks borrowed controls into two parallel columns, labels left and controls right, and shows
 * them as a modal dialog. AddQuestion is the path by which rows enter, also for AddLabel and
 * AddText; it places each row by running heights that both columns advance by the same amount, so
 * a label stays level with its control. Arrange turns the running sizes into the final geometry
 * just before showing. Closing runs through done, which may refuse, and the destructor returns the
 * borrowed controls to the forms they came from.
 */
#include "components/prompts/ValidatedPopup.h"

#include "framework/forms/ShellServices.h"
#include "framework/genutil/tvnLibUtils.h"
#include "framework/scaling/DPIUtil.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>

namespace {

constexpr int kScaledTag = 100;
constexpr int kAddedTag = 99;
// Static texts the popup made for itself; they are never handed back.
const char* const kOwnText = "ValidatedPopupOwnText";

// The design size of the OK and Cancel buttons.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonMargin = 5;

}  // namespace

// The owner falls back to the main form. The window flags leave a title bar without a close
// button. controlsPanelHeight_ starts at 20, the same as labelsPanelHeight_; the two must start
// equal or every label would sit off its control.
TfrmValidatedPopup::TfrmValidatedPopup(QWidget* owner)
    : QDialog(owner ? owner : ShellServices().MainForm(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      controlsPanelHeight_(2 * 10) {
    setObjectName(QStringLiteral("frmValidatedPopup"));
    setWindowTitle(QStringLiteral("Dialog"));
    defaultFont_ = QFont(QStringLiteral("Segoe UI"));
    defaultFont_.setPointSize(qMax(1, MulDivRound(AppFontSize, ZoomPixelsPerInch, 96)));

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    MainScrollBox = new QScrollArea(pnlMain);
    MainScrollBox->setObjectName(QStringLiteral("MainScrollBox"));
    MainScrollBox->setFrameShape(QFrame::NoFrame);
    MainScrollBox->setWidgetResizable(false);
    auto* columns = new QWidget;
    columns->setObjectName(QStringLiteral("Columns"));
    LabelsPanel = new QWidget(columns);
    LabelsPanel->setObjectName(QStringLiteral("LabelsPanel"));
    ControlsPanel = new QWidget(columns);
    ControlsPanel->setObjectName(QStringLiteral("ControlsPanel"));
    // The scroll area takes ownership of the columns widget, and with it of both panels.
    MainScrollBox->setWidget(columns);
    // Top-aligned rows stack in order on panels this tall.
    resize(width(), 999);
    LabelsPanel->resize(LabelsPanel->width(), 999);
    ControlsPanel->resize(ControlsPanel->width(), 999);

    pnlOKCancel = new QWidget(this);
    pnlOKCancel->setObjectName(QStringLiteral("pnlOKCancel"));
    btnOK = new QPushButton(QStringLiteral("OK"), pnlOKCancel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), pnlOKCancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Both buttons go through done, so OnCloseQuery is asked for Cancel as well as for OK.
    connect(btnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

TfrmValidatedPopup::~TfrmValidatedPopup() {
    // The caller's controls go back to the caller's form before the popup frees its children.
    for (const Borrowed& b : borrowed_) {
        // The QPointer is null when the control was destroyed while the popup held it.
        if (!b.control)
            continue;
        b.control->hide();
        // The new parent is the control's former window, not the panel it sat on there. If that
        // window is gone, or there was none, the control is left without a parent, so the popup's
        // destruction does not delete it.
        b.control->setParent(b.ownerForm ? b.ownerForm.data() : nullptr);
    }
}

// Must run while the control still sits on its own form, because the design resolution is read
// from that form; a control without one counts as designed at 96. With a zoom of 144 a width of
// 100 becomes 150.
void TfrmValidatedPopup::ScaleControl(QWidget* ctrl) {
    if (ComponentTag(ctrl) == kScaledTag)
        return;
    QWidget* form = ctrl->window() != ctrl ? ctrl->window() : nullptr;
    const int designPpi = form ? FormPixelsPerInch(form) : 96;
    const int zoom = ZoomPixelsPerInch;
    const int fontBefore = ctrl->font().pointSize();
    ctrl->resize(MulDivRound(ctrl->width(), zoom, designPpi), MulDivRound(ctrl->height(), zoom, designPpi));
    // The font is scaled only if the resize did not already change it, so a control that adapts
    // its own font is not scaled twice. A font set in pixels reports a point size of -1 and is
    // left alone, as are labels' fonts.
    if (fontBefore > 0 && ctrl->font().pointSize() == fontBefore && !qobject_cast<QLabel*>(ctrl)) {
        QFont font = ctrl->font();
        font.setPointSize(qMax(1, MulDivRound(fontBefore, zoom, designPpi)));
        ctrl->setFont(font);
    }
    SetComponentTag(ctrl, kScaledTag);
}

void TfrmValidatedPopup::AddQuestion(const QString& lbl, QWidget* ctrl) {
    if (!ctrl)
        return;
    const int m = marginValue_;
    // The window is recorded before the control is moved, since afterwards window() would give the
    // popup. Texts made by AddLabel are not recorded and are freed with the popup.
    if (!ctrl->property(kOwnText).toBool())
        borrowed_.push_back({ctrl, ctrl->window() != ctrl ? ctrl->window() : nullptr});
    // The control keeps its own font wherever it goes.
    ctrl->setFont(ctrl->font());
    if (scaleAddedControls_)
        ScaleControl(ctrl);
    if (useDefaultFontForControls_)
        ctrl->setFont(defaultFont_);

    // With a margin of 10 and a control 21 high, the first row is 23 high and starts at 20 + 10 =
    // 30; the running height then becomes 20 + 23 + 20 = 63, so the next row starts at 73.
    const int rowHeight = ctrl->height() + 2;
    auto* row = new QWidget(ControlsPanel);
    row->setObjectName(QStringLiteral("Row%1").arg(borrowed_.size()));
    row->setGeometry(m, controlsPanelHeight_ + m, ctrl->width() + 2, rowHeight);
    ctrl->setParent(row);
    ctrl->move(0, 0);
    // Tag 100 must survive here, as it is what stops a later popup from scaling the control again.
    if (ComponentTag(ctrl) != kScaledTag)
        SetComponentTag(ctrl, kAddedTag);
    controlsPanelHeight_ += rowHeight + 2 * m;
    controlsPanelWidth_ = qMax(controlsPanelWidth_, ctrl->width() + 2 * m + 2);
    ctrl->show();
    row->show();

    auto* label = new QLabel(lbl, LabelsPanel);
    label->setProperty(kOwnText, true);
    label->setFont(defaultFont_);
    label->setAlignment(labelAlignment_ | labelLayout_);
    const int labelWidth = label->sizeHint().width();
    label->setGeometry(m, labelsPanelHeight_ + m, labelWidth, rowHeight);
    // Advances by the same step as controlsPanelHeight_; changing one without the other breaks the
    // alignment of later rows.
    labelsPanelHeight_ += rowHeight + 2 * m;
    labelsPanelWidth_ = qMax(labelsPanelWidth_, labelWidth + 2 * m);
    label->show();

    if (!firstControl_)
        firstControl_ = ctrl;
}

void TfrmValidatedPopup::AddLabel(QLabel* myLabel) {
    if (!myLabel)
        return;
    // The copy is parented to the popup at first, and AddQuestion then moves it into its row.
    auto* text = new QLabel(myLabel->text(), this);
    text->setProperty(kOwnText, true);
    text->setFont(myLabel->font());
    text->resize(myLabel->size());
    AddQuestion(QString(), text);
}

void TfrmValidatedPopup::AddText(const QString& myText) {
    // A local label is enough, because AddLabel copies its text, font and size before returning.
    QLabel made(myText);
    made.resize(made.sizeHint());
    AddLabel(&made);
}

// Works only from the running totals and never adds to them, so it can run twice, as it does when
// ShowModal is followed by showEvent.
void TfrmValidatedPopup::Arrange() {
    const int buttonWidth = ScaleToZoom(kButtonWidth);
    const int buttonHeight = ScaleToZoom(kButtonHeight);
    const int buttonMargin = ScaleToZoom(kButtonMargin);
    for (QPushButton* b : {btnOK, btnCancel}) {
        b->setFont(defaultFont_);
        b->resize(buttonWidth, buttonHeight);
    }
    const int columnsWidth = labelsPanelWidth_ + controlsPanelWidth_;
    LabelsPanel->setGeometry(0, 0, labelsPanelWidth_, controlsPanelHeight_);
    ControlsPanel->setGeometry(labelsPanelWidth_, 0, controlsPanelWidth_, controlsPanelHeight_);
    // Only direct children are rows; a deeper search would also stretch the callers' controls.
    for (QWidget* row : ControlsPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        row->resize(qMax(row->width(), controlsPanelWidth_ - 2 * marginValue_), row->height());
    MainScrollBox->widget()->resize(columnsWidth, controlsPanelHeight_);

    const int buttonsHeight = ScaleToZoom(42);
    // Two buttons need at least 30 + 2 * 75 = 180 at zoom 96, however narrow the rows are.
    const int clientWidth = qMax(columnsWidth + 4, ScaleToZoom(30) + 2 * buttonWidth);
    const int clientHeight = buttonsHeight + controlsPanelHeight_ + 4;
    setFixedSize(clientWidth, clientHeight);
    pnlMain->setGeometry(0, 0, clientWidth, clientHeight - buttonsHeight);
    MainScrollBox->setGeometry(0, 0, clientWidth, clientHeight - buttonsHeight);
    pnlOKCancel->setGeometry(0, clientHeight - buttonsHeight, clientWidth, buttonsHeight);
    const int top = (buttonsHeight - buttonHeight) / 2;
    // At zoom 96 Cancel starts 80 and OK 160 from the right edge, which leaves a gap of 5 between
    // them.
    btnCancel->move(clientWidth - buttonMargin - buttonWidth, top);
    btnOK->move(clientWidth - 2 * (buttonMargin + buttonWidth), top);
    if (firstControl_)
        firstControl_->setFocus();
}

void TfrmValidatedPopup::showEvent(QShowEvent* event) {
    Arrange();
    QDialog::showEvent(event);
}

int TfrmValidatedPopup::ShowModal() {
    Arrange();
    return exec();
}

// QDialog sends accept, reject and the Escape key through here too, so the query covers them all.
// The handler gets no result code; a refusal returns before QDialog::done, so the dialog stays
// open.
void TfrmValidatedPopup::done(int result) {
    if (OnCloseQuery) {
        bool canClose = true;
        OnCloseQuery(this, canClose);
        if (!canClose)
            return;
    }
    QDialog::done(result);
}
