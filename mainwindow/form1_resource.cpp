// The form resource of the main window: every control with its design properties and its
// handler bindings, parent before child, in the order in which they stack (later windowed
// controls lie above earlier ones).
#include <string>
#include <utility>
#include <vector>

#include "artwork/glyphs.h"
#include "artwork/title_pictures.h"
#include "common/defaults.h"
#include "layers/marker_depth.h"
#include "mainwindow/form1.h"
#include "platform/forms/form_builder.h"
#include "platform/rtl/conversions.h"

// Builds the whole main window once, from the constructor, and gives the rest of the program three
// ways to reach its controls by number. CreateControls creates each control under its parent,
// stores it in the TForm1 member of the same name, sets its start values and binds the handlers,
// which are defined elsewhere. Order matters throughout: a parent must exist before its children,
// and controls that share a place stack in the order they are created. LayerBox, Marker and
// ReminderMemo read the members that CreateControls filled, so their results are meaningful only
// after those members are set.
TForm1* Form1 = nullptr;

namespace {

using Notify = void (TForm1::*)(Component*);

// Both ends are included, so Numbers(3, 15) gives 13 strings, "3" to "15". A range whose start
// lies above its end gives an empty list.
std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
  return v;
}

// The owner decides where the item sits: a heading is given the main menu, a command is given its
// heading. The handler is not set here, so an item does nothing until CreateControls assigns its
// OnClick.
MenuItem* Item(Component* owner, const char* name, const char* caption, const char* key = "") {
  auto* item = new MenuItem(owner, caption, TextToShortCut(key));
  item->SetName(name);
  return item;
}

constexpr TColor kLightGreen = RGBColor(204, 255, 204);

}  // namespace

// The global pointer is set before the controls are built, so code reached during the building
// already finds the window through it. The controls themselves are not there yet at that moment.
TForm1::TForm1(Component* owner) : Form(owner) {
  Form1 = this;
  CreateControls();
}

// The pointer is cleared only while it still names this window. Had a second window been
// constructed meanwhile, it would have taken the pointer over, and destroying the first must not
// wipe it.
TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

