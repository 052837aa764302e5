#pragma once
// TGridHeaderView: the header of a data-aware grid, which remembers the size each section's text
// needs and how wide each title is. Every new result lays the grid out again and asks each section for its size; the texts
// (row numbers, column titles) come back result after result, and measuring a text through the style
// is the costly part. A section with a size, font or icon of its own, or showing the sort mark, is
// measured as usual; what was remembered is forgotten when the header's font or style changes.
#include "components/ComponentsExport.h"

#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

class OSTRIVO_COMPONENTS_EXPORT TGridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    TGridHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    // How wide a text is in the header's font, remembered and forgotten with the sections' sizes.
    int TextAdvance(const QString& text) const;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent* event) override;

private:
    mutable QHash<QString, QSize> sizes_;
    mutable QHash<QString, int> advances_;
};
