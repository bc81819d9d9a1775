#include "pitchtest/form6.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/forms/application.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"

TForm6* Form6 = nullptr;
PitchPatternState PitchPattern;

namespace {

// The lens pitch in ten-thousandths. A value too large for them fails as the rounding of
// an out-of-range real does, instead of wrapping into some other pitch.
Fixed4 LensPitchOf(const std::string& text) {
  const long double lpi = StrToFloat(text);
  if (!(std::fabs(lpi) < 9.2e14L)) throw EInvalidOp();
  return Fixed4::FromReal(lpi);
}

}  // namespace

TForm6::TForm6(Component* owner) : Form(owner) { CreateControls(); }

TForm6::~TForm6() {
  if (Form6 == this) Form6 = nullptr;
}

void TForm6::ComboBox1Change(Component*) {
  static const char* const kSizes[][2] = {
      {"21", "29"}, {"29", "42"}, {"23", "25"}, {"58", "42"}, {"84", "58"}};
  const int32_t index = ComboBox1->ItemIndex();
  // "Other" and typed sizes that match no item leave the boxes for the user to fill.
  if (index < 0 || index >= int32_t(std::size(kSizes))) return;
  Edit4->SetText(kSizes[index][0]);
  Edit5->SetText(kSizes[index][1]);
}

void TForm6::Button5Click(Component*) {
  const int32_t widthCm = StrToInt(Edit4->Text());
  const int32_t heightCm = StrToInt(Edit5->Text());
  Screen::SetCursor(TCursor::crHourGlass);
  try {
    const int32_t dpi = StrToInt(ComboBox2->Text());
    const Fixed4 lensPitch = LensPitchOf(Edit1->Text());
    const int32_t rows = StrToInt(Edit2->Text());
    const int32_t step = StrToInt(Edit3->Text());
    // The render records the resolution together with the finished pattern, so a failed
    // request never lets the previous pattern be saved with the new resolution.
    RenderPitchPattern(PitchPattern, dpi, widthCm, heightCm, lensPitch, step, rows);
    Image1->SetPicture(PitchPreview(*PitchPattern.PatternPicture, PitchPattern.PatternDpi));
  } catch (const std::exception& e) {
    // The message first, then the normal cursor: an hourglass left up after a failure
    // makes the window look hung until the next render.
    Application::ShowException(e);
  }
  Screen::SetCursor(TCursor::crDefault);
}

void TForm6::Button1Click(Component*) {
  // Without a pattern there is nothing to save; asking for a name first would end in a
  // save that silently writes nothing.
  if (!PitchPattern.PatternPicture) {
    Application::MessageBox("There is no pattern to save yet. Press \"Render\" first.");
    return;
  }
  if (!SavePictureDialog1->Execute()) return;
  PitchPattern.PatternFileName = SavePictureDialog1->FileName();
  if (PitchPattern.PatternFileName.empty()) return;
  SavePitchPattern(PitchPattern, PitchPattern.PatternFileName);
  PitchPattern.PatternFileName.clear();
}
