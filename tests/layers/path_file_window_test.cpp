// Saving the work to a path file from the Output state and opening it again from the Start
// state, driven through the main window's buttons; the file dialogs answer through the seam.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "layers/marker_depth.h"
#include "layers/outline_drawing.h"
#include "layers/path_file.h"
#include "picture/display_mapping.h"
#include "platform/graphics/bmp_file.h"
#include "settings/output_geometry.h"
#include "settings/settings_files.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "testing/rle_bmp.h"
#include "testing/same_pixels.h"

namespace {

// A working picture whose pixels all differ from their neighbours, of odd width so that
// its rows carry padding.
Bitmap PatternPicture(int32_t width, int32_t height, int seed) {
  // At the width of 41 used below, a row has 123 bytes of pixels and is padded to 124.
  Bitmap b(width, height);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = b.ScanLine(y);
    // Values wrap at 256. The same byte differs by 21 from one pixel to the next and by 31 from
    // one row to the next, so a shifted row shows up in SamePixels.
    for (int32_t i = 0; i < width * 3; ++i) row[i] = uint8_t(seed + y * 31 + i * 7);
  }
  return b;
}

Tnlayer SomePaths() {
  // Fills the first two layers and the last one, so that an index off by one at either end is
  // noticed. The points at -3, -4 and at y = 70 lie outside a picture of 60 rows and have to
  // survive unclipped.
  Tnlayer layers(kPathLayerCount);
  layers[0].push_back({{-3, -4}, {20, 0}, {9, 17}});
  layers[0].push_back({{1, 1}, {30, 2}, {30, 50}, {2, 59}});
  layers[1].push_back({{5, 5}, {35, 5}, {20, 70}});  // beyond the picture's bottom
  layers[18].push_back({{0, 0}, {39, 0}, {39, 59}, {0, 59}, {20, 30}});
  return layers;
}

PresetStore StoredPresets() {
  PresetStore store;
  // Reads the files anew instead of asking the working state, so the tests see what was really
  // stored.
  ReadPresetFiles(store);
  return store;
}

// Everything a load may change, as text, so that a difference shows as a readable diff.
std::string Snapshot(TForm1& f) {
  const WorkingState& w = Work();
  std::ostringstream s;
  for (Edit* e : {f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6, f.Edit7, f.Edit8})
    s << e->Name() << "=" << e->Text() << " enabled " << e->Enabled() << "\n";
  s << "ComboBox1=" << f.ComboBox1->Text() << " ComboBox2=" << f.ComboBox2->ItemIndex() << "/"
    << f.ComboBox2->Text() << " enabled " << f.ComboBox2->Enabled() << "\n";
  s << "TrackBar2=" << f.TrackBar2->Position() << " TrackBar3=" << f.TrackBar3->Position()
    << " ScrollBar1=" << f.ScrollBar1->Position() << " inch " << f.RadioButton1->Checked()
    << " cm " << f.RadioButton2->Checked() << " layer " << f.RadioGroup1->ItemIndex() << "\n";
  s << "StaticText1=" << f.StaticText1->Caption() << " StaticText2=" << f.StaticText2->Caption()
    << "\n";
  // There are twenty markers but nineteen layers with a box and paths, hence the inner check:
  // LayerBox and LayerPaths must not be asked for index 19.
  for (int32_t layer = 0; layer < 20; ++layer) {
    s << "layer " << layer << ": top " << f.Marker(layer)->Top() << " shown "
      << f.Marker(layer)->Visible();
    if (layer < kPathLayerCount)
      s << " box " << f.LayerBox(layer)->Checked() << " paths " << w.LayerPaths[size_t(layer)].size();
    s << "\n";
  }
  // The type is spelled out because panels and images are different classes, and a plain braced
  // list of their pointers has no common type to deduce.
  for (Control* c : std::initializer_list<Control*>{f.Panel1, f.Panel2, f.Panel10, f.Panel11,
                                                     f.Panel12, f.Panel13, f.Panel14, f.Image1,
                                                     f.Image2})
    s << c->Name() << " shown " << c->Visible() << " enabled " << c->Enabled() << "\n";
  s << "Image1 picture " << f.Image1->Picture().Width() << "x" << f.Image1->Picture().Height()
    << "\n";
  // The raw integers are printed, not formatted numbers, so a difference of one ten-thousandth is
  // visible too.
  s << "ViewCount " << w.ViewCount << " LensLpi " << w.LensLpi.raw << " OutputPpi "
    << w.OutputPpi.raw << " DepthStrength " << w.DepthStrength.raw << " PresetSlot "
    << w.PresetSlot << " LayersInUse " << w.LayersInUse << " StripWidth " << w.StripWidth
    << "\n";
  s << "Frame " << w.FrameWidth << "x" << w.FrameHeight << " inches " << w.FrameWidthInch.raw
    << "x" << w.FrameHeightInch.raw << " mapping " << w.ViewScale.raw << " "
    << w.ViewOffsetX.raw << " " << w.ViewOffsetY.raw << " ReminderStep " << w.ReminderStep
    << "\n";
  s << "WorkPicture ";
  // The working picture may be absent. Its label is then left without a size, which still differs
  // from any loaded picture.
  if (w.WorkPicture) s << w.WorkPicture->Width() << "x" << w.WorkPicture->Height();
  s << "\nMarkerDepth";
  for (int32_t d : w.MarkerDepth) s << " " << d;
  s << "\n";
  // These are the presets in memory. What is on disk is compared separately through DataFiles.
  for (int slot = 0; slot < kPresetCount; ++slot)
    s << "preset " << slot << ": " << w.PresetName[size_t(slot)] << " " << w.PresetLpi[size_t(slot)].raw
      << " " << w.PresetWidth[size_t(slot)].raw << "x" << w.PresetHeight[size_t(slot)].raw << " "
      << w.PresetAdjust[size_t(slot)] << "\n";
  return s.str();
}

}  // namespace

class PathFileWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, then the work folder is added: the tests write into it and one
    // of them checks that it stays empty.
    MainWindowTest::SetUp();
    std::filesystem::create_directories(drive.Host("c:\\work"));
  }

 public:
  // Public because the table of refused files calls it through a PathFileWindowTest reference.
  // Inside a derived test class, a protected member cannot be reached that way.
  std::string InWork(const std::string& name) const { return drive.Host("c:\\work\\" + name); }

 protected:

  // The state a merge leaves, put in place directly: the working picture and its paths,
  // the depths the merge computed from the markers, and the Output tool column.
  void EnterOutputState(TForm1& f) {
    WorkingState& w = ::Work();
    w.WorkPicture = PatternPicture(41, 60, 3);
    w.FrameWidth = 41;
    w.FrameHeight = 60;
    w.PictureWidth = 41;
    w.LayerPaths = SomePaths();
    w.LayersInUse = 4;
    MarkerTops tops = kDesignMarkerTops;
    tops[1] = 50;   // Shape2 moved
    tops[4] = 200;  // Shape5 moved
    w.MarkerDepth = MarkerDepthsFromTops(tops);
    w.DepthStrength = Fixed4::FromReal(StrToFloat(f.Edit5->Text()) * 0.4L);
    f.ShowColumns(TForm1::State::Edit);
    f.ShowColumns(TForm1::State::Output);
    f.SetReminderStep(5);
  }

  // All files of the data folder, by name.
  std::map<std::string, std::string> DataFiles() const {
    std::map<std::string, std::string> files;
    // File names are the keys and whole contents the values, so comparing two maps finds added,
    // removed and changed files.
    for (const auto& entry : std::filesystem::directory_iterator(drive.Host("c:\\vrex_kx")))
      files[entry.path().filename().string()] = TempDrive::ReadAll(entry.path().string());
    return files;
  }

  // A pair written as another session would have saved it.
  void WritePair(const std::string& name, const PathFileSetup& setup, const Bitmap& picture,
                 const Tnlayer& layers = SomePaths()) {
    MarkerDepths depths{};
    // Runs from 10 to 10 + 12 * 19 = 238, within the accepted range of 0 to 255.
    for (int i = 0; i < kMarkerCount; ++i) depths[size_t(i)] = 10 + 12 * i;
    // Writes both halves, the text under the given name and the picture beside it with _vrex.bmp
    // in place of the extension.
    SavePathFile(InWork(name), picture, setup, depths, layers);
  }

  void Open(TForm1& f, const std::string& hostPath) {
    seam.fileAnswers.push_back(hostPath);
    user::Click(f.SpeedButton44);
  }
};

