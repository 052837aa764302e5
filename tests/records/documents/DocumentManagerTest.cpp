// The member screen's documents page on real files: adding, dropping, viewing, moving, deleting to
// the desktop trash, web links, the type filter and the lock.
#include "records/documents/DocumentsFixture.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "records/documents/DocumentFileNameDlg.h"
#include "records/documents/tvnAddWebRecordForm.h"
#include "support/ModalDialogDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace {

using DocumentManager = DocumentsFixture;

// The steps share one row: the document added is then viewed, located and deleted, so the ASSERT
// on the count ends the test before later steps act on a row that is not there.
TEST_F(DocumentManager, AFileAddedIsCopiedShownAndDeletedIntoTheTrash) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    ASSERT_TRUE(documents.isVisible());
    const QString source = Source("Letter.txt");
    // The fixture's host hands out Next once and then clears it. It must be filled before every
    // click that asks for files, or the dialog answers with an empty list.
    host_.Next = {source};
    documents.AddButton->click();
    // This counts member 11's rows in the database itself, while the data set and the grid are
    // checked separately below. A row that was only shown but never written would fail here.
    ASSERT_EQ(Documents("FILE_NAME = 'Letter.txt'"), 1) << Messages().join("|").toStdString();
    EXPECT_TRUE(QFileInfo::exists(storage_ + "/Letter.txt")) << "copied into the storage folder";
    EXPECT_TRUE(QFileInfo::exists(source)) << "the source stays";
    EXPECT_EQ(documents.DocumentTable()->RecordCount(), 1);
    EXPECT_EQ(documents.DocumentGrid->model()->rowCount(), 1);
    EXPECT_EQ(documents.DocumentTable()->FieldByName("ACTIVITY_LINK")->AsString(), "NO");
    EXPECT_EQ(documents.DocumentTable()->FieldByName("USER_ID")->AsString(), "CLERK1");

    // Opened addresses are caught in a list that keeps growing: one entry after viewing the file,
    // two after opening its folder.
    documents.ViewButton->click();
    ASSERT_EQ(opened_.Urls.size(), 1);
    EXPECT_EQ(opened_.Urls.first().toLocalFile(), storage_ + "/Letter.txt");
    documents.OpenFileLocationMenuClick();
    ASSERT_EQ(opened_.Urls.size(), 2);
    EXPECT_EQ(opened_.Urls.last().toLocalFile(), storage_) << "the containing folder";

    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is still running. Yes takes the file along with the row; the next test
    // covers No.
    TDialogTestHook::Push(mrYes);  // remove the file too
    documents.DocumentNavigator->Button(nbDelete)->click();
    EXPECT_EQ(Documents(), 0);
    EXPECT_FALSE(QFileInfo::exists(storage_ + "/Letter.txt"));
    // XDG_DATA_HOME points at the fixture's temporary folder, so the desktop trash is its
    // Trash/files folder and the user's own trash is left alone.
    EXPECT_TRUE(QFileInfo::exists(Trashed("Letter.txt"))) << "in the trash, not gone for good";
}

TEST_F(DocumentManager, AnsweringNoKeepsTheFileAndATrashThatFailsKeepsBoth) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    // AddFiles takes the paths directly, so no file dialog is involved and host_.Next stays
    // unused.
    documents.AddFiles({Source("a.txt"), Source("b.txt")});
    ASSERT_EQ(Documents(), 2);
    // Deleting works on the current row. With two documents present, the wanted one has to be
    // located first.
    ASSERT_TRUE(documents.DocumentTable()->Locate("FILE_NAME", "a.txt"));
    TDialogTestHook::Push(mrNo);
    documents.DeleteButtonClick();
    EXPECT_EQ(Documents(), 1);
    EXPECT_TRUE(QFileInfo::exists(storage_ + "/a.txt")) << "No keeps the file in the storage folder";

    // A trash that cannot be made: the file stays where it is and so does its document.
    const QString blocked = dataHome_.path() + "/blocked";
    // An ordinary file now stands where the data home should be a folder, so no Trash folder can
    // be created beneath it. TearDown puts the variable back.
    QFile(blocked).open(QIODevice::WriteOnly);
    qputenv("XDG_DATA_HOME", blocked.toLocal8Bit());
    ASSERT_TRUE(documents.DocumentTable()->Locate("FILE_NAME", "b.txt"));
    // Two answers are queued in the order they are needed: Yes to removing the file, then OK to
    // the message that the trash failed.
    TDialogTestHook::Push(mrYes);
    TDialogTestHook::Push(mrOk);
    // File and row must survive together. Dropping the row after a failed move would leave a file
    // in storage that no document refers to.
    EXPECT_ANY_THROW(documents.DeleteButtonClick()) << "the delete is given up";
    EXPECT_TRUE(QFileInfo::exists(storage_ + "/b.txt"));
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/files/b.txt")) << "never moved beside the program";
    EXPECT_EQ(Documents("FILE_NAME = 'b.txt'"), 1);
    EXPECT_TRUE(Messages().last().contains("could not be moved to the trash")) << Messages().join("|").toStdString();
}

