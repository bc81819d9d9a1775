#pragma once
#include <string>
#include <string_view>

// The companion picture of a path file: the name with its extension replaced by
// "_vrex.bmp" ("cat.vrex" and "cat" both pair with "cat_vrex.bmp").
std::string CompanionPictureName(std::string_view pathFileName);
