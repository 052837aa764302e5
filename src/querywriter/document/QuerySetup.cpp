/*
 * Runs the page setup dialog on a plain set of values. An adapter presents those values to the
 * form as a setup document: it copies them in when built, lets the form work on the copy, and
 * writes the copy back when Save is called. Because Save is reached only after the dialog is
 * accepted, cancelling leaves the caller's values as they were.
 */
#include "querywriter/document/QuerySetup.h"

#include "querywriter/dialogs/MpqSetupForm.h"

namespace {

// The setup's face of a query document: its page and the distinct flag of its first step.
class TQuerySetupDocument : public IMpqSetupDocument {
public:
    // The values are held by reference for Save and must outlive this object; the help callback is
    // copied.
    TQuerySetupDocument(TQuerySetupValues& values, const std::function<void(int)>& help) : values_(values), help_(help) {
        page_.PageHeight = values.PageHeight;
        page_.PageWidth = values.PageWidth;
        page_.MarginTop = values.MarginTop;
        page_.MarginBottom = values.MarginBottom;
        page_.MarginLeft = values.MarginLeft;
        page_.MarginRight = values.MarginRight;
        page_.PageSize = values.PageSize;
        page_.PageOrientation = values.PageOrientation;
        page_.TitleCaption = values.TitleCaption;
        page_.HeaderCaption = values.HeaderCaption;
        page_.FooterCaption = values.FooterCaption;
        page_.TitleFont = values.TitleFont;
        page_.HeaderFont = values.HeaderFont;
        page_.FooterFont = values.FooterFont;
        page_.RecordFont = values.RecordFont;
        distinct_ = values.Distinct;
    }
    // Mirrors the constructor field by field. A setting added to one side needs its line on the
    // other, or it is shown but lost, or overwritten with a default.
    void Save() {
        values_.PageHeight = page_.PageHeight;
        values_.PageWidth = page_.PageWidth;
        values_.MarginTop = page_.MarginTop;
        values_.MarginBottom = page_.MarginBottom;
        values_.MarginLeft = page_.MarginLeft;
        values_.MarginRight = page_.MarginRight;
        values_.PageSize = page_.PageSize;
        values_.PageOrientation = page_.PageOrientation;
        values_.TitleCaption = page_.TitleCaption;
        values_.HeaderCaption = page_.HeaderCaption;
        values_.FooterCaption = page_.FooterCaption;
        values_.TitleFont = page_.TitleFont;
        values_.HeaderFont = page_.HeaderFont;
        values_.FooterFont = page_.FooterFont;
        values_.RecordFont = page_.RecordFont;
        values_.Distinct = distinct_;
    }
    bool IsReport() const override { return false; }
    TMpqPageSettings& Page() override { return page_; }
    // The interface asks for label settings; a query has none to offer, so this default set is
    // handed out and Save ignores it.
    TMpqLabelSettings& Labels() override { return labels_; }
    bool Distinct() const override { return distinct_; }
    void SetDistinct(bool distinct) override { distinct_ = distinct; }
    // The callback may be empty, in which case a help request does nothing. The second argument is
    // not used.
    void ShowHelp(int topic, bool) override {
        if (help_)
            help_(topic);
    }

private:
    TQuerySetupValues& values_;
    std::function<void(int)> help_;
    TMpqPageSettings page_;
    TMpqLabelSettings labels_;
    bool distinct_ = false;
};

}  // namespace

bool RunQuerySetup(TQuerySetupValues& values, const std::function<void(int topic)>& help) {
    // Declared before the form, which holds a pointer to it, so that the form is destroyed first.
    TQuerySetupDocument document(values, help);
    TfrmMpqSetup form;
    form.PowerQuery = &document;
    form.LoadValues();
    form.HideReportParts();
    if (form.exec() != QDialog::Accepted)
        return false;
    // The form's choices must reach the document before Save copies the document into the caller's
    // values; swapped, the old settings would be written back.
    form.SaveValues();
    document.Save();
    return true;
}
