// Preview, merge, margin trim and view files: the main window's handlers that render the
// camera views and animate them.
#include <exception>
#include <functional>

#include "common/defaults.h"
#include "common/fixed4.h"
#include "mainwindow/form1.h"
#include "mainwindow/picture_area.h"
#include "mainwindow/working_state.h"
#include "platform/forms/application.h"
#include "platform/rtl/conversions.h"
#include "render/pipeline.h"
#include "render/views.h"
#include "settings/output_geometry.h"

namespace {

constexpr int32_t kMergeFrames = 27;
constexpr int32_t kLastPreviewFlag = 26;  // the preview's loop runs while AnimationStop <= this

// What the pipeline reads from the window's controls and the working state, read once: no
// messages are processed while it runs, so nothing can change them meanwhile.
RenderSettings SettingsOf(const TForm1& f) {
  const WorkingState& w = Work();
  RenderSettings s;
  for (int32_t i = 0; i < kMarkerCount; ++i) s.markerTops[i] = f.Marker(i)->Top();
  s.focusPosition = f.TrackBar3->Position();
  s.viewCount = w.ViewCount;
  s.depthStrength = w.DepthStrength;
  s.frameWidthInch = w.FrameWidthInch;
  s.frameHeightInch = w.FrameHeightInch;
  s.memoOn = f.CheckBox20->Checked();
  s.memoText = f.Edit9->Text();
  s.workFolder = w.WorkFolder;
  return s;
}

enum class Render { Done, NothingToRender, Failed };

// Runs the render pipeline on the working state. A failing step ends the render where it
// stands (what it wrote stays, the progress bar keeps its value); its message is shown and
// then the normal cursor comes back, since an hourglass left up until the next render
// makes the program look hung.
Render RenderViews(TForm1& f) {
  WorkingState& w = Work();
  try {
    const bool done = RunRenderPipeline(
        w.WorkPicture ? &*w.WorkPicture : nullptr, w.FrameWidth, w.FrameHeight, w.LayerPaths,
        SettingsOf(f),
        RenderProducts{w.MarkerDepth, w.FocusDepth, w.DepthField, w.ViewBitmaps,
                       w.InterlacedPicture},
        [&f](int position) { f.ProgressBar1->SetPosition(position); });
    return done ? Render::Done : Render::NothingToRender;
  } catch (const std::exception& e) {
    Application::ShowException(e);
    Screen::SetCursor(TCursor::crDefault);
    return Render::Failed;
  }
}

// The frame wait: the timer's handler switches it off after its interval; every handler of
// the program may run meanwhile.
void FrameWait(TForm1& f) {
  f.Timer1->SetEnabled(true);
  Application::WaitWhile([&f] { return f.Timer1->Enabled(); });
}

// The view index of frame counter i (0..2n - 1): forth, then back, each end view twice.
int32_t FrameIndex(int32_t i, int32_t n) { return i <= n - 1 ? i : 2 * n - 1 - i; }

// Shows the views back and forth, one frame after each frame wait, until `more` (given the
// number of frames shown) says no. The views are taken anew at every frame, since a
// handler run inside a wait may replace them (a second preview) or free them (the
// interlacing of a print). The frames run over the views there are, not over ViewCount,
// which the views box may have changed since the render; with no views left a frame keeps
// showing its copy of the last one. `lastView` receives the index of the view shown last,
// -1 for none. Returns false when the program ended during a wait.
bool Animate(TForm1& f, const std::function<bool(int32_t shown)>& more, int32_t& lastView) {
  WorkingState& w = Work();
  f.Image1->SetEnabled(false);
  w.AnimationStop = 0;
  int32_t i = 0;
  int32_t shown = 0;
  lastView = -1;
  do {
    FrameWait(f);
    if (Application::Terminated()) return false;
    const int32_t n = static_cast<int32_t>(w.ViewBitmaps.size());
    // Also when fewer views than before make the counter lie beyond the end already.
    if (++i >= 2 * n) i = 0;
    if (n > 0) {
      const Bitmap& view = w.ViewBitmaps[FrameIndex(i, n)];
      // A frame is shown for a tenth of a second: the control keeps only the fitted copy,
      // never a full-size one to scale at every repaint.
      if (!view.Empty()) f.Image1->SetPictureFitted(view);
      lastView = FrameIndex(i, n);
    }
    ++shown;
  } while (more(shown));
  return true;
}

// 0.4 × the number that Edit5 shows, in the user's number form.
Fixed4 DepthStrengthOfEdit5(const TForm1& f) {
  return Fixed4::FromReal(StrToFloat(f.Edit5->Text()) * 0.4L);
}

}  // namespace

