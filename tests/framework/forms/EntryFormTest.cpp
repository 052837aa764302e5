// The base forms at their first show: an entry screen scales once, labels its controls from the
// fields' display labels, applies the role's rights once and can refuse to close; a scaled dialog
// restores and saves its place unless its border is fixed, and honours the one-shot request to keep
// its designed size.
#include "framework/registry/FormRegistryFixture.h"

#include "db/connection/tvnDatabase.h"
#include "framework/controls/DataAwareBinding.h"
#include "framework/forms/Entry.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/properties/csPropertySaver.h"
#include "framework/genutil/tvnLibUtils.h"
#include "framework/forms/tvnScaledForm.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSet>

namespace {

// A data-aware edit as the program's controls publish it: a field name and a data source.
class TProbeDBEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField MEMBER dataField)
public:
    using QLineEdit::QLineEdit;
    QString dataField;
};

class TDBCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString DataField MEMBER dataField)
public:
    using QCheckBox::QCheckBox;
    QString dataField;
};

// One data set of members with display labels, shared by the screens below.
struct TMemberData {
    TMemberData() {
        members.SetName("Members");
        auto* last = members.AddField<TStringField>("LAST_NAME");
        last->SetSize(30);
        last->SetDisplayLabel("Last Name");
        auto* first = members.AddField<TStringField>("FIRST_NAME");
        first->SetDisplayLabel("First Name");
        auto* city = members.AddField<TStringField>("CITY");
        city->SetDisplayLabel("Home City");
        city->SetTag(TagBitValue(10));
        auto* dues = members.AddField<TBooleanField>("DUES_OK");
        dues->SetDisplayLabel("Dues Paid");
        members.CreateDataSet();
        source.SetDataSet(&members);
    }
    TClientDataSet members;
    TDataSource source;
};

TMemberData* currentData = nullptr;

class TMemberEntryForm : public TEntryForm {
    Q_OBJECT
public:
    TMemberEntryForm() {
        setWindowTitle("Members");
        AddDataSource(&currentData->source);
        lastName = AddEdit("LastNameEdit", "LAST_NAME", 20);
        lastLabel = AddLabel("LastNameLabel", "Last:", lastName, 0);
        firstName = AddEdit("FirstNameEdit", "FIRST_NAME", 50);
        keptLabel = AddLabel("FirstNameLabel", "First:", firstName, 8);
        city = AddEdit("CityEdit", "CITY", 80);
        cityLabel = AddLabel("CityLabel", "City:", city, 10);
        auto* hiddenEdit = AddEdit("HiddenEdit", "LAST_NAME", 110);
        hiddenEdit->hide();
        hiddenLabel = AddLabel("HiddenLabel", "Hidden:", hiddenEdit, 0);
        unmarkedLabel = AddLabel("UnmarkedLabel", "Surname:", AddEdit("SurnameEdit", "LAST_NAME", 140), 10);
        dues = new TDBCheckBox("Dues", this);
        dues->setObjectName("DuesCheck");
        dues->dataField = "DUES_OK";
        SetControlDataSource(dues, &currentData->source);
        dues->move(10, 170);
    }
    void FormCreated(QObject*) override { ++formCreatedCalls; }

    TProbeDBEdit* AddEdit(const QString& name, const QString& field, int top) {
        auto* edit = new TProbeDBEdit(this);
        edit->setObjectName(name);
        edit->dataField = field;
        SetControlDataSource(edit, &currentData->source);
        edit->setGeometry(120, top, 150, 22);
        return edit;
    }
    QLabel* AddLabel(const QString& name, const QString& caption, QWidget* buddy, int tagBit) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(name);
        label->setBuddy(buddy);
        label->move(10, buddy->y());
        if (tagBit)
            SetComponentTagBit(label, unsigned(tagBit));
        return label;
    }

    TProbeDBEdit *lastName, *firstName, *city;
    QLabel *lastLabel, *keptLabel, *cityLabel, *hiddenLabel, *unmarkedLabel;
    TDBCheckBox* dues;
    int formCreatedCalls = 0;
};

