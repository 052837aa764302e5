/*
 * Edits the page, titles, label layout and distinct flag of a query or report document in a
 * four-tab dialog. LoadValues copies the document into the controls, the handlers keep size,
 * orientation, margins and label grid in step while the user works, and SaveValues writes
 * everything back; until then the document is untouched. The flag applying_ marks changes the code
 * makes to the combo boxes itself, so that their handlers stay quiet. For a label report the grid
 * has the last word on margins: CheckLabelValues parses it and overwrites the margin fields, both
 * when the labels tab is left and on OK.
 */
#include "querywriter/dialogs/MpqSetupForm.h"

#include "framework/scaling/DPIUtil.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/controls/MpqPageControl.h"
#include "querywriter/controls/MpqSpinEdit.h"
#include "querywriter/dialogs/MrwLabelForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The table below fills this by position, so height has to stay the first member.
struct TPaperSize {
    double height;
    double width;
};

// Height by width in inches, portrait, by page size index (0, custom, as entered).
const TPaperSize kPaperSizes[] = {{0, 0},          {11, 8.5},      {14, 8.5},     {17, 11},   {16.535, 11.693},
                                  {11.693, 8.268}, {8.268, 5.827}, {5, 4.25},     {11, 14},   {9.5, 4.125}};

// The order is the row order of the grid and is relied on by number elsewhere: rows 0 to 5 are
// read as decimals, rows 6 and 7 as whole numbers, and a chosen label format fills them from its
// columns 2 to 9.
const char* const kLabelRows[] = {"Top Margin",    "Left Margin", "Label Height",  "Label Width",
                                  "Gutter Across", "Gutter Down", "Number Across", "Number Down"};

