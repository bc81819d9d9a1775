// The preview and the merge in the main window: their states, the frames they show, the
// depth strength around them, their failures, and what runs inside their frame waits. The
// frame waits are paced through the test seam, so no frame takes wall time.
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "picture/display_mapping.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/file_system.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "testing/same_pixels.h"

namespace {

// A working picture as the crop leaves it (views trimmed to 178 × 122), with a "Front"
// outline in the middle, so that every view differs from the others.
class RenderWindowTest : public MainWindowTest {
 protected:
  TForm1& StartEditing(int32_t views) {
    TForm1& f = Start();
    EditOutlinedPicture(f);
    Work().ViewCount = views;
    f.Edit5->SetText("1");
    f.Edit5->SetText("2");
    return f;
  }

  // The view number (1..N) of ViewBitmaps that Image1 shows, 0 for a picture that is none.
  // A frame holds its view fitted to the control: each view is fitted alike to compare.
  // The frame a stop leaves, once drawing is back, is the display copy: the view stretched
  // to the working picture's size.
  int ShownView() {
    TForm1& f = Form();
    const Bitmap& shown = f.Image1->Picture();
    if (shown.Width() == Work().FrameWidth && shown.Height() == Work().FrameHeight) {
      const Tviews& views = Work().ViewBitmaps;
      for (size_t k = 0; k < views.size(); ++k)
        if (SamePixels(shown, AtWorkingSize(views[k]))) return static_cast<int>(k) + 1;
      return 0;
    }
    Image probe(f.ScrollBox1);
    probe.Hide();
    probe.SetBounds(f.Image1->Left(), f.Image1->Top(), f.Image1->Width(), f.Image1->Height());
    probe.SetStretch(f.Image1->Stretch());
    probe.SetProportional(f.Image1->Proportional());
    probe.SetCenter(f.Image1->Center());
    const Tviews& views = Work().ViewBitmaps;
    for (size_t k = 0; k < views.size(); ++k) {
      probe.SetPictureFitted(views[k]);
      if (SamePixels(f.Image1->Picture(), probe.Picture())) return static_cast<int>(k) + 1;
    }
    return 0;
  }

  static Bitmap AtWorkingSize(const Bitmap& view) {
    Bitmap copy(Work().FrameWidth, Work().FrameHeight);
    Canvas(copy).StretchDraw(Rect{0, 0, copy.Width(), copy.Height()}, view);
    return copy;
  }

  // Paces every frame wait: `atWait(k)` runs at the k-th wait (from 1, nested waits
  // counted too) before the timer fires. From the second wait of an animation on, Image1
  // shows the frame of the wait before: frames[] records it, and Finish() records the
  // last one.
  void PaceFrames(std::function<void(int wait)> atWait = {}) {
    script_ = std::move(atWait);
    seam.onWaitStep = [this] {
      TForm1& f = Form();
      ASSERT_TRUE(f.Timer1->Enabled()) << "a wait that is no frame wait";
      ++waits;
      if (waits > 1) frames.push_back(ShownView());
      if (script_) script_(waits);
      f.Timer1->OnTimer(f.Timer1);
    };
  }
  void Finish() { frames.push_back(ShownView()); }

  // The ping-pong of N views over the first `count` frames.
  static std::vector<int> PingPong(int n, int count) {
    std::vector<int> seq;
    for (int i = 1; seq.size() < size_t(count); i = (i + 1) % (2 * n))
      seq.push_back(i <= n - 1 ? i + 1 : 2 * n - i);
    return seq;
  }

  void PressF9() { user::Key(Form().Widget(), Qt::Key_F9); }

  bool ViewFilesExist(int views) {
    for (int n = 1; n <= views; ++n)
      if (!FileExists("c:\\vrex_kx\\x" + std::to_string(n) + ".bmp") ||
          !FileExists("c:\\sphoto\\x" + std::to_string(n) + ".bmp"))
        return false;
    return true;
  }

