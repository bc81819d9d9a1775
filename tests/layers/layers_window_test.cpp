// Outlining paths into the layers, the layer refresh, the deletions and the depth markers,
// driven through the main window with real mouse events on its controls.
#include <cstring>

#include "layers/marker_depth.h"
#include "mainwindow/picture_area.h"
#include "picture/display_mapping.h"
#include "platform/graphics/raster.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "testing/same_pixels.h"

namespace {

class LayersWindowTest : public MainWindowTest {
 protected:
  // The main window in the Edit state after a crop of a white picture twice the size of
  // Image1, so that a position (X, Y) on Image1 is the working-picture pixel (2X, 2Y). The
  // picture counts as 100 pixels wide, for a one-pixel pen. The reminders are off.
  TForm1& StartEditing() {
    TForm1& f = Start();
    Work().RemindersOff = 1;
    // The Edit state's columns first, so that Image1 has the size it is drawn at.
    f.ShowColumns(TForm1::State::Edit);
    WorkingState& w = Work();
    const int32_t width = 2 * f.Image1->Width(), height = 2 * f.Image1->Height();
    w.SourcePicture = Bitmap(width, height);
    w.PictureWidth = width;
    w.PictureHeight = height;
    w.FrameWidth = width;
    w.FrameHeight = height;
    w.CropScale = Fixed4::FromInt(1);
    f.Image2->SetBounds(f.Image1->Left(), f.Image1->Top(), f.Image1->Width(), f.Image1->Height());
    f.SpeedButton42Click(nullptr);
    EXPECT_EQ(w.ViewScale, Fixed4::FromInt(2));
    EXPECT_EQ(w.ViewOffsetX, Fixed4{});
    EXPECT_EQ(w.ViewOffsetY, Fixed4{});
    w.PictureWidth = 100;
    f.RadioGroup1Click(nullptr);
    return f;
  }

  static QWidget* Picture(TForm1& f) { return f.Image1->Widget(); }
  static void ClickAt(TForm1& f, int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    user::Click(Picture(f), x, y, b);
  }
  static void DoubleClickAt(TForm1& f, int x, int y) { user::DoubleClick(Picture(f), x, y); }
  // n - 1 clicks and a double-click on the last corner.
  static void Outline(TForm1& f, const std::vector<QPoint>& corners) {
    for (size_t i = 0; i + 1 < corners.size(); ++i) ClickAt(f, corners[i].x(), corners[i].y());
    DoubleClickAt(f, corners.back().x(), corners.back().y());
  }

  // A click on an item of the layer selector.
  static void SelectItem(TForm1& f, int item) {
    QWidget* w = f.RadioGroup1->ItemWidget(item);
    user::Click(w, 5, w->height() / 2);
  }

  // A marker dragged by dy pixels with the button, from a press inside it.
  static void Drag(Shape* marker, int dy, Qt::MouseButton b = Qt::LeftButton) {
    // In steps, as a hand moves.
    user::Drag(marker->Widget(), {12, 5}, {0, dy}, 4, b);
  }

  static Tlayer& Layer(int k) { return Work().LayerPaths[size_t(k)]; }
  static TColor At(TForm1& f, Point p) { return f.Image1->Picture().Pixel(p.x, p.y); }
};

TEST_F(LayersWindowTest, ClicksAndADoubleClickMakeAPathOfAsManyCorners) {
  struct Case {
    const char* name;
    std::vector<QPoint> corners;  // empty: a double-click alone
    size_t stored;
  } cases[] = {
      {"two clicks and a double-click: a triangle", {{20, 20}, {200, 30}, {90, 250}}, 3},
      {"four corners", {{10, 20}, {100, 20}, {100, 100}, {10, 100}}, 4},
      {"one click and a double-click: dropped", {{30, 30}, {60, 90}}, 0},
      {"a double-click alone: nothing", {{50, 50}}, 0},
  };
  TForm1& f = StartEditing();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layer(0).clear();
    Outline(f, c.corners);
    EXPECT_TRUE(Work().CurrentPath.empty());
    EXPECT_EQ(Work().CurrentPathCount, 0);
    EXPECT_FALSE(Work().PathClickArmed);
    if (c.stored == 0) {
      EXPECT_TRUE(Layer(0).empty());
      continue;
    }
    ASSERT_EQ(Layer(0).size(), 1u);
    Tline expected;
    for (const QPoint& p : c.corners) expected.push_back(Point{2 * p.x(), 2 * p.y()});
    EXPECT_EQ(Layer(0)[0], expected);
    // The closed outline is on the display copy at once, red, its last side included.
    for (const Point& corner : expected) EXPECT_EQ(At(f, corner), clRed);
    const Point last = expected.back(), first = expected.front();
    EXPECT_EQ(At(f, Point{(last.x + first.x) / 2, (last.y + first.y) / 2}), clRed);
  }
  // The working picture itself is never drawn on.
  EXPECT_TRUE(SamePixels(*Work().WorkPicture, Bitmap(Work().FrameWidth, Work().FrameHeight)));
}

