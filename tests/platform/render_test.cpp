// The renderer's pixels, read back from an off-screen target: flat shapes, blending, textured sprites,
// premultiplied edges, missing pictures, PNG parts, and the letterbox that maps the canvas into a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/offscreen.h"
#include "platform/renderer.h"
#include "runtime/draw.h"

namespace vexo::platform {
namespace {

namespace fs = std::filesystem;

// Bundle is the folder under the asset root and name the file's stem, so SetUpTestSuite has to
// write this sheet as render_test/two_frames.png, 8 x 4 px for two 4 x 4 frames side by side.
constexpr SpriteDef two_frames{.name = "two_frames", .bundle = "render_test", .frames = 2, .size = {4, 4}};
constexpr SpriteDef soft_square{.name = "soft_square", .bundle = "render_test", .size = {4, 4}};
// Too wide for two frames to a row: frame 0 in the first row's file, frame 1 in the second's.
constexpr SpriteDef two_rows{.name = "two_rows", .bundle = "render_test", .frames = 2, .size = {2100, 4}};
// Taller than a band: two bands of 300 px rows, red over green, make one picture.
constexpr SpriteDef tall{.name = "tall", .bundle = "render_test", .size = {4, 600}};
// No file is written for this one, so drawing it has to fail with render_test/nowhere.png in the
// message.
constexpr SpriteDef missing{.name = "nowhere", .bundle = "render_test", .size = {4, 4}};

// The pictures are written once for the suite and shared, while gtest builds a new fixture object,
// and so a new offscreen renderer, for each test. That is why texture counts start from 0 in a
// test, whatever ran before it.
class Render : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder, which the teardown removes whole.
        assets = new fs::path(fs::temp_directory_path() / ("vexo_render_test_" + std::to_string(::getpid())));
        fs::create_directories(*assets / "render_test");
        // This runs before the first fixture object is constructed, so the variable is in place
        // before its renderer looks for a picture.
        setenv("VEXO_ASSETS", assets->c_str(), 1);
        // Frame 0 red, frame 1 green, side by side.
        Image strip{8, 4, {}};
        // Texels are appended row by row from the top, so y has to be the outer loop.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                strip.rgba.insert(strip.rgba.end(), {Uint8(x < 4 ? 255 : 0), Uint8(x < 4 ? 0 : 255), 0, 255});
        ASSERT_TRUE(strip.save_png(*assets / "render_test" / "two_frames.png"));
        // A yellow 2 x 2 core in a ring of transparent texels that still hold a colour, as exporters leave
        // them.
        Image soft{4, 4, {}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // Texels 1 and 2 on both axes are the core. The ring has alpha 0 over full blue, a
                // colour that would leak into filtered edges if it were blended without regard to
                // its alpha.
                const bool core = x >= 1 && x <= 2 && y >= 1 && y <= 2;
                if (core)
                    soft.rgba.insert(soft.rgba.end(), {colors::sun.r, colors::sun.g, colors::sun.b, 255});
                else
                    soft.rgba.insert(soft.rgba.end(), {0, 0, 255, 0});
            }
        ASSERT_TRUE(soft.save_png(*assets / "render_test" / "soft_square.png"));
        // Writes two_rows.0.png in blue (0, 0, 255) and two_rows.1.png in cyan (0, 255, 255), so a
        // sampled pixel tells which file it came from.
        for (int row = 0; row < 2; ++row) {
            Image band{2100, 4, {}};
            for (int i = 0; i < 2100 * 4; ++i)
                band.rgba.insert(band.rgba.end(), {0, Uint8(row * 255), 255, 255});
            ASSERT_TRUE(
                band.save_png(*assets / "render_test" / ("two_rows." + std::to_string(row) + ".png")));
        }
        // The files below are cut by hand to this layout. If the band rule changes, the build
        // stops here instead of the test failing on files of the wrong size.
        static_assert(tall.layout().bands() == 2 && tall.layout().band_height() == 300);
        for (int band = 0; band < 2; ++band) {
            Image half{4, 300, {}};
            for (int i = 0; i < 4 * 300; ++i)
                half.rgba.insert(half.rgba.end(), {Uint8(255 - band * 255), Uint8(band * 255), 0, 255});
            ASSERT_TRUE(half.save_png(*assets / "render_test" / ("tall." + std::to_string(band) + ".png")));
        }
    }
    static void TearDownTestSuite() {
        // The folder goes first, as its path is read through the pointer that is deleted next.
        fs::remove_all(*assets);
        delete assets;
    }
    using Uint8 = std::uint8_t;
    // Static because gtest's suite hooks are static and run outside any fixture object.
    static fs::path* assets;
    OffscreenRenderer offscreen;
};
fs::path* Render::assets = nullptr;

