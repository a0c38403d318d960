/*
 * Serves font faces by weight from one shared library, built at the first call from three files
 * under the data directory.
 */
#include "ui.h"

#include "files/paths.h"
#include "text/font_library.h"

namespace {

eng::FontLibrary& library() {
  static eng::FontLibrary fonts([] {
    const auto dir = eng::data_dir() / "assets/fonts";
    return std::vector<std::filesystem::path>{dir / "Rubik.ttf", dir / "Rubik-Cyrillic.ttf", dir / "DejaVuSans.ttf"};
  }());
  return fonts;
}

}  // namespace

eng::FontRef Ui::font(float weight) { return library().font(weight); }