// A number with at least `minDecimals` and at most `maxDecimals` decimals ("#0.0##", "0.0#").
QString Decimals(double value, int minDecimals, int maxDecimals) {
    // With limits 1 and 3, 2.625 stays "2.625", 0.3 goes from "0.300" to "0.3", and 1 from "1.000"
    // to "1.0".
    QString text = QString::number(value, 'f', maxDecimals);
    // maxDecimals must be at least 1: with no point in the text the loop would eat the zeros of
    // the whole part, turning 10 into 1.
    const int point = static_cast<int>(text.indexOf(QLatin1Char('.')));
    while (text.size() > point + 1 + minDecimals && text.endsWith(QLatin1Char('0'))) text.chop(1);
    // A bare point is left only when minDecimals is 0 and all decimals were zeros.
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

// The conversions of the label grid, with the messages a failed one gives.
bool ToNumber(const QString& text, double& value, QString& message) {
    bool ok = false;
    // The conversion expects a point as decimal sign whatever the user's locale. An empty cell
    // fails like any other unreadable text, and value is then 0, not its former content.
    value = text.trimmed().toDouble(&ok);
    if (!ok) message = QStringLiteral("'%1' is not a valid floating point value").arg(text);
    return ok;
}

bool ToInteger(const QString& text, int& value, QString& message) {
    bool ok = false;
    // A decimal such as "3.0" is refused here, and a failure sets value to 0.
    value = text.trimmed().toInt(&ok);
    if (!ok) message = QStringLiteral("'%1' is not a valid integer value").arg(text);
    return ok;
}

QPixmap OrientationPicture(bool landscape) {
    QPixmap picture(32, 32);
    // A new pixmap has undefined content, so it must be cleared before the sheet is drawn on it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(landscape ? QRect(2, 8, 27, 18) : QRect(7, 2, 18, 27));
    return picture;
}

TmpqSpinEdit* MeasureEdit(QWidget* parent, const char* name) {
    auto* edit = new TmpqSpinEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

}  // namespace

// The position of each name is the page size value stored in the document and the index into
// kPaperSizes, so the three must be changed together. The names give width before height while the
// table gives height first: entry 4 reads 11.693 x 16.535 here and {16.535, 11.693} there.
QStringList TfrmMpqSetup::PageSizeNames() {
    return {QStringLiteral("Custom"),
            QStringLiteral("Letter 8.5\" x 11\""),
            QStringLiteral("Legal 8.5\" x 14\""),
            QStringLiteral("Tabloid 11\" x 17\""),
            QStringLiteral("A3 11.693\" x 16.535\""),
            QStringLiteral("A4 8.268\" x 11.693\""),
            QStringLiteral("A5 5.827\" x 8.268\""),
            QStringLiteral("Mini 4.25\" x 5\""),
            QStringLiteral("US FanFold 14\" x 11\""),
            QStringLiteral("US Envelope #10 4 1/8 x 9 1/2")};
}

TfrmMpqSetup::TfrmMpqSetup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMpqSetup"));
    setWindowTitle(QStringLiteral("Setup"));
    // The two dialogs are reached through replaceable functions, so a caller can supply its own
    // choice without a window. On cancel the font passed in is left as it was.
    ChooseFont = [this](QFont& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (ok) font = chosen;
        return ok;
    };
    RunLabelForm = [](TfrmMrwLabel& form) { return form.exec() == QDialog::Accepted; };

    pgcSetup = new TmpqPageControl(this);
    pgcSetup->setObjectName(QStringLiteral("pgcSetup"));
    struct TTab {
        const char* caption;
        QWidget* content;
    };
    // The captions, ampersand included, double as the keys of the tabs: OnChange, HideReportParts
    // and ShowHelp compare against the same strings, so a renamed tab has to be renamed there too.
    const TTab tabs[] = {{"&Page", BuildPageTab()}, {"&Titles", BuildTitlesTab()}, {"&Labels", BuildLabelsTab()},
                         {"&Options", BuildOptionsTab()}};
    for (const auto& tab : tabs) {
        auto* sheet = new TmpqPageSheet(nullptr);
        sheet->SetCaption(QString::fromLatin1(tab.caption));
        auto* layout = new QVBoxLayout(sheet);
        // The content was built without a parent; adding it to the layout makes the sheet its
        // owner.
        layout->addWidget(tab.content);
        pgcSetup->LoadPage(sheet);
    }
    pgcSetup->SetPageIndex(0);
    // Leaving the labels tab of a label report needs label values that read.
    pgcSetup->OnChange = [this](int, bool& allow) {
        // On all other tabs allow keeps the value it came with. A failed check has already shown
        // its message, and a passed one has also refreshed the margins on the page tab.
        if (pgcSetup->PreviousActivePage() == QStringLiteral("&Labels") && IsReport() && IsLabel) allow = CheckLabelValues();
    };

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnHelp = new QPushButton(QStringLiteral("&Help"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClicked(); });
    // Cancel needs no undo, because the edits live in the controls and font members until
    // SaveValues runs.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgcSetup, 1);
    layout->addLayout(buttons);
    pgcSetup->setMinimumSize(420, 300);
    resize(460, 380);
}

QWidget* TfrmMpqSetup::BuildPageTab() {
    auto* page = new QWidget;
    auto* margins = new QGroupBox(QStringLiteral("Page &Margins"), page);
    auto* marginForm = new QFormLayout(margins);
    speTop = MeasureEdit(margins, "speTop");
    speBottom = MeasureEdit(margins, "speBottom");
    speLeft = MeasureEdit(margins, "speLeft");
    speRight = MeasureEdit(margins, "speRight");
    marginForm->addRow(QStringLiteral("&Top"), speTop);
    marginForm->addRow(QStringLiteral("&Bottom"), speBottom);
    marginForm->addRow(QStringLiteral("&Left"), speLeft);
    marginForm->addRow(QStringLiteral("&Right"), speRight);

    auto* size = new QGroupBox(QStringLiteral("Page Size"), page);
    auto* sizeForm = new QFormLayout(size);
    cmbPageSize = new QComboBox(size);
    cmbPageSize->setObjectName(QStringLiteral("cmbPageSize"));
    cmbPageSize->addItems(PageSizeNames());
    speHeight = MeasureEdit(size, "speHeight");
    speWidth = MeasureEdit(size, "speWidth");
    cmbOrientation = new QComboBox(size);
    cmbOrientation->setObjectName(QStringLiteral("cmbOrientation"));
    cmbOrientation->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    imgOrientation = new QLabel(size);
    imgOrientation->setObjectName(QStringLiteral("imgOrientation"));
    // Matches the orientation box, which starts on its first item, Portrait.
    imgOrientation->setPixmap(OrientationPicture(false));
    sizeForm->addRow(cmbPageSize);
    sizeForm->addRow(QStringLiteral("&Height"), speHeight);
    sizeForm->addRow(QStringLiteral("&Width"), speWidth);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(cmbOrientation);
    orientation->addWidget(imgOrientation);
    sizeForm->addRow(orientation);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(margins);
    layout->addWidget(size);
    // Connected last on purpose: adding the items makes the first one current, and a handler
    // running at that moment would reach imgOrientation before it exists.
    connect(cmbPageSize, &QComboBox::currentIndexChanged, this, [this] { PageSizeChanged(); });
    connect(cmbOrientation, &QComboBox::currentIndexChanged, this, [this] { OrientationChanged(); });
    return page;
}

