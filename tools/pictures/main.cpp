// make-pictures: paints the game's pictures, one per catalogue key, and
// writes each as a 1024-pixel JPEG and a 256-pixel thumbnail.
//
//   vq_make_pictures <photos dir> [--sheet <png>] [--only key,key,...]
//
// The same keys give the same pictures on every run: each picture's noise and
// random draws are seeded from its key alone.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "contact_sheet.h"
#include "finish.h"
#include "rules/photos.h"
#include "scenes.h"

namespace {

constexpr int FULL = 1024;
constexpr int THUMB = 256;
constexpr int QUALITY = 90;
constexpr const char* FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool wanted(std::string_view only, std::string_view key) {
  if (only.empty()) return true;
  const std::string list = "," + std::string(only) + ",";
  return list.find("," + std::string(key) + ",") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <photos dir> [--sheet <png>] [--only key,key,...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::path sheet_path;
  std::string only;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--sheet")
      sheet_path = argv[i + 1];
    else if (flag == "--only")
      only = argv[i + 1];
  }
  std::filesystem::create_directories(out / "thumbs");
  pictures::ContactSheet sheet(8, THUMB, FONT);
  int failures = 0;
  for (const Photos::Entry& entry : Photos::LIST) {
    if (!wanted(only, entry.key)) continue;
    const pictures::Painter paint = pictures::painter_for(entry.key);
    if (!paint) {
      std::fprintf(stderr, "no painter for %.*s\n", static_cast<int>(entry.key.size()), entry.key.data());
      ++failures;
      continue;
    }
    pictures::Canvas canvas(FULL);
    pictures::Scene scene(canvas, pictures::seed_of(entry.key));
    paint(scene);
    pictures::finish(scene);
    const eng::Image full = canvas.image();
    const eng::Image thumb = full.resized(THUMB, THUMB, eng::Image::Filter::cubic);
    const std::string name = std::string(entry.key) + ".jpg";
    if (!full.write_jpeg(out / name, QUALITY) || !thumb.write_jpeg(out / "thumbs" / name, QUALITY)) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      ++failures;
    }
    sheet.add(thumb, std::string(entry.title_en));
  }
  if (!sheet_path.empty()) {
    std::filesystem::create_directories(sheet_path.parent_path());
    if (!sheet.write_png(sheet_path)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
