#pragma once
// "IO Job Classification Lookup": three linked lists, industry, category and classification; a double
// click on a classification (or OK) chooses it. The caption of the list that has the focus is drawn
// white on blue, the others black on button face.
#include "entry/EntryExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class TIODataForm;

class OSTRIVO_ENTRY_EXPORT TIOJobClassLookupDlg : public TScaledForm {
    Q_OBJECT
public:
    explicit TIOJobClassLookupDlg(TIODataForm& data, QWidget* parent = nullptr);

    // Positions the lists on a classification (when the industry is not empty).
    void Position(const QString& industry, int category, int classification);
    // The classification chosen (valid after OK).
    QString ChosenIndustry() const;
    int ChosenCategory() const;
    int ChosenClass() const;
    QString ChosenDescription() const;
    bool HasChoice() const;

    QListWidget *IndustryList, *CategoryList, *ClassList;
    QLabel *IndustryCaption, *CategoryCaption, *ClassCaption;
    QPushButton *OKButton, *CancelButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillCategories();
    void FillClasses();
    void PaintCaptions(QListWidget* focused);
    TIODataForm& data_;
};