QWidget* TfrmMpqSetup::BuildTitlesTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Entry r takes two grid rows, the label in 2r and the edit with its font button in 2r + 1.
    // Three entries fill rows 0 to 5, so the record font goes to row 6 and the stretch to row 7.
    auto row = [&](int r, const QString& caption, QLineEdit*& edit, QPushButton*& button, const char* editName,
                   const char* buttonName, QFont& font) {
        auto* label = new QLabel(caption, page);
        grid->addWidget(label, r * 2, 0, 1, 2);
        edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(editName));
        label->setBuddy(edit);
        grid->addWidget(edit, r * 2 + 1, 0);
        button = new QPushButton(QStringLiteral("..."), page);
        button->setObjectName(QString::fromLatin1(buttonName));
        grid->addWidget(button, r * 2 + 1, 1);
        // The reference leads to a font member of the form, not to a local of this method, so it
        // stays valid for later clicks and EditFont changes the very font SaveValues writes.
        connect(button, &QPushButton::clicked, this, [this, &font] { EditFont(font); });
    };
    row(0, QStringLiteral("Report &Title"), edtTitle, btnTitleFont, "edtTitle", "btnTitleFont", TitleFont);
    row(1, QStringLiteral("Page &Header"), edtHeader, btnHeaderFont, "edtHeader", "btnHeaderFont", HeaderFont);
    row(2, QStringLiteral("Page &Footer"), edtFooter, btnFooterFont, "edtFooter", "btnFooterFont", FooterFont);
    auto* records = new QLabel(QStringLiteral("Font Settings for Report &Records"), page);
    grid->addWidget(records, 6, 0);
    btnRecordFont = new QPushButton(QStringLiteral("..."), page);
    btnRecordFont->setObjectName(QStringLiteral("btnRecordFont"));
    records->setBuddy(btnRecordFont);
    grid->addWidget(btnRecordFont, 6, 1);
    connect(btnRecordFont, &QPushButton::clicked, this, [this] { EditFont(RecordFont); });
    grid->setRowStretch(7, 1);
    return page;
}

QWidget* TfrmMpqSetup::BuildLabelsTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Choose current type of report:"), page));
    rbStandard = new QRadioButton(QStringLiteral("This is a standard report"), page);
    rbStandard->setObjectName(QStringLiteral("rbStandard"));
    rbLabel = new QRadioButton(QStringLiteral("This is a label report"), page);
    rbLabel->setObjectName(QStringLiteral("rbLabel"));
    layout->addWidget(rbStandard);
    layout->addWidget(rbLabel);
    btnChooseLabel = new QPushButton(QStringLiteral("Choose Label &Format"), page);
    btnChooseLabel->setObjectName(QStringLiteral("btnChooseLabel"));
    layout->addWidget(btnChooseLabel, 0, Qt::AlignLeft);
    auto* note = new QLabel(
        QStringLiteral("When entering label dimensions manually, confirm that Paper Size on the [Page] tab is correct."), page);
    note->setWordWrap(true);
    layout->addWidget(note);
    grdLabel = new QTableWidget(8, 2, page);
    grdLabel->setObjectName(QStringLiteral("grdLabel"));
    grdLabel->horizontalHeader()->hide();
    grdLabel->verticalHeader()->hide();
    grdLabel->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int r = 0; r < 8; ++r) {
        auto* caption = new QTableWidgetItem(QString::fromLatin1(kLabelRows[r]));
        // Enabled only: the captions can be neither edited nor selected.
        caption->setFlags(Qt::ItemIsEnabled);
        grdLabel->setItem(r, 0, caption);
        // SetGridValue writes through this item without testing for null, so each value cell needs
        // one from the start.
        grdLabel->setItem(r, 1, new QTableWidgetItem);
    }
    layout->addWidget(grdLabel, 1);
    // The clicked signal comes from the user only. LoadValues checks a button by code, which does
    // not raise it, and therefore calls the matching handler itself.
    connect(rbStandard, &QRadioButton::clicked, this, [this] { StandardReportClicked(); });
    connect(rbLabel, &QRadioButton::clicked, this, [this] { LabelReportClicked(); });
    connect(btnChooseLabel, &QPushButton::clicked, this, [this] { ChooseLabelFormat(); });
    return page;
}

