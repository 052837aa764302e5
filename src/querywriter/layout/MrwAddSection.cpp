/*
 * A four-page wizard that adds sections to a report layout. The person ticks section kinds, gives
 * a number of details and picks group fields where those pages apply, then confirms a summary.
 * Nothing in the layout changes before Finish, which passes the choices to AddSection one by one.
 * The form is kept and reused per layout, so Execute and FormShow together reset its lists, counts
 * and checks for each run. Page changes go through the stack's currentChanged signal, which drives
 * the caption, texts and buttons.
 */
#include "querywriter/layout/MrwAddSection.h"

#include "framework/scaling/DPIUtil.h"
#include "querywriter/controls/MpqSpinEdit.h"
#include "querywriter/layout/MrwLayout.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// These limits match the slot ranges counted in FormShow: ten group slots, 2 to 11, and five
// detail slots, 12 to 16. The messages and page texts spell the numbers out, so they have to
// change along with them.
constexpr int kMaxGroups = 10;
constexpr int kMaxDetails = 5;
constexpr int kHelpContext = 74;
// These are the stack's indexes, so they follow the order in which the constructor adds the pages;
// the captions in PageChanged use the same order.
enum { pageSections, pageDetail, pageFields, pageFinish };

// Scales a size given for 96 pixels per inch to the current zoom, in integers: 100 at 144 becomes
// 14400 / 96 = 150. Multiplying first keeps the fraction from being lost early.
int At96(int value) { return value * ZoomPixelsPerInch / 96; }
// Zero takes the plural too, as in "0 Groups".
QString Plural(int count) { return count == 1 ? QString() : QStringLiteral("s"); }
void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

// The page title down the left side, written from the bottom up.
class TCaptionBox : public QWidget {
public:
    TCaptionBox(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) { setFixedWidth(48); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(27);
        p.setFont(font);
        p.setPen(QColor(0, 0, 128));
        // The origin moves to the bottom of the box before the turn, so that after the -90 degrees
        // the text drawn at 0, 0 runs upwards from there.
        p.translate(width() / 2 + 10, height() - 8);
        p.rotate(-90);
        p.drawText(0, 0, caption_);
    }

private:
    // A reference on purpose: PageChanged assigns a new text to IconCaption and calls update, and
    // the next paint shows it. The string passed in must outlive the box, so a temporary would not
    // do.
    const QString& caption_;
};

QLabel* Maroon(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #800000;"));
    return label;
}
QLabel* Plain(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    label->setFont(font);
    return label;
}
// The disabled style greys the box whatever its own colour, which is what the note about gray
// sections on the first page refers to.
QCheckBox* SectionBox(const QString& text, const char* colour, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setStyleSheet(QStringLiteral("QCheckBox { color: white; background: %1; padding: 2px 6px; }"
                                      "QCheckBox:disabled { background: #c0c0c0; color: #808080; }")
                           .arg(QLatin1String(colour)));
    return box;
}
}  // namespace

