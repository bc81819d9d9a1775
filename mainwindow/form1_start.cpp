// The main window's two ends: its creation, which prepares the folders, the settings and
// presets, the read-outs, the path layers and the Start state, and its close, which writes
// the general settings file and removes the temporary view files.
#include <string>

#include "common/defaults.h"
#include "common/fixed4.h"
#include "common/path_names.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_support.h"
#include "mainwindow/working_state.h"
#include "platform/forms/shell.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/file_system.h"
#include "settings/output_geometry.h"
#include "settings/settings_files.h"

namespace {

std::string DataFolder() { return DataFolderPath(Work().WorkFolder); }

}  // namespace

void TForm1::FormCreate(Component*) {
  WorkingState& w = Work();
  // The restart after a zoom starts this file: the shell starts the running executable for it.
  SetOwnProgramFile(kProgramFile);
  try {
    // The data folder's name and the depth strength of a fresh start.
    w.WorkFolder = std::string(kWorkFolder);
    w.DepthStrength = kDefaultDepthStrength;

    // The data folder and the exchange folder.
    if (!DirectoryExists(DataFolder())) CreateDir(DataFolder());
    if (!DirectoryExists(kExchangeFolder)) CreateDir(kExchangeFolder);

    // Exchange views left by the last run.
    for (int n = 1; n <= 15; ++n) DeleteFile(ExchangeViewFileName(n));

    // General settings; a first run writes them and reads nothing.
    GeneralSettings settings;
    int32_t slot = 0;
    if (!LoadGeneralSettingsAtStart(settings)) {
      ComboBox1->SetText("7");
    } else {
      slot = settings.Slot;
      ComboBox2->SetItemIndex(settings.Slot);
      w.ViewCount = UsableViewCount(settings.Views);
      ComboBox1->SetText(IntToStr(w.ViewCount));
      w.RemindersOff = settings.RemindersOff;
      w.SavedDepth = settings.SavedDepth;
      StaticText1->SetCaption(FloatToStr(
          static_cast<long double>(RoundHalfEven(StrToFloat(Edit2->Text()) * w.ViewCount * 10000.0L)) /
          10000.0L));
      Edit5->SetText(FixedText(w.SavedDepth));
      const Fixed4 depth = Fixed4::FromReal(StrToFloat(Edit5->Text()));
      ScrollBar1->SetPosition(static_cast<int32_t>(RoundHalfEven(depth.raw * 10.0L / 10000.0L)));
    }

    // The reminder texts at their place.
    PlaceReminderMemos();

    // Presets: the built-in ones when pitch.ini is missing, then the files read back.
    if (LoadPresetFilesAtStart(w)) {
      Edit3->SetText(FixedText(w.PresetWidth[0]));
      Edit4->SetText(FixedText(w.PresetHeight[0]));
    }

    // The stored preset slot's name, LPI, size and adjustment into the set-up boxes.
    if (IsPresetSlot(slot)) {
      Edit8->SetText(w.PresetName[slot]);
      Edit2->SetText(FixedText(w.PresetLpi[slot]));
      Edit3->SetText(FixedText(w.PresetWidth[slot]));
      Edit4->SetText(FixedText(w.PresetHeight[slot]));
      TrackBar2->SetPosition(w.PresetAdjust[slot]);
    }

    // The output resolution of the views and LPI now shown.
    ShowOutputGeometry(true);

    // Empty path layers, no path being drawn, and the Start columns.
    ResetPathDrawing();
    ShowColumns(State::Start);

    // The editable size boxes in inches; their handlers lock the selector.
    if (RadioButton1->Checked()) {
      Edit6->SetText(Edit3->Text());
      Edit7->SetText(Edit4->Text());
    }

    // The first reminder, the tool columns at their place, and the preset selector free
    // for the user's picks.
    SetReminderStep(1);
    PlaceToolColumns();
    UnlockPresetSelector();
  } catch (...) {
    // A settings step failed: its message is shown once the handler has ended. The window
    // still opens, and it has to be usable then: the path layers, the Start state and its
    // reminder are made all the same. The set-up the later steps would have shown is not.
    EnsureStartState();
    throw;
  }
}

void TForm1::EnsureStartState() {
  PlaceReminderMemos();
  ResetPathDrawing();
  ShowColumns(State::Start);
  SetReminderStep(1);
  PlaceToolColumns();
  UnlockPresetSelector();
}

void TForm1::PlaceReminderMemos() {
  for (int step = 1; step <= 6; ++step) ReminderMemo(step)->SetLeft(0);
  for (int step = 1; step <= 6; ++step) ReminderMemo(step)->SetTop(0);
}

void TForm1::ResetPathDrawing() {
  WorkingState& w = Work();
  w.PathClickArmed = false;
  w.MarkerDragging = false;
  w.CurrentPathCount = 0;
  w.CurrentLayer = 0;
  w.LayerPaths.assign(kPathLayerCount, Tlayer{});
}

void TForm1::PlaceToolColumns() {
  Panel* columns[5] = {Panel10, Panel11, Panel12, Panel13, Panel14};
  for (Panel* column : columns) column->SetLeft(210);
  for (Panel* column : columns) column->SetTop(2);
}

void TForm1::FormClose(Component* Sender, TCloseAction& Action) {
  WorkingState& w = Work();
  // The setup column is toggled between shown and hidden, as its button does.
  SpeedButton2Click(Sender);

  // Every value is converted before the file is opened, so a text that is not a number
  // stops the close with nothing written.
  ExitSettings exit;
  exit.Slot = ComboBox2->ItemIndex();
  exit.Width = Fixed4::FromReal(StrToFloat(Edit3->Text()));
  exit.Height = Fixed4::FromReal(StrToFloat(Edit4->Text()));
  w.ViewCount = UsableViewCount(StrToInt(ComboBox1->Text()));
  exit.Views = w.ViewCount;
  exit.Adjust = TrackBar2->Position();
  w.SavedDepth = Fixed4::FromReal(StrToFloat(Edit5->Text()));
  exit.Depth = w.SavedDepth;
  if (!CheckBox21->Checked()) w.RemindersOff = 1;
  exit.RemindersOff = w.RemindersOff;

  WriteGeneralSettings(exit);

  // The view files of the data folder.
  for (int n = 1; n <= w.ViewCount; ++n) {
    DeleteFile(ResampledViewFileName(w.WorkFolder, n));
    DeleteFile(DataViewFileName(w.WorkFolder, n));
  }

  // The exchange copies; with the stereo-glass option the two outermost views stay for
  // the outside viewer until the next start.
  const bool keepOutermost = CheckBox24->Checked();
  for (int n = keepOutermost ? 2 : 1; n <= (keepOutermost ? w.ViewCount - 1 : w.ViewCount); ++n)
    DeleteFile(ExchangeViewFileName(n));

  // The window and the program end.
  Action = TCloseAction::caFree;
}
