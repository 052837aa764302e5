#pragma once
// "What is this Field?" on the set-up screens, whose controls are filled from rules rather than bound
// to data sets: a query that reads no row describes the columns of the screen's table, each control
// named with its column answers from it, and the records library's field pop-up offers the item.
#include "entry/EntryExport.h"

#include <QObject>
#include <memory>

class QWidget;
class TDataSource;
class TFieldPopup;
class TQuery;

class OSTRIVO_ENTRY_EXPORT TFieldHelp : public QObject {
    Q_OBJECT
public:
    // `table` is one of the program's own table names.
    TFieldHelp(QWidget* screen, const QString& table);
    ~TFieldHelp() override;

    // The control (and a scrolling view's viewport) shows `column`; a column the table lacks is
    // answered as calculated.
    void Describe(QWidget* control, const QString& column);

    TFieldPopup* Popup = nullptr;

private:
    std::unique_ptr<TQuery> columns_;
    std::unique_ptr<TDataSource> source_;
};
