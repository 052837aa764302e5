#pragma once
// The phone edits of the member, employer and contact screens.
//
// - TtvnDBPhoneMaskEdit, bound to one text field, builds its picture mask and hint from the area-code
//   mode and the default area code, fills in the area code as the person starts typing, and can dial.
// - TtvnDBPhoneEdit keeps a number in four part fields (area code, prefix, body, extension) and,
//   optionally, a formatted copy in a display field of another source.
//
// Both build nothing before loading has finished (Loaded(), or the first show): a screen sets its
// properties first. The application shell applies the office's phone options ("AreaCodeMode",
// "DefaultAreaCode", "DialingEnabled", the modes as the ordinals below) to the properties.
#include "components/ComponentsExport.h"
#include "components/edits/DBPictureEdit.h"
#include "components/edits/PhoneDialer.h"
#include "framework/periods/PeriodFieldLink.h"

#include <QMenu>

#include <QPointer>
#include <memory>


enum TtvnAreaCodeMode { amManualRequired, amAutoDefault, amOptionalDefault, amNone };

// The dial item of a phone edit's popup menu and the dialler behind it; both exist only while
// dialling is on.
class OSTRIVO_COMPONENTS_EXPORT TPhoneDialSupport {
public:
    explicit TPhoneDialSupport(QWidget* edit) : edit_(edit) {}
    ~TPhoneDialSupport();
    // `number` gives the number to dial when the item is chosen.
    void SetEnabled(bool enabled, std::function<QString()> number);
    bool Enabled() const { return menu_ != nullptr; }
    QMenu* Menu() const { return menu_; }
    TPhoneDialer* Dialer() const { return dialer_.get(); }

private:
    QWidget* edit_;
    QPointer<QMenu> menu_;
    std::unique_ptr<TPhoneDialer> dialer_;
    QMetaObject::Connection popupConnection_;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnDBPhoneMaskEdit : public TDBPictureEdit {
    Q_OBJECT
public:
    explicit TtvnDBPhoneMaskEdit(QWidget* parent = nullptr);
    ~TtvnDBPhoneMaskEdit() override;

    TtvnAreaCodeMode AreaCodeMode() const { return areaCodeMode_; }
    void SetAreaCodeMode(TtvnAreaCodeMode mode);
    const QString& DefaultAreaCode() const { return defaultAreaCode_; }
    void SetDefaultAreaCode(const QString& areaCode);
    bool UseExtension() const { return useExtension_; }
    void SetUseExtension(bool use);
    bool DialingEnabled() const { return dial_.Enabled(); }
    void SetDialingEnabled(bool enabled);
    // Off, the edit keeps the picture its screen gave it and types as a plain masked edit.
    bool AutoMaskEnabled() const { return autoMaskEnabled_; }
    void SetAutoMaskEnabled(bool enabled) { autoMaskEnabled_ = enabled; }

    // Loading has finished: the edit remembers its screen's picture and builds mask and hint.
    void Loaded();
    bool IsLoaded() const { return loaded_; }
    // The picture the screen gave before loading finished.
    const QString& DesignPicture() const { return designPicture_; }
    int ExtensionLength() const { return extensionLength_; }
    // The popup menu with "Dial this number" (none while dialling is off).
    QMenu* DialMenu() const { return dial_.Menu(); }
    // Dials the field's text, as the popup item does.
    void DialNumber();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void FieldBindingChanged() override;
    // A number stored in another form ("720-555-0188") shows in the edit's own ("(720) 555-0188").
    QString ShownText(const QString& stored) const override;

private:
    void BuildMask();
    // Puts `newText` in the edit as typed, caret at `caret`.
    void TypeReplacement(const QString& newText, int caret);

    TtvnAreaCodeMode areaCodeMode_ = amManualRequired;
    QString defaultAreaCode_;
    bool useExtension_ = false;
    bool autoMaskEnabled_ = true;
    bool loaded_ = false;
    QString designPicture_;
    int extensionLength_ = 0;
    TPhoneDialSupport dial_{this};
};

class OSTRIVO_COMPONENTS_EXPORT TtvnDBPhoneEdit : public TPictureMaskEdit {
    Q_OBJECT
public:
    explicit TtvnDBPhoneEdit(QWidget* parent = nullptr);
    ~TtvnDBPhoneEdit() override;

