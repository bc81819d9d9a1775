#include "layers/path_file.h"

#include <cmath>

#include "common/defaults.h"
#include "common/fixed4.h"
#include "common/text_real_field.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/text_file.h"

namespace {

// Sizes and LPIs beyond this are no print set-up, and keeping them this small keeps every
// product the output geometry forms from them well inside Fixed4.
constexpr long double kLargestSetupReal = 100000.0L;

std::string LayerName(int32_t layer) {
  if (layer == 0) return "\"Front\"";
  if (layer == kPathLayerCount) return "\"Infinity\"";
  return "\"" + IntToStr(layer + 1) + "\"";
}

// A box text as the file's four-decimal value; one beyond Fixed4 raises EInvalidOp.
Fixed4 SetupValue(const std::string& text) { return Fixed4::FromReal(StrToFloat(text)); }

void WriteSeparated(TextFileOut& out, int64_t value) {
  out.Write(" ");
  out.WriteInteger(value);
}

// Numbers in the reading rules of the settings files, noting a number that the file does
// not hold any more (which those rules would silently read as 0).
class FieldReader {
 public:
  explicit FieldReader(TextFileIn& in) : in_(in) {}

  int32_t Integer() {
    if (in_.SeekEof()) {
      missing_ = true;
      return 0;
    }
    return in_.ReadInteger();
  }
  long double Real() {
    if (in_.SeekEof()) {
      missing_ = true;
      return 0;
    }
    return in_.ReadReal();
  }
  // Skips the rest of the line; a bad number of the line is reported before a missing one.
  void EndLine() {
    in_.EndLine();
    CheckComplete();
  }
  void CheckComplete() const {
    if (missing_) throw EInvalidPathFile("the file ends too early");
  }
  size_t Remaining() const { return in_.Remaining(); }

 private:
  TextFileIn& in_;
  bool missing_ = false;
};

void CheckRange(const char* what, int32_t value, int32_t low, int32_t high) {
  if (value < low || value > high)
    throw EInvalidPathFile(std::string(what) + " is " + IntToStr(value) + "; it must be " +
                           IntToStr(low) + " to " + IntToStr(high));
}

// A real of line 1 as Fixed4, refused when it is no usable size or LPI.
Fixed4 SetupReal(const char* what, long double value) {
  if (!(std::fabs(value) <= kLargestSetupReal))
    throw EInvalidPathFile(std::string(what) + " is " + FloatToStr(value) +
                           "; it must be at most " + FloatToStr(kLargestSetupReal));
  return Fixed4::FromReal(value);
}

void CheckPositive(const char* what, Fixed4 value) {
  if (value.raw <= 0)
    throw EInvalidPathFile(std::string(what) + " is " + FloatToStr(value.ToReal()) +
                           "; it must be above 0");
}

}  // namespace

void WritePathText(std::string_view fileName, const PathFileSetup& setup,
                   const MarkerDepths& markerDepth, const Tnlayer& layerPaths) {
  // Every conversion comes before the file is made, so a box that holds no number
  // leaves no text file behind.
  const Fixed4 width = SetupValue(setup.WidthText);
  const Fixed4 height = SetupValue(setup.HeightText);
  const Fixed4 lpi = SetupValue(setup.LpiText);
  const Fixed4 depth = SetupValue(setup.DepthText);

  TextFileOut out(fileName);
  WriteFixed4(out, width);
  out.Write(" ");
  WriteFixed4(out, height);
  out.Write(" ");
  WriteFixed4(out, lpi);
  WriteSeparated(out, setup.ViewCount);
  WriteSeparated(out, setup.Adjustment);
  WriteSeparated(out, setup.PresetSlot);
  WriteSeparated(out, setup.LayersInUse);
  out.Write(" ");
  WriteFixed4(out, depth);
  out.WriteLineEnd();

  out.WriteInteger(setup.FocusLayer);
  WriteSeparated(out, setup.FocusLayer);
  for (int32_t d : markerDepth) WriteSeparated(out, d);
  out.WriteLineEnd();

  auto layerAt = [&](int k) -> const Tlayer* {
    return size_t(k) < layerPaths.size() ? &layerPaths[size_t(k)] : nullptr;
  };
  for (int k = 0; k < kPathLayerCount; ++k) {
    if (k > 0) out.Write(" ");
    const Tlayer* layer = layerAt(k);
    out.WriteInteger(layer ? int64_t(layer->size()) : 0);
  }
  out.WriteLineEnd();

  std::string line;
  for (int k = 0; k < kPathLayerCount; ++k) {
    const Tlayer* layer = layerAt(k);
    if (!layer) continue;
    for (const Tline& path : *layer) {
      out.WriteInteger(int64_t(path.size()));
      out.Write(" ");
      out.WriteLineEnd();
      line.clear();
      for (const Point& p : path) {
        line += IntToStr(p.x);
        line += ' ';
        line += IntToStr(p.y);
        line += ' ';
      }
      line += '\r';
      out.Write(line);
      out.WriteLineEnd();
    }
  }
  out.Close();
}

