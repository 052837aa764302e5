#pragma once
// A data-aware edit with an ellipsis button that runs the screen's own chooser (file names,
// employers, job classes, members and the like). The button, or Alt+Enter in the edit, raises
// OnButtonClick with the edit as sender.
#include "components/ComponentsExport.h"
#include "components/edits/DBPictureEdit.h"

#include <functional>

class QToolButton;

class OSTRIVO_COMPONENTS_EXPORT TtvnCustomEdit : public TDBPictureEdit {
    Q_OBJECT
public:
    explicit TtvnCustomEdit(QWidget* parent = nullptr);

    std::function<void(QObject* sender)> OnButtonClick;
    QToolButton* Button() const { return button_; }

protected:
    // Also read-only for typing over a self-writing SQL data set that does not allow updates.
    bool IsReadOnlyForInput() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ButtonClick();
    QToolButton* button_;
};
