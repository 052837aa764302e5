// The layout check finds each kind of fault it promises on a small screen that has just that fault,
// and passes the same screen without it.
#include "support/screens/ScreenLayoutCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// One row of the test: a builder, the rights handed to the check, and the outcome. A non-null
// fault must appear somewhere in the report; a null one demands an empty report.
struct FaultCase {
    const char* name;
    const char* fault;  // a part of the fault's text; null for a screen without faults
    // Runs after the layout has been set on the screen, so a builder only has to add widgets. The
    // screen owns what is added and destroys it at the end of the loop pass.
    std::function<void(QWidget& screen, QVBoxLayout& layout)> build;
    // The default initializer lets a row without rights stop after its builder.
    std::vector<TScreenRight> rights = {};
};

// The rights in the table below refer to this class by name. Q_OBJECT gives it a meta-object of
// its own; without it metaObject() would describe the screen as a plain QWidget.
class TCheckedScreen : public QWidget {
    Q_OBJECT
};

const FaultCase kCases[] = {
    {"a button as wide as its caption passes", nullptr,
     [](QWidget& s, QVBoxLayout& l) { l.addWidget(new QPushButton(QStringLiteral("Copy to All"), &s)); }},
    {"a button narrower than its caption", "text needs",
     [](QWidget& s, QVBoxLayout& l) {
         auto* b = new QPushButton(QStringLiteral("Cancel Record Changes"), &s);
         // A fixed width overrides the size hint, so the layout cannot widen the button again: 40
         // pixels have to hold a caption of 21 characters.
         b->setFixedWidth(40);
         l.addWidget(b);
     }},
    {"a label cut short", "text needs",
     [](QWidget& s, QVBoxLayout& l) {
         auto* label = new QLabel(QStringLiteral("More than one record matches criteria"), &s);
         label->setFixedWidth(30);
         l.addWidget(label);
     }},
    {"a check box cut short", "text needs",
     [](QWidget& s, QVBoxLayout& l) {
         auto* box = new QCheckBox(QStringLiteral("Show conflicting fields only"), &s);
         box->setFixedWidth(60);
         l.addWidget(box);
     }},
    {"a shown control with no height, which Tab still reaches", "a tab stop that cannot be seen",
     [](QWidget& s, QVBoxLayout& l) {
         auto* panel = new QWidget(&s);
         // The panel squeezes the edit inside it to nothing without hiding it. The edit still
         // counts as visible to Qt and keeps its focus policy, so Tab stops at it.
         panel->setFixedHeight(0);
         auto* row = new QHBoxLayout(panel);
         row->addWidget(new QLineEdit(panel));
         l.addWidget(panel);
     }},
    {"a label beside a hidden control", "beside a hidden control",
     [](QWidget& s, QVBoxLayout& l) {
         auto* edit = new QLineEdit(&s);
         auto* label = new QLabel(QStringLiteral("SSN:"), &s);
         label->setBuddy(edit);
         l.addWidget(label);
         l.addWidget(edit);
         // An explicit hide outlasts the later show() of the parent, so the edit stays hidden
         // while its buddy label comes up with the screen.
         edit->hide();
     }},
    {"a label cut short inside a scroll box", "text needs",
     [](QWidget& s, QVBoxLayout& l) {
         auto* box = new QScrollArea(&s);
         auto* content = new QWidget;
         auto* rows = new QVBoxLayout(content);
         auto* label = new QLabel(QStringLiteral("More than one record matches criteria"), content);
         // The narrow label sits inside the scroll box's content and is not a direct child of the
         // screen, so the row passes only if the check descends into the box.
         label->setFixedWidth(30);
         rows->addWidget(label);
         // The content must have its layout before setWidget(), as Qt requires for it to become
         // visible. The scroll area takes ownership, which is why the content was made without a
         // parent.
         box->setWidget(content);
         l.addWidget(box);
     }},
    {"controls below a scroll box's fold, which Tab scrolls to, pass", nullptr,
     [](QWidget& s, QVBoxLayout& l) {
         auto* box = new QScrollArea(&s);
         box->setWidgetResizable(true);
         // Sixty pixels cannot show eight edits at once, so the lower ones lie outside the
         // viewport. They must not be reported as unseen tab stops, because the scroll area brings
         // a focused child into view.
         box->setFixedHeight(60);
         auto* content = new QWidget;
         auto* rows = new QVBoxLayout(content);
         for (int i = 0; i < 8; ++i)
             rows->addWidget(new QLineEdit(content));
         box->setWidget(content);
         l.addWidget(box);
     }},
    {"a read-only right on an edit left editable", "editable under a read-only right",
     [](QWidget& s, QVBoxLayout& l) {
         auto* edit = new QLineEdit(&s);
         // The object name has to equal the second part of the right given below, as the class
         // name equals the first.
         edit->setObjectName(QStringLiteral("CityEdit"));
         l.addWidget(edit);
     },
     {{QStringLiteral("TCheckedScreen"), QStringLiteral("CityEdit"), 2}}},
    {"a read-only edit that looks editable", "looks editable",
     [](QWidget& s, QVBoxLayout& l) {
         auto* edit = new QLineEdit(&s);
         edit->setObjectName(QStringLiteral("CityEdit"));
         edit->setReadOnly(true);
         QPalette white = edit->palette();
         // QApplication::palette(edit) is the application's palette for this kind of widget, so
         // Base here is the colour of an ordinary editable edit. This explicit colour is all that
         // separates the row from the next one, which passes.
         white.setColor(QPalette::Base, QApplication::palette(edit).color(QPalette::Base));
         edit->setPalette(white);
         l.addWidget(edit);
     },
     {{QStringLiteral("TCheckedScreen"), QStringLiteral("CityEdit"), 2}}},
    {"a read-only edit in the read-only look passes", nullptr,
     [](QWidget& s, QVBoxLayout& l) {
         auto* edit = new QLineEdit(&s);
         edit->setObjectName(QStringLiteral("CityEdit"));
         edit->setReadOnly(true);
         l.addWidget(edit);
     },
     {{QStringLiteral("TCheckedScreen"), QStringLiteral("CityEdit"), 2}}},
};

TEST(ScreenLayoutCheck, FindsEachKindOfFault) {
    // The rows share one test. The trace names the row in a failure message, and the EXPECT checks
    // let the remaining rows run after a failure.
    for (const FaultCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TCheckedScreen screen;
        auto* layout = new QVBoxLayout(&screen);
        c.build(screen, *layout);
        screen.resize(400, 200);
        screen.show();
        // Layout and show events must be handled before the check measures; otherwise widgets may
        // not have their final geometry.
        QApplication::processEvents();
        // Joining the faults lets one contains() search the whole report. A fault row is satisfied
        // once its text occurs, whatever else is reported, while a passing row tolerates nothing.
        const QString faults = ScreenLayoutFaults(&screen, c.rights).join(u'\n');
        if (c.fault)
            EXPECT_TRUE(faults.contains(QLatin1String(c.fault))) << faults.toStdString();
        else
            EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
    }
}

}  // namespace

#include "ScreenLayoutCheckTest.moc"