QWidget* TfrmMpqSetup::BuildOptionsTab() {
    auto* page = new QWidget;
    grpLayout = new QGroupBox(QStringLiteral("Layout"), page);
    grpLayout->setObjectName(QStringLiteral("grpLayout"));
    auto* layoutBox = new QVBoxLayout(grpLayout);
    chkShowMargins = new QCheckBox(QStringLiteral("Show Page &Margins"), grpLayout);
    chkShowSections = new QCheckBox(QStringLiteral("Show Page &Sections"), grpLayout);
    chkShowGuides = new QCheckBox(QStringLiteral("Show &Position Guides"), grpLayout);
    layoutBox->addWidget(chkShowMargins);
    layoutBox->addWidget(chkShowSections);
    layoutBox->addWidget(chkShowGuides);
    grpQuery = new QGroupBox(QStringLiteral("Query"), page);
    grpQuery->setObjectName(QStringLiteral("grpQuery"));
    auto* queryBox = new QVBoxLayout(grpQuery);
    // The one box of this tab that LoadValues and SaveValues exchange with the document.
    chkSuppressDuplicates = new QCheckBox(QStringLiteral("Suppress Duplicates"), grpQuery);
    chkSuppressDuplicates->setObjectName(QStringLiteral("chkSuppressDuplicates"));
    queryBox->addWidget(chkSuppressDuplicates);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(grpLayout, 0, Qt::AlignTop);
    layout->addWidget(grpQuery, 0, Qt::AlignTop);
    return page;
}

// Reduces the dialog to what a plain query needs. The query group then stands alone on the options
// tab and gets a larger minimum width.
void TfrmMpqSetup::HideReportParts() {
    pgcSetup->HidePage(QStringLiteral("&Labels"));
    grpLayout->hide();
    grpQuery->setMinimumWidth(ScaleToZoom(347));
}

// A cell without an item reads as empty text, which the number conversions then refuse.
QString TfrmMpqSetup::GridValue(int row) const {
    const auto* item = grdLabel->item(row, 1);
    return item ? item->text() : QString();
}

void TfrmMpqSetup::SetGridValue(int row, const QString& text) { grdLabel->item(row, 1)->setText(text); }

