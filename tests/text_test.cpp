#include "text/font_library.h"
#include "text/glyph_quads.h"
#include "text/text_layout.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <set>

using namespace eng;

namespace {

std::vector<std::filesystem::path> game_fonts() {
  const std::filesystem::path dir = std::filesystem::path(VQ_SOURCE_DIR) / "assets/fonts";
  return {dir / "Rubik.ttf", dir / "Rubik-Cyrillic.ttf", dir / "DejaVuSans.ttf"};
}

// One library for the whole suite: opening the faces is the slow part.
class TextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { library = new FontLibrary(game_fonts()); }
  static void TearDownTestSuite() {
    delete library;
    library = nullptr;
  }
  static FontLibrary* library;
};
FontLibrary* TextTest::library = nullptr;

}  // namespace

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  struct Case {
    std::string text;
    std::u32string expected;
  } cases[] = {
      {"Az", U"Az"},
      {"\xD0\xAF\xE2\x80\xA6", U"Я…"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"a\x80z", U"a\uFFFDz"},                  // stray continuation byte
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong slash
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xE2\x80", U"\uFFFD\uFFFD"},            // cut short at the end
      {"\xF8\x88\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    std::u32string got;
    for (auto cp : decode_utf8(c.text)) got += cp.value;
    EXPECT_EQ(got, c.expected) << c.text;
  }
  const auto chars = decode_utf8(
      "a\xD0\xAF"
      "b");
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[2].offset, 3u);
}

TEST_F(TextTest, OneFacePerWeightAndTheWeightReachesShaping) {
  ASSERT_EQ(library->file_count(), 3u);
  EXPECT_EQ(library->font(800).get(), library->font(800).get());
  EXPECT_NE(library->font(800).get(), library->font(500).get());
  EXPECT_FLOAT_EQ(library->font(800)->primary()->weight(), 800);
  EXPECT_FLOAT_EQ(library->font(2000)->primary()->weight(), 900);  // clamped to the axis
  EXPECT_TRUE(library->font(500)->primary()->variable());
  // Heavier Rubik is wider: stale advances from the default instance would
  // make the two measure alike.
  const std::string sample = "Shuffle the picture again";
  EXPECT_GT(TextLayout::measure(*library->font(900), sample, 40),
            TextLayout::measure(*library->font(300), sample, 40) + 5);
}

TEST_F(TextTest, EachCharacterComesFromTheFirstFaceThatHasIt) {
  auto font = library->font(500);
  const FontFace* latin = font->face_for(U'A');
  const FontFace* cyrillic = font->face_for(U'Я');
  const FontFace* symbols = font->face_for(U'★');
  EXPECT_NE(latin, cyrillic);
  EXPECT_NE(cyrillic, symbols);
  EXPECT_EQ(font->face_for(U'✓'), symbols);
  for (char32_t c : {U'·', U'—', U'×', U'…'}) EXPECT_EQ(font->face_for(c), latin) << static_cast<int>(c);
  for (char32_t c : {U'Я', U'ё', U'й', U'✓', U'★'})
    EXPECT_TRUE(font->face_for(c)->has(c)) << static_cast<int>(c);

  TextLayout mixed(*font, "Solved ✓ Решено", {.size = 30});
  ASSERT_EQ(mixed.lines().size(), 1u);
  std::set<const FontFace*> used;
  for (const auto& g : mixed.glyphs()) {
    used.insert(g.face);
    EXPECT_NE(g.index, 0u) << "a missing-glyph box was drawn";
  }
  EXPECT_EQ(used.size(), 3u);
}

TEST_F(TextTest, ShapingAppliesKerning) {
  auto font = library->font(500);
  const float pair = TextLayout::measure(*font, "AV", 100);
  const float apart = TextLayout::measure(*font, "A", 100) + TextLayout::measure(*font, "V", 100);
  EXPECT_LT(pair, apart - 1);
}

TEST_F(TextTest, EllipsisCutsToTheLongestPrefixThatFits) {
  auto font = library->font(600);
  struct Case {
    std::string text;
    float width;
  } cases[] = {{"Liquid Colours of the Morning Sea", 180}, {"Млечный путь над горами", 150}, {"Sea", 8}};
  for (const auto& c : cases) {
    TextLayout layout(*font, c.text, {.size = 18, .max_width = c.width, .ellipsis = true});
    ASSERT_EQ(layout.lines().size(), 1u);
    const std::string& shown = layout.lines()[0].text;
    EXPECT_LE(layout.width(), c.width) << shown;
    if (shown.empty()) {
      EXPECT_GT(TextLayout::measure(*font, "…", 18), c.width);
      continue;
    }
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "…") << shown;
    // One more character would not have fitted.
    const std::string prefix = shown.substr(0, shown.size() - 3);
    const auto chars = decode_utf8(c.text);
    std::size_t next = 0;
    while (next < chars.size() && chars[next].offset < prefix.size()) ++next;
    while (next < chars.size() && chars[next].value == U' ') ++next;
    ASSERT_LT(next, chars.size());
    const std::size_t end = next + 1 < chars.size() ? chars[next + 1].offset : c.text.size();
    EXPECT_GT(TextLayout::measure(*font, c.text.substr(0, end) + "…", 18), c.width) << shown;
  }
  TextLayout fits(*font, "Sea", {.size = 18, .max_width = 200, .ellipsis = true});
  EXPECT_EQ(fits.lines()[0].text, "Sea");
}

