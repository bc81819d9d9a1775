// The form resource of the pitch-test window: every control with its design properties and
// its handler bindings, parent before child. Each input has its bold caption at its left.
#include <string>
#include <utility>
#include <vector>

#include "pitchtest/form6.h"
#include "platform/forms/form_builder.h"

namespace {

ControlFont Bold() {
  ControlFont f;
  f.bold = true;
  return f;
}

}  // namespace

void TForm6::CreateControls() {
  const FormLoading loading(*this);
  SetName("Form6");
  SetCaption("Pitch Test");
  SetBorderStyle(TBorderStyle::bsSingle);
  SetBorderWidth(2);
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetPosition(TPosition::poScreenCenter);
  SetBounds(Left(), Top(), 696, 599);

  SavePictureDialog1 = new SavePictureDialog(this);
  SavePictureDialog1->SetName("SavePictureDialog1");
  SavePictureDialog1->SetFilter("Bitmaps (*.bmp)|*.bmp");
  SavePictureDialog1->SetDefaultExt("*.bmp");

  // The captions sit four pixels below the top of their input, level with its text.
  PUT(Label, Label1, this, 24, 54, 90, 16).Caption("Paper Size").Font(Bold());
  PUT(ComboBox, ComboBox1, this, 120, 50, 97, 21)
      .Items({"A4", "A3", "8' x 10'", "A2", "A1", "Other"}).Text("A4")
      .OnChange(&TForm6::ComboBox1Change);
  PUT(Label, Label2, this, 24, 84, 90, 16).Caption("Width").Font(Bold());
  PUT(Edit, Edit4, this, 120, 80, 65, 21).Text("21");
  PUT(Label, Label8, this, 192, 84, 30, 16).Caption("cm").Font(Bold());
  PUT(Label, Label3, this, 24, 116, 90, 16).Caption("Hight").Font(Bold());
  PUT(Edit, Edit5, this, 120, 112, 65, 21).Text("29");
  PUT(Label, Label9, this, 192, 116, 30, 16).Caption("cm").Font(Bold());

  PUT(Label, Label5, this, 24, 160, 90, 16).Caption("Printer dpi").Font(Bold());
  PUT(ComboBox, ComboBox2, this, 120, 156, 97, 21)
      .Items({"300", "360", "600", "720", "1200", "1440", "2400", "2880", "4800"})
      .Text("1200");

  // Each up-down takes the right end of its edit's place.
  PUT(Label, Label4, this, 24, 194, 90, 16).Caption("Lens lpi").Font(Bold());
  PUT(Edit, Edit1, this, 120, 190, 81, 21).Text("40");
  PUT(UpDown, UpDown1, this, 0, 0, 16, 21).Associate(Edit1).Position(40);
  PUT(Label, Label6, this, 24, 228, 90, 16).Caption("Pattern").Font(Bold());
  PUT(Edit, Edit2, this, 120, 224, 81, 21).Text("11").Hint("line amount ");
  PUT(UpDown, UpDown2, this, 0, 0, 16, 21).Associate(Edit2).Position(11);
  PUT(Label, Label7, this, 24, 260, 90, 16).Caption("Tolerance").Font(Bold());
  PUT(Edit, Edit3, this, 120, 256, 81, 21).Text("10").Hint("step of lpi");
  PUT(UpDown, UpDown3, this, 0, 0, 16, 21).Associate(Edit3).Position(10);

  PUT(Button, Button5, this, 96, 344, 105, 33).Caption("Render").Hint("create then picture")
      .OnClick(&TForm6::Button5Click);
  PUT(Button, Button1, this, 96, 388, 105, 33).Caption("Save Pattern")
      .OnClick(&TForm6::Button1Click);

  PUT(Panel, Panel2, this, 240, 16, 409, 505).Color(clWhite).SingleBorder();
  PUT(Image, Image1, Panel2, 0, 0, 409, 505).Align(TAlign::alClient).Stretched();
}

#undef PUT
