#pragma once
// The lens pitch-test window: so far its frame and its lens LPI box, which the main window
// fills when it opens the window.
#include "platform/forms/form.h"
#include "platform/forms/std_controls.h"

class TForm6 : public Form {
 public:
  explicit TForm6(Component* owner);
  ~TForm6() override;
  Label* Label4;
  Edit* Edit1;
};

// The pitch-test window created last.
extern TForm6* Form6;