// A screen with two coloured panels: the role's rights hide the red one.
class TSalaryEntryForm : public TEntryForm {
    Q_OBJECT
public:
    TSalaryEntryForm() {
        setWindowTitle("Salary");
        resize(300, 200);
        setAutoFillBackground(true);
        setPalette(QPalette(Qt::white));
        visiblePanel = Panel("NamePanel", Qt::green, 20);
        securedPanel = Panel("SalaryPanel", Qt::red, 110);
    }
    QFrame* Panel(const QString& name, QColor colour, int top) {
        auto* panel = new QFrame(this);
        panel->setObjectName(name);
        panel->setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        panel->setPalette(palette);
        panel->setGeometry(20, top, 260, 70);
        return panel;
    }
    QFrame *visiblePanel, *securedPanel;
};

class TRefusingEntryForm : public TEntryForm {
    Q_OBJECT
public:
    bool AllowClose() override { return allow; }
    bool allow = false;
};

class TProbeDialog : public TScaledForm {
    Q_OBJECT
public:
    TProbeDialog() {
        resize(300, 200);
        saver = new TcsPropertySaver(this);
    }
    TcsPropertySaver* saver;
};

class EntryFormTest : public FormRegistryFixture {
protected:
    void SetUp() override {
        FormRegistryFixture::SetUp();
        currentData = &data_;
        RegisterFormClass<TMemberEntryForm>();
        RegisterFormClass<TSalaryEntryForm>();
        RegisterFormClass<TProbeDialog>();
    }
    void TearDown() override {
        FormRegistryFixture::TearDown();
        currentData = nullptr;
    }
    TMemberData data_;
    QObject owner_;
};

TEST_F(EntryFormTest, ShownTwiceScalesOnceAndLabelsControlsFromDisplayLabels) {
    ScalingMode = dmFixed;
    ZoomPixelsPerInch = 120;
    TtvnDatabase database(&owner_);
    database.SecurityType = stCustom;
    int securityCalls = 0;
    database.OnCustomSetDataControls = [&](QWidget*, bool clearAll) {
        EXPECT_FALSE(clearAll);
        ++securityCalls;
    };

    auto* form = qobject_cast<TMemberEntryForm*>(TFormUtility::ShowForm("TMemberEntryForm"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->formCreatedCalls, 1);
    EXPECT_EQ(form->lastLabel->text(), "Last Name");
    EXPECT_EQ(form->keptLabel->text(), "First:");       // bit 8 keeps the designed caption
    EXPECT_EQ(form->cityLabel->text(), "Home City");    // bit 10 on both label and field
    EXPECT_EQ(form->unmarkedLabel->text(), "Surname:"); // bit 10 on the label only
    EXPECT_TRUE(form->hiddenLabel->isHidden());         // its control is invisible
    EXPECT_EQ(form->dues->text(), "Dues Paid");

    const QSize scaled = form->size();  // designed at 96 for 644 × 465, shown at 120
    EXPECT_EQ(scaled.height(), 581);
    EXPECT_GT(scaled.width(), 644);
    const int editWidth = form->lastName->width();
    EXPECT_GT(editWidth, 150);
    EXPECT_EQ(form->Tag(), 120);
    EXPECT_EQ(securityCalls, 1);

    form->hide();
    form->show();
    EXPECT_EQ(form->size(), scaled);
    EXPECT_EQ(form->lastName->width(), editWidth);
    EXPECT_EQ(securityCalls, 1);
    EXPECT_EQ(form->formCreatedCalls, 1);
}

TEST_F(EntryFormTest, RightsAppliedAtFirstShowAreVisibleInTheScreenImage) {
    TtvnDatabase database(&owner_);
    database.SecurityType = stCustom;
    database.OnCustomSetDataControls = [](QWidget* form, bool) {
        if (QWidget* secured = form->findChild<QWidget*>("SalaryPanel"))
            secured->hide();
    };
    QWidget* form = TFormUtility::ShowForm("TSalaryEntryForm");
    ASSERT_NE(form, nullptr);
    const QString file = scratch_.path() + "/salary.png";
    ASSERT_TRUE(form->grab().save(file, "PNG"));

    QImage image(file);
    ASSERT_FALSE(image.isNull());
    QSet<QRgb> colours;
    bool red = false, green = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            colours.insert(c.rgb());
            red = red || (c.red() > 200 && c.green() < 60 && c.blue() < 60);
            green = green || (c.green() > 200 && c.red() < 60 && c.blue() < 60);
        }
    EXPECT_GT(colours.size(), 1);  // not blank
    EXPECT_TRUE(green);
    EXPECT_FALSE(red);             // the secured panel is not drawn
}