// The layout is handed to the base as parent; ForLayout depends on this, as it looks for the
// wizard among the layout's direct children.
TfrmMrwAddSection::TfrmMrwAddSection(TMrwLayout& layout) : TMrwScaledForm(&layout), layout_(layout) {
    setWindowTitle(QStringLiteral("Sections Builder"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(424, 268);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // The box binds to the member itself, not to a copy of its present text.
    pbxCaption = new TCaptionBox(IconCaption, this);
    top->addWidget(pbxCaption);
    nbkLayout = new QStackedWidget(this);
    top->addWidget(nbkLayout, 1);
    outer->addLayout(top, 1);

    // Page 0: the stack of section kinds.
    auto* sections = new QWidget;
    auto* sl = new QVBoxLayout(sections);
    sl->addWidget(Heading(QStringLiteral("Add Sections"), sections));
    sl->addWidget(Plain(QStringLiteral("Reports are built from sections on a page.  Each section prints data in unique ways."), sections));
    chkReportHeader = SectionBox(QStringLiteral("Report Header"), "#800080", sections);
    chkPageHeader = SectionBox(QStringLiteral("Page Header"), "#008080", sections);
    chkGroupHeader = SectionBox(QStringLiteral("Group Header"), "#000080", sections);
    chkDetail = SectionBox(QStringLiteral("Detail Section"), "#800000", sections);
    chkGroupFooter = SectionBox(QStringLiteral("Group Footer"), "#000080", sections);
    chkPageFooter = SectionBox(QStringLiteral("Page Footer"), "#008080", sections);
    chkReportFooter = SectionBox(QStringLiteral("Report Footer"), "#800080", sections);
    auto* stack = new QVBoxLayout;
    stack->setSpacing(1);
    // Stacked in the order in which the sections stand on a report, headers above the detail and
    // footers below.
    for (QCheckBox* box : {chkReportHeader, chkPageHeader, chkGroupHeader, chkDetail, chkGroupFooter, chkPageFooter, chkReportFooter})
        stack->addWidget(box);
    auto* row = new QHBoxLayout;
    row->addLayout(stack);
    auto* notes = new QVBoxLayout;
    notes->addWidget(Maroon(QStringLiteral("Check one or more sections to add to the current report."), sections));
    notes->addWidget(Plain(QStringLiteral("Gray sections are already active in the current report, and cannot be added again."), sections));
    notes->addStretch();
    row->addLayout(notes, 1);
    sl->addLayout(row, 1);
    nbkLayout->addWidget(sections);

    // Page 1: how many detail sections.
    auto* detail = new QWidget;
    auto* dl = new QVBoxLayout(detail);
    dl->addWidget(Heading(QStringLiteral("Add Detail Sections"), detail));
    dl->addWidget(Plain(QStringLiteral("Multiple detail sections are used to stack variable length objects, such as memos and vertical lines."), detail));
    lblDetailCount = Plain(QString(), detail);
    dl->addWidget(lblDetailCount);
    dl->addWidget(Maroon(QStringLiteral("Add the following number of detail sections:"), detail));
    spnDetail = new TmpqSpinEdit(detail);
    spnDetail->setFixedWidth(60);
    dl->addWidget(spnDetail);
    dl->addStretch();
    nbkLayout->addWidget(detail);

    // Page 2: the fields to group on.
    auto* fields = new QWidget;
    auto* fl = new QVBoxLayout(fields);
    fl->addWidget(Heading(QStringLiteral("Select Fields to Group on"), fields));
    lblGroupCount = Plain(QString(), fields);
    fl->addWidget(lblGroupCount);
    fl->addWidget(Maroon(QStringLiteral("Select fields below to add additional Groups."), fields));
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Available Fields"), fields));
    srcList = new QListWidget(fields);
    srcList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(srcList);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    cmdAddOne = new QPushButton(QStringLiteral(">"), fields);
    cmdAddAll = new QPushButton(QStringLiteral(">>"), fields);
    cmdRemoveOne = new QPushButton(QStringLiteral("<"), fields);
    cmdRemoveAll = new QPushButton(QStringLiteral("<<"), fields);
    for (QPushButton* b : {cmdAddOne, cmdAddAll, cmdRemoveOne, cmdRemoveAll}) {
        b->setFixedWidth(32);
        // Push buttons in a dialog are auto-default, so one with the focus would take the Enter
        // key. Turning this off leaves Enter to Next.
        b->setAutoDefault(false);
        middle->addWidget(b);
    }
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Selected Fields"), fields));
    dstList = new QListWidget(fields);
    dstList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    right->addWidget(dstList);
    lists->addLayout(left, 1);
    lists->addLayout(middle);
    lists->addLayout(right, 1);
    fl->addLayout(lists, 1);
    nbkLayout->addWidget(fields);

    // Page 3: the summary.
    auto* finish = new QWidget;
    auto* xl = new QVBoxLayout(finish);
    xl->addWidget(Heading(QStringLiteral("Confirm Choices"), finish));
    lblSummary = Plain(QString(), finish);
    xl->addWidget(lblSummary);
    // The loop variable is a reference to the pointer, so each new label is stored in lblLines
    // itself for FillSummary to use.
    for (QLabel*& line : lblLines) {
        line = new QLabel(finish);
        line->setIndent(16);
        xl->addWidget(line);
    }
    xl->addWidget(Maroon(QStringLiteral("Press Finish to implement your requested changes."), finish));
    xl->addWidget(Plain(QStringLiteral("Press Back to modify your requested changes."), finish));
    xl->addWidget(Plain(QStringLiteral("Press Cancel to abort all requested changes."), finish));
    xl->addStretch();
    nbkLayout->addWidget(finish);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    outer->addWidget(line);
    auto* buttons = new QHBoxLayout;
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdBack = new QPushButton(QStringLiteral("< &Back"), this);
    cmdNext = new QPushButton(QStringLiteral("&Next >"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    for (QPushButton* b : {cmdBack, cmdNext, cmdCancel}) buttons->addWidget(b);
    cmdNext->setDefault(true);
    outer->addLayout(buttons);

    // The layout shows the help; the wizard just passes its topic on.
    connect(cmdHelp, &QPushButton::clicked, this, [this] { layout_.RequestHelp(kHelpContext); });
    connect(cmdBack, &QPushButton::clicked, this, &TfrmMrwAddSection::BackClick);
    connect(cmdNext, &QPushButton::clicked, this, &TfrmMrwAddSection::NextClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAddOne, &QPushButton::clicked, this, [this] { MoveSelected(true); });
    connect(cmdRemoveOne, &QPushButton::clicked, this, [this] { MoveSelected(false); });
    connect(cmdAddAll, &QPushButton::clicked, this, [this] { MoveAll(true); });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { MoveAll(false); });
    // Connected last because adding the first page to the empty stack already emits
    // currentChanged. PageChanged uses the caption box and the Back and Next buttons, and the
    // buttons do not exist at that time.
    connect(nbkLayout, &QStackedWidget::currentChanged, this, [this] { PageChanged(); });
}

// Returns the wizard already kept under this layout or creates one. The layout owns it as its
// parent, so callers must not delete it.
TfrmMrwAddSection& TfrmMrwAddSection::ForLayout(TMrwLayout& layout) {
    if (auto* kept = layout.findChild<TfrmMrwAddSection*>(QString(), Qt::FindDirectChildrenOnly)) return *kept;
    return *new TfrmMrwAddSection(layout);
}

// The result comes from Added, not from the dialog's own code: pressing Finish when the layout
// refuses every section still gives false.
bool TfrmMrwAddSection::Execute(TMrwLayout& layout) {
    TfrmMrwAddSection& wizard = ForLayout(layout);
    wizard.LoadAvailableFields();
    wizard.exec();
    return wizard.Added();
}

// Called before each exec, since the previous run may have moved fields out of this list. FormShow
// empties the other list, so a field does not appear on both sides.
void TfrmMrwAddSection::LoadAvailableFields() {
    QStringList fields;
    layout_.LoadFields(71, fields);
    srcList->clear();
    srcList->addItems(fields);
}

// Brings the reused wizard back to its starting state and takes stock of the layout as it is now.
void TfrmMrwAddSection::FormShow() {
    TMrwScaledForm::FormShow();
    added_ = false;
    // The full range is restored first, because NextClick may have narrowed the maximum in an
    // earlier run.
    spnDetail->SetMinValue(1);
    spnDetail->SetMaxValue(kMaxDetails);
    spnDetail->SetValue(1);
    GroupCount = DetailCount = 0;
    // Counts the occupied slots. With groups in slots 2 and 3 and a single detail in 12,
    // GroupCount is 2 and DetailCount is 1.
    for (int slot = 2; slot <= 11; ++slot) GroupCount += layout_.Sections[size_t(slot)].Section ? 1 : 0;
    for (int slot = 12; slot <= 16; ++slot) DetailCount += layout_.Sections[size_t(slot)].Section ? 1 : 0;
    dstList->clear();
    for (QCheckBox* box : {chkReportHeader, chkPageHeader, chkGroupHeader, chkDetail, chkGroupFooter, chkPageFooter, chkReportFooter})
        box->setChecked(false);
    // Report and page sections exist once each, so their box is open only while their slot is
    // free.
    const auto empty = [this](int slot) { return layout_.Sections[size_t(slot)].Section == nullptr; };
    chkReportHeader->setEnabled(empty(0));
    chkReportFooter->setEnabled(empty(27));
    chkPageHeader->setEnabled(empty(1));
    chkPageFooter->setEnabled(empty(28));
    // Header and footer share the one count, so both boxes close when the ten groups are used up.
    chkGroupHeader->setEnabled(GroupCount != kMaxGroups);
    chkGroupFooter->setEnabled(GroupCount != kMaxGroups);
    chkDetail->setEnabled(DetailCount != kMaxDetails);
    UpdateMoveButtons();
    // Setting the index a stack already has emits no signal, so when the wizard was left on the
    // first page the update has to be called directly.
    if (nbkLayout->currentIndex() == pageSections) PageChanged();
    else SetPage(pageSections);
}

void TfrmMrwAddSection::keyPressEvent(QKeyEvent* event) {
    // F1 is used up here and does not reach the base form.
    if (event->key() == Qt::Key_F1) {
        layout_.RequestHelp(kHelpContext);
        return;
    }
    TMrwScaledForm::keyPressEvent(event);
}

// Either box counts, though NextClick refuses a footer without a header, so past the first page
// this comes down to the header box.
bool TfrmMrwAddSection::GroupChecked() const { return chkGroupHeader->isChecked() || chkGroupFooter->isChecked(); }

void TfrmMrwAddSection::SetPage(int page) { nbkLayout->setCurrentIndex(page); }

// Runs on each arrival at a page, from either direction, and refreshes what depends on the page or
// on earlier answers.
void TfrmMrwAddSection::PageChanged() {
    const int page = nbkLayout->currentIndex();
    static const char* const captions[] = {"Add Sections", "Add Detail", "Add Groups", "Finish"};
    IconCaption = QString::fromLatin1(captions[page]);
    pbxCaption->update();
    if (page == pageDetail)
        lblDetailCount->setText(QStringLiteral("A report can have up to 5 Detail sections. The current report has ") +
                                QString::number(DetailCount) + QStringLiteral(" Detail section") + Plural(DetailCount) + u'.');
    if (page == pageFields)
        lblGroupCount->setText(QStringLiteral("A report can have up to 10 Groups. The current report has ") +
                               QString::number(GroupCount) + QStringLiteral(" Group") + Plural(GroupCount) + u'.');
    // Filled on arrival, as the person may have gone back and changed the choices since the last
    // visit.
    if (page == pageFinish) FillSummary();
    cmdBack->setEnabled(page > pageSections);
    cmdNext->setText(page == pageFinish ? QStringLiteral("&Finish") : QStringLiteral("&Next >"));
}

// Builds one line per kind requested and the total. A report header, group header and footer on 2
// fields, and 3 details give three lines and 1 + 4 + 3 = 8 sections. At most four lines are
// needed: three pairs and the details.
void TfrmMrwAddSection::FillSummary() {
    for (QLabel* line : lblLines) line->clear();
    size_t line = 0;
    int n = 0;
    const auto pair = [&](bool header, const QString& headerText, bool footer, const QString& footerText, int count) {
        QString text;
        if (header) {
            n += count;
            text += headerText;
        }
        if (footer) {
            n += count;
            if (header) text += QStringLiteral(" and ");
            text += footerText;
        }
        // The line index moves on only when something was written, so kinds not requested leave no
        // gap.
        if (header || footer) lblLines[line++]->setText(text);
    };
    pair(chkReportHeader->isChecked(), QStringLiteral("1 Report Header"), chkReportFooter->isChecked(), QStringLiteral("1 Report Footer"), 1);
    pair(chkPageHeader->isChecked(), QStringLiteral("1 Page Header"), chkPageFooter->isChecked(), QStringLiteral("1 Page Footer"), 1);
    // Fields may still be in the list after the group boxes were cleared; pair ignores the count
    // unless one of its flags is set.
    const int k = dstList->count();
    pair(chkGroupHeader->isChecked(), QString::number(k) + QStringLiteral(" Group Header") + Plural(k),
         chkGroupFooter->isChecked(), QString::number(k) + QStringLiteral(" Group Footer") + Plural(k), k);
    if (chkDetail->isChecked()) {
        // The same bound as in Finish, so the summary names the number that will be attempted:
        // with 3 details present and 5 asked for, it is 2.
        const int d = std::clamp(int(spnDetail->Value()), 0, kMaxDetails - DetailCount);
        n += d;
        lblLines[line]->setText(QString::number(d) + QStringLiteral(" Detail Section") + Plural(d));
    }
    // Set last because n is complete only after every kind has been added up.
    lblSummary->setText(QStringLiteral("You have requested to add ") + QString::number(n) + QStringLiteral(" section") +
                        Plural(n) + QStringLiteral(", as follows:"));
}

// Checks the page being left, then moves to the next one that applies. A failed check shows its
// message and stays on the page.
void TfrmMrwAddSection::NextClick() {
    const int page = nbkLayout->currentIndex();
    if (page == pageFinish) {
        // The result is not needed here: the wizard closes in either case, and Execute reads Added
        // afterwards.
        Finish();
        accept();
        return;
    }
    if (page == pageSections) {
        const bool any = chkReportHeader->isChecked() || chkPageHeader->isChecked() || chkGroupHeader->isChecked() ||
                         chkDetail->isChecked() || chkGroupFooter->isChecked() || chkPageFooter->isChecked() ||
                         chkReportFooter->isChecked();
        if (!any) return ErrorBox(QStringLiteral("Error: Check one or more sections before pressing Next."));
        if (chkGroupFooter->isChecked() && !chkGroupHeader->isChecked())
            return ErrorBox(QStringLiteral("Error: Cannot add Group Footers without Group Headers."));
        if (chkDetail->isChecked()) {
            // Limits the spin box to the detail slots still free and pulls down a larger number
            // entered earlier. At least one slot is free, because the box cannot be ticked when
            // all five are taken.
            spnDetail->SetMaxValue(kMaxDetails - DetailCount);
            spnDetail->SetValue(std::min(spnDetail->Value(), spnDetail->MaxValue()));
        }
    }
    if (page == pageFields && GroupChecked()) {
        if (dstList->count() == 0) return ErrorBox(QStringLiteral("Error: Select one or more fields before pressing Next."));
        // Counts the groups already in the report: 8 present and 3 chosen make 11, which is
        // refused.
        if (dstList->count() + GroupCount > kMaxGroups) return ErrorBox(QStringLiteral("Error: Cannot exceed 10 Groups."));
    }
    int next = page + 1;
    // The two tests must stay in this order so that both pages can be skipped in one step. With
    // just a page header ticked, next goes from 1 to 2 to 3, straight to the summary.
    if (next == pageDetail && !chkDetail->isChecked()) ++next;
    if (next == pageFields && !GroupChecked()) ++next;
    SetPage(next);
}

void TfrmMrwAddSection::BackClick() {
    int back = nbkLayout->currentIndex() - 1;
    if (back < pageSections) return;
    // The mirror of NextClick, tested from the higher page down: from the summary with neither
    // kind ticked, back goes from 2 to 1 to 0.
    if (back == pageFields && !GroupChecked()) --back;
    if (back == pageDetail && !chkDetail->isChecked()) --back;
    SetPage(back);
}

// Depends on whether a list holds fields, not on whether one is selected; MoveSelected copes with
// an empty selection.
void TfrmMrwAddSection::UpdateMoveButtons() {
    cmdAddOne->setEnabled(srcList->count() > 0);
    cmdAddAll->setEnabled(srcList->count() > 0);
    cmdRemoveOne->setEnabled(dstList->count() > 0);
    cmdRemoveAll->setEnabled(dstList->count() > 0);
}

// Chosen fields keep their list order on the other side, so the first chosen becomes the outermost group.
void TfrmMrwAddSection::MoveSelected(bool toSelected) {
    QListWidget* from = toSelected ? srcList : dstList;
    QListWidget* to = toSelected ? dstList : srcList;
    int first = -1;
    // Taking an item shifts the next one into the same row, so i advances only when nothing was
    // taken. Advancing every time would miss the second of two neighbouring selected rows.
    for (int i = 0; i < from->count();) {
        if (from->item(i)->isSelected()) {
            // Remembers the first row taken, to place the selection afterwards.
            if (first < 0) first = i;
            to->addItem(from->takeItem(i));  // the item moves, and is owned by its new list
        } else {
            ++i;
        }
    }
    from->setFocus();
    from->clearSelection();
    if (from->count() > 0) {
        // Selects the row that moved up into the gap, or the last one if the gap was at the end,
        // so repeated clicks walk through the list. Rows 1 and 2 taken out of four leave two, and
        // min(1, 1) selects row 1. If nothing was selected, nothing moves and row 0 becomes
        // selected.
        const int at = first < 0 ? 0 : std::min(first, from->count() - 1);
        from->setCurrentRow(at);
        from->item(at)->setSelected(true);
    }
    UpdateMoveButtons();
}

// Items are taken from the top and appended, so they keep their order after those already on the
// other side.
void TfrmMrwAddSection::MoveAll(bool toSelected) {
    QListWidget* from = toSelected ? srcList : dstList;
    QListWidget* to = toSelected ? dstList : srcList;
    while (from->count() > 0) to->addItem(from->takeItem(0));
    from->setFocus();
    UpdateMoveButtons();
}

// Adds the sections in a fixed order and tells whether at least one was accepted. added_ is not
// reset here but in FormShow, so it covers the whole run of the wizard.
bool TfrmMrwAddSection::Finish() {
    const auto add = [this](TMrwSectionType type, TMrwSectionMode mode, const QString& field, int height) {
        // A refusal has shown its own message; the rest are still added.
        if (layout_.AddSection(type, mode, field, At96(height)) >= 0) added_ = true;
    };
    // Heights are given for 96 pixels per inch and scaled in add: 100 for headers and details, 50
    // for footers.
    if (chkReportHeader->isChecked()) add(mrwReport, mrwHeader, QString(), 100);
    if (chkReportFooter->isChecked()) add(mrwReport, mrwFooter, QString(), 50);
    if (chkPageHeader->isChecked()) add(mrwPage, mrwHeader, QString(), 100);
    if (chkPageFooter->isChecked()) add(mrwPage, mrwFooter, QString(), 50);
    if (chkGroupHeader->isChecked())
        for (int i = 0; i < dstList->count(); ++i) {
            // Each field gets its header and, if asked for, its footer before the next field is
            // begun, in the order of the selected list. The footer is added inside the header's
            // branch, in keeping with the check in NextClick.
            add(mrwGroup, mrwHeader, dstList->item(i)->text(), 100);
            if (chkGroupFooter->isChecked()) add(mrwGroup, mrwFooter, dstList->item(i)->text(), 50);
        }
    if (chkDetail->isChecked()) {
        // Bounded again by the free slots, as in FillSummary. DetailCount is at most 5, so the
        // upper bound never falls below zero, which std::clamp requires.
        const int d = std::clamp(int(spnDetail->Value()), 0, kMaxDetails - DetailCount);
        // Details are passed with the header mode and no field name.
        for (int i = 0; i < d; ++i) add(mrwDetail, mrwHeader, QString(), 100);
    }
    return added_;
}