TEST_F(LayersWindowTest, ReleasesSnapVerticallyAndMapThroughTheDisplayMapping) {
  TForm1& f = StartEditing();
  WorkingState& w = Work();
  // A 2077 x 3000 picture letter-boxed in the control: the scale and the band above it.
  w.ViewScale = Fixed4::FromRaw(50782);
  w.ViewOffsetY = Fixed4::FromRaw(191197);
  const int32_t h = f.Image1->Height();
  const auto mapped = [&](int32_t x, int32_t y) {
    return Point{int32_t(RoundHalfEven(x * 5.0782L)), int32_t(RoundHalfEven((y - 19.1197L) * 5.0782L))};
  };
  ClickAt(f, 100, 300);
  ClickAt(f, 3, 14);        // the top band snaps to 0, X stays
  ClickAt(f, 40, 15);       // not snapped
  ClickAt(f, 50, h - 15);   // not snapped
  ClickAt(f, 60, h - 14);   // the bottom band snaps to the height
  ASSERT_EQ(w.CurrentPath.size(), 5u);
  EXPECT_EQ(w.CurrentPath[0], (Point{508, 1426}));
  EXPECT_EQ(w.CurrentPath[1], mapped(3, 0));
  EXPECT_LT(w.CurrentPath[1].y, 0);  // above the picture, stored as it is
  EXPECT_EQ(w.CurrentPath[2], mapped(40, 15));
  EXPECT_EQ(w.CurrentPath[3], mapped(50, h - 15));
  EXPECT_EQ(w.CurrentPath[4], mapped(60, h));
  EXPECT_EQ(w.CurrentPathCount, 5);
}

// The reminders lie over the top of the picture; a click on one reaches the picture
// beneath it, where the top band snaps, and the reminder stays where it is.
TEST_F(LayersWindowTest, ClicksOnAReminderReachThePictureBeneath) {
  TForm1& f = StartEditing();
  WorkingState& w = Work();
  w.RemindersOff = 0;
  struct Case {
    int32_t step;  // the reminder shown: Memo3 one line high, Memo6 two
    int y;         // the click on Image1
    int32_t storedY;
  } cases[] = {{3, 5, 0}, {6, 5, 0}, {6, 40, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << ", y " << c.y);
    f.SetReminderStep(c.step);
    Memo* memo = f.ReminderMemo(c.step);
    ASSERT_TRUE(memo->Visible());
    QWidget* shown = memo->Widget();
    ASSERT_TRUE(shown->rect().contains(shown->mapFrom(shown->window(), user::InWindow(Picture(f), 30, c.y))));
    ClickAt(f, 30, c.y);
    ASSERT_FALSE(w.CurrentPath.empty());
    EXPECT_EQ(w.CurrentPath.back(), (Point{60, c.storedY}));
    EXPECT_EQ(memo->Left(), 0);
    EXPECT_EQ(memo->Top(), 0);
    EXPECT_TRUE(memo->Visible());
  }
  EXPECT_EQ(w.CurrentPathCount, 3);
}

