// Game: the interface texts in English and Russian, and the formatting of
// board sizes and durations.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "rules/game.h"

// Turns keys and raw numbers into text for the player. STR holds one table of English and Russian
// wordings per key, and t picks the wording for the current lang, which counted and
// daily_share_text build on. Plural wordings are stored under a stem plus _one, _few or _many, so
// counted only has to choose a suffix. Board sizes and durations read the same in both languages
// and are formatted without the table. The code here changes no game state; the results depend on
// lang, the arguments and, for the share text, the current date.
const std::map<std::string_view, Game::Text>& Game::STR() {
  // Built on first use rather than at static initialisation, so it is ready
  // whenever the first caller asks.
  static const std::map<std::string_view, Text> table{
      {"title_a", {"VARLO", "ВАРЛО"}},
      {"title_b", {"QUENDRA", "КВЕНДРА"}},
      {"play", {"Play", "Играть"}},
      {"continue", {"Continue", "Продолжить"}},
      {"drop_q",
       {"Start a new game? The unfinished %s game of “%s” will be lost.",
        "Начать новую игру? Незаконченная игра %s «%s» будет потеряна."}},
      {"gallery", {"Gallery", "Галерея"}},
      {"game_name", {"Varlo Quendra 15", "Варло Квендра 15"}},
      {"moves_one", {"%d move", "%d ход"}},
      {"moves_few", {"%d moves", "%d хода"}},
      {"moves_many", {"%d moves", "%d ходов"}},
      {"hints_one", {"%d hint", "%d подсказка"}},
      {"hints_few", {"%d hints", "%d подсказки"}},
      {"hints_many", {"%d hints", "%d подсказок"}},
      {"best_possible", {"Best possible: %s", "Кратчайший путь: %s"}},
      {"shortest_found", {"You found the shortest way!", "Вы нашли кратчайший путь!"}},
      {"hint_wait", {"Finding the way…", "Ищем путь…"}},
      {"share", {"Share", "Поделиться"}},
      {"copied", {"Copied to the clipboard", "Скопировано в буфер обмена"}},
      {"daily", {"Daily puzzle", "Пазл дня"}},
      {"daily_done", {"Solved today ✓", "Решён сегодня ✓"}},
      {"moves", {"MOVES", "ХОДЫ"}},
      {"time", {"TIME", "ВРЕМЯ"}},
      {"in_place", {"%d / %d in place", "на месте %d из %d"}},
      {"size_name_3", {"Easy", "Легко"}},
      {"size_name_4", {"Classic", "Классика"}},
      {"size_name_5", {"Hard", "Сложно"}},
      {"size_name_6", {"Expert", "Эксперт"}},
      {"album_nature", {"Nature", "Природа"}},
      {"album_travel", {"Travel", "Путешествия"}},
      {"album_animals", {"Animals", "Животные"}},
      {"album_bloom", {"Flowers & Cozy", "Цветы и уют"}},
      {"album_mine", {"My photos", "Мои фото"}},
      {"photo_drop_hint", {"Drop a photo on the window", "Перетащите фото в окно"}},
      {"photo_add", {"Add a photo", "Добавить фото"}},
      {"photo_drop_here", {"Add photos in the menu", "Фото добавляют в меню"}},
      {"photo_frame", {"Frame your photo", "Выберите кадр"}},
      {"photo_frame_how",
       {"Drag the square, zoom with the wheel, a pinch or + and −",
        "Двигайте квадрат, масштаб — колесом, щипком или + и −"}},
      {"ok", {"OK", "ОК"}},
      {"cancel", {"Cancel", "Отмена"}},
      {"photo_added", {"Photo added", "Фото добавлено"}},
      {"photo_remove_q",
       {"Remove the photo “%s”? Its stars and records go with it.",
        "Удалить фото «%s»? Его звёзды и рекорды тоже удалятся."}},
      {"photo_alike", {"Tiles alike: numbers on", "Похожие плитки: с номерами"}},
      {"photo_unreadable", {"Can't read that file", "Файл не читается"}},
      {"photo_not_image", {"Not a picture", "Это не картинка"}},
      {"photo_unsupported", {"Only JPEG and PNG", "Только JPEG и PNG"}},
      {"photo_damaged", {"The picture is damaged", "Картинка повреждена"}},
      {"photo_too_small", {"Too small for a puzzle", "Мала для пазла"}},
      {"photo_too_large", {"Too large (over 50 MP)", "Больше 50 мегапикселей"}},
      {"photo_no_room", {"No room for the photo", "Нет места для фото"}},
      {"settings", {"Settings", "Настройки"}},
      {"stats", {"Statistics", "Статистика"}},
      {"sound", {"Sounds", "Звуки"}},
      {"music", {"Music", "Музыка"}},
      {"vibration", {"Vibration", "Вибрация"}},
      {"numbers", {"Numbers on tiles", "Номера на плитках"}},
      {"ghost", {"Picture hint on the board", "Подсказка-картинка на поле"}},
      {"language", {"Language", "Язык"}},
      {"on", {"On", "Вкл"}},
      {"off", {"Off", "Выкл"}},
      {"menu", {"Menu", "Меню"}},
      {"resume", {"Resume", "Продолжить"}},
      {"new_shuffle", {"Shuffle again", "Перемешать заново"}},
      {"restart_q",
       {"Shuffle the picture again?\nYour progress on it will be lost.",
        "Перемешать картинку заново?\nТекущий прогресс пропадёт."}},
      {"yes", {"Yes", "Да"}},
      {"no", {"No", "Нет"}},
      {"solved", {"Solved!", "Собрано!"}},
      {"perfect", {"Perfect!", "Идеально!"}},
      {"great", {"Great job!", "Отлично!"}},
      {"new_best", {"New best!", "Новый рекорд!"}},
      {"next", {"Next picture", "Следующая"}},
      {"stars_par", {"★★★ in %d moves or fewer", "★★★ — не больше %d ходов"}},
      {"tap_tile",
       {"Tap a tile next to the gap — or any tile in its row or column",
        "Нажмите на плитку рядом с пустой клеткой — или любую в её ряду"}},
      {"tap_tile_pc",
       {"Click tiles or use the arrow keys · hold the eye to peek",
        "Нажимайте на плитки или стрелки · глаз — подсмотреть"}},
      {"started", {"Puzzles started", "Начато пазлов"}},
      {"solved_n", {"Puzzles solved", "Собрано пазлов"}},
      {"moves_total", {"Tiles moved", "Передвинуто плиток"}},
      {"playtime", {"Time played", "Время в игре"}},
      {"stars_total", {"Stars", "Звёзды"}},
      {"pictures", {"Pictures collected", "Собрано картинок"}},
      {"albums", {"Albums", "Альбомы"}},
      // Every picture is drawn by the game's own generator (tools/pictures), so
      // the credit names its maker rather than a photo library.
      {"photos_credit", {"Pictures: Brenvik", "Картинки: Brenvik"}},
      // The credits name what the game runs on: its own engine over SDL2 and OpenGL.
      {"credits", {"Made by Brenvik · SDL2 & OpenGL", "Brenvik · SDL2 & OpenGL"}},
      {"half", {"Halfway there!", "Половина пути!"}},
      {"save_failed", {"Progress can't be saved", "Прогресс не сохраняется"}},
  };
  // The table lives until the program ends, so callers may keep this reference and need no copy of
  // the map.
  return table;
}

