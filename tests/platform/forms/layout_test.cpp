// Places and sizes: aligned columns, the scroll box, window frames and the picture fit.
#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QScreen>
#include <QWidget>
#include <string>

#include "platform/forms/extra_controls.h"
#include "platform/forms/std_controls.h"
#include "tests/platform/forms/window_fixture.h"

namespace {

std::string Bounds(const Control* c) {
  return std::to_string(c->Left()) + "," + std::to_string(c->Top()) + " " +
         std::to_string(c->Width()) + "x" + std::to_string(c->Height());
}

// The main window's layout: two columns aligned left, the picture area filling the rest,
// the status bar at the bottom.
struct Columns {
  Form form;
  Panel* setup = new Panel(&form);
  Panel* layers = new Panel(&form);
  Panel* picture = new Panel(&form);
  StatusBar* status = new StatusBar(&form);
  Columns() {
    form.SetBorderStyle(TBorderStyle::bsSingle);
    form.SetClientSize(935, 668);
    setup->SetWidth(260);
    setup->SetAlign(TAlign::alLeft);
    layers->SetWidth(260);
    layers->SetAlign(TAlign::alLeft);
    picture->SetAlign(TAlign::alClient);
    status->SetHeight(33);
  }
};

class Layout : public WindowTest {};

TEST_F(Layout, ColumnsFollowHidingAndWidth) {
  Columns w;
  EXPECT_EQ(Bounds(w.status), "0,635 935x33");
  EXPECT_EQ(Bounds(w.setup), "0,0 260x635");
  EXPECT_EQ(Bounds(w.layers), "260,0 260x635");
  EXPECT_EQ(Bounds(w.picture), "520,0 415x635");

  w.setup->Hide();
  EXPECT_EQ(Bounds(w.layers), "0,0 260x635");
  EXPECT_EQ(Bounds(w.picture), "260,0 675x635");

  w.setup->SetWidth(210);
  w.setup->Show();
  EXPECT_EQ(Bounds(w.setup), "0,0 210x635");
  EXPECT_EQ(Bounds(w.layers), "210,0 260x635");
  EXPECT_EQ(Bounds(w.picture), "470,0 465x635");
  EXPECT_EQ(w.picture->Widget()->geometry(), QRect(470, 0, 465, 635));
}

TEST_F(Layout, WindowFrameAroundTheClientArea) {
  Form single;
  single.SetBorderStyle(TBorderStyle::bsSingle);
  single.SetClientSize(600, 450);
  EXPECT_EQ(single.Width(), 606);
  EXPECT_EQ(single.Height(), 478);
  EXPECT_EQ(single.ClientWidth(), 600);

  Form bare;
  bare.SetBorderStyle(TBorderStyle::bsNone);
  bare.SetClientSize(600, 450);
  EXPECT_EQ(bare.Width(), 600);
  EXPECT_EQ(bare.Height(), 450);

  Form outer;  // a window designed by its outer size
  outer.SetBorderStyle(TBorderStyle::bsSingle);
  outer.SetBounds(0, 0, 485, 492);
  EXPECT_EQ(outer.ClientWidth(), 479);
  EXPECT_EQ(outer.ClientHeight(), 464);
  EXPECT_EQ(outer.Widget()->size(), QSize(479, 464));
}

TEST_F(Layout, CentredWindowWhenFirstShown) {
  Form form;
  form.SetBorderStyle(TBorderStyle::bsNone);
  form.SetClientSize(300, 200);
  form.SetPosition(TPosition::poScreenCenter);
  ShowAndWait(form);
  const QRect screen = form.Widget()->screen()->availableGeometry();
  EXPECT_EQ(form.Left(), screen.left() + (screen.width() - 300) / 2);
  EXPECT_EQ(form.Top(), screen.top() + (screen.height() - 200) / 2);
}

class Scrolling : public WindowTest {
 protected:
  Scrolling() {
    form.SetClientSize(500, 700);
    box->SetBounds(0, 0, 415, 635);
    box->SetBevelKind(TBevelKind::bkSoft);
    box->SetColor(clBackground);
  }
  Form form;
  ScrollBox* box = new ScrollBox(&form);
};

TEST_F(Scrolling, AlignedPictureFillsTheClientArea) {
  auto* image = new Image(box);
  image->SetAlign(TAlign::alClient);
  EXPECT_EQ(box->ClientWidth(), 409);
  EXPECT_EQ(box->ClientHeight(), 629);
  EXPECT_EQ(Bounds(image), "0,0 409x629");
  EXPECT_FALSE(box->HorzScrollBar().IsScrollBarVisible());
}

TEST_F(Scrolling, RangesFollowTheContentAndPositionsMoveIt) {
  auto* image = new Image(box);
  image->SetBounds(0, 0, 614, 944);
  ASSERT_TRUE(box->HorzScrollBar().IsScrollBarVisible());
  ASSERT_TRUE(box->VertScrollBar().IsScrollBarVisible());
  EXPECT_EQ(box->ClientWidth(), 409 - ScrollingWinControl::kScrollBarSize);
  EXPECT_EQ(box->HorzScrollBar().Range(), 614);
  EXPECT_EQ(box->VertScrollBar().Range(), 944);

  // The middle of the picture brought into view, as the zoom does.
  box->HorzScrollBar().SetPosition((614 - box->ClientWidth()) / 2);
  box->VertScrollBar().SetPosition(10000);  // clamped to the end
  EXPECT_EQ(image->Left(), -((614 - box->ClientWidth()) / 2));
  EXPECT_EQ(image->Top(), -(944 - box->ClientHeight()));
  EXPECT_EQ(box->HorzScrollBar().Range(), 614);  // scrolling does not change the range

  box->SetAutoScroll(false);
  EXPECT_EQ(box->HorzScrollBar().Range(), 0);
  EXPECT_FALSE(box->VertScrollBar().IsScrollBarVisible());
  EXPECT_EQ(Bounds(image), "0,0 614x944");
}

TEST_F(Scrolling, UserScrollMovesTheContent) {
  auto* image = new Image(box);
  image->SetBounds(0, 0, 300, 2000);
  ShowAndWait(form);
  auto* bar = box->Widget()->findChildren<QScrollBar*>().at(1);
  ASSERT_EQ(bar->orientation(), Qt::Vertical);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(image->Top(), -box->VertScrollBar().Position());
  EXPECT_GT(box->VertScrollBar().Position(), 0);
}

TEST_F(Layout, PictureFitsItsControl) {
  struct Case {
    int pw, ph;
    bool stretch, proportional, center;
    Rect expected;
  };
  const Case cases[] = {
      {200, 100, true, true, true, {0, 25, 100, 75}},    // wider: fills the width
      {100, 300, true, true, true, {33, 0, 66, 100}},    // taller: fills the height
      {50, 20, true, true, false, {0, 0, 100, 40}},      // stretched up, ratio kept
      {50, 20, false, true, true, {25, 40, 75, 60}},     // smaller and not stretched: as is
      {200, 100, false, true, false, {0, 0, 100, 50}},   // larger: shrunk by Proportional
      {200, 100, true, false, false, {0, 0, 100, 100}},  // stretched to the control
      {200, 100, false, false, false, {0, 0, 200, 100}},
  };
  Form form;
  auto* image = new Image(&form);
  image->SetBounds(0, 0, 100, 100);
  for (const Case& c : cases) {
    image->SetPicture(Bitmap(c.pw, c.ph));
    image->SetStretch(c.stretch);
    image->SetProportional(c.proportional);
    image->SetCenter(c.center);
    EXPECT_EQ(image->DestRect(), c.expected) << c.pw << "x" << c.ph;
  }
}

// The crop overlay: a white picture with a black mark, transparent over a red picture.
TEST_F(Layout, TransparentPictureShowsWhatLiesBeneath) {
  Form form;
  form.SetBorderStyle(TBorderStyle::bsNone);
  form.SetClientSize(100, 100);
  auto* below = new Image(&form);
  auto* overlay = new Image(&form);
  Bitmap red(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) red.SetPixel(x, y, clRed);
  Bitmap mark(20, 20);
  mark.SetPixel(10, 10, clBlack);
  for (Image* i : {below, overlay}) {
    i->SetBounds(0, 0, 100, 100);
    i->SetStretch(true);
    i->SetProportional(true);
    i->SetCenter(true);
  }
  below->SetPicture(red);
  overlay->SetPicture(mark);
  overlay->SetTransparent(true);
  overlay->SetTransparentColor(clWhite);
  ShowAndWait(form);
  const QImage shot = form.Widget()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(20, 20), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(52, 52), QColor(0, 0, 0));  // pixel (10, 10) five times larger
  EXPECT_EQ(shot.pixelColor(49, 49), QColor(255, 0, 0));
}