TEST_F(LayersWindowTest, ReleasesOfOtherButtonsAddPointsOnlyOnceArmed) {
  TForm1& f = StartEditing();
  WorkingState& w = Work();
  ClickAt(f, 10, 30, Qt::RightButton);
  ClickAt(f, 20, 20, Qt::MiddleButton);
  EXPECT_TRUE(w.CurrentPath.empty());
  ClickAt(f, 30, 30);
  ClickAt(f, 40, 30, Qt::RightButton);
  ClickAt(f, 40, 50, Qt::MiddleButton);
  EXPECT_EQ(w.CurrentPath, (Tline{{60, 60}, {80, 60}, {80, 100}}));
  DoubleClickAt(f, 30, 50);
  EXPECT_EQ(Layer(0).size(), 1u);
  ClickAt(f, 70, 70, Qt::RightButton);
  EXPECT_TRUE(w.CurrentPath.empty());
  EXPECT_EQ(w.CurrentPathCount, 0);
}

TEST_F(LayersWindowTest, UndoGoesBackToNoPointAndNoFurther) {
  TForm1& f = StartEditing();
  WorkingState& w = Work();
  Outline(f, {{10, 30}, {100, 30}, {60, 100}});
  const Bitmap withOutline = f.Image1->Picture();
  // Right after a close there is nothing to undo, also on the display.
  user::KeyInto(f.Edit5->Widget(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SamePixels(f.Image1->Picture(), withOutline));
  EXPECT_EQ(Layer(0).size(), 1u);

  ClickAt(f, 150, 150);
  ClickAt(f, 250, 150);
  ClickAt(f, 250, 250);
  EXPECT_EQ(At(f, {400, 300}), clRed);  // the second segment
  user::Click(f.SpeedButton23);
  EXPECT_EQ(w.CurrentPath, (Tline{{300, 300}, {500, 300}}));
  EXPECT_EQ(At(f, {500, 400}), clWhite);  // the undone segment is gone
  EXPECT_EQ(At(f, {400, 300}), clRed);    // the rest is drawn again, as an open line
  EXPECT_EQ(At(f, {40, 58}), clWhite);
  EXPECT_EQ(At(f, {40, 60}), clRed);       // and the closed outline with it
  user::KeyInto(f.Edit5->Widget(), Qt::Key_Z, Qt::ControlModifier);
  user::Click(f.SpeedButton23);
  EXPECT_TRUE(w.CurrentPath.empty());
  EXPECT_EQ(w.CurrentPathCount, 0);
  EXPECT_TRUE(w.PathClickArmed);
  EXPECT_TRUE(SamePixels(f.Image1->Picture(), withOutline));
  user::Click(f.SpeedButton23);  // past zero: nothing changes
  EXPECT_EQ(w.CurrentPathCount, 0);
  EXPECT_EQ(Layer(0).size(), 1u);
  EXPECT_TRUE(SamePixels(f.Image1->Picture(), withOutline));

  // Still armed: a right release starts a new path there, with no line from the removed
  // points; the next point continues from it.
  ClickAt(f, 200, 200, Qt::RightButton);
  EXPECT_EQ(w.CurrentPath, (Tline{{400, 400}}));
  EXPECT_TRUE(SamePixels(f.Image1->Picture(), withOutline));
  ClickAt(f, 200, 250);
  EXPECT_EQ(At(f, {400, 450}), clRed);
}

TEST_F(LayersWindowTest, UndoContinuesTheLineFromTheLastPointLeft) {
  TForm1& f = StartEditing();
  ClickAt(f, 100, 100);
  ClickAt(f, 200, 100);
  ClickAt(f, 200, 200);
  user::Click(f.SpeedButton23);
  ClickAt(f, 100, 200);  // the new segment starts at (400, 200), not at the undone point
  EXPECT_EQ(At(f, {300, 300}), clRed);
  EXPECT_EQ(At(f, {300, 400}), clWhite);
  EXPECT_EQ(At(f, {400, 300}), clWhite);
}

TEST_F(LayersWindowTest, DeletePresentPathRemovesTheLastClosedOneAndStoresTheOpenOne) {
  TForm1& f = StartEditing();
  WorkingState& w = Work();
  Outline(f, {{10, 30}, {100, 30}, {60, 100}});
  Outline(f, {{150, 150}, {250, 150}, {200, 250}});
  ClickAt(f, 20, 200);
  ClickAt(f, 120, 200);
  ClickAt(f, 70, 280);
  const Tline open = w.CurrentPath;
  const Tline first = Layer(0)[0];
  user::Click(f.SpeedButton24);
  ASSERT_EQ(Layer(0).size(), 2u);
  EXPECT_EQ(Layer(0)[0], first);
  EXPECT_EQ(Layer(0)[1], open);
  EXPECT_TRUE(w.CurrentPath.empty());
  EXPECT_FALSE(w.PathClickArmed);
  // The display shows what the layer holds now.
  EXPECT_EQ(At(f, {300, 300}), clWhite);
  EXPECT_EQ(At(f, {40, 400}), clRed);

  // On an empty layer it changes no layer and still refreshes.
  f.RadioGroup1->SetItemIndex(2);
  f.SpeedButton31->Hide();
  f.SetReminderStep(5);
  user::Click(f.SpeedButton24);
  EXPECT_EQ(Layer(0).size(), 2u);
  EXPECT_TRUE(f.SpeedButton31->Visible());
  EXPECT_EQ(w.ReminderStep, 3);
}

TEST_F(LayersWindowTest, TheLayerRefreshSelectsShowsAndRedraws) {
  TForm1& f = StartEditing();
  WorkingState& w = Work();
  Outline(f, {{10, 30}, {100, 30}, {60, 100}});
  // An unfinished path goes into the layer that was current until the change.
  ClickAt(f, 150, 150);
  ClickAt(f, 250, 150);
  ClickAt(f, 200, 250);
  SelectItem(f, 3);
  EXPECT_EQ(w.CurrentLayer, 3);
  EXPECT_EQ(Layer(0).size(), 2u);
  EXPECT_TRUE(f.CheckBox4->Checked());
  EXPECT_TRUE(f.Shape4->Visible());
  EXPECT_FALSE(f.Shape5->Visible());
  EXPECT_TRUE(f.Shape20->Visible());
  EXPECT_EQ(f.Panel8->Top(), 29 * 3 + 42);
  Outline(f, {{300, 30}, {320, 30}, {310, 60}});
  EXPECT_EQ(Layer(3).size(), 1u);

  // Hiding "Front" takes its outlines off the display and hides its marker; they stay.
  user::Tick(f.CheckBox1);
  EXPECT_FALSE(f.CheckBox1->Checked());
  EXPECT_FALSE(f.Shape1->Visible());
  EXPECT_EQ(At(f, {40, 60}), clWhite);
  EXPECT_EQ(At(f, {610, 60}), clRed);
  EXPECT_EQ(Layer(0).size(), 2u);
  // The selected layer's box cannot be unticked.
  user::Tick(f.CheckBox4);
  EXPECT_TRUE(f.CheckBox4->Checked());
  EXPECT_TRUE(f.Shape4->Visible());

  // "Infinity": the bar at the foot, no box ticked, the shown outlines still drawn; a path
  // closed there is dropped.
  SelectItem(f, 19);
  EXPECT_EQ(w.CurrentLayer, 19);
  EXPECT_EQ(f.Panel8->Top(), 593);
  int ticked = 0;
  for (int32_t layer = 0; layer < 19; ++layer) ticked += f.LayerBox(layer)->Checked();
  EXPECT_EQ(ticked, 1);
  EXPECT_EQ(At(f, {610, 60}), clRed);
  Outline(f, {{300, 300}, {320, 300}, {310, 340}});
  EXPECT_TRUE(w.CurrentPath.empty());
  size_t paths = 0;
  for (const Tlayer& layer : w.LayerPaths) paths += layer.size();
  EXPECT_EQ(paths, 3u);
  // "Delete this layer" on the background empties nothing.
  user::Click(f.SpeedButton25);
  EXPECT_EQ(Layer(3).size(), 1u);
}

TEST_F(LayersWindowTest, DeleteThisLayerKeepsItsBoxAndMarker) {
  TForm1& f = StartEditing();
  WorkingState& w = Work();
  f.RadioGroup1->SetItemIndex(2);
  Outline(f, {{10, 30}, {100, 30}, {60, 100}});
  Outline(f, {{110, 30}, {200, 30}, {160, 100}});
  f.Shape3->SetTop(80);
  ClickAt(f, 150, 150);
  ClickAt(f, 250, 150);
  ClickAt(f, 200, 250);
  const Tline open = w.CurrentPath;
  user::Click(f.SpeedButton25);
  // The unfinished path goes into the layer just emptied.
  EXPECT_EQ(Layer(2), Tlayer{open});
  EXPECT_TRUE(f.CheckBox3->Checked());
  EXPECT_TRUE(f.Shape3->Visible());
  EXPECT_EQ(f.Shape3->Top(), 80);
  EXPECT_EQ(At(f, {40, 60}), clWhite);
}

TEST_F(LayersWindowTest, MarkersKeepTheirOrderAndTheTrackOnRelease) {
  struct Case {
    const char* name;
    int marker;  // 1..19
    int dy;
    std::vector<std::pair<int, int>> before;  // marker, top
    int top;
    Qt::MouseButton button = Qt::LeftButton;
  } cases[] = {
      {"down past the next one: 10 above it", 5, 60, {}, 154 - 10},
      {"up past the one before: 10 below it", 5, -60, {}, 96 + 10},
      {"squeezed: the later rule wins", 5, 15, {{4, 100}, {6, 112}}, 102},
      {"between two others: where released", 5, 10, {}, 135},
      {"with the right button", 5, 10, {}, 135, Qt::RightButton},
      {"the first above the top of the track", 1, -30, {}, 0},
      {"the last no lower than the background marker allows", 19, 80, {}, 550},
      {"hidden neighbours count like shown ones", 8, 100, {}, 241 - 10},
      {"never below 576", 19, 80, {{19, 560}, {20, 600}}, 576},
  };
  TForm1& f = StartEditing();
  static constexpr int32_t kDesignTops[20] = {10,  38,  67,  96,  125, 154, 183, 212, 241, 270,
                                              299, 328, 357, 386, 415, 444, 473, 502, 531, 560};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t layer = 0; layer < 20; ++layer) f.Marker(layer)->SetTop(kDesignTops[layer]);
    for (const auto& [marker, top] : c.before) f.Marker(marker - 1)->SetTop(top);
    Shape* marker = f.Marker(c.marker - 1);
    marker->Show();  // a drag needs a marker to press on
    const int32_t start = marker->Top();
    Drag(marker, c.dy, c.button);
    EXPECT_EQ(marker->Top(), c.top) << "from " << start;
    EXPECT_FALSE(Work().MarkerDragging);
  }
  // Released above the track, the first marker comes back to 10 at the next refresh.
  f.Shape1->SetTop(10);
  Drag(f.Shape1, -30);
  EXPECT_EQ(f.Shape1->Top(), 0);
  f.RadioGroup1Click(nullptr);
  EXPECT_EQ(f.Shape1->Top(), 10);
  // Moves without a press move nothing.
  user::Move(f.Shape2->Widget(), 5, 5);
  user::Move(f.Shape2->Widget(), 5, 35);
  EXPECT_EQ(f.Shape2->Top(), kDesignTops[1]);
  // The background marker takes no mouse.
  f.Shape20->SetTop(560);
  Drag(f.Shape20, -100);
  EXPECT_EQ(f.Shape20->Top(), 560);
}

