// Kept apart from the rest of Image so that only programs that draw on an image need the
// canvas implementation of the graphics library.
#include "platform/forms/extra_controls.h"

::Canvas& Image::Canvas() {
  if (picture_.Empty() && Width() > 0 && Height() > 0) picture_ = Bitmap(Width(), Height());
  if (!canvas_) canvas_ = std::make_unique<::Canvas>(picture_);
  Changed();
  return *canvas_;
}