TEST_F(Layout, UpDownStepsTheNumberOfItsEdit) {
  Form form;
  form.SetClientSize(200, 100);
  auto* edit = new Edit(&form, "40");
  edit->SetBounds(120, 20, 60, 21);
  auto* arrows = new UpDown(&form);
  arrows->SetPosition(40);
  arrows->SetAssociate(edit);
  EXPECT_EQ(Bounds(edit), "120,20 44x21");
  EXPECT_EQ(Bounds(arrows), "164,20 16x21");
  std::vector<std::string> log;
  edit->OnChange = [&](Component*) { log.push_back(edit->Text()); };
  ShowAndWait(form);
  user::Click(arrows->UpButton());
  edit->SetText("55");  // as typed
  user::Click(arrows->UpButton());
  arrows->SetPosition(100);
  user::Click(arrows->UpButton());  // at the maximum: the text stays, no change
  edit->SetText("60.004");  // not a whole number: the arrows step from their own position
  user::Click(arrows->DownButton());
  EXPECT_EQ(log, (std::vector<std::string>{"41", "55", "56", "100", "60.004", "99"}));
}

}  // namespace

namespace {

// The path drawing's display copy: the canvas draws on the picture the control shows and
// keeps its pen from one use to the next, also across a new picture.
TEST_F(Layout, CanvasDrawsOnTheShownPictureAndKeepsItsPen) {
  Form form;
  auto* image = new Image(&form);
  image->SetBounds(0, 0, 40, 30);
  Canvas& first = image->Canvas();  // no picture yet: a white one of the control's size
  EXPECT_EQ(image->Picture().Width(), 40);
  EXPECT_EQ(image->Picture().Pixel(5, 5), clWhite);
  first.pen.color = clRed;

  image->SetPicture(Bitmap(20, 10));
  Canvas& again = image->Canvas();
  EXPECT_EQ(&again, &first);
  again.MoveTo(0, 5);
  again.LineTo(19, 5);
  EXPECT_EQ(image->Picture().Pixel(10, 5), clRed);
  EXPECT_EQ(image->Picture().Pixel(10, 4), clWhite);
}

}  // namespace

