/*
 * Asks which of five report actions to take and whether to add a header or use a template.
 * Pointing at or focusing an action button shows the boxes of its row and hides the others;
 * clicking it records the choice and closes the dialog. Showing the form sets the boxes to the
 * proposals from the program's options. RunCustomReportDialog wraps this for callers and copies
 * the result out only when an action was chosen. The button array, the loops over it and the list
 * of header boxes all rely on the choice values running from 0 to 4 in the order of the rows.
 */
#include "reports/dialogs/CustomReport.h"

#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TCustomReportDialog::TCustomReportDialog(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("CustomReportDialog"));
    setWindowTitle(QStringLiteral("Custom Reports"));
    setProperty("HelpContext", 62305);
    SetUseSpecialScaling(true);

    ActionGroup = new QGroupBox(QStringLiteral("Action:"), this);
    ActionGroup->setObjectName(QStringLiteral("ActionGroup"));
    auto* grid = new QGridLayout(ActionGroup);
    const auto button = [this, grid](const char* name, const char* caption, int row) {
        auto* b = new QPushButton(QString::fromUtf8(caption), ActionGroup);
        b->setObjectName(QString::fromLatin1(name));
        // Qt makes push buttons in a dialog auto-default. Turning that off keeps the Enter key
        // from starting a report through a button that became the default that way.
        b->setAutoDefault(false);
        // Lets the dialog's eventFilter see the mouse entering the button and the focus arriving.
        b->installEventFilter(this);
        grid->addWidget(b, row, 0);
        return b;
    };
    const auto box = [this, grid](const char* name, const char* caption, int row, int column) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), ActionGroup);
        c->setObjectName(QString::fromLatin1(name));
        grid->addWidget(c, row, column);
        return c;
    };
    PreviewButton = button("PreviewButton", "Pre&view Report", 0);
    PrintButton = button("PrintButton", "&Print Report", 1);
    EditButton = button("EditButton", "&Edit Report", 2);
    NewQuickReportButton = button("NewQuickReportButton", "&New Quick Report", 3);
    NewAdvancedReportButton = button("NewAdvancedReportButton", "New &Advanced Report", 4);
    // The header boxes can share the shortcut letter H because just one row's boxes are visible at
    // a time.
    PreviewHeaderCB = box("PreviewHeaderCB", "Add Auto &Header", 0, 1);
    PrintHeaderCB = box("PrintHeaderCB", "Add Auto &Header", 1, 1);
    EditHeaderCB = box("EditHeaderCB", "Add Auto &Header", 2, 1);
    NewQuickHeaderCB = box("NewQuickHeaderCB", "Add Auto &Header", 3, 1);
    NewQuickTemplateCB = box("NewQuickTemplateCB", "Use &Template", 3, 2);
    NewAdvancedHeaderCB = box("NewAdvancedHeaderCB", "Add Auto &Header", 4, 1);
    NewAdvancedTemplateCB = box("NewAdvancedTemplateCB", "Use &Template", 4, 2);
    // The boxes of every row keep their place while hidden, so the buttons do not move.
    for (QCheckBox* c : {PreviewHeaderCB, PrintHeaderCB, EditHeaderCB, NewQuickHeaderCB, NewQuickTemplateCB,
                         NewAdvancedHeaderCB, NewAdvancedTemplateCB}) {
        // The size policy is a copy, so the changed one has to be set back on the box.
        QSizePolicy p = c->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        c->setSizePolicy(p);
    }
    buttons_[rcPreview] = PreviewButton;
    buttons_[rcPrint] = PrintButton;
    buttons_[rcEdit] = EditButton;
    buttons_[rcNewQuick] = NewQuickReportButton;
    buttons_[rcNewAdvanced] = NewAdvancedReportButton;
    // `i` is captured by value, so each button keeps its own number and passes it to Choose as its
    // choice.
    for (int i = 0; i < 5; ++i)
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { Choose(TtvnReportChoice(i)); });

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->hide();
    connect(OKButton, &QPushButton::clicked, this, [this] { done(Accepted); });
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(Rejected); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ActionGroup);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(OKButton);
    row->addWidget(CancelButton);
    layout->addLayout(row);
    PreviewButton->setFocus();
    // Sets the first row directly, so the dialog starts with one row of boxes before any event has
    // reached the filter.
    ShowBoxesFor(rcPreview);
}

