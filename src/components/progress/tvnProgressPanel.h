#pragma once
// A progress display to place on a screen: a title ("Progress:" until the caller gives its own
// caption), a comment and a bar, inside a margin. The sizes are designed at 96 pixels per inch and
// scaled to the user's zoom when the panel is made.
#include "components/ComponentsExport.h"

#include <QFrame>

class QLabel;
class QProgressBar;

class OSTRIVO_COMPONENTS_EXPORT TtvnProgressPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int TitleHeight READ TitleHeight WRITE SetTitleHeight)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(QString Comment READ Comment WRITE SetComment)
public:
    explicit TtvnProgressPanel(QWidget* owner = nullptr);

    int TitleHeight() const { return titleHeight_; }
    void SetTitleHeight(int height);
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Max() const;
    void SetMax(int max);
    int Position() const;
    void SetPosition(int position);
    QString Comment() const;
    void SetComment(const QString& comment);
    // The panel's own caption, shown in its title.
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    QProgressBar* ProgressBar() const { return bar_; }
    QLabel* TitlePanel() const { return title_; }
    QLabel* CommentLabel() const { return comment_; }

private:
    QString caption_;
    int titleHeight_;
    int margin_;
    QLabel* title_;
    QWidget* titleGap_;
    QLabel* comment_;
    QProgressBar* bar_;
};
