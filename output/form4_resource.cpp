// The form resource of the page preview window: every control with its design properties
// and its handler bindings.
#include "output/form4.h"
#include "output/page_layout.h"
#include "platform/forms/form_builder.h"

void TForm4::CreateControls() {
  const FormLoading loading(*this);
  SetName("Form4");
  SetCaption("Print Preview");
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetPosition(TPosition::poScreenCenter);
  SetBounds(Left(), Top(), kPreviewWindowWidth, kPreviewWindowHeight);

  // Not stretched: the print request gives it the page picture's own size and place.
  PUT(Image, Image1, this, 24, 8, 420, 420);
  // The simplified-Chinese Hei face, which the window layer maps to a Hei face installed.
  PUT(Label, Label1, this, 160, 80, 0, 16).AutoSize()
      .Font(DesignFont("\xe9\xbb\x91\xe4\xbd\x93", 16, clRed, true));  // 黑体
  PUT(Button, Button1, this, 224, 432, 75, 25).Caption("Print").OnClick(&TForm4::Button1Click);
  PUT(Button, Button2, this, 344, 432, 75, 25).Caption("cancel").OnClick(&TForm4::Button2Click);
}

#undef PUT
