// "Tax Statements": the year it opens with, the filters it gives "TaxStatement.mrw" (the year's first
// to last day on the date part, the member or the items with an amount and an address), the update
// message of a report without the date, a cancelled member search, and Preview and Print through the
// main window's "Tax Statement".
#include "../PdfText.h"
#include "components/printing/tvnPrinter.h"
#include "components/controls/tvnRadioGroup.h"
#include "components/edits/DBPictureEdit.h"
#include "components/search/CusttvnSearchMember.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchForm.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "reports/dialogs/TaxStatement.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/ModalDialogDriver.h"
#include "platform/printing/PrinterSource.h"
#include "support/shell/MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

namespace {

// A computer without printers: every print job is set up on the PDF printer.
class TNoPrinters : public TPrinterSource {
public:
    QStringList PrinterNames() const override { return {}; }
    QString DefaultPrinterName() const override { return {}; }
    std::optional<TPrinterCapabilities> Capabilities(const QString&) const override { return std::nullopt; }
    bool IsSystemPrinter(const QString&) const override { return false; }
};

TEST(TaxYear, IsTheYearOfTheDate365DaysBack) {
    const struct {
        QDate today;
        int year;
    } cases[] = {{QDate(2025, 1, 1), 2024},  {QDate(2025, 6, 15), 2024}, {QDate(2025, 12, 31), 2024},
                 {QDate(2024, 12, 31), 2024}, {QDate(2024, 12, 30), 2023}, {QDate(2024, 1, 1), 2023}};
    for (const auto& c : cases)
        EXPECT_EQ(TCustTaxForm::DefaultTaxYear(c.today), c.year) << c.today.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(TCustTaxForm::TaxYearBounds(2024), (QStringList{"01/01/2024", "12/31/2024"}));
}

class TaxStatementRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        // This machine has no printer: every job goes to the PDF printer.
        SetPrinterSource(std::make_shared<TNoPrinters>());
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
        const struct {
            int id;
            const char *last, *code, *address;
        } members[] = {{91, "KANE", "KN", "1 Main St"}, {92, "ROSS", "RS", ""}};
        for (const auto& m : members)
            db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, FIRST_NAME, METAPHONE_LAST_NAME, "
                                     "INACTIVE_RECORD, ADDRESS_1) values (?, ?, 'A', ?, 'F', ?)"),
                      {m.id, QString::fromLatin1(m.last), QString::fromLatin1(m.code), QString::fromLatin1(m.address)});
        const struct {
            int id, member;
            QDateTime when;
            int amount;
            const char* number;
        } items[] = {{901, 91, QDateTime(QDate(2023, 1, 1), QTime(0, 0)), 5, "FIRST-JAN"},
                     {902, 91, QDateTime(QDate(2023, 12, 31), QTime(15, 30)), 5, "LAST-DEC"},
                     {903, 91, QDateTime(QDate(2024, 1, 1), QTime(0, 0)), 5, "NEXT-JAN"},
                     {904, 91, QDateTime(QDate(2023, 3, 1), QTime(0, 0)), 0, "ZERO"},
                     {905, 92, QDateTime(QDate(2023, 5, 1), QTime(0, 0)), 5, "OTHER"}};
        for (const auto& i : items)
            db_->Exec(QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, TRANSACTION_DATE, "
                                     "STATUS, TRANSACTION_NUMBER) values (?, ?, ?, ?, ?)"),
                      {i.id, i.member, i.when, i.amount, QString::fromLatin1(i.number)});
    }
    void TearDown() override {
        FreeMarlViewer();
        MainWindowFixture::TearDown();
        SetPrinterSource(nullptr);
    }
    bool StartAdmin() {
        if (!Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5")))
            return false;
        TakeMessages();
        Main().PrinterControl->AlwaysUseDefaultPrinter = true;
        printed_ = home_.filePath(QStringLiteral("printer.pdf"));
        Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return printed_; };
        RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
        QDir().mkpath(Main().CustomReportPath);
        Main().InitializeMarloxForm(false);
        auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
        if (!writer)
            return false;
        viewer_ = &writer->Viewer();
        // The preview is answered here: its pages go to a PDF that is read back.
        viewer_->Host.showModal = [this](QDialog&) {
            ++previews_;
            viewer_->show();
            const QString pdf = home_.filePath(QStringLiteral("preview.pdf"));
            previewed_ = viewer_->PrintMarloxReportToPDF(pdf, false) == pdf ? PdfText(pdf) : QString();
            viewer_->hide();
        };
        return true;
    }
    // The statement: one line per item with its number, the year label, over the member's items and
    // the member's address; `withDate` false is an older layout without the date.
    void SaveStatement(bool withDate) {
        TmpqDataModel model;
        ASSERT_TRUE(model.LoadFromFile(Main().DataModelFileName()));
        model.ShowError = false;
        TmpqTable* trans = model.TableByName(QStringLiteral("MEMBER_TRANSACTION"));
        TmpqTable* member = model.TableByName(QStringLiteral("MEMBER"));
        ASSERT_TRUE(trans && member);
        TmrwReport report;
        report.DataModel = &model;
        report.Page.MarginTop = report.Page.MarginBottom = 0;
        TmpqQuery& step = report.AddQuery();
        const QString t = step.Table(step.AddTable(trans->TableAlias(), QString(), false))->TableAlias();
        const QString m = step.Table(step.AddTable(member->TableAlias(), QString(), false))->TableAlias();
        if (step.GetJoinCount() == 0) {
            const int join = step.AddJoin(t, mpqJoinInner, m, 0, QString(), false);
            step.Join(join)->AddField(trans->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->FieldAlias(), mpqJoinEqual,
                                      member->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->FieldAlias());
        }
        const auto add = [&](const QString& alias, TmpqTable* table, const char* field, const char* header) {
            return step.Value(step.AddValue(alias, table->FieldByName(QString::fromLatin1(field))->FieldAlias(),
                                            QString::fromLatin1(header)));
        };
        add(t, trans, "TRANSACTION_TABLE_ID", "Key")->Sort = mpqSortAscending;
        add(t, trans, "MEMBER_TABLE_ID", "member_table_id");
        if (withDate)
            add(t, trans, "TRANSACTION_DATE", "transaction_date");
        add(t, trans, "STATUS", "item_amount");
        add(t, trans, "TRANSACTION_NUMBER", "Number");
        add(m, member, "ADDRESS_1", "ADDRESS_1");
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        report.AddLabel(QStringLiteral("NumberLabel"), QStringLiteral("Item [Number]"), 0, 0, 20, 200);
        report.AddLabel(QStringLiteral("YearLabel"), QStringLiteral("Year"), 300, 0, 20, 100);
        ASSERT_TRUE(report.SaveToFile(Main().CustomReportPath + QStringLiteral("/TaxStatement.mrw")));
    }
    // The filter texts and operators of a value of the report the viewer last ran.
    QString Filters(const char* value) {
        TmpqQueryValue* v = nullptr;
        TmpqQuery& step = *viewer_->mrwReport1.Query(0);
        for (int i = 0; i < step.GetValueCount(); ++i)
            if (!step.Value(i)->IsDeleted && step.Value(i)->ValueAlias().compare(QLatin1String(value), Qt::CaseInsensitive) == 0)
                v = step.Value(i);
        if (!v)
            return QStringLiteral("<none>");
        QStringList texts;
        for (int i = 0; i < v->GetFilterCount(); ++i)
            if (!v->Filter(i)->IsDeleted)
                texts << QStringLiteral("%1 %2%3").arg(int(v->Filter(i)->Operator)).arg(v->Filter(i)->Filter(),
                                                                                       v->Filter(i)->TruncateDates ? " date" : "");
        return texts.join(u';');
    }
    // The member search of the dialog's next run finds the member of that last name (one hit is
    // chosen at once), or is cancelled for an empty name.
    static void AnswerSearch(TTaxForm* form, const QString& lastName) {
        const TtvnLookupFormShow answer = [lastName](QObject*, TtvnSearchForm* shown) {
            QPointer<TtvnSearchForm> guarded(shown);
            QTimer::singleShot(0, shown, [guarded, lastName] {
                auto* search = dynamic_cast<TCustomtvnMemberSearchForm*>(guarded.data());
                ASSERT_NE(search, nullptr);
                if (lastName.isEmpty()) {
                    search->CancelClick();
                    return;
                }
                search->LastNameEdit->setText(lastName);
                search->SearchBtn->click();
            });
            QTimer::singleShot(10000, shown, [guarded] {
                if (guarded && guarded->isVisible())
                    guarded->CancelClick();
            });
        };
        // The search form is made once and keeps the handler it was made with.
        form->MemberSearchDlg->OnShow = answer;
        if (TtvnSearchForm* made = form->MemberSearchDlg->SearchForm())
            made->OnShow = answer;
    }
    // Opens "Tax Statement" as the main window's command does; `drive` works the dialog and closes it.
    void WithTaxDialog(const std::function<void(TTaxForm*)>& drive) {
        // The menu's own steps run events before the dialog is modal: wait for it.
        modal_dialogs::TModalPoll<TTaxForm> poll(drive, [](TTaxForm* form) { form->bbClose->click(); });
        // This edition keeps the menu item hidden and off: its command opens the dialog.
        Main().TaxStatementClick();
        Settle();
        EXPECT_TRUE(poll.Shown());
    }

    TMarlViewerForm* viewer_ = nullptr;
    QString printed_, previewed_;
    int previews_ = 0;
};

}  // namespace

