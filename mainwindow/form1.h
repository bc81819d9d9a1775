#pragma once
// The main window. Its controls and their handler bindings come from the form resource
// (form1_resource.cpp); the handlers are defined in the folders of the code that owns them:
// the set-up column, working states, side windows, start and exit here, the picture and
// crop in picture/, paths and layers in layers/, preview and merge in render/, saving and
// printing in output/. All working data lives in Work() (working_state.h), not here.
#include <cstdint>

#include "common/fixed4.h"
#include "mainwindow/web_link.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/extra_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_controls.h"
#include "platform/forms/timer.h"

class TForm1 : public Form {
 public:
  explicit TForm1(Component* owner);
  ~TForm1() override;

  // The layer box of layer 0..18 (CheckBox1..CheckBox19) and the depth marker of layer
  // 0..19 (Shape1..Shape20).
  CheckBox* LayerBox(int32_t layer) const;
  Shape* Marker(int32_t layer) const;
  // The reminder memo of step 1..6 (Memo1..Memo6).
  Memo* ReminderMemo(int32_t step) const;

  // ---- Controls, in the order of the form resource ----
  MainMenu* MainMenu1;
  MenuItem *File1, *N5, *Open1, *N6, *Save1, *Print1, *Exit1;
  MenuItem *Path1, *Undo1, *deleteline, *Deletearea, *Deleteall;
  MenuItem *View1, *ZoomIn, *ZoomOut;
  MenuItem *Effect1, *Preview1;
  MenuItem *Help1, *HelpTopics1;
  Timer* Timer1;
  OpenPictureDialog* OpenPictureDialog1;
  OpenDialog* OpenDialog1;
  SaveDialog* SaveDialog1;
  SavePictureDialog* SavePictureDialog1;
  PrinterSetupDialog* PrinterSetupDialog1;

  // Help buttons that the columns cover, the hidden help button beyond the client area and
  // the hidden outline-redraw button.
  SpeedButton *SpeedButton22, *SpeedButton39;
  BitBtn* BitBtn22;
  Button* Button2;

  StatusBar* StatusBar1;

  // Setup column.
  Panel* Panel1;
  Image* Image3;
  GroupBox* GroupBox1;
  RadioButton *RadioButton1, *RadioButton2;
  Label *Label1, *Label2;
  Edit *Edit6, *Edit7, *Edit3, *Edit4;
  GroupBox* GroupBox2;
  Label *Label3, *Label4;
  ComboBox* ComboBox2;
  Edit *Edit8, *Edit2;
  SpeedButton *SpeedButton4, *SpeedButton6;
  GroupBox* GroupBox3;
  ComboBox* ComboBox1;
  Label *Label5, *Label6;
  StaticText *StaticText2, *StaticText1;
  GroupBox* GroupBox5;
  TrackBar* TrackBar2;
  Label* Label7;
  GroupBox* GroupBox4;
  ScrollBar* ScrollBar1;
  Panel* Panel4;
  Edit* Edit5;
  Label *Label8, *Label10, *Label11, *Label12, *Label13;
  GroupBox* GroupBox7;
  CheckBox *CheckBox21, *CheckBox23, *CheckBox24, *CheckBox20;
  Edit* Edit9;
  Label* Label9;
  Panel* Panel10;
  SpeedButton *SpeedButton5, *SpeedButton44;
  Image *Image7, *Image4;
  SpeedButton *SpeedButton19, *SpeedButton20;
  Panel* Panel11;
  SpeedButton *SpeedButton46, *SpeedButton47, *SpeedButton15, *SpeedButton17, *SpeedButton42;
  Image* Image6;
  SpeedButton *SpeedButton50, *SpeedButton2, *SpeedButton21;

  // Layer column.
  Panel* Panel2;
  RadioGroup* RadioGroup1;
  Panel* Panel15;
  Panel* Panel5;
  CheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7,
      *CheckBox8, *CheckBox9, *CheckBox10, *CheckBox11, *CheckBox12, *CheckBox13, *CheckBox14,
      *CheckBox15, *CheckBox16, *CheckBox17, *CheckBox18, *CheckBox19;
  Panel* Panel6;
  TrackBar* TrackBar3;
  Shape* Shape21;
  Shape *Shape1, *Shape2, *Shape3, *Shape4, *Shape5, *Shape6, *Shape7, *Shape8, *Shape9,
      *Shape10, *Shape11, *Shape12, *Shape13, *Shape14, *Shape15, *Shape16, *Shape17,
      *Shape18, *Shape19, *Shape20;
  Panel* Panel8;
  GroupBox* GroupBox6;
  RadioButton *RadioButton3, *RadioButton4, *RadioButton6, *RadioButton8, *RadioButton7,
      *RadioButton5;
  ProgressBar* ProgressBar1;
  Panel* Panel12;
  SpeedButton *SpeedButton23, *SpeedButton24, *SpeedButton25, *SpeedButton26, *SpeedButton27,
      *SpeedButton28, *SpeedButton31, *SpeedButton3, *SpeedButton32;
  Image* Image5;
  SpeedButton* SpeedButton34;
  Panel* Panel13;
  SpeedButton* SpeedButton18;
  Panel* Panel14;
  SpeedButton *SpeedButton35, *SpeedButton36, *SpeedButton45, *SpeedButton37, *SpeedButton16,
      *SpeedButton40;

  // Picture area.
  Panel* Panel3;
  ScrollBox* ScrollBox1;
  Image *Image1, *Image2;
  Memo *Memo1, *Memo2, *Memo3, *Memo4, *Memo5, *Memo6;

  // ---- Start and exit (mainwindow/form1_start.cpp) ----
  void FormCreate(Component* Sender);
  void FormClose(Component* Sender, TCloseAction& Action);

