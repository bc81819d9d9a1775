#pragma once
// The splash window: the splash picture on a frameless window above all others, with a hot
// area that opens the web link, shown until its two-second timer has fired once.
#include "platform/forms/pictures.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"

class TAboutBox : public Form {
 public:
  explicit TAboutBox(Component* owner);
  ~TAboutBox() override;

  Image* ProgramIcon;
  Shape* Shape1;
  Timer* Timer1;

  void Shape1MouseDown(Component* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                       int32_t Y);
  void Timer1Timer(Component* Sender);
};

extern TAboutBox* AboutBox;