  void ExpectPreviewState() {
    TForm1& f = Form();
    EXPECT_TRUE(f.Panel13->Visible());
    EXPECT_TRUE(f.SpeedButton18->Visible());
    EXPECT_FALSE(f.Panel12->Visible());
    EXPECT_FALSE(f.Panel14->Visible());
    EXPECT_FALSE(f.SpeedButton31->Visible());
    EXPECT_EQ(Work().ReminderStep, 4);
    EXPECT_TRUE(f.Memo4->Visible());
  }
  void ExpectEditState() {
    TForm1& f = Form();
    EXPECT_TRUE(f.Panel12->Visible());
    EXPECT_FALSE(f.Panel13->Visible());
    EXPECT_FALSE(f.Panel14->Visible());
    EXPECT_TRUE(f.SpeedButton31->Visible());
    EXPECT_TRUE(f.Image1->Enabled());
    EXPECT_TRUE(f.RadioGroup1->Enabled());
  }

  int waits = 0;
  std::vector<int> frames;

 private:
  std::function<void(int)> script_;
};

TEST_F(RenderWindowTest, PreviewRunsTheViewsBackAndForthUntilStopped) {
  TForm1& f = StartEditing(5);
  EXPECT_EQ(Work().DepthStrength.raw, 8000);
  PaceFrames([&](int wait) {
    if (wait == 1) {
      ExpectPreviewState();
      EXPECT_FALSE(f.Image1->Enabled());
      EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
      EXPECT_EQ(f.ProgressBar1->Position(), 0);
      EXPECT_EQ(Work().DepthStrength.raw, 4000);  // rendered at 0.4 whatever Edit5 says
      EXPECT_EQ(Work().ViewBitmaps.size(), 5u);
    }
    if (wait == 2) {
      EXPECT_TRUE(ViewFilesExist(5));
    }
    if (wait == 12) user::Click(f.SpeedButton18);
  });
  PressF9();
  Finish();
  // The frame shown after the stop is the one more.
  EXPECT_EQ(frames, PingPong(5, 12));
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 5, 4, 3, 2, 1, 1, 2, 3}));
  ExpectEditState();
  EXPECT_EQ(Work().ReminderStep, 6);
  EXPECT_EQ(Work().DepthStrength.raw, 8000);
  EXPECT_TRUE(seam.messages.empty());
  for (size_t a = 0; a < 5; ++a)
    for (size_t b = a + 1; b < 5; ++b)
      EXPECT_FALSE(SamePixels(Work().ViewBitmaps[a], Work().ViewBitmaps[b])) << a << " " << b;
}

TEST_F(RenderWindowTest, AStopShowsExactlyOneMoreFrame) {
  // The stop (or "Return to edit") pressed at the k-th wait: k frames in all.
  for (int stopAt : {1, 2, 7, 10}) {
    for (bool returnToEdit : {false, true}) {
      SCOPED_TRACE(std::to_string(stopAt) + (returnToEdit ? " return to edit" : " stop"));
      TForm1& f = StartEditing(5);
      PaceFrames([&](int wait) {
        if (wait == stopAt) user::Click(returnToEdit ? f.SpeedButton35 : f.SpeedButton18);
      });
      user::Click(f.SpeedButton31);
      Finish();
      EXPECT_EQ(frames, PingPong(5, stopAt));
      ExpectEditState();
      Stop();
      waits = 0;
      frames.clear();
    }
  }
}