// The position is cut to whole px, so 343.75 reads px 343. Colour channels may differ by the
// tolerance, which absorbs rounding in blending, but alpha must be exactly 255.
void expect_pixel(const Image& image, Vec2 at, Color color, int tolerance = 2) {
    const Image::Pixel p = image.at(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_NEAR(p.r, color.r, tolerance) << "at " << at.x << ", " << at.y;
    EXPECT_NEAR(p.g, color.g, tolerance) << "at " << at.x << ", " << at.y;
    EXPECT_NEAR(p.b, color.b, tolerance) << "at " << at.x << ", " << at.y;
    EXPECT_EQ(p.a, 255);
}

TEST_F(Render, FlatShapesHalfAlphaAndAdditiveBlending) {
    DrawList list;
    list.clear_all(colors::ink);
    Draw pen(list);
    pen.rect({100, 100, 300, 300}, Color::rgb(200, 0, 0));
    pen.circle({600, 400}, 100, colors::sky);
    // Half white over ink is sampled where no other shape lies, so the result is a plain mix of
    // the two.
    pen.rect({100, 500, 300, 700}, colors::white, 0.5);
    pen.set_blend(Blend::additive);
    // Adds 100 x 0.5 = 50 to each channel. It overlaps the red square from 200 to 300 and lies on
    // bare ink from 300 to 400, so both sums can be checked.
    pen.rect({200, 200, 400, 400}, Color::rgb(100, 100, 100), 0.5);
    // In a room drawn through a view half the canvas's size, every px covers two.
    pen.set_blend(Blend::normal);
    // The 450 x 800 space is stretched over the 900 x 1600 canvas, so the leaf square lands on (0,
    // 800) to (100, 900): y 850 is inside it and y 950 below it.
    pen.set_space(Space{{0, 0}, {450, 800}});
    pen.rect({0, 400, 50, 450}, colors::leaf);

    const Image image = offscreen.read(list);
    ASSERT_EQ(image.width, 900);
    ASSERT_EQ(image.height, 1600);
    expect_pixel(image, {150, 150}, Color::rgb(200, 0, 0));
    expect_pixel(image, {250, 250}, Color::rgb(250, 50, 50));  // red plus half of grey
    expect_pixel(image, {350, 350}, Color::rgb(colors::ink.r + 50, colors::ink.g + 50, colors::ink.b + 50));
    expect_pixel(image, {600, 400}, colors::sky);
    // With a radius of 100, 95 px out must be filled and 106 px out must be bare. The gap between
    // leaves room for a softened rim.
    expect_pixel(image, {600 + 95, 400}, colors::sky);
    expect_pixel(image, {600 + 106, 400}, colors::ink);
    expect_pixel(image, {200, 600}, mix(colors::ink, colors::white, 0.5));
    expect_pixel(image, {50, 850}, colors::leaf);
    expect_pixel(image, {50, 950}, colors::ink);
    expect_pixel(image, {850, 50}, colors::ink);
}

TEST_F(Render, SpritesDrawTheirFrameAndPicturesLoadOnceOnFirstUse) {
    DrawList list;
    list.clear_all(colors::black);
    Draw pen(list);
    // The position is the top left corner and the pair after it the scale: 4 px x 50 makes a 200
    // px square from (100, 100) to (300, 300), which leaves x 350 black.
    pen.sprite(two_frames, 1, {100, 100}, {50, 50});
    pen.sprite(two_frames, 0, {500, 100}, {50, 50}, 0, colors::white, 1);
    pen.sprite(two_frames, 0, {100, 600}, {50, 50}, 0, Color::rgb(255, 128, 0), 0.5);
    // Recording a sprite into the list loads nothing; the file is read when the list is rendered.
    EXPECT_EQ(offscreen.renderer().texture_count(), 0u);
    const Image image = offscreen.read(list);
    expect_pixel(image, {200, 200}, Color::rgb(0, 255, 0));
    expect_pixel(image, {600, 200}, Color::rgb(255, 0, 0));
    expect_pixel(image, {200, 700}, Color::rgb(128, 0, 0));  // tinted (255, 0, 0) x (1, 0.5, 0) at half alpha
    expect_pixel(image, {350, 200}, colors::black);
    // A second read of the same list must reuse the texture, so three sprites over two reads still
    // count as one.
    offscreen.read(list);
    EXPECT_EQ(offscreen.renderer().texture_count(), 1u);
}

TEST_F(Render, ASheetOfSeveralRowsLoadsEachRowFromItsOwnFileWhenItsFramesAreFirstDrawn) {
    DrawList second;
    second.clear_all(colors::black);
    // The scale brings the 2100 x 4 frame to 420 x 100 px, which puts (200, 350) well inside it.
    Draw(second).sprite(two_rows, 1, {0, 300}, {0.2, 25});
    expect_pixel(offscreen.read(second), {200, 350}, Color::rgb(0, 255, 255));
    EXPECT_EQ(offscreen.renderer().texture_count(), 1u);  // the first row is not drawn, so not loaded

    // Both rows in one batch, in turn, each from its own texture.
    DrawList both;
    both.clear_all(colors::black);
    Draw pen(both);
    for (int i = 0; i < 4; ++i) pen.sprite(two_rows, i % 2, {0, 100 + 200.0 * i}, {0.2, 25});
    // The test means something only if the sprites do share a batch: the renderer then has to
    // change texture within it and keep the drawing order.
    ASSERT_EQ(both.batches.size(), 1u);
    const Image image = offscreen.read(both);
    for (int i = 0; i < 4; ++i)
        expect_pixel(image, {200, 150 + 200.0 * i}, i % 2 ? Color::rgb(0, 255, 255) : Color::rgb(0, 0, 255));
    EXPECT_EQ(offscreen.renderer().texture_count(), 2u);
}

TEST_F(Render, APictureTallerThanABandLoadsFromItsBandsIntoOnePicture) {
    DrawList list;
    list.clear_all(colors::black);
    // Drawn at its own size, the picture spans y 100 to 700 and its bands meet at y 400. The
    // samples at 380 and 420 sit close on both sides of that seam.
    Draw(list).sprite(tall, 0, {100, 100});
    const Image image = offscreen.read(list);
    expect_pixel(image, {102, 120}, Color::rgb(255, 0, 0));
    expect_pixel(image, {102, 380}, Color::rgb(255, 0, 0));
    expect_pixel(image, {102, 420}, Color::rgb(0, 255, 0));
    expect_pixel(image, {102, 680}, Color::rgb(0, 255, 0));
    EXPECT_EQ(offscreen.renderer().texture_count(), 1u);
}

TEST_F(Render, APictureWrittenAtRunTimeIsOneFileReadAgainWhenShownAnew) {
    // Taller than a band, as a screenshot is, and written over between two showings.
    const std::string folder = (*assets / "render_test").string();
    // Without the flag a picture of this height would be looked for in two band files. Here it is
    // the single shot.png, and the bundle is a full folder path instead of a name under the asset
    // root.
    SpriteDef shot{.name = "shot", .bundle = folder, .size = {4, 600}, .written_at_run_time = true};
    // An ASSERT that fails in here leaves just the lambda, not the test around it.
    const auto write = [&](Color c) {
        Image image{4, 600, {}};
        for (int i = 0; i < 4 * 600; ++i) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, 255});
        ASSERT_TRUE(image.save_png(*assets / "render_test" / "shot.png"));
    };
    DrawList shown, hidden;
    for (DrawList* list : {&shown, &hidden}) list->clear_all(colors::black);
    Draw(shown).sprite(shot, 0, {100, 100});
    write(Color::rgb(255, 0, 0));
    expect_pixel(offscreen.read(shown), {102, 600}, Color::rgb(255, 0, 0));
    // This frame without the picture is what makes the next showing a new one, so that the file is
    // read again and turns green.
    offscreen.read(hidden);
    write(Color::rgb(0, 255, 0));
    expect_pixel(offscreen.read(shown), {102, 600}, Color::rgb(0, 255, 0));
}