TEST_F(DocumentManager, NamesOverTheLengthAreSkippedAndReportedOnce) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    // The limit counts the extension: 60 letters plus ".pdf" make exactly 64 characters and pass,
    // while 61 plus ".pdf" make 65 and are refused.
    const QString fits = Source(QString(60, u'f') + ".pdf");
    const QString tooLong = Source(QString(61, u'l') + ".pdf");
    // One answer is enough for two refused entries, since the message covers the whole batch. The
    // name that fits stands between them, which shows that a refusal does not stop the files after
    // it.
    TDialogTestHook::Push(mrOk);
    screen->DocumentManager->AddFiles({tooLong, fits, tooLong});
    EXPECT_EQ(Documents(), 1);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(Messages().first(), "One or more files could not be attached because the file name is too long. Please "
                                  "shorten the total length of file name to 64 characters or less.");
}

TEST_F(DocumentManager, TheLockHoldsRightAfterAnAdd) {
    options_["PreventDocumentDeleteOrChange"] = "True";
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    // The lock must already be reported while the member has no documents, so that it covers the
    // first one added.
    ASSERT_TRUE(documents.TableRecordLock());
    host_.Next = {Source("locked.txt")};
    documents.AddButton->click();
    ASSERT_EQ(Documents(), 1);
    EXPECT_FALSE(documents.DocumentNavigator->Button(nbDelete)->isVisible());
    EXPECT_FALSE(documents.EditButton->isEnabled());
    // The handler is called directly, past the hidden button. The refusal must therefore come from
    // the delete itself and not merely from the state of the controls.
    TDialogTestHook::Push(mrOk);
    EXPECT_ANY_THROW(documents.DeleteButtonClick());
    EXPECT_EQ(Documents(), 1) << "a document added a moment ago is locked too";
    EXPECT_TRUE(QFileInfo::exists(storage_ + "/locked.txt"));
    TtvnSQLDataSet& table = *documents.DocumentTable();
    // The lock works field by field: the file name is closed to changes in the same row whose
    // description is still open.
    EXPECT_TRUE(table.FieldByName("FILE_NAME")->ReadOnly());
    EXPECT_FALSE(table.FieldByName("DESCRIPTION")->ReadOnly()) << "the description stays editable";
}

TEST_F(DocumentManager, MovingBetweenFoldersLosesNothing) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    const QString alternative = UseAlternativeFolder(documents);

    // Nothing in the way: the file is copied, the row follows, the source goes to the trash.
    documents.AddFiles({Source("plain.txt")});
    ASSERT_EQ(Documents(), 1);
    TDialogTestHook::Push(mrYes);
    documents.MoveThisFile();
    EXPECT_TRUE(QFileInfo::exists(alternative + "/plain.txt"));
    EXPECT_FALSE(QFileInfo::exists(storage_ + "/plain.txt"));
    EXPECT_TRUE(QFileInfo::exists(Trashed("plain.txt")));
    // DOCUMENT_PATH holds the folder with a trailing slash, whereas the fixture returns the folder
    // without one, so the slash is added for the comparison.
    EXPECT_EQ(Documents("DOCUMENT_PATH = '" + alternative + "/'"), 1);

    // Here a file of the same name already waits in the destination. Source writes "content", so
    // same.txt meets an identical file and the row may move to it; other.txt meets different
    // bytes, so its row and file must stay in storage.
    struct TCase {
        const char* name;
        QByteArray there;
        bool moves;
    } cases[] = {{"same.txt", "content", true}, {"other.txt", "another content", false}};
    for (const TCase& c : cases) {
        documents.AddFiles({Source(c.name)});
        // Rows from earlier moves are still in the table, so the document of this case is made
        // current before moving.
        documents.DocumentTable()->Locate("FILE_NAME", c.name);
        QFile existing(alternative + "/" + c.name);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write(c.there);
        existing.close();
        TDialogTestHook::Push(mrYes);
        // A second answer is queued only for the case in which the move is expected to go through.
        if (c.moves)
            TDialogTestHook::Push(mrOk);
        // An exception is accepted only where the move should be refused. The checks after it
        // decide the outcome, whether or not one was thrown.
        try {
            documents.MoveThisFile();
        } catch (const std::exception&) {
            EXPECT_FALSE(c.moves) << c.name;
        }
        const QString folder = (c.moves ? alternative : storage_) + "/";
        EXPECT_EQ(Documents(QString("FILE_NAME = '%1' and DOCUMENT_PATH = '%2'").arg(c.name, folder)), 1) << c.name;
        // The copy in storage must be gone exactly when the row has moved: absent for same.txt,
        // present for other.txt.
        EXPECT_EQ(QFileInfo::exists(storage_ + "/" + c.name), !c.moves) << c.name;
        QFile kept(alternative + "/" + c.name);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.there) << "the file in the destination is never replaced";
    }
}