TEST_F(RenderWindowTest, MergePlays27FramesAndLeadsIntoTheOutputState) {
  TForm1& f = StartEditing(3);
  // A preview first: it leaves 0.4 × "2", with which the merge renders and ends.
  PaceFrames([&](int wait) {
    if (wait == 3) user::Click(f.SpeedButton18);
  });
  PressF9();
  const Tviews previewViews = Work().ViewBitmaps;
  ASSERT_EQ(Work().DepthStrength.raw, 8000);
  frames.clear();
  waits = 0;
  PaceFrames([&](int wait) {
    EXPECT_EQ(Screen::Cursor(), TCursor::crHourGlass) << wait;
    EXPECT_TRUE(f.Panel13->Visible());
    EXPECT_FALSE(f.SpeedButton18->Visible());
    EXPECT_FALSE(f.Panel12->Visible());
    EXPECT_FALSE(f.Panel14->Visible());
    EXPECT_EQ(Work().DepthStrength.raw, 8000);
    if (wait == 1) {
      EXPECT_EQ(f.ProgressBar1->Position(), 0);
    }
  });
  user::Click(f.SpeedButton3);
  Finish();
  EXPECT_EQ(waits, 27);
  EXPECT_EQ(frames.size(), 27u);
  EXPECT_EQ(frames, PingPong(3, 27));
  EXPECT_EQ(frames.back(), 3);
  EXPECT_FALSE(SamePixels(previewViews[0], Work().ViewBitmaps[0]));  // a deeper render

  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
  EXPECT_TRUE(f.Panel14->Visible());
  EXPECT_FALSE(f.Panel12->Visible());
  EXPECT_FALSE(f.Panel13->Visible());
  EXPECT_TRUE(f.SpeedButton36->Visible());
  EXPECT_TRUE(f.SpeedButton36->Enabled());
  EXPECT_FALSE(f.RadioGroup1->Enabled());
  EXPECT_FALSE(f.Image1->Enabled());
  EXPECT_EQ(Work().ReminderStep, 5);
  EXPECT_TRUE(f.Memo5->Visible());
  EXPECT_FALSE(f.Memo4->Visible());
  EXPECT_EQ(Work().DepthStrength.raw, 8000);
  EXPECT_FALSE(Work().InterlacedPicture.has_value());

  // "Return to edit" puts the working picture back and unlocks the layers.
  user::Click(f.SpeedButton35);
  ExpectEditState();
  EXPECT_TRUE(SamePixels(f.Image1->Picture(), *Work().WorkPicture));
  EXPECT_TRUE(f.SpeedButton3->Visible());
  EXPECT_EQ(Work().ReminderStep, 6);
  EXPECT_TRUE(seam.messages.empty());
}

TEST_F(RenderWindowTest, MergeWithoutAPictureGoesStraightToTheOutputState) {
  TForm1& f = Start();
  PaceFrames();
  f.SpeedButton3Click(f.SpeedButton3);
  EXPECT_EQ(waits, 0);
  EXPECT_TRUE(f.Panel14->Visible());
  EXPECT_FALSE(f.RadioGroup1->Enabled());
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
  EXPECT_FALSE(FileExists("c:\\vrex_kx\\x1.bmp"));
}

// Before any picture, and in the Crop state, where FrameWidth is the crop frame's and the
// working picture is missing or of an earlier crop: the Preview state, nothing rendered,
// nothing animated, no file written.
TEST_F(RenderWindowTest, PreviewWithNothingToRender) {
  struct Case {
    const char* what;
    int32_t frameWidth, frameHeight;
    bool earlierPicture;
  };
  for (const Case& c : {Case{"before any picture", 0, 0, false},
                        Case{"crop state, no working picture", 900, 600, false},
                        Case{"crop state, an earlier crop", 900, 600, true}}) {
    SCOPED_TRACE(c.what);
    TForm1& f = Start();
    Work().FrameWidth = c.frameWidth;
    Work().FrameHeight = c.frameHeight;
    Work().FrameWidthInch = Fixed4::FromRaw(45000);
    Work().FrameHeightInch = Fixed4::FromRaw(32500);
    if (c.earlierPicture) Work().WorkPicture = Bitmap(200, 144);
    f.Edit5->SetText("2.5");
    PaceFrames();
    PressF9();
    EXPECT_EQ(waits, 0);
    ExpectPreviewState();
    EXPECT_EQ(Work().DepthStrength.raw, 10000);
    EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
    EXPECT_TRUE(Work().ViewBitmaps.empty());
    EXPECT_FALSE(FileExists("c:\\vrex_kx\\x1.bmp"));
    EXPECT_FALSE(FileExists("c:\\sphoto\\x1.bmp"));
    EXPECT_TRUE(seam.messages.empty());
    f.SpeedButton18Click(f.SpeedButton18);  // the layer column is hidden before a crop
    ExpectEditState();
    Stop();
  }
}