void TfrmMpqSetup::LoadValues() {
    if (!PowerQuery) return;
    const TMpqPageSettings& page = PowerQuery->Page();
    const TMpqLabelSettings& labels = PowerQuery->Labels();
    // This has to come before the page fields are loaded: StandardReportClicked sets the size to
    // Letter and all margins to 0.3, and would wipe out the document's values if it ran later.
    if (IsReport()) {
        // The form's own copy of the report type; OkClicked compares it with the document's flag
        // to detect a conversion.
        IsLabel = labels.Active;
        (IsLabel ? rbLabel : rbStandard)->setChecked(true);
        if (IsLabel)
            LabelReportClicked();
        else
            StandardReportClicked();
    }
    chkSuppressDuplicates->setChecked(PowerQuery->Distinct());
    // Without the flag, setting the boxes would recalculate the size just loaded. For a standard
    // report with a custom portrait page 6 high and 4 wide, the box moving from Letter to Custom
    // would exchange the fields to 4 by 6.
    applying_ = true;
    speHeight->SetValue(page.PageHeight);
    speWidth->SetValue(page.PageWidth);
    speTop->SetValue(page.MarginTop);
    speBottom->SetValue(page.MarginBottom);
    speLeft->SetValue(page.MarginLeft);
    speRight->SetValue(page.MarginRight);
    cmbPageSize->setCurrentIndex(page.PageSize);
    cmbOrientation->setCurrentIndex(page.PageOrientation);
    imgOrientation->setPixmap(OrientationPicture(page.PageOrientation == mpqLandscape));
    applying_ = false;
    // PageSizeChanged was kept quiet above, so the fields are enabled or locked here: only a
    // custom size may be typed.
    speHeight->setEnabled(page.PageSize == mpqPageCustom);
    speWidth->setEnabled(page.PageSize == mpqPageCustom);
    edtTitle->setText(page.TitleCaption);
    edtHeader->setText(page.HeaderCaption);
    edtFooter->setText(page.FooterCaption);
    TitleFont = page.TitleFont;
    HeaderFont = page.HeaderFont;
    FooterFont = page.FooterFont;
    RecordFont = page.RecordFont;
    // Top and left margin come from the page, as the label settings hold none. For a standard
    // report the grid stays blank, as StandardReportClicked left it.
    if (IsReport() && IsLabel) {
        SetGridValue(0, Decimals(page.MarginTop, 1, 3));
        SetGridValue(1, Decimals(page.MarginLeft, 1, 3));
        SetGridValue(2, Decimals(labels.LabelHeight, 1, 3));
        SetGridValue(3, Decimals(labels.LabelWidth, 1, 3));
        SetGridValue(4, Decimals(labels.GutterAcross, 1, 3));
        SetGridValue(5, Decimals(labels.GutterDown, 1, 3));
        SetGridValue(6, QString::number(labels.NumberAcross));
        SetGridValue(7, QString::number(labels.NumberDown));
    }
}

// For a label report, call this after OkClicked has accepted: the margins are taken from the page
// tab's fields, which only CheckLabelValues brings in line with the grid.
void TfrmMpqSetup::SaveValues() {
    if (!PowerQuery) return;
    PowerQuery->SetDistinct(chkSuppressDuplicates->isChecked());
    TMpqPageSettings& page = PowerQuery->Page();
    // Taken before the margins are overwritten below, since the shift at the end needs both the
    // old and the new value.
    const double oldTop = page.MarginTop;
    const double oldLeft = page.MarginLeft;
    page.PageHeight = speHeight->Value();
    page.PageWidth = speWidth->Value();
    page.MarginTop = speTop->Value();
    page.MarginBottom = speBottom->Value();
    page.MarginLeft = speLeft->Value();
    page.MarginRight = speRight->Value();
    page.PageSize = cmbPageSize->currentIndex();
    page.PageOrientation = cmbOrientation->currentIndex();
    page.TitleCaption = edtTitle->text();
    page.HeaderCaption = edtHeader->text();
    page.FooterCaption = edtFooter->text();
    page.TitleFont = TitleFont;
    page.HeaderFont = HeaderFont;
    page.FooterFont = FooterFont;
    page.RecordFont = RecordFont;
    if (IsReport()) {
        TMpqLabelSettings& labels = PowerQuery->Labels();
        if (IsLabel) {
            // The messages are dropped because CheckLabelValues has reported unreadable cells
            // before OK accepts; a cell that failed here would store 0.
            QString ignored;
            labels.Active = true;
            ToNumber(GridValue(2), labels.LabelHeight, ignored);
            ToNumber(GridValue(3), labels.LabelWidth, ignored);
            ToNumber(GridValue(4), labels.GutterAcross, ignored);
            ToNumber(GridValue(5), labels.GutterDown, ignored);
            ToInteger(GridValue(6), labels.NumberAcross, ignored);
            ToInteger(GridValue(7), labels.NumberDown, ignored);
        } else {
            // Puts back the default label measures, and with them Active as false.
            labels = TMpqLabelSettings{};
        }
    }
    // Positive when the margin grew: from 0.3 to 0.5 gives 0.2. It is written at each save, so an
    // unchanged margin clears the shift of an earlier one.
    page.ChangeTop = page.MarginTop != oldTop ? page.MarginTop - oldTop : 0;
    page.ChangeLeft = page.MarginLeft != oldLeft ? page.MarginLeft - oldLeft : 0;
}

