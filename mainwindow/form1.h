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

  // ---- Handlers, each with its command and the controls bound to it ----

  // ---- Start and exit (mainwindow/form1_start.cpp) ----
  // The start-up: the window's creation (OnCreate).
  void FormCreate(Component* Sender);
  // The shut-down: closing the window (OnClose); writes the general settings file.
  void FormClose(Component* Sender, TCloseAction& Action);

  // ---- Lens presets and output geometry (mainwindow/form1_setup.cpp) ----
  // The lens preset choice: the preset selector ComboBox2 "Item".
  void ComboBox2Change(Component* Sender);
  // The preset's name: the name box Edit8.
  void Edit8Change(Component* Sender);
  // The preset's LPI: the LPI box Edit2.
  void Edit2Change(Component* Sender);
  // The printer error adjustment: TrackBar2 "Error Adjustment".
  void TrackBar2Change(Component* Sender);
  // The output width: the size editor Edit6.
  void Edit6Change(Component* Sender);
  // The output height: the size editor Edit7.
  void Edit7Change(Component* Sender);
  // The size in inches: RadioButton1 "INCH".
  void RadioButton1Click(Component* Sender);
  // The size in centimetres: RadioButton2 "CM".
  void RadioButton2Click(Component* Sender);
  // The number of camera views: the views box ComboBox1 "Camera View".
  void ComboBox1Change(Component* Sender);
  // Unlocking the preset selector: SpeedButton6 "Unlock Output size".
  void SpeedButton6Click(Component* Sender);

  // ---- Depth strength, focus layer, special options (mainwindow/form1_depth.cpp) ----
  // The depth strength typed: the depth box Edit5.
  void Edit5Change(Component* Sender);
  // The depth strength slid: ScrollBar1 "Depth ajustment".
  void ScrollBar1Change(Component* Sender);
  // The focus layer: the focus track bar TrackBar3.
  void TrackBar3Change(Component* Sender);
  // Showing or hiding "Special setup": Image4, Image5 and Image6 of the tool columns.
  void Image4Click(Component* Sender);
  // The memo on the print: CheckBox20 "Memo add on print".
  void CheckBox20Click(Component* Sender);
  // The memo's text: the memo box Edit9.
  void Edit9Change(Component* Sender);

  // ---- Working states, reminders, exit (mainwindow/form1_states.cpp) ----
  // The layouts of the columns. Start, Crop, Edit, Preview and Output are the working
  // states: each shows its tool column, and Start and Edit also put the setup column or the
  // layer column in place. EditTools is the return to edit, which brings back the Edit tools
  // and leaves the setup and layer columns as the user has them; Merging is the merge's
  // layer column without commands while it runs. SetupShown and SetupHidden are the two
  // ways of the setup toggle, which leaves the state as it is.
  enum class State {
    Start, Crop, Edit, EditTools, Preview, Merging, Output, SetupShown, SetupHidden
  };
  // The only code that shows or hides the columns Panel1, Panel2, the tool columns
  // Panel10..Panel14 and the stop button; every other control of a state switch is left to
  // the handler that makes it, in its own order.
  void ShowColumns(State state);
  // Shows the reminder memo of step 1..6 (no control).
  void SetReminderStep(int32_t n);
  // The reminder switch: CheckBox21 "Reminder".
  void CheckBox21Click(Component* Sender);
  // "Close the picture": SpeedButton50 (Crop tools), SpeedButton34 (Edit tools) and
  // SpeedButton16 (Output tools).
  void SpeedButton34Click(Component* Sender);
  // Stop: the stop button SpeedButton18 of the Preview column.
  void SpeedButton18Click(Component* Sender);
  // "Return to edit": SpeedButton35 of the Output tools; also run by the stop.
  void SpeedButton35Click(Component* Sender);
  // The setup toggle: SpeedButton32 of the Edit tools; also run by the shut-down.
  void SpeedButton2Click(Component* Sender);
  // Exit: SpeedButton19 (Start tools), SpeedButton2 (Crop tools), SpeedButton40 (Output tools).
  void SpeedButton40Click(Component* Sender);
  // Exit: the menu item Exit1, Ctrl+Q.
  void Exit1Click(Component* Sender);

  // ---- Help, picture and pitch-test windows, web link, timer (mainwindow/form1_side.cpp) ----
  // The help window: the menu item HelpTopics1 (F1) and BitBtn22 "Help".
  void HelpTopics1Click(Component* Sender);
  // The help window: SpeedButton20 (Start tools), SpeedButton21 (Crop tools), SpeedButton22
  // and SpeedButton39.
  void SpeedButton20Click(Component* Sender);
  // The picture window: the logo picture Image3.
  void Image3Click(Component* Sender);
  // The pitch-test window: Image7 of the Start tools.
  void Image7Click(Component* Sender);
  // The web link: the link label Label9.
  void Label9Click(Component* Sender);
  // Starts the browser with the web address (no control; Label9Click and the splash).
  void httpvistaluxClick(Component* Sender);
  // The end of a frame wait: Timer1.
  void Timer1Timer(Component* Sender);

  // ---- Picture, crop frame, crop, rotation, zoom (picture/) ----
  // Opening a picture: SpeedButton5 "Open picture file " and the menu item N5, Ctrl+O.
  void Open1Click(Component* Sender);
  // Shrinking the crop frame: SpeedButton15 "Crop frame shrink".
  void SpeedButton12Click(Component* Sender);
  // Enlarging the crop frame: SpeedButton17 "Crop frame enlarge".
  void SpeedButton11Click(Component* Sender);
  // Dragging the crop frame: the overlay Image2.
  void Image2MouseDown(Component* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                       int32_t Y);
  void Image2MouseMove(Component* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void Image2MouseUp(Component* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                     int32_t Y);
  // The crop by a double-click on the overlay Image2.
  void Image2DblClick(Component* Sender);
  // The crop: SpeedButton42 "Crop the picture".
  void SpeedButton42Click(Component* Sender);
  // The clockwise turn: SpeedButton46 "Rotate the picture".
  void SpeedButton46Click(Component* Sender);
  // The anticlockwise turn: SpeedButton47 "Rotate the picture".
  void SpeedButton47Click(Component* Sender);
  // Zoom in: SpeedButton27 of the Edit tools and the menu item ZoomIn, F3.
  void ZoomInClick(Component* Sender);
  // Zoom out: SpeedButton28 of the Edit tools and the menu item ZoomOut, F4.
  void ZoomOutClick(Component* Sender);
  // The display mapping made again (no control; run by the zoom).
  void Button5Click(Component* Sender);
  void FitCropFrame();
  void DrawCropFrame();

  // ---- Paths, layers, depth markers, path file (layers/) ----
  // Arming the next path point: a click on the picture Image1.
  void Image1Click(Component* Sender);
  // A path point: a button released over Image1.
  void Image1MouseUp(Component* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                     int32_t Y);
  // Closing the path into the current layer: a double-click on Image1.
  void Image1DblClick(Component* Sender);
  // Undo the last path point: SpeedButton23 "Undo last path step" and the menu item Undo1,
  // Ctrl+Z.
  void Undo1Click(Component* Sender);
  // Deleting the layer's last path: SpeedButton24 "Delete present path" and the menu item
  // deleteline.
  void deletelineClick(Component* Sender);
  // Redrawing the outlines of the shown layers: the hidden Button2.
  void Button2Click(Component* Sender);
  // The colour pens of "Color Pen": RadioButton3 red, RadioButton4 green, RadioButton5
  // yellow, RadioButton6 blue, RadioButton7 fuchsia, RadioButton8 aqua.
  void RadioButton3Click(Component* Sender);
  void RadioButton4Click(Component* Sender);
  void RadioButton5Click(Component* Sender);
  void RadioButton6Click(Component* Sender);
  void RadioButton7Click(Component* Sender);
  void RadioButton8Click(Component* Sender);
  // The layer refresh: the layer selector RadioGroup1 and the layer boxes
  // CheckBox1..CheckBox19.
  void RadioGroup1Click(Component* Sender);
  // Deleting the current layer's paths: SpeedButton25 "Delete this layer" and the menu item
  // Deletearea.
  void DeleteareaClick(Component* Sender);
  // Deleting all layers: SpeedButton26 and the menu item Deleteall.
  void DeleteallClick(Component* Sender);
  // Dragging a depth marker: the markers Shape1..Shape20.
  void Shape1MouseDown(Component* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                       int32_t Y);
  void Shape1MouseMove(Component* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void Shape1MouseUp(Component* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                     int32_t Y);
  // Opening a path file: SpeedButton44 "Open Path file" of the Start tools.
  void SpeedButton44Click(Component* Sender);
  // Saving the path file: SpeedButton45 "Save path with picture" of the Output tools.
  void SpeedButton45Click(Component* Sender);
  // The layer refresh, then "Front" selected and the boxes CheckBox2..CheckBox19 unticked,
  // with the state that a refresh after each of these changes would leave. The refresh runs
  // once more at the end, and only when one of them changed something (no control; run by
  // the crop and "Delete all layers").
  void RefreshWithFrontLayerAlone();
  // The layer boxes CheckBox1..CheckBox<count> ticked and the others unticked, in this
  // order, without the layer refresh their clicks would run: the caller refreshes once
  // afterwards (no control; run by opening a path file).
  void TickFirstLayerBoxes(int32_t count);

  // ---- Preview, merge, margin trim, view files (render/) ----
  // The preview: SpeedButton31 "Preview" and the menu item Preview1, F9.
  void Preview1Click(Component* Sender);
  // The merge: SpeedButton3 "merge for print and save".
  void SpeedButton3Click(Component* Sender);
  // The margin trim of the views (no control).
  void Button4Click(Component* Sender);
  // Writing the view files (no control).
  void Button7Click(Component* Sender);

  // ---- Saving and printing the output (output/) ----
  // Saving the output picture: SpeedButton36 "Save 3D picture for output".
  void Save1Click(Component* Sender);
  // Printing: SpeedButton37 "print" and the menu item Print1, Ctrl+P; opens the page preview.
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