// After a stop the display copy is the view the stop left, at the working picture's size:
// the segments and the closing polygon drawn next lie where they were clicked, on a
// picture larger than the control as on one smaller than it.
TEST_F(RenderWindowTest, OutlinesDrawnAfterAStopLieWhereTheyAreClicked) {
  struct Case {
    int32_t width, height;
  };
  for (const Case& c : {Case{200, 144}, Case{1600, 1152}}) {
    SCOPED_TRACE(c.width);
    TForm1& f = Start();
    WorkingState& w = Work();
    Bitmap picture(c.width, c.height);
    for (int32_t y = 0; y < c.height; ++y)
      for (int32_t x = 0; x < c.width; ++x)
        picture.SetPixel(x, y, RGBColor(uint8_t(x / 8), uint8_t(y / 8), 90));
    w.WorkPicture = picture;
    w.PictureWidth = w.FrameWidth = c.width;
    w.PictureHeight = w.FrameHeight = c.height;
    w.FrameWidthInch = Fixed4::FromRaw(45000);
    w.FrameHeightInch = Fixed4::FromRaw(32500);
    w.LayerPaths[0].push_back({{c.width / 3, c.height / 3}, {c.width / 2, c.height / 3},
                               {c.width / 2, c.height / 2}});
    f.Image1->SetPicture(picture);
    EnterEditState(f);
    f.Button5Click(nullptr);  // the display mapping of the crop
    w.ViewCount = 5;
    PaceFrames([&](int wait) {
      if (wait == 4) user::Click(f.SpeedButton18);
    });
    PressF9();
    ASSERT_TRUE(seam.messages.empty()) << seam.messages[0];
    ASSERT_TRUE(f.Image1->Enabled());
    const Bitmap& shown = f.Image1->Picture();
    ASSERT_EQ(shown.Width(), c.width);
    ASSERT_EQ(shown.Height(), c.height);
    EXPECT_EQ(ShownView(), PingPong(5, 4).back());

    // Three corners inside the fitted picture: two clicks and a double-click.
    const Rect at = f.Image1->DestRect();
    const QPoint corners[3] = {{at.left + at.Width() / 5, at.top + at.Height() / 4},
                               {at.left + at.Width() * 4 / 5, at.top + at.Height() / 3},
                               {at.left + at.Width() / 2, at.top + at.Height() * 3 / 4}};
    QWidget* image = f.Image1->Widget();
    user::Click(image, corners[0].x(), corners[0].y());
    user::Click(image, corners[1].x(), corners[1].y());
    user::DoubleClick(image, corners[2].x(), corners[2].y());
    ASSERT_EQ(w.LayerPaths[0].size(), 2u);
    const Tline& path = w.LayerPaths[0].back();
    ASSERT_EQ(path.size(), 3u);
    const DisplayMapping m{w.ViewScale, w.ViewOffsetX, w.ViewOffsetY};
    // In red, the colour-pen button selected, around each corner and each edge's middle.
    auto redNear = [&](Point p) {
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
          if (f.Image1->Picture().Pixel(p.x + dx, p.y + dy) == clRed) return true;
      return false;
    };
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const Point corner = MapToPicture(m, corners[k].x(), corners[k].y());
      EXPECT_EQ(path[k], corner);
      EXPECT_TRUE(redNear(corner));
      const Point next = path[(k + 1) % 3];
      EXPECT_TRUE(redNear(Point{(corner.x + next.x) / 2, (corner.y + next.y) / 2}));
    }
    // Away from the outline the copy still shows the view.
    EXPECT_EQ(f.Image1->Picture().Pixel(2, 2),
              AtWorkingSize(w.ViewBitmaps[PingPong(5, 4).back() - 1]).Pixel(2, 2));
    Stop();
    waits = 0;
    frames.clear();
  }
}