TEST_F(DocumentManager, AFileOutsideTheStorageFoldersIsNeverDeletedOrMoved) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    const QString alternative = UseAlternativeFolder(documents);
    const QString outside = dir_.path() + "/outside";
    QDir().mkpath(outside);
    // Creates the file and returns its path, so that the table below can make its files while it
    // is being filled. Both exist before the first case runs.
    const auto victim = [&](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("not the office's");
        return path;
    };
    // The first row names the storage folder itself, but storage/ joined with ../victim.txt leads
    // to the folder above it. Looking at DOCUMENT_PATH alone would let it through; folder and name
    // must be judged together. In the second row the folder itself lies elsewhere.
    struct TCase {
        const char* what;
        QString path, name, victim;
    } cases[] = {
        {"a name that climbs out", storage_ + "/", "../victim.txt", victim(dir_.path() + "/victim.txt")},
        {"a folder elsewhere", outside + "/", "victim.txt", victim(outside + "/victim.txt")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        documents.AddFiles({Source("row.txt")});
        db_->Exec(QString("update DOCUMENT set DOCUMENT_PATH = '%1', FILE_NAME = '%2' where FILE_NAME = 'row.txt'")
                      .arg(c.path, c.name));
        // The stored copy is removed so that the second case can add row.txt under the same name
        // again.
        QFile::remove(storage_ + "/row.txt");
        // The update went straight to the database, behind the data set's back. Without a refresh,
        // Locate would still see row.txt.
        documents.RefreshDataSet();
        ASSERT_TRUE(documents.DocumentTable()->Locate("FILE_NAME", c.name));

        // The move is tried first because it must leave everything as it was, including the row
        // that the delete below needs.
        TDialogTestHook::Push(mrOk);
        EXPECT_ANY_THROW(documents.MoveThisFile());
        EXPECT_TRUE(Messages().last().contains("outside the document storage folders")) << Messages().join("|").toStdString();
        EXPECT_EQ(Documents(QString("DOCUMENT_PATH = '%1'").arg(c.path)), 1) << "the row is not re-pointed";
        EXPECT_FALSE(QFileInfo::exists(alternative + "/victim.txt"));

        // Unlike the move, the delete goes through: the row is removed and only the file is left
        // alone, with a message saying so. This also brings the count back to zero for the next
        // case.
        TDialogTestHook::Push(mrOk);
        documents.DeleteButtonClick();
        EXPECT_EQ(Documents(), 0) << "the document goes";
        EXPECT_TRUE(Messages().last().contains("outside the document storage folders")) << Messages().join("|").toStdString();
        EXPECT_TRUE(QFileInfo::exists(c.victim)) << "the file stays where it is";
        EXPECT_FALSE(QFileInfo::exists(Trashed("victim.txt")));
    }
}

TEST_F(DocumentManager, WebLinksOpenTheirAddressAndHaveNoFileLocation) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    // With the box checked, Add opens the web record form instead of the file dialog, and scanning
    // is switched off.
    documents.WebCheckBox->setChecked(true);
    EXPECT_FALSE(documents.ScanButton->isEnabled());
    // The handler must be registered before the click, because the click does not return until the
    // modal form is closed.
    modal_dialogs::WhenModal<TtvnAddWebRecordForm>([](TtvnAddWebRecordForm* form) {
        form->DocumentNameEdit->setText("Contract");
        form->WebAddressEdit->setText("https://example.org/contract.pdf");
        form->TypeCombo->setCurrentIndex(form->TypeCombo->findData("FORM"));
        form->OkButton->click();
    });
    documents.AddButton->click();
    // For a link, DOCUMENT_PATH holds the whole address instead of a folder.
    ASSERT_EQ(Documents("DOCUMENT_PATH = 'https://example.org/contract.pdf' and DOCUMENT_TYPE_CODE = 'FORM'"), 1);
    documents.ViewButton->click();
    ASSERT_EQ(opened_.Urls.size(), 1);
    EXPECT_EQ(opened_.Urls.first(), QUrl("https://example.org/contract.pdf"));
    documents.OpenFileLocationMenuClick();
    EXPECT_EQ(opened_.Urls.size(), 1) << "a link has no folder to open";

    // Editing opens the same form filled with the stored values. Only the address is changed, so
    // the name Contract must come through untouched.
    modal_dialogs::WhenModal<TtvnAddWebRecordForm>([](TtvnAddWebRecordForm* form) {
        EXPECT_EQ(form->windowTitle(), "Edit web document record");
        EXPECT_EQ(form->DocumentNameEdit->text(), "Contract");
        form->WebAddressEdit->setText("https://example.org/v2.pdf");
        form->OkButton->click();
    });
    documents.EditButton->click();
    EXPECT_EQ(Documents("DOCUMENT_PATH = 'https://example.org/v2.pdf' and FILE_NAME = 'Contract'"), 1);
}