TEST_F(LayersWindowTest, DeleteAllLayersResetsLayersMarkersAndBoxes) {
  TForm1& f = StartEditing();
  WorkingState& w = Work();
  Outline(f, {{10, 30}, {100, 30}, {60, 100}});
  user::Tick(f.CheckBox4);
  user::Tick(f.CheckBox7);
  f.RadioGroup1->SetItemIndex(6);
  Outline(f, {{110, 30}, {200, 30}, {160, 100}});
  f.RadioGroup1->SetItemIndex(19);
  for (int32_t layer = 1; layer < 19; ++layer) f.Marker(layer)->SetTop(20 + 25 * layer);
  f.Shape1->SetTop(12);
  f.Shape20->SetTop(565);
  f.TrackBar3->SetPosition(9);
  w.LayersInUse = 7;

  user::Click(f.SpeedButton26);
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(w.CurrentLayer, 0);
  for (int32_t layer = 0; layer < 19; ++layer)
    EXPECT_EQ(f.LayerBox(layer)->Checked(), layer == 0) << layer;
  EXPECT_EQ(f.Panel8->Top(), 42);
  for (int32_t layer = 0; layer < 20; ++layer)
    EXPECT_EQ(f.Marker(layer)->Visible(), layer == 0 || layer == 19) << layer;
  EXPECT_EQ(f.Shape4->Top(), 97);
  EXPECT_EQ(f.Shape7->Top(), 184);
  EXPECT_EQ(f.Shape1->Top(), 12);
  EXPECT_EQ(f.Shape20->Top(), 560);  // the refresh keeps it at 560 or above
  EXPECT_EQ(f.TrackBar3->Position(), 9);
  MarkerTops tops{};
  for (int32_t layer = 0; layer < 20; ++layer) tops[size_t(layer)] = f.Marker(layer)->Top();
  const MarkerDepths depths = MarkerDepthsFromTops(tops);
  const int32_t expected[18] = {237, 224, 212, 199, 187, 174, 161, 149, 136,
                                123, 111, 98,  86,  73,  60,  48,  35,  23};
  for (int32_t marker = 2; marker <= 19; ++marker)
    EXPECT_EQ(LayerDepth(depths, marker - 1), expected[marker - 2]) << "Shape" << marker;
  EXPECT_EQ(w.LayersInUse, 0);
  for (const Tlayer& layer : w.LayerPaths) EXPECT_TRUE(layer.empty());
  EXPECT_TRUE(SamePixels(f.Image1->Picture(), *w.WorkPicture));
}

