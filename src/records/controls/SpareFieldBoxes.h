#pragma once
// The custom (spare) columns of a record's custom table (MEMBER_CUSTOM, EMPLOYER_CUSTOM) as labelled
// data controls in seven group boxes, a given number of fields to a box, laid out by the shell's
// spare-field plan. A box is shown only when it holds a field. For the database administrator each
// control's pop-up offers "Change Position of this Spare Field" and "Change Display Name of this
// Spare Field"; the controls are built again after either changed the table.
#include "records/RecordsExport.h"
#include "shell/practice/SpareFields.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <array>
#include <vector>

class QGroupBox;
class QMenu;
class QWidget;
class TDataSource;
class TShellContext;

class OSTRIVO_RECORDS_EXPORT TSpareFieldBoxes : public QObject {
    Q_OBJECT
public:
    // The boxes are made as children of `owner`, named `boxPrefix` + 1 to 7, and not placed.
    TSpareFieldBoxes(QWidget* owner, const QString& table, TDataSource* source, int fieldsPerBox,
                     const QString& boxPrefix = QStringLiteral("gbCustomFields"));

    // (Re)builds the controls from the table's columns, in the font given.
    void Build(TShellContext& context, const QFont& font);

    std::array<QGroupBox*, 7> Boxes{};
    // The controls in column order, each named after its column.
    const std::vector<QWidget*>& Controls() const { return controls_; }
    QWidget* ControlOf(const QString& fieldName) const;
    // The boxes that hold a field, in number order.
    std::vector<QGroupBox*> ShownBoxes() const;
    // Gives the columns their formats (the money kind "$0.00"); the screen calls it after each open of
    // the data set.
    void DressFields();
    // The pop-up of the controls (null for users other than the database administrator).
    QMenu* PositionPopup() const { return popup_; }
    // Runs the pop-up's commands on a control; the controls are built again when the table changed.
    void ChangePosition(QWidget* control);
    void ChangeDisplayName(QWidget* control);

private:
    void Clear();
    void ChangeColumn(QWidget* control, bool (TSpareFields::*change)(const QString&, const QString&));
    QWidget* MakeControl(const TSpareFieldPlan& plan, QGroupBox* box);

    QString table_;
    TDataSource* source_;
    int fieldsPerBox_;
    TShellContext* context_ = nullptr;
    QFont font_;
    std::vector<TSpareFieldPlan> plans_;
    std::vector<QWidget*> controls_;
    std::vector<QWidget*> labels_;
    QMenu* popup_ = nullptr;
    QWidget* target_ = nullptr;
};
