/*
 * Switches labels, the number mask and the state column between Canadian and other wording, from
 * one reading of the IsCanada option.
 */
#include "components/search/CanadaAdjustments.h"

#include "components/edits/PictureMaskEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/SearchFormSupport.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QLabel>

bool LocalIsCanada() { return SearchBooleanOption(QStringLiteral("IsCanada"), false); }

void MakeCanadaAdjustments(QLabel* ssnLabel, QLabel* stateLabel, TPictureMaskEdit* ssnEdit, TtvnDBGrid* stateGrid) {
    const bool canada = LocalIsCanada();
    if (ssnLabel)
        ssnLabel->setText(canada ? QStringLiteral("SIN") : QStringLiteral("SSN"));
    if (stateLabel)
        stateLabel->setText(canada ? QStringLiteral("Province") : QStringLiteral("State"));
    // Both masks hold the same two patterns; only their order differs, with the local form first.
    if (ssnEdit)
        ssnEdit->SetPicture(canada ? QStringLiteral("{### ### ###,###-##-####}") : QStringLiteral("{###-##-####,### ### ###}"));
    if (!stateGrid)
        return;
    const QString title = canada ? QStringLiteral("Province") : QStringLiteral("State");
    QStringList columns = stateGrid->Selected();
    bool changed = false;
    for (QString& line : columns) {
        if (TtvnDBGrid::ColumnLineField(line).compare(QLatin1String("STATE"), Qt::CaseInsensitive) != 0)
            continue;
        // A column line is tab-separated with its title as the third part. Short lines are padded
        // first, so "STATE", tab, "5" becomes "STATE", tab, "5", tab, "Province".
        QStringList parts = line.split(u'\t');
        while (parts.size() < 3)
            parts.append(QString());
        parts[2] = title;
        line = parts.join(u'\t');
        changed = true;
    }
    // The column list is set again only if a State column was found.
    if (changed)
        stateGrid->SetSelected(columns);
    // The field's own label is changed too, whether or not the grid lists the column.
    if (TDataSet* data = stateGrid->DataSet())
        if (TField* state = data->FindField(QStringLiteral("STATE")))
            state->SetDisplayLabel(title);
}