void TForm1::Preview1Click(Component* Sender) {
  WorkingState& w = Work();
  // The Preview state. The preview always shows the default depth strength; the path being
  // drawn is closed first, so that it counts in the depth.
  w.DepthStrength = kDefaultDepthStrength;
  Image1DblClick(Sender);
  Memo3->Hide();
  SetReminderStep(4);
  ShowColumns(State::Preview);
  SpeedButton31->Hide();
  // Render and animate until stopped. While a crop frame is being placed the working
  // picture is an earlier one (or none), not the picture shown: nothing is rendered then,
  // as before any picture, and the frame stays live for its crop.
  if (w.FrameWidth != 0 && !CropPending(*this)) {
    Screen::SetCursor(TCursor::crHourGlass);
    const Render render = RenderViews(*this);
    if (render == Render::Failed) return;
    Screen::SetCursor(TCursor::crDefault);
    ProgressBar1->SetPosition(0);
    if (render == Render::Done) {
      int32_t lastView = -1;
      if (!Animate(*this, [&w](int32_t) { return w.AnimationStop <= kLastPreviewFlag; },
                   lastView))
        return;
      // The frame shown after the stop is fitted to the control; once drawing is back
      // (the Edit state) the view it showed is made the display copy at the working
      // picture's size, which the outlines drawn next are drawn on.
      if (Image1->Enabled() && lastView >= 0 &&
          lastView < static_cast<int32_t>(w.ViewBitmaps.size()))
        ShowViewAsDisplayCopy(*this, w.ViewBitmaps[lastView]);
    }
  }
  // Back to the strength the user set, which the merge and the output use.
  w.DepthStrength = DepthStrengthOfEdit5(*this);
}

void TForm1::SpeedButton3Click(Component* Sender) {
  WorkingState& w = Work();
  // The layer column offers no command while the merge runs.
  w.AnimationStop = 50;
  Screen::SetCursor(TCursor::crHourGlass);
  Image1DblClick(Sender);
  Memo6->Hide();
  ShowColumns(State::Merging);
  // Render with the current depth strength and play 27 frames, still busy.
  if (w.FrameWidth != 0) {
    const Render render = RenderViews(*this);
    if (render == Render::Failed) return;
    ProgressBar1->SetPosition(0);
    int32_t lastView = -1;
    if (render == Render::Done &&
        !Animate(*this, [](int32_t shown) { return shown < kMergeFrames; }, lastView))
      return;
  }
  // The Output state; the strength stays the user's for the output that follows.
  Screen::SetCursor(TCursor::crDefault);
  ShowColumns(State::Output);
  SpeedButton36->SetEnabled(true);
  SpeedButton36->Show();
  w.DepthStrength = DepthStrengthOfEdit5(*this);
  Memo4->Hide();
  SetReminderStep(5);
  RadioGroup1->SetEnabled(false);
}

void TForm1::Button4Click(Component*) {
  WorkingState& w = Work();
  w.InterlacedPicture.reset();
  TrimViews(w.ViewBitmaps,
            MarginTrimFor(w.FrameWidth, w.FrameHeight, w.FrameWidthInch, w.FrameHeightInch));
}

void TForm1::Button7Click(Component*) {
  WorkingState& w = Work();
  ViewFileSettings files;
  files.memoOn = CheckBox20->Checked();
  files.memoText = Edit9->Text();
  files.frameWidth = w.FrameWidth;
  files.workFolder = w.WorkFolder;
  WriteViewFiles(w.ViewBitmaps, files);
}
