// The services that hang off the main window: the help window, the picture window, the
// opener of the pitch-test window, the web link, and the frame timer.
#include "mainwindow/form1.h"
#include "mainwindow/form8.h"
#include "mainwindow/helpbox.h"
#include "mainwindow/web_link.h"
#include "pitchtest/form6.h"
#include "platform/forms/shell.h"

void TForm1::HelpTopics1Click(Component*) {
  // The help window is made after the splash; a request before then has nothing to show.
  if (!Helpbox) return;
  Helpbox->SetAutoScroll(true);
  Helpbox->Show();
}

void TForm1::SpeedButton20Click(Component* Sender) { HelpTopics1Click(Sender); }

void TForm1::Image3Click(Component*) {
  Form8 = CreateForm<TForm8>(this);
  Form8->Show();
}

void TForm1::Image7Click(Component*) {
  Form6 = CreateForm<TForm6>(this);
  Form6->Show();
  Form6->Edit1->SetText(Edit2->Text());
}

void TForm1::Label9Click(Component* Sender) { httpvistaluxClick(Sender); }

void TForm1::httpvistaluxClick(Component*) {
  ShellExecute(this, "", kBrowserProgram, kWebAddress, "", SW_SHOWNORMAL);
}

void TForm1::Timer1Timer(Component*) { Timer1->SetEnabled(false); }
