#pragma once
// The exception boundary: every entry from Qt into handler code (a signal, a paint, an
// event filter, a timer) runs through Guard, so that no exception reaches Qt's event loop.
#include <exception>

// Shows what ended a guarded body in the application's message box: the exception's text,
// or "Unknown exception" when it was no std::exception (e is null). The application
// defines it (application.cpp); it never throws.
void ShowBoundaryException(const std::exception* e) noexcept;

// Runs `body`; an exception ends it and the application's message box shows its text.
template <class F>
void Guard(F&& body) noexcept {
  try {
    body();
  } catch (const std::exception& e) {
    ShowBoundaryException(&e);
  } catch (...) {
    ShowBoundaryException(nullptr);
  }
}