TEST_F(DocumentManager, RowsFollowTheSortType) {
    for (const char* row : {"1, 'c.pdf', '2024-03-01', 'LETTER', 'ANN'", "2, 'a.pdf', '2024-05-01', 'FORM', 'BOB'",
                            "3, 'b.pdf', '2024-04-01', 'LETTER', 'AL'"})
        db_->Exec(QString("insert into DOCUMENT (DOCUMENT_TABLE_ID, FILE_NAME, DOCUMENT_DATE, DOCUMENT_TYPE_CODE, USER_ID, "
                          "MEMBER_TABLE_ID, DOCUMENT_PATH) values (%1, 11, 'x/')")
                      .arg(row));
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    // By date the files run c (March), b (April), a (May). By type, FORM puts a first, then the
    // LETTER files follow by date, c before b. By user the order is AL, ANN, BOB, which gives b,
    // c, a.
    struct TCase {
        TtvnDocumentSortType sort;
        const char* order;
    } cases[] = {{dstDateAscending, "c.pdf b.pdf a.pdf"},
                 {dstDateDescending, "a.pdf b.pdf c.pdf"},
                 {dstTypeAndDate, "a.pdf c.pdf b.pdf"},
                 {dstUserAndDate, "b.pdf c.pdf a.pdf"}};
    for (const TCase& c : cases) {
        // The new sort type is followed by SetActive(true) before the rows are read from the first
        // one on.
        documents.SortType = c.sort;
        documents.SetActive(true);
        QStringList order;
        TtvnSQLDataSet& table = *documents.DocumentTable();
        for (table.First(); !table.Eof(); table.Next())
            order << table.FieldByName("FILE_NAME")->AsString();
        EXPECT_EQ(order.join(' '), c.order) << int(c.sort);
    }
}

TEST_F(DocumentManager, TheTypeFilterShowsOneType) {
    db_->Exec("insert into DOCUMENT (DOCUMENT_TABLE_ID, MEMBER_TABLE_ID, DOCUMENT_PATH, FILE_NAME, DOCUMENT_TYPE_CODE) "
              "values (1, 11, 'x/', 'a.pdf', 'LETTER')");
    db_->Exec("insert into DOCUMENT (DOCUMENT_TABLE_ID, MEMBER_TABLE_ID, DOCUMENT_PATH, FILE_NAME, DOCUMENT_TYPE_CODE) "
              "values (2, 11, 'x/', 'b.pdf', 'FORM')");
    // This row belongs to member 12. If the filter lost the member condition, the counts would be
    // 3 for all types and 2 for FORM instead of 2 and 1.
    db_->Exec("insert into DOCUMENT (DOCUMENT_TABLE_ID, MEMBER_TABLE_ID, DOCUMENT_PATH, FILE_NAME, DOCUMENT_TYPE_CODE) "
              "values (3, 12, 'x/', 'c.pdf', 'FORM')");
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    ASSERT_TRUE(documents.TypeFilter->isVisible());
    EXPECT_EQ(documents.TypeFilter->itemText(0), "All");
    EXPECT_EQ(documents.DocumentTable()->RecordCount(), 2);
    const int forms = documents.TypeFilter->findData("FORM");
    // Entry 0 is "All" and findData gives -1 for a missing type, so a real type must be found
    // above 0.
    ASSERT_GT(forms, 0);
    documents.TypeFilterChosen(forms);
    EXPECT_EQ(documents.DocumentTable()->RecordCount(), 1);
    EXPECT_EQ(documents.DocumentTable()->FieldByName("FILE_NAME")->AsString(), "b.pdf");
    documents.TypeFilterChosen(0);
    EXPECT_EQ(documents.DocumentTable()->RecordCount(), 2);
}