// Each PUT takes the type, the member, the parent, then left, top, width and height relative to
// that parent. The member is set at once and can be used on the next line, as Label9 is. In the
// chains and loops a start value comes before the handler; keep that order when adding a control,
// so that a design value is not taken for a change made by the user.
void TForm1::CreateControls() {
  // The object is named, so it lives until the function returns and covers every control made
  // below. An unnamed temporary would end on this same line.
  const FormLoading loading(*this);
  SetName("Form1");
  SetCaption("Parallor ");
  SetBorderStyle(TBorderStyle::bsSingle);
  // The sizes below add up to this one: two columns of 260 and a picture area of 415 make 935, and
  // a height of 635 with the status bar's 33 makes 668. A change to one of them has to be carried
  // through the others.
  SetClientSize(935, 668);
  SetPosition(TPosition::poScreenCenter);
  OnCreate = Handler(this, &TForm1::FormCreate);
  OnClose = Handler(this, &TForm1::FormClose);

  // The hidden main menu: no item is shown, every shortcut stays live. The items without a
  // handler take their key and do nothing.
  MainMenu1 = new MainMenu(this);
  MainMenu1->SetName("MainMenu1");
  File1 = Item(MainMenu1, "File1", "File");
  N5 = Item(File1, "N5", "Open picture", "Ctrl+O");
  Open1 = Item(File1, "Open1", "Open", "Ctrl+I");
  N6 = Item(File1, "N6", "Save", "Ctrl+S");
  Save1 = Item(File1, "Save1", "Save as", "Ctrl+Alt+S");
  Print1 = Item(File1, "Print1", "Print", "Ctrl+P");
  Exit1 = Item(File1, "Exit1", "Exit", "Ctrl+Q");
  Path1 = Item(MainMenu1, "Path1", "Path");
  Undo1 = Item(Path1, "Undo1", "Undo last path step", "Ctrl+Z");
  deleteline = Item(Path1, "deleteline", "Delete present path");
  Deletearea = Item(Path1, "Deletearea", "Delete this layer");
  Deleteall = Item(Path1, "Deleteall", "Delete all layers");
  View1 = Item(MainMenu1, "View1", "View");
  ZoomIn = Item(View1, "ZoomIn", "Zoom in", "F3");
  ZoomOut = Item(View1, "ZoomOut", "Zoom out", "F4");
  Effect1 = Item(MainMenu1, "Effect1", "3D");
  Preview1 = Item(Effect1, "Preview1", "Preview", "F9");
  Help1 = Item(MainMenu1, "Help1", "Help");
  HelpTopics1 = Item(Help1, "HelpTopics1", "Help topics", "F1");
  // Only the headings are hidden; the commands beneath them keep their own visible setting. The
  // loop sees just the headings that exist by now, so a new one must be created above it.
  for (MenuItem* top : MainMenu1->Items()) top->SetVisible(false);
  // The handler names do not follow the items: Open1Click belongs to N5, which has Ctrl+O, not to
  // the item Open1. In the same way Save1Click is bound to SpeedButton36 further down, not to the
  // item Save1.
  N5->OnClick = Handler(this, &TForm1::Open1Click);
  Print1->OnClick = Handler(this, &TForm1::Print1Click);
  Exit1->OnClick = Handler(this, &TForm1::Exit1Click);
  Undo1->OnClick = Handler(this, &TForm1::Undo1Click);
  deleteline->OnClick = Handler(this, &TForm1::deletelineClick);
  Deletearea->OnClick = Handler(this, &TForm1::DeleteareaClick);
  Deleteall->OnClick = Handler(this, &TForm1::DeleteallClick);
  ZoomIn->OnClick = Handler(this, &TForm1::ZoomInClick);
  ZoomOut->OnClick = Handler(this, &TForm1::ZoomOutClick);
  Preview1->OnClick = Handler(this, &TForm1::Preview1Click);
  HelpTopics1->OnClick = Handler(this, &TForm1::HelpTopics1Click);
  SetMenu(MainMenu1);

  // Paces the animation frames; enabled in the form, so it fires once after the start.
  Timer1 = new Timer(this);
  Timer1->SetName("Timer1");
  Timer1->SetInterval(100);
  Timer1->OnTimer = Handler(this, &TForm1::Timer1Timer);

  OpenPictureDialog1 = new OpenPictureDialog(this);
  OpenPictureDialog1->SetName("OpenPictureDialog1");
  // Pairs of a description and its masks, separated by bars, with semicolons between the masks of
  // one pair. The first pair is the one offered first, so it accepts all three extensions.
  OpenPictureDialog1->SetFilter(
      "All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|JPEG Image File (*.jpg)|*.jpg|"
      "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");
  OpenPictureDialog1->SetDefaultExt("*.jpg");
  OpenDialog1 = new OpenDialog(this);
  OpenDialog1->SetName("OpenDialog1");
  // The same extension as in SaveDialog1, so that a file saved by SpeedButton45Click is listed
  // when SpeedButton44Click opens one.
  OpenDialog1->SetFilter("vrex(*.vrex)|*.vrex");
  OpenDialog1->SetDefaultExt("*.vrex");
  SaveDialog1 = new SaveDialog(this);
  SaveDialog1->SetName("SaveDialog1");
  SaveDialog1->SetFilter("vrex|*.vrex");
  SaveDialog1->SetDefaultExt("*.vrex");
  SavePictureDialog1 = new SavePictureDialog(this);
  SavePictureDialog1->SetName("SavePictureDialog1");
  SavePictureDialog1->SetFilter("Bitmaps (*.bmp)|*.bmp");
  SavePictureDialog1->SetDefaultExt("*.bmp");
  PrinterSetupDialog1 = new PrinterSetupDialog(this);
  PrinterSetupDialog1->SetName("PrinterSetupDialog1");

  // On the window itself, beneath the columns that cover them.
  PUT(SpeedButton, SpeedButton22, this, 216, 590, 23, 22)
      .Glyph(ToolGlyph(GlyphKind::Help)).OnClick(&TForm1::SpeedButton20Click);
  // Spans 476 to 499 across, within the layer column's 260 to 520, as SpeedButton22 at 216 to 239
  // lies within the setup column's 0 to 260.
  PUT(SpeedButton, SpeedButton39, this, 476, 590, 23, 22)
      .Glyph(ToolGlyph(GlyphKind::Help)).OnClick(&TForm1::SpeedButton20Click);
  // Its left edge at 940 is beyond the client width of 935, so it is out of sight without being
  // hidden.
  PUT(BitBtn, BitBtn22, this, 940, 600, 75, 25).Caption("Help").OnClick(&TForm1::HelpTopics1Click);
  PUT(Button, Button2, this, 0, 0, 75, 25).Caption("Button2").Hidden().OnClick(&TForm1::Button2Click);

  PUT(StatusBar, StatusBar1, this, 0, 635, 935, 33);
  StatusBar1->SetPanels({{210, "Orvane Version", TAlignment::taCenter},
                         {600, "", TAlignment::taCenter},
                         {60, "", TAlignment::taCenter}});

  // ---- Setup column --------------------------------------------------------------------
  PUT(Panel, Panel1, this, 0, 0, 260, 635).Align(TAlign::alLeft).Color(clMoneyGreen);
  PUT(Image, Image3, Panel1, 32, 16, 144, 21).Picture(LogoPicture()).OnClick(&TForm1::Image3Click);

  // The size is held twice. Edit6 and Edit7 are typed into, in the unit chosen by the radio
  // buttons; Edit3 and Edit4 are disabled and hold inches, which is what the path file stores.
  // Both pairs start at 4 and 6 because INCH is the unit ticked at the start.
  PUT(GroupBox, GroupBox1, Panel1, 8, 40, 193, 105);
  PUT(RadioButton, RadioButton1, GroupBox1, 16, 14, 64, 17).Caption("INCH").Checked()
      .OnClick(&TForm1::RadioButton1Click);
  PUT(RadioButton, RadioButton2, GroupBox1, 104, 14, 64, 17).Caption("CM")
      .OnClick(&TForm1::RadioButton2Click);
  PUT(Label, Label1, GroupBox1, 8, 44, 46, 13).Caption("Width:");
  PUT(Edit, Edit6, GroupBox1, 56, 40, 60, 21).Text("4").Hint("Select Inch or cm first")
      .OnChange(&TForm1::Edit6Change);
  PUT(Edit, Edit3, GroupBox1, 124, 40, 60, 21).Text("4").Disabled();
  PUT(Label, Label2, GroupBox1, 8, 74, 46, 13).Caption("Height:");
  PUT(Edit, Edit7, GroupBox1, 56, 70, 60, 21).Text("6").Hint("Select Inch or cm first")
      .OnChange(&TForm1::Edit7Change);
  PUT(Edit, Edit4, GroupBox1, 124, 70, 60, 21).Text("6").Disabled();

  PUT(GroupBox, GroupBox2, Panel1, 8, 152, 193, 97).Caption("Lenticulars");
  PUT(Label, Label3, GroupBox2, 8, 22, 28, 13).Caption("Item");
  // A preset slot is the item's index, not the number shown: "1" is slot 0 and "15" is slot 14.
  // The path file stores the index as well.
  PUT(ComboBox, ComboBox2, GroupBox2, 40, 18, 57, 21).Items(Numbers(1, 15)).ItemIndex(0)
      .DropDownCount(15).AutoDropDown().Hint("Select Lenticulars data")
      .OnChange(&TForm1::ComboBox2Change);
  PUT(Edit, Edit8, GroupBox2, 8, 42, 177, 21).Text("Quillet 4x6").Hint("Can edit and save")
      .OnChange(&TForm1::Edit8Change);
  PUT(Label, Label4, GroupBox2, 8, 70, 22, 13).Caption("LPI");
  // A number in the user's own form: the start-up reads it before it shows the preset's.
  PUT(Edit, Edit2, GroupBox2, 32, 66, 49, 21).Text(FloatToStr(kDefaultLensLpi.ToReal())).Hint("Can edit and save")
      .OnChange(&TForm1::Edit2Change);
  // The two padlocks take exactly the same rectangle. The closed one gets no handler here; the
  // unlock command is on SpeedButton6.
  PUT(SpeedButton, SpeedButton4, GroupBox2, 84, 66, 23, 22).Glyph(PadlockGlyph(true)).Flat()
      .Hint("Lock output size");
  PUT(SpeedButton, SpeedButton6, GroupBox2, 84, 66, 23, 22).Glyph(PadlockGlyph(false)).Flat()
      .Hint("Unlock Output size").OnClick(&TForm1::SpeedButton6Click);

  PUT(GroupBox, GroupBox3, Panel1, 8, 256, 97, 65).Caption("Camera View");
  // The list starts at 3, so index and view count differ: index 0 is 3 views, index 12 is 15.
  // Opening a path file therefore sets the text of this box and not its index.
  PUT(ComboBox, ComboBox1, GroupBox3, 16, 26, 65, 21).Items(Numbers(3, 15)).ItemIndex(0)
      .DropDownCount(13).Hint("Angles of camera view").OnChange(&TForm1::ComboBox1Change);
  PUT(Label, Label5, Panel1, 120, 256, 80, 14).Caption("Adjusted LPI");
  PUT(StaticText, StaticText2, Panel1, 120, 272, 65, 20).Caption("StaticText2").Sunken()
      .Alignment(TAlignment::taCenter).Disabled();
  PUT(Label, Label6, Panel1, 120, 296, 80, 14).Caption("Output PPI");
  // The numbering runs against the order on screen: this lower read-out, StaticText1, is the
  // output PPI and StaticText2 above it belongs to the adjusted LPI. The caption given here lasts
  // only until a handler writes the computed value.
  PUT(StaticText, StaticText1, Panel1, 120, 312, 65, 20).Caption("1").Sunken()
      .Alignment(TAlignment::taCenter).Hint("Output resolution ").Disabled();

  PUT(GroupBox, GroupBox5, Panel1, 8, 344, 193, 73).Caption("Error Adjustment");
  // A tick every 3 steps from -9 to 9 gives seven ticks, and the caption of Label7 spells out
  // those same seven numbers by hand. Changing the range or the frequency means changing that
  // caption too. The position goes into the lens LPI and into the path file as the adjustment.
  PUT(TrackBar, TrackBar2, GroupBox5, 8, 18, 177, 30).Range(-9, 9).Position(0).LineSize(2)
      .PageSize(1).Frequency(3).Hint("Adjust error of printer").OnChange(&TForm1::TrackBar2Change);
  PUT(Label, Label7, GroupBox5, 8, 50, 180, 14).Font(DesignFont("", 10))
      .Caption("-9     -6      -3       0      3       6       9");

  PUT(GroupBox, GroupBox4, Panel1, 8, 424, 193, 97).Caption("Depth ajustment");
  // One step is a tenth of the depth shown in Edit5, so 1 to 100 stands for 0.1 to 10, the same
  // limits to which Edit5Change holds a typed number. A typed 2.5 moves the bar to 25, and sliding
  // it to 30 writes 3 into the box. Widening the range here without those limits would let the two
  // disagree.
  PUT(ScrollBar, ScrollBar1, GroupBox4, 8, 24, 176, 17, TScrollBarKind::sbHorizontal)
      .Range(1, 100).Position(15).Hint("Adjust Depth for difference size output")
      .OnChange(&TForm1::ScrollBar1Change);
  PUT(Panel, Panel4, GroupBox4, 50, 42, 26, 5).NoBevel().Color(clRed).Hint("The best depth range");
  PUT(Label, Label8, GroupBox4, 8, 56, 72, 14).Caption("Small picture");
  // The text is the depth as the user sees it; the working strength is 0.4 times that, so a text
  // of 5 gives 2.
  PUT(Edit, Edit5, GroupBox4, 82, 52, 30, 21).Text("2")
      .Hint("Adjust Depth for difference size output").OnChange(&TForm1::Edit5Change);
  PUT(Label, Label10, GroupBox4, 114, 56, 74, 14).Caption("Large picture");
  PUT(Label, Label11, GroupBox4, 8, 80, 30, 14).Caption("Close");
  PUT(Label, Label12, GroupBox4, 38, 80, 122, 14).Caption("<---View distance--->")
      .Alignment(TAlignment::taCenter);
  PUT(Label, Label13, GroupBox4, 160, 80, 26, 14).Caption("Far").Alignment(TAlignment::taRightJustify);

  // Over the two groups above while it is shown.
  PUT(GroupBox, GroupBox7, Panel1, 8, 344, 193, 177).Caption("Special setup").Color(clSkyBlue)
      .Hidden();
  PUT(CheckBox, CheckBox21, GroupBox7, 16, 24, 160, 17).Caption("Reminder")
      .Hint("Uncheck if you  do not need it").OnClick(&TForm1::CheckBox21Click);
  // Neither this box nor CheckBox24 gets a handler, so a change of their ticks runs nothing by
  // itself. Code that depends on them has to read the state when it needs it.
  PUT(CheckBox, CheckBox23, GroupBox7, 16, 48, 160, 17).Caption("Alignment Line").Checked()
      .Hint("check if you need");
  PUT(CheckBox, CheckBox24, GroupBox7, 16, 80, 160, 17).Caption("Stereo glass")
      .Hint("Preview with a 3D shutter glass (Option)");
  // CheckBox20Click shows Edit9 exactly while this box is ticked. The box starts unticked and
  // Edit9 starts hidden, so the two agree before the first click; change both together.
  PUT(CheckBox, CheckBox20, GroupBox7, 16, 112, 160, 17).Caption("Memo add on print")
      .Hint("Can print memo on output").OnClick(&TForm1::CheckBox20Click);
  // Edit9Change puts "Memo" back when the text is emptied, so the user cannot leave this box
  // blank.
  PUT(Edit, Edit9, GroupBox7, 16, 140, 161, 21).Text(std::string(kDefaultMemoText))
      .Hint("Memo will be print on top left corner").Hidden().OnChange(&TForm1::Edit9Change);

  // Sized to its caption, as a label is unless told otherwise, and kept centred on the
  // place the form gives it.
  PUT(Label, Label9, Panel1, 40, 536, 123, 20).Caption(WebLinkCaption())
      .Font(DesignFont("", 16, clBlue, true, true)).Alignment(TAlignment::taCenter)
      .Cursor(TCursor::crHandPoint).Hint("welcome to our website").OnClick(&TForm1::Label9Click);
  // Must come before the line below, which reads the width that results from fitting the label to
  // its caption.
  Label9->SetAutoSize(true);
  // Half of the width difference goes to each side, which also works for a caption wider than its
  // place: with a width of 143 the left edge becomes 40 + (-20) / 2 = 30, and the centre stays at
  // 101.5.
  Label9->SetLeft(40 + (123 - Label9->Width()) / 2);

  // Start tools.
  PUT(Panel, Panel10, Panel1, 210, 2, 50, 700);
  // The tool columns share a grid: controls 40 by 48 at left 5, with tops at 10 plus multiples of
  // 50. Gaps are left free on purpose of position, so 360 is the eighth place and 510 the eleventh
  // in whichever column uses them.
  PUT(SpeedButton, SpeedButton5, Panel10, 5, 10, 40, 48).Glyph(ToolGlyph(GlyphKind::OpenPicture))
      .Hint("Open picture file ").OnClick(&TForm1::Open1Click);
  PUT(SpeedButton, SpeedButton44, Panel10, 5, 60, 40, 48).Glyph(ToolGlyph(GlyphKind::OpenPath))
      .Hint("Open Path file").OnClick(&TForm1::SpeedButton44Click);
  PUT(Image, Image7, Panel10, 5, 360, 40, 48).Picture(ToolPicture(GlyphKind::PitchTest))
      .Hint("Lens pitch test").OnClick(&TForm1::Image7Click);
  // Image4, Image5 and Image6 are the same command in three tool columns. Their shared handler
  // flips the visibility of GroupBox7, so a click in one column can undo a click made in another.
  PUT(Image, Image4, Panel10, 5, 410, 40, 48).Picture(ToolPicture(GlyphKind::SpecialSetup))
      .Hint("Special setup").OnClick(&TForm1::Image4Click);
  PUT(SpeedButton, SpeedButton19, Panel10, 5, 460, 40, 48).Glyph(ToolGlyph(GlyphKind::Exit))
      .OnClick(&TForm1::SpeedButton40Click);
  PUT(SpeedButton, SpeedButton20, Panel10, 5, 510, 40, 48).Glyph(ToolGlyph(GlyphKind::Help))
      .OnClick(&TForm1::SpeedButton20Click);

  // Crop tools.
  PUT(Panel, Panel11, Panel1, 210, 2, 50, 700).Hidden();
  // This column has the same rectangle as Panel10 and starts hidden. ShowColumns decides which of
  // them is seen, so nothing else should show or hide them.
  PUT(SpeedButton, SpeedButton46, Panel11, 5, 10, 40, 48).Glyph(ToolGlyph(GlyphKind::RotateClockwise))
      .Hint("Rotate the picture").OnClick(&TForm1::SpeedButton46Click);
  PUT(SpeedButton, SpeedButton47, Panel11, 5, 60, 40, 48)
      .Glyph(ToolGlyph(GlyphKind::RotateCounterClockwise)).Hint("Rotate the picture")
      .OnClick(&TForm1::SpeedButton47Click);
  // The handler carries another button's number: this one runs SpeedButton12Click, and
  // SpeedButton17 below runs SpeedButton11Click.
  PUT(SpeedButton, SpeedButton15, Panel11, 5, 110, 40, 48).Glyph(ToolGlyph(GlyphKind::FrameShrink))
      .Hint("Crop frame shrink").OnClick(&TForm1::SpeedButton12Click);
  PUT(SpeedButton, SpeedButton17, Panel11, 5, 160, 40, 48).Glyph(ToolGlyph(GlyphKind::FrameEnlarge))
      .Hint("Crop frame enlarge").OnClick(&TForm1::SpeedButton11Click);
  PUT(SpeedButton, SpeedButton42, Panel11, 5, 210, 40, 48).Glyph(ToolGlyph(GlyphKind::Crop))
      .Hint("Crop the picture").OnClick(&TForm1::SpeedButton42Click);
  PUT(Image, Image6, Panel11, 5, 360, 40, 48).Picture(ToolPicture(GlyphKind::SpecialSetup))
      .Hint("Special setup").OnClick(&TForm1::Image4Click);
  PUT(SpeedButton, SpeedButton50, Panel11, 5, 410, 40, 48).Glyph(ToolGlyph(GlyphKind::ClosePicture))
      .Hint("Close the picture").OnClick(&TForm1::SpeedButton34Click);
  // Runs the exit handler it shares with SpeedButton19 and SpeedButton40. SpeedButton2Click is
  // something else, the setup toggle, and is bound to SpeedButton32.
  PUT(SpeedButton, SpeedButton2, Panel11, 5, 460, 40, 48).Glyph(ToolGlyph(GlyphKind::Exit))
      .OnClick(&TForm1::SpeedButton40Click);
  PUT(SpeedButton, SpeedButton21, Panel11, 5, 510, 40, 48).Glyph(ToolGlyph(GlyphKind::Help))
      .Hint("Help").OnClick(&TForm1::SpeedButton20Click);

  // ---- Layer column --------------------------------------------------------------------
  PUT(Panel, Panel2, this, 260, 0, 260, 635).Align(TAlign::alLeft);
  // The index of an item is the layer number used everywhere else: 0 is "Front", 1 to 18 are "2"
  // to "19", and 19 is "Infinity". That makes twenty items, of which the last is the background
  // and cannot hold paths.
  std::vector<std::string> layers = {"Front"};
  for (const std::string& n : Numbers(2, 19)) layers.push_back(n);
  layers.push_back("Infinity");
  PUT(RadioGroup, RadioGroup1, Panel2, 8, 0, 193, 601).Items(layers).ItemIndex(0)
      .Font(DesignFont("", 11, clBlue)).OnClick(&TForm1::RadioGroup1Click);

  // The box and marker panels show the layer items through them. The box panel reaches 7
  // pixels lower than the form gives it, so that the last box is not cut off.
  PUT(Panel, Panel5, Panel2, 58, 12, 33, 552).NoBevel().Color(clNone);
  // One top for each layer that can hold paths, so "Infinity" has none. The steps are 28 or 29
  // pixels, set by hand to follow the items of the radio group. The last box ends at 532 + 17 =
  // 549, inside the panel's 552 but beyond the 545 it would have without the added 7.
  static constexpr int32_t kBoxTops[19] = {12,  40,  69,  98,  127, 156, 185, 214, 243, 272,
                                           300, 329, 358, 387, 416, 445, 474, 503, 532};
  // Addresses of the members, not of controls, because the controls do not exist yet. The position
  // in the array is the layer number.
  CheckBox** boxes[19] = {&CheckBox1,  &CheckBox2,  &CheckBox3,  &CheckBox4,  &CheckBox5,
                          &CheckBox6,  &CheckBox7,  &CheckBox8,  &CheckBox9,  &CheckBox10,
                          &CheckBox11, &CheckBox12, &CheckBox13, &CheckBox14, &CheckBox15,
                          &CheckBox16, &CheckBox17, &CheckBox18, &CheckBox19};
  for (int k = 0; k < 19; ++k) {
    // A reference to the member itself: the assignment on the next line fills CheckBox1 to
    // CheckBox19. With a plain pointer copy the members would stay unset.
    CheckBox*& box = *boxes[k];
    box = new CheckBox(Panel5);
    box->SetName("CheckBox" + std::to_string(k + 1));
    box->SetBounds(10, kBoxTops[k], 15, 17);
    // Ticked while no handler is bound yet, so the layer refresh does not run during the building.
    // "Front" is also the item selected in RadioGroup1.
    if (k == 0) box->SetChecked(true);
    box->OnClick = Handler(this, &TForm1::RadioGroup1Click);
  }

  PUT(Panel, Panel6, Panel2, 104, 16, 89, 577).NoBevel().Color(clNone);
  // Positions 0 to 19 make twenty, as many as there are markers. The position is saved in the path
  // file as the focus layer, and each change brings the preview and merge buttons back into view.
  PUT(TrackBar, TrackBar3, Panel6, 0, 4, 41, 572, TTrackBarOrientation::trVertical).Range(0, 19)
      .Position(kDefaultFocusPosition).PageSize(1).TickMarks(TTickMark::tmBoth).Hint("Select Focusing later")
      .OnChange(&TForm1::TrackBar3Change);
  // The rail behind the markers. Its centre, 56 + 4.5, matches theirs, 48 + 12.5, and it is
  // created first so that they lie on top of it. Despite its name it is not a marker, and Marker()
  // does not return it.
  PUT(Shape, Shape21, Panel6, 56, 8, 9, 562).Brush(clSilver).Pen(clGray);
  // The markers' places are the table the depths are read against.
  struct MarkerRow {
    Shape** member;
    const char* hint;
    TColor fill;
  };
  // The row number is the layer number. The fills repeat in a cycle of six, yellow, red, green,
  // blue, aqua and fuchsia, so layers 0, 6, 12 and 18 are all yellow; the background stands
  // outside the cycle in black.
  const MarkerRow markers[20] = {
      {&Shape1, "Front", clYellow},  {&Shape2, "2", clRed},       {&Shape3, "3", clGreen},
      {&Shape4, "4", clBlue},        {&Shape5, "5", clAqua},      {&Shape6, "6", clFuchsia},
      {&Shape7, "7", clYellow},      {&Shape8, "8", clRed},       {&Shape9, "9", clGreen},
      {&Shape10, "10", clBlue},      {&Shape11, "11", clAqua},    {&Shape12, "12", clFuchsia},
      {&Shape13, "13", clYellow},    {&Shape14, "14", clRed},     {&Shape15, "15", clGreen},
      {&Shape16, "16", clBlue},      {&Shape17, "17", clAqua},    {&Shape18, "18", clFuchsia},
      {&Shape19, "19", clYellow},    {&Shape20, "Background", clBlack},
  };
  for (int k = 0; k < 20; ++k) {
    Shape*& marker = *markers[k].member;
    marker = new Shape(Panel6);
    marker->SetName("Shape" + std::to_string(k + 1));
    // The tops come from the shared table rather than from numbers written here, so that a marker
    // left in its place and the depth calculation start from the same position.
    marker->SetBounds(48, kDesignMarkerTops[size_t(k)], 25, 10);
    marker->SetBrushColor(markers[k].fill);
    marker->SetPenColor(k == 0 ? clGreen : clBlack);
    marker->SetHint(markers[k].hint);
    marker->SetCursor(TCursor::crVSplit);
    // All twenty markers share these three handlers, so only the Sender argument tells them which
    // marker is being dragged.
    marker->OnMouseDown = Handler(this, &TForm1::Shape1MouseDown);
    marker->OnMouseMove = Handler(this, &TForm1::Shape1MouseMove);
    marker->OnMouseUp = Handler(this, &TForm1::Shape1MouseUp);
  }
  // The loop bound the drag handlers to this marker too, but a disabled control gets no mouse
  // input, so the background cannot be dragged. Code can still move it: opening a path file sets
  // its top from the first stored depth.
  Shape20->SetEnabled(false);

  PUT(Panel, Panel8, Panel2, 16, 42, 70, 5).NoBevel().Color(clRed);
  // The column heading, above the panels it names.
  PUT(Panel, Panel15, Panel2, 7, 5, 193, 17).Caption("Layer   View      Focus   Depth   ")
      .Alignment(TAlignment::taLeftJustify).Color(kLightGreen).Font(DesignFont("", 11, clBlue));

  PUT(GroupBox, GroupBox6, Panel2, 8, 601, 122, 33).Caption("Color Pen");
  struct PenRow {
    RadioButton** member;
    const char* name;
    TColor color;
    Notify click;
  };
  // The rows are in the order seen on screen, which is not the order of the button numbers: 3, 4,
  // 6, 8, 7, 5. The name is written out in each row because it cannot be derived from the row
  // number.
  const PenRow pens[6] = {
      {&RadioButton3, "RadioButton3", clRed, &TForm1::RadioButton3Click},
      {&RadioButton4, "RadioButton4", clGreen, &TForm1::RadioButton4Click},
      {&RadioButton6, "RadioButton6", clBlue, &TForm1::RadioButton6Click},
      {&RadioButton8, "RadioButton8", clAqua, &TForm1::RadioButton8Click},
      {&RadioButton7, "RadioButton7", clFuchsia, &TForm1::RadioButton7Click},
      {&RadioButton5, "RadioButton5", clYellow, &TForm1::RadioButton5Click},
  };
  for (int k = 0; k < 6; ++k) {
    RadioButton*& button = *pens[k].member;
    // The group box as parent makes the six pens a set of their own, so choosing a colour does not
    // untick INCH or CM.
    button = new RadioButton(GroupBox6);
    button->SetName(pens[k].name);
    // The left edges run from 8 to 98 in steps of 18, so the last button ends at 114 within the
    // group's 122.
    button->SetBounds(8 + 18 * k, 14, 16, 16);
    button->SetColor(pens[k].color);
    // Red is the pen at the start, set before the handler is bound so that no redraw is asked for
    // yet.
    if (k == 0) button->SetChecked(true);
    button->OnClick = Handler(this, pens[k].click);
  }
  PUT(ProgressBar, ProgressBar1, Panel2, 136, 612, 68, 14);

  // Edit tools.
  PUT(Panel, Panel12, Panel2, 210, 2, 50, 700);
  // Of the three tool columns stacked at this place in Panel2, only this one is not hidden at
  // creation.
  PUT(SpeedButton, SpeedButton23, Panel12, 5, 10, 40, 48).Glyph(ToolGlyph(GlyphKind::Undo))
      .Hint("Undo last path step").OnClick(&TForm1::Undo1Click);
  PUT(SpeedButton, SpeedButton24, Panel12, 5, 60, 40, 48).Glyph(ToolGlyph(GlyphKind::DeletePath))
      .Hint("Delete present path").OnClick(&TForm1::deletelineClick);
  PUT(SpeedButton, SpeedButton25, Panel12, 5, 110, 40, 48).Glyph(ToolGlyph(GlyphKind::DeleteLayer))
      .Hint("Delete this layer").OnClick(&TForm1::DeleteareaClick);
  PUT(SpeedButton, SpeedButton26, Panel12, 5, 160, 40, 48)
      .Glyph(ToolGlyph(GlyphKind::DeleteAllLayers)).Hint("Delete all layers")
      .OnClick(&TForm1::DeleteallClick);
  PUT(SpeedButton, SpeedButton27, Panel12, 5, 210, 40, 48).Glyph(ToolGlyph(GlyphKind::ZoomIn))
      .OnClick(&TForm1::ZoomInClick);
  PUT(SpeedButton, SpeedButton28, Panel12, 5, 260, 40, 48).Glyph(ToolGlyph(GlyphKind::ZoomOut))
      .OnClick(&TForm1::ZoomOutClick);
  PUT(SpeedButton, SpeedButton31, Panel12, 5, 310, 40, 48).Glyph(ToolGlyph(GlyphKind::Preview))
      .Hint("Preview").OnClick(&TForm1::Preview1Click);
  PUT(SpeedButton, SpeedButton3, Panel12, 5, 360, 40, 48).Glyph(ToolGlyph(GlyphKind::Merge))
      .Hint("merge for print and save").OnClick(&TForm1::SpeedButton3Click);
  // The setup toggle. Its handler is named after SpeedButton2, which is itself an exit button.
  PUT(SpeedButton, SpeedButton32, Panel12, 5, 410, 40, 48).Glyph(ToolGlyph(GlyphKind::SetupToggle))
      .Hint("Return to setup colume, click again retrun back").OnClick(&TForm1::SpeedButton2Click);
  // The group it toggles lies in the setup column, so the effect can be seen only while that
  // column is shown.
  PUT(Image, Image5, Panel12, 5, 460, 40, 48).Picture(ToolPicture(GlyphKind::SpecialSetup))
      .Hint("Special setup").OnClick(&TForm1::Image4Click);
  PUT(SpeedButton, SpeedButton34, Panel12, 5, 510, 40, 48).Glyph(ToolGlyph(GlyphKind::ClosePicture))
      .Hint("Close the picture").OnClick(&TForm1::SpeedButton34Click);

  // Preview tools: the stop button alone.
  PUT(Panel, Panel13, Panel2, 210, 2, 50, 700).Hidden();
  PUT(SpeedButton, SpeedButton18, Panel13, 5, 10, 40, 52).Glyph(ToolGlyph(GlyphKind::Stop))
      .OnClick(&TForm1::SpeedButton18Click);

  // Output tools.
  PUT(Panel, Panel14, Panel2, 210, 2, 50, 700).Hidden();
  PUT(SpeedButton, SpeedButton35, Panel14, 5, 10, 40, 48).Glyph(ToolGlyph(GlyphKind::ReturnToEdit))
      .Hint("Return to edit").OnClick(&TForm1::SpeedButton35Click);
  PUT(SpeedButton, SpeedButton36, Panel14, 5, 60, 40, 48).Glyph(ToolGlyph(GlyphKind::SaveOutput))
      .Hint("Save 3D picture for output").OnClick(&TForm1::Save1Click);
  PUT(SpeedButton, SpeedButton45, Panel14, 5, 110, 40, 48).Glyph(ToolGlyph(GlyphKind::SavePath))
      .Hint("Save path with picture").OnClick(&TForm1::SpeedButton45Click);
  PUT(SpeedButton, SpeedButton37, Panel14, 5, 160, 40, 48).Glyph(ToolGlyph(GlyphKind::Print))
      .Hint("print").OnClick(&TForm1::Print1Click);
  PUT(SpeedButton, SpeedButton16, Panel14, 5, 460, 40, 48).Glyph(ToolGlyph(GlyphKind::ClosePicture))
      .Hint("Close the picture").OnClick(&TForm1::SpeedButton34Click);
  PUT(SpeedButton, SpeedButton40, Panel14, 5, 510, 40, 48).Glyph(ToolGlyph(GlyphKind::Exit))
      .OnClick(&TForm1::SpeedButton40Click);

  // ---- Picture area --------------------------------------------------------------------
  PUT(Panel, Panel3, this, 520, 0, 415, 635).Align(TAlign::alClient).NoBevel();
  PUT(ScrollBox, ScrollBox1, Panel3, 0, 0, 415, 635).Align(TAlign::alClient).Color(clBackground);
  ScrollBox1->SetBevelKind(TBevelKind::bkSoft);
  // With tracking on, the picture moves while the scroll bar is being dragged and not just when it
  // is let go.
  ScrollBox1->HorzScrollBar().SetTracking(true);
  ScrollBox1->VertScrollBar().SetTracking(true);
  PUT(Image, Image1, ScrollBox1, 0, 0, 409, 629).Align(TAlign::alClient).Stretched().Disabled()
      .OnClick(&TForm1::Image1Click).OnDblClick(&TForm1::Image1DblClick);
  Image1->OnMouseUp = Handler(this, &TForm1::Image1MouseUp);
  // Lies over Image1 with the same bounds and is transparent, so the picture shows through. At the
  // start Image1 is disabled and this overlay takes the mouse for the crop frame; opening a path
  // file swaps the two, so that clicks reach Image1 for drawing paths.
  PUT(Image, Image2, ScrollBox1, 0, 0, 409, 629).Align(TAlign::alClient).Stretched().Transparent()
      .OnDblClick(&TForm1::Image2DblClick)
      .OnMouse(&TForm1::Image2MouseDown, &TForm1::Image2MouseMove, &TForm1::Image2MouseUp);

  const ControlFont memoFont = DesignFont("MS Sans Serif", 16);
  // The six memos share one corner and all start hidden, since one step's reminder is meant to be
  // seen at a time. They are created after ScrollBox1 so that they lie above the picture.
  PUT(Memo, Memo1, Panel3, 0, 0, 750, 49).Font(memoFont).Color(clInfoBk).ReadOnly().Hidden()
      .Lines({"1. Before load in the new file, set the output size first. Size can not be change "
              "after file opened.",
              "2. 'Open new file' icon on the top. icon below is 'Open path file'",
              "          "});
  PUT(Memo, Memo2, Panel3, 0, 0, 750, 25).Font(memoFont).Color(clInfoBk).ReadOnly().Hidden()
      .Lines({"You can rotate the picture, or zoom and move the yellow frame to crop.  Press "
              "'Crop' button or double click ",
              "the image", ""});
  PUT(Memo, Memo3, Panel3, 0, 0, 750, 25).Font(memoFont).Color(clInfoBk).ReadOnly().Hidden()
      .Lines({"When path made, you can adjust depth distance and focus layer. and then press "
              "PREVIEW button"});
  PUT(Memo, Memo4, Panel3, 0, 0, 750, 25).Font(memoFont).Color(clInfoBk).ReadOnly().Hidden()
      .Lines({"Press 'stop' button to stop the movement and make next step"});
  PUT(Memo, Memo5, Panel3, 0, 0, 750, 49).Font(memoFont).Color(clInfoBk).ReadOnly().Hidden()
      .Lines({"You can return to edit or print and save, Two save Icon, upper 'save' icon is to "
              "save the 'finish picture'",
              "lower 'save' icon is to save the 'path' for future edit."});
  PUT(Memo, Memo6, Panel3, 0, 0, 750, 49).Font(memoFont).Color(clInfoBk).ReadOnly().Hidden()
      .Lines({"Click the Layers button to review the path, If every thing OK, press 'Merge' "
              "button for print and save,",
              "or select layer to edit again"});
  // The reminders lie over the top of the picture, whose corners and snap band are clicked
  // through them.
  for (int32_t step = 1; step <= 6; ++step) ReminderMemo(step)->SetMouseThrough(true);
}

