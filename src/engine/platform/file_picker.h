#pragma once
// The system's picker for the player's own files, where there is one: a web
// page's file input. A file picked there, or dropped on the page, is copied
// into the program's file system and comes to the game as a DROP event with
// its path, as a file dropped on a desktop window does. The desktop has no
// picker of its own here (SDL has none): its files come by dropping them on
// the window or on the command line.
//
// Not here: reading what was picked (the game's own readers do).

namespace eng {

// Whether open_file_picker() shows anything.
bool has_file_picker();
// Opens the picker for images; returns at once, the file coming later, if
// the player picks one.
void open_file_picker();

}  // namespace eng
