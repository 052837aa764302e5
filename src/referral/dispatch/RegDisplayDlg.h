#pragma once
// TRegDisplayDlg ("Registration List Display Details"): what the dispatch board lists. The board owns
// it, fills its lists and reads its controls; the dialog keeps its controls consistent and refuses to
// close on a request choice without its region or book. Closing hides it, so its choices stay.
#include "referral/ReferralExport.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class OSTRIVO_REFERRAL_EXPORT TRegDisplayDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRegDisplayDlg(QWidget* parent = nullptr);

    // The lists the lookups choose from.
    void SetBookNames(const QStringList& names);
    void SetBookNumbers(const QList<int>& numbers);
    void SetRegions(const QStringList& regions);

    QString SelectedBook() const;
    // 0 with "Show All"; else the chosen number, 1 when none is chosen.
    int SelectedBookNumber() const;
    void SetBook(const QString& name, int number);

    // Shows the request groups (once the board has opened its requests).
    void ShowRequestOptions(bool visible);
    bool RequestOptionsVisible() const;

    // "&Close": the close checks, then hides. True when it closed.
    bool TryClose();

    // The short-call choice changed since the board last read it.
    bool ShortCallsChanged = false;
    // Asked when the book name changes (the board reloads the numbers).
    std::function<void(const QString& book)> OnBookChanged;

    QComboBox* BookNameCombo;
    QComboBox* BookNumberCombo;
    QCheckBox* ShowAllCB;
    QCheckBox* ExcludeShortCallsCB;
    QCheckBox* ConfirmedCB;
    QCheckBox* AvailableCB;
    QRadioButton* AppRegionAllRB;
    QRadioButton* AppRegionSelectedRB;
    QComboBox* AppRegionSelectedCombo;
    QRadioButton* AppRegionExceptRB;
    QComboBox* AppRegionExceptCombo;
    QGroupBox* RequestGroup;
    QRadioButton* ReqAllRB;
    QRadioButton* ReqMatchRB;
    QRadioButton* ReqOtherRB;
    QComboBox* ReqOtherCombo;
    QGroupBox* ReqRegionGroup;
    QRadioButton* ReqRegionAllRB;
    QRadioButton* ReqRegionSelectedRB;
    QComboBox* ReqRegionSelectedCombo;
    QRadioButton* ReqRegionExceptRB;
    QComboBox* ReqRegionExceptCombo;
    QPushButton* CloseBtn;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool CloseChecksPass();
    void WireRegionGroup(QRadioButton* all, QRadioButton* selected, QComboBox* selectedCombo, QRadioButton* except,
                         QComboBox* exceptCombo);
};