TEST_F(LayersWindowTest, DeleteAllLayersStoresTheOpenPathInTheLayerItWasDrawnIn) {
  TForm1& f = StartEditing();
  WorkingState& w = Work();
  f.RadioGroup1->SetItemIndex(4);
  ClickAt(f, 150, 150);
  ClickAt(f, 250, 150);
  ClickAt(f, 200, 250);
  const Tline open = w.CurrentPath;
  user::Click(f.SpeedButton26);
  EXPECT_EQ(Layer(4), Tlayer{open});
  EXPECT_FALSE(f.CheckBox5->Checked());
  EXPECT_FALSE(f.Shape5->Visible());
  EXPECT_TRUE(SamePixels(f.Image1->Picture(), *w.WorkPicture));  // stored, not shown
}

TEST_F(LayersWindowTest, AColourChangeShowsAtTheNextDrawing) {
  TForm1& f = StartEditing();
  Outline(f, {{10, 30}, {100, 30}, {60, 100}});
  const Tlayer stored = Layer(0);
  struct Case {
    RadioButton* button;
    TColor colour;
  } cases[] = {{f.RadioButton6, clBlue},  {f.RadioButton8, clAqua},
               {f.RadioButton7, clFuchsia}, {f.RadioButton5, clYellow},
               {f.RadioButton4, clGreen}, {f.RadioButton3, clRed}};
  TColor before = clRed;
  for (const Case& c : cases) {
    user::Click(c.button);
    ASSERT_TRUE(c.button->Checked());
    EXPECT_EQ(At(f, {40, 60}), before);  // nothing redrawn yet
    ClickAt(f, 300, 300);
    ClickAt(f, 300, 310);
    EXPECT_EQ(At(f, {600, 610}), c.colour);  // the next segment is in the new colour
    user::Click(f.SpeedButton23);
    user::Click(f.SpeedButton23);
    EXPECT_EQ(At(f, {40, 60}), c.colour);  // the redraw recolours every outline
    // The hatch in the same colour: a pixel inside on a hatch line, one between them.
    Point inside{100, 80};
    while (!raster::IsHatchPixel(inside.x, inside.y)) ++inside.x;
    EXPECT_EQ(At(f, inside), c.colour);
    EXPECT_EQ(At(f, {inside.x + 2, inside.y}), clWhite);
    before = c.colour;
  }
  EXPECT_EQ(Layer(0), stored);
}

