#pragma once
// The grid of a question that takes several values: one value a line, 21 lines to begin with. Its
// GridChanges text is the answer as last given (the prompt remembers it); setting it back fills the
// lines from it, except for dates, which always start empty.
#include "querywriter/QuerywriterExport.h"

#include <QTableWidget>

class OSTRIVO_QUERYWRITER_EXPORT TMpqParamValueGrid : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(QString GridChanges READ GridChanges WRITE SetGridChanges)
public:
    // `kind`: the question's letter ("T", "N", "I" or "D").
    explicit TMpqParamValueGrid(const QString& kind, QWidget* parent = nullptr);
    // The values joined by ",": numbers as they are, texts and dates quoted with inner quotes doubled.
    QString JoinGridValues() const;
    QString GridChanges() const { return gridChanges_; }
    void SetGridChanges(const QString& text);
    // Reads the remembered text back into the lines (not for dates).
    void RestoreGridValues();

private:
    QString kind_;
    QString gridChanges_;
};
