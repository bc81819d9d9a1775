#pragma once
// The page preview: the printable area of the chosen printer at 25 pixels per inch with the
// picture's outline and diagonals, a warning when the picture is much larger than the area,
// and the buttons that print it or close the window. Modeless; closing hides it.
#include "platform/forms/extra_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/std_controls.h"

class TForm4 : public Form {
 public:
  explicit TForm4(Component* owner);
  ~TForm4() override;

  Image* Image1;   // the page picture
  Label* Label1;   // "Print size over!" when the picture exceeds the area
  Button* Button1; // "Print"
  Button* Button2; // "cancel"

  // "Print": prints the output picture, then closes the window.
  void Button1Click(Component* Sender);
  // "cancel": closes the window.
  void Button2Click(Component* Sender);

 private:
  void CreateControls();
};

// The page preview window created last.
extern TForm4* Form4;