  // ---- Lens presets and output geometry (mainwindow/form1_setup.cpp) ----
  void ComboBox2Change(Component* Sender);
  void Edit8Change(Component* Sender);
  void Edit2Change(Component* Sender);
  void TrackBar2Change(Component* Sender);
  void Edit6Change(Component* Sender);
  void Edit7Change(Component* Sender);
  void RadioButton1Click(Component* Sender);
  void RadioButton2Click(Component* Sender);
  void ComboBox1Change(Component* Sender);
  void SpeedButton6Click(Component* Sender);

  // ---- Depth strength, focus layer, special options (mainwindow/form1_depth.cpp) ----
  void Edit5Change(Component* Sender);
  void ScrollBar1Change(Component* Sender);
  void TrackBar3Change(Component* Sender);
  void Image4Click(Component* Sender);
  void CheckBox20Click(Component* Sender);
  void Edit9Change(Component* Sender);

  // ---- Working states, reminders, exit (mainwindow/form1_states.cpp) ----
  // The layouts of the columns. Start, Crop, Edit, Preview and Output are the working
  // states: each shows its tool column, and Start and Edit also put the setup column or the
  // layer column in place. EditTools is the return to edit, which brings back the Edit tools
  // and leaves the setup and layer columns as the user has them; Merging is the merge's
  // layer column without commands while it runs. SetupShown and SetupHidden are the two
  // ways of the setup toggle, which leaves the state as it is.
  enum class State { Start, Crop, Edit, EditTools, Preview, Merging, Output, SetupShown, SetupHidden };
  // The only code that shows or hides the columns Panel1, Panel2, the tool columns
  // Panel10..Panel14 and the stop button; every other control of a state switch is left to
  // the handler that makes it, in its own order.
  void ShowColumns(State state);
  void SetReminderStep(int32_t n);
  void CheckBox21Click(Component* Sender);
  void SpeedButton34Click(Component* Sender);
  void SpeedButton18Click(Component* Sender);
  void SpeedButton35Click(Component* Sender);
  void SpeedButton2Click(Component* Sender);
  void SpeedButton40Click(Component* Sender);
  void Exit1Click(Component* Sender);

  // ---- Help, picture and pitch-test windows, web link, timer (mainwindow/form1_side.cpp) ----
  void HelpTopics1Click(Component* Sender);
  void SpeedButton20Click(Component* Sender);
  void Image3Click(Component* Sender);
  void Image7Click(Component* Sender);
  void Label9Click(Component* Sender);
  void httpvistaluxClick(Component* Sender);
  void Timer1Timer(Component* Sender);

  // ---- Picture, crop frame, crop, rotation, zoom (picture/) ----
  void Open1Click(Component* Sender);
  void SpeedButton12Click(Component* Sender);
  void SpeedButton11Click(Component* Sender);
  void Image2MouseDown(Component* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                       int32_t Y);
  void Image2MouseMove(Component* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void Image2MouseUp(Component* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                     int32_t Y);
  void Image2DblClick(Component* Sender);
  void SpeedButton42Click(Component* Sender);
  void SpeedButton46Click(Component* Sender);
  void SpeedButton47Click(Component* Sender);
  void ZoomInClick(Component* Sender);
  void ZoomOutClick(Component* Sender);
  void Button5Click(Component* Sender);
  void FitCropFrame();
  void DrawCropFrame();

  // ---- Paths, layers, depth markers, path file (layers/) ----
  void Image1Click(Component* Sender);
  void Image1MouseUp(Component* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                     int32_t Y);
  void Image1DblClick(Component* Sender);
  void Undo1Click(Component* Sender);
  void deletelineClick(Component* Sender);
  void Button2Click(Component* Sender);
  void RadioButton3Click(Component* Sender);
  void RadioButton4Click(Component* Sender);
  void RadioButton5Click(Component* Sender);
  void RadioButton6Click(Component* Sender);
  void RadioButton7Click(Component* Sender);
  void RadioButton8Click(Component* Sender);
  void RadioGroup1Click(Component* Sender);
  void DeleteareaClick(Component* Sender);
  void DeleteallClick(Component* Sender);
  void Shape1MouseDown(Component* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                       int32_t Y);
  void Shape1MouseMove(Component* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void Shape1MouseUp(Component* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                     int32_t Y);
  void SpeedButton44Click(Component* Sender);
  void SpeedButton45Click(Component* Sender);
  // The layer refresh, then "Front" selected and the boxes CheckBox2..CheckBox19 unticked,
  // with the state that a refresh after each of these changes would leave. The refresh runs
  // once more at the end, and only when one of them changed something (the crop, "Delete
  // all layers").
  void RefreshWithFrontLayerAlone();

  // ---- Preview, merge, margin trim, view files (render/) ----
  void Preview1Click(Component* Sender);
  void SpeedButton3Click(Component* Sender);
  void Button4Click(Component* Sender);
  void Button7Click(Component* Sender);

  // ---- Saving and printing the output (output/) ----
  void Save1Click(Component* Sender);
  void Print1Click(Component* Sender);

 private:
  void CreateControls();
  // The start-up steps that make the Start state; run again when a settings step failed.
  void EnsureStartState();
  void PlaceReminderMemos();
  void ResetPathDrawing();
  void PlaceToolColumns();
  // The read-outs from Edit2, TrackBar2 and ViewCount, the views box read first or not.
  void ShowOutputGeometry(bool readViewsBox);
  // One size editor: Edit6 with Edit3 (the width) or Edit7 with Edit4 (the height).
  void SizeEditChange(Edit* edit, Edit* inchBox, Fixed4& temp, bool width);
  void LockPresetSelector();
  void UnlockPresetSelector();
};

// The program's main window, set while it exists.
extern TForm1* Form1;
