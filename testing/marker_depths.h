#pragma once
// The depths the design's markers give, background first: the table a new path file
// carries.
#include "layers/marker_depth.h"

inline constexpr MarkerDepths kDesignMarkerDepths = {10,  23,  36,  48,  61,  73,  86,
                                                     99,  111, 124, 137, 149, 162, 174,
                                                     187, 200, 212, 225, 237, 250};
