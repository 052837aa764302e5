/*
 * Edits one section slot of a layout in a modal dialog. Prepare copies the slot's record into the
 * widgets, OkClick settles whether an existing footer may go, and Apply copies the widgets back
 * and has the layout add or delete the footer band. Between those calls the state lives in slot_,
 * hadFooter_ and the widgets themselves, so Prepare has to succeed before Apply runs. The layout's
 * record stays untouched until Apply, which is why Cancel needs no undo.
 */
#include "querywriter/layout/MrwEditSection.h"

#include "framework/scaling/DPIUtil.h"
#include "querywriter/layout/MrwLayout.h"
#include "querywriter/report/Report.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 73;
int At96(int value) { return value * ZoomPixelsPerInch / 96; }
}  // namespace

TfrmMrwEditSection::TfrmMrwEditSection(TMrwLayout& layout) : TMrwScaledForm(&layout), layout_(layout) {
    setWindowTitle(QStringLiteral("Edit Section"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* outer = new QHBoxLayout(this);
    auto* boxes = new QVBoxLayout;
    grpSection = new QGroupBox(QStringLiteral("Customize Section"), this);
    auto* sl = new QVBoxLayout(grpSection);
    chkPrint = new QCheckBox(QStringLiteral("Suppress Printing"), grpSection);
    chkFooter = new QCheckBox(QStringLiteral("Header has Footer"), grpSection);
    sl->addWidget(chkPrint);
    sl->addWidget(chkFooter);
    boxes->addWidget(grpSection);

    grpGroup = new QGroupBox(QStringLiteral("Customize Group"), this);
    auto* gl = new QVBoxLayout(grpGroup);
    chkNewPage = new QCheckBox(QStringLiteral("Start new page on change"), grpGroup);
    chkNewPage->setToolTip(QStringLiteral("When group value changes, start new group on a new page."));
    chkNewPageNo = new QCheckBox(QStringLiteral("Start new page number"), grpGroup);
    chkNewPageNo->setToolTip(QStringLiteral("When group changes and starts a new page, start page numbers at 1."));
    chkRepeatGroupHeader = new QCheckBox(QStringLiteral("Repeat group header on continued pages"), grpGroup);
    chkRepeatGroupHeader->setToolTip(QStringLiteral("Check to repeat group header if group continues on multiple pages"));
    auto* value = new QLabel(QStringLiteral("Group &Value"), grpGroup);
    cmbValue = new QComboBox(grpGroup);
    value->setBuddy(cmbValue);
    for (QWidget* w : std::initializer_list<QWidget*>{chkNewPage, chkNewPageNo, chkRepeatGroupHeader, value, cmbValue})
        gl->addWidget(w);
    boxes->addWidget(grpGroup);
    boxes->addStretch();
    outer->addLayout(boxes, 1);

    auto* buttons = new QVBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdOK->setDefault(true);
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp}) buttons->addWidget(b);
    buttons->addStretch();
    outer->addLayout(buttons);

    // Page numbers can restart only where a new page starts, so clearing the first box also clears
    // and disables the second. setChecked in Prepare triggers this too, whenever it changes the
    // state.
    connect(chkNewPage, &QCheckBox::toggled, this, [this](bool on) {
        chkNewPageNo->setEnabled(on);
        if (!on) chkNewPageNo->setChecked(false);
    });
    connect(cmdOK, &QPushButton::clicked, this, &TfrmMrwEditSection::OkClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { layout_.RequestHelp(kHelpContext); });
}

TfrmMrwEditSection& TfrmMrwEditSection::ForLayout(TMrwLayout& layout) {
    // The empty name matches a child of whatever name; the search stays with direct children, so
    // an editor nested deeper is not picked up.
    if (auto* kept = layout.findChild<TfrmMrwEditSection*>(QString(), Qt::FindDirectChildrenOnly)) return *kept;
    return *new TfrmMrwEditSection(layout);
}

bool TfrmMrwEditSection::Execute(TMrwLayout& layout, int slot) {
    TfrmMrwEditSection& editor = ForLayout(layout);
    if (!editor.Prepare(slot)) return false;
    if (editor.exec() != QDialog::Accepted) return false;
    editor.Apply();
    return true;
}

