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

std::pair<int32_t, int32_t> StatusBar::PanelSpan(int32_t index) const {
  int32_t left = 0;
  for (int32_t i = 0; i < index && i < PanelCount(); ++i) left += panels_[size_t(i)].width;
  if (index < 0 || index >= PanelCount()) return {left, 0};
  const int32_t width = panels_[size_t(index)].width;
  if (index == PanelCount() - 1) return {left, std::max(width, Width() - left)};
  return {left, width};
}

void StatusBar::Paint(QPainter& p) {
  p.setFont(Widget()->font());
  const int h = Height();
  for (int32_t i = 0; i < PanelCount(); ++i) {
    const StatusPanel& panel = panels_[size_t(i)];
    const auto [x, width] = PanelSpan(i);
    const QRect r(x, 2, std::max(0, width - 2), std::max(0, h - 3));
    DrawBevel(p, r, false);
    p.setPen(ToQColor(Font().color));
    p.drawText(r.adjusted(3, 1, -3, -1), static_cast<int>(ToQAlignment(panel.alignment)), ToQ(panel.text));
  }
}
