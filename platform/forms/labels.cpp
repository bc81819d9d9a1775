/*
 * Shows captions through a QLabel that each control hands to its Control base and then drives
 * through label_. In Label, changes of caption, font or AutoSize end in Fit, which resizes the
 * control only while AutoSize is on; StaticText keeps its bounds whatever its caption.
 */
#include "platform/forms/labels.h"

#include <QFontMetrics>
#include <QLabel>

#include "platform/forms/qt_convert.h"

// ---------------------------------------------------------------------------------------
// Label, StaticText

Label::Label(WinControl* parent, std::string caption)
    : Control(parent, parent, new QLabel, Kind::Graphic) {
  label_ = static_cast<QLabel*>(Widget());
  // Qt would otherwise guess the format, and a caption holding tags could be rendered as rich
  // text.
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(ToQAlignment(alignment_));
  SetCaption(std::move(caption));
}

void Label::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  label_->setText(ToQ(caption_));
  Fit();
}

void Label::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  label_->setAlignment(ToQAlignment(alignment_) | (wordWrap_ ? Qt::AlignTop : Qt::Alignment()));
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Fit();
}

void Label::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  label_->setWordWrap(wordWrap);
  // The top flag depends on wordWrap_, so the alignment is applied again once that is set.
  SetAlignment(alignment_);
}

void Label::ApplyFont() {
  // The base goes first because Fit measures with the widget's font.
  Control::ApplyFont();
  Fit();
}

void Label::Fit() {
  if (!autoSize_) return;
  const QFontMetrics fm(label_->font());
  // Measured as one line, even with word wrap on: an advance of 80 and a height of 15 give 80 by
  // 15. An empty caption gives width 0.
  SetBounds(Left(), Top(), fm.horizontalAdvance(label_->text()), fm.height());
}

StaticText::StaticText(WinControl* parent, std::string caption)
    : Control(parent, parent, new QLabel, Kind::Windowed) {
  label_ = static_cast<QLabel*>(Widget());
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(ToQAlignment(alignment_));
  SetCaption(std::move(caption));
}

void StaticText::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  label_->setText(ToQ(caption_));
}

void StaticText::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  label_->setAlignment(ToQAlignment(alignment_));
}

void StaticText::SetBorderStyle(TStaticBorderStyle style) {
  borderStyle_ = style;
  switch (style) {
    case TStaticBorderStyle::sbsNone: label_->setFrameStyle(QFrame::NoFrame); break;
    case TStaticBorderStyle::sbsSingle: label_->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case TStaticBorderStyle::sbsSunken: label_->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
  }
}