// Only the exact value "ru" selects Russian; any other lang, including an empty one, reads the
// English wording. Placeholders such as %d and %s come back unfilled, so filling them is the
// caller's job.
std::string Game::t(std::string_view key) const {
  const auto& table = STR();
  const auto it = table.find(key);
  // An unknown key comes back as its own text, so a misspelt key shows up on screen instead of
  // failing.
  if (it == table.end()) return std::string(key);
  return std::string(lang == "ru" ? it->second.ru : it->second.en);
}

// Lets through only a lang made wholly of the letters a to z, so separators, dots, digits and
// capitals never reach the result: "ru" stays "ru", while "pt-BR" gives "en". It checks the form
// alone, not whether STR has wordings for that language.
std::string Game::file_safe_lang() const {
  // The empty test is needed because all_of is true for an empty range.
  const bool safe =
      !lang.empty() && std::all_of(lang.begin(), lang.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return safe ? lang : "en";
}

std::string Game::size_label(int n) {
  char text[32];
  // Two ints of up to 11 characters each, the two UTF-8 bytes of the sign and the final null come
  // to 25 bytes, so any n fits.
  std::snprintf(text, sizeof text, "%d×%d", n, n);
  return text;
}

// Drops fractions of a second instead of rounding, so 59.9 reads 0:59.
std::string Game::format_time(double seconds) {
  // A negative, endless or undefined duration has no clock reading; a
  // hundred years is far beyond any play time and keeps the cast defined.
  constexpr double LONGEST = 100.0 * 365 * 24 * 3600;
  // The finite and positive tests come before the cast, since converting NaN or an out-of-range
  // double to an integer is undefined; such values read 0:00.
  const long long s =
      std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(std::min(seconds, LONGEST)) : 0;
  char text[48];
  // The hours field appears only from 3600 seconds on, and the leading field is never padded: 3599
  // gives 59:59, 3600 gives 1:00:00 and 3725 gives 1:02:05.
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

// The stem must have all three suffixed entries in STR, as "moves" and "hints" do; otherwise t
// hands back the suffixed key itself.
std::string Game::counted(std::string_view stem, int count) const {
  // English has one form for one and another for the rest; Russian a third
  // for 2–4 (not 12–14) and its "one" form for 21, 31, … too.
  const int tens = count % 100, units = count % 10;
  // Stays in force for 0, 5 to 20 and the like in Russian, and for everything but 1 in English.
  const char* form = "_many";
  if (lang == "ru") {
    // The last digit decides unless the last two form a teen: 21 and 101 take _one and 22 takes
    // _few, but 11 and 112 keep _many.
    if (units == 1 && tens != 11)
      form = "_one";
    else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
      form = "_few";
  } else if (count == 1) {
    form = "_one";
  }
  return fill(t(std::string(stem) + form), count);
}

// A one-line result whose game name and move count follow lang, while the date, size, time and
// stars look the same in either language.
std::string Game::daily_share_text(int n, int moves, double time, int stars) const {
  const std::string day = today();
  // today() gives year, month and day as digits without separators, so 20250309 is cut at offsets
  // 4 and 6 into 2025-03-09.
  const std::string date = day.substr(0, 4) + "-" + day.substr(4, 2) + "-" + day.substr(6, 2);
  std::string star_text;
  // Three signs are written whatever the value of stars: 2 gives ★★☆, and a number below 0 or
  // above 3 gives all empty or all full.
  for (int i = 0; i < 3; ++i) star_text += i < stars ? "★" : "☆";
  // With n 4, 21 moves, 83.5 seconds and 2 stars in English, the part after the date reads 4×4 ·
  // 21 moves · 1:23 · ★★☆.
  return t("game_name") + " · " + date + " · " + size_label(n) + " · " + counted("moves", moves) + " · " +
         format_time(time) + " · " + star_text;
}
