/*
 * Holds the choices of books, filters and regions that decide what a list shows, and keeps them
 * consistent while the user edits them. The owner supplies the lists through the Set methods and
 * reads the controls directly or through SelectedBook and SelectedBookNumber. A change of book
 * calls OnBookChanged, which is the owner's chance to supply new book numbers before one is
 * selected. Each way of closing runs CloseChecksPass first, and its request checks apply only to
 * groups that ShowRequestOptions has made visible.
 */
#include "referral/dispatch/RegDisplayDlg.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QComboBox* Lookup(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setMinimumWidth(160);
    return combo;
}

QRadioButton* Radio(QWidget* parent, const char* name, const QString& caption) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

// Replaces the list but keeps the user's choice if its text is still there. Index 0 is a blank
// entry meaning nothing chosen; findText gives -1 for a vanished text, and max turns that into 0.
// With "B" chosen, a refill with A, B gives "", A, B and index 2, while a refill with A, C falls
// back to the blank.
void Fill(QComboBox* combo, const QStringList& items) {
    const QString kept = combo->currentText();
    combo->clear();
    combo->addItem(QString());
    combo->addItems(items);
    combo->setCurrentIndex(std::max(0, int(combo->findText(kept))));
}

}  // namespace

TRegDisplayDlg::TRegDisplayDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RegDisplayDlg"));
    setWindowTitle(QStringLiteral("Registration List Display Details"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);

    auto* applicants = new QGroupBox(QStringLiteral("Display Applicants"), this);
    auto* a = new QGridLayout(applicants);
    BookNameCombo = Lookup(applicants, "BookNameCombo");
    BookNumberCombo = Lookup(applicants, "BookNumberCombo");
    ShowAllCB = new QCheckBox(QStringLiteral("Show All"), applicants);
    ShowAllCB->setObjectName(QStringLiteral("ShowAllCB"));
    a->addWidget(new QLabel(QStringLiteral("Book Name:"), applicants), 0, 0);
    a->addWidget(BookNameCombo, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Book Number:"), applicants), 1, 0);
    a->addWidget(BookNumberCombo, 1, 1);
    a->addWidget(ShowAllCB, 1, 2);
    ExcludeShortCallsCB = new QCheckBox(QStringLiteral("Exclude Short Calls"), applicants);
    ExcludeShortCallsCB->setObjectName(QStringLiteral("ExcludeShortCallsCB"));
    a->addWidget(ExcludeShortCallsCB, 2, 1);
    layout->addWidget(applicants);

    auto* filters = new QGroupBox(QStringLiteral("Filter Applicants:"), this);
    auto* f = new QHBoxLayout(filters);
    ConfirmedCB = new QCheckBox(QStringLiteral("Confirmed (Signed in)"), filters);
    ConfirmedCB->setObjectName(QStringLiteral("ConfirmedCB"));
    AvailableCB = new QCheckBox(QStringLiteral("Available for Work (Status)"), filters);
    AvailableCB->setObjectName(QStringLiteral("AvailableCB"));
    f->addWidget(ConfirmedCB);
    f->addWidget(AvailableCB);
    layout->addWidget(filters);

    // Builds one region box and stores its widgets in the members passed by reference, so the
    // applicant and request regions share layout and wiring. Radio buttons exclude each other
    // within one parent, so each group box keeps its own independent choice.
    auto regionGroup = [&](const QString& title, QRadioButton*& all, QRadioButton*& selected, QComboBox*& selectedCombo,
                           QRadioButton*& except, QComboBox*& exceptCombo, const char* prefix) {
        auto* group = new QGroupBox(title, this);
        auto* g = new QGridLayout(group);
        const QByteArray p(prefix);
        // The joined name is a temporary that lives until the call ends, which is long enough
        // because Radio and Lookup copy it into a QString.
        all = Radio(group, p + "AllRB", QStringLiteral("All"));
        selected = Radio(group, p + "SelectedRB", QStringLiteral("Selected:"));
        except = Radio(group, p + "ExceptRB", QStringLiteral("All Regions Except:"));
        selectedCombo = Lookup(group, p + "SelectedCombo");
        exceptCombo = Lookup(group, p + "ExceptCombo");
        g->addWidget(all, 0, 0);
        g->addWidget(selected, 1, 0);
        g->addWidget(selectedCombo, 1, 1);
        g->addWidget(except, 2, 0);
        g->addWidget(exceptCombo, 2, 1);
        all->setChecked(true);
        WireRegionGroup(all, selected, selectedCombo, except, exceptCombo);
        return group;
    };
    layout->addWidget(regionGroup(QStringLiteral("Include Applicants in Region:"), AppRegionAllRB, AppRegionSelectedRB,
                                  AppRegionSelectedCombo, AppRegionExceptRB, AppRegionExceptCombo, "AppRegion"));

    RequestGroup = new QGroupBox(QStringLiteral("Display Requests"), this);
    RequestGroup->setObjectName(QStringLiteral("RequestGroup"));
    auto* r = new QGridLayout(RequestGroup);
    ReqAllRB = Radio(RequestGroup, "ReqAllRB", QStringLiteral("All"));
    ReqMatchRB = Radio(RequestGroup, "ReqMatchRB", QStringLiteral("which match Applicant Book name"));
    ReqOtherRB = Radio(RequestGroup, "ReqOtherRB", QStringLiteral("A different Book Name"));
    ReqOtherCombo = Lookup(RequestGroup, "ReqOtherCombo");
    ReqAllRB->setChecked(true);
    r->addWidget(ReqAllRB, 0, 0);
    r->addWidget(ReqMatchRB, 1, 0);
    r->addWidget(ReqOtherRB, 2, 0);
    r->addWidget(ReqOtherCombo, 2, 1);
    layout->addWidget(RequestGroup);
    ReqRegionGroup = regionGroup(QStringLiteral("Include Requests in Region:"), ReqRegionAllRB, ReqRegionSelectedRB,
                                 ReqRegionSelectedCombo, ReqRegionExceptRB, ReqRegionExceptCombo, "ReqRegion");
    ReqRegionGroup->setObjectName(QStringLiteral("ReqRegionGroup"));
    layout->addWidget(ReqRegionGroup);
    // Hidden explicitly so that isHidden reports true and the close checks skip these groups until
    // ShowRequestOptions(true).
    RequestGroup->hide();
    ReqRegionGroup->hide();

    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    layout->addLayout(buttons);

    connect(CloseBtn, &QPushButton::clicked, this, [this] { TryClose(); });
    // The number list has no meaning while all numbers are shown. The toggled signal also fires
    // when code changes the box, so SetBook passes through here as well.
    connect(ShowAllCB, &QCheckBox::toggled, BookNumberCombo, [this](bool all) { BookNumberCombo->setVisible(!all); });
    // The callback must run before the selection, since it may refill the numbers. Index 0 is the
    // blank entry, so index 1 is the first real number: for 4 and 7 the list is "", 4, 7 and 4 is
    // chosen. A count of 1 means only the blank exists, and it stays selected.
    connect(BookNameCombo, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (OnBookChanged)
            OnBookChanged(SelectedBook());
        if (BookNumberCombo->count() > 1)
            BookNumberCombo->setCurrentIndex(1);
    });
    connect(ReqOtherCombo, qOverload<int>(&QComboBox::activated), this, [this](int) { ReqOtherRB->setChecked(true); });
    // Set by any toggle and not cleared in this class, so switching the box on and off again still
    // counts as a change; the reader has to reset it.
    connect(ExcludeShortCallsCB, &QCheckBox::toggled, this, [this] { ShortCallsChanged = true; });
}

