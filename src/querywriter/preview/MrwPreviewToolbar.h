#pragma once
// The toolbar of a report preview: open, archive and print, the four page buttons with the page label,
// the zoom box, and a Cancel button that replaces them while a print job runs.
#include "querywriter/QuerywriterExport.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QToolButton;
class QPushButton;
class QFrame;
class TmrwPreview;

class OSTRIVO_QUERYWRITER_EXPORT TmrwPreviewToolbar : public QWidget {
    Q_OBJECT
public:
    explicit TmrwPreviewToolbar(QWidget* parent = nullptr);

    TmrwPreview* Preview() const { return preview_; }
    // Detaches the old preview, attaches the new one; the toolbar is enabled only with a preview.
    void SetPreview(TmrwPreview* preview);
    bool EnableOpen() const { return enableOpen_; }
    void SetEnableOpen(bool enable);
    bool EnableSave() const { return enableSave_; }
    void SetEnableSave(bool enable);
    bool EnablePrint() const { return enablePrint_; }
    void SetEnablePrint(bool enable);
    bool ShowPrintSetupDialog = true;
    std::function<void()> OnOpen;
    std::function<void()> OnSave;

    // Called by the preview.
    void SetPageText(const QString& text);
    void SetZoomIndex(int index);

    QLabel* labPage;
    QComboBox* cmbZoom;
    QToolButton* btnOpen;
    QToolButton* btnSave;
    QToolButton* btnPrint;
    QToolButton* btnFirst;
    QToolButton* btnPrevious;
    QToolButton* btnNext;
    QToolButton* btnLast;
    QPushButton* btnCancel;
    QLabel* labZoom;

private:
    QFrame* bevel_;
    QFrame* line_;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceFileButtons();
    void SetBusy(bool busy);
    void Print();
    void Run(const std::function<void()>& action);

    QPointer<TmrwPreview> preview_;
    bool enableOpen_ = true;
    bool enableSave_ = true;
    bool enablePrint_ = true;
    bool settingZoom_ = false;
};