bool TfrmMrwEditSection::Prepare(int slot) {
    if (slot < 0 || slot > 28 || !layout_.Sections[size_t(slot)].Section) return false;
    slot_ = slot;
    const TMrwSectionRecord& record = layout_.Sections[size_t(slot)];
    chkPrint->setChecked(!record.PrintSection);
    // Detail slots carry the header mode as well, so the type has to be tested too, or a detail
    // section would be offered a footer.
    const bool header = record.ModeCode == mrwHeader && record.TypeCode != mrwDetail;
    chkFooter->setVisible(header);
    hadFooter_ = header && layout_.Sections[size_t(PartnerSection(slot))].Section != nullptr;
    chkFooter->setChecked(hadFooter_);
    // The order matters: setting this box can clear the page-number box, which is then loaded from
    // the record. The enabled state is set by hand because toggled stays silent when the box
    // already has the wanted value.
    chkNewPage->setChecked(record.NewPage);
    chkNewPageNo->setChecked(record.NewPageNo);
    chkNewPageNo->setEnabled(record.NewPage);
    chkRepeatGroupHeader->setChecked(record.RepeatGroupHeader);
    const bool groupHeader = record.TypeCode == mrwGroup && record.ModeCode == mrwHeader;
    grpGroup->setVisible(groupHeader);
    cmbValue->clear();
    if (groupHeader) {
        QStringList fields;
        layout_.LoadFields(71, fields);
        cmbValue->addItems(fields);
        // MatchFixedString ignores case, in line with how group fields are compared elsewhere.
        int at = cmbValue->findText(record.GroupField, Qt::MatchFixedString);
        if (at < 0) {
            // A field the query no longer lists stays choosable, so OK alone does not change the group.
            cmbValue->addItem(record.GroupField);
            at = cmbValue->count() - 1;
        }
        cmbValue->setCurrentIndex(at);
    }
    adjustSize();
    return true;
}

void TfrmMrwEditSection::OkClick() {
    // Answering No ticks the box again, so Apply finds it checked with hadFooter_ true and leaves
    // the footer alone.
    if (!chkFooter->isHidden() && !chkFooter->isChecked() && hadFooter_ &&
        MessageDlgOnTop(QStringLiteral("Delete section footer and all its objects?"), mtConfirmation, mbYesNo) != mrYes)
        chkFooter->setChecked(true);
    accept();
}

void TfrmMrwEditSection::Apply() {
    if (slot_ < 0 || !layout_.Sections[size_t(slot_)].Section) return;
    TMrwSectionRecord& record = layout_.Sections[size_t(slot_)];
    // The boxes of a hidden group panel still hold what Prepare loaded, so writing them back
    // leaves those settings as they were.
    record.PrintSection = !chkPrint->isChecked();
    record.NewPage = chkNewPage->isChecked();
    record.NewPageNo = chkNewPageNo->isChecked();
    record.RepeatGroupHeader = chkRepeatGroupHeader->isChecked();
    const int partner = PartnerSection(slot_);
    // isHidden reports only an explicit hide. The dialog is already closed when Execute gets here,
    // so isVisible would be false for each box.
    if (!chkFooter->isHidden()) {
        // The footer is added under the header's present field, by which AddSection pairs the two;
        // a new field is applied to both further down. Deletion passes false because OkClick has
        // already asked.
        if (chkFooter->isChecked() && !hadFooter_)
            layout_.AddSection(record.TypeCode, mrwFooter, record.GroupField, At96(50));
        else if (!chkFooter->isChecked() && hadFooter_)
            layout_.DeleteSection(partner, false);
    }
    if (!grpGroup->isHidden() && cmbValue->currentText().compare(record.GroupField, Qt::CaseInsensitive) != 0) {
        record.GroupField = cmbValue->currentText();
        // Header and footer of a group must name the same field. The band is tested because
        // AddSection can refuse and leave the partner slot empty.
        if (chkFooter->isChecked() && layout_.Sections[size_t(partner)].Section)
            layout_.Sections[size_t(partner)].GroupField = record.GroupField;
    }
    layout_.ModifyReport();
}

void TfrmMrwEditSection::keyPressEvent(QKeyEvent* event) {
    // F1 opens the same topic as the Help button and is not passed on to the base form.
    if (event->key() == Qt::Key_F1) {
        layout_.RequestHelp(kHelpContext);
        return;
    }
    TMrwScaledForm::keyPressEvent(event);
}
