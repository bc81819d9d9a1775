#include "platform/forms/timer.h"

#include <QTimer>

#include "platform/forms/exception_boundary.h"

Timer::Timer(Component* owner) : Component(owner), timer_(new QTimer) {
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    Guard([&] {
      NotifyEvent handler = OnTimer;
      if (enabled_ && handler) handler(this);
    });
  });
  Restart();
}

// Deleting the QTimer also drops its connection, so the lambda cannot run with a dead this.
Timer::~Timer() { delete timer_; }

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void Timer::SetInterval(int32_t milliseconds) {
  // Setting 1000 over 1000 returns here, leaving the current count undisturbed.
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Restart();
}

void Timer::Restart() {
  timer_->stop();
  // A zero interval never fires, as a stopped timer.
  if (enabled_ && interval_ > 0) timer_->start(interval_);
}