TEST_F(TextTest, WrapBreaksAtSpacesAndKeepsLinesInTheBox) {
  auto font = library->font(500);
  const std::string hint = "Tap a tile next to the gap — or any tile in its row or column";
  struct Case {
    float width;
    std::size_t lines;
  } cases[] = {{10000, 1}, {330, 2}, {160, 0}};  // 0: only more lines than before
  std::size_t previous = 0;
  for (const auto& c : cases) {
    TextLayout layout(*font, hint, {.size = 21, .max_width = c.width, .wrap = true});
    if (c.lines) {
      EXPECT_EQ(layout.lines().size(), c.lines) << c.width;
    }
    EXPECT_GT(layout.lines().size(), previous);
    previous = layout.lines().size();
    std::string joined;
    for (const auto& line : layout.lines()) {
      EXPECT_LE(line.width, c.width) << line.text;
      EXPECT_FALSE(line.text.empty());
      EXPECT_NE(line.text.front(), ' ');
      joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, hint) << "wrapping lost or changed words";
    EXPECT_FLOAT_EQ(layout.height(), static_cast<float>(layout.lines().size()) * layout.line_height());
  }
  // A line break always breaks; a word wider than the box keeps a line to itself.
  TextLayout two(*font, "Shuffle the picture again?\nYour progress on it will be lost.", {.size = 29});
  EXPECT_EQ(two.lines().size(), 2u);
  TextLayout narrow(*font, "a Unbreakablewordhere b", {.size = 20, .max_width = 60, .wrap = true});
  ASSERT_EQ(narrow.lines().size(), 3u);
  EXPECT_EQ(narrow.lines()[1].text, "Unbreakablewordhere");
}

// A compound breaks after its hyphen when it does not fit whole, and only
// then; a hyphen that starts a word or stands alone is no place to break.
TEST_F(TextTest, WrapBreaksAfterAHyphenWithinAWord) {
  auto font = library->font(500);
  const std::string compound = "Подсказка-картинка на поле";
  const float whole = TextLayout::measure(*font, "Подсказка-картинка", 25);
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {compound, whole + 1, {"Подсказка-картинка", "на поле"}},
      {compound, whole - 1, {"Подсказка-", "картинка на поле"}},
      {"-5 - 3", 1, {"-5", "-", "3"}},
  };
  for (const Case& c : cases) {
    TextLayout layout(*font, c.text, {.size = 25, .max_width = c.width, .wrap = true});
    std::vector<std::string> lines;
    for (const auto& line : layout.lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines) << c.text << " in " << c.width;
  }
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
  auto font = library->font(500);
  const float box = 400;
  for (HAlign align : {HAlign::left, HAlign::center, HAlign::right}) {
    TextLayout layout(*font, "Moves", {.size = 26, .max_width = box, .align = align});
    const float start = layout.glyphs().front().x;
    const float expected = align == HAlign::left     ? 0
                           : align == HAlign::center ? (box - layout.width()) / 2
                                                     : box - layout.width();
    EXPECT_NEAR(start, expected, 0.01f);
  }
}

TEST_F(TextTest, GlyphQuadsScaleWithSizeAndPointIntoTheAtlas) {
  auto font = library->font(800);
  TextLayout small(*font, "15", {.size = 20});
  TextLayout large(*font, "15", {.size = 190});
  const auto a = glyph_quads(small, font->atlas());
  const auto b = glyph_quads(large, font->atlas());
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR((b[0].x1 - b[0].x0) / (a[0].x1 - a[0].x0), 9.5f, 0.01f);
  EXPECT_EQ(a[0].u0, b[0].u0) << "one atlas glyph serves every size";
  for (const auto& q : b) {
    EXPECT_GE(q.u0, 0);
    EXPECT_LE(q.u1, font->atlas().image().width());
    EXPECT_LT(q.v0, q.v1);
    EXPECT_LE(q.v1, font->atlas().image().height());
  }
  EXPECT_TRUE(glyph_quads(TextLayout(*font, "   ", {}), font->atlas()).empty());
  // An outline reaches further out at a small size than at a large one.
  EXPECT_FLOAT_EQ(field_threshold(0, 26), 0.5f);
  EXPECT_LT(field_threshold(2, 26), field_threshold(2, 52));
}