    TDataSource* DataSource() const { return areaLink_.DataSource(); }
    // Binds the four part links.
    void SetDataSource(TDataSource* source);
    TDataSource* DisplayDataSource() const { return displayLink_.DataSource(); }
    void SetDisplayDataSource(TDataSource* source);
    const QString& DataFieldAreaCode() const { return areaLink_.FieldName(); }
    void SetDataFieldAreaCode(const QString& name) { areaLink_.SetFieldName(name); }
    const QString& DataFieldPrefix() const { return prefixLink_.FieldName(); }
    void SetDataFieldPrefix(const QString& name) { prefixLink_.SetFieldName(name); }
    const QString& DataFieldBody() const { return bodyLink_.FieldName(); }
    void SetDataFieldBody(const QString& name) { bodyLink_.SetFieldName(name); }
    const QString& DataFieldExtension() const { return extensionLink_.FieldName(); }
    void SetDataFieldExtension(const QString& name);
    const QString& DataFieldDisplay() const { return displayLink_.FieldName(); }
    void SetDataFieldDisplay(const QString& name) { displayLink_.SetFieldName(name); }
    // Reads the display field's name; setting it only stores a name, binding nothing.
    QString DataField() const { return displayLink_.FieldName(); }
    void SetDataField(const QString& name) { storedDataField_ = name; }

    TtvnAreaCodeMode AreaCodeMode() const { return areaCodeMode_; }
    void SetAreaCodeMode(TtvnAreaCodeMode mode);
    // Only the first three characters are kept.
    const QString& DefaultAreaCode() const { return defaultAreaCode_; }
    void SetDefaultAreaCode(const QString& areaCode) { defaultAreaCode_ = areaCode.left(3); }
    bool UseExtension() const { return useExtension_; }
    void SetUseExtension(bool use);
    bool DialingEnabled() const { return dial_.Enabled(); }
    void SetDialingEnabled(bool enabled);

    void Loaded();
    const QString& InsertMask() const { return insertMask_; }
    const QString& EditMask() const { return editMask_; }
    QString AreaCode() const { return areaCode_; }
    QString Prefix() const { return prefix_; }
    QString Body() const { return body_; }
    QString Extension() const { return extension_; }
    // "(area) prefix-body", with " x" and the extension when extensions are used.
    const QString& DisplayText() const { return displayText_; }
    QMenu* DialMenu() const { return dial_.Menu(); }
    void DialNumber();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMasks();
    void BuildHint();
    void ChooseMask();
    bool UsingInsertMask() const;
    void PartChanged(TPeriodFieldLink& link, QString& part);
    void RebuildText();
    void ReadText();
    void ApplyDefaultAreaCode();
    void WriteParts();
    int ExtensionFieldSize(bool forHint) const;
    // The parts' places and the extension field's size bound the text.
    void UpdateLengthLimit();
    TPeriodFieldLink* PartLinks(int i);

    TPeriodFieldLink areaLink_, prefixLink_, bodyLink_, extensionLink_, displayLink_;
    QString storedDataField_;
    QString areaCode_, prefix_, body_, extension_, displayText_;
    TtvnAreaCodeMode areaCodeMode_ = amManualRequired;
    QString defaultAreaCode_;
    bool useExtension_ = false;
    QString insertMask_, editMask_;
    bool updating_ = false;
    bool loaded_ = false;
    bool modeFromDescription_ = false;
    QString designHint_;
    TPhoneDialSupport dial_{this};
};
