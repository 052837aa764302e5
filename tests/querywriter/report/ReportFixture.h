/*
 * Wires a data model, a query, a preview and a report together over one table, then lets a test
 * describe columns, rows and bands before running. SetUp must come first, because the columns need
 * the table alias it obtains. Running the report fills the page store of the preview, and the
 * reading helpers turn those stored records back into simple items, texts and positions. Printing
 * is checked separately by sending the same pages to a PDF.
 */
#pragma once
// A report over one table made for the run tests (rows of a group, a name, an amount, a fax and a
// note), on a fresh database, with its preview at 96 pixels per inch, and readers of the pages the
// run stored.
#include "../preview/PreviewTestSupport.h"
#include "db/access/NoBDEDataSets.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/report/Report.h"
#include "querywriter/vocabulary/SystemMessagesForm.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "support/NoBDEFixture.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

class ReportFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        // The base goes first, since the table below is created in the database it prepares.
        NoBDEFixture::SetUp();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        Exec(QStringLiteral("create table RW_ROW (ID integer not null, GRP varchar(10), NAME varchar(30), "
                            "AMOUNT numeric(9,2), FAX varchar(20), NOTE varchar(2000))"));
        model_.SetDatabaseType(mpqInterBase);
        model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("RW_ROW"), QStringLiteral("Row"), false);
        query_.SetDatabaseName(TestDatabaseName());
        // The report is handed addresses of members, not objects of its own. Those members are
        // declared before report_, so they are destroyed after it.
        report_.DataModel = &model_;
        report_.DatabaseName = TestDatabaseName();
        report_.DataQuery = &query_;
        report_.Preview = &preview_;
        report_.DisplayParams = false;
        // Without top and bottom margins a position on the page is simply the sum of the band
        // heights above it, which keeps the expected numbers in the tests easy to work out.
        report_.Page.MarginTop = report_.Page.MarginBottom = 0;
        TmpqQuery& step = report_.AddQuery();
        // The alias belongs to the table within this query step. Value() passes it on for each
        // column.
        alias_ = step.Table(step.AddTable(QStringLiteral("Row"), QString(), false))->TableAlias();
    }
    void TearDown() override {
        // Ends the temporary pages of the preview before the base takes its own setup down.
        preview_.EndTemp();
        NoBDEFixture::TearDown();
    }

    // Adds a column to the first query step and returns it for further changes. The header is the
    // name that labels and group bands use, as in [Group], not the field name.
    TmpqQueryValue& Value(const char* field, const char* header, TmpqSort sort = mpqSortNone) {
        TmpqQuery& step = *report_.Query(0);
        TmpqQueryValue& v = *step.Value(step.AddValue(alias_, QString::fromLatin1(field), QString::fromUtf8(header)));
        v.Sort = sort;
        return v;
    }
    // The usual columns: Id (sorted), Group, Name, Amount, Fax, Note.
    void Columns(bool groupSorted = false) {
        // Columns sort in the order they are added, so the group has to come before Id to be the
        // first sort key. A group band on a column that is sorted second is refused by the run.
        if (groupSorted)
            Value("GRP", "Group", mpqSortAscending);
        Value("ID", "Id", mpqSortAscending);
        if (!groupSorted)
            Value("GRP", "Group");
        Value("NAME", "Name");
        Value("AMOUNT", "Amount");
        Value("FAX", "Fax");
        Value("NOTE", "Note");
    }
    void Row(int id, const char* group, const char* name, const char* amount, const char* fax = "null",
             const QString& note = QString()) {
        // A null group, name or note is stored as SQL null, whereas an empty note is stored as
        // empty text. Amount and fax go in as written, so a fax number must bring its own quotes.
        // Texts given here must hold no apostrophe and no percent sign followed by a digit.
        Exec(QStringLiteral("insert into RW_ROW values (%1, %2, %3, %4, %5, %6)")
                 .arg(id)
                 .arg(group ? QStringLiteral("'%1'").arg(QLatin1String(group)) : QStringLiteral("null"))
                 .arg(name ? QStringLiteral("'%1'").arg(QLatin1String(name)) : QStringLiteral("null"))
                 .arg(QLatin1String(amount))
                 .arg(QLatin1String(fax))
                 .arg(note.isNull() ? QStringLiteral("null") : u'\'' + note + u'\''));
    }
    // A page height in layout pixels.
    void PageHeight(int pixels) { report_.Page.PageHeight = pixels / 96.0; }

    // True does not mean that nothing was reported: a run with bands too tall for the page
    // succeeds and still shows a message.
    bool Run() { return report_.Execute(); }

    // One stored item in a form common to all kinds. Text, bottom and lineWrap are filled for
    // labels only, shape for shapes only, and a picture keeps just its type.
    struct Item {
        TMrwItemType type;
        int top = 0, left = 0, bottom = 0;
        QString text;
        char shape = 0;
        int lineWrap = 0;
    };
    // Pages count from 1. A page that cannot be read gives an empty list.
    std::vector<Item> Items(int page) {
        std::vector<Item> items;
        TMrwPageStore& store = preview_.Store();
        TMrwPageRecord record;
        if (!store.ReadPageData(page, record))
            return items;
        for (int i = 0; i < record.NumberOfObjects; ++i) {
            TMrwItemRecord raw;
            // ReadItem takes no index: each call gives the next record of the page selected by
            // ReadPageData, so the records must be read in sequence.
            store.ReadItem(raw);
            Item item{raw.ItemType()};
            if (item.type == mrwItemLabel) {
                const TMrwLabelItem label = TMrwLabelItem::FromRecord(raw);
                item.top = label.LabelTop;
                item.left = label.LabelLeft;
                item.bottom = label.LabelBottom;
                item.lineWrap = label.LineWrap;
                // The record holds only where the text starts and how long it is; the characters
                // are fetched from the store separately.
                item.text = store.ReadString(label.LabelStart, label.LabelLength);
            } else if (item.type == mrwItemShape) {
                const TMrwShapeItem shape = TMrwShapeItem::FromRecord(raw);
                item.top = shape.ShapeTop;
                item.left = shape.ShapeLeft;
                item.shape = char(shape.ShapeType);
            }
            items.push_back(item);
        }
        return items;
    }
    // The label texts of a page, in the order written.
    QStringList Texts(int page) {
        QStringList texts;
        for (const Item& item : Items(page))
            if (item.type == mrwItemLabel)
                texts << item.text;
        return texts;
    }
    // Gives the first label with exactly this text, or -1 if the page has none.
    int Top(int page, const QString& text) {
        for (const Item& item : Items(page))
            if (item.type == mrwItemLabel && item.text == text)
                return item.top;
        return -1;
    }
    int Pages() {
        TMrwPageRecord global;
        return preview_.Store().ReadGlobalData(global) ? global.PageCount : -1;
    }
    QStringList Messages() const {
        QStringList texts;
        for (const auto& shown : TDialogTestHook::Shown())
            texts << shown.text;
        return texts;
    }
    QString SystemMessages() const {
        // The window may not exist if nothing has been reported yet, which counts as no text.
        return SystemMessagesWindow() ? SystemMessagesWindow()->memLines->toPlainText() : QString();
    }
    // The pages printed through the preview into a PDF, as text.
    QString PrintedText() {
        const QString pdf = pdfFolder_.filePath(QStringLiteral("report.pdf"));
        // Format and file name must be set before printing, so that the pages go into the file and
        // not to a device. If printing is refused the result is an empty string.
        preview_.Printer().setOutputFormat(QPrinter::PdfFormat);
        preview_.Printer().setOutputFileName(pdf);
        if (!report_.PrintReport(false, 1, 0))
            return QString();
        return PdfText(pdf);
    }

    // Declared first, so the scaling is in place before the preview and the report are constructed
    // and lasts until both are gone.
    TScaling96 scaling_;
    TDialogTestScope dialogs_;
    TmpqDataModel model_;
    TQuery query_;
    TmrwPreview preview_;
    TmrwReport report_;
    QString alias_;
    QTemporaryDir pdfFolder_;
};