namespace {

PathFileSetup SlotThreeSetup() {
  // The size, LPI, views, adjustment, slot and depth all differ from what a fresh start shows, so
  // a value that is not loaded stands out.
  PathFileSetup s;
  s.WidthText = "6";
  s.HeightText = "8.5";
  s.LpiText = "41.047";
  s.ViewCount = 9;
  s.Adjustment = 2;
  s.PresetSlot = 3;
  s.LayersInUse = 0;
  s.DepthText = "3";
  s.FocusLayer = 2;
  return s;
}

}  // namespace

TEST_F(PathFileWindowTest, ASavedPairOpensAgainAfterClosingThePicture) {
  TForm1& f = Start();
  // A set-up of its own: adjustment +3, focus on layer "10", depth 2.5.
  f.TrackBar2->SetPosition(3);
  f.TrackBar3->SetPosition(9);
  user::Paste(f.Edit5, "2.5");
  EnterOutputState(f);
  const WorkingState saved = ::Work();

  // Saved under a name typed without extension.
  seam.fileAnswers.push_back(InWork("cat"));
  user::Click(f.SpeedButton45);
  ASSERT_EQ(seam.messages, std::vector<std::string>{});
  ASSERT_EQ(seam.fileRequests.size(), 1u);
  EXPECT_EQ(seam.fileRequests[0].kind, FileDialogKind::Save);
  EXPECT_EQ(seam.fileRequests[0].filter, "vrex|*.vrex");
  EXPECT_EQ(seam.fileRequests[0].defaultExt, "vrex");
  EXPECT_TRUE(std::filesystem::exists(InWork("cat.vrex")));
  EXPECT_TRUE(std::filesystem::exists(InWork("cat_vrex.bmp")));
  EXPECT_FALSE(std::filesystem::exists(InWork("cat")));
  // The save changes nothing: still the Output state, the depth strength the merge left.
  EXPECT_TRUE(f.Panel14->Visible());
  EXPECT_EQ(::Work().DepthStrength.raw, 10000);
  EXPECT_EQ(::Work().ReminderStep, 5);
  const std::string text = TempDrive::ReadAll(InWork("cat.vrex"));
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            " 4.00000000000000E+0000  6.00000000000000E+0000  6.00040000000000E+0001 7 3 0 4 "
            " 2.50000000000000E+0000");
  EXPECT_EQ(TempDrive::ReadAll(InWork("cat_vrex.bmp")).substr(38, 8), std::string(8, '\0'));

  // Closed, and the work changed in everything the file holds.
  user::Click(f.SpeedButton16);
  ASSERT_TRUE(f.Panel10->Visible());
  WorkingState& w = ::Work();
  w.LayerPaths.assign(kPathLayerCount, Tlayer{});
  w.MarkerDepth.fill(0);
  w.WorkPicture = PatternPicture(8, 8, 99);
  w.LayersInUse = 0;
  for (int32_t layer = 0; layer < 20; ++layer) f.Marker(layer)->SetTop(300);
  f.TrackBar3->SetPosition(0);
  f.TrackBar2->SetPosition(-5);
  user::Paste(f.Edit5, "7");

  Open(f, InWork("cat.vrex"));
  ASSERT_EQ(seam.messages, std::vector<std::string>{});
  ASSERT_EQ(seam.fileRequests.size(), 2u);
  EXPECT_EQ(seam.fileRequests[1].kind, FileDialogKind::Open);
  EXPECT_EQ(seam.fileRequests[1].filter, "vrex(*.vrex)|*.vrex");
  EXPECT_EQ(seam.fileRequests[1].defaultExt, "vrex");

  EXPECT_EQ(w.LayerPaths, saved.LayerPaths);
  EXPECT_EQ(w.MarkerDepth, saved.MarkerDepth);
  ASSERT_TRUE(w.WorkPicture);
  EXPECT_TRUE(SamePixels(*w.WorkPicture, *saved.WorkPicture));
  EXPECT_EQ(w.FrameWidth, 41);
  EXPECT_EQ(w.FrameHeight, 60);
  // The display copy: the loaded picture with the outlines of the shown layers.
  Bitmap shownPicture(*saved.WorkPicture);
  {
    Canvas canvas(shownPicture);
    canvas.pen = f.Image1->Canvas().pen;
    canvas.brush = f.Image1->Canvas().brush;
    ShownLayers shown{};
    for (int32_t layer = 0; layer < kPathLayerCount; ++layer)
      shown[size_t(layer)] = f.LayerBox(layer)->Checked();
    DrawShownOutlines(canvas, saved.LayerPaths, shown);
  }
  EXPECT_TRUE(SamePixels(f.Image1->Picture(), shownPicture));
  // Each marker where it stood.
  const MarkerTops tops = MarkerTopsFromDepths(saved.MarkerDepth);
  for (int32_t layer = 1; layer < 19; ++layer)
    EXPECT_EQ(f.Marker(layer)->Top(), tops[size_t(layer)]) << layer;
  EXPECT_EQ(f.Marker(1)->Top(), 50);
  EXPECT_EQ(f.Marker(4)->Top(), 200);
  // "Front" at 10 (depth 250) comes back at 9 and "Infinity" at 560 (depth 10) at 561; the
  // layer refresh puts them back at 10 and 560.
  EXPECT_EQ(f.Marker(0)->Top(), 10);
  EXPECT_EQ(f.Marker(19)->Top(), 560);
  // The focus and the set-up.
  EXPECT_EQ(f.TrackBar3->Position(), 9);
  EXPECT_EQ(f.TrackBar2->Position(), 3);
  EXPECT_EQ(f.Edit5->Text(), "2.5");
  EXPECT_EQ(f.ScrollBar1->Position(), 25);
  EXPECT_EQ(w.DepthStrength.raw, 10000);
  EXPECT_EQ(f.Edit2->Text(), "60.004");
  EXPECT_EQ(f.Edit3->Text(), "4");
  EXPECT_EQ(f.Edit6->Text(), "4");
  EXPECT_EQ(f.Edit4->Text(), "6");
  EXPECT_EQ(f.Edit7->Text(), "6");
  EXPECT_EQ(f.ComboBox1->Text(), "7");
  EXPECT_EQ(w.ViewCount, 7);
  EXPECT_EQ(w.LayersInUse, 4);
  // The values derived from it.
  EXPECT_EQ(w.LensLpi.raw, 600340);
  EXPECT_EQ(w.OutputPpi.raw, 4202380);
  EXPECT_EQ(f.StaticText1->Caption(), "420.238");
  EXPECT_EQ(w.FrameWidthInch.raw, 45000);
  EXPECT_EQ(w.FrameHeightInch.raw, 65000);
  EXPECT_EQ(w.StripWidth, 1);
  const DisplayMapping mapping =
      ComputeDisplayMapping(41, 60, f.Image1->Width(), f.Image1->Height());
  EXPECT_EQ(w.ViewScale, mapping.scale);
  EXPECT_EQ(w.ViewOffsetX, mapping.offsetX);
  EXPECT_EQ(w.ViewOffsetY, mapping.offsetY);
  EXPECT_NE(w.ViewScale.raw, 0);
  // The Edit state.
  EXPECT_FALSE(f.Panel1->Visible());
  EXPECT_TRUE(f.Panel2->Visible());
  EXPECT_TRUE(f.Panel12->Visible());
  EXPECT_FALSE(f.Panel13->Visible());
  EXPECT_FALSE(f.Panel14->Visible());
  EXPECT_TRUE(f.Image1->Visible());
  EXPECT_TRUE(f.Image1->Enabled());
  EXPECT_FALSE(f.Image2->Enabled());
  EXPECT_EQ(w.ReminderStep, 3);
  EXPECT_TRUE(f.Memo3->Visible());
  // The first four layers shown, with their markers.
  for (int32_t layer = 0; layer < kPathLayerCount; ++layer) {
    EXPECT_EQ(f.LayerBox(layer)->Checked(), layer < 4) << layer;
    EXPECT_EQ(f.Marker(layer)->Visible(), layer < 4) << layer;
  }

  // The dialog offers the name confirmed last.
  user::Click(f.SpeedButton34);
  user::Click(f.SpeedButton44);
  EXPECT_EQ(seam.fileRequests.back().fileName, InWork("cat.vrex"));
}