TEST_F(TaxStatementRoad, OneMembersYearPreviewsAndPrints) {
    ASSERT_TRUE(StartAdmin()) << TakeMessages().join(" | ").toStdString();
    SaveStatement(true);
    WithTaxDialog([&](TTaxForm* form) {
        EXPECT_EQ(form->windowTitle(), "Tax Statements");
        EXPECT_EQ(form->YearEdit->value(), TCustTaxForm::DefaultTaxYear(QDate::currentDate()));
        EXPECT_EQ(form->rgTarget->ItemIndex(), 0);
        form->YearEdit->setValue(2023);

        // A cancelled member search shows nothing.
        AnswerSearch(form, QString());
        form->bbPreview->click();
        EXPECT_EQ(previews_, 0);

        AnswerSearch(form, QStringLiteral("KANE"));
        form->bbPreview->click();
        EXPECT_EQ(previews_, 1) << TakeMessages().join(" | ").toStdString();
        EXPECT_EQ(form->TargetMemberTableID, 91);
        // Between the year's first and last day, on the date part.
        EXPECT_EQ(Filters("transaction_date"), QStringLiteral("1 01/01/2023|12/31/2023| date"));
        EXPECT_EQ(Filters("member_table_id"), QStringLiteral("0 91|"));
        for (const char* shown : {"FIRST-JAN", "LAST-DEC", "ZERO", "2023"})
            EXPECT_TRUE(previewed_.contains(QString::fromLatin1(shown))) << shown << ": " << previewed_.toStdString();
        for (const char* left : {"NEXT-JAN", "OTHER"})
            EXPECT_FALSE(previewed_.contains(QString::fromLatin1(left))) << left << ": " << previewed_.toStdString();

        // Print prints (the viewer's printer writes the PDF file here).
        QFile::remove(printed_);
        viewer_->mrwPreview->Printer().setOutputFormat(QPrinter::PdfFormat);
        viewer_->mrwPreview->Printer().setOutputFileName(printed_);
        AnswerSearch(form, QStringLiteral("KANE"));
        form->bbPrint->click();
        EXPECT_EQ(previews_, 1);
        const QString text = PdfText(printed_);
        EXPECT_TRUE(text.contains(QStringLiteral("Item LAST-DEC")) && !text.contains(QStringLiteral("NEXT-JAN")))
            << text.toStdString() << TakeMessages().join(" | ").toStdString();
    });
    TakeMessages();
}