void TCustomReportDialog::FormShow() {
    // This dialog keeps its designed size.
    fCancelFormSizing = true;
    TScaledForm::FormShow();
    // Without the program's options (a batch caller) no header is proposed.
    AddedAutoHeader = GetBooleanOption(QStringLiteral("AddedAutoHeader"), false);
    const QString typeName = QStringLiteral("AddedAutoHeaderType");
    // A missing type option counts as 0. With the header option on, type 0 proposes it for preview
    // and print, type 1 for the two new reports, and another number for neither.
    const int type = OptionExists(typeName) ? FindOption(typeName)->AsInteger() : 0;
    HeaderOnRun = AddedAutoHeader && type == 0;
    HeaderOnNew = AddedAutoHeader && type == 1;
    PreviewHeaderCB->setChecked(HeaderOnRun);
    PrintHeaderCB->setChecked(HeaderOnRun);
    // Editing starts without a header whatever the options say, and so do both template boxes
    // below.
    EditHeaderCB->setChecked(false);
    NewQuickHeaderCB->setChecked(HeaderOnNew);
    NewAdvancedHeaderCB->setChecked(HeaderOnNew);
    NewQuickTemplateCB->setChecked(false);
    NewAdvancedTemplateCB->setChecked(false);
    PreviewButton->setFocus();
}

// Just watches: the event goes on to the base class, so the buttons work as usual. Leaving a
// button is not handled, so its boxes stay visible while the mouse moves over to them.
bool TCustomReportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn)
        for (int i = 0; i < 5; ++i)
            if (watched == buttons_[i])
                ShowBoxesFor(TtvnReportChoice(i));
    return TScaledForm::eventFilter(watched, event);
}

// Hiding a box does not clear it; a tick made in one row is still there when that row is shown
// again.
void TCustomReportDialog::ShowBoxesFor(TtvnReportChoice choice) {
    PreviewHeaderCB->setVisible(choice == rcPreview);
    PrintHeaderCB->setVisible(choice == rcPrint);
    EditHeaderCB->setVisible(choice == rcEdit);
    NewQuickHeaderCB->setVisible(choice == rcNewQuick);
    NewQuickTemplateCB->setVisible(choice == rcNewQuick);
    NewAdvancedHeaderCB->setVisible(choice == rcNewAdvanced);
    NewAdvancedTemplateCB->setVisible(choice == rcNewAdvanced);
}

void TCustomReportDialog::Choose(TtvnReportChoice choice) {
    // Stored before the dialog closes, because ReadChoice is called once ShowModal has returned.
    ChoiceResult = choice;
    done(Accepted);
}

void TCustomReportDialog::ReadChoice(TCustomReportChoice& choice) const {
    choice.ChoiceResult = int(ChoiceResult);
    // The order must match the choice values, as the choice is the index. Only the chosen row
    // counts: after New Quick Report, a tick left in the hidden print row has no effect.
    QCheckBox* const headers[] = {PreviewHeaderCB, PrintHeaderCB, EditHeaderCB, NewQuickHeaderCB, NewAdvancedHeaderCB};
    choice.AddAutoHeader = headers[ChoiceResult]->isChecked();
    choice.UseTemplate = ChoiceResult == rcNewQuick       ? NewQuickTemplateCB->isChecked()
                         : ChoiceResult == rcNewAdvanced ? NewAdvancedTemplateCB->isChecked()
                                                         : false;
}

// When the dialog is cancelled, `choice` keeps the values the caller gave it. The dialog lives
// only for this call, so its boxes are read before returning.
bool RunCustomReportDialog(TCustomReportChoice& choice) {
    TCustomReportDialog dialog;
    if (dialog.ShowModal() != TCustomReportDialog::Accepted)
        return false;
    dialog.ReadChoice(choice);
    return true;
}
