#pragma once
// The stand-alone progress window of batch work: a comment, a bar that shows the percentage done and
// a Close button. Without a comment the window is a single row (67 pixels high at 96 per inch); the
// first comment grows it to 160 and shows the label; clearing the comment later empties the label
// and leaves the size. Made, shown and freed by the batch that uses it.
#include "components/ComponentsExport.h"
#include "framework/forms/tvnScaledLibraryForm.h"

class QLabel;
class QProgressBar;
class QPushButton;

class OSTRIVO_COMPONENTS_EXPORT TfrmProgress : public TScaledLibraryForm {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* parent = nullptr);

    int Max() const;
    void SetMax(int max);
    int Position() const;
    void SetPosition(int position);
    QString Comment() const;
    void SetComment(const QString& comment);

    QLabel* CommentLabel;
    QProgressBar* ProgressBar;
    QPushButton* CloseButton;

protected:
    void FormShow() override;

private:
    void ArrangeForComment();
    bool hasComment_ = false;
};
