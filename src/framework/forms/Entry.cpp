/*
 * Takes an entry screen through its creation, its shows and its close. RunCreationSteps loads the
 * form and then fills in its captions; a show started by the program calls FinishCreation first,
 * then DoShow for rights and FormShow for scaling, size and hints. AlreadyScaled and
 * fAlreadySecured outlive a show, so a form hidden and shown again skips that one-time work. On
 * closing, CloseQuery must agree before FormClose runs, and the action FormClose leaves behind
 * decides whether the window stays, hides, minimizes or is freed.
 */
#include "framework/forms/Entry.h"

#include "framework/scaling/DPIUtil.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/forms/EntryFormSecurity.h"
#include "framework/forms/FormHintSetup.h"
#include "framework/registry/Formutil.h"
#include "framework/genutil/tvnLibUtils.h"
#include "platform/data/Field.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QShowEvent>

namespace {
constexpr unsigned kKeepDesignedCaptionBit = 8;
constexpr unsigned kFieldLabelOnlyFromMarkedFieldBit = 10;

// The field's display label, unless the control asks for marked fields only and this one is not. A
// field without a label of its own would only give its raw name ("LAST_NAME"): the designed caption
// stays then.
bool CaptionFromField(const QObject* control, const TField* field, QString& caption) {
    if (!field || field->DisplayLabel() == field->FieldName())
        return false;
    // The field's Tag counts only when the control itself has bit 10; otherwise a display label
    // that differs from the field name is enough.
    if (ComponentTagBitIsSet(control, kFieldLabelOnlyFromMarkedFieldBit) &&
        (field->Tag() & TagBitValue(kFieldLabelOnlyFromMarkedFieldBit)) == 0)
        return false;
    caption = field->DisplayLabel();
    return true;
}

// Compares the exact class name, ignoring case, so a subclass that declares its own meta-object
// under another name does not match and keeps its caption.
bool IsDataCheckBoxClass(const QObject* component) {
    const QString name = QString::fromLatin1(component->metaObject()->className());
    return name.compare(QLatin1String("TDBCheckBox"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("TwwDBCheckBox"), Qt::CaseInsensitive) == 0;
}
}  // namespace

// With an owner, Qt::Window keeps the form a separate window instead of embedding it in the owner;
// the owner still deletes it as its child.
TEntryForm::TEntryForm(QWidget* owner) : QWidget(owner, owner ? Qt::Window : Qt::WindowFlags()) {
    fCancelFormSizing = false;
    UseTVNDefaults = true;
    HintType = htDefault;
    HintImage = hiNone;
    QFont designFont(QStringLiteral("Segoe UI"));
    designFont.setPointSize(9);
    setFont(designFont);
    resize(644, 465);
    setWindowTitle(QStringLiteral("EntryForm"));
}

TEntryForm::~TEntryForm() {
    FormDestroy(this);
}

// Null and repeated sources are ignored. The list holds plain pointers and does not own them.
void TEntryForm::AddDataSource(TDataSource* source) {
    if (source && !dataSources_.contains(source))
        dataSources_.append(source);
}

void TEntryForm::RunCreationSteps() {
    Loaded();
    FormCreate(this);
    AfterCreate(this);
}

void TEntryForm::Loaded() {
    ConsumeSkipHeightWidthRequest(this);
    MaximizeMDIChildAsSaved(this, fCancelFormSizing);
    // A form is made invisible once its layout is read; one being shown right now stays as it is.
    if (isVisible() && !showing_)
        hide();
    AfterLoad(this);
}

void TEntryForm::FormCreate(QObject* /*sender*/) {
    // Clears whatever a constructor put here. DoShow reads the flag at the first show, so a
    // descendant has to set it after this step and before that show.
    AllDatasetsReadOnly = false;
}

void TEntryForm::FormDestroy(QObject* /*sender*/) {}

void TEntryForm::AfterCreate(QObject* sender) {
    if (!CancelAssignCaptions)
        AssignCaptions(sender);
    if (auto* form = qobject_cast<TEntryForm*>(sender))
        form->FormCreated(sender);
    // Comes after FormCreated, so a value assigned in a FormCreated override is replaced by true.
    VerifyUnposted = true;
}

void TEntryForm::AssignCaptions(QObject* sender) {
    auto* form = qobject_cast<QWidget*>(sender);
    if (!form)
        return;
    for (QObject* component : form->findChildren<QObject*>()) {
        const QString className = QString::fromLatin1(component->metaObject()->className());
        if (auto* label = qobject_cast<QLabel*>(component); label && className.contains(QLatin1String("Label"))) {
            // Bit 8 skips the whole label here, including the hiding below;
            // HideLabelsOfHiddenControls makes no such exception.
            if (ComponentTagBitIsSet(label, kKeepDesignedCaptionBit))
                continue;
            QWidget* focusControl = label->buddy();
            if (!focusControl)
                continue;
            // isHidden reports an explicit hide. isVisible would not do: before the form is shown
            // it is false for every child.
            if (focusControl->isHidden()) {
                label->setVisible(false);
                continue;
            }
            TDataBinding binding;
            if (!ReadDataBinding(focusControl, binding))
                continue;
            QString caption;
            if (CaptionFromField(label, binding.Field(), caption))
                label->setText(caption);
        } else if (IsDataCheckBoxClass(component)) {
            auto* box = qobject_cast<QAbstractButton*>(component);
            if (!box || ComponentTagBitIsSet(box, kKeepDesignedCaptionBit))
                continue;
            TDataBinding binding;
            if (!ReadDataBinding(box, binding))
                continue;
            QString caption;
            if (CaptionFromField(box, binding.Field(), caption))
                box->setText(caption);
        }
    }
}

void TEntryForm::AfterLoad(QObject* sender) {
    auto* form = qobject_cast<QWidget*>(sender);
    // "EntryForm" is the title the constructor gives, so hints are turned on only once the form
    // has a title of its own. DoShow repeats the check for titles set after loading.
    if (form && form->windowTitle() != QLatin1String("EntryForm"))
        form->setProperty("ShowHint", true);
}

void TEntryForm::FormCreated(QObject* /*sender*/) {}

void TEntryForm::ScaleForm() {
    // Both conditions are needed: with UseSpecialScaling on but the application font at the design
    // size, the form still takes the screen scaling.
    if (UseSpecialScaling && SpecialScalingAppliesThisTime())
        ScaleFormToZoom(this);
    else
        ScaleFormForScreen(this);
}

bool TEntryForm::AllowClose() {
    return true;
}

void TEntryForm::GetFormRecord(const QString& /*action*/, const QStringList& /*valueList*/) {}

bool TEntryForm::SpecialScalingAppliesThisTime() const {
    return ZoomPixelsPerInch == 96 && AppFontSize != DesignFontSize;
}

void TEntryForm::DeleteComponent(QObject* /*component*/) {}
bool TEntryForm::CheckForColumnSave(TEntryForm* /*entryForm*/) { return false; }
bool TEntryForm::CheckGridModified(QObject* /*sender*/) { return false; }
void TEntryForm::SetupGridFields(QObject* /*sender*/) {}
void TEntryForm::RefreshDataSets(TEntryForm* /*entryForm*/) {}
void TEntryForm::OpenDataSets(QWidget* /*form*/) {}

void TEntryForm::DoShow() {
    AfterLoad(this);
    // The rights run once per form object, so changing AllDatasetsReadOnly after the first show
    // has no effect here.
    if (!fAlreadySecured) {
        ApplyEntryFormSecurity(this, false, AllDatasetsReadOnly);
        fAlreadySecured = true;
        // The captions were given before the rights ran: a label beside a control that a right
        // hid goes with it.
        HideLabelsOfHiddenControls();
    }
}

void TEntryForm::HideLabelsOfHiddenControls() {
    for (QLabel* label : findChildren<QLabel*>()) {
        QWidget* focusControl = label->buddy();
        if (focusControl && focusControl->isHidden() && !label->isHidden())
            label->setVisible(false);
    }
}

void TEntryForm::FormShow(QObject* /*sender*/) {
    // A border that cannot be resized also rules out restoring a saved size, and the flag stays
    // set for later shows.
    if (!HasSizeableBorder(FormWindow(this)))
        fCancelFormSizing = true;
    if (!AlreadyScaled) {
        TFormUtility* registry = FormUtility();
        if (registry)
            registry->SetFormTag(this);
        pixelsPerInch_ = 96;
        AlreadyScaled = true;
        ScaleForm();
        // Must follow ScaleForm: the saved size is then applied to the scaled form and not scaled
        // again. A maximized form keeps its state.
        if (registry && !IsFormMaximized(this) && !fCancelFormSizing)
            registry->SetFormSizeAndPos(this);
    }
    ApplyHints();
}

void TEntryForm::ApplyHints() {
    const TFormHintSettings own{HintType, HintImage, Delay, HideAfter};
    const TFormHintSettings hints = EffectiveHintSettings(UseTVNDefaults, own);
    SetupFormControlHints(this, hints.hintType, hints.hintImage, hints.delay, hints.hideAfter);
}

bool TEntryForm::CloseQuery() {
    // Without a registry nothing objects and the close goes ahead.
    if (TFormUtility* registry = FormUtility())
        return registry->OkToClose(this);
    return true;
}

void TEntryForm::FormClose(QObject* /*sender*/, TCloseAction& action) {
    if (!AllowClose()) {
        action = caNone;
        return;
    }
    // An MDI child arrives with caMinimize and leaves with caFree; other forms arrive with caHide
    // and keep it unless an override changes the action.
    if (action != caHide)
        action = caFree;
}

void TEntryForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored, and must not rerun the show steps.
    if (event->spontaneous())
        return;
    // Tells Loaded, should FinishCreation run it now, not to hide the form that is just being
    // shown.
    showing_ = true;
    FinishCreation();
    showing_ = false;
    DoShow();
    FormShow(this);
}

void TEntryForm::closeEvent(QCloseEvent* event) {
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    TCloseAction action = IsMDIChildForm(this) ? caMinimize : caHide;
    FormClose(this, action);
    switch (action) {
    case caNone:
        event->ignore();
        break;
    case caHide:
        event->accept();
        break;
    // Reached only when an override of FormClose leaves this action, since the base version turns
    // it into caFree.
    case caMinimize:
        event->ignore();
        FormWindow(this)->showMinimized();
        break;
    case caFree:
        event->accept();
        FreeForm(this);
        break;
    }
}
