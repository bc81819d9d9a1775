/*
 * Builds the splash form in its constructor and handles its two events. ProgramMain keeps the form
 * up for as long as Timer1 is enabled, so the timer handler ends the splash simply by disabling
 * the timer. A mouse press on the unpainted shape goes on to the main form's link handler.
 */
#include "app/about_box.h"

#include "artwork/title_pictures.h"
#include "mainwindow/form1.h"
#include "mainwindow/web_link.h"
#include "platform/forms/form_builder.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(Component* owner) : Form(owner) {
  const FormLoading loading(*this);
  SetName("AboutBox");
  SetCaption("About");
  SetBorderStyle(TBorderStyle::bsNone);
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetPosition(TPosition::poScreenCenter);
  SetClientSize(600, 450);

  PUT(Image, ProgramIcon, this, 0, 0, 600, 450).Centred().Picture(SplashPicture(WebLinkCaption()));
  // Drawn by nothing: the splash picture shows the link button under it.
  PUT(Shape, Shape1, this, kSplashLinkArea.left, kSplashLinkArea.top, kSplashLinkArea.Width(),
      kSplashLinkArea.Height())
      .Unpainted().Cursor(TCursor::crHandPoint).OnMouseDown(&TAboutBox::Shape1MouseDown);

  // Counts from the creation of the window.
  Timer1 = new Timer(this);
  Timer1->SetName("Timer1");
  Timer1->SetInterval(2000);
  Timer1->OnTimer = Handler(this, &TAboutBox::Timer1Timer);
}

void TAboutBox::Shape1MouseDown(Component*, TMouseButton, TShiftState, int32_t, int32_t) {
  if (Form1) Form1->httpvistaluxClick(this);
}

void TAboutBox::Timer1Timer(Component*) { Timer1->SetEnabled(false); }

TAboutBox::~TAboutBox() {
  // Cleared only if it still points here, so destroying another instance leaves the global alone.
  if (AboutBox == this) AboutBox = nullptr;
}

#undef PUT