/// Two frames for the picture budget: one draws both pictures, the other only the first.
static std::pair<DrawList, DrawList> two_scenes() {
    std::pair<DrawList, DrawList> scenes;
    // Bound by reference, so the drawing below goes into the pair that is returned.
    auto& [both, one] = scenes;
    for (DrawList* list : {&both, &one}) list->clear_all(colors::black);
    Draw(both).sprite(two_frames, 0, {100, 100}, {50, 50});
    Draw(both).sprite(soft_square, 0, {500, 500}, {50, 50});
    Draw(one).sprite(two_frames, 1, {100, 100}, {50, 50});
    return scenes;
}

TEST_F(Render, PastTheBudgetPicturesLongUndrawnAreLetGoAndComeBackWhenDrawn) {
    // With a budget of 0 any loaded picture is over it, so age alone decides what goes: the square
    // survives two frames undrawn and is dropped in the third.
    Renderer small(offscreen.sdl(), {.budget_bytes = 0, .unused_frames = 2});
    auto [both, one] = two_scenes();
    small.read_canvas(std::array<const DrawList*, 1>{&both});
    EXPECT_EQ(small.texture_count(), 2u);
    EXPECT_GT(small.texture_bytes(), 0u);
    for (int i = 0; i < 2; ++i) small.read_canvas(std::array<const DrawList*, 1>{&one});
    EXPECT_EQ(small.texture_count(), 2u);  // undrawn for two frames only: kept
    const Image image = small.read_canvas(std::array<const DrawList*, 1>{&one});
    EXPECT_EQ(small.texture_count(), 1u);  // the square is gone; the picture in use stays over the budget
    expect_pixel(image, {200, 200}, Color::rgb(0, 255, 0));
    const Image again = small.read_canvas(std::array<const DrawList*, 1>{&both});
    EXPECT_EQ(small.texture_count(), 2u);
    // The square starts at 500 with 50 px to a texel, so 575 is the centre of texel 1, where
    // linear filtering gives the pure core colour.
    expect_pixel(again, {575, 575}, colors::sun);
}

