#pragma once
// Controls that hold controls: group boxes, panels and scroll boxes.
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"

class QGroupBox;
class QPainter;

// A framed, captioned container.
class GroupBox : public WinControl {
 public:
  explicit GroupBox(WinControl* parent, std::string caption = {});
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

 protected:
  Rect AlignRect() const override;

 private:
  QGroupBox* group_;
  std::string caption_;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A container with bevels and a centred caption. Aligned children fill the area inside the
// border and the bevels.
class Panel : public WinControl {
 public:
  explicit Panel(WinControl* parent, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut bevel);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut bevel);
  int32_t BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int32_t width);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);

 protected:
  Rect AlignRect() const override;

 private:
  void Paint(QPainter& painter);
  int32_t Inset() const;
  std::string caption_;
  TAlignment alignment_ = TAlignment::taCenter;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  int32_t bevelWidth_ = 1;
  TBorderStyle borderStyle_ = TBorderStyle::bsNone;
};

enum class TBevelKind { bkNone, bkFlat, bkSoft };

// A container whose content scrolls (see ScrollingWinControl). Scrolls automatically
// unless told otherwise.
class ScrollBox : public ScrollingWinControl {
 public:
  explicit ScrollBox(WinControl* parent);

  // bsSingle: a sunken edge of 2 pixels around the client area.
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  // A bevel of one more pixel around the edge (bkFlat, bkSoft).
  TBevelKind BevelKind() const { return bevelKind_; }
  void SetBevelKind(TBevelKind kind);
  // Painting is always buffered here; the flag is kept for the form resources.
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool doubleBuffered) { doubleBuffered_ = doubleBuffered; }

 protected:
  int32_t FrameSize() const override;

 private:
  void ShowFrame();
  TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
  TBevelKind bevelKind_ = TBevelKind::bkNone;
  bool doubleBuffered_ = false;
};