// Keeps the two region lists from both holding a fresh choice: picking in one ticks its radio
// button and blanks the other. The lambdas capture the pointers by value, so they remain valid
// after the constructor's helper returns. Blanking through setCurrentIndex does not emit
// activated, so the two handlers do not trigger each other.
void TRegDisplayDlg::WireRegionGroup(QRadioButton* all, QRadioButton* selected, QComboBox* selectedCombo, QRadioButton* except,
                                     QComboBox* exceptCombo) {
    connect(selectedCombo, qOverload<int>(&QComboBox::activated), this, [=](int) {
        selected->setChecked(true);
        exceptCombo->setCurrentIndex(0);
    });
    connect(exceptCombo, qOverload<int>(&QComboBox::activated), this, [=](int) {
        except->setChecked(true);
        selectedCombo->setCurrentIndex(0);
    });
    // Clicking "Selected:" or "All Regions Except:" clears nothing, so the other list may keep an
    // old text; the checked radio button decides which list counts.
    connect(all, &QRadioButton::clicked, this, [=] {
        selectedCombo->setCurrentIndex(0);
        exceptCombo->setCurrentIndex(0);
    });
}

// The same names serve applicants and requests. A refill does not call OnBookChanged, even if the
// chosen book has gone from the list.
void TRegDisplayDlg::SetBookNames(const QStringList& names) {
    Fill(BookNameCombo, names);
    Fill(ReqOtherCombo, names);
}

