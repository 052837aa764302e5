#pragma once
// The base of most of the program's dialogs: a scaled library form that also restores its saved
// size and position through the form registry at its first show, stores them when it closes and
// sets up its control hints. A dialog with a fixed border neither restores nor stores a size.
#include "framework/FrameworkExport.h"
#include "db/datasets/tvnHintTypes.h"
#include "framework/forms/FormStyle.h"
#include "framework/forms/tvnScaledLibraryForm.h"

class OSTRIVO_FRAMEWORK_EXPORT TScaledForm : public TScaledLibraryForm, public TFormCreationSteps {
    Q_OBJECT
    Q_PROPERTY(bool DontShowModal MEMBER DontShowModal)
    Q_PROPERTY(bool UseTVNDefaults MEMBER UseTVNDefaults)
    Q_PROPERTY(int Delay MEMBER Delay)
    Q_PROPERTY(int HideAfter MEMBER HideAfter)
    Q_PROPERTY(bool CancelFormSizing MEMBER fCancelFormSizing)
public:
    explicit TScaledForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // When true, ShowModal answers 0 at once without showing the form.
    bool DontShowModal = false;
    bool UseTVNDefaults = true;
    TtvnHintType HintType = htDefault;
    TtvnHintImage HintImage = hiNone;
    int Delay = 0;
    int HideAfter = 0;
    // When true the saved size and position are neither applied nor saved.
    bool fCancelFormSizing = false;
    // The form was made while the registry's request to skip saved heights and widths was pending:
    // its first show keeps the designed size.
    bool TempCancelFormSizing = false;
    bool AlreadySized() const { return fAlreadySized; }

    // 0 without showing when DontShowModal is set, else the modal show's result.
    virtual int ShowModal();
    void done(int result) override;

protected:
    // Loaded, then FormCreate, once the most derived constructor has run.
    void RunCreationSteps() override;
    virtual void Loaded();
    virtual void FormCreate(QObject* sender);
    void FormShow() override;
    // Stores the size and position unless sizing is cancelled.
    virtual void FormClose();

    bool fAlreadySized = false;

private:
    bool closing_ = false;
    bool showing_ = false;
};
