/*
 * Gives a data set's fields the captions of a screen's labels. It first collects captions through
 * each label's buddy control, keyed by upper-case field name, then applies them to the fields.
 */
#include "framework/controls/FieldTitlesFromLabels.h"

#include "framework/controls/DataAwareBinding.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QHash>
#include <QLabel>

namespace {
QString CaptionOf(const QLabel* label) {
    QString caption = label->text().trimmed();
    // "R&&D &name:" becomes "R&D name": the marker character shields the doubled ampersand while
    // the single ones, the shortcut marks, are removed.
    caption.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}
}  // namespace

void TitleFieldsFromLabels(QWidget* screen, TDataSet& dataSet) {
    if (!screen)
        return;
    QHash<QString, QString> captions;
    for (const QLabel* label : screen->findChildren<QLabel*>()) {
        TDataBinding binding;
        if (!label->buddy() || !ReadDataBinding(label->buddy(), binding))
            continue;
        const QString caption = CaptionOf(label);
        const QString key = binding.dataField.toUpper();
        // When several labels lead to one field, the first found keeps it.
        if (!caption.isEmpty() && !captions.contains(key))
            captions.insert(key, caption);
    }
    for (TField* field : dataSet.Fields()) {
        // A title that already differs from the field name is kept.
        if (field->DisplayLabel() != field->FieldName())
            continue;
        const auto found = captions.constFind(field->FieldName().toUpper());
        if (found != captions.constEnd())
            field->SetDisplayLabel(*found);
    }
}
