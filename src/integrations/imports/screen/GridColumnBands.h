#pragma once
// A band of group titles over a grid's columns ("Source", "Destination", ...): each title spans the
// shown columns of its fields, following the columns as they are sized, moved or scrolled.
#include "integrations/IntegrationsExport.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class TtvnDBGrid;

class OSTRIVO_INTEGRATIONS_EXPORT TGridColumnBands : public QWidget {
    Q_OBJECT
public:
    TGridColumnBands(TtvnDBGrid* grid, QWidget* parent);

    void AddBand(const QString& title, const QStringList& fieldNames);
    // The title's span in the band's coordinates (empty when none of its columns is shown).
    QRect BandRect(int band) const;
    int BandCount() const { return int(bands_.size()); }
    QString BandTitle(int band) const { return bands_[size_t(band)].Title; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TBand {
        QString Title;
        QStringList Fields;
    };
    TtvnDBGrid* grid_;
    std::vector<TBand> bands_;
};
