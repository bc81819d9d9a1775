#pragma once
// The further controls, for code that wants them all: pictures, shapes, speed buttons, the
// scroll box, scroll bars, track bars, up-down buttons, the progress bar and the status bar.
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/pictures.h"
#include "platform/forms/ranges.h"
#include "platform/forms/status_bar.h"