// The file's slot is selected first; the set-up goes into that slot's preset only.
TEST_F(PathFileWindowTest, OpeningStoresTheSetUpIntoTheFilesSlotOnly) {
  TForm1& f = Start();
  ASSERT_EQ(f.ComboBox2->ItemIndex(), 0);
  ASSERT_EQ(f.Edit2->Text(), "60.004");
  ASSERT_EQ(f.Edit6->Text(), "4");
  // Taken before the load. The pair itself goes to the work folder, so writing it does not disturb
  // the comparison of the data folder.
  const PresetStore before = StoredPresets();
  std::map<std::string, std::string> filesBefore = DataFiles();
  WritePair("slot3.vrex", SlotThreeSetup(), PatternPicture(30, 40, 1));

  Open(f, InWork("slot3.vrex"));
  ASSERT_EQ(seam.messages, std::vector<std::string>{});
  EXPECT_EQ(f.ComboBox2->ItemIndex(), 3);
  // The selector shows numbers from 1 while its index starts at 0, so slot 3 reads "4".
  EXPECT_EQ(f.ComboBox2->Text(), "4");
  EXPECT_EQ(::Work().PresetSlot, 3);
  EXPECT_EQ(f.Edit8->Text(), before.PresetName[3]);
  EXPECT_FALSE(f.ComboBox2->Enabled());  // the size differed: the selector ends locked
  EXPECT_EQ(f.ComboBox1->Text(), "9");
  EXPECT_EQ(::Work().ViewCount, 9);
  // 41.047 + 2 * 0.01 = 41.067, which times 9 views gives the output resolution.
  EXPECT_EQ(::Work().LensLpi.raw, 410670);
  EXPECT_EQ(::Work().OutputPpi.raw, 9 * 410670);

  PresetStore expected = before;
  // The preset keeps the LPI as typed, 41.047, with the adjustment of 2 in its own field. Storing
  // 41.067 here would apply the adjustment twice on the next use.
  expected.PresetLpi[3] = Fixed4::FromRaw(410470);
  expected.PresetAdjust[3] = 2;
  expected.PresetWidth[3] = Fixed4::FromRaw(60000);
  expected.PresetHeight[3] = Fixed4::FromRaw(85000);
  const PresetStore after = StoredPresets();
  for (int slot = 0; slot < kPresetCount; ++slot) {
    EXPECT_EQ(after.PresetName[size_t(slot)], expected.PresetName[size_t(slot)]) << slot;
    EXPECT_EQ(after.PresetLpi[size_t(slot)], expected.PresetLpi[size_t(slot)]) << slot;
    EXPECT_EQ(after.PresetWidth[size_t(slot)], expected.PresetWidth[size_t(slot)]) << slot;
    EXPECT_EQ(after.PresetHeight[size_t(slot)], expected.PresetHeight[size_t(slot)]) << slot;
    EXPECT_EQ(after.PresetAdjust[size_t(slot)], expected.PresetAdjust[size_t(slot)]) << slot;
  }
  // The other files of the data folder stay byte for byte.
  std::map<std::string, std::string> filesAfter = DataFiles();
  // These three files have to change, and their content was checked through StoredPresets above.
  // They are taken out of both maps so that the rest can be compared as a whole.
  for (const char* rewritten : {"pitch.ini", "size.ini", "track.ini"}) {
    filesBefore.erase(rewritten);
    filesAfter.erase(rewritten);
  }
  EXPECT_EQ(filesAfter, filesBefore);
}