TEST_F(EntryFormTest, AnEntryFormThatRefusesToCloseStaysOpenWithoutAMessage) {
    TDialogTestScope dialogs;
    TRefusingEntryForm form;
    form.show();
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(IsFormFreed(&form));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    form.allow = true;
    EXPECT_TRUE(form.close());
}

TEST_F(EntryFormTest, AFormMarkedAlreadyScaledKeepsItsDesignedSizeAndPlace) {
    ScalingMode = dmFixed;
    ZoomPixelsPerInch = 144;
    lists_->Append("TRefusingEntryForm", "False", QString::number(300 * 65536 + 200), "96",
                   QString::number(100 * 65536 + 100), "0");
    TRefusingEntryForm form;
    form.allow = true;
    form.move(10, 10);
    form.AlreadyScaled = true;
    form.show();
    EXPECT_EQ(form.size(), QSize(644, 465));
    EXPECT_EQ(form.pos(), QPoint(10, 10));
}

TEST_F(EntryFormTest, ScaledDialogsRestoreAndSaveTheirPlaceUnlessTheirBorderIsFixed) {
    lists_->Append("TProbeDialog", "False", QString::number(40 * 65536 + 30), "96",
                   QString::number(250 * 65536 + 350), "0");
    {
        TProbeDialog dialog;
        dialog.show();
        EXPECT_EQ(QRect(dialog.pos(), dialog.size()), QRect(40, 30, 350, 250));
        dialog.move(60, 70);
        dialog.accept();
        EXPECT_EQ(lists_->FormPositions[0], QString::number(60 * 65536 + 70));
    }
    {
        TProbeDialog fixed;
        fixed.setFixedSize(300, 200);
        fixed.show();
        EXPECT_EQ(fixed.size(), QSize(300, 200));
        EXPECT_NE(fixed.pos(), QPoint(60, 70));
        fixed.move(5, 5);
        fixed.accept();
        EXPECT_EQ(lists_->FormPositions[0], QString::number(60 * 65536 + 70));
    }
    {
        TProbeDialog notShown;
        notShown.DontShowModal = true;
        EXPECT_EQ(notShown.ShowModal(), 0);
        EXPECT_FALSE(notShown.isVisible());
    }
}

TEST_F(EntryFormTest, TheOneShotRequestKeepsTheNextDialogAtItsDesignedSize) {
    lists_->Append("TProbeDialog", "False", QString::number(40 * 65536 + 30), "96",
                   QString::number(250 * 65536 + 350), "0");
    registry_->FSkipHeightWidthProperties = true;
    auto* dialog = qobject_cast<TProbeDialog*>(TFormUtility::CreateOrReadForm("TProbeDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(registry_->FSkipHeightWidthProperties);
    EXPECT_TRUE(dialog->saver->FSkipHeightWidth);
    EXPECT_TRUE(dialog->TempCancelFormSizing);
    dialog->show();
    EXPECT_EQ(dialog->size(), QSize(300, 200));
    EXPECT_FALSE(dialog->TempCancelFormSizing);

    TProbeDialog next;
    EXPECT_FALSE(next.saver->FSkipHeightWidth);
    next.show();
    EXPECT_EQ(next.size(), QSize(350, 250));
}

}  // namespace

#include "EntryFormTest.moc"
