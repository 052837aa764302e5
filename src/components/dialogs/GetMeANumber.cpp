/*
 * Builds two modal prompts, one for a line of text and one for a whole number, and writes the
 * caller's variable only when the user confirms. Both entry points first look for queued test
 * answers and, if there are some, go through InputQuery without building a form. Otherwise they
 * create the form on the main window, run exec and compare its result with mrOk. The number prompt
 * uses fixed pixel positions, while the text prompt is measured from the font and the wrapped
 * prompt, so its height grows with the text.
 */
#include "components/dialogs/GetMeANumber.h"

#include "framework/forms/ShellServices.h"
#include "framework/scaling/WidgetScaling.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QValidator>
#include <memory>

namespace {

// The height is in pixels rather than points, which ties the font to the fixed pixel positions
// used in the layout.
QFont DesignFont(const char* family, int pixelHeight, bool bold = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, const QRect& bounds) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(bounds);
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
    // take over Enter. With this off, Enter goes to the button marked as default, even while
    // Cancel has the focus.
    button->setAutoDefault(false);
    return button;
}

// Turns every typed letter into a capital.
class TUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Changes the text in place and accepts everything, so no input is refused.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Dialogs without the title bar's buttons.
constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

bool TestAnswersQueued() {
    return TDialogTestHook::PendingAnswers() > 0;
}

}  // namespace

TGetMeANumberDlg::TGetMeANumberDlg(QWidget* parent) : TScaledLibraryForm(parent, kDialogFlags) {
    setObjectName(QStringLiteral("GetMeANumberDlg"));
    setWindowTitle(QStringLiteral("Enter a number.."));
    setFont(DesignFont("Segoe UI", 13));
    setFixedSize(370, 156);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 0, 370, 156);

    Messagelabel = new QLabel(QStringLiteral("Enter the number of records to export:"), panel);
    Messagelabel->setObjectName(QStringLiteral("Messagelabel"));
    Messagelabel->setGeometry(15, 15, 341, 89);
    Messagelabel->setWordWrap(true);
    Messagelabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Messagelabel->setFont(DesignFont("Segoe UI Semibold", 15, true));

    // The radio buttons lie inside the label's area, which runs from 15 down to 104. They are
    // created after the label and are therefore stacked above it.
    AllRadio = new QRadioButton(QStringLiteral("All"), panel);
    AllRadio->setObjectName(QStringLiteral("AllRadio"));
    AllRadio->move(57, 43);
    AllRadio->adjustSize();
    SubsetRadio = new QRadioButton(QStringLiteral("Subset of"), panel);
    SubsetRadio->setObjectName(QStringLiteral("SubsetRadio"));
    SubsetRadio->move(57, 73);
    SubsetRadio->adjustSize();

    TargetSpin = new QSpinBox(panel);
    TargetSpin->setObjectName(QStringLiteral("TargetSpin"));
    TargetSpin->setGeometry(140, 71, 84, TargetSpin->sizeHint().height());

    CancelButton = MakeButton(panel, QStringLiteral("Cancel"), QRect(55, 110, 86, 28));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    AllButton = MakeButton(panel, QStringLiteral("&OK to All"), QRect(156, 110, 94, 28));
    AllButton->setObjectName(QStringLiteral("AllButton"));
    OKButton = MakeButton(panel, QStringLiteral("OK"), QRect(258, 110, 86, 28));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // GetMeANumber accepts only mrOk, so this button makes it return false and leaves the number
    // as it was.
    connect(AllButton, &QPushButton::clicked, this, [this] { done(mrAll); });
    connect(OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });

    setTabOrder(TargetSpin, OKButton);
    TargetSpin->setFocus();
}

QSize GetAverageCharSize(const QFontMetrics& canvas) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The string holds 52 letters and the division drops the remainder: a total of 370 pixels
    // gives 7.
    return QSize(canvas.horizontalAdvance(letters) / 52, canvas.height());
}

