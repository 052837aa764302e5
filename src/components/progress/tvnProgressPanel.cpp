/*
 * Stacks a title, a gap, a comment and a bar in one vertical layout whose margin also sets the gap
 * under the title. The default sizes pass through ScaleToZoom once, in the constructor, while the
 * setters take pixels as given. Position and maximum are read back from the bar and the comment
 * from its label; caption, title height and margin are kept in fields.
 */
#include "components/progress/tvnProgressPanel.h"

#include "framework/scaling/DPIUtil.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TtvnProgressPanel::TtvnProgressPanel(QWidget* owner)
    : QFrame(owner), caption_(QStringLiteral("Progress:")), titleHeight_(ScaleToZoom(25)), margin_(ScaleToZoom(5)) {
    setObjectName(QStringLiteral("tvnProgressPanel"));
    setFrameShape(QFrame::NoFrame);
    resize(ScaleToZoom(150), ScaleToZoom(80));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    title_ = new QLabel(caption_, this);
    title_->setObjectName(QStringLiteral("TitlePanel"));
    title_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    title_->setLineWidth(1);
    title_->setMidLineWidth(1);
    title_->setAlignment(Qt::AlignCenter);
    titleGap_ = new QWidget(this);
    comment_ = new QLabel(this);
    comment_->setObjectName(QStringLiteral("CommentLabel"));
    comment_->setWordWrap(true);
    comment_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    layout->addWidget(title_);
    layout->addWidget(titleGap_);
    // The stretch of 1 hands the spare height to the comment, so the title, gap and bar keep
    // theirs.
    layout->addWidget(comment_, 1);
    layout->addWidget(bar_);
    // Applied last because both setters reach into the widgets and the layout created above.
    SetTitleHeight(titleHeight_);
    SetMargin(margin_);
}

void TtvnProgressPanel::SetTitleHeight(int height) {
    titleHeight_ = height;
    title_->setFixedHeight(height);
}

void TtvnProgressPanel::SetMargin(int margin) {
    margin_ = margin;
    layout()->setContentsMargins(margin, margin, margin, margin);
    titleGap_->setFixedHeight(margin);
}

int TtvnProgressPanel::Max() const { return bar_->maximum(); }
void TtvnProgressPanel::SetMax(int max) { bar_->setMaximum(max); }
int TtvnProgressPanel::Position() const { return bar_->value(); }
// The bar ignores a position outside its range, so 150 has no effect until SetMax has raised the
// default of 100.
void TtvnProgressPanel::SetPosition(int position) { bar_->setValue(position); }
QString TtvnProgressPanel::Comment() const { return comment_->text(); }
void TtvnProgressPanel::SetComment(const QString& comment) { comment_->setText(comment); }

void TtvnProgressPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    title_->setText(caption);
}
