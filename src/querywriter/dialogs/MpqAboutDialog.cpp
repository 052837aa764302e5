/*
 * Shows a model's about record in a small form. The constructor copies the record's texts into
 * labels and its help context into a member, so the record is not needed once the form is built.
 * ShowModelAbout creates the form, connects its help button to the model through OnHelp, and
 * blocks until the form closes.
 */
#include "querywriter/dialogs/MpqAboutDialog.h"

#include "querywriter/model/Model.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* Text(const QString& text, const char* name) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromUtf8(name));
    label->setWordWrap(true);
    // Plain text keeps Qt from reading a record's "<" or "&" as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The panel keeps room for three lines of text even when the record's text is short or empty, and
// the text starts at the top left.
QGroupBox* Panel(const QString& caption, const QString& text, const char* name) {
    auto* panel = new QGroupBox(caption);
    auto* column = new QVBoxLayout(panel);
    QLabel* label = Text(text, name);
    label->setMinimumHeight(label->fontMetrics().height() * 3);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(label);
    return panel;
}

}  // namespace

TfrmMpqAbout::TfrmMpqAbout(const TmpqAbout& about, QWidget* parent) : TMrwScaledForm(parent), helpContext_(about.HelpContext) {
    setObjectName(QStringLiteral("frmMpqAbout"));
    setWindowTitle(QStringLiteral(" About ") + about.ProgramTitle);
    auto* layout = new QVBoxLayout(this);
    QLabel* title = Text(about.ProgramTitle, "lblTitle");
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    title->setFont(big);
    layout->addWidget(title);
    layout->addWidget(Text(about.ProgramVersion, "lblVersion"));
    layout->addWidget(Text(about.Copyright, "lblCopyright"));
    // The line is left out when both names are empty. With just one present, the trim removes the
    // line break that the join leaves at its start or end.
    if (!about.UserName.isEmpty() || !about.CompanyName.isEmpty())
        layout->addWidget(Text(QStringList{about.UserName, about.CompanyName}.join(u'\n').trimmed(), "lblUser"));
    if (!about.SerialNumber.isEmpty())
        layout->addWidget(Text(about.SerialNumber, "lblSerial"));
    layout->addWidget(Panel(QStringLiteral("Comments"), about.Comments, "lblComments"));
    layout->addWidget(Panel(QStringLiteral("Legal Notice"), about.LegalNotice, "lblLegal"));
    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &TfrmMpqAbout::accept);
    auto* help = new QPushButton(about.HelpCaption);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setVisible(!about.HelpCaption.trimmed().isEmpty());
    connect(help, &QPushButton::clicked, this, [this] {
        // OnHelp is set by the caller after construction, so it is tested at the click; without it
        // the button does nothing.
        if (OnHelp)
            OnHelp(helpContext_);
    });
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    resize(380, 360);
}

void ShowModelAbout(TmpqModel& model) {
    TfrmMpqAbout dialog(model.About);
    // Capturing the model by reference is enough, because exec() returns before the dialog and its
    // handler go out of scope.
    dialog.OnHelp = [&model](int context) { model.ShowHelp(mpqHelpQuery, context); };
    dialog.exec();
}
