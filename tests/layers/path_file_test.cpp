/*
 * Checks the text half of a path file on its own, with bytes written by WritePathText and
 * hand-made texts given to ReadPathText. One example serves throughout: FileText gives its bytes,
 * with single lines open to replacement, while ExampleSetup and ExampleLayers hold the same values
 * in memory. The setup texts follow the decimal separator in force and the file keeps to ".", so
 * the fixture resets the separator before each test. Unusable content raises EInvalidPathFile; a
 * token that is no number, or a missing file, raises EInOutError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "layers/path_file.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"
#include "testing/temp_drive.h"
#include "testing/marker_depths.h"

namespace {

// Width, height, LPI, views, adjustment, preset slot, layers in use and depth, in that order. A
// real brings a leading blank besides the separating one, hence the double blanks.
const char kLine1[] =
    " 4.00000000000000E+0000  6.00000000000000E+0000  6.00040000000000E+0001 7 0 0 0 "
    " 2.00000000000000E+0000";
// The focus layer stands twice, and the refusal tests spoil the second one. The 20 marker depths
// follow, from "Infinity" to "Front".
const char kLine2[] = "6 6 10 23 36 48 61 73 86 99 111 124 137 149 162 174 187 200 212 225 237 250";
const char kLine3[] = "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
// A point count on its own line, then x and y of each point with a blank after every number,
// closed by CR CR LF.
const char kRecords[] = "3 \r\n100 50 200 50 150 120 \r\r\n";

// The records bring their own line ends, so passing "" for them gives a file that ends after the
// third line.
std::string FileText(const std::string& line1 = kLine1, const std::string& line2 = kLine2,
                     const std::string& line3 = kLine3, const std::string& records = kRecords) {
  return line1 + "\r\n" + line2 + "\r\n" + line3 + "\r\n" + records;
}

PathFileSetup ExampleSetup() {
  PathFileSetup s;
  s.WidthText = "4";
  s.HeightText = "6";
  s.LpiText = "60.004";
  s.ViewCount = 7;
  s.Adjustment = 0;
  s.PresetSlot = 0;
  s.LayersInUse = 0;
  s.DepthText = "2";
  s.FocusLayer = 6;
  return s;
}

Tnlayer ExampleLayers() {
  Tnlayer layers(kPathLayerCount);
  layers[0].push_back({{100, 50}, {200, 50}, {150, 120}});
  return layers;
}

void ExpectSameSetup(const PathFileSetup& a, const PathFileSetup& b) {
  EXPECT_EQ(a.WidthText, b.WidthText);
  EXPECT_EQ(a.HeightText, b.HeightText);
  EXPECT_EQ(a.LpiText, b.LpiText);
  EXPECT_EQ(a.ViewCount, b.ViewCount);
  EXPECT_EQ(a.Adjustment, b.Adjustment);
  EXPECT_EQ(a.PresetSlot, b.PresetSlot);
  EXPECT_EQ(a.LayersInUse, b.LayersInUse);
  EXPECT_EQ(a.DepthText, b.DepthText);
  EXPECT_EQ(a.FocusLayer, b.FocusLayer);
}

class PathFileTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
  std::string Written() { return TempDrive::ReadAll(drive.Host(kName)); }
  void Put(const std::string& bytes) { TempDrive::WriteAll(drive.Host(kName), bytes); }

  static constexpr const char* kName = "c:\\work\\cat.vrex";
  TempDrive drive;
};

TEST_F(PathFileTest, WritesTheFiveLineExampleByteForByte) {
  std::filesystem::create_directories(drive.Host("c:\\work"));
  WritePathText(kName, ExampleSetup(), kDesignMarkerDepths, ExampleLayers());
  EXPECT_EQ(Written(), FileText());
}

TEST_F(PathFileTest, AFileWithoutPathsHasThreeLines) {
  std::filesystem::create_directories(drive.Host("c:\\work"));
  WritePathText(kName, ExampleSetup(), kDesignMarkerDepths, Tnlayer(kPathLayerCount));
  EXPECT_EQ(Written(), FileText(kLine1, kLine2, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", ""));
}

TEST_F(PathFileTest, NegativeNumbersFocusAndDecimalsAsWritten) {
  std::filesystem::create_directories(drive.Host("c:\\work"));
  SetDecimalSeparator(',');  // the boxes show the user's separator, the file always "."
  PathFileSetup s = ExampleSetup();
  s.WidthText = "5,12";
  // In ten-thousandths this is 479974.9, which goes to 479975 and is written as 47.9975.
  s.LpiText = "47,99749";  // rounded to four decimals, half to even
  s.Adjustment = -3;
  s.PresetSlot = -1;
  s.FocusLayer = 19;
  s.DepthText = "2,35";
  Tnlayer layers(kPathLayerCount);
  // Both ends of the int32 range must come out in full. The lowest is a subtraction because
  // 2147483648 does not fit an int.
  layers[18].push_back({{-7, 0}, {3, -12}, {2147483647, -2147483647 - 1}});
  WritePathText(kName, s, kDesignMarkerDepths, layers);
  const std::string text = Written();
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            " 5.12000000000000E+0000  6.00000000000000E+0000  4.79975000000000E+0001 7 -3 -1 0 "
            " 2.35000000000000E+0000");
  EXPECT_NE(text.find("\r\n19 19 10 23 "), std::string::npos);
  EXPECT_NE(text.find("\r\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\r\n3 \r\n"
                      "-7 0 3 -12 2147483647 -2147483648 \r\r\n"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), " \r\r\n");
}

// No folder is made first, yet the error is about the number and not the file: the texts are
// converted before the file is created.
TEST_F(PathFileTest, ABoxWithoutANumberMakesNoTextFile) {
  PathFileSetup s = ExampleSetup();
  s.DepthText = "2x";
  try {
    WritePathText(kName, s, kDesignMarkerDepths, ExampleLayers());
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'2x' is not a valid floating point value");
  }
  EXPECT_FALSE(std::filesystem::exists(drive.Host(kName)));
}

// Several values sit on the edge of what is accepted: 15 views, adjustment -9, slot 14, 19 layers
// in use, depth 0.1.
TEST_F(PathFileTest, RoundTripRestoresEveryPointAndDepthExactly) {
  std::filesystem::create_directories(drive.Host("c:\\work"));
  PathFileSetup s;
  s.WidthText = "5.12";
  s.HeightText = "7.5";
  s.LpiText = "41.047";
  s.ViewCount = 15;
  s.Adjustment = -9;
  s.PresetSlot = 14;
  s.LayersInUse = 19;
  s.DepthText = "0.1";
  s.FocusLayer = 3;
  MarkerDepths depths{};
  for (int i = 0; i < kMarkerCount; ++i) depths[size_t(i)] = i * 13;  // out of their usual order too
  // The highest depth allowed, in place of 4 * 13 = 52; the other products end at 19 * 13 = 247.
  depths[4] = 255;
  Tnlayer layers(kPathLayerCount);
  // Every third layer from 0 to 18 gets paths and those between stay empty. Layer 3, for example,
  // gets 3 % 4 + 1 = 4 paths of 3, 10, 17 and 24 points, the first starting at (-47, 0).
  for (int k = 0; k < kPathLayerCount; k += 3)
    for (int p = 0; p < k % 4 + 1; ++p) {
      Tline line;
      for (int i = 0; i < 3 + p * 7; ++i) line.push_back({i * 37 - 50 + k, -i * 11 + p});
      layers[size_t(k)].push_back(line);
    }
  WritePathText(kName, s, depths, layers);

  const PathFileContents c = ReadPathText(kName);
  ExpectSameSetup(c.Setup, s);
  EXPECT_EQ(c.MarkerDepth, depths);
  EXPECT_EQ(c.LayerPaths, layers);
  EXPECT_TRUE(c.Picture.Empty());
}

// The word "ignored" passes because the rest of the first line is skipped after its eighth number.
// Points may break between any two numbers, so "100" and "50" on separate lines still make the
// point (100, 50).
TEST_F(PathFileTest, ReadsTheExampleWithTheFilesReadingRules) {
  // Integer texts for reals, extra blanks, points over several lines, LF-only line ends,
  // text after the last record: all read as the settings files read.
  Put(" 4 6   60.004 7 0 0 0 2 ignored\n6 6 10 23 36 48 61 73 86 99 111 124 137 149 162 174 "
      "187 200 212 225 237 250\n1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n3 \n100\n 50 200 \t50\r\n"
      "150 120\n\nanything");
  const PathFileContents c = ReadPathText(kName);
  ExpectSameSetup(c.Setup, ExampleSetup());
  EXPECT_EQ(c.MarkerDepth, kDesignMarkerDepths);
  EXPECT_EQ(c.LayerPaths, ExampleLayers());
}

TEST_F(PathFileTest, SetupTextsUseTheUsersSeparator) {
  Put(FileText(" 5.12 7.5 0 3 2 3 5 2.35"));
  // The file is read with "." even now; only the texts handed back take the comma.
  SetDecimalSeparator(',');
  const PathFileContents c = ReadPathText(kName);
  EXPECT_EQ(c.Setup.WidthText, "5,12");
  EXPECT_EQ(c.Setup.HeightText, "7,5");
  EXPECT_EQ(c.Setup.LpiText, "0");  // an LPI of 0 is kept: it stands for 60.004
  EXPECT_EQ(c.Setup.DepthText, "2,35");
}

// Integer limits are tried one step outside, such as 2 and 16 views for 3 to 15. A width of
// 0.00004 is zero once rounded to four decimals. An adjustment step is 0.01 LPI, so 0.05 with -9
// gives 0.05 - 0.09, below zero. Nine paths in each of 19 layers make 171, too many for 29 bytes
// of records.
TEST_F(PathFileTest, RefusesWhatTheProgramCannotWorkWith) {
  // Each count takes two characters, so substr(4) drops two of them, and "0 0 -1" with the 16 left
  // makes 19 again.
  const std::string zeros18 = " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"views 2", FileText("4 6 60 2 0 0 0 2"), "the number of views is 2; it must be 3 to 15"},
      {"views 16", FileText("4 6 60 16 0 0 0 2"), "the number of views is 16"},
      {"adjustment -10", FileText("4 6 60 7 -10 0 0 2"), "the printer error adjustment is -10; it must be -9 to 9"},
      {"adjustment 10", FileText("4 6 60 7 10 0 0 2"), "the printer error adjustment is 10"},
      {"slot -2", FileText("4 6 60 7 0 -2 0 2"), "the lens preset slot is -2; it must be -1 to 14"},
      {"slot 15", FileText("4 6 60 7 0 15 0 2"), "the lens preset slot is 15"},
      {"layers -1", FileText("4 6 60 7 0 0 -1 2"), "the number of layers in use is -1; it must be 0 to 19"},
      {"layers 20", FileText("4 6 60 7 0 0 20 2"), "the number of layers in use is 20"},
      {"depth 0.09", FileText("4 6 60 7 0 0 0 0.09"), "the depth strength is 0.09; it must be 0.1 to 10"},
      {"depth 10.001", FileText("4 6 60 7 0 0 0 10.001"), "the depth strength is 10.001"},
      {"depth huge", FileText("4 6 60 7 0 0 0 1E300"), "the depth strength is 1E300"},
      {"width 0", FileText("0 6 60 7 0 0 0 2"), "the output width is 0; it must be above 0"},
      {"width rounds to 0", FileText("0.00004 6 60 7 0 0 0 2"), "the output width is 0;"},
      {"height -6", FileText("4 -6 60 7 0 0 0 2"), "the output height is -6; it must be above 0"},
      {"width huge", FileText("1E30 6 60 7 0 0 0 2"), "the output width is 1E30; it must be at most 100000"},
      {"LPI -60", FileText("4 6 -60 7 0 0 0 2"), "the lens LPI is -60; it must not be negative"},
      {"LPI with adjustment", FileText("4 6 0.05 7 -9 0 0 2"), "leaves no pitch above 0"},
      {"focus 20", FileText(kLine1, "6 20" + std::string(kLine2).substr(3)), "the focus layer is 20; it must be 0 to 19"},
      {"focus -1", FileText(kLine1, "6 -1" + std::string(kLine2).substr(3)), "the focus layer is -1"},
      {"marker depth 256", FileText(kLine1, "6 6 10 23 36 48 61 73 86 99 111 124 137 149 162 174 187 200 212 225 237 256"),
       "the depth of layer \"Front\" is 256; it must be 0 to 255"},
      {"marker depth -1", FileText(kLine1, "6 6 -1 23 36 48 61 73 86 99 111 124 137 149 162 174 187 200 212 225 237 250"),
       "the depth of layer \"Infinity\" is -1"},
      {"path count -1", FileText(kLine1, kLine2, "0 0 -1" + zeros18.substr(4), ""),
       "layer \"3\" has -1 paths; a count cannot be negative"},
      {"point count -3", FileText(kLine1, kLine2, kLine3, "-3 \r\n100 50 \r\r\n"),
       "a path of layer \"Front\" has -3 points; a count cannot be negative"},
      {"paths beyond the file", FileText(kLine1, kLine2, "2147483647" + zeros18, kRecords),
       "the path counts are larger than the file can hold"},
      {"paths in every layer beyond the file",
       FileText(kLine1, kLine2, "9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9", kRecords),
       "the path counts are larger than the file can hold"},
      {"points beyond the file", FileText(kLine1, kLine2, kLine3, "2000000000 \r\n100 50 \r\r\n"),
       "a path of layer \"Front\" has 2000000000 points, more than the file can hold"},
      {"points missing", FileText(kLine1, kLine2, kLine3, "4 \r\n100 50 200 50 150 120 \r\r\n"),
       "the file ends too early"},
      {"records missing", FileText(kLine1, kLine2, "0 2" + zeros18.substr(2), kRecords), "the file ends too early"},
      {"empty file", "", "the file ends too early"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(c.text);
    try {
      ReadPathText(kName);
      // Unlike FAIL, this does not leave the function, so the remaining rows still run.
      ADD_FAILURE() << "read";
    } catch (const EInvalidPathFile& e) {
      EXPECT_EQ(e.Message().rfind("Path file is not valid: ", 0), 0u) << e.Message();
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
  }
}

TEST_F(PathFileTest, AFailedReadLeavesTheLoadedWorkAsItWas) {
  Put(FileText());
  PathFileContents model = ReadPathText(kName);
  const Tnlayer before = model.LayerPaths;
  // With 99 views and no paths, this text would show in the checks below if even a part of it
  // reached the model.
  Put(FileText("4 6 60 99 0 0 0 2", kLine2, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", ""));
  EXPECT_THROW(model = ReadPathText(kName), EInvalidPathFile);
  EXPECT_EQ(model.LayerPaths, before);
  EXPECT_EQ(model.Setup.ViewCount, 7);
}

TEST_F(PathFileTest, EveryCutBetweenNumbersIsRefused) {
  const std::string whole = FileText();
  // Line ends count as blanks too. The cast keeps bytes above 127 from turning negative, and so
  // blank, where char is signed.
  auto blank = [](char ch) { return static_cast<unsigned char>(ch) <= 32; };
  // The last number: a cut after it only drops line ends.
  const size_t lastNumberEnd = whole.rfind("120") + 3;
  // Cut 0 is the empty file. A cut beside a blank leaves whole numbers, but too few of them.
  for (size_t cut = 0; cut < lastNumberEnd; ++cut) {
    // Cuts inside a number leave a shorter, valid number; those cannot be told.
    if (cut > 0 && !blank(whole[cut - 1]) && !blank(whole[cut])) continue;
    SCOPED_TRACE(cut);
    Put(whole.substr(0, cut));
    EXPECT_THROW(ReadPathText(kName), EInvalidPathFile);
  }
  // A blank and CR CR LF follow the last number, so five cuts, the whole file included, must read
  // alike.
  for (size_t cut = lastNumberEnd; cut <= whole.size(); ++cut) {
    Put(whole.substr(0, cut));
    EXPECT_EQ(ReadPathText(kName).LayerPaths, ExampleLayers()) << cut;
  }
}

// The last case has its bad token in the first of two records, so a good record after it must not
// hide the error.
TEST_F(PathFileTest, BadNumbersFailWithInvalidNumericInput) {
  const std::string cases[] = {
      FileText("4 6 60,004 7 0 0 0 2"),                            // the user's separator
      FileText("4 6 60 7.0 0 0 0 2"),                              // a real for an integer
      FileText(kLine1, kLine2, kLine3, "3 \r\n100 50 200 50 150 1x0 \r\r\n"),  // last point line
      FileText(kLine1, kLine2, "2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
               "3 \r\n1 2 3 4 5 z \r\r\n3 \r\n1 2 3 4 5 6 \r\r\n"),
  };
  for (const std::string& text : cases) {
    Put(text);
    try {
      ReadPathText(kName);
      ADD_FAILURE() << text;
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), "Invalid numeric input");
    }
  }
}

// Nothing is put on the drive, and the plain file error arrives without the "Path file is not
// valid" prefix.
TEST_F(PathFileTest, AMissingTextFileIsFileNotFound) {
  try {
    ReadPathText(kName);
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "File not found");
  }
}

}  // namespace