TEST_F(LayersWindowTest, AZoomedPictureTakesPointsAtTheirPicturePixels) {
  TForm1& f = StartEditing();
  WorkingState& w = Work();
  // Before the zoom, (100, 150) is pixel (200, 300).
  user::Key(user::Focus(f.Edit5->Widget()), Qt::Key_F3);
  ASSERT_EQ(f.Image1->Width(), ZoomedLength(w.FrameWidth / 2, true));
  // A point in view: the middle of the scroll box.
  QWidget* box = f.ScrollBox1->Widget();
  const QPoint middle = f.Image1->Widget()->mapFrom(box, QPoint(box->width() / 2, box->height() / 2));
  ClickAt(f, middle.x(), middle.y());
  ASSERT_EQ(w.CurrentPath.size(), 1u);
  const DisplayMapping zoomed =
      ComputeDisplayMapping(w.FrameWidth, w.FrameHeight, f.Image1->Width(), f.Image1->Height());
  EXPECT_EQ(w.CurrentPath[0], MapToPicture(zoomed, middle.x(), middle.y()));
  // That is where it lies on the picture, 1.5 times farther from its corner, give or take
  // the rounding of the zoomed size.
  EXPECT_NEAR(w.CurrentPath[0].x, middle.x() * 2 / 1.5, 3);
  EXPECT_NEAR(w.CurrentPath[0].y, middle.y() * 2 / 1.5, 3);
}