TEST_F(PathFileWindowTest, OpeningWhileCentimetresAreShownEndsInInches) {
  TForm1& f = Start();
  user::Click(f.RadioButton2);
  ASSERT_EQ(f.Edit6->Text(), "10.16");
  PathFileSetup s = SlotThreeSetup();
  s.PresetSlot = 0;
  s.WidthText = "5";
  s.HeightText = "7";
  WritePair("cm.vrex", s, PatternPicture(30, 40, 1));

  Open(f, InWork("cm.vrex"));
  ASSERT_EQ(seam.messages, std::vector<std::string>{});
  EXPECT_TRUE(f.RadioButton1->Checked());
  EXPECT_FALSE(f.RadioButton2->Checked());
  EXPECT_EQ(f.Edit6->Text(), "5");
  EXPECT_EQ(f.Edit7->Text(), "7");
  EXPECT_EQ(f.Edit3->Text(), "5");
  EXPECT_EQ(f.Edit4->Text(), "7");
  EXPECT_EQ(StoredPresets().PresetWidth[0].raw, 50000);
  EXPECT_EQ(StoredPresets().PresetHeight[0].raw, 70000);
}

// 2.35 moves the bar to 24 (23.5 to even), whose handler shows 2.4.
TEST_F(PathFileWindowTest, ADepthOfTwoPointThreeFiveEndsAtTheBarsPosition) {
  TForm1& f = Start();
  // Starts the bar away from 24, so that the load really has to move it.
  f.ScrollBar1->SetPosition(20);
  ASSERT_EQ(f.Edit5->Text(), "2");
  PathFileSetup s = SlotThreeSetup();
  s.DepthText = "2.35";
  WritePair("depth.vrex", s, PatternPicture(30, 40, 1));

  Open(f, InWork("depth.vrex"));
  ASSERT_EQ(seam.messages, std::vector<std::string>{});
  EXPECT_EQ(f.ScrollBar1->Position(), 24);
  EXPECT_EQ(f.Edit5->Text(), "2.4");
  // Follows the 2.4 shown after the move and not the 2.35 of the file: 2.4 * 0.4 = 0.96.
  EXPECT_EQ(::Work().DepthStrength.raw, 9600);
}