#undef PUT

// Gives nullptr for a layer outside 0 to 18. Layer 19, the background, is a valid selection in
// RadioGroup1 but has no box, so a caller passing the selected layer must be ready for nullptr.
CheckBox* TForm1::LayerBox(int32_t layer) const {
  // Pointers to members name a place in the class and not a control, so one constant table serves
  // every window and always yields the member's present value.
  static CheckBox* TForm1::*const kBoxes[19] = {
      &TForm1::CheckBox1,  &TForm1::CheckBox2,  &TForm1::CheckBox3,  &TForm1::CheckBox4,
      &TForm1::CheckBox5,  &TForm1::CheckBox6,  &TForm1::CheckBox7,  &TForm1::CheckBox8,
      &TForm1::CheckBox9,  &TForm1::CheckBox10, &TForm1::CheckBox11, &TForm1::CheckBox12,
      &TForm1::CheckBox13, &TForm1::CheckBox14, &TForm1::CheckBox15, &TForm1::CheckBox16,
      &TForm1::CheckBox17, &TForm1::CheckBox18, &TForm1::CheckBox19};
  return layer >= 0 && layer < 19 ? this->*kBoxes[layer] : nullptr;
}

// Accepts one layer more than LayerBox, because the background has a marker though it has no box.
// Stored depths run the other way: opening a path file puts entry i on Marker(19 - i), so entry 0
// belongs to the background and entry 19 to "Front".
Shape* TForm1::Marker(int32_t layer) const {
  static Shape* TForm1::*const kMarkers[20] = {
      &TForm1::Shape1,  &TForm1::Shape2,  &TForm1::Shape3,  &TForm1::Shape4,  &TForm1::Shape5,
      &TForm1::Shape6,  &TForm1::Shape7,  &TForm1::Shape8,  &TForm1::Shape9,  &TForm1::Shape10,
      &TForm1::Shape11, &TForm1::Shape12, &TForm1::Shape13, &TForm1::Shape14, &TForm1::Shape15,
      &TForm1::Shape16, &TForm1::Shape17, &TForm1::Shape18, &TForm1::Shape19, &TForm1::Shape20};
  return layer >= 0 && layer < 20 ? this->*kMarkers[layer] : nullptr;
}

// Steps count from 1, so step 3 reads entry 2, which is Memo3; 0 and 7 give nullptr.
// CreateControls calls this itself in its last loop, which therefore has to stay below the
// creation of all six memos.
Memo* TForm1::ReminderMemo(int32_t step) const {
  static Memo* TForm1::*const kMemos[6] = {&TForm1::Memo1, &TForm1::Memo2, &TForm1::Memo3,
                                           &TForm1::Memo4, &TForm1::Memo5, &TForm1::Memo6};
  return step >= 1 && step <= 6 ? this->*kMemos[step - 1] : nullptr;
}
