#include "platform/forms/status_bar.h"

#include <QPainter>
#include <algorithm>

#include "platform/forms/bridge_widgets.h"
#include "platform/forms/qt_convert.h"

// ---------------------------------------------------------------------------------------
// StatusBar

StatusBar::StatusBar(WinControl* parent) : Control(parent, parent, new PaintedWidget, Kind::Windowed) {
  static_cast<PaintedWidget*>(Widget())->paint = [this](QPainter& p) { Paint(p); };
  SetColor(clBtnFace);
  SetBounds(0, 0, 200, 19);
  SetAlign(TAlign::alBottom);
}

void StatusBar::SetPanels(std::vector<StatusPanel> panels) {
  panels_ = std::move(panels);
  Invalidate();
}

const std::string& StatusBar::PanelText(int32_t index) const {
  static const std::string empty;
  if (index < 0 || index >= PanelCount()) return empty;
  return panels_[index].text;
}

void StatusBar::SetPanelText(int32_t index, std::string text) {
  if (index < 0) return;
  if (index >= PanelCount()) panels_.resize(index + 1);
  panels_[index].text = std::move(text);
  Invalidate();
}

void StatusBar::Paint(QPainter& p) {
  p.setFont(Widget()->font());
  int x = 0;
  const int h = Height();
  for (const StatusPanel& panel : panels_) {
    const QRect r(x, 2, std::max(0, panel.width - 2), std::max(0, h - 3));
    DrawBevel(p, r, false);
    p.setPen(ToQColor(Font().color));
    p.drawText(r.adjusted(3, 1, -3, -1), static_cast<int>(ToQAlignment(panel.alignment)), ToQ(panel.text));
    x += panel.width;
  }
}