bool ScaledInputQuery(const QString& caption, const QString& prompt, QString& value, bool upperCaseOnly) {
    if (TestAnswersQueued()) {
        // Works on a copy, so a cancelled answer leaves the caller's value alone.
        QString answer = value;
        if (!InputQuery(caption, prompt, answer))
            return false;
        value = upperCaseOnly ? answer.toUpper() : answer;
        return true;
    }
    // Laid out in dialog units of the form's font, as the platform's own input box is.
    auto form = std::make_unique<TScaledLibraryForm>(ShellServices().MainForm(), kDialogFlags);
    form->setObjectName(QStringLiteral("ScaledInputQueryForm"));
    form->setWindowTitle(caption);
    // In dialog units a quarter of the average letter width is one step across and an eighth of
    // the character height one step down. With letters 7 wide, the 180 units of the form become
    // 315 pixels and the 164 units of the edit 287, which leaves 14 on either side.
    const QSize units = GetAverageCharSize(QFontMetrics(form->font()));
    const int x = units.width(), y = units.height();
    const int clientWidth = MulDiv(180, x, 4);

    auto* label = new QLabel(prompt, form.get());
    label->setObjectName(QStringLiteral("Prompt"));
    label->setWordWrap(true);
    const int left = MulDiv(8, x, 4);
    // The height of 10000 is just ample room: the call returns the size the prompt really takes
    // when wrapped at the edit's width, and everything below is placed from that.
    const QRect text = QFontMetrics(label->font())
                           .boundingRect(QRect(0, 0, MulDiv(164, x, 4), 10000), Qt::TextWordWrap, prompt);
    label->setGeometry(left, MulDiv(8, y, 8), text.width(), text.height());

    auto* edit = new QLineEdit(form.get());
    edit->setObjectName(QStringLiteral("Edit"));
    // The length limit and the validator are set before the text, so the starting value passes
    // through them too: it is cut at 255 characters and, if asked for, capitalised.
    edit->setMaxLength(255);
    if (upperCaseOnly)
        edit->setValidator(new TUpperCaseValidator(edit));
    edit->setText(value);
    edit->selectAll();
    // QRect::bottom() is the last row inside the rectangle, hence the 1 before the gap of 5. A
    // label at 10 with height 20 has bottom 29, so the edit starts at 35.
    edit->setGeometry(left, label->geometry().bottom() + 1 + 5, MulDiv(164, x, 4), edit->sizeHint().height());

    const int buttonTop = edit->geometry().bottom() + 1 + 15;
    const int buttonWidth = MulDiv(50, x, 4), buttonHeight = MulDiv(14, y, 8);
    // The buttons span 38 to 88 and 92 to 142 units; the 38 units left over on the right centre
    // the pair in the 180.
    QPushButton* ok = MakeButton(form.get(), QStringLiteral("OK"), QRect(MulDiv(38, x, 4), buttonTop, buttonWidth, buttonHeight));
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    QPushButton* cancel =
        MakeButton(form.get(), QStringLiteral("Cancel"), QRect(MulDiv(92, x, 4), buttonTop, buttonWidth, buttonHeight));
    cancel->setObjectName(QStringLiteral("CancelButton"));
    QObject::connect(ok, &QPushButton::clicked, form.get(), [f = form.get()] { f->done(mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, form.get(), [f = form.get()] { f->done(mrCancel); });

    form->setFixedSize(clientWidth, buttonTop + buttonHeight + 13);
    edit->setFocus();
    if (form->exec() != mrOk)
        return false;
    value = edit->text();
    return true;
}

bool GetMeANumber(int& number, int minimum, int maximum, bool showRadios, bool showAllButton,
                  bool showCancelButton, const QString& prompt, const QString& caption, int formHeight) {
    if (TestAnswersQueued()) {
        QString answer = QString::number(number);
        if (!InputQuery(caption, prompt, answer))
            return false;
        bool ok = false;
        // Blanks around the number are allowed, but "2.5" or an empty answer fails to convert and
        // throws, so a wrong test script is noticed.
        const int chosen = answer.trimmed().toInt(&ok);
        if (!ok)
            throw EDialogError(QStringLiteral("The test answer \"%1\" to \"%2\" is not a number").arg(answer, prompt));
        // Clamps as the spin box would: with limits 1 and 100 an answer of 250 becomes 100. The
        // minimum must not exceed the maximum.
        number = qBound(minimum, chosen, maximum);
        return true;
    }
    auto dialog = std::make_unique<TGetMeANumberDlg>(ShellServices().MainForm());
    // The range has to come before the value. A new spin box runs from 0 to 99, so a value of 500
    // set first would be cut to 99.
    dialog->TargetSpin->setRange(minimum, maximum);
    dialog->TargetSpin->setValue(number);
    dialog->AllButton->setVisible(showAllButton);
    dialog->CancelButton->setVisible(showCancelButton);
    dialog->AllRadio->setVisible(showRadios);
    dialog->SubsetRadio->setVisible(showRadios);
    if (formHeight != 0)
        dialog->setFixedHeight(formHeight);
    dialog->Messagelabel->setText(prompt);
    dialog->setWindowTitle(caption);
    // With the number selected, the first digit typed replaces it.
    dialog->TargetSpin->selectAll();
    if (dialog->exec() != mrOk)
        return false;
    number = dialog->TargetSpin->value();
    return true;
}
