#pragma once
// Captions: on the parent (Label) or in a window of their own (StaticText).
#include <string>

#include "platform/forms/controls.h"

class QLabel;

// A caption on its parent. Link styles are a font (blue, bold, underlined) and the hand
// cursor. Without AutoSize the label keeps the size it was given.
class Label : public Control {
 public:
  explicit Label(WinControl* parent, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);

 protected:
  void ApplyFont() override;

 private:
  void Fit();
  QLabel* label_;
  std::string caption_;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool autoSize_ = false;
  bool wordWrap_ = false;
};

enum class TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

// A caption in a window of its own (read-outs).
class StaticText : public Control {
 public:
  explicit StaticText(WinControl* parent, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TStaticBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TStaticBorderStyle style);

 private:
  QLabel* label_;
  std::string caption_;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  TStaticBorderStyle borderStyle_ = TStaticBorderStyle::sbsNone;
};
