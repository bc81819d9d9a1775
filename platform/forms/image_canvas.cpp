// Kept apart from the rest of Image: the canvas handed out for drawing on the picture.
#include "platform/forms/extra_controls.h"

::Canvas& Image::Canvas() {
  if (picture_.Empty() && Width() > 0 && Height() > 0) picture_ = Bitmap(Width(), Height());
  if (!canvas_) canvas_ = std::make_unique<::Canvas>(picture_);
  fittedKey_.reset();
  Changed();
  return *canvas_;
}