TEST_F(PathFileWindowTest, LayersInUseTickTheFirstBoxesAndKeepTheSelectedOne) {
  TForm1& f = Start();
  f.RadioGroup1->SetItemIndex(4);  // layer "5"
  PathFileSetup s = SlotThreeSetup();
  s.LayersInUse = 3;
  WritePair("three.vrex", s, PatternPicture(30, 40, 1));

  Open(f, InWork("three.vrex"));
  ASSERT_EQ(seam.messages, std::vector<std::string>{});
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 4);
  // The layer refresh keeps the selected layer's box ticked.
  for (int32_t layer = 0; layer < kPathLayerCount; ++layer) {
    // Three layers in use tick indexes 0 to 2, and index 4 stays ticked because it is the selected
    // one.
    const bool shown = layer < 3 || layer == 4;
    EXPECT_EQ(f.LayerBox(layer)->Checked(), shown) << layer;
    EXPECT_EQ(f.Marker(layer)->Visible(), shown) << layer;
  }
  EXPECT_TRUE(f.Shape20->Visible());
}

// Each box the load ticks or unticks would run the layer refresh, which re-makes the copy of
// the picture and redraws every outline shown: the load holds them back and refreshes once
// at its end, into the state the refreshes one after the other would have left.
TEST_F(PathFileWindowTest, ALoadRedrawsOnceHoweverManyBoxesItChanges) {
  TForm1& f = Start();
  f.RadioGroup1->SetItemIndex(4);  // layer "5", whose box the load unticks
  f.RadioButton6->SetChecked(true);  // blue
  ::Work().PictureWidth = 1000;      // a pen of 5, which the load leaves as it is
  PathFileSetup s = SlotThreeSetup();
  s.LayersInUse = 3;
  Tnlayer layers = SomePaths();
  layers[2].push_back({{2, 40}, {38, 44}, {12, 58}});
  layers[4].push_back({{6, 20}, {36, 26}, {30, 36}, {8, 30}});
  layers[5].push_back({{0, 10}, {40, 12}, {20, 22}});  // not shown
  const Bitmap picture = PatternPicture(41, 60, 2);
  WritePair("several.vrex", s, picture, layers);

  // A refresh moves the selection mark beside the selected layer: moved away before each
  // box's click runs, it tells whether the click ran a refresh.
  int refreshesInside = 0;
  for (int32_t layer = 0; layer < kPathLayerCount; ++layer) {
    CheckBox* box = f.LayerBox(layer);
    box->OnClick = [&f, &refreshesInside, original = box->OnClick](Component* sender) {
      const int32_t top = f.Panel8->Top();
      f.Panel8->SetTop(-100);
      original(sender);
      if (f.Panel8->Top() != -100)
        ++refreshesInside;
      else
        f.Panel8->SetTop(top);
    };
  }
  Open(f, InWork("several.vrex"));
  ASSERT_EQ(seam.messages, std::vector<std::string>{});
  EXPECT_EQ(refreshesInside, 0);

  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 4);
  EXPECT_EQ(f.Panel8->Top(), 29 * 4 + 42);
  ShownLayers shown{};
  for (int32_t layer = 0; layer < kPathLayerCount; ++layer) {
    shown[size_t(layer)] = layer < 3 || layer == 4;
    EXPECT_EQ(f.LayerBox(layer)->Checked(), shown[size_t(layer)]) << layer;
    EXPECT_EQ(f.Marker(layer)->Visible(), shown[size_t(layer)]) << layer;
  }
  EXPECT_TRUE(f.Shape20->Visible());
  // The display copy: the picture with the shown layers' outlines in the selected colour.
  Bitmap expected(picture);
  {
    Canvas canvas(expected);
    canvas.pen = Pen{clBlue, DisplayPenWidth(1000)};
    canvas.brush = Brush{clBlue, BrushStyle::DiagCross};
    DrawShownOutlines(canvas, layers, shown);
  }
  EXPECT_TRUE(SamePixels(f.Image1->Picture(), expected));
}

