#pragma once
// The picture window: the about picture at its top-left corner.
#include "platform/forms/pictures.h"
#include "platform/forms/form.h"

class TForm8 : public Form {
 public:
  explicit TForm8(Component* owner);
  ~TForm8() override;
  Image* Image1;
};

// The picture window created last.
extern TForm8* Form8;
