/*
 * Holds one global pointer to the active seam, and has ScriptedSeam record each dialog request
 * before it takes the next scripted answer.
 */
#include "platform/forms/test_seam.h"

#include "platform/forms/component.h"

namespace {
// Not owned: whoever installs a seam keeps it alive until another pointer replaces it.
TestSeam* g_seam = nullptr;
}

TestSeam* CurrentTestSeam() { return g_seam; }
void SetTestSeam(TestSeam* seam) { g_seam = seam; }

void ScriptedSeam::MessageBox(const std::string& text) { messages.push_back(text); }

std::optional<std::string> ScriptedSeam::FileDialog(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  if (fileAnswers.empty()) return std::nullopt;
  // Copied out before pop_front destroys the element; a queued nullopt also reads as a cancel.
  std::optional<std::string> answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

bool ScriptedSeam::PrinterSetup() {
  ++printerSetupCount;
  if (printerSetupAnswers.empty()) return true;
  const bool answer = printerSetupAnswers.front();
  printerSetupAnswers.pop_front();
  return answer;
}

void ScriptedSeam::Shell(const ShellAction& action) { shellActions.push_back(action); }

// Stores the name, not the sender, so the record outlives the control.
void ScriptedSeam::HandlerRunning(const Component& sender) { handlerRuns.push_back(sender.Name()); }
bool ScriptedSeam::WaitStep() {
  if (!onWaitStep) return false;
  // A copy: the step may replace the script while it runs.
  const std::function<void()> step = onWaitStep;
  step();
  return true;
}
