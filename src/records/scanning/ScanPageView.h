#pragma once
// The preview of one scanned page, fitted into the view, on which the user drags a rectangle to
// crop the page to. The rectangle is kept in the page's own pixels.
#include "records/RecordsExport.h"

#include <QImage>
#include <QRect>
#include <QWidget>

namespace records::scanning {

// A letter page (8.5 by 11 inches) from the page's top-left corner: its width at the page's
// horizontal resolution, its height at the vertical one, within the page.
OSTRIVO_RECORDS_EXPORT QRect LetterAreaOf(const QImage& page);

class OSTRIVO_RECORDS_EXPORT TScanPageView : public QWidget {
    Q_OBJECT
public:
    explicit TScanPageView(QWidget* parent = nullptr);

    void SetPage(const QImage& page, const QRect& selection);
    const QImage& Page() const { return page_; }
    // Empty when nothing is selected; always within the page.
    QRect Selection() const { return selection_; }
    void SetSelection(const QRect& selection);

signals:
    void SelectionChanged(const QRect& selection);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect PageArea() const;  // where the page is drawn, in the view
    QPoint ToPage(const QPoint& viewPoint) const;
    QImage page_;
    QImage shown_;  // the page scaled for drawing, made once per page and size
    QRect selection_;
    QPoint dragStart_;
    bool dragging_ = false;
};

}  // namespace records::scanning