TEST_F(TaxStatementRoad, AllMembersFilterTheItemsAndAddressesAndAnOlderReportIsNamed) {
    ASSERT_TRUE(StartAdmin()) << TakeMessages().join(" | ").toStdString();
    SaveStatement(true);
    WithTaxDialog([&](TTaxForm* form) {
        form->YearEdit->setValue(2023);
        form->rgTarget->SetItemIndex(1);
        form->bbPreview->click();
        EXPECT_EQ(previews_, 1) << TakeMessages().join(" | ").toStdString() << viewer_->mrwReport1.SQL.join(u' ').toStdString();
        EXPECT_EQ(Filters("item_amount"), QStringLiteral("8 0|BLANK|"));
        EXPECT_EQ(Filters("ADDRESS_1"), QStringLiteral("8 @BLANK_OR_NULL|"));
        EXPECT_TRUE(previewed_.contains(QStringLiteral("FIRST-JAN"))) << previewed_.toStdString();
        EXPECT_FALSE(previewed_.contains(QStringLiteral("ZERO"))) << previewed_.toStdString();
        EXPECT_FALSE(previewed_.contains(QStringLiteral("OTHER"))) << "no address: " << previewed_.toStdString();
    });
    EXPECT_TRUE(TakeMessages().isEmpty());

    // A report without the transaction date says to ask for an update, with the standard folder, and
    // still previews.
    SaveStatement(false);
    WithTaxDialog([&](TTaxForm* form) {
        form->YearEdit->setValue(2023);
        form->rgTarget->SetItemIndex(1);
        form->bbPreview->click();
    });
    EXPECT_EQ(previews_, 2);
    QString standard, custom, added;
    Main().GetReportDirectories(standard, custom, added);
    EXPECT_EQ(TakeMessages(), QStringList{TCustTaxForm::UpdateMessage(standard)});
    EXPECT_TRUE(previewed_.contains(QStringLiteral("NEXT-JAN"))) << previewed_.toStdString();
}