void TRegDisplayDlg::SetBookNumbers(const QList<int>& numbers) {
    QStringList texts;
    for (int n : numbers)
        texts << QString::number(n);
    Fill(BookNumberCombo, texts);
}

void TRegDisplayDlg::SetRegions(const QStringList& regions) {
    for (QComboBox* combo : {AppRegionSelectedCombo, AppRegionExceptCombo, ReqRegionSelectedCombo, ReqRegionExceptCombo})
        Fill(combo, regions);
}

QString TRegDisplayDlg::SelectedBook() const { return BookNameCombo->currentText(); }

int TRegDisplayDlg::SelectedBookNumber() const {
    // Show All wins over a number that is still selected in the hidden list.
    if (ShowAllCB->isChecked())
        return 0;
    const QString text = BookNumberCombo->currentText();
    return text.isEmpty() ? 1 : text.toInt();
}

// Selects book and number from code, with 0 standing for Show All. The callback is called by hand
// because setCurrentIndex does not emit activated, and it has to come before the number is looked
// up so that the search runs in the new book's list.
void TRegDisplayDlg::SetBook(const QString& name, int number) {
    const int index = BookNameCombo->findText(name);
    if (index >= 0)
        BookNameCombo->setCurrentIndex(index);
    if (OnBookChanged)
        OnBookChanged(name);
    ShowAllCB->setChecked(number == 0);
    // Set directly as well, because toggled stays silent when the Show All box already had this
    // state.
    BookNumberCombo->setVisible(number != 0);
    if (number != 0) {
        const int n = BookNumberCombo->findText(QString::number(number));
        // A number missing from the list selects the blank entry, which SelectedBookNumber reports
        // as 1.
        BookNumberCombo->setCurrentIndex(std::max(0, n));
    }
}

void TRegDisplayDlg::ShowRequestOptions(bool visible) {
    RequestGroup->setVisible(visible);
    ReqRegionGroup->setVisible(visible);
}

// Asks isHidden rather than isVisible, so the answer holds even while the dialog itself is closed.
// One group is enough to ask, since both are switched together.
bool TRegDisplayDlg::RequestOptionsVisible() const { return !RequestGroup->isHidden(); }

// Stops at the first problem, so the user sees one message at a time, and changes no choice. A
// radio button that needs a list entry fails while its list is on the blank item.
bool TRegDisplayDlg::CloseChecksPass() {
    if (!ReqRegionGroup->isHidden()) {
        if (ReqRegionSelectedRB->isChecked() && ReqRegionSelectedCombo->currentText().isEmpty()) {
            MessageDlg(QStringLiteral("When specifying a single region, a region must be selected from the list."), mtError,
                       TMsgDlgButtons(mbOK));
            return false;
        }
        if (ReqRegionExceptRB->isChecked() && ReqRegionExceptCombo->currentText().isEmpty()) {
            MessageDlg(QStringLiteral("When specifying a 'all regions except', a region must be selected from the list."), mtError,
                       TMsgDlgButtons(mbOK));
            return false;
        }
    }
    if (!RequestGroup->isHidden() && ReqOtherRB->isChecked() && ReqOtherCombo->currentText().isEmpty()) {
        MessageDlg(QStringLiteral("A different Request Book must be specified"), mtError, TMsgDlgButtons(mbOK));
        ReqOtherCombo->setFocus();
        return false;
    }
    return true;
}

bool TRegDisplayDlg::TryClose() {
    if (!CloseChecksPass())
        return false;
    QDialog::accept();
    hide();
    return true;
}

// Escape reaches this method, so it obeys the same checks as the Close button and ends as
// accepted; there is no way to cancel the choices.
void TRegDisplayDlg::reject() { TryClose(); }

// The window's own close button arrives here. The base handler is not called, because it goes
// through reject and would run the checks a second time. Ignoring the event keeps the window open.
void TRegDisplayDlg::closeEvent(QCloseEvent* event) {
    if (CloseChecksPass()) {
        event->accept();
        return;
    }
    event->ignore();
}
