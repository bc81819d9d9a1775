/*
 * Checks that an edit on a form that is never shown keeps its text.
 */
#include <gtest/gtest.h>
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/std_controls.h"
#include "platform/forms/extra_controls.h"
TEST(Smoke, Builds) {
  Application::Initialize();
  Form f;
  auto* e = new Edit(&f);
  e->SetText("x");
  EXPECT_EQ(e->Text(), "x");
}