TEST_F(Render, PastTheBudgetANewRoomsFirstFrameLetsGoAtOnceOfWhatItDoesNotDraw) {
    // At 120 frames the age rule cannot come into play in this short test, so a picture that goes
    // must have gone because of begin_room.
    Renderer small(offscreen.sdl(), {.budget_bytes = 0, .unused_frames = 120});
    auto [both, one] = two_scenes();
    small.read_canvas(std::array<const DrawList*, 1>{&both});
    small.read_canvas(std::array<const DrawList*, 1>{&one});
    EXPECT_EQ(small.texture_count(), 2u);  // the same room: kept for its frames
    small.begin_room();
    const Image image = small.read_canvas(std::array<const DrawList*, 1>{&one});
    EXPECT_EQ(small.texture_count(), 1u);
    expect_pixel(image, {200, 200}, Color::rgb(0, 255, 0));

    // Within the budget, but not with the new room's pictures: room is made for them first.
    Renderer roomy(offscreen.sdl(), {.budget_bytes = (8 * 4 + 4 * 4) * 4, .unused_frames = 120});
    // The budget is (32 + 16) texels x 4 bytes = 192 bytes, exactly what these two pictures need,
    // so both stay.
    roomy.read_canvas(std::array<const DrawList*, 1>{&both});
    EXPECT_EQ(roomy.texture_count(), 2u);
    DrawList next = one;
    // The first row alone takes 2100 x 4 x 4 = 33600 bytes, far past the budget. Pictures this
    // frame draws are kept all the same, and the undrawn square makes way.
    Draw(next).sprite(two_rows, 0, {0, 600}, {0.2, 25});
    roomy.begin_room();
    roomy.read_canvas(std::array<const DrawList*, 1>{&next});
    EXPECT_EQ(roomy.texture_count(), 2u);  // the square went; the frame's own and the new one are in
}

