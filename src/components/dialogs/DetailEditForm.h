#pragma once
// TDetailEditForm: the "View Details" dialog in which screens show and edit a detail data set (a
// transaction's charge items, a test import's rows): a grid, a navigator, OK and Cancel. Cancel drops
// the data set's pending insert or edit; the caller adjusts columns, navigator buttons and caption
// before showing it.
#include "components/ComponentsExport.h"
#include "framework/forms/tvnScaledForm.h"

class QPushButton;
class QTabWidget;
class TtvnDataSource;
class TtvnDBGrid;
class TtvnDBNavigator;

class OSTRIVO_COMPONENTS_EXPORT TDetailEditForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TDetailEditForm(QWidget* parent = nullptr);
    ~TDetailEditForm() override;

    TtvnDataSource& DetailSource() { return *detailSource_; }
    TtvnDBGrid* DetailGrid() const { return detailGrid_; }
    TtvnDBNavigator* DetailNavigator() const { return detailNavigator_; }
    QPushButton* OkBtn() const { return okBtn_; }
    QPushButton* CancelBtn() const { return cancelBtn_; }
    QTabWidget* PageControl() const { return pages_; }

    void CancelBtnClick();

private:
    TtvnDataSource* detailSource_;
    TtvnDBGrid* detailGrid_;
    TtvnDBNavigator* detailNavigator_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    QTabWidget* pages_;
};
