#include "pitchtest/form6.h"

TForm6* Form6 = nullptr;

TForm6::TForm6(Component* owner) : Form(owner) {
  SetName("Form6");
  SetCaption("Pitch Test");
  SetBorderStyle(TBorderStyle::bsSingle);
  SetBorderWidth(2);
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetPosition(TPosition::poScreenCenter);
  SetBounds(Left(), Top(), 696, 599);

  ControlFont bold;
  bold.bold = true;
  Label4 = new Label(this, "Lens lpi");
  Label4->SetName("Label4");
  Label4->SetBounds(24, 194, 90, 16);
  Label4->SetFont(bold);
  Edit1 = new Edit(this, "40");
  Edit1->SetName("Edit1");
  Edit1->SetBounds(120, 190, 65, 21);
}

TForm6::~TForm6() {
  if (Form6 == this) Form6 = nullptr;
}
