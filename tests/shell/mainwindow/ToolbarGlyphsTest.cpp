// The main window's toolbar buttons as the person sees them: each shows a picture of its own above its
// caption, on every toolbar of the window, and buttons that do different things never look alike.
#include "support/shell/MainWindowFixture.h"

#include <QImage>
#include <QToolButton>

namespace {

class ToolbarGlyphsTest : public MainWindowFixture {};

TEST_F(ToolbarGlyphsTest, EveryToolbarButtonCarriesAGlyphOfItsOwn) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("dunlin-Quire-3"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("dunlin-Quire-3")));
    std::map<QString, QStringList> byPicture;  // a picture's bytes -> the buttons showing it
    int buttons = 0;
    for (QToolBar* toolbar : {Main().FormsToolbar, Main().StandardToolbar, Main().ZoomToolbar}) {
        for (QAction* item : toolbar->actions()) {
            if (item->isSeparator() || !toolbar->widgetForAction(item) ||
                !qobject_cast<QToolButton*>(toolbar->widgetForAction(item)))
                continue;
            SCOPED_TRACE(item->objectName().toStdString());
            ++buttons;
            ASSERT_FALSE(item->icon().isNull()) << "a bare caption";
            const QImage picture = item->icon().pixmap(toolbar->iconSize()).toImage();
            ASSERT_FALSE(picture.isNull());
            // Something is drawn: not a transparent square.
            bool inked = false;
            for (int y = 0; y < picture.height() && !inked; ++y)
                for (int x = 0; x < picture.width() && !inked; ++x)
                    inked = qAlpha(picture.pixel(x, y)) > 0;
            EXPECT_TRUE(inked);
            const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
            byPicture[QString::fromLatin1(bytes.toBase64())] << item->text();
        }
    }
    EXPECT_GT(buttons, 20);
    // The forms toolbar repeats three buttons of the standard one; their pictures may be the same, no
    // others.
    for (const auto& [picture, captions] : byPicture) {
        QStringList distinct = captions;
        distinct.replaceInStrings(QStringLiteral("Print Screen"), QStringLiteral("Print Form"));
        distinct.replaceInStrings(QStringLiteral("Print Table"), QStringLiteral("Print Grid"));
        distinct.removeDuplicates();
        EXPECT_EQ(distinct.size(), 1) << captions.join(", ").toStdString();
    }
    // The forms toolbar puts the caption under the picture.
    EXPECT_EQ(Main().FormsToolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

}  // namespace
