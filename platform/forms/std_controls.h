#pragma once
// The standard controls, for code that wants them all: texts, edit boxes, lists, buttons,
// check and radio buttons, and the group boxes and panels that hold controls.
#include "platform/forms/buttons.h"
#include "platform/forms/containers.h"
#include "platform/forms/labels.h"
#include "platform/forms/text_boxes.h"
