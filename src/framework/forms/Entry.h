#pragma once
// The base of every entry screen. At its first show it scales once, restores its saved size and
// position through the form registry and applies the logged-in role's rights once; when it is made
// it labels its controls from the display labels of the fields they show; when it closes it asks
// AllowClose and the registry (which posts pending edits and saves the size) and is then freed
// unless a descendant asks to hide it.
//
// A label takes its caption from the field of its buddy (its focus control); a check box whose class
// is TDBCheckBox or TwwDBCheckBox from its own field. Bit 8 of a control's Tag keeps its designed
// caption; a label with bit 10 set takes only the label of a field whose Tag also has bit 10.
#include "framework/FrameworkExport.h"
#include "db/datasets/tvnHintTypes.h"
#include "framework/forms/FormStyle.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class TDataSource;

class OSTRIVO_FRAMEWORK_EXPORT TEntryForm : public QWidget, public TFormCreationSteps {
    Q_OBJECT
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool VerifyUnposted MEMBER VerifyUnposted)
    Q_PROPERTY(bool CancelAssignCaptions MEMBER CancelAssignCaptions)
    Q_PROPERTY(bool CancelFormSizing READ CancelFormSizing WRITE SetCancelFormSizing)
    Q_PROPERTY(bool UseSpecialScaling MEMBER UseSpecialScaling)
    Q_PROPERTY(bool AllDatasetsReadOnly MEMBER AllDatasetsReadOnly)
    Q_PROPERTY(bool UseTVNDefaults MEMBER UseTVNDefaults)
    Q_PROPERTY(int Delay MEMBER Delay)
    Q_PROPERTY(int HideAfter MEMBER HideAfter)
public:
    explicit TEntryForm(QWidget* owner = nullptr);
    ~TEntryForm() override;

    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
    int Tag() const { return tag_; }
    void SetTag(int value) { tag_ = value; }
    bool CancelFormSizing() const { return fCancelFormSizing; }
    void SetCancelFormSizing(bool value) { fCancelFormSizing = value; }

    // Names kept by descendants for their own use.
    QStringList HiddenControlList;
    bool VerifyUnposted = true;
    bool CancelAssignCaptions = false;
    bool UseSpecialScaling = false;
    bool AllDatasetsReadOnly = false;
    bool UseTVNDefaults = true;
    TtvnHintType HintType = htDefault;
    TtvnHintImage HintImage = hiNone;
    int Delay = 0;
    int HideAfter = 0;
    // Set at the first show. A creator that sets it before makes the form skip scaling and the
    // size restore.
    bool AlreadyScaled = false;
    bool AlreadySecured() const { return fAlreadySecured; }

    // The data sources of the form: the registry posts their pending edits before the form closes.
    void AddDataSource(TDataSource* source);
    const QList<TDataSource*>& DataSources() const { return dataSources_; }

    void AfterCreate(QObject* sender);
    void AssignCaptions(QObject* sender);
    void AfterLoad(QObject* sender);

    // --- the virtual operations of every entry screen
    virtual void FormCreated(QObject* sender);
    virtual void ScaleForm();
    virtual bool AllowClose();
    virtual void GetFormRecord(const QString& action, const QStringList& valueList);
    virtual bool SpecialScalingAppliesThisTime() const;
    // Offered to descendants; nothing or false here.
    virtual void DeleteComponent(QObject* component);
    virtual bool CheckForColumnSave(TEntryForm* entryForm);
    virtual bool CheckGridModified(QObject* sender);
    virtual void SetupGridFields(QObject* sender);
    virtual void RefreshDataSets(TEntryForm* entryForm);
    virtual void OpenDataSets(QWidget* form);

protected:
    // Loaded, FormCreate and AfterCreate, once the most derived constructor has run.
    void RunCreationSteps() override;
    virtual void Loaded();
    virtual void FormCreate(QObject* sender);
    virtual void FormDestroy(QObject* sender);
    // Every show: AfterLoad; the first time also the role's rights.
    virtual void DoShow();
    virtual void FormShow(QObject* sender);
    // The close query: the registry's OkToClose decides.
    virtual bool CloseQuery();
    // Refuses the close (caNone, the silent abort) when AllowClose says no; otherwise any action
    // but hiding becomes freeing.
    virtual void FormClose(QObject* sender, TCloseAction& action);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    bool fCancelFormSizing = false;
    bool fAlreadySecured = false;

private:
    void ApplyHints();
    void HideLabelsOfHiddenControls();

    int pixelsPerInch_ = 96;
    int tag_ = 0;
    bool showing_ = false;
    QList<TDataSource*> dataSources_;
};
