#pragma once
// The ZIP edit of the address screens: one edit over a postal-code field and a ZIP+4 field, for US ZIP
// codes, Canadian postal codes or both. The application shell applies the office's options
// "PostalCodeMode" and "PlusFourMode" (the ordinals below) to the properties.
#include "components/ComponentsExport.h"
#include "components/edits/PictureMaskEdit.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/periods/PeriodFieldLink.h"
#include "platform/data/DataSet.h"

enum TtvnPostalCodeMode { pmUSA, pmCanada, pmUSACanada };
enum TtvnPlusFourMode { pfRequired, pfNone, pfOptional };

class OSTRIVO_COMPONENTS_EXPORT TtvnDBPostalEdit : public TPictureMaskEdit {
    Q_OBJECT
    // The postal-code field is the one the edit stands for (labels, rights).
    Q_PROPERTY(QString DataField READ DataFieldPostalCode)
    Q_PROPERTY(TDataSource* DataSource READ DataSource)
public:
    explicit TtvnDBPostalEdit(QWidget* parent = nullptr);
    ~TtvnDBPostalEdit() override;

    TDataSource* DataSource() const { return postalLink_.DataSource(); }
    // Binds both links.
    void SetDataSource(TDataSource* source);
    const QString& DataFieldPostalCode() const { return postalLink_.FieldName(); }
    void SetDataFieldPostalCode(const QString& name) { postalLink_.SetFieldName(name); }
    const QString& DataFieldPlusFour() const { return plusFourLink_.FieldName(); }
    void SetDataFieldPlusFour(const QString& name) { plusFourLink_.SetFieldName(name); }

    TtvnPostalCodeMode PostalCodeMode() const { return postalCodeMode_; }
    void SetPostalCodeMode(TtvnPostalCodeMode mode);
    TtvnPlusFourMode PlusFourMode() const { return plusFourMode_; }
    void SetPlusFourMode(TtvnPlusFourMode mode);

    QString PostalCode() const { return postalCode_; }
    QString PlusFour() const { return plusFour_; }
    // The picture of a mode pair.
    static QString MaskFor(TtvnPostalCodeMode postalMode, TtvnPlusFourMode plusFourMode);
    // Writes the typed parts to the fields (what leaving the edit does).
    void WriteParts();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool UsesPlusFour() const { return plusFourMode_ == pfRequired || plusFourMode_ == pfOptional; }
    void PartChanged(TPeriodFieldLink& link, QString& part);
    void RebuildText();
    void ShowParts();
    // The fields' sizes bound the text: the postal code, and the dash and plus-four where used.
    void UpdateLengthLimit();
    void ReadText();
    void InstallBeforePost();
    void RemoveBeforePost();

    TPeriodFieldLink postalLink_, plusFourLink_;
    QString postalCode_, plusFour_;
    TtvnPostalCodeMode postalCodeMode_ = pmUSA;
    TtvnPlusFourMode plusFourMode_ = pfOptional;
    bool updating_ = false;
    // The data set whose before-post handler this edit replaced, and that handler.
    TDataSet* hookedDataSet_ = nullptr;
    TDataSetNotifyEvent previousBeforePost_;
    bool beforePostInstalled_ = false;
};
