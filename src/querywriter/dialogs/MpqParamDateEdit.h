#pragma once
// The date picker of a run-time question: its date also as short date text (empty for no date), the
// form in which the prompt remembers an answer.
#include "querywriter/QuerywriterExport.h"

#include <QDateEdit>

class OSTRIVO_QUERYWRITER_EXPORT TMpqParamDateEdit : public QDateEdit {
    Q_OBJECT
    Q_PROPERTY(QString DateText READ DateText WRITE SetDateText)
public:
    explicit TMpqParamDateEdit(QWidget* parent = nullptr);
    // The date that stands for no date.
    static QDate NoDate() { return QDate(1899, 12, 30); }
    QString DateText() const;
    void SetDateText(const QString& text);
};
