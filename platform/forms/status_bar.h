#pragma once
// The status bar at the bottom of a window.
#include <cstdint>
#include <string>
#include <utility>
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
  // Where panel `index` is drawn, across the bar: each panel its own width from the left,
  // except that the last one reaches the bar's right edge, as the desktop's status bars
  // draw it, so that its text is not cut where the bar has room.
  std::pair<int32_t, int32_t> PanelSpan(int32_t index) const;

 private:
  void Paint(QPainter& p);
  std::vector<StatusPanel> panels_;
};