// Through the opening and the crop themselves: F9 while the crop frame is being placed
// renders nothing; after the crop the preview renders the cropped picture.
TEST_F(RenderWindowTest, PreviewAroundTheCrop) {
  TForm1& f = Start();
  Bitmap photo(640, 480);
  for (int32_t y = 0; y < 480; ++y)
    for (int32_t x = 0; x < 640; ++x) photo.SetPixel(x, y, RGBColor(uint8_t(x), uint8_t(y), 90));
  SaveBitmapFile(photo, drive.Host("c:\\photo.bmp"));
  seam.fileAnswers.push_back(drive.Host("c:\\photo.bmp"));
  user::Click(f.SpeedButton5);
  ASSERT_TRUE(f.Panel11->Visible());
  ASSERT_NE(Work().FrameWidth, 0);
  ASSERT_FALSE(Work().WorkPicture.has_value());
  PaceFrames();
  PressF9();
  EXPECT_EQ(waits, 0);
  EXPECT_TRUE(Work().ViewBitmaps.empty());
  EXPECT_FALSE(FileExists("c:\\vrex_kx\\x1.bmp"));

  user::Click(f.SpeedButton42);
  ASSERT_TRUE(Work().WorkPicture.has_value());
  ASSERT_EQ(Work().WorkPicture->Width(), Work().FrameWidth);
  PaceFrames([&](int wait) {
    if (wait == 3) user::Click(f.SpeedButton18);
  });
  PressF9();
  Finish();
  const int n = Work().ViewCount;
  EXPECT_EQ(frames, PingPong(n, 3));
  EXPECT_EQ(Work().ViewBitmaps.size(), size_t(n));
  EXPECT_TRUE(ViewFilesExist(n));
  EXPECT_TRUE(seam.messages.empty());
}

