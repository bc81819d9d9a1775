/*
 * Runs the page preview's two buttons: one prints before closing, the other just closes the
 * window.
 */
#include "output/form4.h"

#include "output/print_job.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(Component* owner) : Form(owner) { CreateControls(); }

TForm4::~TForm4() {
  if (Form4 == this) Form4 = nullptr;
}

void TForm4::Button1Click(Component*) {
  PrintInterlaced();
  Close();
}

void TForm4::Button2Click(Component*) { Close(); }
