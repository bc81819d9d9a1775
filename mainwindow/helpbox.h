#pragma once
// The help window: twelve numbered steps in a memo taller than the window, which scrolls.
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/text_boxes.h"

class THelpbox : public Form {
 public:
  explicit THelpbox(Component* owner);
  ~THelpbox() override;
  Memo* Memo1;
};

// The help text, line by line.
const std::vector<std::string>& HelpLines();

// Made by the program entry after the splash and kept for the whole run.
extern THelpbox* Helpbox;
