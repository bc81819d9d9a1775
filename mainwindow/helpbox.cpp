/*
 * Builds the help window from a fixed list of text lines. The constructor sets up the form and
 * hands HelpLines() to a single memo that is taller than the client area, so the form's own
 * scrolling brings the rest into view. The destructor clears the global pointer if it still names
 * the window being destroyed.
 */
#include "mainwindow/helpbox.h"

#include "platform/forms/form_builder.h"

// Null until code outside the constructor stores a window here; the constructor leaves it alone.
THelpbox* Helpbox = nullptr;

// Each string is one row of the memo, so breaks and indents are part of the text and an empty
// string gives a blank row. When a step is added or grows by a row, the memo's fixed height has to
// be checked too.
const std::vector<std::string>& HelpLines() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls build nothing.
  static const std::vector<std::string> lines = {
      " How to use this software",
      "",
      " 1.  Set up the print size,camera angle and lenticular lens lines count, if use our",
      "     quillet, please adjust setting as follows:",
      "",
      "        4 x 6          60.014 LPI        (4x6)",
      "        5.2 x 7.5    48.032 LPI        (5x7)",
      "        6 x 8.5       41.047 LPI        (6x8)",
      "    You can select how many lens angle you want, default is 7, but you can select",
      "    from 3 to 20 lens. More lens angle is more clear on your Parallor, but the file",
      "    size will be huge. Processing time will be very long.",
      " 2.  Load BMP or JPG format pictures",
      " 3.  Set the output size and position by moving the Yellow frame (this frame is used",
      "     to do rough adjusting only, if you want to make  more fine details, please use",
      "     other photo editing software to make fine cut first). If OK then press'OK\u2019key.",
      " 4. The diagram layer is defaulted with 10 layers, if you do not need so much layers",
      "     on your picture, you do not need to tick in the square box of these layers.",
      "     There is no square box shown on the background layer as it must not be cancelled.",
      " 5.  You can adjust the distance between each layer.",
      " 6.  The column of focus is used to determine which layer is the focus layer of your",
      "     picture. This layer brings the most clear vision then other layers, main object",
      "     or text can be chosen on it.",
      " 7. The depth adjustment is used to determine the quality of 3D view strength of your",
      "     picture. It is classified with 3 levels: high, normal and low. It also can match",
      "     with the distance adjustment between each layer on \u2018depth\u2019 column.",
      " 8  The choice of the color pen is set with 3 different colors (red, green, yellow).",
      "     It is a convenient choice for you not to take the similar color near your outline",
      "     image. For example, the green pen is not proper to use to outline leaf image.",
      "     If the color pen is not the color that you choose, you can click another color",
      "     first, then click again the color that you want.",
      " 9. On the diagram layer, firstly please determine which image on your picture is",
      "     placed on the front. Click the mouse to start the path and click along the edge",
      "     of the image to round it up. The outline process will be completed after double",
      "     click the mouse to make the path final returns to the starting point.",
      "     The background layer does not need to be outlined the path.",
      " 10. You can take a preview to check the outline result after complete a layer.",
      "     If it is not satisfied, please press\u2018undo\u2019button to return for any correction.",
      " 11. You can print or save immediately, Saving is only permitted to BMP format.You",
      "     only can print this BMP file in other photo editing software.",
      " 12. If you want to add some words, load the saved BMP file to the photo editing",
      "     software and add on it.",
      "",
  };
  return lines;
}

THelpbox::THelpbox(Component* owner) : Form(owner) {
  const FormLoading loading(*this);
  SetName("Helpbox");
  SetCaption("Help");
  SetBorderStyle(TBorderStyle::bsSingle);
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetPosition(TPosition::poScreenCenter);
  // The memo is 665 high against 633 here, so its last 32 pixels start out below the edge; its
  // width of 425 fits within 426.
  SetClientSize(426, 633);
  // The bsSingle border keeps the user from enlarging the window, so scrolling is the way to reach
  // the memo's last rows.
  SetAutoScroll(true);

  // The lines are laid out by hand; a wrapped one would push the last steps below the
  // memo's end.
  PUT(Memo, Memo1, this, 0, 0, 425, 665)
      .Font(DesignFont("MS Sans Serif", 11)).NoWordWrap().Lines(HelpLines());
}

THelpbox::~THelpbox() {
  // A window made later may already have taken the pointer, and destroying an older one must not
  // clear it.
  if (Helpbox == this) Helpbox = nullptr;
}

#undef PUT