void TfrmMpqSetup::PageSizeChanged() {
    if (applying_) return;
    const bool custom = cmbPageSize->currentIndex() == mpqPageCustom;
    speHeight->setEnabled(custom);
    speWidth->setEnabled(custom);
    ApplyPageSize();
}

void TfrmMpqSetup::OrientationChanged() {
    if (applying_) return;
    ApplyPageSize();
}

// Brings picture, height and width in line with the two boxes. It leaves the margins and the
// enabled state of the fields to its callers.
void TfrmMpqSetup::ApplyPageSize() {
    const bool landscape = cmbOrientation->currentIndex() == mpqLandscape;
    imgOrientation->setPixmap(OrientationPicture(landscape));
    const int size = cmbPageSize->currentIndex();
    // The table holds portrait sizes and landscape exchanges them: A4 becomes 8.268 high and
    // 11.693 wide. An index of -1, when nothing is selected, matches neither branch and leaves the
    // fields alone.
    if (size > mpqPageCustom && size < static_cast<int>(std::size(kPaperSizes))) {
        const TPaperSize paper = kPaperSizes[size];
        speHeight->SetValue(landscape ? paper.width : paper.height);
        speWidth->SetValue(landscape ? paper.height : paper.width);
    } else if (size == mpqPageCustom) {
        // A custom page has no table entry, so the entered texts trade places. Each further call
        // exchanges them again, which is why changes made by code go through applying_.
        const QString height = speHeight->text();
        speHeight->setText(speWidth->text());
        speWidth->setText(height);
    }
}

// Turns the form into a standard report and discards the label values, the page size and the
// margins entered so far. The orientation is kept, so a landscape form ends up 8.5 high and 11
// wide.
void TfrmMpqSetup::StandardReportClicked() {
    for (int r = 0; r < 8; ++r) SetGridValue(r, QString());
    IsLabel = false;
    grdLabel->setEnabled(false);
    btnChooseLabel->setEnabled(false);
    // The box signals only a real change of its index. With the handler silenced, the explicit
    // ApplyPageSize below runs exactly once, even when Letter was already selected.
    applying_ = true;
    cmbPageSize->setCurrentIndex(mpqPageLetter);
    applying_ = false;
    speHeight->setEnabled(false);
    speWidth->setEnabled(false);
    ApplyPageSize();
    for (auto* margin : {speTop, speBottom, speLeft, speRight}) margin->setText(QStringLiteral("0.3"));
}

// Leaves the grid as it is. After a switch from a standard report it is blank, so a format must be
// chosen or all eight cells typed before CheckLabelValues lets the user go on.
void TfrmMpqSetup::LabelReportClicked() {
    IsLabel = true;
    grdLabel->setEnabled(true);
    btnChooseLabel->setEnabled(true);
}

// Takes paper size and label measures from the row picked in the label form. If that form is
// cancelled, or no function to run it is set, nothing changes.
void TfrmMpqSetup::ChooseLabelFormat() {
    TfrmMrwLabel form(this);
    form.OnHelp = [this] {
        if (PowerQuery) PowerQuery->ShowHelp(43, true);
    };
    if (!RunLabelForm || !RunLabelForm(form)) return;
    const QStringList row = form.CurrentRow();
    // Column 1 is the category and columns 2 to 9 are the eight grid values, so ten columns are
    // the least that can be read.
    if (row.size() < 10) return;
    static const int kCategoryPaper[] = {mpqPageLetter, mpqPageMini, mpqPageA4, mpqPageLetter, mpqPageLetter};
    // Text that is no number gives 0, which selects Letter like the fallback below.
    const int category = row[1].toInt();
    applying_ = true;
    // Category 1 gives Mini and 2 gives A4; 0, 3, 4 and anything outside the table give Letter.
    cmbPageSize->setCurrentIndex(category >= 0 && category < 5 ? kCategoryPaper[category] : mpqPageLetter);
    applying_ = false;
    const bool custom = cmbPageSize->currentIndex() == mpqPageCustom;
    speHeight->setEnabled(custom);
    speWidth->setEnabled(custom);
    ApplyPageSize();
    // Copied as text without a check; the values are parsed when the tab is left or OK is pressed.
    for (int r = 0; r < 8; ++r) SetGridValue(r, row[r + 2]);
}