TEST_F(Render, AFilteredEdgeIsAMixOfPictureAndBackgroundWithNoFringe) {
    DrawList list;
    list.clear_all(colors::ink);
    Draw pen(list);
    // 4 texels across 400 px: linear filtering blends the core with its transparent ring.
    pen.sprite(soft_square, 0, {250, 250}, {100, 100});
    const Image image = offscreen.read(list);
    expect_pixel(image, {450, 450}, colors::sun);
    // The ends are sorted because a channel may rise or fall from ink to sun, and one step of
    // slack allows for rounding.
    auto between = [](int v, int a, int b) { return v >= std::min(a, b) - 1 && v <= std::max(a, b) + 1; };
    // Walks from the sprite's left edge to its middle, through the transparent ring and into the
    // core.
    for (int x = 250; x < 450; ++x) {
        const Image::Pixel p = image.at(x, 450);
        EXPECT_TRUE(between(p.r, colors::ink.r, colors::sun.r) &&
                    between(p.g, colors::ink.g, colors::sun.g) && between(p.b, colors::ink.b, colors::sun.b))
            << "fringe at x " << x << ": " << p.r << ", " << p.g << ", " << p.b;
    }
    // The fade is there, not a hard edge.
    EXPECT_GT(image.at(340, 450).r, colors::ink.r + 20);
    // Texel centres lie at x 300 in the ring and x 400 in the core, so x 340 is about 40% core and
    // must be clearly apart from both colours.
    EXPECT_LT(image.at(340, 450).r, colors::sun.r - 20);
}

TEST_F(Render, AMissingPictureIsAFailureThatNamesTheFile) {
    DrawList list;
    Draw pen(list);
    pen.sprite(missing, 0, {100, 100});
    try {
        offscreen.read(list);
        FAIL() << "a missing picture drew";
    } catch (const Failure& failure) {
        // The folder must be in the message as well as the file name, so that whoever reads it can
        // find the picture.
        EXPECT_NE(std::string(failure.what()).find("render_test/nowhere.png"), std::string::npos)
            << failure.what();
    }
    // Met in one frame among pictures that are there, it fails the same, and those that are there load.
    Renderer fresh(offscreen.sdl());
    DrawList mixed;
    mixed.clear_all(colors::black);
    Draw(mixed).sprite(two_frames, 1, {100, 100}, {50, 50});
    Draw(mixed).sprite(missing, 0, {300, 300});
    Draw(mixed).sprite(soft_square, 0, {500, 500}, {50, 50});
    try {
        fresh.read_canvas(std::array<const DrawList*, 1>{&mixed});
        FAIL() << "a missing picture drew";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("render_test/nowhere.png"), std::string::npos)
            << failure.what();
    }
    EXPECT_EQ(fresh.texture_count(), 1u);  // the one decoded before the missing one
    // The same renderer goes on after the failure: it still has the first picture and now loads
    // the square that it did not reach before.
    DrawList present;
    present.clear_all(colors::black);
    Draw(present).sprite(two_frames, 1, {100, 100}, {50, 50});
    Draw(present).sprite(soft_square, 0, {500, 500}, {50, 50});
    const Image image = fresh.read_canvas(std::array<const DrawList*, 1>{&present});
    expect_pixel(image, {200, 200}, Color::rgb(0, 255, 0));
    expect_pixel(image, {575, 575}, colors::sun);
    EXPECT_EQ(fresh.texture_count(), 2u);

    const fs::path file = *assets / "missing.png";
    // Capturing has to start before the call. Unlike a read, render_to_png reports the failure on
    // stderr and returns false, and it must leave no file behind.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(render_to_png(list, file));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nowhere.png"), std::string::npos);
    EXPECT_FALSE(fs::exists(file));
}

// Width and height from a PNG's header.
std::pair<int, int> png_size(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed first, so a file that cannot be opened gives a size of 0 x 0, which fails the
    // comparison instead of reading stray memory.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores its numbers with the highest byte first: 0, 0, 3, 132 is 3 x 256 + 132 = 900.
    // Width starts at byte 16 and height at byte 20.
    auto be = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {be(16), be(20)};
}

