#pragma once
// File dialogs and the print-setup dialog. Filters are written as the program's form
// resources give them: "Text|*.ext|Text|*.a;*.b". The default extension may be given as
// "bmp", ".bmp" or "*.bmp"; it is added to a chosen name that has no extension. The name
// confirmed last is proposed again at the next Execute; a cancel returns false and changes
// no name. Save dialogs do not ask before an existing file is replaced. With a test seam
// installed (test_seam.h) the seam answers instead of a dialog.
#include <string>

#include "platform/forms/component.h"
#include "platform/forms/test_seam.h"

class OpenDialog : public Component {
 public:
  explicit OpenDialog(Component* owner = nullptr)
      : OpenDialog(owner, FileDialogKind::Open) {}

  const std::string& Filter() const { return filter_; }
  void SetFilter(std::string filter) { filter_ = std::move(filter); }
  const std::string& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(std::string ext) { defaultExt_ = std::move(ext); }
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string name) { fileName_ = std::move(name); }
  const std::string& InitialDir() const { return initialDir_; }
  void SetInitialDir(std::string dir) { initialDir_ = std::move(dir); }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // Shows the dialog (modal); true when the user confirmed a name, which FileName holds.
  bool Execute();

 protected:
  OpenDialog(Component* owner, FileDialogKind kind) : Component(owner), kind_(kind) {}

 private:
  FileDialogKind kind_;
  std::string filter_;
  std::string defaultExt_;
  std::string fileName_;
  std::string initialDir_;
  std::string title_;
};

// An open dialog with a preview of the picture under the cursor.
class OpenPictureDialog : public OpenDialog {
 public:
  explicit OpenPictureDialog(Component* owner = nullptr)
      : OpenDialog(owner, FileDialogKind::OpenPicture) {}
};

class SaveDialog : public OpenDialog {
 public:
  explicit SaveDialog(Component* owner = nullptr) : OpenDialog(owner, FileDialogKind::Save) {}

 protected:
  SaveDialog(Component* owner, FileDialogKind kind) : OpenDialog(owner, kind) {}
};

// A save dialog with a preview of the picture under the cursor.
class SavePictureDialog : public SaveDialog {
 public:
  explicit SavePictureDialog(Component* owner = nullptr)
      : SaveDialog(owner, FileDialogKind::SavePicture) {}
};

// The print-setup dialog of the platform's printer object (printer.h): the printer, paper
// and orientation chosen apply to the printer object.
class PrinterSetupDialog : public Component {
 public:
  explicit PrinterSetupDialog(Component* owner = nullptr) : Component(owner) {}
  // True when the user confirmed.
  bool Execute();
};

// The default extension without "*." ("bmp"), or empty.
std::string CleanDefaultExt(const std::string& ext);
// The name with ".ext" added when its last part has no extension.
std::string WithDefaultExt(const std::string& name, const std::string& ext);
// The filter in Qt's form, one "Text (patterns)" entry per pair.
std::string QtNameFilters(const std::string& filter, char separator = '\n');