PathFileContents ReadPathText(std::string_view fileName) {
  TextFileIn in(fileName);
  FieldReader f(in);
  PathFileContents c;

  const long double width = f.Real();
  const long double height = f.Real();
  const long double lpi = f.Real();
  c.Setup.ViewCount = f.Integer();
  c.Setup.Adjustment = f.Integer();
  c.Setup.PresetSlot = f.Integer();
  c.Setup.LayersInUse = f.Integer();
  const long double depth = f.Real();
  f.EndLine();

  const Fixed4 widthValue = SetupReal("the output width", width);
  const Fixed4 heightValue = SetupReal("the output height", height);
  const Fixed4 lpiValue = SetupReal("the lens LPI", lpi);
  CheckPositive("the output width", widthValue);
  CheckPositive("the output height", heightValue);
  if (lpiValue.raw < 0)
    throw EInvalidPathFile("the lens LPI is " + FloatToStr(lpiValue.ToReal()) +
                           "; it must not be negative");
  CheckRange("the number of views", c.Setup.ViewCount, 3, 15);
  CheckRange("the printer error adjustment", c.Setup.Adjustment, -9, 9);
  // An LPI of 0 stands for 60.004; the adjustment must leave a pitch to print at.
  const Fixed4 lensLpi = (lpiValue.raw == 0 ? kDefaultLensLpi : lpiValue) +
                         Fixed4::FromRaw(100 * int64_t{c.Setup.Adjustment});
  if (lensLpi.raw <= 0)
    throw EInvalidPathFile("the lens LPI " + FloatToStr(lpiValue.ToReal()) +
                           " with the adjustment " + IntToStr(c.Setup.Adjustment) +
                           " leaves no pitch above 0");
  CheckRange("the lens preset slot", c.Setup.PresetSlot, -1, 14);
  CheckRange("the number of layers in use", c.Setup.LayersInUse, 0, 19);
  const bool depthFits = std::fabs(depth) <= kLargestSetupReal;
  const Fixed4 depthValue = depthFits ? Fixed4::FromReal(depth) : Fixed4{};
  if (!depthFits || depthValue < Fixed4::FromRaw(1000) || depthValue > Fixed4::FromInt(10))
    throw EInvalidPathFile("the depth strength is " + FloatToStr(depth) +
                           "; it must be 0.1 to 10");
  c.Setup.WidthText = FloatToStr(widthValue.ToReal());
  c.Setup.HeightText = FloatToStr(heightValue.ToReal());
  c.Setup.LpiText = FloatToStr(lpiValue.ToReal());
  c.Setup.DepthText = FloatToStr(depthValue.ToReal());

  f.Integer();  // the focus layer, written twice; the second one counts
  c.Setup.FocusLayer = f.Integer();
  for (int32_t& d : c.MarkerDepth) d = f.Integer();
  f.EndLine();
  CheckRange("the focus layer", c.Setup.FocusLayer, 0, 19);
  for (int i = 0; i < kMarkerCount; ++i) {
    const int32_t d = c.MarkerDepth[size_t(i)];
    if (d < 0 || d > 255)
      throw EInvalidPathFile("the depth of layer " + LayerName(19 - i) + " is " + IntToStr(d) +
                             "; it must be 0 to 255");
  }

  int32_t counts[kPathLayerCount];
  for (int32_t& count : counts) count = f.Integer();
  f.EndLine();
  int64_t totalPaths = 0;
  for (int k = 0; k < kPathLayerCount; ++k) {
    if (counts[k] < 0)
      throw EInvalidPathFile("layer " + LayerName(k) + " has " + IntToStr(counts[k]) +
                             " paths; a count cannot be negative");
    totalPaths += counts[k];
  }
  // Each path takes at least its count and a line end.
  if (totalPaths > int64_t((f.Remaining() + 1) / 2))
    throw EInvalidPathFile("the path counts are larger than the file can hold");

  c.LayerPaths.resize(kPathLayerCount);
  for (int k = 0; k < kPathLayerCount; ++k) {
    Tlayer& layer = c.LayerPaths[size_t(k)];
    layer.reserve(size_t(counts[k]));
    for (int32_t path = 0; path < counts[k]; ++path) {
      const int32_t n = f.Integer();
      f.EndLine();
      if (n < 0)
        throw EInvalidPathFile("a path of layer " + LayerName(k) + " has " + IntToStr(n) +
                               " points; a count cannot be negative");
      // Each point takes at least two one-character numbers and two separators.
      if (int64_t{n} > int64_t((f.Remaining() + 1) / 4))
        throw EInvalidPathFile("a path of layer " + LayerName(k) + " has " + IntToStr(n) +
                               " points, more than the file can hold");
      Tline& line = layer.emplace_back();
      line.reserve(size_t(n));
      for (int32_t i = 0; i < n; ++i) {
        const int32_t x = f.Integer();
        const int32_t y = f.Integer();
        line.push_back(Point{x, y});
      }
      f.CheckComplete();
    }
  }
  // Reports a bad number on the last point line.
  f.EndLine();
  return c;
}