TEST_F(Render, PngsOfTheWholeCanvasOrAPartOfIt) {
    DrawList list;
    list.clear_all(colors::night);
    Draw pen(list);
    pen.rect({0, 718, 900, 728}, colors::coral);
    const fs::path whole = *assets / "whole.png", part = *assets / "part.png";
    ASSERT_TRUE(render_to_png(list, whole));
    ASSERT_TRUE(render_to_png(list, part, Rect::from_size({0, 718}, {900, 880})));
    EXPECT_EQ(png_size(whole), std::make_pair(900, 1600));
    EXPECT_EQ(png_size(part), std::make_pair(900, 880));

    // The part starts at canvas y 718, which becomes row 0 of the image, so the coral stripe fills
    // rows 0 to 9: row 5 is in it and row 15 is past it.
    const Image image = offscreen.read(list, Rect::from_size({0, 718}, {900, 880}));
    expect_pixel(image, {450, 5}, colors::coral);
    expect_pixel(image, {450, 15}, colors::night);
}

TEST_F(Render, ALetterboxedCanvasIsScaledCentredAndClippedToItsArea) {
    DrawList list;
    list.clear_all(colors::night);
    Draw pen(list);
    pen.rect({0, 0, 450, 800}, colors::coral);
    pen.rect({-100, 1500, 1000, 1700}, colors::leaf);  // overhangs the canvas on three sides
    // A square target: the canvas shrinks to 0.625 and sits between bars 219 px wide.
    SDL_Renderer* sdl = offscreen.sdl();
    // Only a texture made with target access can be set as the render target.
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 1000, 1000);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(SDL_SetRenderTarget(sdl, target), 0);
    offscreen.renderer().draw(list, Letterbox::fit({1000, 1000}));
    Image image{1000, 1000, std::vector<std::uint8_t>(1000 * 1000 * 4)};
    ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), 1000 * 4), 0);
    // The target is reset before its texture is destroyed, so the renderer shared with the fixture
    // is not left pointing at it.
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(target);
    // expect_pixel insists on alpha 255, so the target's own alpha is overwritten and the colours
    // alone are judged.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    // 1000 / 1600 = 0.625 is the tighter fit; the canvas is then 562.5 px wide, which leaves (1000
    // - 562.5) / 2 = 218.75 on the left.
    const double scale = 0.625, left = 218.75;
    expect_pixel(image, {left + 200 * scale, 400 * scale}, colors::coral);
    expect_pixel(image, {left + 460 * scale, 400 * scale}, colors::night);
    expect_pixel(image, {left + 440 * scale, 790 * scale}, colors::coral);
    expect_pixel(image, {left + 440 * scale, 810 * scale}, colors::night);
    expect_pixel(image, {left + 5, 1550 * scale}, colors::leaf);
    expect_pixel(image, {left + 895 * scale, 999}, colors::leaf);
    // The bars at y 970 catch missing clipping: unclipped, the leaf strip would run from x 156 to
    // 843 and cover both 216 and 784, just outside the canvas area of 218.75 to 781.25.
    for (Vec2 bar : {Vec2{100, 500}, Vec2{216, 970}, Vec2{left + 905 * scale, 970}, Vec2{900, 100}})
        expect_pixel(image, bar, colors::black);
}

TEST(Letterbox, FitsTheCanvasWholeAndCentredAndMapsBothWays) {
    struct Case {
        Vec2 target;
        double scale;
        Vec2 offset;
    };
    // The smaller of width / 900 and height / 1600 is the scale, and the other axis shares out
    // what is left: 450 x 1600 gives 0.5, a canvas 800 px high and 400 px above it.
    for (const Case& c :
         {Case{{900, 1600}, 1, {0, 0}}, Case{{1000, 1000}, 0.625, {218.75, 0}},
          Case{{1800, 1600}, 1, {450, 0}}, Case{{450, 1600}, 0.5, {0, 400}}, Case{{1800, 3200}, 2, {0, 0}}}) {
        const Letterbox box = Letterbox::fit(c.target);
        EXPECT_DOUBLE_EQ(box.scale, c.scale) << c.target.x << " x " << c.target.y;
        EXPECT_EQ(box.offset, c.offset) << c.target.x << " x " << c.target.y;
        for (Vec2 p : {Vec2{0, 0}, Vec2{900, 1600}, Vec2{123, 456}}) {
            const Vec2 back = box.to_canvas(box.to_target(p));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
        // Centre must land on centre whatever the bars: at 0.625, 450 x 0.625 + 218.75 = 500, half
        // of 1000.
        EXPECT_EQ(box.to_target(canvas_size / 2), c.target / 2);
    }
}

}  // namespace
}  // namespace vexo::platform
