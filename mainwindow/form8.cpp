#include "mainwindow/form8.h"

#include "artwork/title_pictures.h"
#include "platform/forms/form_builder.h"

TForm8* Form8 = nullptr;

TForm8::TForm8(Component* owner) : Form(owner) {
  const FormLoading loading(*this);
  SetName("Form8");
  SetCaption("Form8");
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetClientSize(336, 376);
  SetBounds(335, 146, Width(), Height());
  SetAutoScroll(false);

  // Wider than the client area: its right edge lies outside the window.
  PUT(Image, Image1, this, 0, 0, 345, 377).Picture(AboutPicture());
}

TForm8::~TForm8() {
  if (Form8 == this) Form8 = nullptr;
}

#undef PUT
