#pragma once
// The label stock file "MrwLabel.mlf": fixed 63-byte records of a category, a name of up to 35
// characters, six measures in inches and the numbers of labels across and down. Only read.
#include "querywriter/QuerywriterExport.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

inline constexpr int kMrwLabelRecordSize = 63;
inline const char* const kMrwLabelStockFile = "MrwLabel.mlf";

// The five categories, by their number in the file.
OSTRIVO_QUERYWRITER_EXPORT QStringList MrwLabelCategories();

struct OSTRIVO_QUERYWRITER_EXPORT TMrwLabelStockItem {
    int Category = 0;
    QString Name;
    float TopMargin = 0, LeftMargin = 0, LabelHeight = 0, LabelWidth = 0, GutterAcross = 0, GutterDown = 0;
    int NumberAcross = 0, NumberDown = 0;
};

class OSTRIVO_QUERYWRITER_EXPORT EMrwLabelStockError : public std::runtime_error {
public:
    explicit EMrwLabelStockError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The stock of one category in file order; raises EMrwLabelStockError when the file cannot be read.
OSTRIVO_QUERYWRITER_EXPORT std::vector<TMrwLabelStockItem> ReadLabelStock(const QString& fileName, int category);
// The file in the first of the folders that holds it; empty when none does.
OSTRIVO_QUERYWRITER_EXPORT QString FindLabelStockFile(const QStringList& folders);
