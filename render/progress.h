#pragma once
// The render steps report how far they have come as the values of the main window's
// progress bar (10, 20, 30, 40, 60, 80, 100). The window passes a callback that sets the bar;
// it must not process messages.
#include <functional>

using RenderProgress = std::function<void(int position)>;

inline void ReportProgress(const RenderProgress& progress, int position) {
  if (progress) progress(position);
}