// Returns true at once for anything but a label report. Otherwise it reads the grid from the top,
// stops at the first cell that does not convert, names its row in the message, and changes the
// margin fields only when all eight cells read.
bool TfrmMpqSetup::CheckLabelValues() {
    if (!IsReport() || !IsLabel) return true;
    double numbers[6] = {};
    for (int r = 0; r < 8; ++r) {
        QString message;
        int whole = 0;
        const bool ok = r < 6 ? ToNumber(GridValue(r), numbers[r], message) : ToInteger(GridValue(r), whole, message);
        if (!ok) {
            MessageDlg(QString::fromLatin1(kLabelRows[r]) + QStringLiteral(" error: ") + message, mtError, mbOK);
            return false;
        }
    }
    // From here the grid replaces whatever margins were typed on the page tab.
    speTop->setText(GridValue(0).trimmed());
    speLeft->setText(GridValue(1).trimmed());
    // The bottom margin is all that remains below the first label: on a page 11 high with a top
    // margin of 0.5 and labels 1 high it becomes 11 - 1.5 = 9.5. The right margin follows the same
    // way from width, left margin and label width. Both depend on the page size, so they are
    // worked out anew at each check.
    speBottom->setText(Decimals(speHeight->Value() - (numbers[0] + numbers[2]), 1, 2));
    speRight->setText(Decimals(speWidth->Value() - (numbers[1] + numbers[3]), 1, 2));
    return true;
}

// Closes the form only when the values read and a change of report type is confirmed. A plain
// query has neither concern and is accepted at once.
void TfrmMpqSetup::OkClicked() {
    if (!IsReport()) {
        accept();
        return;
    }
    // The document still holds the type from before the edit, as nothing is saved yet.
    const bool wasLabel = PowerQuery->Labels().Active;
    if (IsLabel) {
        // Label values that do not read keep the user in the form (for a label report as well as a
        // report turned into one).
        if (!CheckLabelValues()) return;
        // Asked only after the values have read, so the user never confirms a conversion that the
        // check would then stop.
        if (!wasLabel &&
            MessageDlg(QStringLiteral("Convert this report to a label format?\n\nNote: This will delete all existing sections and objects."),
                       mtConfirmation, mbYesNo) == mrNo)
            return;
    } else if (wasLabel &&
               MessageDlg(QStringLiteral("Convert this report to a standard format?"), mtConfirmation, mbYesNo) == mrNo) {
        // Answering No keeps the form open with all entries in place.
        return;
    }
    accept();
}

// Picks the topic by the caption of the active tab; the labels tab alone uses the report help, and
// the page tab is the fallback.
void TfrmMpqSetup::ShowHelp() {
    if (!PowerQuery) return;
    const QString tab = pgcSetup->ActivePage();
    if (tab == QStringLiteral("&Labels"))
        PowerQuery->ShowHelp(43, true);
    else if (tab == QStringLiteral("&Titles"))
        PowerQuery->ShowHelp(46, false);
    else if (tab == QStringLiteral("&Options"))
        PowerQuery->ShowHelp(47, false);
    else
        PowerQuery->ShowHelp(1025, false);
}

void TfrmMpqSetup::EditFont(QFont& font) {
    const bool shown = isVisible();
    if (shown) hide();
    // The choice is made on a copy, so a ChooseFont that alters its argument and then returns
    // false leaves the member unchanged.
    QFont copy = font;
    if (ChooseFont && ChooseFont(copy)) font = copy;
    if (shown) show();
}

// F1 ends here; other keys go on to QDialog, which needs Enter and Escape for its default button
// and for closing.
void TfrmMpqSetup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmMpqSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A form can be shown more than once, as EditFont does after hiding it, and scaling again
    // would apply the factor on top of the earlier one.
    if (!scaled_) {
        scaled_ = true;
        ScaleFormForScreen(this);
    }
}