// Thresholded at its edge, a glyph's distance field must agree with the
// glyph's own coverage. Drawing the field straight from outlines gets the
// overlapping contours of these letters inside out.
TEST_F(TextTest, DistanceFieldsMatchTheGlyphsCoverage) {
  auto font = library->font(500);
  for (char32_t c : {U'м', U'и', U'й', U'я', U'R', U'@'}) {
    const FontFace* face = font->face_for(c);
    const std::uint32_t index = face->glyph_index(c);
    const GlyphAtlas::Glyph g = font->atlas().glyph(*face, index);
    ASSERT_FALSE(g.empty());
    FT_Face ft = face->ft_face();
    ASSERT_EQ(FT_Load_Glyph(ft, index, FT_LOAD_NO_HINTING), 0);
    ASSERT_EQ(FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL), 0);
    const FT_Bitmap& cover = ft->glyph->bitmap;
    const int dx = ft->glyph->bitmap_left - static_cast<int>(g.left);
    const int dy = static_cast<int>(g.top) - ft->glyph->bitmap_top;
    int wrong = 0, total = 0;
    for (unsigned y = 0; y < cover.rows; ++y)
      for (unsigned x = 0; x < cover.width; ++x) {
        const int coverage = cover.buffer[y * cover.pitch + x];
        if (coverage > 64 && coverage < 192) continue;  // the edge itself
        const bool inside = font->atlas().image().pixel(g.x + dx + x, g.y + dy + y)[0] >= 128;
        wrong += inside != (coverage >= 192);
        ++total;
      }
    EXPECT_LT(wrong, total / 100 + 1) << "character " << static_cast<int>(c);
  }
}

// A glyph's field in the atlas as a picture of what shows where, for an
// outline reaching `reach` design pixels: the letter, its outline band,
// and the ground around (which the outline leaves alone).
struct Shown {
  int width = 0, height = 0;
  std::vector<std::uint8_t> field;
  std::uint8_t rim = 0;  // the field value where the outline ends

  Shown(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& g, float reach)
      : width(g.width),
        height(g.height),
        rim(static_cast<std::uint8_t>(255 * (0.5f - 0.5f * reach / GlyphAtlas::SPREAD))) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) field.push_back(atlas.image().pixel(g.x + x, g.y + y)[0]);
  }
  bool ground(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ||
           field[static_cast<std::size_t>(y * width + x)] < rim;
  }
  bool band(int x, int y) const {
    return !ground(x, y) && field[static_cast<std::size_t>(y * width + x)] < 128;
  }
  // Pieces of ground not joined to the ground around the glyph: holes the outline rings.
  int enclosed_grounds() const {
    std::vector<int> seen(field.size(), 0);
    int pieces = 0;
    for (int start = 0; start < width * height; ++start) {
      if (seen[static_cast<std::size_t>(start)] || !ground(start % width, start / width)) continue;
      ++pieces;
      std::vector<int> todo{start};
      seen[static_cast<std::size_t>(start)] = 1;
      while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        const int x = at % width, y = at / width;
        for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
          if (nx >= 0 && ny >= 0 && nx < width && ny < height && ground(nx, ny) &&
              !seen[static_cast<std::size_t>(ny * width + nx)]) {
            seen[static_cast<std::size_t>(ny * width + nx)] = 1;
            todo.push_back(ny * width + nx);
          }
      }
    }
    return pieces - 1;  // the field's border is ground, all one piece with what lies around
  }
  // Outline pixels farther than `limit` from any ground: the outline running into the letter.
  int seam_pixels(float limit) const {
    int seam = 0;
    const int r = static_cast<int>(std::ceil(limit));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        if (!band(x, y)) continue;
        bool near = false;
        for (int dy = -r; dy <= r && !near; ++dy)
          for (int dx = -r; dx <= r && !near; ++dx)
            near = dx * dx + dy * dy <= limit * limit && ground(x + dx, y + dy);
        seam += !near;
      }
    return seam;
  }
};

