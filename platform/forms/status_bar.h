#pragma once
// The status bar at the bottom of a window.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/controls.h"

class QPainter;

struct StatusPanel {
  int32_t width = 50;
  std::string text;
  TAlignment alignment = TAlignment::taLeftJustify;
};

// A bar of panels at the bottom of its parent (aligned to the bottom unless told
// otherwise), each of its own width, from the left.
class StatusBar : public Control {
 public:
  explicit StatusBar(WinControl* parent);

  const std::vector<StatusPanel>& Panels() const { return panels_; }
  void SetPanels(std::vector<StatusPanel> panels);
  int32_t PanelCount() const { return static_cast<int32_t>(panels_.size()); }
  const std::string& PanelText(int32_t index) const;
  // Also adds the missing panels up to `index`.
  void SetPanelText(int32_t index, std::string text);

 private:
  void Paint(QPainter& p);
  std::vector<StatusPanel> panels_;
};