TEST_F(DocumentManager, ADroppedFileIsNamedFromTheMemberAndDataWithoutAFileIsNotAvailable) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    // The name that would be proposed is taken beforehand, which forces the numbered one.
    QFile(storage_ + "/Smith John L Letter.docx").open(QIODevice::WriteOnly);
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(Source("Letter.docx"))});
    QString proposed;
    modal_dialogs::WhenModal<TDocumentFileNameDlg>([&proposed](TDocumentFileNameDlg* dialog) {
        proposed = dialog->NameEdit->text();
        // The blanks around the text must be trimmed; the row is looked up with 'signed' alone.
        dialog->DescriptionEdit->setText("  signed  ");
        dialog->OKButton->click();
    });
    documents.DropDocuments(dropped);
    EXPECT_EQ(proposed, "Smith John L Letter_1") << "prefix, source name, and free in the storage folder";
    EXPECT_EQ(Documents("FILE_NAME = 'Smith John L Letter_1.docx' and DESCRIPTION = 'signed'"), 1);
    EXPECT_TRUE(QFileInfo::exists(storage_ + "/Smith John L Letter_1.docx"));

    // This data carries bytes but no file address, so there is nothing to copy. The count stays at
    // the one document from the first drop.
    QMimeData attachment;
    attachment.setData("application/octet-stream", "mail attachment");
    TDialogTestHook::Push(mrOk);
    documents.DropDocuments(attachment);
    EXPECT_TRUE(Messages().last().contains("not available on this system")) << Messages().join("|").toStdString();
    EXPECT_EQ(Documents(), 1);
}

TEST_F(DocumentManager, EditPointsTheRowAtAnotherFileCopiedIntoStorage) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    documents.AddFiles({Source("draft.txt")});
    host_.Next = {Source("final.txt")};
    // For a stored file, Edit asks for a file rather than showing the web form. The existing row
    // is changed, so the count remains 1.
    documents.EditButton->click();
    EXPECT_EQ(Documents("FILE_NAME = 'final.txt' and DOCUMENT_PATH = '" + storage_ + "/'"), 1);
    EXPECT_TRUE(QFileInfo::exists(storage_ + "/final.txt"));
    EXPECT_EQ(Documents(), 1);
}

TEST_F(DocumentManager, CentralCopiesTakeTheFirstFreeOfTenNumbers) {
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    const QString letter = Source("a.pdf");
    // The first copy is stored as a.pdf. The second finds that name taken and becomes a_1.pdf.
    documents.AddThisFileToCentralDocuments(letter, "", "merged", "LETTER");
    documents.AddThisFileToCentralDocuments(letter, "", "merged", "LETTER");
    EXPECT_EQ(Documents("FILE_NAME = 'a_1.pdf' and DESCRIPTION = 'merged'"), 1);
    // a_1.pdf is there already, so filling 2 to 10 uses up all ten numbers. The next copy has to
    // throw, leaving the two rows as they were.
    for (int n = 2; n <= 10; ++n)
        QFile(storage_ + QString("/a_%1.pdf").arg(n)).open(QIODevice::WriteOnly);
    EXPECT_THROW(documents.AddThisFileToCentralDocuments(letter, "", "", ""), std::exception);
    EXPECT_EQ(Documents(), 2);
    EXPECT_THROW(documents.AddThisFileToCentralDocuments(sources_ + "/missing.pdf", "", "", ""), std::exception);
}

} // namespace

namespace {

TEST_F(DocumentManager, WithoutAStorageFolderNothingIsWrittenBesideTheProgram) {
    options_["DocumentStorageDirectory"] = "";
    TMemberForm* screen = OpenDocuments();
    ASSERT_NE(screen, nullptr);
    TtvnDocumentManager& documents = *screen->DocumentManager;
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(Source("stray.txt"))});
    // Dropping and central copying pass the refusal to the caller as an exception, whereas the Add
    // button below turns it into a message that needs an answer.
    EXPECT_ANY_THROW(documents.DropDocuments(dropped));
    EXPECT_ANY_THROW(documents.AddThisFileToCentralDocuments(Source("stray.txt"), "", "", ""));
    TDialogTestHook::Push(mrOk);
    host_.Next = {Source("stray.txt")};
    documents.AddButton->click();
    EXPECT_TRUE(Messages().last().startsWith("No document storage folder is set.")) << Messages().join("|").toStdString();
    // A path without a folder would resolve against the current directory, so that is where a
    // stray copy would turn up.
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/stray.txt"));
    EXPECT_EQ(Documents(), 0);
}

} // namespace
