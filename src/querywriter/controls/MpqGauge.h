#pragma once
// The writer's progress gauge: text, horizontal or vertical bar, pie or needle, drawn off-screen with
// its percentage shown inverted over the bar.
#include "querywriter/QuerywriterExport.h"

#include <QColor>
#include <QImage>
#include <QWidget>

enum TmpqGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };
enum TmpqGaugeBorder { bsNone, bsSingle };

class OSTRIVO_QUERYWRITER_EXPORT TmpqGauge : public QWidget {
    Q_OBJECT
public:
    explicit TmpqGauge(QWidget* parent = nullptr);

    TmpqGaugeKind Kind() const { return kind_; }
    void SetKind(TmpqGaugeKind kind);
    bool ShowText() const { return showText_; }
    void SetShowText(bool show);
    TmpqGaugeBorder BorderStyle() const { return border_; }
    void SetBorderStyle(TmpqGaugeBorder border);
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color);
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);
    int MinValue() const { return minValue_; }
    void SetMinValue(int value);
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value);
    int Progress() const { return progress_; }
    // Values outside MinValue..MaxValue are ignored.
    void SetProgress(int value);
    void AddProgress(int value) { SetProgress(progress_ + value); }
    // (Progress − MinValue) × 100 / (MaxValue − MinValue), truncated; 0 for an empty range.
    int PercentDone() const;

    // The finished image as it is copied to the screen.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed();

    TmpqGaugeKind kind_ = gkHorizontalBar;
    bool showText_ = true;
    TmpqGaugeBorder border_ = bsSingle;
    QColor foreColor_ = Qt::black;
    QColor backColor_ = Qt::white;
    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 0;
};