TEST_F(LayersWindowTest, ClosingThePictureClosesTheOpenPathIntoTheCurrentLayer) {
  TForm1& f = StartEditing();
  WorkingState& w = Work();
  ClickAt(f, 150, 150);
  ClickAt(f, 250, 150);
  ClickAt(f, 200, 250);
  user::Click(f.SpeedButton34);
  EXPECT_EQ(Layer(0).size(), 1u);
  EXPECT_TRUE(f.CheckBox1->Checked());  // "Front" selected: ticked again
  EXPECT_TRUE(f.Panel10->Visible());

  // With another layer selected the box of "Front" ends unticked.
  user::Tick(f.CheckBox1);  // the layer column is hidden, the box still takes the click
  f.RadioGroup1->SetItemIndex(5);
  f.CheckBox1->SetChecked(true);
  f.SpeedButton34Click(nullptr);
  EXPECT_FALSE(f.CheckBox1->Checked());
  EXPECT_TRUE(f.CheckBox6->Checked());
  EXPECT_EQ(w.ReminderStep, 1);
}

TEST_F(LayersWindowTest, ARefreshWithoutAWorkingPictureLeavesTheDisplayEmpty) {
  TForm1& f = Start();
  f.SpeedButton34Click(nullptr);  // unticks "Front", which runs the refresh, and ticks it again
  EXPECT_TRUE(f.CheckBox1->Checked());
  EXPECT_TRUE(f.Image1->Picture().Empty());
  f.RadioButton6Click(nullptr);
  f.Undo1Click(nullptr);
  f.Image1DblClick(nullptr);
  f.Button2Click(nullptr);
  EXPECT_TRUE(f.Image1->Picture().Empty());
}

TEST_F(LayersWindowTest, ReturnToEditRemakesTheCopyInTheSelectedColour) {
  TForm1& f = StartEditing();
  Outline(f, {{10, 30}, {100, 30}, {60, 100}});
  user::Click(f.RadioButton8);
  f.Image1->SetPicture(Bitmap(50, 50));  // an animation frame
  f.SpeedButton35Click(nullptr);
  EXPECT_TRUE(SamePixels(f.Image1->Picture(), *Work().WorkPicture));  // no outlines yet
  f.RadioGroup1Click(nullptr);
  EXPECT_EQ(At(f, {40, 60}), clAqua);
  EXPECT_EQ(SelectedPenColour(f), clAqua);
}

}  // namespace
