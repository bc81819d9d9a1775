#pragma once
// A timer of the message loop. While enabled it runs OnTimer every Interval milliseconds;
// the count starts when the timer becomes enabled (a timer enabled in its form starts with
// the window's creation) and starts again when Interval changes. Its handler runs inside
// the exception boundary, like every event from the loop.
#include <cstdint>

#include "platform/forms/component.h"
#include "platform/forms/events.h"

class QTimer;

class Timer : public Component {
 public:
  // Enabled with an interval of 1000 ms, as a new timer of a form is.
  explicit Timer(Component* owner);
  ~Timer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int32_t Interval() const { return interval_; }
  void SetInterval(int32_t milliseconds);

  NotifyEvent OnTimer;

 private:
  void Restart();
  QTimer* timer_;
  bool enabled_ = true;
  int32_t interval_ = 1000;
};
