// A window's place as the settings keep it: applied within the screen, taken back only once the
// window was shown, whatever sized it.
#include "platform/qt/PlaceKeeper.h"
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(PlaceKeeper, PlacesAreClampedToTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        QRect wanted, placed;
    } cases[] = {
        {{10, 10, 510, 800}, {10, 10, 510, 800}},
        {{2500, 100, 500, 200}, {1420, 100, 500, 200}},   // saved on a second monitor
        {{-900, -50, 500, 200}, {0, 0, 500, 200}},
        {{1800, 1000, 500, 200}, {1420, 880, 500, 200}},
        {{100, 100, 3000, 2000}, {0, 0, 1920, 1080}},     // larger than the screen
        {{100, 100, 0, -5}, {100, 100, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampToScreen(c.wanted, screen), c.placed);
    EXPECT_EQ(ClampToScreen(QRect(50, 60, 400, 100), QRect(1920, 0, 1280, 1024)), QRect(1920, 60, 400, 100));
}

// A window laid out by its layout alone, never resized by code.
struct LaidOutWindow {
    QWidget window;
    PlaceKeeper* place = new PlaceKeeper(&window);
    LaidOutWindow()
    {
        auto* box = new QVBoxLayout(&window);
        box->addWidget(new QLabel(QStringLiteral("A window sized by its layout"), &window));
    }
};

// The place is taken back once the window has been shown in this run, whether the operator,
// the settings or only its layout sized it; never before.
TEST(PlaceKeeper, ShownWindowGivesItsPlaceWhateverSizedIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        std::optional<QRect> applied; // the place the settings give
        std::optional<QPoint> movedTo; // where the window is then moved, shown
        bool shown;
    } cases[] = {
        {"never shown, placed by the settings", QRect(30, 40, 300, 200), std::nullopt, false},
        {"never shown, not placed", std::nullopt, std::nullopt, false},
        {"shown where the layout sized it", std::nullopt, QPoint(70, 80), true},
        {"shown where the settings placed it", QRect(30, 40, 300, 200), std::nullopt, true},
        {"placed, then moved once shown", QRect(30, 40, 300, 200), QPoint(90, 60), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOutWindow w;
        w.place->apply(c.applied);
        if (c.applied) {
            EXPECT_EQ(w.window.pos(), c.applied->topLeft());
            EXPECT_EQ(w.window.size(), c.applied->size());
        }
        if (c.shown) {
            w.window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
        }
        if (c.movedTo)
            w.window.move(*c.movedTo);
        const std::optional<QRect> kept = w.place->shownPlace();
        if (!c.shown) {
            EXPECT_FALSE(kept);
            continue;
        }
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, QRect(w.window.pos(), w.window.size()));
        EXPECT_TRUE(screen.intersects(*kept));
        // Hidden again, it keeps its place for the next save.
        w.window.hide();
        EXPECT_EQ(w.place->shownPlace(), kept);
    }
}

// A place without a height (the entry window's) keeps the height the layout asks for.
TEST(PlaceKeeper, PlaceWithoutHeightKeepsTheLayoutsHeight)
{
    LaidOutWindow w;
    const int layoutHeight = w.window.sizeHint().height();
    w.place->apply(QRect(20, 30, 400, 0));
    EXPECT_EQ(w.window.pos(), QPoint(20, 30));
    EXPECT_EQ(w.window.size(), QSize(400, layoutHeight));
}

} // namespace
