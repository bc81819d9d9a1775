// The depth strength (the text box and the scroll bar mirror each other), the focus track
// bar, and the "Special setup" group with its options.
#include <optional>

#include "common/fixed4.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_support.h"
#include "mainwindow/working_state.h"
#include "platform/rtl/conversions.h"

namespace {

constexpr int64_t kMinDepth = 1000;    // 0.1
constexpr int64_t kMaxDepth = 100000;  // 10

}  // namespace

void TForm1::Edit5Change(Component*) {
  WorkingState& w = Work();
  const long double typed = StrToFloat(Edit5->Text());
  // A number beyond what four decimals can hold is simply far outside the range.
  const std::optional<Fixed4> rounded = Fixed4::TryFromReal(typed);
  int64_t v = rounded ? rounded->raw : (typed > 0 ? kMaxDepth : kMinDepth);
  if (v == 0) return;
  if (v < kMinDepth) v = kMinDepth;
  if (v > kMaxDepth) v = kMaxDepth;
  w.DepthStrength = Fixed4::FromRaw(RoundHalfEven(0.4L * static_cast<long double>(v)));
  if (v == kMinDepth || v == kMaxDepth) Edit5->SetText(FixedText(Fixed4::FromRaw(v)));
  ScrollBar1->SetPosition(static_cast<int32_t>(RoundHalfEven(v * 10.0L / 10000.0L)));
}

void TForm1::ScrollBar1Change(Component*) {
  Edit5->SetText(FloatToStr(ScrollBar1->Position() / 10.0L));
  Work().DepthStrength = Fixed4::FromReal(StrToFloat(Edit5->Text()) * 0.4L);
}

void TForm1::TrackBar3Change(Component*) {
  SpeedButton3->Show();
  SpeedButton31->Show();
}

void TForm1::Image4Click(Component*) { GroupBox7->SetVisible(!GroupBox7->Visible()); }

void TForm1::CheckBox20Click(Component*) { Edit9->SetVisible(CheckBox20->Checked()); }

void TForm1::Edit9Change(Component*) {
  if (Edit9->Text().empty()) Edit9->SetText("Memo");
}
