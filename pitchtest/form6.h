#pragma once
// The lens pitch-test window: paper size, printer resolution, lens pitch, row count and
// step on the left, the rendered pattern's preview on the right, and the save of the
// pattern as a 1-bit BMP carrying the printer resolution.
#include "pitchtest/pitch_pattern.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/extra_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/std_controls.h"

class TForm6 : public Form {
 public:
  explicit TForm6(Component* owner);
  ~TForm6() override;

  Label* Label1;  // "Paper Size"
  Label* Label2;  // "Width"
  Label* Label3;  // "Hight"
  Label* Label4;  // "Lens lpi"
  Label* Label5;  // "Printer dpi"
  Label* Label6;  // "Pattern"
  Label* Label7;  // "Tolerance"
  Label* Label8;  // "cm" after the width
  Label* Label9;  // "cm" after the height
  ComboBox* ComboBox1;
  Edit* Edit4;
  Edit* Edit5;
  ComboBox* ComboBox2;
  Edit* Edit1;
  UpDown* UpDown1;
  Edit* Edit2;
  UpDown* UpDown2;
  Edit* Edit3;
  UpDown* UpDown3;
  Button* Button5;
  Button* Button1;
  Panel* Panel2;
  Image* Image1;
  SavePictureDialog* SavePictureDialog1;

  // "Render": renders the pattern from the boxes and shows its preview.
  void Button5Click(Component* Sender);
  // "Save Pattern": saves the last rendered pattern under a chosen name.
  void Button1Click(Component* Sender);
  // Fills the width and height boxes from the chosen paper size.
  void ComboBox1Change(Component* Sender);

 private:
  void CreateControls();
};

// The pitch-test window created last.
extern TForm6* Form6;

// The pattern variables every pitch-test window shares: the last render made in any of
// them is the one that any of them saves.
extern PitchPatternState PitchPattern;