TEST_F(PathFileWindowTest, NoLayersInUseLeaveTheBoxesAsTheyWere) {
  TForm1& f = Start();
  f.CheckBox7->SetChecked(true);  // the layer column is hidden in the Start state
  ASSERT_TRUE(f.CheckBox7->Checked());
  WritePair("none.vrex", SlotThreeSetup(), PatternPicture(30, 40, 1));

  Open(f, InWork("none.vrex"));
  ASSERT_EQ(seam.messages, std::vector<std::string>{});
  // A count of 0 changes no box, so the box ticked above stays on together with that of the first
  // layer.
  for (int32_t layer = 0; layer < kPathLayerCount; ++layer) {
    EXPECT_EQ(f.LayerBox(layer)->Checked(), layer == 0 || layer == 6) << layer;
    EXPECT_EQ(f.Marker(layer)->Visible(), layer == 0 || layer == 6) << layer;
  }
}

// A file the program cannot work with, or one it cannot read, shows its message and
// changes nothing: no control, no working data, no file of the data folder.
TEST_F(PathFileWindowTest, ARefusedFileChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(PathFileWindowTest&)> make;  // writes bad.vrex and its picture
    const char* message;                            // the start of the message
  };
  const auto writeText = [](PathFileWindowTest& t, const std::string& text) {
    SaveBitmapFile(PatternPicture(30, 40, 1), t.InWork("bad_vrex.bmp"));
    TempDrive::WriteAll(t.InWork("bad.vrex"), text);
  };
  const std::string line2 = "2 2 10 23 36 48 61 73 86 99 111 124 137 149 162 174 187 200 212 225 237 250\r\n";
  const std::string line1 =
      " 5.00000000000000E+0000  7.00000000000000E+0000  4.10470000000000E+0001 9 2 3 2 "
      " 3.00000000000000E+0000\r\n";
  const Case cases[] = {
      {"views 0",
       [&](PathFileWindowTest& t) {
         writeText(t,
                   " 5.00000000000000E+0000  7.00000000000000E+0000  4.10470000000000E+0001 0 2 3 2 "
                   " 3.00000000000000E+0000\r\n" +
                       line2 + "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
       },
       "Path file is not valid: the number of views is 0"},
      {"a path count larger than the file",
       [&](PathFileWindowTest& t) {
         writeText(t, line1 + line2 + "5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1000000\r\n3 \r\n1 1 5 1 3 4 \r\r\n");
       },
       "Path file is not valid: the path counts are larger than the file can hold"},
      {"a file cut short",
       [&](PathFileWindowTest& t) { writeText(t, line1 + "2 2 10 23\r\n"); },
       "Path file is not valid: the file ends too early"},
      {"a token that is no number",
       [&](PathFileWindowTest& t) {
         writeText(t, line1 + line2 + "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n3 \r\n1 1 x 1 3 4 \r\r\n");
       },
       "Invalid numeric input"},
      {"a missing companion picture",
       [&](PathFileWindowTest& t) {
         writeText(t, line1 + line2 + "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
         std::filesystem::remove(t.InWork("bad_vrex.bmp"));
       },
       "Cannot open file \""},
      {"a companion picture cut short",
       [&](PathFileWindowTest& t) {
         writeText(t, line1 + line2 + "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
         const std::string bmp = TempDrive::ReadAll(t.InWork("bad_vrex.bmp"));
         TempDrive::WriteAll(t.InWork("bad_vrex.bmp"), bmp.substr(0, bmp.size() - 100));
       },
       "Bitmap image is not valid"},
      {"a companion picture that is no picture",
       [&](PathFileWindowTest& t) {
         writeText(t, line1 + line2 + "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
         TempDrive::WriteAll(t.InWork("bad_vrex.bmp"), "BM but nothing else");
       },
       "Bitmap image is not valid"},
      {"a run-length coded companion picture beyond 16 megapixels",
       [&](PathFileWindowTest& t) {
         writeText(t, line1 + line2 + "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
         TempDrive::WriteAll(t.InWork("bad_vrex.bmp"), RunLengthBmp(4097, 4096));
       },
       "Path file is not valid: its picture is a run-length coded picture of 4097 x 4096 pixels"},
      {"a missing text file",
       [&](PathFileWindowTest& t) {
         writeText(t, "");
         std::filesystem::remove(t.InWork("bad.vrex"));
       },
       "File not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TForm1& f = Start();
    // A state the file would change everywhere: centimetres, slot 2, a worked picture.
    user::Click(f.RadioButton2);
    f.ComboBox2->SetItemIndex(1);
    f.TrackBar3->SetPosition(11);
    EnterOutputState(f);
    user::Click(f.SpeedButton16);
    c.make(*this);
    const std::string before = Snapshot(f);
    const std::map<std::string, std::string> files = DataFiles();
    seam.messages.clear();

    Open(f, InWork("bad.vrex"));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].rfind(c.message, 0), 0u) << seam.messages[0];
    EXPECT_EQ(Snapshot(f), before);
    EXPECT_EQ(DataFiles(), files);
    Stop();
  }
}

TEST_F(PathFileWindowTest, ACancelledDialogDoesNothing) {
  TForm1& f = Start();
  EnterOutputState(f);
  const std::string output = Snapshot(f);
  user::Click(f.SpeedButton45);  // no answer: cancelled
  EXPECT_EQ(Snapshot(f), output);
  EXPECT_TRUE(std::filesystem::is_empty(InWork("")));

  user::Click(f.SpeedButton16);
  const std::string start = Snapshot(f);
  user::Click(f.SpeedButton44);
  EXPECT_EQ(Snapshot(f), start);
  EXPECT_EQ(seam.messages, std::vector<std::string>{});
  EXPECT_EQ(seam.fileRequests.size(), 2u);
}

TEST_F(PathFileWindowTest, AFailedSaveShowsItsMessageAndStaysInTheOutputState) {
  TForm1& f = Start();
  EnterOutputState(f);
  seam.fileAnswers.push_back(drive.Host("c:\\nowhere\\cat.vrex"));
  user::Click(f.SpeedButton45);
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].rfind("Cannot create file \"" + drive.Host("c:\\nowhere\\cat_vrex.bmp") +
                                       "\". ",
                                   0),
            0u)
      << seam.messages[0];
  EXPECT_TRUE(f.Panel14->Visible());
  EXPECT_EQ(::Work().ReminderStep, 5);
}
