#pragma once
// An empty modal form into which a caller moves its own controls for one question each: every row is
// a label on the left and the control on the right, the form sizes itself around the rows, and the
// caller reads (and checks) the controls after the form closes. Freeing the form hands the controls
// back to the caller's form, hidden, so that they outlive it.
//
// A control's Tag tells the state: 100 = scaled by a popup already (a second popup does not scale it
// again), 99 = added and not scaled.
#include "components/ComponentsExport.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

class OSTRIVO_COMPONENTS_EXPORT TfrmValidatedPopup : public QDialog {
    Q_OBJECT
public:
    // Callers pass no owner; the form centres on the main window.
    explicit TfrmValidatedPopup(QWidget* owner = nullptr);
    ~TfrmValidatedPopup() override;

    void AddQuestion(const QString& lbl, QWidget* ctrl);
    void AddQuestion(int ctrlTop, int ctrlLeft, const QString& lbl, QWidget* ctrl) {
        Q_UNUSED(ctrlTop) Q_UNUSED(ctrlLeft) AddQuestion(lbl, ctrl);
    }
    // A row without label text.
    void AddCheckBox(QWidget* chkBx) { AddQuestion(QString(), chkBx); }
    void AddCheckBox(int ctrlTop, int ctrlLeft, QWidget* chkBx) {
        Q_UNUSED(ctrlTop) Q_UNUSED(ctrlLeft) AddCheckBox(chkBx);
    }
    // A row showing the label's text as static text (the caller's label stays where it is).
    void AddLabel(QLabel* myLabel);
    void AddLabel(int ctrlTop, int ctrlLeft, QLabel* myLabel) {
        Q_UNUSED(ctrlTop) Q_UNUSED(ctrlLeft) AddLabel(myLabel);
    }
    // A row showing the text.
    void AddText(const QString& myText);

    // Arranges the rows and shows the form modally; the button's modal result.
    int ShowModal();

    const QFont& DefaultFont() const { return defaultFont_; }
    void SetDefaultFont(const QFont& font) { defaultFont_ = font; }
    Qt::Alignment LabelAlignment() const { return labelAlignment_; }
    void SetLabelAlignment(Qt::Alignment alignment) { labelAlignment_ = alignment; }
    Qt::Alignment LabelLayout() const { return labelLayout_; }
    void SetLabelLayout(Qt::Alignment layout) { labelLayout_ = layout; }
    int MarginValue() const { return marginValue_; }
    void SetMarginValue(int margin) { marginValue_ = margin; }
    bool ScaleAddedControls() const { return scaleAddedControls_; }
    void SetScaleAddedControls(bool on) { scaleAddedControls_ = on; }
    bool UseDefaultFontForControls() const { return useDefaultFontForControls_; }
    void SetUseDefaultFontForControls(bool on) { useDefaultFontForControls_ = on; }

    // The running sizes of the columns.
    int ControlsPanelWidth() const { return controlsPanelWidth_; }
    int ControlsPanelHeight() const { return controlsPanelHeight_; }
    int LabelsPanelWidth() const { return labelsPanelWidth_; }
    QWidget* FirstControl() const { return firstControl_; }

    // Asked before the form closes; false keeps it open.
    std::function<void(QObject* sender, bool& canClose)> OnCloseQuery;

    QWidget* pnlMain;
    QScrollArea* MainScrollBox;
    QWidget* LabelsPanel;
    QWidget* ControlsPanel;
    QWidget* pnlOKCancel;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Arrange();
    void ScaleControl(QWidget* ctrl);

    struct Borrowed {
        QPointer<QWidget> control;
        QPointer<QWidget> ownerForm;
    };
    std::vector<Borrowed> borrowed_;
    QFont defaultFont_;
    int marginValue_ = 10;
    Qt::Alignment labelAlignment_ = Qt::AlignLeft;
    Qt::Alignment labelLayout_ = Qt::AlignVCenter;
    bool scaleAddedControls_ = false;
    bool useDefaultFontForControls_ = false;
    int controlsPanelWidth_ = 0;
    int controlsPanelHeight_;
    int labelsPanelWidth_ = 0;
    int labelsPanelHeight_ = 20;
    QWidget* firstControl_ = nullptr;
};