namespace {

// The layer selector: twenty items spread evenly over 601 pixels, 29 apart, in line with the
// layer boxes and markers beside them.
TEST_F(Layout, RadioGroupItemsShareItsHeightEvenly) {
  Form form;
  auto* layers = new RadioGroup(&form);
  layers->SetBounds(8, 0, 193, 601);
  std::vector<std::string> items = {"Front"};
  for (int i = 2; i <= 19; ++i) items.push_back(std::to_string(i));
  items.push_back("Infinity");
  layers->SetItems(items);
  for (int i = 1; i < 20; ++i)
    EXPECT_EQ(layers->ItemWidget(i)->y() - layers->ItemWidget(i - 1)->y(), 29) << i;
  EXPECT_EQ(layers->ItemWidget(0)->x(), 8);
}

// The focus track bar: vertical, 0 at the top; the Down key moves it down, to larger values.
TEST_F(Layout, VerticalTrackBarHasItsMinimumAtTheTop) {
  Form form;
  form.SetClientSize(100, 600);
  auto* focus = new TrackBar(&form, TTrackBarOrientation::trVertical);
  focus->SetBounds(0, 4, 41, 572);
  focus->SetRange(0, 19);
  focus->SetPosition(6);
  ShowAndWait(form);
  focus->SetFocus();
  user::Key(focus->Widget(), Qt::Key_Down);
  EXPECT_EQ(focus->Position(), 7);
  user::Key(focus->Widget(), Qt::Key_Home);
  EXPECT_EQ(focus->Position(), 0);
  // At 0 the handle is drawn at the top.
  focus->SetPosition(0);
  auto* slider = static_cast<QSlider*>(focus->Widget());
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = Qt::Vertical;
  option.minimum = 0;
  option.maximum = 19;
  option.sliderPosition = 0;
  option.upsideDown = !slider->invertedAppearance();  // as Qt reckons vertical sliders
  const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
  EXPECT_LT(handle.center().y(), slider->height() / 2);
}

}  // namespace

namespace {

// The forms lay texts out for the Windows face "MS Sans Serif". A face of its widths comes
// before the desktop's own, whatever that is; an unnamed face stays the desktop's.
TEST_F(Layout, AWindowsFaceTakesAFaceOfItsWidths) {
  struct DesktopFace {
    QFont before = QApplication::font();
    explicit DesktopFace(const QFont& f) { QApplication::setFont(f); }
    ~DesktopFace() { QApplication::setFont(before); }
  } desktop(QFont(QStringLiteral("DejaVu Serif")));
  Form form;
  auto* named = new Memo(&form);
  named->SetFont(ControlFont{"MS Sans Serif", 16});
  auto* unnamed = new Memo(&form);
  unnamed->SetFont(ControlFont{"", 16});

  // Qt names a face with its maker when two makers have one of that name: "Nimbus Sans [urw]".
  const QString face = QFontInfo(named->Widget()->font()).family().section(QStringLiteral(" ["), 0, 0);
  const QStringList sameWidths = {"Microsoft Sans Serif", "Liberation Sans", "Arimo",
                                  "Arial", "Nimbus Sans", "Helvetica"};
  EXPECT_TRUE(sameWidths.contains(face)) << face.toStdString();
  EXPECT_EQ(QFontInfo(named->Widget()->font()).pixelSize(), 16);
  EXPECT_EQ(QFontInfo(unnamed->Widget()->font()).family().toStdString(), "DejaVu Serif");
}

}  // namespace

// The last panel reaches the bar's right edge, however narrow it was made; the others keep
// their widths. A bar narrower than its panels leaves the last one its own width.
TEST_F(Layout, TheLastStatusPanelReachesTheRightEdge) {
  Columns w;
  w.status->SetPanels({{300, "a"}, {500, "b"}, {60, "c"}});
  EXPECT_EQ(w.status->PanelSpan(0), (std::pair<int32_t, int32_t>{0, 300}));
  EXPECT_EQ(w.status->PanelSpan(1), (std::pair<int32_t, int32_t>{300, 500}));
  EXPECT_EQ(w.status->PanelSpan(2), (std::pair<int32_t, int32_t>{800, 135}));
  w.form.SetClientSize(700, 668);
  EXPECT_EQ(w.status->PanelSpan(2), (std::pair<int32_t, int32_t>{800, 60}));
}
