// The desktop: no picker (files are dropped on the window instead).
#include "platform/file_picker.h"

namespace eng {

bool has_file_picker() {
  return false;
}

void open_file_picker() {}

}  // namespace eng