// The logo's heavy "5" (weight 900, drawn at 190 with an outline of 16):
// outlined letter by letter, the outline fills the narrow mouth of the "5"
// with a dark seam that ends in a ring of ground. Its silhouette closes the
// mouth, so the outline goes round the digit alone.
TEST_F(TextTest, ASilhouettesOutlineHasNoRingAndRunsIntoNoGap) {
  auto font = library->font(900);
  const FontFace* face = font->face_for(U'5');
  const std::uint32_t index = face->glyph_index(U'5');
  GlyphAtlas& atlas = font->atlas();
  const GlyphAtlas::Glyph letter = atlas.glyph(*face, index);
  const GlyphAtlas::Glyph silhouette = atlas.glyph(*face, index, GlyphAtlas::Shape::silhouette);
  ASSERT_FALSE(letter.empty());
  ASSERT_FALSE(silhouette.empty());
  const float reach = 8.0f * FontFace::DESIGN_SIZE / 190;  // half the stroke, in design pixels
  const Shown by_letter(atlas, letter, reach), by_silhouette(atlas, silhouette, reach);
  EXPECT_GE(by_letter.enclosed_grounds(), 1) << "the letter's own outline rings its mouth";
  EXPECT_GT(by_letter.seam_pixels(reach + 1.5f), 0) << "and runs into it";
  EXPECT_EQ(by_silhouette.enclosed_grounds(), 0);
  EXPECT_EQ(by_silhouette.seam_pixels(reach + 1.5f), 0);

  // The silhouette holds the letter (its sharp outer corners come out a
  // hair rounder), and is the same shape away from its gaps.
  const int dx = static_cast<int>(letter.left - silhouette.left),
            dy = static_cast<int>(silhouette.top - letter.top);
  int outside = 0, inside = 0, grown = 0;
  for (int y = 0; y < letter.height; ++y)
    for (int x = 0; x < letter.width; ++x) {
      if (atlas.image().pixel(letter.x + x, letter.y + y)[0] < 128) continue;
      ++inside;
      outside +=
          by_silhouette.ground(x + dx, y + dy) ||
          (by_silhouette.band(x + dx, y + dy) && atlas.image().pixel(letter.x + x, letter.y + y)[0] > 140);
    }
  for (int y = 0; y < silhouette.height; ++y)
    for (int x = 0; x < silhouette.width; ++x) {
      const int lx = x - dx, ly = y - dy;
      const bool in_letter = lx >= 0 && ly >= 0 && lx < letter.width && ly < letter.height &&
                             atlas.image().pixel(letter.x + lx, letter.y + ly)[0] >= 128;
      grown += !by_silhouette.band(x, y) && !by_silhouette.ground(x, y) && !in_letter;
    }
  EXPECT_EQ(outside, 0) << "of " << inside << " letter pixels, away from its edge";
  EXPECT_LT(grown, inside / 10) << "what the silhouette adds: the mouth and the inner corners";
}

TEST(GlyphAtlasGrowth, KeepsPlacedGlyphsWhenItGrows) {
  FontLibrary library(game_fonts());
  auto font = library.font(700);
  const FontFace* face = font->primary();
  const GlyphAtlas::Glyph first = library.atlas().glyph(*face, face->glyph_index(U'Q'));
  std::vector<std::uint8_t> before;
  for (int y = 0; y < first.height; ++y)
    for (int x = 0; x < first.width; ++x)
      before.push_back(library.atlas().image().pixel(first.x + x, first.y + y)[0]);
  const int start_height = library.atlas().image().height();
  // Every glyph of several weights: more than the first image holds.
  for (float weight : {300.f, 500.f, 800.f, 900.f}) {
    auto other = library.font(weight);
    for (char32_t c = U'!'; c <= U'~'; ++c)
      library.atlas().glyph(*other->primary(), other->primary()->glyph_index(c));
  }
  ASSERT_GT(library.atlas().image().height(), start_height);
  std::size_t k = 0;
  for (int y = 0; y < first.height; ++y)
    for (int x = 0; x < first.width; ++x)
      ASSERT_EQ(library.atlas().image().pixel(first.x + x, first.y + y)[0], before[k++]);
  EXPECT_EQ(library.atlas().glyph(*face, face->glyph_index(U'Q')).x, first.x);
}

TEST(FontLibraryFiles, MissingFilesGiveEmptyTextNotACrash) {
  FontLibrary none({"/nonexistent/font.ttf", std::filesystem::path(VQ_SOURCE_DIR) / "CMakeLists.txt"});
  EXPECT_EQ(none.file_count(), 0u);
  auto font = none.font(500);
  EXPECT_EQ(font->primary(), nullptr);
  TextLayout layout(*font, "Play", {.size = 26, .max_width = 100, .wrap = true, .ellipsis = true});
  EXPECT_TRUE(layout.lines().empty());
  EXPECT_EQ(TextLayout::measure(*font, "Play", 26), 0);
}

TEST(FontLibraryFiles, FontsOutliveTheirLibrary) {
  FontRef font;
  {
    FontLibrary library(game_fonts());
    font = library.font(500);
  }
  TextLayout layout(*font, "Still here", {.size = 26});
  EXPECT_GT(glyph_quads(layout, font->atlas()).size(), 5u);
}
