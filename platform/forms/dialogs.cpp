#include "platform/forms/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/printer.h"
#include "platform/forms/qt_convert.h"
#include "platform/rtl/drive.h"

namespace {

// Without an active window the main form serves, but only while visible; otherwise null leaves the
// dialog without a parent.
QWidget* DialogParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  Form* main = Application::MainForm();
  return main && main->Visible() ? main->Widget() : nullptr;
}

// A label beside the file list that shows the picture under the cursor, scaled down.
void AddPreview(QFileDialog& dialog) {
  // Only Qt's own dialog has this grid. With any other layout the dialog simply runs without a
  // preview.
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  auto* preview = new QLabel(&dialog);
  preview->setFixedSize(200, 200);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  // The label is the context object, so the connection ends with it; the dialog owns the label.
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    QImageReader reader(path);
    const QSize size = reader.size();
    // Folders and files that are no readable picture give an invalid size and empty the label.
    if (!size.isValid()) {
      preview->clear();
      return;
    }
    // Set before read(), so the image arrives already fitted: 800x400 becomes 200x100.
    reader.setScaledSize(size.scaled(preview->size(), Qt::KeepAspectRatio));
    preview->setPixmap(QPixmap::fromImage(reader.read()));
  });
}

}  // namespace

std::string CleanDefaultExt(const std::string& ext) {
  // "*.bmp" skips two characters and gives "bmp"; "*.*" gives an empty string.
  size_t start = 0;
  while (start < ext.size() && (ext[start] == '*' || ext[start] == '.')) ++start;
  return ext.substr(start);
}

std::string WithDefaultExt(const std::string& name, const std::string& ext) {
  if (name.empty() || ext.empty()) return name;
  const size_t slash = name.find_last_of("/\\");
  const size_t dot = name.find_last_of('.');
  // A dot counts only after the last slash: "a.b/pic" still gets the extension, "a/pic.x" keeps
  // its own.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return name;
  return name + "." + ext;
}

std::string QtNameFilters(const std::string& filter, char separator) {
  std::string out;
  size_t pos = 0;
  while (pos < filter.size()) {
    const size_t bar = filter.find('|', pos);
    // A trailing text without a pattern part is dropped.
    if (bar == std::string::npos) break;
    std::string text = filter.substr(pos, bar - pos);
    const size_t end = filter.find('|', bar + 1);
    std::string patterns =
        filter.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
    for (char& c : patterns)
      if (c == ';') c = ' ';
    // Qt reads the patterns from the last parenthesised part of the text: a text that
    // already ends with its patterns in parentheses ("Bitmaps (*.bmp)") gets them in Qt's
    // form in their place, any other text gets them appended.
    const size_t open = text.rfind('(');
    if (!text.empty() && text.back() == ')' && open != std::string::npos)
      text = text.substr(0, open) + "(" + patterns + ")";
    else
      text += " (" + patterns + ")";
    if (!out.empty()) out += separator;
    out += text;
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

bool OpenDialog::Execute() {
  const std::string ext = CleanDefaultExt(defaultExt_);
  std::optional<std::string> answer;
  if (TestSeam* seam = CurrentTestSeam()) {
    FileDialogRequest request{kind_, title_, filter_, ext, fileName_, initialDir_};
    answer = seam->FileDialog(request);
  } else {
    const bool save = kind_ == FileDialogKind::Save || kind_ == FileDialogKind::SavePicture;
    const bool picture = kind_ == FileDialogKind::OpenPicture || kind_ == FileDialogKind::SavePicture;
    QFileDialog dialog(DialogParent(), ToQ(title_));
    // The preview needs the layout of Qt's own dialog, which a native one does not offer.
    dialog.setOption(QFileDialog::DontUseNativeDialog, picture);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QString filters = ToQ(QtNameFilters(filter_));
    if (!filters.isEmpty()) dialog.setNameFilters(filters.split(QChar('\n')));
    if (!ext.empty()) dialog.setDefaultSuffix(ToQ(ext));
    if (!fileName_.empty()) {
      // A remembered or preset name decides the folder; initialDir_ counts only while there is no
      // name.
      const QFileInfo proposed(ToQ(HostPath(fileName_)));
      dialog.setDirectory(proposed.absolutePath());
      dialog.selectFile(proposed.fileName());
    } else if (!initialDir_.empty()) {
      dialog.setDirectory(ToQ(HostPath(initialDir_)));
    }
    if (picture) AddPreview(dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      answer = FromQ(dialog.selectedFiles().front());
  }
  // Returning before the assignment keeps the earlier name after a cancel.
  if (!answer) return false;
  fileName_ = WithDefaultExt(*answer, ext);
  return true;
}

bool PrinterSetupDialog::Execute() {
  if (TestSeam* seam = CurrentTestSeam()) return seam->PrinterSetup();
  // The dialog edits the shared QPrinter itself, so nothing has to be copied back after it closes.
  QPrintDialog dialog(Printer::Instance().QtPrinter(), DialogParent());
  dialog.setWindowTitle(QObject::tr("Print Setup"));
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  return dialog.exec() == QDialog::Accepted;
}