// Ctrl+O from the Edit tools opens a picture whose crop is still to come, and the Preview
// button and F9 stay at hand. A preview then renders nothing, the earlier working
// picture least of all; its stop goes back to the Edit tools with the frame still live
// over the new picture, and the double-click crops it.
TEST_F(RenderWindowTest, APreviewWhileACropIsPendingLeavesTheFrameToCrop) {
  TForm1& f = Start();
  // Two photographs of one size, told apart by their blue.
  for (uint8_t blue : {90, 200}) {
    Bitmap photo(640, 480);
    for (int32_t y = 0; y < 480; ++y)
      for (int32_t x = 0; x < 640; ++x) photo.SetPixel(x, y, RGBColor(uint8_t(x), uint8_t(y), blue));
    SaveBitmapFile(photo, drive.Host("c:\\photo" + std::to_string(blue) + ".bmp"));
  }
  seam.fileAnswers.push_back(drive.Host("c:\\photo90.bmp"));
  user::Click(f.SpeedButton5);
  user::Click(f.SpeedButton42);
  ASSERT_TRUE(Work().WorkPicture.has_value());
  seam.fileAnswers.push_back(drive.Host("c:\\photo200.bmp"));
  user::Key(f.Widget(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(f.Image2->Enabled());
  ASSERT_TRUE(f.Panel12->Visible());
  ASSERT_EQ(Work().WorkPicture->Width(), Work().FrameWidth);  // the sizes alone tell nothing

  // Should an animation start after all, the stop ends it.
  PaceFrames([&](int) { user::Click(f.SpeedButton18); });
  PressF9();
  EXPECT_EQ(waits, 0);
  ExpectPreviewState();
  EXPECT_TRUE(Work().ViewBitmaps.empty());
  EXPECT_FALSE(FileExists("c:\\vrex_kx\\x1.bmp"));
  user::Click(f.SpeedButton18);
  EXPECT_TRUE(f.Panel12->Visible());
  EXPECT_FALSE(f.Panel13->Visible());
  EXPECT_TRUE(f.SpeedButton31->Visible());
  EXPECT_TRUE(f.Image2->Visible());
  EXPECT_TRUE(f.Image2->Enabled());
  EXPECT_FALSE(f.Image2->Picture().Empty());
  EXPECT_FALSE(f.Image1->Enabled());
  EXPECT_EQ(BlueOf(f.Image1->Picture().Pixel(5, 5)), 200);
  EXPECT_EQ(Work().ReminderStep, 2);
  EXPECT_TRUE(f.Memo2->Visible());

  QWidget* overlay = f.Image2->Widget();
  user::DoubleClick(overlay, overlay->width() / 2, overlay->height() / 2);
  ASSERT_FALSE(f.Image2->Enabled());
  EXPECT_TRUE(f.Image1->Enabled());
  EXPECT_EQ(BlueOf(Work().WorkPicture->Pixel(5, 5)), 200);
  // And the preview now renders the new picture.
  PaceFrames([&](int wait) {
    if (wait == 2) user::Click(f.SpeedButton18);
  });
  PressF9();
  ASSERT_EQ(Work().ViewBitmaps.size(), size_t(Work().ViewCount));
  EXPECT_EQ(BlueOf(Work().ViewBitmaps[0].Pixel(5, 5)), 200);
  EXPECT_TRUE(seam.messages.empty());
}

// A failing render ends the handler with its message: no animation, the progress bar where
// the render stopped, the states the handler had reached, and the normal cursor once the
// message has been shown.
TEST_F(RenderWindowTest, FailedRenders) {
  struct Case {
    const char* what;
    bool merge;
    bool focusOnBackground;  // else the exchange folder is missing
    const char* message;     // its start
    int progress;
  };
  const Case cases[] = {
      {"preview, focus on the background", false, true, "Floating point division by zero", 40},
      {"merge, focus on the background", true, true, "Floating point division by zero", 40},
      {"preview, view file", false, false, "Cannot create file \"c:\\sphoto\\x1.bmp\". ", 80},
      {"merge, view file", true, false, "Cannot create file \"c:\\sphoto\\x1.bmp\". ", 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TForm1& f = StartEditing(5);
    if (c.focusOnBackground)
      f.TrackBar3->SetPosition(19);
    else
      std::filesystem::remove_all(drive.Host("c:\\sphoto"));
    struct CursorAtMessage : ScriptedSeam {
      std::vector<TCursor> cursors;
      void MessageBox(const std::string& text) override {
        cursors.push_back(Screen::Cursor());
        ScriptedSeam::MessageBox(text);
      }
    } failing;
    failing.onWaitStep = [&] {
      ADD_FAILURE() << "an animation after a failed render";
      Work().AnimationStop = 50;
      f.Timer1->OnTimer(f.Timer1);
    };
    ScopedSeam scope(failing);
    f.Edit5->SetText("2.5");
    ASSERT_EQ(Work().DepthStrength.raw, 10000);
    user::Click(c.merge ? f.SpeedButton3 : f.SpeedButton31);

    ASSERT_EQ(failing.messages.size(), 1u);
    EXPECT_EQ(failing.messages[0].rfind(c.message, 0), 0u) << failing.messages[0];
    EXPECT_EQ(failing.cursors, std::vector<TCursor>{TCursor::crHourGlass});
    EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
    EXPECT_EQ(f.ProgressBar1->Position(), c.progress);
    EXPECT_TRUE(f.Panel13->Visible());
    EXPECT_FALSE(f.Panel12->Visible());
    EXPECT_FALSE(f.Panel14->Visible());
    EXPECT_TRUE(f.RadioGroup1->Enabled());
    EXPECT_TRUE(f.Image1->Enabled());  // no animation started
    if (c.focusOnBackground) {
      EXPECT_TRUE(Work().ViewBitmaps.empty());
    }
    if (c.merge) {
      EXPECT_FALSE(f.SpeedButton18->Visible());
      EXPECT_EQ(Work().DepthStrength.raw, 10000);  // unchanged
      EXPECT_EQ(Work().ReminderStep, 3);
    } else {
      ExpectPreviewState();
      EXPECT_EQ(Work().DepthStrength.raw, 4000);
      user::Click(f.SpeedButton18);  // the stop still returns to edit
      ExpectEditState();
    }
    Stop();
  }
}

TEST_F(RenderWindowTest, DepthTextThatIsNoNumberFailsAfterTheAnimation) {
  for (bool merge : {false, true}) {
    SCOPED_TRACE(merge ? "merge" : "preview");
    TForm1& f = StartEditing(3);
    PaceFrames([&](int wait) {
      if (wait == 1) {
        // The text stays; its own change handler fails on it.
        EXPECT_THROW(f.Edit5->SetText("x"), std::exception);
      }
      if (!merge && wait == 2) user::Click(f.SpeedButton18);
    });
    seam.messages.clear();
    user::Click(merge ? f.SpeedButton3 : f.SpeedButton31);
    EXPECT_EQ(seam.messages, std::vector<std::string>{"'x' is not a valid floating point value"});
    EXPECT_EQ(waits, merge ? 27 : 2);
    if (merge) {
      EXPECT_TRUE(f.Panel14->Visible());
      EXPECT_TRUE(f.RadioGroup1->Enabled());
      EXPECT_EQ(Work().ReminderStep, 3);
    }
    Stop();
    waits = 0;
  }
}

// Inside a wait every handler runs; here the ones that touch what the animation shows.
TEST_F(RenderWindowTest, ViewsChangedDuringAWait) {
  // The views box changed: the frames keep running over the views the render made.
  for (int32_t newCount : {15, 3}) {
    SCOPED_TRACE(newCount);
    TForm1& f = StartEditing(5);
    PaceFrames([&](int wait) {
      if (wait == 3) Work().ViewCount = newCount;
      if (wait == 14) user::Click(f.SpeedButton18);
    });
    PressF9();
    Finish();
    EXPECT_EQ(frames, PingPong(5, 14));
    Stop();
    waits = 0;
    frames.clear();
  }
}

TEST_F(RenderWindowTest, PrintDuringAnAnimationNeverShowsAFreedView) {
  for (bool merge : {false, true}) {
    SCOPED_TRACE(merge ? "merge" : "preview");
    TForm1& f = StartEditing(5);
    Bitmap lastShown;
    PaceFrames([&](int wait) {
      if (wait == 4) {
        lastShown = f.Image1->Picture();
        // The print's interlacing frees the views the animation shows.
        user::Key(f.Widget(), Qt::Key_P, Qt::ControlModifier);
        Work().ViewBitmaps.clear();
      }
      if (wait > 4) {
        EXPECT_TRUE(SamePixels(f.Image1->Picture(), lastShown)) << wait;
      }
      if (!merge && wait == 9) user::Click(f.SpeedButton18);
    });
    user::Click(merge ? f.SpeedButton3 : f.SpeedButton31);
    // After the stop the frame left no view to show: the working picture that "Return to
    // edit" put back stays.
    EXPECT_TRUE(SamePixels(f.Image1->Picture(), merge ? lastShown : *Work().WorkPicture));
    EXPECT_EQ(waits, merge ? 27 : 9);
    if (merge)
      EXPECT_TRUE(f.Panel14->Visible());
    else
      ExpectEditState();
    Stop();
    waits = 0;
  }
}

// F9 inside a wait starts a second preview inside the waiting handler; once stopped, the
// waiting loop goes on with the new views: an outer preview ends after its next frame, an
// outer merge plays the rest of its 27 frames.
TEST_F(RenderWindowTest, PreviewInsideAWait) {
  {
    SCOPED_TRACE("inside a preview");
    TForm1& f = StartEditing(5);
    PaceFrames([&](int wait) {
      if (wait == 3) {
        Work().ViewCount = 3;
        PressF9();
        EXPECT_EQ(Work().ViewBitmaps.size(), 3u);
        ExpectEditState();  // the inner preview was stopped at wait 7
      }
      if (wait == 7) user::Click(f.SpeedButton18);
    });
    PressF9();
    Finish();
    // Waits 2 and 3: the outer frames; 4: still the outer frame, of views since replaced;
    // 5..7: the inner frames; the inner's last frame is replaced at once by the outer's next,
    // frame counter 3 of 3 views.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 0, 2, 3, 3, 3}));
    EXPECT_EQ(Work().DepthStrength.raw, 8000);
    Stop();
    waits = 0;
    frames.clear();
  }
  {
    SCOPED_TRACE("inside a merge");
    TForm1& f = StartEditing(3);
    int innerFrom = 0;
    PaceFrames([&](int wait) {
      if (wait == 5) {
        PressF9();
        innerFrom = waits;
      }
      if (wait == 9) user::Click(f.SpeedButton18);
    });
    user::Click(f.SpeedButton3);
    // The merge's 27 waits and the inner preview's 4.
    EXPECT_EQ(innerFrom, 9);
    EXPECT_EQ(waits, 27 + 4);
    EXPECT_TRUE(f.Panel14->Visible());
    EXPECT_FALSE(f.RadioGroup1->Enabled());
    EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
    EXPECT_EQ(Work().ReminderStep, 5);
  }
}

TEST_F(RenderWindowTest, ClosingTheProgramDuringAWaitEndsTheAnimation) {
  TForm1& f = StartEditing(3);
  PaceFrames([&](int wait) {
    if (wait == 2) user::Key(f.Widget(), Qt::Key_Q, Qt::ControlModifier);
  });
  PressF9();
  EXPECT_TRUE(Application::Terminated());
  EXPECT_EQ(waits, 2);
}

// The trim and the view files as plain routines of the window, on the working state.
TEST_F(RenderWindowTest, TrimAndViewFilesOnTheWorkingState) {
  TForm1& f = StartEditing(3);
  WorkingState& w = Work();
  w.ViewBitmaps.assign(3, *w.WorkPicture);
  w.InterlacedPicture = Bitmap(4, 4);
  f.Button4Click(&f);
  EXPECT_FALSE(w.InterlacedPicture.has_value());
  ASSERT_EQ(w.ViewBitmaps.size(), 3u);
  EXPECT_EQ(w.ViewBitmaps[2].Width(), 178);
  EXPECT_EQ(w.ViewBitmaps[2].Height(), 122);
  EXPECT_EQ(w.ViewBitmaps[2].Pixel(0, 0), w.WorkPicture->Pixel(11, 11));

  f.CheckBox20->SetChecked(true);
  f.Edit9->SetText("Memo");
  f.Button7Click(&f);
  EXPECT_TRUE(ViewFilesExist(3));
  EXPECT_FALSE(FileExists("c:\\vrex_kx\\x4.bmp"));
  // Stamped from (1, 1) on white.
  EXPECT_EQ(w.ViewBitmaps[0].Pixel(1, 1), clWhite);
  EXPECT_EQ(w.ViewBitmaps[0].Pixel(0, 0), w.WorkPicture->Pixel(11, 11));
}

}  // namespace
