/*
 * Lays out and drives a progress window that has two fixed shapes, chosen by hasComment_. That
 * flag starts false, is set by the first non-empty comment and is not reset, so the window grows
 * at most once. ArrangeForComment is the one place that positions the controls; the constructor,
 * the first comment and each show call it.
 */
#include "components/progress/tvnProgressForm.h"

#include "framework/forms/ShellServices.h"
#include "framework/scaling/DPIUtil.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr int kWidth = 420;
constexpr int kBarLeft = 12;
constexpr int kBarHeight = 21;
constexpr int kButtonWidth = 75;
}  // namespace

TfrmProgress::TfrmProgress(QWidget* parent)
    : TScaledLibraryForm(parent ? parent : ShellServices().MainForm(),
                         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Progress..."));
    CommentLabel = new QLabel(this);
    CommentLabel->setObjectName(QStringLiteral("CommentLabel"));
    CommentLabel->setWordWrap(true);
    CommentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CommentLabel->hide();
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
    ArrangeForComment();
}

int TfrmProgress::Max() const { return ProgressBar->maximum(); }
// QProgressBar ignores a value outside its range, so raise the maximum before setting a position
// beyond the old one.
void TfrmProgress::SetMax(int max) { ProgressBar->setMaximum(max); }
int TfrmProgress::Position() const { return ProgressBar->value(); }
void TfrmProgress::SetPosition(int position) { ProgressBar->setValue(position); }
QString TfrmProgress::Comment() const { return CommentLabel->text(); }

void TfrmProgress::SetComment(const QString& comment) {
    CommentLabel->setText(comment);
    if (!comment.isEmpty() && !hasComment_) {
        hasComment_ = true;
        ArrangeForComment();
    }
}

void TfrmProgress::FormShow() {
    TScaledLibraryForm::FormShow();
    // Works out the sizes again with the zoom in force at the show, after the base class has done
    // its own part.
    ArrangeForComment();
}

// Sizes in pixels at 96 per inch, scaled to the zoom: the bar under the comment (top 104, window
// 160 high) or alone (top 12, window 67 high).
void TfrmProgress::ArrangeForComment() {
    const int barTop = hasComment_ ? 104 : 12;
    const int height = hasComment_ ? 160 : 67;
    CommentLabel->setVisible(hasComment_);
    CommentLabel->setGeometry(ScaleToZoom(kBarLeft), ScaleToZoom(12), ScaleToZoom(kWidth - 2 * kBarLeft),
                              ScaleToZoom(84));
    // Three margins and the button come off the width: 420 - 36 - 75 = 309, so the bar ends at 321
    // and the button starts at 333, one margin of 12 further right.
    const int barWidth = kWidth - 3 * kBarLeft - kButtonWidth;
    ProgressBar->setGeometry(ScaleToZoom(kBarLeft), ScaleToZoom(barTop), ScaleToZoom(barWidth), ScaleToZoom(kBarHeight));
    // Starting 2 above the bar centres the 25 high button on the 21 high bar.
    CloseButton->setGeometry(ScaleToZoom(kWidth - kBarLeft - kButtonWidth), ScaleToZoom(barTop - 2),
                             ScaleToZoom(kButtonWidth), ScaleToZoom(25));
    setFixedSize(ScaleToZoom(kWidth), ScaleToZoom(height));
}
